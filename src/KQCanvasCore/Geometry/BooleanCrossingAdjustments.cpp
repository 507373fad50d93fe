#include "KQCanvasCore/Geometry/BooleanCrossingAdjustments.h"

#include "KQCanvasCore/Geometry/BooleanCurvedRuns.h"
#include "KQCanvasCore/Geometry/BooleanSegmentPairs.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/PointMath.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace KQCanvasCore::PathBoolean {

using platform::Point;
using namespace PointMath;

namespace {

// Whether the crossing of `segment` (at t) with the other operand's `crosser` (at u) lies inside a
// run along which `segment` follows the other operand's `partner`, which meets the crosser at a
// joint the run reaches, the crosser running along the partner all the way from the crossing to
// that joint. Taken as one with the partner there, the segment meets the crosser at the joint: the
// crossing is the partner's own joint seen through a copy moved by a rounding, displaced along the
// crosser by the rounding over the small angle between them, farther than any weld reaches. A cut
// there would leave a piece of the segment and one of the crosser between the joint and the
// crossing, a rounding apart, the first taken as shared and the second told by a side test inside
// that rounding, so that the kept pieces can end on either side of the gap.
bool crossingInsideRunAlongJoint(const CubicSegment& segment, double t, const Accumulator& onSegment,
    const std::vector<CubicSegment>& others, std::size_t crosserIndex, double u)
{
    const CubicSegment& crosser = others[crosserIndex];
    for (std::size_t r = 0; r < onSegment.sharedRuns.size(); ++r) {
        const ParameterRange& range = onSegment.sharedRuns[r].range;
        const std::size_t partnerIndex = onSegment.runPartners[r];
        if (partnerIndex == crosserIndex || !(range.lower + 1e-4 < t && t < range.upper - 1e-4))
            continue;
        const CubicSegment& partner = others[partnerIndex];
        // The run was found, and its bounds welded, at the tolerance of the segment and its
        // partner, which a long curve sets even where the partner and the crosser are short pieces
        // (a thin cap cut off a copy) whose own tolerance is below the rounding between the copies.
        const double tolerance = std::max(pairTolerance(crosser, partner), pairTolerance(segment, partner));
        for (const auto& [joint, jointOnCrosser] :
            {std::pair {crosser.start, 0.0}, std::pair {crosser.end, 1.0}}) {
            if (!(withinDistance(joint, partner.start, tolerance)
                    || withinDistance(joint, partner.end, tolerance)))
                continue;
            if (!(withinDistance(segment.point(range.lower), joint, tolerance)
                    || withinDistance(segment.point(range.upper), joint, tolerance)))
                continue;
            // A crossing within the tolerance of the joint is one the welds there already join.
            if (withinDistance(crosser.point(u), joint, tolerance))
                continue;
            bool alongPartner = true;
            for (int k = 1; k <= 8 && alongPartner; ++k) {
                const double s = u + (jointOnCrosser - u) * k / 8.0;
                alongPartner = withinReachOf(crosser.point(s), partner, tolerance);
            }
            if (alongPartner)
                return true;
        }
    }
    return false;
}

} // namespace

void weldCrossingsMergedIntoMovedOnes(const std::vector<RecordedCrossing>& crossings,
    const std::vector<CubicSegment>& preparedA, const std::vector<CubicSegment>& preparedB,
    const std::vector<Accumulator>& onA, const std::vector<Accumulator>& onB, std::vector<WeldPoint>& welds)
{
    // The moved crossings by the segment they cut: (cuts A, its index, crossing).
    std::vector<std::tuple<bool, std::size_t, std::size_t>> moved;
    for (std::size_t k = 0; k < crossings.size(); ++k) {
        if (const RecordedCrossing& crossing = crossings[k]; crossing.weld)
            moved.emplace_back(crossing.weldCutsA, crossing.weldCutsA ? crossing.onA : crossing.onB, k);
    }
    if (moved.empty())
        return;
    std::ranges::sort(moved);
    // Where a crossing cuts a segment, as the cutting measures it: by the position along the chord
    // for straight segments, by the cubic parameter for curves.
    auto position = [&](const RecordedCrossing& crossing, bool onSideA) {
        const CubicSegment& segment = onSideA ? preparedA[crossing.onA] : preparedB[crossing.onB];
        const Accumulator& accumulator = onSideA ? onA[crossing.onA] : onB[crossing.onB];
        if (!segment.isLinear())
            return accumulator.splitParameters[onSideA ? crossing.parameterSlotA : crossing.parameterSlotB];
        const Point d = minus(segment.end, segment.start);
        const Point p = accumulator.splitPoints[onSideA ? crossing.pointSlotA : crossing.pointSlotB];
        return dot(minus(p, segment.start), d) / std::max(dot(d, d), 1e-12);
    };
    for (const RecordedCrossing& other : crossings) {
        if (other.weld)
            continue;
        for (const bool cutsA : {true, false}) {
            const std::size_t segment = cutsA ? other.onA : other.onB;
            const auto first = std::ranges::lower_bound(moved, std::tuple {cutsA, segment, std::size_t {0}});
            for (auto it = first;
                 it != moved.end() && std::get<0>(*it) == cutsA && std::get<1>(*it) == segment; ++it) {
                const RecordedCrossing& crossing = crossings[std::get<2>(*it)];
                if (!(std::abs(position(other, cutsA) - position(crossing, cutsA)) <= 1e-4))
                    continue;
                const Point beside = cutsA ? onB[other.onB].splitPoints[other.pointSlotB]
                                           : onA[other.onA].splitPoints[other.pointSlotA];
                const double apart = distance(beside, crossing.weld->point);
                if (apart > crossing.weld->radius)
                    welds.push_back({crossing.weld->point, apart + GeometryTolerance::samePoint});
            }
        }
    }
}

void takeBackCrossingsInsideRuns(const std::vector<RecordedCrossing>& crossings,
    const std::vector<CubicSegment>& preparedA, const std::vector<CubicSegment>& preparedB,
    std::vector<Accumulator>& onA, std::vector<Accumulator>& onB)
{
    std::vector<const RecordedCrossing*> takenBack;
    for (const RecordedCrossing& crossing : crossings) {
        // Most crossings lie on segments that share no run with anything.
        if (onA[crossing.onA].sharedRuns.empty() && onB[crossing.onB].sharedRuns.empty())
            continue;
        const double tA = onA[crossing.onA].splitParameters[crossing.parameterSlotA];
        const double tB = onB[crossing.onB].splitParameters[crossing.parameterSlotB];
        if (crossingInsideRunAlongJoint(
                preparedA[crossing.onA], tA, onA[crossing.onA], preparedB, crossing.onB, tB)
            || crossingInsideRunAlongJoint(
                preparedB[crossing.onB], tB, onB[crossing.onB], preparedA, crossing.onA, tA))
            takenBack.push_back(&crossing);
    }
    if (takenBack.empty())
        return;
    const Point none {NAN, NAN};
    for (const RecordedCrossing* crossing : takenBack) {
        onA[crossing->onA].splitPoints[crossing->pointSlotA] = none;
        onA[crossing->onA].splitParameters[crossing->parameterSlotA] = NAN;
        onB[crossing->onB].splitPoints[crossing->pointSlotB] = none;
        onB[crossing->onB].splitParameters[crossing->parameterSlotB] = NAN;
    }
    for (std::vector<Accumulator>* side : {&onA, &onB}) {
        for (Accumulator& accumulator : *side) {
            std::erase_if(accumulator.splitPoints, [](Point p) { return std::isnan(p.x); });
            std::erase_if(accumulator.splitParameters, [](double t) { return std::isnan(t); });
        }
    }
}

} // namespace KQCanvasCore::PathBoolean
