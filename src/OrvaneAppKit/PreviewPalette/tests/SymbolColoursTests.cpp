/*
 * Checks how a cell's resolved colours are laid over the base colours of a light or dark
 * appearance, and how a cell's settings become a symbol style. The cell resolves its colours
 * first; the style is then built from these, a point size and the appearance flag.
 */
#include "OrvaneAppKit/PreviewPalette/SymbolColours.h"

#include <gtest/gtest.h>

using namespace OrvaneAppKit;
using OrvaneCore::RGBAColor;

namespace {

const RGBAColor red {1, 0, 0, 1};
const RGBAColor blue {0, 0, 1, 1};

} // namespace

TEST(SymbolColoursTest, CellColoursLayOverTheAppearancesOwn)
{
    const RenderingColours light = SymbolColours::content(false);
    EXPECT_EQ(light.monochrome, RGBAColor::black);
    EXPECT_EQ(SymbolColours::content(true).hierarchical, RGBAColor::white);

    // Monochrome and hierarchical take the primary when there is one.
    const auto tinted = SymbolColours {PreviewMode::hierarchical,
        {ResolvedColour::of(red), std::nullopt,
            std::nullopt}}.body(light, false);
    EXPECT_EQ(tinted.hierarchical, red);
    // With no primary to lay over them, the base colours must come back unchanged.
    const SymbolColours uncoloured {PreviewMode::monochrome, {}};
    EXPECT_EQ(uncoloured.body(light, false), light);

    // Palette levels that are absent become the label colour, the secondary colour and gray.
    const auto palette
        = SymbolColours {PreviewMode::palette, {std::nullopt, ResolvedColour::of(blue), std::nullopt}}.body(
            light, true);
    // The base passed in is the light one while the flag says dark, so white here shows that the
    // palette fallbacks follow the flag and not the base.
    EXPECT_EQ(palette.palette.primary, RGBAColor::white);
    EXPECT_EQ(palette.palette.secondary, blue);
    EXPECT_EQ(palette.palette.tertiary, SymbolColours::gray(true));
    const auto standard = SymbolColours {PreviewMode::palette,
        {ResolvedColour::primaryLabel(), std::nullopt,
            std::nullopt}}.body(light, false);
    // The label colour is present in the first slot, but it still depends on the appearance and
    // becomes black for the light one.
    EXPECT_EQ(standard.palette.primary, RGBAColor::black);
    EXPECT_EQ(standard.palette.secondary, SymbolColours::secondary(false));

    // Multicolour keeps the symbol's own colours whatever the cell resolves.
    const SymbolColours multicolour {
        PreviewMode::multicolor, {ResolvedColour::of(red), ResolvedColour::of(red), std::nullopt}};
    EXPECT_EQ(multicolour.body(light, false), light);
}

TEST(SymbolColoursTest, ACellsSymbolStyle)
{
    PreviewConfig config;
    config.weight = PreviewWeight::ultraLight;
    config.scale = PreviewScale::small;
    config.mode = PreviewMode::palette;
    config.colourSource = PreviewColourSource::custom;
    config.customPrimary = red;
    OrvaneCore::PresentationContext context;
    const auto style = previewSymbolStyle(config, config.resolvedColours(context), 44, false);
    EXPECT_EQ(style.weight, OrvaneCore::SFGlyphWeight::ultralight);
    EXPECT_EQ(style.scale, OrvaneCore::Scale::small);
    EXPECT_EQ(style.mode, OrvaneCore::RenderMode::palette);
    EXPECT_EQ(style.pointSize, 44);
    EXPECT_EQ(style.colours.palette.primary, red);
    // The secondary is the palette default and not the appearance's secondary colour, because
    // resolving the custom source had already filled the slot before the style was built.
    EXPECT_EQ(style.colours.palette.secondary, OrvaneCore::PaletteColors {}.secondary);
    EXPECT_EQ(style.variableValue, std::nullopt);
}
