// What the stroker leaves in a band that bounds no area worth keeping, and that the clip of an
// aligned band would spend most of its time on: specks, and flat loops out along a line and back.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Stroke/CurveFitPlan.h"

namespace OrvaneCore {

// The path without its specks: segments whose points all lie within `reach` of their start, as
// aligning a master to others with more nodes leaves behind, and as the stroker leaves where an
// offset turns back on itself at a tight bend. A speck bounds no area worth keeping, but the
// crossing search of a curve against a speck lying on it runs for milliseconds before it gives up.
// The segment after a speck starts where the speck started, so the contours stay closed.
KQCanvasCore::Path withoutSpecks(const KQCanvasCore::Path& path, double reach);

// How far from its start a piece the stroker made may reach and still be a speck: half the
// tolerance its fits are held to, below which a fitted piece traces no part of the offset. Where an
// offset turns back on itself at a join the stroker leaves switchbacks a few weld distances long,
// out along the offset and back; the clip cut each into a loop of no area, so that a band clipped
// at one weight had more pieces than at the others and was refused, and it searched crossings among
// them for as long as among the rest of the band.
inline constexpr double strokerSpeckReach = CurveFitPlan::defaultTolerance / 2;

// The path without its flat loops, unless nothing else is left: a loop is flat when every point
// of it, control points too, lies within `reach` of the line through its start and the point
// farthest from it, which lies farther than `reach`.
KQCanvasCore::Path withoutFlatLoops(const KQCanvasCore::Path& path, double reach);

} // namespace OrvaneCore
