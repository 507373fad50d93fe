/*
 * Works out the colours and drawing style of a cell's symbol for a light or dark appearance.
 * previewSymbolStyle() starts from the appearance's own colours, lays the cell's resolved colours
 * over them according to its mode, and puts the result beside the weight, scale and size. Nothing
 * is kept between calls.
 */
#include "OrvaneAppKit/PreviewPalette/SymbolColours.h"

namespace OrvaneAppKit {

using OrvaneCore::RGBAColor;

RenderingColours SymbolColours::content(bool darkAppearance)
{
    RenderingColours colours;
    const RGBAColor label = ResolvedColour::primaryLabel().rgba(darkAppearance);
    colours.monochrome = label;
    colours.hierarchical = label;
    colours.darkAppearance = darkAppearance;
    return colours;
}

RGBAColor SymbolColours::secondary(bool darkAppearance)
{
    return darkAppearance ? RGBAColor {1, 1, 1, 0.55} : RGBAColor {0, 0, 0, 0.5};
}

RGBAColor SymbolColours::gray(bool darkAppearance)
{
    return darkAppearance ? RGBAColor {0.596, 0.596, 0.616, 1} : RGBAColor {0.557, 0.557, 0.576, 1};
}

RenderingColours SymbolColours::body(const RenderingColours& content, bool darkAppearance) const
{
    // Starting from a copy carries over whatever the mode does not set, including the appearance
    // flag.
    RenderingColours result = content;
    const auto colour = [&](const std::optional<ResolvedColour>& resolved, const RGBAColor& fallback) {
        return resolved ? resolved->rgba(darkAppearance) : fallback;
    };
    switch (mode) {
    case PreviewMode::multicolor:
        break;
    case PreviewMode::palette:
        // With a fixed red primary alone on a dark appearance, the levels are red, white at 0.55
        // and the gray 0.596, 0.596, 0.616.
        result.palette = {colour(colours.primary, ResolvedColour::primaryLabel().rgba(darkAppearance)),
            colour(colours.secondary, secondary(darkAppearance)),
            colour(colours.tertiary, gray(darkAppearance))};
        break;
    case PreviewMode::monochrome:
    case PreviewMode::hierarchical:
        if (colours.primary) {
            result.monochrome = colours.primary->rgba(darkAppearance);
            result.hierarchical = result.monochrome;
        }
        break;
    }
    return result;
}

SymbolStyle previewSymbolStyle(
    const PreviewConfig& config, const ResolvedColours& colours, double fontSize, bool darkAppearance)
{
    SymbolStyle style;
    style.weight = glyphWeight(config.weight);
    style.scale = glyphScale(config.scale);
    style.mode = renderMode(config.mode);
    style.pointSize = fontSize;
    // The cell's mode also steers body(), so the colours filled in match the rendering mode set
    // above.
    style.colours
        = SymbolColours {config.mode, colours}.body(SymbolColours::content(darkAppearance), darkAppearance);
    return style;
}

} // namespace OrvaneAppKit
