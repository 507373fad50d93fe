// The renderer's colours, variable value, erasing layers, measurements and refusals, on small
// symbols whose every pixel can be worked out by hand.
#include "support/RasterChecks.h"

#include "OrvaneAppKit/SymbolRenderer/SymbolRenderer.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace OrvaneAppKit;
using OrvaneCore::CompiledLayer;
using OrvaneCore::CompiledSFLayer;
using OrvaneCore::CompositeLayer;
using OrvaneCore::CompositeStep;
using OrvaneCore::MonoAssignment;
using OrvaneCore::MultiAssignment;
using OrvaneCore::Paint;
using OrvaneCore::RenderMode;
using OrvaneCore::RGBAColor;
using OrvaneCore::TierAssignment;
using OrvaneCore::Weight;
using OrvaneTestSupport::pixelAtYUp;
using OrvaneTestSupport::pixelNear;
using platform::PixelRGBA8;

namespace {

// A cap band of 100 units from y 0 to the baseline at 100, margins at 0 and 300.
const SymbolRenderer::Frame frame {
    100, 0, OrvaneCore::Weighted<double>(0.0), OrvaneCore::Weighted<double>(300.0)};
// The point size at which a unit is a point.
const double unitPointSize = 100 / 0.70454;

// Coordinates are symbol units with y pointing down. In the 100-unit frame a y is drawn at 100 - y
// above the baseline, so a rectangle at y 20 with height 50 fills 30 to 80.
platform::GraphicsPath rect(double x, double y, double width, double height)
{
    return platform::GraphicsPath::rect(platform::Rect::make(x, y, width, height));
}

// The result has an outline for the regular weight alone and keeps the default variable threshold
// and clear-behind flag. Tests that need those set them on the layer afterwards.
CompiledLayer layer(platform::GraphicsPath path, Paint paint = Paint::defaultPaint())
{
    CompiledLayer result;
    result.pathsByWeight[Weight::regular] = std::move(path);
    result.paint = paint;
    return result;
}

// Three 80-unit squares side by side, in symbol space (y down).
std::vector<CompiledSFLayer> threeSquares(const Paint& a, const Paint& b, const Paint& c)
{
    // With 10 units free around the outside and 20 between neighbours, probes at x 100 or at
    // height 95 hit empty space, while x 50, 150 and 250 are the squares' middles.
    return {layer(rect(10, 10, 80, 80), a), layer(rect(110, 10, 80, 80), b), layer(rect(210, 10, 80, 80), c)};
}

// The cap height is the point size times 0.70454, so unitPointSize makes it 100 points, the height
// of the frame's cap band. The small scale has a factor of 1, which keeps a symbol unit at exactly
// one point.
SymbolStyle unitStyle(RenderMode mode = RenderMode::monochrome)
{
    SymbolStyle style;
    style.scale = OrvaneCore::Scale::small;
    style.pointSize = unitPointSize;
    style.mode = mode;
    return style;
}

// The symbol drawn at a unit a pixel with its pen origin at the bottom-left corner, over an
// optional background.
platform::Image drawn(const SymbolRenderer& renderer, const SymbolStyle& style,
    std::optional<RGBAColor> background = std::nullopt, int width = 300, int height = 100)
{
    auto context = OrvaneTestSupport::bitmap(width, height);
    // The background has to go down before the symbol. A hole cut in the ink must show this
    // colour, while a hole cut through the whole bitmap would show up as transparency.
    if (background) {
        context->setFillColor(background->color());
        context->fillRect(platform::Rect::make(0, 0, width, height));
    }
    renderer.draw(style, *context, {0, 0});
    return *context->makeImage();
}

// The casts are needed because narrowing an int inside braces is an error. A value outside 0 to
// 255 would wrap silently, so callers keep to that range.
PixelRGBA8 pixel(int red, int green, int blue, int alpha)
{
    return {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue),
        static_cast<std::uint8_t>(alpha)};
}

// The centres of the three squares, in the bitmap's y-up space.
constexpr std::array<int, 3> squareCentres {50, 150, 250};

} // namespace

// The three paints differ in all the assignments that matter here: the third has no monochrome
// ink, the tiers run from primary to tertiary, and multicolour gives two fixed colours and then
// the tint. One renderer can therefore be checked in every mode by changing the style alone.
TEST(SymbolRendererTest, EachRenderingModeColoursTheLayersByTheirPaint)
{
    const Paint first {MonoAssignment::solid, TierAssignment::primary, MultiAssignment::colour({1, 0, 0, 1})};
    const Paint second {
        MonoAssignment::solid, TierAssignment::secondary, MultiAssignment::colour({0, 1, 0, 1})};
    const Paint third {MonoAssignment::none, TierAssignment::tertiary, MultiAssignment::tint()};
    const SymbolRenderer renderer(threeSquares(first, second, third), frame);

    struct Case {
        RenderMode mode;
        std::array<PixelRGBA8, 3> expected;
    };
    const Case cases[] {
        {RenderMode::monochrome, {pixel(0, 0, 255, 255), pixel(0, 0, 255, 255), pixel(0, 0, 0, 0)}},
        // The tiers fade one colour: full, half, a quarter.
        {RenderMode::hierarchical, {pixel(255, 0, 0, 255), pixel(255, 0, 0, 128), pixel(255, 0, 0, 64)}},
        // The default palette: (0.039, 0.518, 1), (1, 0.176, 0.333), (0.188, 0.82, 0.345).
        {RenderMode::palette, {pixel(10, 132, 255, 255), pixel(255, 45, 85, 255), pixel(48, 209, 88, 255)}},
        {RenderMode::multicolour, {pixel(255, 0, 0, 255), pixel(0, 255, 0, 255), pixel(255, 255, 0, 255)}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(OrvaneCore::displayName(test.mode));
        SymbolStyle style = unitStyle(test.mode);
        // Blue, red and yellow differ, so a mode that read another mode's colour would fail. No
        // palette is set, which is why the palette case expects the default one.
        style.colours.monochrome = {0, 0, 1, 1};
        style.colours.hierarchical = {1, 0, 0, 1};
        style.colours.tint = {1, 1, 0, 1};
        const auto image = drawn(renderer, style);
        for (std::size_t index = 0; index < 3; ++index) {
            // Where no ink is expected just the alpha is compared, since the colour of a fully
            // transparent pixel means nothing.
            const auto actual = pixelAtYUp(image, squareCentres[index], 50);
            if (test.expected[index].alpha == 0)
                EXPECT_EQ(actual.alpha, 0) << "square " << index;
            else
                EXPECT_TRUE(pixelNear(actual, test.expected[index], 3)) << "square " << index;
        }
        // Outside the squares nothing is drawn.
        EXPECT_EQ(pixelAtYUp(image, 100, 50).alpha, 0);
        // Height 95 is above the first square, whose top edge is at 90.
        EXPECT_EQ(pixelAtYUp(image, 50, 95).alpha, 0);
    }
}

// A layer is drawn in full once the value reaches its threshold, equality included, and otherwise
// at 0.3 opacity. With thresholds 0, 0.5 and 1, a value of 0.25 fills the first square alone and
// 0.5 fills the second as well. Without a value no layer fades.
TEST(SymbolRendererTest, LayersAboveTheVariableValueAreFaded)
{
    auto layers = threeSquares(Paint::defaultPaint(), Paint::defaultPaint(), Paint::defaultPaint());
    const std::array thresholds {0.0, 0.5, 1.0};
    for (std::size_t index = 0; index < 3; ++index)
        std::get<CompiledLayer>(layers[index]).variableThreshold = thresholds[index];
    const SymbolRenderer renderer(layers, frame);

    // 0.3 of 255 is 76.5, so the comparison below allows a difference of 2 for rounding.
    constexpr int faded = 77; // 0.3 of 255
    struct Case {
        std::optional<double> value;
        std::array<int, 3> alphas;
    };
    const Case cases[] {
        {std::nullopt, {255, 255, 255}},
        // A threshold of 0 needs a value above 0.
        {0.0, {faded, faded, faded}},
        {0.25, {255, faded, faded}},
        {0.5, {255, 255, faded}},
        {1.0, {255, 255, 255}},
        // A value that is not a number shows the symbol as if it had none.
        {std::numeric_limits<double>::quiet_NaN(), {255, 255, 255}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.value ? std::to_string(*test.value) : "none");
        SymbolStyle style = unitStyle();
        style.variableValue = test.value;
        const auto image = drawn(renderer, style);
        for (std::size_t index = 0; index < 3; ++index)
            EXPECT_NEAR(pixelAtYUp(image, squareCentres[index], 50).alpha, test.alphas[index], 2) << index;
    }
}

TEST(SymbolRendererTest, ErasingLayersClearOnlyTheSymbolsOwnInk)
{
    const RGBAColor white = RGBAColor::white;
    const PixelRGBA8 whitePixel = pixel(255, 255, 255, 255);
    const PixelRGBA8 blackPixel = pixel(0, 0, 0, 255);

    // An erasing layer cuts a hole through the bar beneath it to whatever the symbol is drawn on.
    {
        // The bar spans x 10 to 290 and the eraser x 110 to 190 at heights 30 to 70, so x 150 is
        // inside the hole and x 50 is plain bar.
        const SymbolRenderer renderer(
            {layer(rect(10, 10, 280, 80)), layer(rect(110, 30, 80, 40), Paint::eraseEverywhere())}, frame);
        const auto image = drawn(renderer, unitStyle(), white);
        EXPECT_TRUE(pixelNear(pixelAtYUp(image, 50, 50), blackPixel, 2));
        EXPECT_TRUE(pixelNear(pixelAtYUp(image, 150, 50), whitePixel, 2));
        // Over white, painting the hole white would look the same as erasing it. The second
        // drawing, on an empty bitmap, tells them apart: the hole must be transparent.
        const auto bare = drawn(renderer, unitStyle());
        EXPECT_EQ(pixelAtYUp(bare, 150, 50).alpha, 0);
    }
    // A layer that clears behind itself shows the background through its own translucent colour.
    {
        // The secondary tier makes the cover half opaque, so whatever lies behind it affects the
        // result.
        CompiledLayer cover = layer(rect(110, 10, 80, 80),
            {MonoAssignment::solid, TierAssignment::secondary, MultiAssignment::tint()});
        cover.clearBehind = true;
        const SymbolRenderer renderer({layer(rect(10, 10, 280, 80)), cover}, frame);
        SymbolStyle style = unitStyle(RenderMode::hierarchical);
        style.colours.hierarchical = {1, 0, 0, 1};
        const auto image = drawn(renderer, style, white);
        // Half red over white gives 255, 128, 128. Had the solid red bar stayed behind the cover,
        // the pixel would be pure red, like the one at x 50.
        EXPECT_TRUE(pixelNear(pixelAtYUp(image, 150, 50), pixel(255, 128, 128, 255), 3));
        EXPECT_TRUE(pixelNear(pixelAtYUp(image, 50, 50), pixel(255, 0, 0, 255), 2));
    }
    // A composite layer that erases takes its drawn steps, less its own erased steps, out of the
    // ink beneath it.
    {
        // The first step covers x 110 to 190 and the second takes x 130 to 170 out of it, so what
        // gets erased from the bar is a square ring.
        CompositeLayer punch;
        punch.paint = Paint::eraseEverywhere();
        punch.steps = {{{{Weight::regular, rect(110, 10, 80, 80)}}, CompositeStep::FillAction::draw},
            {{{Weight::regular, rect(130, 30, 40, 40)}}, CompositeStep::FillAction::erase}};
        const SymbolRenderer renderer({layer(rect(10, 10, 280, 80)), punch}, frame);
        const auto image = drawn(renderer, unitStyle(), white);
        // x 120 lies in the ring and is cut through to white. x 150 lies in the ring's own hole,
        // so the bar survives there, and x 50 is outside the composite altogether.
        EXPECT_TRUE(pixelNear(pixelAtYUp(image, 120, 50), whitePixel, 2));
        EXPECT_TRUE(pixelNear(pixelAtYUp(image, 150, 50), blackPixel, 2));
        EXPECT_TRUE(pixelNear(pixelAtYUp(image, 50, 50), blackPixel, 2));
    }
    // A composite layer that draws is one shape in one colour: its translucent pieces overlap
    // without darkening and its erased step is a hole.
    {
        // The two drawn pieces span x 10 to 190 and 110 to 290, so they overlap from 110 to 190.
        // The erased step makes a hole from 30 to 70 in the first piece.
        CompositeLayer ring;
        ring.paint = {MonoAssignment::solid, TierAssignment::secondary, MultiAssignment::tint()};
        ring.steps = {{{{Weight::regular, rect(10, 10, 180, 80)}}, CompositeStep::FillAction::draw},
            {{{Weight::regular, rect(110, 10, 180, 80)}}, CompositeStep::FillAction::draw},
            {{{Weight::regular, rect(30, 30, 40, 40)}}, CompositeStep::FillAction::erase}};
        const SymbolRenderer renderer({ring}, frame);
        const auto image = drawn(renderer, unitStyle(RenderMode::hierarchical), white);
        // Half black over white is about 128. If the pieces were blended one after the other, the
        // overlap at x 150 would drop to about 64, so equal greys at 150 and 250 show that the
        // steps are joined before the colour is applied.
        const PixelRGBA8 half = pixel(128, 128, 128, 255);
        EXPECT_TRUE(pixelNear(pixelAtYUp(image, 150, 50), half, 3));
        EXPECT_TRUE(pixelNear(pixelAtYUp(image, 250, 50), half, 3));
        EXPECT_TRUE(pixelNear(pixelAtYUp(image, 50, 50), whitePixel, 2));
    }
}

// The reported bounds are compared with a scan of the pixels really drawn, so measuring and
// drawing cannot drift apart for any of the weights, scales and sizes listed.
TEST(SymbolRendererTest, MeasuredBoundsAreTheDrawnInk)
{
    // A bar whose width grows with the weight, reaching left of the left margin at 20.
    CompiledLayer bar;
    // Outlines are given for three weights. The cases also ask for thin and semibold, which have
    // none of their own, so both paths must arrive at the same shape for them.
    bar.pathsByWeight = {{Weight::ultralight, rect(10, 20, 40, 60)}, {Weight::regular, rect(0, 20, 60, 70)},
        {Weight::black, rect(-10, 20, 100, 80)}};
    const SymbolRenderer renderer(
        {bar}, {100, 0, OrvaneCore::Weighted<double>(20.0), OrvaneCore::Weighted<double>(120.0)});

    struct Case {
        OrvaneCore::SFGlyphWeight weight;
        OrvaneCore::Scale scale;
        double pointSize;
    };
    const Case cases[] {
        {OrvaneCore::SFGlyphWeight::regular, OrvaneCore::Scale::small, 40},
        {OrvaneCore::SFGlyphWeight::black, OrvaneCore::Scale::large, 60},
        {OrvaneCore::SFGlyphWeight::thin, OrvaneCore::Scale::medium, 33},
        {OrvaneCore::SFGlyphWeight::semibold, OrvaneCore::Scale::large, 71},
    };
    // The pen origin is set well inside the bitmap because the ink reaches left of it, and at
    // larger scales below the baseline too. At 0, 0 that ink would be cut off and the scan would
    // come out short.
    const platform::Point origin {60, 70};
    for (const Case& test : cases) {
        SCOPED_TRACE(
            std::string(OrvaneCore::templateName(test.weight)) + " " + std::to_string(test.pointSize));
        SymbolStyle style;
        style.weight = test.weight;
        style.scale = test.scale;
        style.pointSize = test.pointSize;
        const SymbolMetrics metrics = renderer.measure(style);
        // This must stop the test, since the edges of a null rectangle could not be compared
        // below.
        ASSERT_FALSE(metrics.inkBounds.isNull());

        auto context = OrvaneTestSupport::bitmap(300, 260);
        renderer.draw(style, *context, origin);
        const auto image = *context->makeImage();
        // The limits start inside out, so the first inked pixel replaces all four. A blank drawing
        // leaves the minimum beyond the maximum and fails the comparisons.
        int minX = image.width(), minY = image.height(), maxX = -1, maxY = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Any alpha above 0 counts, so pixels the ink covers just partly are included.
                // That is why the measured edges are rounded outwards with floor and ceil before
                // they are compared.
                if (pixelAtYUp(image, x, y).alpha == 0)
                    continue;
                minX = std::min(minX, x);
                // One is added because the maximum is an edge and not a pixel index: ink whose
                // last column is 99 ends at 100.
                maxX = std::max(maxX, x + 1);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y + 1);
            }
        }
        // The bounds are relative to the pen origin and have y pointing up, like the scan, so
        // adding the origin is enough to compare them.
        const platform::Rect ink = metrics.inkBounds;
        EXPECT_NEAR(minX, std::floor(ink.minX() + origin.x), 1);
        EXPECT_NEAR(maxX, std::ceil(ink.maxX() + origin.x), 1);
        EXPECT_NEAR(minY, std::floor(ink.minY() + origin.y), 1);
        EXPECT_NEAR(maxY, std::ceil(ink.maxY() + origin.y), 1);

        // Text beside the symbol has the same cap height, and the symbol advances by its margins.
        const double k = test.pointSize * 0.70454 / 100 * OrvaneCore::glyphScaleFactor(test.scale);
        // The cap height leaves out the symbol scale, while the advance includes it through k. At
        // 40 points and small scale the cap height is 28.18, k is 0.2818, and the margins, 100
        // units apart, give an advance of 28.18.
        EXPECT_NEAR(metrics.capHeight, test.pointSize * 0.70454, 1e-9);
        EXPECT_NEAR(metrics.advance, 100 * k, 1e-9);
    }

    // The bars start 10, 20 and 30 units left of the margin.
    SymbolStyle style;
    style.scale = OrvaneCore::Scale::small;
    style.pointSize = unitPointSize;
    for (const auto& [weight, overhang] : {std::pair {OrvaneCore::SFGlyphWeight::ultralight, 10.0},
             std::pair {OrvaneCore::SFGlyphWeight::regular, 20.0},
             std::pair {OrvaneCore::SFGlyphWeight::black, 30.0}}) {
        style.weight = weight;
        EXPECT_NEAR(renderer.measure(style).leftOverhang(), overhang, 1e-9);
    }
    // A bar inside its margins does not overhang.
    const SymbolRenderer inside({layer(rect(30, 20, 40, 60))}, renderer.frame());
    // The bar starts at 30 and the margin is at 20, so a plain subtraction would give -10; the
    // overhang stops at 0. The style still has the black weight from the loop's last pass.
    EXPECT_EQ(inside.measure(style).leftOverhang(), 0);
}

TEST(SymbolRendererTest, ScalesGrowAboutTheCapBandsMiddle)
{
    // A square filling the cap band: at every scale its middle stays half a cap height above the
    // baseline.
    const SymbolRenderer renderer({layer(rect(0, 0, 100, 100))}, frame);
    for (const auto scale : {OrvaneCore::Scale::small, OrvaneCore::Scale::medium, OrvaneCore::Scale::large}) {
        SymbolStyle style = unitStyle();
        style.scale = scale;
        const auto ink = renderer.measure(style).inkBounds;
        // The square is 100 units high, so its drawn height is 100 times the factor. It spreads
        // equally above and below the middle at 50, but sideways it grows from the left margin, so
        // its left edge stays at 0.
        const double grown = 100 * OrvaneCore::glyphScaleFactor(scale);
        EXPECT_NEAR(ink.height(), grown, 1e-9);
        EXPECT_NEAR(ink.midY(), 50, 1e-9);
        EXPECT_NEAR(ink.minX(), 0, 1e-9);
    }
}

TEST(SymbolRendererTest, InkLeftOutInAModeIsNotMeasured)
{
    const Paint hiddenInMonochrome {MonoAssignment::none, TierAssignment::primary, MultiAssignment::tint()};
    const SymbolRenderer renderer(
        threeSquares(Paint::defaultPaint(), Paint::defaultPaint(), hiddenInMonochrome), frame);
    // 190 is the right edge of the second square and 290 that of the third. The third has no
    // monochrome ink, so it widens the bounds in hierarchical mode and not in monochrome.
    EXPECT_NEAR(renderer.measure(unitStyle(RenderMode::monochrome)).inkBounds.maxX(), 190, 1e-9);
    EXPECT_NEAR(renderer.measure(unitStyle(RenderMode::hierarchical)).inkBounds.maxX(), 290, 1e-9);
}

TEST(SymbolRendererTest, UnusableSizesAndColoursDrawNothingOrFallBack)
{
    const SymbolRenderer renderer({layer(rect(10, 10, 80, 80))}, frame);
    // The three ways of using the renderer must agree on an unusable size: empty metrics, an
    // untouched bitmap and no image.
    for (const double size :
        {0.0, -4.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        SymbolStyle style = unitStyle();
        style.pointSize = size;
        EXPECT_EQ(renderer.measure(style), SymbolMetrics {}) << size;
        EXPECT_TRUE(OrvaneTestSupport::isBlank(drawn(renderer, style))) << size;
        EXPECT_FALSE(renderer.image(style, 2)) << size;
    }
    SymbolStyle style = unitStyle();
    // The point size is valid from here on, so these refusals come from the pixel scale: zero, not
    // a number, and one that would turn the 80-unit square into 80,000 pixels a side.
    EXPECT_FALSE(renderer.image(style, 0));
    EXPECT_FALSE(renderer.image(style, std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(renderer.image(style, 1000)) << "80 000 pixels a side is beyond the cap";

    // Components that are not numbers count as 0 and the rest, infinities too, are clamped.
    style.colours.monochrome
        = {std::numeric_limits<double>::quiet_NaN(), 2, -1, std::numeric_limits<double>::infinity()};
    // In order, the components become 0, 1, 0 and 1, which is opaque green.
    EXPECT_TRUE(pixelNear(pixelAtYUp(drawn(renderer, style), 50, 50), pixel(0, 255, 0, 255), 1));
}

TEST(SymbolRendererTest, AHugePointSizeLeavesTheContextUsable)
{
    // Cairo stops drawing for good once a transform overflows it; a size from a script or a
    // damaged setting must not do that to a shared context.
    const SymbolRenderer renderer({layer(rect(10, 10, 80, 80))}, frame);
    // One context is shared by all the sizes and by the final drawing, so damage done by any of
    // them would show at the end.
    auto context = OrvaneTestSupport::bitmap(300, 100);
    for (const double size : {1e300, 1e12, 1e7}) {
        SymbolStyle huge = unitStyle();
        huge.pointSize = size;
        renderer.draw(huge, *context, {0, 0});
        // Even the smallest size here, 1e7, makes the square more than five million pixels wide at
        // one pixel a point, far beyond the size already refused for an image.
        EXPECT_FALSE(renderer.image(huge, 1)) << size;
    }
    // The huge drawings may have left ink behind, so the bitmap is wiped first. The normal blend
    // mode has to come back before the last drawing, or that would clear as well.
    context->setBlendMode(platform::BlendMode::clear);
    context->fillRect(platform::Rect::make(0, 0, 300, 100));
    context->setBlendMode(platform::BlendMode::normal);
    renderer.draw(unitStyle(), *context, {0, 0});
    const auto image = *context->makeImage();
    // A context that had stopped drawing would leave this pixel transparent. The next check,
    // outside the only square, shows that the wipe worked too.
    EXPECT_EQ(pixelAtYUp(image, 50, 50).alpha, 255);
    EXPECT_EQ(pixelAtYUp(image, 150, 50).alpha, 0);
}

TEST(SymbolRendererTest, ImagesHoldTheInkAndTheirPenOrigin)
{
    const SymbolRenderer renderer({layer(rect(10, 10, 80, 80))}, frame);
    // At 2 pixels a point the 80-unit square becomes 160 pixels, with no room added around it.
    const auto raster = renderer.image(unitStyle(), 2);
    ASSERT_TRUE(raster);
    EXPECT_EQ(raster->image.width(), 160);
    EXPECT_EQ(raster->image.height(), 160);
    // The square's bottom-left corner lies 10 units right of and 10 above the pen origin.
    EXPECT_EQ(raster->origin, (platform::Point {-20, -20}));
    // Opaque pixels in opposite corners show that the image is cropped exactly to the ink.
    EXPECT_EQ(pixelAtYUp(raster->image, 0, 0).alpha, 255);
    EXPECT_EQ(pixelAtYUp(raster->image, 159, 159).alpha, 255);
}

// One recipe for both must give what each gives alone, refusals included.
TEST(SymbolRendererTest, AMeasuredImageIsTheMeasureAndTheImage)
{
    const SymbolRenderer renderer(
        threeSquares(Paint::defaultPaint(), Paint::defaultPaint(), Paint::defaultPaint()), frame);
    SymbolStyle hierarchical = unitStyle(RenderMode::hierarchical);
    hierarchical.scale = OrvaneCore::Scale::large;
    hierarchical.weight = OrvaneCore::SFGlyphWeight::black;
    SymbolStyle clear = unitStyle();
    // A fully transparent colour gives a symbol with outlines but nothing visible, a different
    // case from an unusable size.
    clear.colours.monochrome = RGBAColor {0, 0, 0, 0};
    SymbolStyle unsized = unitStyle();
    unsized.pointSize = 0;
    struct Case {
        const char* name;
        SymbolStyle style;
        double pixelsPerPoint;
    };
    for (const Case& c : std::vector<Case> {{"monochrome at 1", unitStyle(), 1},
             {"hierarchical, large and black at 2", hierarchical, 2}, {"a scale of 0.37", unitStyle(), 0.37},
             {"no ink", clear, 2}, {"no point size", unsized, 2},
             {"a scale that is not a number", unitStyle(), std::nan("")},
             {"beyond the cap", unitStyle(), 1e5}}) {
        const auto both = renderer.measuredImage(c.style, c.pixelsPerPoint);
        // The metrics are compared even where no image is made. Measuring takes no pixel scale, so
        // a bad or excessive one must not change them.
        EXPECT_EQ(both.metrics, renderer.measure(c.style)) << c.name;
        const auto alone = renderer.image(c.style, c.pixelsPerPoint);
        // This must stop the test on a mismatch, because the raster is dereferenced below. If both
        // were refused there is nothing more to compare.
        ASSERT_EQ(both.raster.has_value(), alone.has_value()) << c.name;
        if (!alone)
            continue;
        EXPECT_EQ(both.raster->origin, alone->origin) << c.name;
        // Equal sizes are required before the loop, so that its coordinates are valid in both
        // images. The pixels must then match exactly, with no tolerance.
        ASSERT_EQ(both.raster->image.width(), alone->image.width()) << c.name;
        ASSERT_EQ(both.raster->image.height(), alone->image.height()) << c.name;
        for (int y = 0; y < alone->image.height(); ++y)
            for (int x = 0; x < alone->image.width(); ++x)
                ASSERT_EQ(both.raster->image.pixel(x, y), alone->image.pixel(x, y))
                    << c.name << " at " << x << "," << y;
    }
}

TEST(SymbolRendererTest, AFrameWithoutACapBandIsSizedByItsInk)
{
    // Baseline and cap line are both 0, so the band has no height to scale by. The ink's 50 units
    // stand in for the cap height, which at 20 points gives 14.09 points.
    const SymbolRenderer renderer({layer(rect(10, 20, 80, 50))},
        {0, 0, OrvaneCore::Weighted<double>(0.0), OrvaneCore::Weighted<double>(100.0)});
    SymbolStyle style = unitStyle();
    style.pointSize = 20;
    EXPECT_NEAR(renderer.measure(style).inkBounds.height(), 20 * 0.70454, 1e-9);
}

TEST(SymbolRendererTest, EachLayerIsDrawnAsItsAppearanceSays)
{
    const SymbolRenderer renderer(
        threeSquares(Paint::defaultPaint(), Paint::defaultPaint(), Paint::defaultPaint()), frame);
    // The appearances go in layer order, the first to the leftmost square. Everything else matches
    // a plain drawing, so differences come from the appearances alone.
    const auto drawWith = [&](std::vector<LayerAppearance> looks) {
        auto context = OrvaneTestSupport::bitmap(300, 100);
        renderer.draw(unitStyle(), *context, {0, 0}, looks);
        return *context->makeImage();
    };
    const auto alpha
        = [](const platform::Image& image, int x, int y) { return pixelAtYUp(image, x, y).alpha; };

    // Plain appearances draw what the plain drawing draws.
    const auto plain = drawn(renderer, unitStyle());
    const auto same = drawWith({{}, {}, {}});
    for (const int centre : squareCentres)
        EXPECT_EQ(alpha(same, centre, 50), alpha(plain, centre, 50));
    EXPECT_EQ(alpha(same, 50, 95), 0);

    // The first square normally covers heights 10 to 90. Raised by 10 pixels it covers 20 to 100,
    // so height 95 gains ink and 15 loses it.
    LayerAppearance raised;
    raised.offsetY = 0.1; // a tenth of the 100-pixel cap height
    LayerAppearance faded;
    faded.opacity = 0.5;
    // Anchored to its layer, the reveal is measured over the third square's own width: half of 210
    // to 290 leaves 210 to 250, so x 230 is shown and x 270 is not.
    LayerAppearance halfShown;
    halfShown.reveal = 0.5;
    halfShown.anchoredToLayer = true;
    const auto moved = drawWith({raised, faded, halfShown});
    EXPECT_EQ(alpha(moved, 50, 95), 255) << "the first square rose by 10 pixels";
    EXPECT_EQ(alpha(moved, 50, 15), 0);
    EXPECT_NEAR(alpha(moved, 150, 50), 128, 2) << "the second at half opacity";
    EXPECT_EQ(alpha(moved, 230, 50), 255) << "the third shown from its left";
    EXPECT_EQ(alpha(moved, 270, 50), 0);

    // Scaled about the layer's own middle, or about the whole symbol's.
    LayerAppearance shrunk;
    shrunk.scale = 0.5;
    shrunk.anchoredToLayer = true;
    const auto own = drawWith({shrunk});
    EXPECT_EQ(alpha(own, 50, 50), 255);
    EXPECT_EQ(alpha(own, 20, 50), 0);
    shrunk.anchoredToLayer = false;
    // About the symbol's middle at 150, the same square lands on x 80 to 120, leaving x 50 empty
    // and filling x 100, which is a gap in the plain drawing.
    const auto whole = drawWith({shrunk});
    EXPECT_EQ(alpha(whole, 50, 50), 0) << "pulled towards the symbol's middle at 150";
    EXPECT_EQ(alpha(whole, 100, 50), 255);

    LayerAppearance hidden;
    hidden.opacity = 0;
    const auto none = drawWith({hidden, hidden, hidden});
    for (const int centre : squareCentres)
        EXPECT_EQ(alpha(none, centre, 50), 0);
}
