// The reasons the editor gives the engine for changes of its own, beside the engine's standard
// ones: a margin moved, the rotation anchor point moved.
#pragma once

#include "KQCanvasCore/Layout/LayoutContext.h"

namespace OrvaneAppKit::EditorChangeReasons {

inline KQCanvasCore::LayoutChangeReason margins()
{
    return {"orvane.margins"};
}
inline KQCanvasCore::LayoutChangeReason anchorPoint()
{
    return {"orvane.anchorPoint"};
}

} // namespace OrvaneAppKit::EditorChangeReasons
