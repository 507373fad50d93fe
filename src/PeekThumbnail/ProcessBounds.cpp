#include "PeekThumbnail/ProcessBounds.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace PeekThumbnail::ProcessBounds {

namespace {

char pendingPath[PATH_MAX];
volatile std::sig_atomic_t hasPendingPath = 0;

void stop(int)
{
    if (hasPendingPath)
        ::unlink(pendingPath);
    static constexpr char message[] = "orvane-thumbnailer: the document takes too long to draw\n";
    [[maybe_unused]] auto written = ::write(STDERR_FILENO, message, sizeof message - 1);
    ::_exit(exceededStatus);
}

} // namespace

void apply(const ProcessLimits& limits)
{
    // Every thread that allocates would otherwise reserve an arena of its own, whose address space
    // counts against the cap long before its memory is used.
    ::mallopt(M_ARENA_MAX, 1);
#if !defined(__SANITIZE_ADDRESS__)
    rlimit memory {limits.addressSpaceBytes, limits.addressSpaceBytes};
    ::setrlimit(RLIMIT_AS, &memory);
#endif
    // Processor time is spent on every thread at once; the wall clock bounds the rest.
    rlimit processor {limits.wallClockSeconds, limits.wallClockSeconds + 1};
    ::setrlimit(RLIMIT_CPU, &processor);

    struct sigaction action { };
    action.sa_handler = stop;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGALRM, &action, nullptr);
    ::sigaction(SIGXCPU, &action, nullptr);
    ::alarm(limits.wallClockSeconds);
}

void setPendingFile(const char* path)
{
    hasPendingPath = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (!path || std::strlen(path) >= sizeof pendingPath)
        return;
    std::memcpy(pendingPath, path, std::strlen(path) + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    hasPendingPath = 1;
}

} // namespace PeekThumbnail::ProcessBounds
