#pragma once

// How many threads the process's background pools should run: the processors the process may
// actually use, which is fewer than the machine has when it is pinned to some (sched affinity, as
// `taskset` sets) or held to a CPU quota (a container's cgroup). The user can fix the number with
// the "Orvane.workerThreads" setting, and a benchmark or test run with ORVANE_WORKER_THREADS; both
// win over what is measured when they hold a positive whole number.

#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

struct ProcessorBudget {
    static constexpr std::string_view threadCountDefaultsKey = "Orvane.workerThreads";
    static constexpr std::string_view threadCountEnvironmentVariable = "ORVANE_WORKER_THREADS";
    // Beyond this a fixed count is taken as a typing error, not a wish for thousands of threads.
    static constexpr std::size_t largestFixedCount = 256;

    // The width for the process's pools, at least one: a fixed count when one is set, else the
    // usable processors.
    static std::size_t threadCount();

    // The processors of the affinity mask, limited by the cgroup CPU quota (rounded up), at least
    // one; the machine's count when neither can be read.
    static std::size_t usableProcessors();

    // The quota of a cgroup v2 "cpu.max" file ("max 100000" or "150000 100000") in processors;
    // nothing when unlimited or unreadable.
    static std::optional<double> quotaFromCgroupV2(std::string_view cpuMax);
    // The quota of cgroup v1's cfs_quota_us and cfs_period_us; nothing when unlimited (-1).
    static std::optional<double> quotaFromCgroupV1(std::string_view quota, std::string_view period);
    // A fixed count as text: a positive whole number up to largestFixedCount, else nothing.
    static std::optional<std::size_t> parseFixedCount(std::string_view text);
    // Affinity count and quota combined: the quota rounded up, never below one nor above the count.
    static std::size_t combine(std::size_t affinityProcessors, std::optional<double> quota);
};

} // namespace platform
