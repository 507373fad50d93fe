// The welding of the kept pieces' cut ends onto their weld points once their sides are told, and
// the choice of where the ends of curves taken as one are welded to.
#pragma once

#include "KQCanvasCore/Geometry/BooleanBoundaryCuts.h"
#include "KQCanvasCore/Geometry/BooleanCrossingCuts.h"

#include <vector>

namespace KQCanvasCore::PathBoolean {

// Where copies taken as one meet at a joint and the side tests keep the same copy on both sides of
// it, no kept piece ends at the first copy's end: welding the kept ends onto it would bend them by
// the rounding between the copies, inwards where the kept copy is the outer one, and the other
// operand's copy lying along the kept one would no longer be taken as running along it. Such a
// weld is moved onto the end it would have moved, where the kept pieces do end. Where the pieces
// kept at the joint end at neither (of three copies, the side tests may keep the third there), the
// weld joins nothing, while its reach, the rounding between the two copies, takes in the ends that
// the kept pieces do have there: welded onto a point that none of them ends at, a short kept piece
// between the joint and a cut would shrink to that point and no longer reach its neighbour. Such a
// weld is left to reach its own point only.
void keptCoincidentEnds(const std::vector<CubicSegment>& oriented, BoundaryCuts& cuts);

// Cut ends are welded only once the sides are told: moving an end point bends the piece near it,
// which must not sway the side tests at their offsets of 1e-6 to 1e-4. False once the budget is
// spent.
bool weldCutEnds(std::vector<CubicSegment>& oriented, const std::vector<WeldPoint>& welds);

} // namespace KQCanvasCore::PathBoolean
