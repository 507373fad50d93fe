#include "platform/foundation/ProcessorBudget.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <sched.h>
#include <string>

namespace {

using platform::ProcessorBudget;

TEST(ProcessorBudget, ReadsCgroupQuotas)
{
    struct Case {
        std::string cpuMax;
        std::optional<double> processors;
    };
    const Case cases[] = {
        {"max 100000\n", std::nullopt},
        {"150000 100000\n", 1.5},
        {"400000 100000", 4.0},
        {"50000 100000", 0.5},
        {"0 100000", std::nullopt},
        {"-1 100000", std::nullopt},
        {"garbage", std::nullopt},
        {"100000 0", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& test : cases)
        EXPECT_EQ(ProcessorBudget::quotaFromCgroupV2(test.cpuMax), test.processors) << test.cpuMax;

    EXPECT_EQ(ProcessorBudget::quotaFromCgroupV1("-1\n", "100000\n"), std::nullopt);
    EXPECT_EQ(ProcessorBudget::quotaFromCgroupV1("200000\n", "100000\n"), 2.0);
}

TEST(ProcessorBudget, QuotaLimitsTheAffinityCountRoundingUp)
{
    EXPECT_EQ(ProcessorBudget::combine(15, std::nullopt), 15u);
    EXPECT_EQ(ProcessorBudget::combine(15, 4.0), 4u);
    EXPECT_EQ(ProcessorBudget::combine(15, 1.5), 2u);
    EXPECT_EQ(ProcessorBudget::combine(15, 0.2), 1u);
    EXPECT_EQ(ProcessorBudget::combine(4, 8.0), 4u);
    EXPECT_EQ(ProcessorBudget::combine(0, std::nullopt), 1u);
}

TEST(ProcessorBudget, FixedCountsMustBeSmallPositiveWholeNumbers)
{
    EXPECT_EQ(ProcessorBudget::parseFixedCount("4"), 4u);
    EXPECT_EQ(ProcessorBudget::parseFixedCount(" 1\n"), 1u);
    for (const char* refused : {"0", "-2", "4.5", "", "four", "100000", "4 threads"})
        EXPECT_EQ(ProcessorBudget::parseFixedCount(refused), std::nullopt) << refused;
}

// The pools must follow `taskset`: a process pinned to one processor gets one thread, not one per
// processor of the machine.
TEST(ProcessorBudget, FollowsTheAffinityMask)
{
    cpu_set_t original;
    ASSERT_EQ(sched_getaffinity(0, sizeof(original), &original), 0);
    int first = 0;
    while (!CPU_ISSET(first, &original))
        ++first;
    cpu_set_t single;
    CPU_ZERO(&single);
    CPU_SET(first, &single);
    ASSERT_EQ(sched_setaffinity(0, sizeof(single), &single), 0);
    const auto pinned = ProcessorBudget::usableProcessors();
    ASSERT_EQ(sched_setaffinity(0, sizeof(original), &original), 0);

    EXPECT_EQ(pinned, 1u);
    EXPECT_LE(ProcessorBudget::usableProcessors(), static_cast<std::size_t>(CPU_COUNT(&original)));
}

TEST(ProcessorBudget, TheEnvironmentFixesTheCount)
{
    const auto* name = ProcessorBudget::threadCountEnvironmentVariable.data();
    ASSERT_EQ(setenv(name, "3", 1), 0);
    EXPECT_EQ(ProcessorBudget::threadCount(), 3u);
    ASSERT_EQ(setenv(name, "lots", 1), 0);
    EXPECT_EQ(ProcessorBudget::threadCount(), ProcessorBudget::usableProcessors());
    unsetenv(name);
}

} // namespace
