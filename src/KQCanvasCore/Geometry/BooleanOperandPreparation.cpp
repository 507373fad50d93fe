#include "KQCanvasCore/Geometry/BooleanOperandPreparation.h"

#include "KQCanvasCore/Geometry/BooleanBoundaryCuts.h"
#include "KQCanvasCore/Geometry/BooleanBoundarySegments.h"
#include "KQCanvasCore/Geometry/BooleanClearBoundary.h"
#include "KQCanvasCore/Geometry/BooleanCutEndWelding.h"
#include "KQCanvasCore/Geometry/BooleanCutPieces.h"
#include "KQCanvasCore/Geometry/BooleanDuplicatePieces.h"
#include "KQCanvasCore/Geometry/BooleanPieceBalance.h"
#include "KQCanvasCore/Geometry/BooleanPieceSides.h"
#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/Path.h"

#include <algorithm>
#include <utility>

namespace KQCanvasCore::PathBoolean {

std::optional<std::vector<CubicSegment>> resolvedBoundary(
    const Path& path, const std::vector<CubicSegment>& segments, FillRule fillRule)
{
    return resolvedBoundary(path, segments, fillRule, std::vector<char>(segments.size(), 0));
}

namespace {

// The boundary resolved from its cuts; nothing when the side tests or the welds fail.
std::optional<std::vector<CubicSegment>> resolvedFromCuts(const Path& path, const BoundarySegments& boundary,
    BoundaryCuts& cuts, FillRule fillRule, const platform::PathContainmentIndex* containment)
{
    const CutPieces pieces = cutPieces(boundary, cuts);
    std::optional<platform::PathContainmentIndex> built;
    if (!containment)
        built.emplace(path.graphicsPath());
    std::optional<std::vector<CubicSegment>> oriented
        = orientedPieces(pieces, cuts.welds, containment ? *containment : *built, fillRule);
    if (oriented)
        keptCoincidentEnds(*oriented, cuts);
    if (!oriented || !weldCutEnds(*oriented, cuts.welds))
        return std::nullopt;
    std::optional<std::vector<CubicSegment>> kept = withoutDuplicates(*oriented);
    if (kept)
        turnUnbalancedPieces(*kept, pieces);
    return kept;
}

} // namespace

std::optional<std::vector<CubicSegment>> resolvedBoundary(const Path& path,
    const std::vector<CubicSegment>& segments, FillRule fillRule, const std::vector<char>& discarded,
    const platform::PathContainmentIndex* containment, std::size_t clearSteps)
{
    if (segments.empty())
        return std::nullopt;
    const BoundarySegments boundary(path, segments, discarded);
    // A boundary shown to meet itself only at its joints has nothing to resolve; otherwise the
    // search passes over what was shown clear. Segments are discarded where the whole boundary's
    // search was tried first and found something or ran long, or where the caller's work budget
    // asks for the cheaper route: the proof, which leaves none of their pairs out, would only
    // spend more there.
    if (std::ranges::none_of(discarded, [](char flag) { return flag != 0; })) {
        const ClearBoundary clear = clearBoundary(boundary);
        if (clear.whole)
            return std::nullopt;
        clearSteps = std::max(clearSteps, clear.steps);
    }
    BoundaryCuts cuts = boundaryCuts(boundary, false, clearSteps);
    shareCutsOfCoincidentCurves(boundary, cuts);
    if (cuts.found)
        return resolvedFromCuts(path, boundary, cuts, fillRule, containment);
    if (!passedOverFindSomething(boundary, cuts, clearSteps))
        return std::nullopt;
    // A pair left out finds something: the whole boundary is resolved as the full search would,
    // searching again only what was left out, as nothing else found anything.
    // A scan cut short by the work budget knows nothing of the pairs it did not reach.
    const std::vector<char> noneDiscarded(segments.size(), 0);
    const BoundarySegments whole(path, segments, noneDiscarded);
    BoundaryCuts wholeCuts = BooleanWorkBudget::currentExhausted()
        ? boundaryCuts(whole)
        : boundaryCutsOfPassedOver(whole, discarded, clearSteps);
    shareCutsOfCoincidentCurves(whole, wholeCuts);
    if (!wholeCuts.found)
        return std::nullopt;
    return resolvedFromCuts(path, whole, wholeCuts, fillRule, containment);
}

std::vector<CubicSegment> preparedOperand(const Path& path, FillRule fillRule)
{
    const std::vector<CubicSegment> segments = closedSegments(path);
    if (auto resolved = resolvedBoundary(path, segments, fillRule))
        return std::move(*resolved);
    return normalizedContours(path, segments, fillRule);
}

std::optional<std::vector<CubicSegment>> uncutPreparedOperand(
    const Path& path, FillRule fillRule, std::size_t* clearSteps)
{
    const std::vector<CubicSegment> segments = closedSegments(path);
    if (!segments.empty()) {
        // The boundary keeps a reference to the list of discarded segments, which must outlive it.
        const std::vector<char> noneDiscarded(segments.size(), 0);
        const BoundarySegments boundary(path, segments, noneDiscarded);
        const ClearBoundary clear = clearBoundary(boundary);
        if (clear.whole)
            return normalizedContours(path, segments, fillRule);
        const BoundaryCuts cuts = boundaryCuts(boundary, true, clear.steps);
        if (clearSteps)
            *clearSteps = cuts.clearSteps;
        if (cuts.found)
            return std::nullopt;
    }
    return normalizedContours(path, segments, fillRule);
}

std::vector<CubicSegment> preparedOperand(const Path& path, FillRule fillRule,
    const platform::PathContainmentIndex& containment, std::size_t clearSteps)
{
    const std::vector<CubicSegment> segments = closedSegments(path);
    if (auto resolved = resolvedBoundary(
            path, segments, fillRule, std::vector<char>(segments.size(), 0), &containment, clearSteps))
        return std::move(*resolved);
    return normalizedContours(path, segments, fillRule);
}

std::vector<CubicSegment> preparedOperand(const Path& path, const std::vector<CubicSegment>& segments,
    FillRule fillRule, const std::vector<char>& discarded, const platform::PathContainmentIndex& containment,
    std::size_t clearSteps)
{
    if (auto resolved = resolvedBoundary(path, segments, fillRule, discarded, &containment, clearSteps))
        return std::move(*resolved);
    return normalizedContours(path, fillRule);
}

} // namespace KQCanvasCore::PathBoolean
