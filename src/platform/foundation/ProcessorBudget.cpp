#include "platform/foundation/ProcessorBudget.h"

#include "platform/foundation/UserDefaults.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <string>
#include <thread>

namespace platform {

namespace {

std::string_view trimmedBudgetText(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::optional<long long> wholeBudgetNumber(std::string_view text)
{
    text = trimmedBudgetText(text);
    long long value = 0;
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

std::optional<std::string> readBudgetFile(const char* path)
{
    std::ifstream stream(path);
    if (!stream)
        return std::nullopt;
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

std::size_t machineProcessors()
{
    return std::max(1u, std::thread::hardware_concurrency());
}

std::size_t affinityProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0)
        return machineProcessors();
    const int count = CPU_COUNT(&set);
    return count > 0 ? static_cast<std::size_t>(count) : machineProcessors();
}

std::optional<double> cgroupQuota()
{
    if (const auto cpuMax = readBudgetFile("/sys/fs/cgroup/cpu.max"))
        return ProcessorBudget::quotaFromCgroupV2(*cpuMax);
    const auto quota = readBudgetFile("/sys/fs/cgroup/cpu/cpu.cfs_quota_us");
    const auto period = readBudgetFile("/sys/fs/cgroup/cpu/cpu.cfs_period_us");
    if (quota && period)
        return ProcessorBudget::quotaFromCgroupV1(*quota, *period);
    return std::nullopt;
}

std::optional<double> quotaRatio(std::optional<long long> quota, std::optional<long long> period)
{
    if (!quota || !period || *quota <= 0 || *period <= 0)
        return std::nullopt;
    return static_cast<double>(*quota) / static_cast<double>(*period);
}

} // namespace

std::optional<double> ProcessorBudget::quotaFromCgroupV2(std::string_view cpuMax)
{
    cpuMax = trimmedBudgetText(cpuMax);
    const auto space = cpuMax.find(' ');
    if (space == std::string_view::npos)
        return std::nullopt;
    const auto quotaText = cpuMax.substr(0, space);
    if (quotaText == "max")
        return std::nullopt;
    return quotaRatio(wholeBudgetNumber(quotaText), wholeBudgetNumber(cpuMax.substr(space + 1)));
}

std::optional<double> ProcessorBudget::quotaFromCgroupV1(std::string_view quota, std::string_view period)
{
    return quotaRatio(wholeBudgetNumber(quota), wholeBudgetNumber(period));
}

std::optional<std::size_t> ProcessorBudget::parseFixedCount(std::string_view text)
{
    const auto value = wholeBudgetNumber(text);
    if (!value || *value < 1 || *value > static_cast<long long>(largestFixedCount))
        return std::nullopt;
    return static_cast<std::size_t>(*value);
}

std::size_t ProcessorBudget::combine(std::size_t affinity, std::optional<double> quota)
{
    affinity = std::max<std::size_t>(affinity, 1);
    if (!quota || !std::isfinite(*quota) || *quota <= 0)
        return affinity;
    // A quota of 1.5 processors lets two threads share it; rounding down would leave half unused.
    const double rounded = std::ceil(*quota - 1e-9);
    if (rounded >= static_cast<double>(affinity))
        return affinity;
    return std::max<std::size_t>(1, static_cast<std::size_t>(rounded));
}

std::size_t ProcessorBudget::usableProcessors()
{
    return combine(affinityProcessors(), cgroupQuota());
}

std::size_t ProcessorBudget::threadCount()
{
    if (const char* fixed = std::getenv(threadCountEnvironmentVariable.data())) {
        if (const auto count = parseFixedCount(fixed))
            return *count;
    }
    if (const auto setting = UserDefaults::standard().integerValue(threadCountDefaultsKey)) {
        if (*setting >= 1 && *setting <= static_cast<std::int64_t>(largestFixedCount))
            return static_cast<std::size_t>(*setting);
    }
    return usableProcessors();
}

} // namespace platform
