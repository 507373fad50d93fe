/*
 * Draws knocked-out shapes over a red background and samples pixels to see what was erased,
 * stroked or left alone. A description erases its fill or stroke, widened by a moat, then may
 * redraw the grid there, and its stroke is painted on top. Pixel checks pin down single regions,
 * while golden images cover the whole picture. Other tests compute bounds and transformed copies
 * without drawing, and the last one checks the grid and background colours chosen for a canvas
 * scheme.
 */
#include "KQCanvasCore/Geometry/CanvasTransform.h"
#include "OrvaneAppKit/CanvasItems/CanvasColours.h"
#include "OrvaneAppKit/CanvasItems/KnockoutPathDescription.h"
#include "OrvaneAppKit/CanvasItems/tests/GoldenImage.h"
#include "platform/graphics/GraphicsContext.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using platform::Rect;
using Testing::drawImage;
using Testing::matchesGolden;

const platform::PixelRGBA8 white {255, 255, 255, 255};
const platform::PixelRGBA8 red {255, 0, 0, 255};
const platform::PixelRGBA8 black {0, 0, 0, 255};

// A circle of radius 20 about (40, 30) with a black stroke of width 2 and a knocked-out fill with
// a moat of 4, over red, with a blue grid of spacing 10 redrawn where it erases.
KnockoutPathDescription knockedOutCircle()
{
    KnockoutPathDescription description;
    description.path = platform::GraphicsPath::ellipse(Rect::make(20, 10, 40, 40));
    description.strokeColour = platform::Color::sRGB(0, 0, 0);
    description.stroke.lineWidth = 2;
    description.knockoutWidth = 4;
    description.eraseColour = platform::Color::sRGB(1, 1, 1);
    description.clearsFill = true;
    KQCanvasRenderer::CanvasGridStyle style;
    style.minorColor = platform::Color::sRGB(0, 0, 1);
    // With no major colour, the grid lines are all drawn in the blue minor colour, so one pixel
    // test fits any of them.
    style.majorColor = std::nullopt;
    style.lineWidth = 1;
    description.gridOverErase = GridOverErase {
        KQCanvasCore::GridSnap(10, {0, 0}, KQCanvasCore::GridSnap::OverridePolicy::hardQuantize), style, 1};
    return description;
}

// Red appears in no description here, so a red pixel means that nothing was erased or drawn at
// that point.
platform::Image drawOverRed(const KnockoutPathDescription& description)
{
    return drawImage(80, 60, [&](platform::GraphicsContext& context) {
        context.setFillColor(platform::Color::sRGB(1, 0, 0));
        context.fillRect(Rect::make(0, 0, 80, 60));
        description.draw(context);
    });
}

TEST(KnockoutPathDescriptionTest, ErasesTheFillAndItsMoatAndRedrawsTheGridThere)
{
    const auto image = drawOverRed(knockedOutCircle());
    EXPECT_TRUE(matchesGolden(image, "knockout-moat-grid"));
    // This point lies between the grid lines at 40 and 50 across and 30 and 40 down, so the plain
    // erase colour shows.
    EXPECT_TRUE(Testing::near(image.pixel(45, 35), white, 24)) << "inside the erased fill";
    // The stroke reaches radius 20 + 1 = 21 and the moat ends at 21 + 4 = 25. This pixel is about
    // 21.8 from the centre, just outside the stroke.
    EXPECT_TRUE(Testing::near(image.pixel(43, 8), white, 24)) << "inside the moat";
    // A line of width 1 centred on x = 40 covers only half of this pixel, mixing blue with the
    // white beneath, so the check uses loose channel limits in place of an exact colour.
    const auto onGridLine = image.pixel(40, 35);
    EXPECT_TRUE(onGridLine.blue > 240 && onGridLine.red < 200) << "grid line inside the erased region";
    // The pixel is on the x = 40 grid line but about 26.5 from the centre, beyond the moat's 25.
    EXPECT_TRUE(Testing::near(image.pixel(40, 3), red, 24)) << "the grid is not drawn outside it";
    EXPECT_TRUE(Testing::near(image.pixel(2, 2), red, 24));
    // About 19.8 from the centre, so within the stroke's band of 19 to 21. It also touches the
    // grid line at x = 20, which the stroke must cover; the wider tolerance of 60 leaves room for
    // the curved edge.
    EXPECT_TRUE(Testing::near(image.pixel(20, 33), black, 60)) << "the stroke paints over the erased fill";
}

TEST(KnockoutPathDescriptionTest, ErasingByClearingLeavesTransparencyAndNoGrid)
{
    auto description = knockedOutCircle();
    description.erasesByClearing = true;
    const auto image = drawOverRed(description);
    // The alpha is tested because clearing removes the red itself instead of painting white over
    // it. The second pixel is the one that showed a grid line in the previous test.
    EXPECT_EQ(image.pixel(45, 35).alpha, 0);
    EXPECT_EQ(image.pixel(40, 35).alpha, 0) << "no grid over a cleared region";
    EXPECT_TRUE(Testing::near(image.pixel(2, 2), red, 24));
}

TEST(KnockoutPathDescriptionTest, KnockedOutStrokeErasesWithoutWidthAndOutsideBevelsRoundTheMoat)
{
    KnockoutPathDescription description;
    description.path = platform::GraphicsPath::rect(Rect::make(20, 20, 40, 20));
    description.strokeColour = platform::Color::sRGB(0, 0, 0);
    description.clearsStroke = true;
    description.stroke.lineWidth = 6;
    description.stroke.alignment = KQCanvasCore::StrokeAlignment::outside;
    description.stroke.lineJoin = platform::LineJoin::bevel;
    description.knockoutWidth = 3;
    description.eraseColour = platform::Color::sRGB(1, 1, 1);
    // The rectangle's top edge is at y = 20. The outside stroke of 6 fills 14 to 20 and the moat
    // of 3 fills 11 to 14, so the samples at y = 12, 16 and 30 fall in the moat, the stroke and
    // the untouched fill.
    const auto image = drawOverRed(description);
    EXPECT_TRUE(matchesGolden(image, "knockout-outside-stroke"));
    EXPECT_TRUE(Testing::near(image.pixel(40, 30), red, 24)) << "the fill is kept";
    EXPECT_TRUE(Testing::near(image.pixel(40, 12), white, 24)) << "the moat beyond the outside stroke";
    EXPECT_TRUE(Testing::near(image.pixel(40, 16), black, 24)) << "the stroke itself";
}

TEST(KnockoutPathDescriptionTest, BoundsGrowByTheMoatAndTheStrokesOutwardReach)
{
    struct Case {
        double moat;
        KQCanvasCore::StrokeAlignment alignment;
        double grow;
    };
    // Growth is the stroke's outward reach plus the moat. For a width of 4 the reach is 2 when
    // centred, 0 inside and 4 outside, so a moat of 3 gives 5 centred and 7 outside. A negative
    // moat does not shrink the bounds.
    for (const Case& testCase : {Case {0, KQCanvasCore::StrokeAlignment::center, 2},
             Case {-5, KQCanvasCore::StrokeAlignment::inside, 0},
             Case {3, KQCanvasCore::StrokeAlignment::outside, 7},
             Case {3, KQCanvasCore::StrokeAlignment::center, 5}}) {
        KnockoutPathDescription description;
        description.path = platform::GraphicsPath::rect(Rect::make(0, 0, 10, 10));
        description.stroke.lineWidth = 4;
        description.stroke.alignment = testCase.alignment;
        description.knockoutWidth = testCase.moat;
        EXPECT_EQ(description.bounds(),
            Rect::make(-testCase.grow, -testCase.grow, 10 + 2 * testCase.grow, 10 + 2 * testCase.grow))
            << testCase.moat;
    }
}

TEST(KnockoutPathDescriptionTest, ApplyingMovesThePathsAndKeepsTheWidths)
{
    auto description = knockedOutCircle();
    // The circle has no fillets of its own, so a unit square is set here to show that this
    // optional path moves along with the main one.
    description.strokeFillets = platform::GraphicsPath::rect(Rect::make(0, 0, 1, 1));
    const KQCanvasCore::AffineCanvasTransform shift(platform::AffineTransform::translation(5, 0));
    const auto mapped = std::dynamic_pointer_cast<const KnockoutPathDescription>(description.applying(shift));
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->path, description.path.transformed(platform::AffineTransform::translation(5, 0)));
    EXPECT_EQ(mapped->strokeFillets->boundingBox(), Rect::make(5, 0, 1, 1));
    EXPECT_EQ(mapped->knockoutWidth, 4);
    EXPECT_EQ(mapped->stroke.lineWidth, 2);
}

TEST(CanvasColoursTest, GridContrastFollowsTheBackgroundsLuminance)
{
    struct Case {
        OrvaneCore::CanvasColourScheme scheme;
        OrvaneCore::RGBAColour custom;
        double base;
        double minorAlpha;
        double majorAlpha;
    };
    using Scheme = OrvaneCore::CanvasColourScheme;
    // Light backgrounds get black lines and dark ones white, with slightly more alpha on dark;
    // major lines have twice the alpha of minor ones. Custom backgrounds are judged by their
    // brightness: 0.2 grey gives white lines and 0.9 grey gives black.
    for (const Case& testCase : {Case {Scheme::system, {}, 0, 0.05, 0.1},
             Case {Scheme::light, {}, 0, 0.05, 0.1}, Case {Scheme::dark, {}, 1, 0.07, 0.14},
             Case {Scheme::custom, {0.2, 0.2, 0.2, 0.5}, 1, 0.07, 0.14},
             Case {Scheme::custom, {0.9, 0.9, 0.9, 1}, 0, 0.05, 0.1}}) {
        OrvaneCore::PresentationContext presentation;
        presentation.canvasColourScheme = testCase.scheme;
        presentation.canvasCustomBackground = testCase.custom;
        const auto style = canvasContrastColours(presentation, 5);
        const double b = testCase.base;
        EXPECT_EQ(style.minorColor.components(), (std::vector<double> {b, b, b, testCase.minorAlpha}))
            << int(testCase.scheme);
        ASSERT_TRUE(style.majorColor);
        EXPECT_EQ(style.majorColor->components(), (std::vector<double> {b, b, b, testCase.majorAlpha}));
        EXPECT_EQ(style.majorEvery, 5);
        EXPECT_EQ(style.lineWidth, 0.5);
    }
    OrvaneCore::PresentationContext custom;
    custom.canvasColourScheme = Scheme::custom;
    // The custom alpha of 0.5 is dropped and the background comes out opaque.
    custom.canvasCustomBackground = {0.2, 0.3, 0.4, 0.5};
    EXPECT_EQ(canvasBackgroundColour(custom), platform::Color::sRGB(0.2, 0.3, 0.4, 1));
}

} // namespace
} // namespace OrvaneAppKit
