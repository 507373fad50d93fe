#include "OrvaneCore/Stroke/SubpathStrokeOutlines.h"

#include "OrvaneCore/Stroke/AlignedBandsNeedClipping.h"
#include "OrvaneCore/Stroke/PerWeightPathUtilities.h"
#include "OrvaneCore/Stroke/PlannedUnion.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>

namespace OrvaneCore {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::FillRule;
using KQCanvasCore::Path;
using KQCanvasCore::Subpath;

namespace {

template<typename Entry> std::vector<Entry> entryAt(const std::vector<Entry>& list, std::size_t index)
{
    if (index >= list.size())
        return {};
    return {list[index]};
}

} // namespace

CurveFitPlan singleSubpathOutline(const CurveFitPlan& plan, std::size_t index)
{
    CurveFitPlan single;
    single.segments = entryAt(plan.segments, index);
    single.concaveTrims = entryAt(plan.concaveTrims, index);
    single.smoothJoints = entryAt(plan.smoothJoints, index);
    single.cornerSides = entryAt(plan.cornerSides, index);
    single.undecidedJoints = entryAt(plan.undecidedJoints, index);
    return single;
}

bool strokeOutlineFitsSubpaths(
    const std::vector<AlignedStrokeMember>& members, const AlignedStrokeSettings& settings)
{
    return alignedBandsNeedClipping(members, settings);
}

std::optional<OutlinesByWeight> centredStrokeOutlines(const std::vector<std::size_t>& subpaths,
    const StrokeStyle& style, const PerWeight<Path>& centrelines, const PerWeight<double>& reaches,
    bool elideStraightRuns, std::optional<double> uniformWidth, const FixedSampleStroker& stroker)
{
    PerWeight<std::vector<PlannedUnion::Operand>> operands;
    for (Weight weight : allWeights) {
        const std::vector<Subpath>& lines = centrelines[weight].subpaths;
        if (std::ranges::any_of(subpaths, [&](std::size_t index) { return index >= lines.size(); }))
            return std::nullopt;
        const double half = reaches[weight];
        std::optional<double> ratio;
        if (uniformWidth && half > 0)
            ratio = std::max(*uniformWidth / (2 * half), 1.0);
        for (std::size_t index : subpaths) {
            const Subpath& line = lines[index];
            platform::GraphicsPathBuilder builder;
            if (half > 0 && !line.segments.empty())
                stroker.outlineSubpath(line.segments, line.isClosed, half, style.cap, style.join,
                    style.miterLimit(), elideStraightRuns, ratio, nullptr, {}, nullptr, {},
                    stroker.keptSides(line.segments, line.isClosed, FixedSampleStroker::BandLoops::both),
                    builder);
            PlannedUnion::Operand& operand = operands[weight].emplace_back();
            for (const Subpath& loop : Path(builder.build(), FillRule::nonZero).subpaths) {
                if (!loop.segments.empty())
                    operand.push_back(closedLoop(loop.segments));
            }
        }
    }
    return PlannedUnion::unite(operands.ultralight, operands.regular, operands.black);
}

} // namespace OrvaneCore
