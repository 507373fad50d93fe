// The check every boolean result passes before it is returned: beside each of its edges, the
// closing line of each contour included, the result must hold what the operation applied to the
// operands' own containment holds.
#pragma once

#include "KQCanvasCore/Geometry/FillRule.h"
#include "KQCanvasCore/Geometry/Path.h"
#include "platform/graphics/PathContainmentIndex.h"

#include <cstddef>

namespace KQCanvasCore::PathBoolean {

// Whether a point is in the operation's result, given whether it is in each operand. Inline: the
// check asks it twice an edge, and spent more on the call than on the answer.
inline bool insideOfOperation(Path::BooleanOp op, bool inA, bool inB)
{
    switch (op) {
    case Path::BooleanOp::union_:
        return inA || inB;
    case Path::BooleanOp::intersection:
        return inA && inB;
    case Path::BooleanOp::difference:
        return inA && !inB;
    case Path::BooleanOp::exclusion:
        return inA != inB;
    }
    return false;
}

// What the check found.
struct BooleanResultVerdict {
    std::size_t edges = 0;
    std::size_t wrongEdges = 0;
    // The length of the wrong edges in all.
    double wrongLength = 0;
    // The middle of the first wrong edge, for a message.
    platform::Point firstWrong;
    // How many points the operands' containment indexes were asked about: what the check cost.
    std::size_t operandPointsAsked = 0;

    bool isRight() const { return wrongEdges == 0; }
    bool operator==(const BooleanResultVerdict&) const = default;
};

// Judges every edge of the result, the closing line of a contour that stops short of its start
// included, at two points beside its middle, three thousandths of the operands' size to its left
// and right: beyond the pair tolerance, within which the operations weld, cut and take nearly
// coincident pieces as one. An edge is right where the operation's inside lies on its left and its
// outside on its right, or where the result holds what the operation holds at both points (a seam
// of two edges running both ways, a spike out and back, a cut through a part thinner than the
// distance); two points off the middle, looked at aslant, tell where those beside it fall on a
// boundary. Of the edges that bound the operation's inside, one per contour must also bound the
// result's: the result holds its left point and not its right, so that a contour left without
// the one around it (a hole whose outline went missing) counts as wrong; a speck or a sliver far
// thinner than the distance, which nothing beside it tells, is left to its edges. A wrong edge
// bounds no part of what the operation covers: a chord closing a contour across the fill, or a
// piece of a boundary kept on the wrong side.
// a and b are the containment of the operands themselves (not of their preparations), read under
// their fill rules; the distance is a share of the larger side of a box that holds both operands.
BooleanResultVerdict checkBooleanResult(Path::BooleanOp op, const Path& result,
    const platform::PathContainmentIndex& a, FillRule ruleA, const platform::PathContainmentIndex& b,
    FillRule ruleB, platform::Rect operandBounds);

// Whether the booleans of this thread check their results (and compute again those found wrong):
// always, except while a benchmark measuring what the check costs holds a ResultChecksOff.
bool booleanResultChecksOn();

// How many times the booleans of this thread have computed a result again after the check found
// it wrong, every route tried counted: tests read it to tell that an operation was right at its
// first try, which is what keeps it within a few times its first computation's cost.
std::size_t booleanRecomputations();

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
