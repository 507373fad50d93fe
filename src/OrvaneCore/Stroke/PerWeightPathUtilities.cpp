#include "OrvaneCore/Stroke/PerWeightPathUtilities.h"

#include "OrvaneCore/Stroke/StrokerRecords.h"

#include <algorithm>

namespace OrvaneCore {

namespace {

std::vector<std::vector<bool>> straightPattern(const KQCanvasCore::Path& path)
{
    std::vector<std::vector<bool>> pattern;
    for (const auto& subpath : path.subpaths) {
        std::vector<bool>& flags = pattern.emplace_back();
        for (const auto& segment : subpath.segments)
            flags.push_back(StrokerRecords::isStraight(segment));
    }
    return pattern;
}

} // namespace

bool straightSegmentPatternsMatch(const std::vector<KQCanvasCore::Path>& paths)
{
    if (paths.size() < 2)
        return true;
    const auto first = straightPattern(paths.front());
    return std::all_of(
        paths.begin() + 1, paths.end(), [&](const auto& path) { return straightPattern(path) == first; });
}

std::vector<KQCanvasCore::Subpath> applyingReversals(
    const std::vector<KQCanvasCore::Subpath>& subpaths, const std::vector<bool>& flags)
{
    std::vector<KQCanvasCore::Subpath> result;
    const std::size_t count = std::min(subpaths.size(), flags.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!flags[i]) {
            result.push_back(subpaths[i]);
            continue;
        }
        KQCanvasCore::Subpath reversed {{}, subpaths[i].isClosed};
        for (auto segment = subpaths[i].segments.rbegin(); segment != subpaths[i].segments.rend(); ++segment)
            reversed.segments.push_back(segment->reversed());
        result.push_back(std::move(reversed));
    }
    return result;
}

std::map<Weight, platform::GraphicsPath> pathsByWeight(
    platform::GraphicsPath ultralight, platform::GraphicsPath regular, platform::GraphicsPath black)
{
    return {{Weight::ultralight, std::move(ultralight)}, {Weight::regular, std::move(regular)},
        {Weight::black, std::move(black)}};
}

std::vector<KQCanvasCore::CubicSegment> closedLoop(const std::vector<KQCanvasCore::CubicSegment>& segments)
{
    std::vector<KQCanvasCore::CubicSegment> loop = segments;
    if (!loop.empty() && loop.back().end != loop.front().start)
        loop.push_back(KQCanvasCore::CubicSegment::line(loop.back().end, loop.front().start));
    return loop;
}

} // namespace OrvaneCore
