#include "KQCanvasCore/Geometry/BooleanCutPieces.h"

#include "KQCanvasCore/Geometry/BooleanCrossingCuts.h"
#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/PointMath.h"
#include "KQCanvasCore/Geometry/SegmentBox.h"

#include <algorithm>
#include <limits>

namespace KQCanvasCore::PathBoolean {

using platform::Point;
using namespace PointMath;

namespace {

// Of the pieces first to end, the one whose side test answers for them all: the largest, by its
// control points' extent. A short piece at a joint may run back along its neighbour for less than
// the cut search tells apart (a spike out and back along a curve), where its test finds the fill
// on the wrong side and would turn the whole contour; the largest one's probes clear its
// neighbours by far more than their rounding.
std::size_t answeringPiece(const std::vector<CubicSegment>& pieces, std::size_t first, std::size_t end)
{
    std::size_t largest = first;
    double largestSide = -1;
    for (std::size_t p = first; p < end; ++p) {
        const double side = SegmentBox::ofControls(pieces[p]).largestSide();
        if (side > largestSide) {
            largest = p;
            largestSide = side;
        }
    }
    return largest;
}

} // namespace

CutPieces cutPieces(const BoundarySegments& boundary, const BoundaryCuts& cuts)
{
    CutPieces result;
    std::vector<CubicSegment>& pieces = result.pieces;
    bool contourMeetsOthers = false;
    const bool runsShareSides = !BooleanWorkBudget::hasCurrent();
    // Of the current contour's segments, where each one's pieces end, and whether nothing but its
    // neighbours comes near it, not discarded.
    std::vector<std::pair<std::size_t, bool>> segmentPieces;
    for (std::size_t i = 0; i < boundary.size(); ++i) {
        const CubicSegment& segment = boundary.segments[i];
        if (boundary.straight[i]) {
            auto cut = cutBesideEnds(splitLine(segment, cuts.splitPoints[i], 1e-4), cuts.besideEndPoints[i]);
            pieces.insert(pieces.end(), cut.begin(), cut.end());
        } else {
            std::vector<double> parameters = cuts.splitParameters[i];
            std::sort(parameters.begin(), parameters.end());
            std::vector<double> kept;
            for (double t : parameters) {
                if (isInteriorCut(t) && (kept.empty() || t > kept.back() + 1e-4))
                    kept.push_back(t);
            }
            for (double t : cuts.besideEndParameters[i]) {
                const Point at = segment.point(t);
                if (t > 0 && t < 1 && !withinDistance(at, segment.start, GeometryTolerance::weld)
                    && !withinDistance(at, segment.end, GeometryTolerance::weld)
                    && std::ranges::none_of(kept, [t](double u) { return std::abs(u - t) <= 1e-9; }))
                    kept.insert(std::ranges::upper_bound(kept, t), t);
            }
            if (kept.empty()) {
                pieces.push_back(segment);
            } else {
                auto cut = segment.split(kept);
                pieces.insert(pieces.end(), cut.begin(), cut.end());
            }
        }
        const bool meetsOthers = cuts.meetsOthers[i] || boundary.isDiscarded(i);
        result.discarded.resize(pieces.size(), boundary.isDiscarded(i) ? 1 : 0);
        contourMeetsOthers = contourMeetsOthers || meetsOthers;
        segmentPieces.emplace_back(pieces.size(), !meetsOthers && !cuts.nearOthers[i]);
        // The last segment of a contour is followed by its first.
        if (boundary.successors[i] <= i) {
            const std::size_t first = result.sideOf.size();
            if (!contourMeetsOthers) {
                result.sideOf.resize(pieces.size(), answeringPiece(pieces, first, pieces.size()));
            } else {
                // Such a segment is never cut: one piece, which a run of them shares.
                std::size_t p = first;
                // The run's first piece, none between runs (no piece has the largest index).
                constexpr std::size_t noRun = std::numeric_limits<std::size_t>::max();
                std::size_t runFirst = noRun;
                const auto endRun = [&] {
                    if (runFirst != noRun)
                        result.sideOf.resize(p, answeringPiece(pieces, runFirst, p));
                    runFirst = noRun;
                };
                for (const auto& [end, alone] : segmentPieces) {
                    if (runsShareSides && alone && end == p + 1) {
                        if (runFirst == noRun)
                            runFirst = p;
                        ++p;
                        continue;
                    }
                    endRun();
                    for (; p < end; ++p)
                        result.sideOf.push_back(p);
                }
                endRun();
            }
            contourMeetsOthers = false;
            segmentPieces.clear();
        }
    }
    for (std::size_t p = result.sideOf.size(); p < pieces.size(); ++p)
        result.sideOf.push_back(p);
    return result;
}

} // namespace KQCanvasCore::PathBoolean
