#include "OrvaneAppKitWidgets/ScriptingJS/ScriptWorkerProcess.h"

#include "OrvaneAppKitWidgets/ScriptingJS/ScriptWire.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace OrvaneAppKitWidgets {

namespace fs = std::filesystem;

namespace {

constexpr const char* scriptWorkerProgramName = "orvane-script-worker";

} // namespace

fs::path ScriptWorkerProcess::installedBeside(const fs::path& program)
{
    std::error_code error;
    // Installed: <prefix>/bin/orvane and <prefix>/libexec/orvane/orvane-script-worker, whatever
    // the prefix; a program that is not installed may keep the worker beside it.
    const auto installed
        = (program.parent_path() / ORVANE_SCRIPT_WORKER_FROM_BINDIR / scriptWorkerProgramName)
              .lexically_normal();
    if (fs::is_regular_file(installed, error))
        return installed;
    const auto beside = program.parent_path() / scriptWorkerProgramName;
    if (fs::is_regular_file(beside, error))
        return beside;
    return {};
}

fs::path ScriptWorkerProcess::defaultProgram()
{
    if (const char* given = std::getenv("ORVANE_SCRIPT_WORKER"); given && *given)
        return given;
    std::error_code error;
    const auto program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        if (auto found = installedBeside(program); !found.empty())
            return found;
    }
#ifdef ORVANE_SCRIPT_WORKER_BUILD_PATH
    return ORVANE_SCRIPT_WORKER_BUILD_PATH;
#else
    return scriptWorkerProgramName;
#endif
}

ScriptWorkerProcess::ScriptWorkerProcess(const fs::path& program)
{
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0)
        throw std::runtime_error("socketpair failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 clears close-on-exec on the worker's copy.
    posix_spawn_file_actions_adddup2(&actions, pair[1], ScriptWire::workerDescriptor);
    // A process group of its own, so that whatever the worker starts is killed with it and none
    // of it keeps the socket open.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    const std::string path = program.string();
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    const int spawned = ::posix_spawn(&m_pid, path.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pair[1]);
    if (spawned != 0) {
        ::close(pair[0]);
        m_pid = -1;
        throw std::runtime_error("the script worker " + path + " could not be started");
    }
    m_descriptor = pair[0];
}

ScriptWorkerProcess::~ScriptWorkerProcess()
{
    kill();
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

std::size_t ScriptWorkerProcess::residentBytes() const
{
    if (m_status || m_pid <= 0)
        return 0;
    std::ifstream statm("/proc/" + std::to_string(m_pid) + "/statm");
    std::size_t size = 0;
    std::size_t resident = 0;
    if (!(statm >> size >> resident))
        return 0;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

void ScriptWorkerProcess::kill()
{
    if (m_pid <= 0 || m_status)
        return;
    ::kill(-m_pid, SIGKILL);
    ::kill(m_pid, SIGKILL);
    exitStatus(true);
}

std::optional<int> ScriptWorkerProcess::endWithin(std::chrono::milliseconds grace)
{
    const auto deadline = std::chrono::steady_clock::now() + grace;
    while (!exitStatus(false) && std::chrono::steady_clock::now() < deadline)
        ::usleep(5000);
    const auto status = m_status;
    kill();
    return status;
}

std::optional<int> ScriptWorkerProcess::exitStatus(bool wait)
{
    if (m_status || m_pid <= 0)
        return m_status;
    // Seen ended but not yet reaped, the worker's id still names its group: what it started is
    // killed before the id can go to another process, so that nothing of the worker outlives it.
    siginfo_t info {};
    int seen;
    do
        seen = ::waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOWAIT | (wait ? 0 : WNOHANG));
    while (seen < 0 && errno == EINTR);
    if (seen < 0 || info.si_pid != m_pid)
        return m_status;
    ::kill(-m_pid, SIGKILL);
    int status = 0;
    pid_t ended;
    do
        ended = ::waitpid(m_pid, &status, 0);
    while (ended < 0 && errno == EINTR);
    if (ended == m_pid)
        m_status = status;
    return m_status;
}

} // namespace OrvaneAppKitWidgets
