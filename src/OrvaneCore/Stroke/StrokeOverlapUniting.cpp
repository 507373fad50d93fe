#include "OrvaneCore/Stroke/StrokeOverlapUniting.h"

#include "KQCanvasCore/Geometry/SegmentBox.h"
#include "OrvaneCore/Geometry/PointInPathIndex.h"
#include "OrvaneCore/Stroke/SubpathContainment.h"
#include "platform/foundation/ConcurrentLoop.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <vector>

namespace OrvaneCore {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::FillRule;
using KQCanvasCore::Path;
using KQCanvasCore::SegmentBox;
using KQCanvasCore::Subpath;
using platform::GraphicsPath;
using platform::Point;

namespace {

struct FlaggedGroup {
    std::vector<std::size_t> indices;
    std::vector<bool> flags;
};

// Whether the point lies in the box, its edges included.
bool reaches(const SegmentBox& box, Point point)
{
    return box.intersects({point.x, point.y, point.x, point.y});
}

// The control box of the loops together, widened well past the rounding of a ray-crossing test;
// empty for loops without segments, none when a coordinate is not finite.
std::optional<std::optional<SegmentBox>> controlBox(std::initializer_list<const Subpath*> loops)
{
    double minX = std::numeric_limits<double>::infinity();
    double minY = minX;
    double maxX = -minX;
    double maxY = -minX;
    for (const Subpath* loop : loops) {
        for (const CubicSegment& segment : loop->segments) {
            for (const Point p : {segment.start, segment.control1, segment.control2, segment.end}) {
                if (!std::isfinite(p.x) || !std::isfinite(p.y))
                    return std::nullopt;
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
        }
    }
    if (!(minX <= maxX))
        return std::optional<SegmentBox> {};
    const double margin
        = 1e-6 * (1 + std::max({std::abs(minX), std::abs(maxX), std::abs(minY), std::abs(maxY)}));
    return std::optional<SegmentBox> {SegmentBox {minX, minY, maxX, maxY}.grown(margin)};
}

// The loops that differ between the two paths, with boxes that hold both versions' control points.
struct ChangedLoops {
    std::vector<bool> changed;
    std::vector<SegmentBox> boxes;
};

// A loop's crossings with a ray from a point outside its control box sum to zero, however the loop
// runs, so only probes inside one of the changed loops' boxes can be covered differently. None
// when the loops do not pair up or a coordinate is not finite: then every probe is tested.
std::optional<ChangedLoops> changedLoops(
    const std::vector<Subpath>& before, const std::vector<Subpath>& after)
{
    if (before.size() != after.size())
        return std::nullopt;
    ChangedLoops result;
    result.changed.assign(before.size(), false);
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i].segments == after[i].segments)
            continue;
        result.changed[i] = true;
        const auto box = controlBox({&before[i], &after[i]});
        if (!box)
            return std::nullopt;
        if (*box)
            result.boxes.push_back(**box);
    }
    return result;
}

// reversalLosesCoverage with the unreversed outline's loops already read.
bool reversalLosesCoverage(
    const std::vector<Subpath>& beforeLoops, const GraphicsPath& reversed, const Path& unreversedPath);

} // namespace

OutlinesByWeight uniteStrokeOutlineOverlaps(const OutlinesByWeight& outlines)
{
    const auto regular = outlines.find(Weight::regular);
    if (regular == outlines.end())
        return outlines;
    const Path plan(regular->second, FillRule::nonZero);

    // Each group's rewinding on its own, side by side under a concurrent loop scope.
    const std::vector<std::vector<std::size_t>> groups = oppositeWindingNesting(plan.subpaths);
    std::vector<std::optional<std::vector<bool>>> groupFlags(groups.size());
    platform::ConcurrentLoop::forEach(groups.size(), [&](std::size_t g) {
        std::vector<Subpath> members;
        for (std::size_t index : groups[g])
            members.push_back(plan.subpaths[index]);
        groupFlags[g] = subpathContainment(members);
    });
    std::vector<FlaggedGroup> unflagged;
    std::vector<FlaggedGroup> wholly;
    std::vector<FlaggedGroup> mixed;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::vector<std::size_t>& group = groups[g];
        std::optional<std::vector<bool>>& flags = groupFlags[g];
        if (!flags)
            continue;
        const bool any = std::ranges::find(*flags, true) != flags->end();
        const bool all = std::ranges::find(*flags, false) == flags->end();
        FlaggedGroup flagged {group, std::move(*flags)};
        if (!any)
            unflagged.push_back(std::move(flagged));
        else if (all)
            wholly.push_back(std::move(flagged));
        else
            mixed.push_back(std::move(flagged));
    }
    if (mixed.empty() && (unflagged.empty() || wholly.empty()))
        return outlines;

    std::vector<bool> reversals(plan.subpaths.size(), false);
    const auto reverseAll = [&](const std::vector<FlaggedGroup>& groups) {
        for (const FlaggedGroup& group : groups) {
            for (std::size_t index : group.indices)
                reversals[index] = true;
        }
    };
    if (!mixed.empty() || unflagged.size() >= wholly.size()) {
        reverseAll(wholly);
        for (const FlaggedGroup& group : mixed) {
            for (std::size_t k = 0; k < group.indices.size() && k < group.flags.size(); ++k)
                reversals[group.indices[k]] = group.flags[k];
        }
    } else {
        reverseAll(unflagged);
    }

    OutlinesByWeight result = outlines;
    for (auto& [weight, outline] : result) {
        // Regular's loops were read for the plan.
        const std::optional<Path> read = weight == Weight::regular
            ? std::nullopt
            : std::optional<Path>(Path(outline, FillRule::nonZero));
        const std::vector<Subpath>& loops = read ? read->subpaths : plan.subpaths;
        if (loops.size() != reversals.size())
            continue;
        outline = Path(applyingReversals(loops, reversals), FillRule::nonZero).graphicsPath();
    }
    if (reversalLosesCoverage(plan.subpaths, result.at(Weight::regular), plan))
        return outlines;
    return result;
}

bool reversalLosesCoverage(
    const GraphicsPath& unreversed, const GraphicsPath& reversed, const Path& unreversedPath)
{
    return reversalLosesCoverage(Path(unreversed, FillRule::nonZero).subpaths, reversed, unreversedPath);
}

namespace {

bool reversalLosesCoverage(
    const std::vector<Subpath>& beforeLoops, const GraphicsPath& reversed, const Path& unreversedPath)
{
    const std::vector<Subpath> afterLoops = Path(reversed, FillRule::nonZero).subpaths;
    const std::optional<ChangedLoops> changes = changedLoops(beforeLoops, afterLoops);
    // The probes that can be covered differently, in segment order. Often none are, and then the
    // outlines need no index at all.
    std::vector<Point> probes;
    for (const Subpath& subpath : unreversedPath.subpaths) {
        for (const CubicSegment& segment : subpath.segments) {
            const Point middle = segment.point(0.5);
            const Point direction = segment.point(0.51) - middle;
            const double length = platform::hypot(direction.x, direction.y);
            if (!(length > 1e-12))
                continue;
            const Point side = Point {-direction.y, direction.x} * (0.01 / length);
            for (const Point probe : {middle + side, middle - side}) {
                if (changes && std::ranges::none_of(changes->boxes, [&](const SegmentBox& box) {
                        return reaches(box, probe);
                    }))
                    continue;
                probes.push_back(probe);
            }
        }
    }
    if (probes.empty())
        return false;

    // The loops both outlines share wind alike in both, so a probe is tested against them only when
    // the changed loops wind differently there: the windings of indices over parts of the loops
    // add up to the whole outline's.
    std::vector<Subpath> shared;
    std::vector<Subpath> changedBefore;
    std::vector<Subpath> changedAfter;
    if (changes) {
        for (std::size_t i = 0; i < beforeLoops.size(); ++i) {
            if (changes->changed[i]) {
                changedBefore.push_back(beforeLoops[i]);
                changedAfter.push_back(afterLoops[i]);
            } else {
                shared.push_back(beforeLoops[i]);
            }
        }
    } else {
        changedBefore = beforeLoops;
        changedAfter = afterLoops;
    }
    const PointInPathIndex sharedIndex(shared);
    const PointInPathIndex beforeIndex(changedBefore);
    const PointInPathIndex afterIndex(changedAfter);
    // Runs of probes tested side by side under a concurrent loop scope; the first loss ends the
    // search.
    constexpr std::size_t run = 64;
    std::atomic<bool> lost = false;
    platform::ConcurrentLoop::forEach((probes.size() + run - 1) / run, [&](std::size_t chunk) {
        for (std::size_t k = chunk * run; k < std::min(probes.size(), (chunk + 1) * run); ++k) {
            if (lost.load(std::memory_order_relaxed))
                return;
            const int before = beforeIndex.rayWinding(probes[k]);
            const int after = afterIndex.rayWinding(probes[k]);
            if (before == after)
                continue;
            const int common = sharedIndex.rayWinding(probes[k]);
            if (common + before != 0 && common + after == 0) {
                lost = true;
                return;
            }
        }
    });
    return lost;
}

} // namespace

} // namespace OrvaneCore
