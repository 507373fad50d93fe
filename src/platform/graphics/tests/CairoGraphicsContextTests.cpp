#include "RasterTestSupport.h"

#include "platform/graphics/CairoGraphicsContext.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace platform;
using namespace GraphicsTestSupport;

namespace {

const Color redColor = Color::sRGB(1, 0, 0);
const Color greenColor = Color::sRGB(0, 1, 0);
const Color blueColor = Color::sRGB(0, 0, 1);

Rect r(double x, double y, double w, double h)
{
    return Rect::make(x, y, w, h);
}

} // namespace

TEST(CairoGraphicsContext, DefaultSpaceIsYUpFromTheBottomLeft)
{
    auto context = bitmap();
    EXPECT_TRUE(context->currentTransform().isIdentity());
    context->setFillColor(redColor);
    context->fillRect(r(0, 0, 10, 10));
    const Image image = *context->makeImage();
    EXPECT_EQ(image.width(), 100);
    EXPECT_TRUE(near(image.pixel(5, 95), red));
    EXPECT_TRUE(near(image.pixel(5, 5), transparent));
    EXPECT_TRUE(near(pixelAt(image, 9, 9), red));
    EXPECT_TRUE(near(pixelAt(image, 10, 10), transparent));
    EXPECT_FALSE(CairoGraphicsContext::createImage(0, 10));
    EXPECT_TRUE(context->makeImage()->pixel(5, 95) == context->makeImage()->pixel(5, 95));
}

TEST(CairoGraphicsContext, TakenImageKeepsTheDrawnPixelsAfterTheContextEnds)
{
    auto context = bitmap();
    context->setFillColor(redColor);
    context->fillRect(r(0, 0, 10, 10));
    const Image copied = *context->makeImage();
    const std::optional<Image> taken = CairoGraphicsContext::takeImage(std::move(context));
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->width(), copied.width());
    EXPECT_EQ(taken->height(), copied.height());
    for (const auto& [x, y] : {std::pair {5, 95}, std::pair {9, 90}, std::pair {10, 89}, std::pair {50, 50}})
        EXPECT_EQ(taken->pixel(x, y), copied.pixel(x, y)) << x << "," << y;
    const Image shared = *taken;
    EXPECT_TRUE(shared.isSameImage(*taken));
    EXPECT_TRUE(taken->pngData().has_value());
    EXPECT_FALSE(CairoGraphicsContext::takeImage(nullptr));
    EXPECT_FALSE(CairoGraphicsContext::takeImage(CairoGraphicsContext::createPDF(Size {10, 10})));
}

TEST(CairoGraphicsContext, StateStackAndTransforms)
{
    auto context = bitmap();
    context->saveState();
    context->translate(50, 0);
    context->scale(2, 1);
    EXPECT_EQ(context->currentTransform(), (AffineTransform {2, 0, 0, 1, 50, 0}));
    context->setFillColor(blueColor);
    context->fillRect(r(0, 0, 10, 10)); // covers x 50…70
    context->restoreState();
    context->restoreState(); // unbalanced: ignored
    EXPECT_TRUE(context->currentTransform().isIdentity());
    context->fillRect(r(0, 20, 10, 10)); // black: the colour was restored too
    const Image image = *context->makeImage();
    EXPECT_TRUE(near(pixelAt(image, 69, 5), blue));
    EXPECT_TRUE(near(pixelAt(image, 71, 5), transparent));
    EXPECT_TRUE(near(pixelAt(image, 5, 25), {0, 0, 0, 255}));
    // The current path is mapped when it is added, not when it is filled.
    auto second = bitmap();
    second->addRect(r(0, 0, 10, 10));
    second->translate(80, 80);
    second->fillPath(FillRule::nonZero);
    EXPECT_TRUE(near(pixelAt(*second->makeImage(), 5, 5), {0, 0, 0, 255}));
    // A collapsed transform draws nothing and breaks nothing.
    auto third = bitmap();
    third->saveState();
    third->scale(0, 1);
    third->fillRect(r(0, 0, 100, 100));
    third->restoreState();
    third->fillRect(r(0, 0, 10, 10));
    EXPECT_TRUE(near(pixelAt(*third->makeImage(), 50, 50), transparent));
    EXPECT_TRUE(near(pixelAt(*third->makeImage(), 5, 5), {0, 0, 0, 255}));
}

TEST(CairoGraphicsContext, TransparencyLayersCompositeOnce)
{
    // Two overlapping squares at alpha 0.5: inside a layer the overlap is no darker.
    auto draw = [](bool withLayer) {
        auto context = bitmap();
        context->setFillColor(redColor);
        context->setAlpha(0.5);
        if (withLayer)
            context->beginTransparencyLayer();
        context->fillRect(r(0, 0, 60, 60));
        context->fillRect(r(40, 40, 60, 60));
        if (withLayer)
            context->endTransparencyLayer();
        return *context->makeImage();
    };
    const Image layered = draw(true);
    EXPECT_TRUE(near(pixelAt(layered, 10, 10), {255, 0, 0, 128}));
    EXPECT_TRUE(near(pixelAt(layered, 50, 50), {255, 0, 0, 128}));
    const Image plain = draw(false);
    EXPECT_TRUE(near(pixelAt(plain, 10, 10), {255, 0, 0, 128}));
    EXPECT_TRUE(near(pixelAt(plain, 50, 50), {255, 0, 0, 191}));
}

TEST(CairoGraphicsContext, LayersUseTheBlendModeAndClipCurrentAtTheirBegin)
{
    auto context = bitmap();
    context->setFillColor(blueColor);
    context->fillRect(r(0, 0, 100, 100));
    context->clipToRect(r(0, 0, 50, 100));
    context->setBlendMode(BlendMode::destinationOut);
    context->beginTransparencyLayer();
    // Inside, the blend mode is normal again: the second fill covers the first.
    context->setFillColor(greenColor);
    context->fillRect(r(0, 0, 100, 50));
    context->setFillColor(redColor);
    context->fillRect(r(0, 0, 100, 50));
    context->setBlendMode(BlendMode::normal);
    context->clipToRect(r(0, 0, 10, 10)); // ends with the layer
    context->endTransparencyLayer();
    // The end restores the state of the begin: the blend mode is destinationOut again.
    context->fillRect(r(0, 90, 100, 10));
    context->setBlendMode(BlendMode::normal);
    context->setFillColor(redColor);
    context->fillRect(r(0, 60, 100, 10));
    const Image image = *context->makeImage();
    EXPECT_TRUE(near(pixelAt(image, 25, 25), transparent)); // punched out through the layer
    EXPECT_TRUE(near(pixelAt(image, 75, 25), blue)); // outside the clip at the begin
    EXPECT_TRUE(near(pixelAt(image, 25, 75), blue)); // the layer drew nothing here
    EXPECT_TRUE(near(pixelAt(image, 25, 65), red)); // the layer's clip ended with it
    EXPECT_TRUE(near(pixelAt(image, 25, 95), transparent));
}

TEST(CairoGraphicsContext, ClearInsideALayerClearsOnlyThatLayer)
{
    auto context = bitmap();
    context->setFillColor(greenColor);
    context->fillRect(r(0, 0, 100, 100));
    context->beginTransparencyLayer();
    context->setFillColor(blueColor);
    context->fillRect(r(0, 0, 100, 100));
    context->setBlendMode(BlendMode::clear);
    context->fillEllipse(r(25, 25, 50, 50));
    context->endTransparencyLayer();
    const Image image = *context->makeImage();
    EXPECT_TRUE(near(pixelAt(image, 50, 50), green));
    EXPECT_TRUE(near(pixelAt(image, 5, 5), blue));
    // Outside a layer, clear erases the bitmap itself.
    context->setBlendMode(BlendMode::clear);
    context->fillRect(r(0, 0, 10, 10));
    EXPECT_TRUE(near(pixelAt(*context->makeImage(), 5, 5), transparent));
}

TEST(CairoGraphicsContext, BoundedLayerClipsItsContent)
{
    auto context = bitmap();
    context->beginTransparencyLayer(r(0, 0, 50, 50));
    context->setFillColor(redColor);
    context->fillRect(r(0, 0, 100, 100));
    context->endTransparencyLayer();
    const Image image = *context->makeImage();
    EXPECT_TRUE(near(pixelAt(image, 25, 25), red));
    EXPECT_TRUE(near(pixelAt(image, 75, 75), transparent));
}

TEST(CairoGraphicsContext, BlendModes)
{
    struct Case {
        BlendMode mode;
        Color source;
        PixelRGBA8 overRed;
        PixelRGBA8 overNothing;
    };
    const Case cases[] = {
        {BlendMode::normal, blueColor, blue, blue},
        {BlendMode::difference, Color::genericGray(1, 1), {0, 255, 255, 255}, white},
        {BlendMode::sourceAtop, blueColor, blue, transparent},
        {BlendMode::destinationOut, blueColor, transparent, transparent},
        {BlendMode::copy, Color::sRGB(0, 1, 0, 0.5), {0, 255, 0, 128}, {0, 255, 0, 128}},
        {BlendMode::clear, blueColor, transparent, transparent},
    };
    for (const Case& c : cases) {
        auto context = bitmap();
        context->setFillColor(redColor);
        context->fillRect(r(0, 0, 50, 100));
        context->setBlendMode(c.mode);
        context->setFillColor(c.source);
        context->fillRect(r(0, 0, 100, 100));
        const Image image = *context->makeImage();
        EXPECT_TRUE(near(pixelAt(image, 25, 50), c.overRed)) << blendModeName(c.mode);
        EXPECT_TRUE(near(pixelAt(image, 75, 50), c.overNothing)) << blendModeName(c.mode);
    }
}

TEST(CairoGraphicsContext, EvenOddAndNonZeroClips)
{
    const GraphicsPath nested
        = GraphicsPathBuilder().addRect(r(10, 10, 80, 80)).addRect(r(30, 30, 40, 40)).build();
    for (FillRule rule : {FillRule::evenOdd, FillRule::nonZero}) {
        auto context = bitmap();
        context->clip(nested, rule);
        context->setFillColor(redColor);
        context->fillRect(r(0, 0, 100, 100));
        const Image image = *context->makeImage();
        EXPECT_TRUE(near(pixelAt(image, 20, 20), red));
        EXPECT_TRUE(near(pixelAt(image, 5, 5), transparent));
        EXPECT_TRUE(near(pixelAt(image, 50, 50), rule == FillRule::evenOdd ? transparent : red));
        EXPECT_EQ(context->clipBoundingBox(), r(10, 10, 80, 80));
    }
    // Filling with either rule follows the rule the same way.
    auto context = bitmap();
    context->setFillColor(blueColor);
    context->fill(nested, FillRule::evenOdd);
    EXPECT_TRUE(near(pixelAt(*context->makeImage(), 50, 50), transparent));
    EXPECT_TRUE(near(pixelAt(*context->makeImage(), 20, 50), blue));
}

TEST(CairoGraphicsContext, DashesWithPhase)
{
    auto context = bitmap(100, 20);
    context->setStrokeColor(redColor);
    context->setLineWidth(4);
    const double pattern[] = {10, 10};
    context->setLineDash(5, pattern);
    context->stroke(GraphicsPathBuilder().moveTo({0, 10}).lineTo({100, 10}).build());
    const Image image = *context->makeImage();
    // Phase 5: on for 0…5, off 5…15, on 15…25, …
    for (int x : {2, 17, 22, 37, 57})
        EXPECT_TRUE(near(pixelAt(image, x, 10), red)) << x;
    for (int x : {7, 12, 27, 32, 47})
        EXPECT_TRUE(near(pixelAt(image, x, 10), transparent)) << x;
}

TEST(CairoGraphicsContext, PatternsCairoRefusesDrawSolidAndLeaveTheContextWorking)
{
    for (const std::vector<double>& pattern :
        std::vector<std::vector<double>> {{-1, 4}, {0, 0}, {std::nan(""), 1}, {}}) {
        auto context = bitmap(100, 20);
        context->setStrokeColor(redColor);
        context->setLineWidth(4);
        context->setLineDash(0, pattern);
        context->stroke(GraphicsPathBuilder().moveTo({0, 10}).lineTo({100, 10}).build());
        context->setLineDash(std::nan(""), std::vector<double> {5, 5});
        context->setFillColor(blueColor);
        context->fillRect(r(0, 0, 5, 5));
        const Image image = *context->makeImage();
        for (int x : {2, 7, 12, 50})
            EXPECT_TRUE(near(pixelAt(image, x, 10), red)) << x;
        EXPECT_TRUE(near(pixelAt(image, 2, 2), blue));
    }
}

TEST(CairoGraphicsContext, TwoCircleRadialGradients)
{
    const Gradient gradient = *Gradient::create(std::vector<Color> {redColor, blueColor});
    const Point focal {30, 50};
    const Point centre {50, 50};
    const double radius = 40;
    // The gradient position at a point: the largest t whose circle (centre focal + t·(centre −
    // focal), radius t·radius) passes through it.
    auto positionAt = [&](Point p) {
        const Point d = centre - focal;
        const Point q = p - focal;
        const double a = d.x * d.x + d.y * d.y - radius * radius;
        const double b = -2 * (q.x * d.x + q.y * d.y);
        const double c = q.x * q.x + q.y * q.y;
        return (-b - std::sqrt(b * b - 4 * a * c)) / (2 * a);
    };
    for (GradientExtension extension : {GradientExtension::both, GradientExtension::none}) {
        auto context = bitmap();
        context->drawRadialGradient(gradient, focal, 0, centre, radius, extension);
        const Image image = *context->makeImage();
        for (Point p : {Point {30.5, 50.5}, Point {60.5, 50.5}, Point {20.5, 50.5}, Point {50.5, 80.5},
                 Point {85.5, 60.5}}) {
            const double t = std::clamp(positionAt(p), 0.0, 1.0);
            const auto value = [](double v) { return static_cast<std::uint8_t>(std::lround(v * 255)); };
            const PixelRGBA8 expected {value(1 - t), 0, value(t), 255};
            EXPECT_TRUE(near(pixelAt(image, static_cast<int>(p.x), static_cast<int>(p.y)), expected, 6))
                << p.x << ", " << p.y << " t " << t;
        }
        // Beyond the end circle only the extended gradient paints.
        EXPECT_TRUE(near(pixelAt(image, 95, 95), extension == GradientExtension::both ? blue : transparent));
    }
}

TEST(CairoGraphicsContext, LinearGradientExtension)
{
    const Gradient gradient = *Gradient::create(std::vector<Color> {redColor, blueColor});
    struct Case {
        GradientExtension extension;
        PixelRGBA8 before, after;
    };
    const Case cases[] = {
        {GradientExtension::none, transparent, transparent},
        {GradientExtension::both, red, blue},
        {GradientExtension::beforeStart, red, transparent},
        {GradientExtension::afterEnd, transparent, blue},
    };
    for (const Case& c : cases) {
        auto context = bitmap();
        context->drawLinearGradient(gradient, {25, 0}, {75, 0}, c.extension);
        const Image image = *context->makeImage();
        EXPECT_TRUE(near(pixelAt(image, 10, 50), c.before)) << static_cast<int>(c.extension);
        EXPECT_TRUE(near(pixelAt(image, 90, 50), c.after)) << static_cast<int>(c.extension);
        EXPECT_TRUE(near(pixelAt(image, 49, 50), {130, 0, 125, 255}, 6));
    }
}

TEST(CairoGraphicsContext, ImagesHaveTheirTopRowAtTheRectanglesMaximumY)
{
    // 2 × 2 pixels: red, green on the top row; blue, white below.
    const std::uint32_t words[] = {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff};
    const auto image = Image::fromPremultipliedARGB32(
        2, 2, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(words), sizeof words), 8);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixel(0, 0), red);
    auto context = bitmap();
    context->drawImage(*image, r(0, 0, 100, 100));
    const Image drawn = *context->makeImage();
    EXPECT_TRUE(near(pixelAt(drawn, 10, 90), red));
    EXPECT_TRUE(near(pixelAt(drawn, 90, 90), green));
    EXPECT_TRUE(near(pixelAt(drawn, 10, 10), blue));
    EXPECT_TRUE(near(pixelAt(drawn, 90, 10), white));
    // Alpha applies to images too.
    auto faded = bitmap();
    faded->setAlpha(0.5);
    faded->drawImage(*image, r(0, 0, 100, 100));
    EXPECT_TRUE(near(pixelAt(*faded->makeImage(), 10, 90), {255, 0, 0, 128}));
}

TEST(CairoGraphicsContext, StrokeAttributes)
{
    auto context = bitmap();
    context->setStrokeColor(redColor);
    context->setLineWidth(10);
    context->setLineCap(LineCap::square);
    context->setLineJoin(LineJoin::miter);
    context->setMiterLimit(1.9); // a right angle needs 1.414
    context->stroke(GraphicsPathBuilder().moveTo({20, 20}).lineTo({80, 20}).lineTo({80, 80}).build());
    const Image image = *context->makeImage();
    EXPECT_TRUE(near(pixelAt(image, 84, 16), red)); // mitred corner
    EXPECT_TRUE(near(pixelAt(image, 16, 20), red)); // square cap
    EXPECT_TRUE(near(pixelAt(image, 80, 84), red));
    auto bevelled = bitmap();
    bevelled->setStrokeColor(redColor);
    bevelled->setLineWidth(10);
    bevelled->setMiterLimit(1.3);
    bevelled->stroke(GraphicsPathBuilder().moveTo({20, 20}).lineTo({80, 20}).lineTo({80, 80}).build());
    EXPECT_TRUE(near(pixelAt(*bevelled->makeImage(), 84, 16), transparent));
}

TEST(CairoGraphicsContext, TheInfiniteRectangleWorksInPaths)
{
    // Everything outside a shape: the infinite rectangle (inset by 1) and the shape, even-odd.
    auto context = bitmap();
    context->scale(3, 3);
    const GraphicsPath outside
        = GraphicsPathBuilder().addRect(Rect::infinite().insetBy(1, 1)).addEllipse(r(10, 10, 13, 13)).build();
    context->clip(outside, FillRule::evenOdd);
    context->setFillColor(redColor);
    context->fillRect(Rect::infinite());
    const Image image = *context->makeImage();
    EXPECT_TRUE(near(pixelAt(image, 50, 50), transparent));
    EXPECT_TRUE(near(pixelAt(image, 5, 5), red));
    EXPECT_TRUE(near(pixelAt(image, 95, 95), red));
}

TEST(CairoGraphicsContext, ImagesGradientsAndLayerBoundsLeaveTheCurrentPathAlone)
{
    const std::uint32_t word = 0xff0000ff;
    const auto image = Image::fromPremultipliedARGB32(
        1, 1, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(&word), 4), 4);
    const Gradient gradient = *Gradient::create(std::vector<Color> {redColor, blueColor});
    auto context = bitmap();
    context->addRect(r(0, 0, 10, 10));
    context->drawImage(*image, r(50, 50, 10, 10));
    context->drawLinearGradient(gradient, {90, 0}, {100, 0}, GradientExtension::afterEnd);
    context->beginTransparencyLayer(r(0, 0, 40, 40));
    EXPECT_FALSE(context->isPathEmpty());
    context->setFillColor(greenColor);
    context->fillPath(FillRule::nonZero);
    context->endTransparencyLayer();
    const Image drawn = *context->makeImage();
    EXPECT_TRUE(near(pixelAt(drawn, 5, 5), green));
    EXPECT_TRUE(near(pixelAt(drawn, 55, 55), blue));
}

// A curve whose control sits a hair's breadth off its start, in rounded icon coordinates, must
// stroke as the curve it visibly is: the mitre at the join must not follow the control's
// direction into a spike.
TEST(CairoGraphicsContext, ControlsAHairOffTheirEndsDoNotTurnJoinsIntoSpikes)
{
    auto draw = [](Point startControl, Point endControl) {
        auto context = bitmap();
        context->setStrokeColor(redColor);
        context->setLineWidth(10);
        context->setLineJoin(LineJoin::miter);
        context->setMiterLimit(10);
        context->stroke(GraphicsPathBuilder()
                            .moveTo({10, 50})
                            .lineTo({40, 50})
                            .curveTo(startControl, {60, 50}, {70, 50})
                            .curveTo({75, 50}, endControl, {90, 50})
                            .lineTo({90, 20})
                            .build());
        return *context->makeImage();
    };
    const Image exact = draw({40, 50}, {90, 50});
    struct Case {
        const char* what;
        Point startControl;
        Point endControl;
    };
    const Case cases[] = {
        {"start control back along the line", {40 - 0.001, 50 - 0.001}, {90, 50}},
        {"end control past the corner", {40, 50}, {90 - 0.002, 50 + 0.003}},
    };
    for (const auto& test : cases) {
        const Image image = draw(test.startControl, test.endControl);
        int differing = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                differing += !near(image.pixel(x, y), exact.pixel(x, y), 8);
        }
        EXPECT_EQ(differing, 0) << test.what;
    }
}
