/*
 * Starts the running program again through /proc/self/exe for a single test and polls the child's
 * resident memory until it ends or passes the ceiling. The two processes meet in a temporary file
 * whose path travels in an environment variable. The child calls markChildStart, does its work and
 * calls reportToParent, which writes two memory peaks and the answer. The parent reads that file
 * only after it has reaped the child, and removes it on every way out once the spawn was tried.
 */
#include "support/ChildTestRun.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace OrvaneTestSupport {

namespace {

constexpr const char* reportVariable = "ORVANE_CHILD_TEST_REPORT";

// Reads the first word of each line and drops the rest, so "VmRSS:  5120 kB" gives 5120. Without a
// readable file or such a line the result is 0, which stays below any positive ceiling.
long residentKiB(const std::string& statusFile)
{
    std::ifstream status(statusFile);
    std::string name;
    while (status >> name) {
        if (name == "VmRSS:") {
            long value = 0;
            status >> value;
            return value;
        }
        std::getline(status, name);
    }
    return 0;
}

// Shared by markChildStart and reportToParent. It stays 0 if no start was marked, and the growth
// is then the whole peak.
long& childStartKiB()
{
    static long start = 0;
    return start;
}

} // namespace

ChildTestRun runTestInChild(const std::string& test,
    const std::vector<std::pair<std::string, std::string>>& environment, long ceilingKiB)
{
    // mkstemp writes the name into this array. The file exists but is empty from here on, so a
    // child that dies early leaves nothing to parse and `reported` stays false.
    char reportPattern[] = "/tmp/orvane-child-test-XXXXXX";
    const int descriptor = ::mkstemp(reportPattern);
    ChildTestRun run;
    if (descriptor < 0)
        return run;
    ::close(descriptor);
    const std::string report = reportPattern;

    std::vector<std::string> variables;
    // What the address sanitizer keeps of freed memory for its checks would count as the
    // operation's own: the child keeps none.
    std::string sanitizerOptions = "ASAN_OPTIONS=";
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view variable(*entry);
        if (variable.starts_with(sanitizerOptions))
            sanitizerOptions = std::string(variable) + ":";
        else
            variables.emplace_back(variable);
    }
    variables.push_back(sanitizerOptions + "quarantine_size_mb=0:thread_local_quarantine_size_kb=0");
    for (const auto& [name, value] : environment)
        variables.push_back(name + "=" + value);
    variables.push_back(std::string(reportVariable) + "=" + report);
    // The pointers lead into the strings of `variables`, so they are taken once that list is
    // complete: another push_back could move the strings.
    std::vector<char*> variablePointers;
    for (auto& variable : variables)
        variablePointers.push_back(variable.data());
    variablePointers.push_back(nullptr);
    std::vector<std::string> arguments {
        "/proc/self/exe", "--gtest_also_run_disabled_tests", "--gtest_filter=" + test};
    std::vector<char*> argumentPointers;
    for (auto& argument : arguments)
        argumentPointers.push_back(argument.data());
    argumentPointers.push_back(nullptr);

    // The child's own test report would read as the parent's; its errors stay visible.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = ::posix_spawn(
        &child, "/proc/self/exe", &actions, nullptr, argumentPointers.data(), variablePointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::remove(report.c_str());
        return run;
    }
    // Watched by its memory, not by time: a child past the ceiling is stopped at once.
    const std::string statusFile = "/proc/" + std::to_string(child) + "/status";
    int status = 0;
    rusage usage {};
    while (true) {
        const pid_t ended = ::wait4(child, &status, WNOHANG, &usage);
        if (ended == child)
            break;
        if (ended < 0) {
            std::remove(report.c_str());
            return run;
        }
        if (residentKiB(statusFile) > ceilingKiB) {
            ::kill(child, SIGKILL);
            ::wait4(child, &status, 0, &usage);
            run.stoppedAtCeiling = true;
            run.peakKiB = usage.ru_maxrss;
            std::remove(report.c_str());
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::ifstream in(report);
    std::string line;
    // The answer is sought after the white space that follows the two numbers. "2048 6144", then
    // "ok", gives a growth of 4096 KiB and the answer "ok".
    if (WIFEXITED(status) && in >> run.startKiB >> run.peakKiB && std::getline(in >> std::ws, line)) {
        run.reported = true;
        run.answer = line;
        for (std::string more; std::getline(in, more);)
            run.answer += "\n" + more;
    }
    std::remove(report.c_str());
    return run;
}

bool isChildTestRun()
{
    return std::getenv(reportVariable) != nullptr;
}

std::string childVariable(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
}

void markChildStart()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    childStartKiB() = usage.ru_maxrss;
}

void reportToParent(const std::string& answer)
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    std::ofstream out(std::getenv(reportVariable), std::ios::trunc);
    // The "-" stands for an empty answer, because the parent counts a report only if it finds a
    // line after the numbers.
    out << childStartKiB() << ' ' << usage.ru_maxrss << '\n' << (answer.empty() ? "-" : answer) << '\n';
}

} // namespace OrvaneTestSupport
