// One editor per user: the first process listens on a local socket in the user's runtime folder,
// and a later `orvane FILE` hands its files to it and ends instead of opening them a second time
// (two processes with one file open would each write over the other's saves).
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QObject>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLocalServer;

namespace OrvaneAppKitWidgets {

class SingleInstance final : public QObject {
public:
    using Receiver = std::function<void(const std::vector<std::filesystem::path>&)>;

    // $XDG_RUNTIME_DIR/orvane.socket; none when the variable is unset or not an absolute path.
    static std::optional<std::filesystem::path> socketPath();
    // Gives the files (absolute paths; none asks for a new document) to the editor listening on
    // the socket; true once it has taken them, false when none listens there.
    static bool handOver(
        const std::filesystem::path& socket, const std::vector<std::filesystem::path>& files);

    enum class HandOverResult { taken, noEditor, notTaken };
    // As handOver, trying again while an editor listens but does not take the files (it turns
    // hand-overs away while many others are unfinished), until the patience has run out.
    static HandOverResult handOverPatiently(const std::filesystem::path& socket,
        const std::vector<std::filesystem::path>& files, std::chrono::milliseconds patience);
    // Whether a process listens on the socket: only a socket file whose connections are refused
    // (or no file at all) is free to be replaced.
    static bool editorListens(const std::filesystem::path& socket);

    SingleInstance();
    ~SingleInstance() override;

    // Listens on the socket, replacing one a process that ended left behind; false when it
    // cannot, also when another editor still listens there. Every hand-over reaches the receiver
    // on the main thread.
    bool listen(const std::filesystem::path& socket, Receiver receiver);

private:
    std::unique_ptr<QLocalServer> m_server;
    Receiver m_receiver;
    // Connections whose hand-over is still unfinished, and the bytes they hold.
    int m_pendingHandOvers = 0;
    qsizetype m_pendingBytes = 0;
};

} // namespace OrvaneAppKitWidgets
