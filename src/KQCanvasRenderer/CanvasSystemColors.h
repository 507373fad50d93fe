// The fixed system colours of the canvas chrome, in sRGB, so that drawing does not depend on a
// desktop theme.
#pragma once

#include "platform/graphics/Color.h"

namespace KQCanvasRenderer::CanvasSystemColors {

// The selection's accent blue.
inline platform::Color selectedContentBackground()
{
    return platform::Color::sRGB(0.0, 0.392, 0.882);
}
inline platform::Color systemYellow()
{
    return platform::Color::sRGB(1.0, 0.8, 0.0);
}
inline platform::Color systemRed()
{
    return platform::Color::sRGB(1.0, 0.231, 0.188);
}
inline platform::Color gray()
{
    return platform::Color::genericGray(0.5);
}
inline platform::Color lightGray()
{
    return platform::Color::genericGray(2.0 / 3.0);
}
inline platform::Color darkGray()
{
    return platform::Color::genericGray(1.0 / 3.0);
}

} // namespace KQCanvasRenderer::CanvasSystemColors
