#include "OrvaneCore/Compile/MoatAndBandUnions.h"

#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Stroke/PerWeightPathUtilities.h"
#include "OrvaneCore/Stroke/SubpathContainment.h"
#include "platform/foundation/ConcurrentLoop.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>
#include <atomic>

namespace OrvaneCore {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::Path;
using KQCanvasCore::Subpath;
using platform::GraphicsPath;

namespace {

std::vector<Subpath> subpathsOf(const GraphicsPath& path)
{
    return Path(path, KQCanvasCore::FillRule::nonZero).subpaths;
}

// The subpaths as they fill, for the winding analysis alone: an open one closed by its chord and a
// lone segment halved, so that the coarse area sign read off the segments' starts and middles sees
// the region filled and not a line. An open arc filled by its chord otherwise reads as wound the
// same way whichever way it runs, and is merged with its band wound against it. One subpath for
// each of subpathsOf's, in order, so that flags decided on them apply to the path as drawn.
std::vector<Subpath> filledSubpathsOf(const GraphicsPath& path)
{
    std::vector<Subpath> subpaths = subpathsOf(path);
    for (Subpath& subpath : subpaths) {
        if (subpath.segments.empty())
            continue;
        const platform::Point first = subpath.segments.front().start;
        const platform::Point last = subpath.segments.back().end;
        if (last != first)
            subpath.segments.push_back({last, last, first, first});
        subpath.isClosed = true;
        if (subpath.segments.size() == 1) {
            const auto [head, tail] = subpath.segments.front().split(0.5);
            subpath.segments = {head, tail};
        }
    }
    return subpaths;
}

std::optional<GraphicsPath> pathAt(const OutlinesByWeight& outline, Weight weight)
{
    const auto entry = outline.find(weight);
    if (entry == outline.end())
        return std::nullopt;
    return entry->second;
}

bool anySet(const std::vector<bool>& flags)
{
    return std::find(flags.begin(), flags.end(), true) != flags.end();
}

// The path with its flagged subpaths reversed, when a flag is set and the flags fit its subpaths.
GraphicsPath rewound(const GraphicsPath& path, const std::vector<bool>& flags)
{
    if (!anySet(flags))
        return path;
    const std::vector<Subpath> subpaths = subpathsOf(path);
    if (subpaths.size() != flags.size())
        return path;
    return Path(applyingReversals(subpaths, flags), KQCanvasCore::FillRule::nonZero).graphicsPath();
}

std::string moatWarning(const std::string& shapeName)
{
    return "The knockout around “" + shapeName
        + "” has parts that overlap wound in opposite directions, and no single "
          "outline could be built for them "
          "at every weight. They were kept as drawn, so the knockout may not "
          "clear exactly what the canvas clears "
          "where they overlap. Reversing one of the shape's paths fixes it.";
}

OutlinesByWeight rewoundMoat(const std::vector<OutlinesByWeight>& parts, std::vector<std::vector<bool>> flags)
{
    std::size_t keepCount = 0;
    std::size_t turnCount = 0;
    for (const auto& partFlags : flags) {
        const bool all
            = !partFlags.empty() && std::all_of(partFlags.begin(), partFlags.end(), [](bool f) { return f; });
        if (!anySet(partFlags))
            ++keepCount;
        else if (all)
            ++turnCount;
        else
            return combineParts(parts, flags);
    }
    if (keepCount == 0 || turnCount == 0)
        return combineParts(parts, std::nullopt);
    // Reversing the smaller side is enough: every region then winds the same way.
    if (keepCount < turnCount) {
        for (auto& partFlags : flags) {
            const bool turn = anySet(partFlags);
            std::fill(partFlags.begin(), partFlags.end(), !turn);
        }
    }
    return combineParts(parts, flags);
}

} // namespace

OutlinesByWeight uniteMoatParts(const std::vector<OutlinesByWeight>& parts, const std::string& shapeName,
    std::vector<std::string>& warnings, const PartUnion& unite)
{
    // Each part's rewinding on its own, side by side under a concurrent loop scope; run in order,
    // the loop skips the parts after one that cannot be rewound.
    std::vector<std::optional<std::vector<bool>>> partFlags(parts.size());
    std::atomic<bool> allFlagged = true;
    platform::ConcurrentLoop::forEach(parts.size(), [&](std::size_t index) {
        if (!allFlagged.load(std::memory_order_relaxed) && !platform::ConcurrentLoop::currentPriority())
            return;
        const auto regular = pathAt(parts[index], Weight::regular);
        partFlags[index] = regular ? subpathContainment(filledSubpathsOf(*regular)) : std::nullopt;
        if (!partFlags[index])
            allFlagged = false;
    });
    if (allFlagged) {
        std::vector<std::vector<bool>> flags;
        for (auto& part : partFlags)
            flags.push_back(std::move(*part));
        return rewoundMoat(parts, std::move(flags));
    }

    const bool plainIsUnion = std::all_of(allWeights.begin(), allWeights.end(),
        [&](Weight weight) { return plainCombinationIsUnion(parts, weight); });
    if (plainIsUnion)
        return combineParts(parts, std::nullopt);

    PerWeight<std::vector<PlannedUnion::Operand>> operands
        = PerWeight<std::vector<PlannedUnion::Operand>>::generate([&](Weight weight) {
              std::vector<PlannedUnion::Operand> list;
              for (const OutlinesByWeight& part : parts)
                  list.push_back(closedSegmentLists(pathAt(part, weight)));
              return list;
          });
    if (auto united = unite(operands.ultralight, operands.regular, operands.black))
        return *united;
    warnings.push_back(moatWarning(shapeName));
    return combineParts(parts, std::nullopt);
}

OutlinesByWeight uniteMoatParts(const std::vector<OutlinesByWeight>& parts, const std::string& shapeName,
    std::vector<std::string>& warnings)
{
    return uniteMoatParts(
        parts, shapeName, warnings, [](const auto& ultralight, const auto& regular, const auto& black) {
            return PlannedUnion::unite(ultralight, regular, black);
        });
}

namespace {

// The fill and the band laid one over the other as they are, when that already covers their union
// at every weight: a band whose loops the planned union cannot follow across the weights (an inner
// loop flattened at the weights where the stroke fills the inside) needs no union over a fill
// that covers that inside anyway.
std::optional<OutlinesByWeight> plainFillAndBand(
    const PerWeight<GraphicsPath>& fill, const OutlinesByWeight& band)
{
    OutlinesByWeight fillOutlines;
    for (Weight weight : allWeights)
        fillOutlines[weight] = fill[weight];
    const std::vector<OutlinesByWeight> parts {fillOutlines, band};
    for (Weight weight : allWeights) {
        if (!plainCombinationIsUnion(parts, weight))
            return std::nullopt;
    }
    return combineParts(parts, std::nullopt);
}

std::optional<OutlinesByWeight> unitedFillAndBand(const PerWeight<GraphicsPath>& fill,
    const OutlinesByWeight& band, const std::vector<std::vector<std::size_t>>& groups)
{
    if (auto united = plannedFillAndBandUnion(fill, band, groups))
        return united;
    return plainFillAndBand(fill, band);
}

} // namespace

std::optional<OutlinesByWeight> mergeFillAndBand(
    const PerWeight<GraphicsPath>& fill, const OutlinesByWeight& band)
{
    const auto bandRegular = pathAt(band, Weight::regular);
    const std::vector<Subpath> bandSubpaths
        = bandRegular ? filledSubpathsOf(*bandRegular) : std::vector<Subpath> {};
    const std::vector<std::vector<std::size_t>> groups
        = bandRegular ? oppositeWindingNesting(bandSubpaths) : std::vector<std::vector<std::size_t>> {};
    const auto fillFlags = subpathContainment(filledSubpathsOf(fill.regular));

    std::vector<bool> bandFlags(bandSubpaths.size(), false);
    for (const auto& group : groups) {
        std::vector<Subpath> members;
        for (std::size_t index : group)
            members.push_back(bandSubpaths[index]);
        const auto groupFlags = subpathContainment(members);
        if (!groupFlags)
            return unitedFillAndBand(fill, band, groups);
        for (std::size_t k = 0; k < group.size(); ++k)
            bandFlags[group[k]] = (*groupFlags)[k];
    }
    if (!fillFlags)
        return unitedFillAndBand(fill, band, groups);

    OutlinesByWeight merged;
    for (Weight weight : allWeights) {
        platform::GraphicsPathBuilder builder;
        const GraphicsPath& fillPath = weight == Weight::ultralight ? fill.ultralight
            : weight == Weight::regular                             ? fill.regular
                                                                    : fill.black;
        builder.addPath(rewound(fillPath, *fillFlags));
        if (const auto bandPath = pathAt(band, weight))
            builder.addPath(rewound(*bandPath, bandFlags));
        merged[weight] = builder.build();
    }
    return merged;
}

std::optional<OutlinesByWeight> plannedFillAndBandUnion(const PerWeight<GraphicsPath>& fill,
    const OutlinesByWeight& band, const std::vector<std::vector<std::size_t>>& groups)
{
    std::size_t groupedCount = 0;
    for (const auto& group : groups)
        groupedCount += group.size();
    std::vector<PlannedUnion::Operand> operands[3];
    for (std::size_t w = 0; w < allWeights.size(); ++w) {
        const Weight weight = allWeights[w];
        const auto bandLists = closedSegmentLists(pathAt(band, weight));
        if (bandLists.size() != groupedCount)
            return std::nullopt;
        const GraphicsPath& fillPath = weight == Weight::ultralight ? fill.ultralight
            : weight == Weight::regular                             ? fill.regular
                                                                    : fill.black;
        operands[w].push_back(closedSegmentLists(fillPath));
        for (const auto& group : groups) {
            PlannedUnion::Operand operand;
            for (std::size_t index : group) {
                // Groups that name a subpath the band does not have describe some other band.
                if (index >= bandLists.size())
                    return std::nullopt;
                operand.push_back(bandLists[index]);
            }
            operands[w].push_back(std::move(operand));
        }
    }
    return PlannedUnion::unite(operands[0], operands[1], operands[2]);
}

OutlinesByWeight combineParts(const std::vector<OutlinesByWeight>& parts,
    const std::optional<std::vector<std::vector<bool>>>& reversing)
{
    OutlinesByWeight combined;
    for (Weight weight : allWeights) {
        platform::GraphicsPathBuilder builder;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const auto path = pathAt(parts[i], weight);
            if (!path)
                continue;
            if (reversing && i < reversing->size())
                builder.addPath(rewound(*path, (*reversing)[i]));
            else
                builder.addPath(*path);
        }
        combined[weight] = builder.build();
    }
    return combined;
}

bool plainCombinationIsUnion(const std::vector<OutlinesByWeight>& parts, Weight weight)
{
    std::vector<Path> paths;
    for (const OutlinesByWeight& part : parts) {
        if (const auto path = pathAt(part, weight))
            paths.emplace_back(*path, KQCanvasCore::FillRule::nonZero);
    }
    return combinedFillMatchesUnion(paths);
}

std::vector<std::vector<CubicSegment>> closedSegmentLists(const std::optional<GraphicsPath>& path)
{
    if (!path)
        return {};
    std::vector<std::vector<CubicSegment>> lists;
    for (const Subpath& subpath : subpathsOf(*path)) {
        if (subpath.segments.empty())
            continue;
        std::vector<CubicSegment> segments = subpath.segments;
        const platform::Point last = segments.back().end;
        const platform::Point first = segments.front().start;
        if (last != first)
            segments.push_back({last, last, first, first});
        lists.push_back(std::move(segments));
    }
    return lists;
}

} // namespace OrvaneCore
