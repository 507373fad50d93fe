// Bounds for a program that reads files it did not choose: an address-space cap, a processor-time
// cap and a wall-clock watchdog, after which the process ends with a failure status, first removing
// the half-written file it was about to publish so that a run that is stopped leaves nothing.
#pragma once

#include <cstdint>
#include <functional>

namespace PeekThumbnail {

struct ProcessLimits {
    // Covers reading, compiling and drawing; the process exits when it is reached.
    unsigned wallClockSeconds = 4;
    std::uint64_t addressSpaceBytes = std::uint64_t {512} << 20;

    friend bool operator==(const ProcessLimits&, const ProcessLimits&) = default;
};

namespace ProcessBounds {

// The status a process stopped by its bounds exits with.
inline constexpr int exceededStatus = 1;

// Once per process, before any untrusted input is read. Under AddressSanitizer, whose shadow
// memory alone exceeds any sensible cap, the address space is left unbounded.
void apply(const ProcessLimits& limits);

// The file to remove if the process is stopped; none (nullptr) once it is published or removed.
// Paths longer than the platform's maximum are not remembered.
void setPendingFile(const char* path);

} // namespace ProcessBounds

} // namespace PeekThumbnail

template<> struct std::hash<PeekThumbnail::ProcessLimits> {
    std::size_t operator()(const PeekThumbnail::ProcessLimits& limits) const noexcept
    {
        return std::hash<std::uint64_t> {}(limits.addressSpaceBytes)
            ^ (std::size_t {limits.wallClockSeconds} << 1);
    }
};
