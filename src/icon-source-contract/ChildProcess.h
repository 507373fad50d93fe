// A started icon-source program: spawned with its end of the socket, ended with SIGTERM then
// SIGKILL, and always reaped.
#pragma once

#include "icon-source-contract/IconSourceLaunch.h"

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>

namespace KQIconSourceContract {

class ChildProcess {
public:
    // Starts the program with `childDescriptor` as its socket; the caller closes its copy.
    // Throws std::runtime_error when the program cannot be started.
    ChildProcess(const IconSourceLaunch& launch, int childDescriptor);
    // Ends the program when it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }
    // Waits up to the timeout for the program to end; its wait status, or none.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    // SIGTERM, a short grace period, then SIGKILL; reaps.
    void terminate();

    // "The icon source process exited (status N)." or "… was killed by signal N."
    static std::string exitDescription(int waitStatus);

private:
    pid_t m_pid = -1;
    std::mutex m_mutex;
    std::optional<int> m_status;
};

} // namespace KQIconSourceContract
