/*
 * Turns a presentation's colour scheme into an opaque background, then judges that background's
 * brightness to choose the grid line colours. The second function calls the first, so grid and
 * background follow the same scheme.
 */
#include "OrvaneAppKit/CanvasItems/CanvasColours.h"

namespace OrvaneAppKit {

platform::Color canvasBackgroundColour(const OrvaneCore::PresentationContext& presentation)
{
    static const platform::Color white = platform::Color::sRGB(1, 1, 1, 1);
    static const platform::Color dark = platform::Color::sRGB(0.13, 0.13, 0.14, 1);
    switch (presentation.canvasColourScheme) {
    case OrvaneCore::CanvasColourScheme::dark:
        return dark;
    case OrvaneCore::CanvasColourScheme::custom: {
        const auto& custom = presentation.canvasCustomBackground;
        return platform::Color::sRGB(custom.red, custom.green, custom.blue, 1);
    }
    default:
        return white;
    }
}

KQCanvasRenderer::CanvasGridStyle canvasContrastColours(
    const OrvaneCore::PresentationContext& presentation, int gridSubdivisions)
{
    const platform::Color background = canvasBackgroundColour(presentation);
    const auto& components = background.components();
    // Starts at full brightness, so a colour with some other number of components gets the black
    // lines.
    double luminance = 1;
    if (components.size() == 3 || components.size() == 4)
        luminance = 0.2126 * components[0] + 0.7152 * components[1] + 0.0722 * components[2];
    else if (components.size() == 2)
        luminance = components[0];
    // The dark scheme gives about 0.131 (0.9278 × 0.13 + 0.0722 × 0.14), hence white lines at
    // opacity 0.07 and 0.14.
    const bool darkBackground = luminance < 0.5;
    const double base = darkBackground ? 1 : 0;
    KQCanvasRenderer::CanvasGridStyle style;
    style.minorColor = platform::Color::sRGB(base, base, base, darkBackground ? 0.07 : 0.05);
    style.majorColor = platform::Color::sRGB(base, base, base, darkBackground ? 0.14 : 0.1);
    style.majorEvery = gridSubdivisions;
    style.lineWidth = 0.5;
    return style;
}

} // namespace OrvaneAppKit
