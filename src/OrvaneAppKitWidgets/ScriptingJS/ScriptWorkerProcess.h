#pragma once

// A started script worker: spawned with its end of a socket pair, watched for the memory it
// holds, killed outright when a run must end (a script can neither catch nor delay that), and
// always reaped.

#include "OrvaneAppKitWidgets/Namespace.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <sys/types.h>

namespace OrvaneAppKitWidgets {

class ScriptWorkerProcess {
public:
    // The worker program: $ORVANE_SCRIPT_WORKER when set, else the one installed with the running
    // program, else the one of the build tree.
    static std::filesystem::path defaultProgram();
    // The worker installed with the program at the given path: in the libexec folder of its
    // prefix, or beside it; none when neither is there.
    static std::filesystem::path installedBeside(const std::filesystem::path& program);

    // Throws std::runtime_error when the program cannot be started.
    explicit ScriptWorkerProcess(const std::filesystem::path& program);
    // Kills the worker when it still runs.
    ~ScriptWorkerProcess();
    ScriptWorkerProcess(const ScriptWorkerProcess&) = delete;
    ScriptWorkerProcess& operator=(const ScriptWorkerProcess&) = delete;

    // The editor's end of the socket.
    int descriptor() const { return m_descriptor; }
    pid_t pid() const { return m_pid; }
    // The worker's resident memory; zero once it has ended.
    std::size_t residentBytes() const;
    // SIGKILL and reap.
    void kill();
    // The wait status once the worker has ended, waiting for it when asked to.
    std::optional<int> exitStatus(bool wait);

private:
    pid_t m_pid = -1;
    int m_descriptor = -1;
    std::optional<int> m_status;
};

} // namespace OrvaneAppKitWidgets
