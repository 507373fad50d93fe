/*
 * Turns the presentation's render mode into a short list of opaque swatches. Each swatch is one
 * colour blended over the canvas background, so the two must agree on which background is shown.
 * Multicolour mode also folds the paints into a single colour, resolving system colours for a
 * light or dark canvas first and falling back to the tint colour. Nothing is kept between calls.
 */
#include "OrvaneAppKit/Inspection/SwatchColours.h"

#include "OrvaneCore/Values/SystemColor.h"

#include <optional>

namespace OrvaneAppKit::SwatchColours {

using OrvaneCore::CanvasColorScheme;
using OrvaneCore::MultiAssignment;
using OrvaneCore::PresentationContext;
using OrvaneCore::RGBAColor;

namespace {

// A scheme other than dark or custom counts as light, in step with the white that canvasBackground
// gives it.
bool swatchesOnDarkCanvas(const PresentationContext& presentation)
{
    if (presentation.canvasColourScheme == CanvasColorScheme::dark)
        return true;
    if (presentation.canvasColourScheme != CanvasColorScheme::custom)
        return false;
    const auto& background = presentation.canvasCustomBackground;
    // Weighs the stored components directly and ignores the background's alpha. Pure green gives
    // 0.7152 and counts as light; pure red gives 0.2126 and counts as dark.
    return 0.2126 * background.red + 0.7152 * background.green + 0.0722 * background.blue < 0.5;
}

// Empty when the paint names no colour of its own, which the caller answers with the tint colour.
std::optional<RGBAColor> multicolourOf(const OrvaneCore::Paint& paint, bool dark)
{
    switch (paint.multicolour.kind()) {
    case MultiAssignment::Kind::colour:
        return paint.multicolour.colourValue();
    case MultiAssignment::Kind::system:
        if (auto system = paint.multicolour.systemColour())
            return OrvaneCore::rgba(*system, dark);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// Ignores the alpha of both colours: the caller folds the colour's alpha into the opacity, and the
// background must be opaque. A channel of 0 at opacity 0.25 over 1 gives 0.75.
platform::Color compositedSwatch(const RGBAColor& colour, double opacity, const RGBAColor& background)
{
    return platform::Color::sRGB(colour.red * opacity + background.red * (1 - opacity),
        colour.green * opacity + background.green * (1 - opacity),
        colour.blue * opacity + background.blue * (1 - opacity), 1);
}

} // namespace

RGBAColor canvasBackground(const PresentationContext& presentation)
{
    switch (presentation.canvasColourScheme) {
    case CanvasColorScheme::dark:
        return {0.13, 0.13, 0.14, 1};
    case CanvasColorScheme::custom: {
        RGBAColor background = presentation.canvasCustomBackground;
        background.alpha = 1;
        return background;
    }
    default:
        return RGBAColor {1, 1, 1, 1};
    }
}

platform::Color swatchColour(const RGBAColor& colour, const PresentationContext& presentation)
{
    return compositedSwatch(colour, colour.alpha, canvasBackground(presentation));
}

std::vector<platform::Color> swatchColours(
    const std::vector<OrvaneCore::Paint>& paints, const PresentationContext& presentation)
{
    const RGBAColor background = canvasBackground(presentation);
    switch (presentation.renderMode) {
    case OrvaneCore::RenderMode::monochrome:
        return {swatchColour(presentation.monochromeColour, presentation)};
    case OrvaneCore::RenderMode::hierarchical: {
        const auto& colour = presentation.hierarchicalColour;
        std::vector<platform::Color> swatches;
        // The tiers scale the colour's own alpha: an alpha of 0.8 gives opacities 0.8, 0.4 and
        // 0.2.
        for (double tier : {1.0, 0.5, 0.25})
            swatches.push_back(compositedSwatch(colour, colour.alpha * tier, background));
        return swatches;
    }
    case OrvaneCore::RenderMode::palette: {
        const auto& palette = presentation.paletteColours;
        return {swatchColour(palette.primary, presentation), swatchColour(palette.secondary, presentation),
            swatchColour(palette.tertiary, presentation)};
    }
    case OrvaneCore::RenderMode::multicolour:
        break;
    }
    return {swatchColour(presentation.tintColour, presentation),
        swatchColour(commonMulticolourColour(paints, presentation), presentation)};
}

RGBAColor commonMulticolourColour(
    const std::vector<OrvaneCore::Paint>& paints, const PresentationContext& presentation)
{
    if (paints.empty())
        return presentation.tintColour;
    const bool dark = swatchesOnDarkCanvas(presentation);
    const auto first = multicolourOf(paints.front(), dark);
    if (!first)
        return presentation.tintColour;
    // Components are compared exactly, so paints that differ in alpha alone already give the tint
    // colour.
    for (const auto& paint : paints) {
        const auto colour = multicolourOf(paint, dark);
        if (!colour || colour->red != first->red || colour->green != first->green
            || colour->blue != first->blue || colour->alpha != first->alpha)
            return presentation.tintColour;
    }
    return *first;
}

} // namespace OrvaneAppKit::SwatchColours
