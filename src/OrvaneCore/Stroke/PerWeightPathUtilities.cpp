#include "OrvaneCore/Stroke/PerWeightPathUtilities.h"

#include "KQCanvasCore/Geometry/PathAlignment.h"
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

std::optional<std::vector<platform::GraphicsPath>> correspondingOutlines(
    const std::vector<platform::GraphicsPath>& outlines)
{
    std::vector<KQCanvasCore::Path> paths;
    for (const platform::GraphicsPath& outline : outlines)
        paths.emplace_back(outline, KQCanvasCore::FillRule::nonZero);
    const auto shape = [](const KQCanvasCore::Path& path) {
        std::vector<std::pair<std::size_t, bool>> counts;
        for (const KQCanvasCore::Subpath& subpath : path.subpaths)
            counts.emplace_back(subpath.segments.size(), subpath.isClosed);
        return counts;
    };
    if (std::ranges::all_of(
            paths, [&](const KQCanvasCore::Path& path) { return shape(path) == shape(paths.front()); }))
        return outlines;
    const auto aligned = KQCanvasCore::PathAlignment::aligned(paths);
    if (!aligned || aligned->size() != outlines.size())
        return std::nullopt;
    std::vector<platform::GraphicsPath> result;
    for (const KQCanvasCore::Path& path : *aligned)
        result.push_back(path.graphicsPath());
    return result;
}

} // namespace OrvaneCore
