// Prepared boolean operands kept for reuse: the same outline is usually combined many times (one
// shape against several others, the same shapes at every weight), and its preparation is the
// larger part of an operation.
#pragma once

#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "platform/graphics/PathContainmentIndex.h"

#include <memory>
#include <vector>

namespace KQCanvasCore {
struct Path;
}

namespace KQCanvasCore::PathBoolean {

struct PreparedOperand {
    // preparedOperand(path, path.fillRule).
    std::vector<CubicSegment> segments;
    // The containment index of the path itself, which classifies the other operand's edges.
    platform::PathContainmentIndex containment;
};

// The prepared operand of the path, computed once per distinct path and thread while the path
// stays among the recently prepared ones.
std::shared_ptr<const PreparedOperand> sharedPreparedOperand(const Path& path);

// Which of an operand's edges an operation keeps: those inside the other operand, those outside it,
// or both.
enum class KeptEdges { inside, outside, both };

struct OperandPair {
    std::shared_ptr<const PreparedOperand> a;
    std::shared_ptr<const PreparedOperand> b;
};

// The prepared operands of one operation. A path already prepared, or met before, gets its shared
// preparation; a path met for the first time is prepared for this operation only, without the
// crossings among the segments the operation is bound to drop (see discardedSegments), which gives
// the same result for far less work when, say, a mask keeps a small part of an outline.
OperandPair preparedOperands(const Path& a, KeptEdges keptOfA, const Path& b, KeptEdges keptOfB);

// How many times this thread's operations have taken the route that works out an operand's
// discarded segments (its trial search of the whole boundary included): the work a test counts.
std::size_t discardingRoutesTaken();

// Forgets the prepared operands and remembered crossing searches of every thread, so that a
// benchmark can time a first preparation.
void clearPreparedOperands();

} // namespace KQCanvasCore::PathBoolean
