// How the contours of a path combine into an area.
#pragma once

#include "platform/graphics/GraphicsPath.h"

namespace KQCanvasCore {

enum class FillRule { nonZero, evenOdd };

// The platform's rule for the same area: nonZero is the winding rule.
constexpr platform::FillRule graphicsPathFillRule(FillRule rule)
{
    return rule == FillRule::evenOdd ? platform::FillRule::evenOdd : platform::FillRule::nonZero;
}

} // namespace KQCanvasCore
