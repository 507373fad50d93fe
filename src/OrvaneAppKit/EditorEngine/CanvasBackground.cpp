/*
 * Turns a presentation's colour scheme into the canvas background and derives the grid's line
 * colour from that same background, so that lines and ground stay in contrast.
 */
#include "OrvaneAppKit/EditorEngine/CanvasBackground.h"

namespace OrvaneAppKit {

platform::Color canvasBackgroundColour(const OrvaneCore::PresentationContext& presentation)
{
    static const platform::Color white = platform::Color::sRGB(1, 1, 1, 1);
    static const platform::Color dark = platform::Color::sRGB(0.13, 0.13, 0.14, 1);
    switch (presentation.canvasColourScheme) {
    case OrvaneCore::CanvasColourScheme::system:
    case OrvaneCore::CanvasColourScheme::light:
        return white;
    case OrvaneCore::CanvasColourScheme::dark:
        return dark;
    case OrvaneCore::CanvasColourScheme::custom:
        break;
    }
    // Red, green and blue come from the custom colour, while alpha is fixed at 1 because the
    // background has to be opaque.
    const OrvaneCore::RGBAColour& custom = presentation.canvasCustomBackground;
    return platform::Color::sRGB(custom.red, custom.green, custom.blue, 1);
}

KQCanvasRenderer::CanvasGridStyle contrastingGridStyle(const OrvaneCore::PresentationContext& presentation)
{
    const platform::Color background = canvasBackgroundColour(presentation).convertedToSRGB();
    const auto& c = background.components();
    // The dark scheme gives about 0.131, below 0.5, so its lines are white; a white background
    // gives 1 and black lines.
    const double luminance = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
    const double line = luminance < 0.5 ? 1 : 0;
    KQCanvasRenderer::CanvasGridStyle style;
    style.minorColor = platform::Color::sRGB(line, line, line, 0.06);
    style.majorColor = platform::Color::sRGB(line, line, line, 0.12);
    return style;
}

} // namespace OrvaneAppKit
