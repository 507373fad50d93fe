/*
 * Spawns the icon source program with its socket on a fixed descriptor, then watches and ends it.
 * The constructor prepares environment, arguments and signal setup before calling posix_spawn.
 * waitForExit is the one place that calls waitpid; it keeps the status under the mutex, and
 * terminate alternates calls to it with signals. The destructor goes through terminate, so
 * destroying a child that ignores SIGTERM blocks for at least half a second.
 */
#include "icon-source-contract/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace KQIconSourceContract {

namespace {

// The descriptor number the child finds its socket under.
constexpr int childSocketNumber = 3;

} // namespace

ChildProcess::ChildProcess(const IconSourceLaunch& launch, int childDescriptor)
{
    // dup2 onto the same number would leave close-on-exec set, so move the descriptor out of the
    // way first.
    int source = ::fcntl(childDescriptor, F_DUPFD_CLOEXEC, 10);
    if (source < 0)
        throw std::runtime_error(std::string("Cannot pass the socket: ") + std::strerror(errno));

    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        if (std::strncmp(*entry, "ORVANE_IPC_FD=", 14) != 0)
            environment.emplace_back(*entry);
    }
    environment.push_back(std::string(ipcDescriptorVariable) + "=" + std::to_string(childSocketNumber));
    std::vector<char*> environmentPointers;
    // Pointers are taken only once the vector is complete, because growing it could move the
    // strings and leave earlier pointers dangling.
    for (std::string& entry : environment)
        environmentPointers.push_back(entry.data());
    environmentPointers.push_back(nullptr);

    // By convention argv[0] is the program itself, so the launch arguments start at index 1.
    std::vector<std::string> arguments {launch.executable};
    arguments.insert(arguments.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<char*> argumentPointers;
    for (std::string& argument : arguments)
        argumentPointers.push_back(argument.data());
    argumentPointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Runs in the child: descriptor 3 survives exec, while the source descriptor closes there by
    // its own close-on-exec flag.
    posix_spawn_file_actions_adddup2(&actions, source, childSocketNumber);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The child starts with default signal handling even where the host ignores SIGPIPE.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    sigset_t none;
    sigemptyset(&none);
    // An empty mask, since the child would otherwise inherit the signals blocked in the calling
    // thread.
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    // posix_spawn returns the error number instead of setting errno, which is why the message
    // below uses result.
    int result = ::posix_spawn(&m_pid, launch.executable.c_str(), &actions, &attributes,
        argumentPointers.data(), environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(source);
    if (result != 0) {
        m_pid = -1;
        throw std::runtime_error("Cannot start " + launch.executable + ": " + std::strerror(result));
    }
}

ChildProcess::~ChildProcess()
{
    terminate();
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout)
{
    std::lock_guard lock(m_mutex);
    // A child can be reaped only once, so later calls answer from the stored status.
    if (m_status || m_pid < 0)
        return m_status;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        int status = 0;
        pid_t result = ::waitpid(m_pid, &status, WNOHANG);
        if (result == m_pid) {
            m_status = status;
            return m_status;
        }
        if (result < 0 && errno != EINTR) {
            // Reaped elsewhere; nothing more can be learnt.
            m_status = 0;
            return m_status;
        }
        // Checked after the poll, so a timeout of zero still asks once.
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void ChildProcess::terminate()
{
    // The optional tests true for any stored status, including 0.
    if (m_pid < 0 || waitForExit(std::chrono::milliseconds(0)))
        return;
    ::kill(m_pid, SIGTERM);
    if (waitForExit(std::chrono::milliseconds(500)))
        return;
    ::kill(m_pid, SIGKILL);
    waitForExit(std::chrono::milliseconds(5000));
}

std::string ChildProcess::exitDescription(int waitStatus)
{
    // WEXITSTATUS has a meaning only for a normal exit, so death by signal is tested first.
    if (WIFSIGNALED(waitStatus))
        return "The icon source process was killed by signal " + std::to_string(WTERMSIG(waitStatus)) + ".";
    return "The icon source process exited (status " + std::to_string(WEXITSTATUS(waitStatus)) + ").";
}

} // namespace KQIconSourceContract
