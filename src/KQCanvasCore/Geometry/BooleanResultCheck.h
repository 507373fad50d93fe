// The check every boolean result passes before it is returned: each of its edges, the closing line
// of each contour included, must have the operation's inside on its left and its outside on its
// right, as the operands' own containment tells just beside the edge's middle.
#pragma once

#include "KQCanvasCore/Geometry/FillRule.h"
#include "KQCanvasCore/Geometry/Path.h"
#include "platform/graphics/PathContainmentIndex.h"

#include <cstddef>

namespace KQCanvasCore::PathBoolean {

// Whether a point is in the operation's result, given whether it is in each operand.
bool insideOfOperation(Path::BooleanOp op, bool inA, bool inB);

// What the check found.
struct BooleanResultVerdict {
    std::size_t edges = 0;
    std::size_t wrongEdges = 0;
    // The length of the wrong edges in all.
    double wrongLength = 0;
    // The middle of the first wrong edge, for a message.
    platform::Point firstWrong;

    bool isRight() const { return wrongEdges == 0; }
    bool operator==(const BooleanResultVerdict&) const = default;
};

// Judges every edge of the result (closed subpaths filled on the left of each segment, as the
// operations build them), the closing line of a contour that stops short of its start included.
// An edge is right when, at one of a ladder of distances from four thousandths of the operands' size
// down to a ten-billionth of it, and no farther than a quarter of the edge's length, the point that
// far to the left of its middle is inside the operation and the point to the right outside: the
// operations weld and straighten within small tolerances, so an edge may lie a little off the
// operands' boundary, and a thin part of the result is narrower than the larger distances. An
// edge is right too where the result holds, on both sides, what the operation holds (a seam of
// two edges running both ways, which encloses nothing). An edge wrong at every distance bounds no
// part of the result: a chord closing a contour across the fill, or a piece of a boundary kept on
// the wrong side. Edges shorter than a five-hundredth of the operands' size, within the reach of
// the pair tolerance, are not judged.
// a and b are the containment of the operands themselves (not of their preparations), read under
// their fill rules; the distances are shares of the larger side of a box that holds both operands.
BooleanResultVerdict checkBooleanResult(Path::BooleanOp op, const Path& result,
    const platform::PathContainmentIndex& a, FillRule ruleA, const platform::PathContainmentIndex& b,
    FillRule ruleB, platform::Rect operandBounds);

// Whether the booleans of this thread check their results (and compute again those found wrong):
// always, except while a benchmark measuring what the check costs holds a ResultChecksOff.
bool booleanResultChecksOn();

class ResultChecksOff {
public:
    ResultChecksOff();
    ~ResultChecksOff();
    ResultChecksOff(const ResultChecksOff&) = delete;
    ResultChecksOff& operator=(const ResultChecksOff&) = delete;

private:
    bool m_previous;
};

} // namespace KQCanvasCore::PathBoolean

template<> struct std::hash<KQCanvasCore::PathBoolean::BooleanResultVerdict> {
    std::size_t operator()(const KQCanvasCore::PathBoolean::BooleanResultVerdict& verdict) const noexcept;
};
