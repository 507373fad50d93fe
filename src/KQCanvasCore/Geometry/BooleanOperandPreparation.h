// The first stage of a boolean operation: each operand becomes a flat list of closed boundary
// segments carrying the filled region on their left, self-intersections cut and resolved. The
// resolution runs in steps, each in a file of its own: the boundary's segments
// (BooleanBoundarySegments), their cuts against each other (BooleanBoundaryCuts), the pieces
// (BooleanCutPieces), their sides (BooleanPieceSides), the welding of cut ends
// (BooleanCutEndWelding), the duplicates dropped (BooleanDuplicatePieces) and the pieces whose
// side tests turned them the wrong way turned back (BooleanPieceBalance). The small predicates
// the later stages share come with this header too.
#pragma once

#include "KQCanvasCore/Geometry/BooleanClosedContours.h"
#include "KQCanvasCore/Geometry/BooleanCrossingCuts.h"
#include "KQCanvasCore/Geometry/BooleanFillSide.h"
#include "KQCanvasCore/Geometry/BooleanSegmentPairs.h"
#include "KQCanvasCore/Geometry/BooleanSelfCrossing.h"
#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/FillRule.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/PathContainmentIndex.h"

#include <optional>
#include <vector>

namespace KQCanvasCore {
struct Path;
}

namespace KQCanvasCore::PathBoolean {

// Cuts the segments at their self-crossings and keeps the pieces that separate filled from
// unfilled area, each oriented. Nothing when no crossing, coincidence or overlap was found.
std::optional<std::vector<CubicSegment>> resolvedBoundary(
    const Path& path, const std::vector<CubicSegment>& segments, FillRule fillRule);

// The same, leaving out the crossings between segments both marked in `discarded` (one flag per
// segment): an operation that drops every piece of them has no use for their cuts. When nothing else
// is found, the whole boundary is searched, so that the choice between resolving and normalising
// stays that of the full search. The pieces' sides are told by the path's containment index, built
// here unless the caller already holds one. Without a work budget, the pieces of discarded segments
// that no other piece comes near are left out untested (all but one, when none tested is kept):
// the operation drops them whatever their side.
// `clearSteps` steps of the boundary's scan are known to find nothing (see BoundaryCuts::clearSteps).
std::optional<std::vector<CubicSegment>> resolvedBoundary(const Path& path,
    const std::vector<CubicSegment>& segments, FillRule fillRule, const std::vector<char>& discarded,
    const platform::PathContainmentIndex* containment = nullptr, std::size_t clearSteps = 0);

// The prepared list of an operand: the resolved boundary, else the normalised contours.
std::vector<CubicSegment> preparedOperand(const Path& path, FillRule fillRule);
// The normalised contours, which preparedOperand gives, where the whole boundary's search finds
// nothing to cut; nothing otherwise, as soon as the search finds something. A boundary found uncut
// this way needs no discarded segments worked out: leaving them out of the search only settles
// sooner what it would find. The steps of the search that found nothing go to `clearSteps`, where
// given, for the operand's preparation to pass over.
std::optional<std::vector<CubicSegment>> uncutPreparedOperand(
    const Path& path, FillRule fillRule, std::size_t* clearSteps = nullptr);
// The same with the path's containment index at hand, which an operand keeps anyway.
std::vector<CubicSegment> preparedOperand(const Path& path, FillRule fillRule,
    const platform::PathContainmentIndex& containment, std::size_t clearSteps = 0);
// The same from the path's closed segments, with the crossings among discarded ones left out.
std::vector<CubicSegment> preparedOperand(const Path& path, const std::vector<CubicSegment>& segments,
    FillRule fillRule, const std::vector<char>& discarded, const platform::PathContainmentIndex& containment,
    std::size_t clearSteps = 0);

} // namespace KQCanvasCore::PathBoolean
