// One end of a stream socket that carries wire frames: sends are serialised so that frames from
// several threads never interleave, and receiving blocks until a whole frame, the end of the
// stream or a malformed frame.
#pragma once

#include "icon-source-contract/WireFrame.h"

#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace KQIconSourceContract {

// A connected pair of stream sockets, both close-on-exec.
std::pair<int, int> makeSocketPair();

class FramedSocket {
public:
    // Takes ownership of the descriptor.
    explicit FramedSocket(int descriptor);
    ~FramedSocket();
    FramedSocket(const FramedSocket&) = delete;
    FramedSocket& operator=(const FramedSocket&) = delete;

    // False when the peer is gone or the socket was shut down. Never raises SIGPIPE.
    bool send(const WireFrame& frame);
    // The next frame; none at the end of the stream, on a read error or a malformed frame, after
    // which `endReason` says which. Only one thread receives.
    std::optional<WireFrame> receive();
    // Wakes a blocked `receive` and makes later sends fail; the descriptor stays open until
    // destruction.
    void shutdown();

    std::string endReason() const;

private:
    int m_descriptor;
    std::mutex m_sendMutex;
    mutable std::mutex m_reasonMutex;
    std::string m_endReason;
    FrameReader m_reader;
};

} // namespace KQIconSourceContract
