#pragma once

// A started script worker: spawned with its end of a socket pair in a process group of its own,
// watched for the memory it holds, killed outright with all it started when a run must end (a
// script can neither catch nor delay that), and always reaped. Never waited for while it may
// still run: it runs scripts, so it is not trusted to end.

#include "OrvaneAppKitWidgets/Namespace.h"

#include <chrono>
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
    // SIGKILL to the worker's whole group, and reap the worker.
    void kill();
    // How the worker ended when it ends by itself within the grace, none when it had to be
    // killed; either way it is gone afterwards.
    std::optional<int> endWithin(std::chrono::milliseconds grace);
    // The wait status once the worker has ended, waiting for it when asked to.
    std::optional<int> exitStatus(bool wait);

private:
    pid_t m_pid = -1;
    int m_descriptor = -1;
    std::optional<int> m_status;
};

} // namespace OrvaneAppKitWidgets
