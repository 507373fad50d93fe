/*
 * Checks how paints and a presentation become the colours of a swatch strip, first as plain
 * arithmetic and then through the proxy. The two SwatchColours tests need no document: they build
 * a presentation, change its mode or canvas and compare the results. The last test selects real
 * shapes and shows that the swatch keys follow the presented mode.
 */
#include "OrvaneAppKit/Inspection/SwatchColours.h"
#include "OrvaneAppKit/Inspection/tests/SelectionProxyTestSupport.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <cmath>

namespace OrvaneAppKit::Testing {
namespace {

using OrvaneCore::CanvasColorScheme;
using OrvaneCore::MultiAssignment;
using OrvaneCore::Paint;
using OrvaneCore::PresentationContext;
using OrvaneCore::RenderMode;
using OrvaneCore::RGBAColor;

// Turns colours into rows of red, green and blue. Alpha is checked to be 1 and then left out. Four
// decimals keep the finest expected value, 0.3475, and hide the rounding error of the blending.
std::vector<std::vector<double>> rgbOf(const std::vector<platform::Color>& colours)
{
    std::vector<std::vector<double>> list;
    for (const auto& colour : colours) {
        const auto& c = colour.components();
        EXPECT_EQ(c.size(), 4u);
        EXPECT_EQ(c[3], 1.0) << "swatches are opaque";
        // Rounded so that the cases read as decimals.
        list.push_back(
            {std::round(c[0] * 1e4) / 1e4, std::round(c[1] * 1e4) / 1e4, std::round(c[2] * 1e4) / 1e4});
    }
    return list;
}

// Sets only the multicolour assignment; the paint's other fields keep their defaults.
Paint multicolour(MultiAssignment assignment)
{
    Paint paint;
    paint.multicolour = assignment;
    return paint;
}

TEST(SwatchColoursTest, EachModeCompositesItsColoursOverTheCanvas)
{
    PresentationContext presentation;
    presentation.renderMode = RenderMode::hierarchical;
    presentation.hierarchicalColour = {1, 0, 0, 1};
    using Rows = std::vector<std::vector<double>>;
    // The three levels use the colour at opacity 1, 0.5 and 0.25. Over the white canvas, green
    // comes out as 0, then 0.5, then 1 - 0.25 = 0.75.
    EXPECT_EQ(rgbOf(SwatchColours::swatchColours({}, presentation)),
        (Rows {{1, 0, 0}, {1, 0.5, 0.5}, {1, 0.75, 0.75}}));
    presentation.canvasColourScheme = CanvasColorScheme::dark;
    // The same opacities over a dark canvas of 0.13, 0.13, 0.14: the second red is 0.5 + 0.5 *
    // 0.13 = 0.565 and the third 0.25 + 0.75 * 0.13 = 0.3475.
    EXPECT_EQ(rgbOf(SwatchColours::swatchColours({}, presentation)),
        (Rows {{1, 0, 0}, {0.565, 0.065, 0.07}, {0.3475, 0.0975, 0.105}}));

    presentation.renderMode = RenderMode::monochrome;
    presentation.canvasColourScheme = CanvasColorScheme::custom;
    presentation.canvasCustomBackground = {0.2, 0.4, 0.6, 0.1};
    presentation.monochromeColour = {0, 0, 0, 0};
    EXPECT_EQ(rgbOf(SwatchColours::swatchColours({}, presentation)), (Rows {{0.2, 0.4, 0.6}}))
        << "a transparent colour shows the background, whose own alpha is ignored";
    presentation.renderMode = RenderMode::palette;
    // The mode alone sets the length of the strip here, as no paints are given: one colour for
    // monochrome, three for hierarchical and palette.
    EXPECT_EQ(SwatchColours::swatchColours({}, presentation).size(), 3u);
}

TEST(SwatchColoursTest, TheMulticolourSwatchIsTheColourThePaintsShare)
{
    PresentationContext presentation;
    presentation.renderMode = RenderMode::multicolour;
    const RGBAColor green {0, 0.5, 0, 1};
    const auto tint = presentation.tintColour;
    struct Case {
        std::vector<Paint> paints;
        RGBAColor shows;
    };
    // A colour is shared only if every paint assigns it. A mix with tint falls back to the tint in
    // either order, and so does an empty list.
    const std::vector<Case> cases {
        {{multicolour(MultiAssignment::colour(green)), multicolour(MultiAssignment::colour(green))}, green},
        {{multicolour(MultiAssignment::colour(green)), multicolour(MultiAssignment::tint())}, tint},
        {{multicolour(MultiAssignment::tint()), multicolour(MultiAssignment::colour(green))}, tint},
        {{}, tint},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SwatchColours::commonMulticolourColour(c.paints, presentation), c.shows);
        const auto swatches = SwatchColours::swatchColours(c.paints, presentation);
        ASSERT_EQ(swatches.size(), 2u);
        // The first swatch is the tint in every case, whatever the paints share.
        EXPECT_EQ(swatches[0], SwatchColours::swatchColour(tint, presentation));
    }
    // A system colour takes its dark form on a dark custom background.
    const auto system = multicolour(MultiAssignment::system(OrvaneCore::SystemColor::red));
    // A custom canvas has no light or dark setting of its own, so the brightness of its background
    // decides: 0.1 grey selects the dark form and 0.9 the light one.
    presentation.canvasColourScheme = CanvasColorScheme::custom;
    presentation.canvasCustomBackground = {0.1, 0.1, 0.1, 1};
    EXPECT_EQ(SwatchColours::commonMulticolourColour({system}, presentation),
        OrvaneCore::rgba(OrvaneCore::SystemColor::red, true));
    presentation.canvasCustomBackground = {0.9, 0.9, 0.9, 1};
    EXPECT_EQ(SwatchColours::commonMulticolourColour({system}, presentation),
        OrvaneCore::rgba(OrvaneCore::SystemColor::red, false));
}

TEST_F(SelectionProxyTest, TheSwatchKeysServeTheStripOfThePresentedMode)
{
    const RGBAColor green {0, 0.5, 0, 1};
    auto first = addShape(platform::Rect::make(0, 0, 10, 10), 0,
        [&](OrvaneCore::ShapeModel& shape) { shape.setFill(multicolour(MultiAssignment::colour(green))); });
    auto second = addShape(platform::Rect::make(20, 0, 10, 10), 1,
        [&](OrvaneCore::ShapeModel& shape) { shape.setFill(multicolour(MultiAssignment::colour(green))); });
    openFrontmost();
    select({first->id(), second->id()});
    const auto mono = read("fillSwatches");
    ASSERT_TRUE(mono.list());
    // The document opens in a mode with a single swatch, so the two found after the switch below
    // come from the new mode.
    EXPECT_EQ(mono.list()->size(), 1u);
    viewModel->presentation().modifyPresentation(
        [](auto& presentation) { presentation.renderMode = RenderMode::multicolour; });
    const auto served = read("fillSwatches");
    ASSERT_TRUE(served.list());
    ASSERT_EQ(served.list()->size(), 2u);
    // Index 1 holds the colour the paints share, after the tint at index 0. The green is opaque,
    // so blending it over the canvas leaves it as it was.
    const auto* colour = served.list()->at(1).colour();
    ASSERT_TRUE(colour);
    EXPECT_EQ(*colour, platform::Color::sRGB(0, 0.5, 0, 1));
    const auto stroke = read("strokeSwatches");
    ASSERT_TRUE(stroke.list());
    // The test sets fills only, yet the stroke strip has two entries as well, since its length
    // follows the mode.
    EXPECT_EQ(stroke.list()->size(), 2u);
    tracker.setCurrentViewModel(nullptr);
    EXPECT_TRUE(read("fillSwatches").isNoSelection());
}

} // namespace
} // namespace OrvaneAppKit::Testing
