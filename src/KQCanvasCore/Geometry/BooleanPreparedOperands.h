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

// Forgets the prepared operands and remembered crossing searches of this thread, so that a
// benchmark can time a first preparation.
void clearPreparedOperands();

} // namespace KQCanvasCore::PathBoolean
