#include "KQCanvasCore/Render/GradientRamp.h"
#include "KQCanvasCore/Render/Paint.h"
#include "KQCanvasCore/Render/PerceptualColor.h"
#include "KQCanvasCore/Render/tests/RenderTestSupport.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

using namespace KQCanvasCore;
using namespace RenderTestSupport;
using platform::AffineTransform;
using platform::Color;
using platform::GraphicsPath;
using platform::Point;
using platform::Rect;
using testing::HasSubstr;

namespace {

const Color sRGBRed = Color::sRGB(1, 0, 0);
const Color sRGBBlue = Color::sRGB(0, 0, 1);

GradientRamp ramp(std::vector<GradientStop> stops, InterpolationSpace space = InterpolationSpace::srgb)
{
    return GradientRamp {std::move(stops), space, HueDirection::shorter, GradientSpread::pad};
}

// Two squares whose overlap the even-odd rule leaves out.
GraphicsPath overlappingSquares()
{
    return platform::GraphicsPathBuilder()
        .addRect(Rect::make(10, 10, 40, 40))
        .addRect(Rect::make(30, 30, 40, 40))
        .build();
}

} // namespace

TEST(GradientRamp, ColourAtPositions)
{
    const GradientRamp single = ramp({{0.3, sRGBRed}});
    for (double t : {-1.0, 0.0, 0.3, 0.9, 5.0})
        EXPECT_EQ(single.colour(t), sRGBRed) << t;

    const GradientRamp inset = ramp({{0.2, sRGBRed}, {0.8, sRGBBlue}}, InterpolationSpace::oklab);
    EXPECT_EQ(inset.colour(0), sRGBRed);
    EXPECT_EQ(inset.colour(1), sRGBBlue);
    EXPECT_EQ(inset.colour(0.5),
        interpolate(
            sRGBRed, sRGBBlue, (0.5 - 0.2) / (0.8 - 0.2), InterpolationSpace::oklab, HueDirection::shorter));
    EXPECT_EQ(inset.colour(0.35),
        interpolate(
            sRGBRed, sRGBBlue, (0.35 - 0.2) / (0.8 - 0.2), InterpolationSpace::oklab, HueDirection::shorter));

    const GradientRamp step = ramp({{0.5, sRGBRed}, {0.5, sRGBBlue}});
    EXPECT_EQ(step.colour(0.5), sRGBRed);
    EXPECT_EQ(step.colour(0.25), sRGBRed);
    EXPECT_EQ(step.colour(0.5000001), sRGBBlue);

    const GradientRamp descending = ramp({{1, sRGBBlue}, {0.5, Color::sRGB(0, 1, 0)}, {0, sRGBRed}});
    const GradientRamp ascending = ramp({{0, sRGBRed}, {0.5, Color::sRGB(0, 1, 0)}, {1, sRGBBlue}});
    for (double t : {0.0, 0.2, 0.5, 0.7, 1.0})
        EXPECT_EQ(descending.colour(t), ascending.colour(t)) << t;

    EXPECT_EQ(inset.colour(std::numeric_limits<double>::quiet_NaN()), sRGBBlue);
    EXPECT_EQ(ramp({}).colour(0.5), Color::genericGray(0, 0));
}

TEST(GradientRamp, CGGradientSamplesTheRampOverZeroToOne)
{
    EXPECT_FALSE(ramp({}).cgGradient());
    const GradientRamp oklch = ramp({{0.25, sRGBRed}, {0.75, sRGBBlue}}, InterpolationSpace::oklch);
    const auto gradient = oklch.cgGradient();
    ASSERT_TRUE(gradient);
    const auto& stops = gradient->stops();
    ASSERT_EQ(stops.size(), 129u);
    EXPECT_EQ(stops.front().location, 0);
    EXPECT_EQ(stops.back().location, 1);
    EXPECT_EQ(stops[64].location, 0.5);
    const auto middle = oklch.colour(0.5).components();
    EXPECT_EQ(stops[64].red, middle[0]);
    EXPECT_EQ(stops[64].blue, middle[2]);
    // A ramp drawn again gets the same samples.
    EXPECT_EQ(oklch.cgGradient(), gradient);
    EXPECT_NE(ramp({{0.25, sRGBRed}, {0.75, sRGBBlue}}, InterpolationSpace::oklab).cgGradient(), gradient);
}

TEST(Paint, CasesAndTransforms)
{
    const GradientRamp twoStops = ramp({{0, sRGBRed}, {1, sRGBBlue}});
    const Paint linear = Paint::linear(twoStops, {0, 0}, {10, 0});
    const Paint radial = Paint::radial(twoStops, {5, 5}, 5, std::nullopt);
    EXPECT_EQ(Paint::colour(sRGBRed).solidColour(), sRGBRed);
    EXPECT_FALSE(linear.solidColour());
    EXPECT_FALSE(radial.solidColour());

    const AffineTransform t1 = AffineTransform::translation(3, 4);
    const AffineTransform t2 = AffineTransform::scale(2, 2);
    const Paint twice = linear.applying(t1).applying(t2);
    EXPECT_EQ(std::get<Paint::LinearGradient>(twice.value).transform, t1.concatenating(t2));
    EXPECT_EQ(std::get<Paint::RadialGradient>(radial.applying(t1).applying(t2).value).transform,
        t1.concatenating(t2));
    EXPECT_EQ(Paint::colour(sRGBRed).applying(t2), Paint::colour(sRGBRed));

    EXPECT_NE(radial, Paint::radial(twoStops, {5, 5}, 5, Point {5, 5}));
    EXPECT_NE(linear,
        Paint::linear(ramp({{0, sRGBRed}, {1, sRGBBlue}}, InterpolationSpace::oklab), {0, 0}, {10, 0}));
}

TEST(Paint, FillsWithTheRuleAndRestoresTheState)
{
    const GraphicsPath path = overlappingSquares();
    const GradientRamp twoStops = ramp({{0, sRGBRed}, {1, sRGBBlue}});
    const Paint paints[] = {Paint::colour(sRGBRed), Paint::linear(twoStops, {0, 0}, {100, 0}),
        Paint::radial(twoStops, {50, 50}, 40, Point {40, 40})};
    for (const Paint& paint : paints) {
        for (FillRule rule : {FillRule::nonZero, FillRule::evenOdd}) {
            platform::RecordingGraphicsContext context;
            paint.fill(path, rule, context);
            EXPECT_TRUE(leavesStateAsFound(context));
            const std::string expected = rule == FillRule::evenOdd ? "evenOdd" : "nonZero";
            EXPECT_THAT(
                context.text(), HasSubstr(paint.solidColour() ? "fillPath " + expected : "clip " + expected));
        }
    }

    // Gradients extend both ends and start a radial gradient at the focal point.
    platform::RecordingGraphicsContext context;
    paints[2].applying(AffineTransform::translation(5, 0)).fill(path, FillRule::nonZero, context);
    EXPECT_THAT(
        context.text(), HasSubstr("concatenate 1 0 0 1 5 0\ndrawRadialGradient 40 40 0 50 50 40 both"));

    // A ramp without stops draws nothing and leaves the context untouched.
    platform::RecordingGraphicsContext empty;
    Paint::linear(ramp({}), {0, 0}, {1, 0}).fill(path, FillRule::nonZero, empty);
    EXPECT_TRUE(empty.operations().empty());
}

TEST(Paint, PixelsOfEvenOddFillsAndGradientsBeyondTheirEnds)
{
    auto context = bitmap();
    Paint::colour(sRGBRed).fill(overlappingSquares(), FillRule::evenOdd, *context);
    EXPECT_TRUE(near(pixelAt(*context, 20, 20), red));
    EXPECT_TRUE(near(pixelAt(*context, 40, 40), transparent));

    // A linear gradient from x = 20 to x = 80, stops at 0.2 and 0.8 of it: pure colours up to
    // x = 32 and from x = 68, and beyond both ends.
    auto gradient = bitmap();
    const Paint linear = Paint::linear(ramp({{0.2, sRGBRed}, {0.8, sRGBBlue}}), {20, 0}, {80, 0});
    linear.fill(GraphicsPath::rect(Rect::make(0, 0, 100, 100)), FillRule::nonZero, *gradient);
    for (int x : {0, 10, 25, 31})
        EXPECT_TRUE(near(pixelAt(*gradient, x, 50), red)) << x;
    for (int x : {69, 75, 90, 99})
        EXPECT_TRUE(near(pixelAt(*gradient, x, 50), blue)) << x;
    const double local = ((49.5 - 20) / 60 - 0.2) / 0.6;
    const auto mixed = [&](double weight) { return static_cast<std::uint8_t>(std::lround(255 * weight)); };
    EXPECT_TRUE(near(pixelAt(*gradient, 49, 50), PixelRGBA8 {mixed(1 - local), 0, mixed(local), 255}, 2));

    // Radial: the centre colour inside, the end colour outside the circle.
    auto radial = bitmap();
    Paint::radial(ramp({{0, sRGBRed}, {1, sRGBBlue}}), {50, 50}, 20, std::nullopt)
        .fill(GraphicsPath::rect(Rect::make(0, 0, 100, 100)), FillRule::nonZero, *radial);
    EXPECT_TRUE(near(pixelAt(*radial, 50, 50), red, 12));
    EXPECT_TRUE(near(pixelAt(*radial, 90, 50), blue));
    EXPECT_TRUE(near(pixelAt(*radial, 5, 5), blue));
}

TEST(Paint, GradientTransformMapsTheGradientOntoThePath)
{
    // Stretching a 0…10 gradient by 10 makes it run from x = 0 to x = 100.
    auto context = bitmap();
    Paint::linear(ramp({{0, sRGBRed}, {1, sRGBBlue}}), {0, 0}, {10, 0})
        .applying(AffineTransform::scale(10, 1))
        .fill(GraphicsPath::rect(Rect::make(0, 0, 100, 100)), FillRule::nonZero, *context);
    EXPECT_TRUE(near(pixelAt(*context, 0, 50), PixelRGBA8 {254, 0, 1, 255}, 4));
    EXPECT_TRUE(near(pixelAt(*context, 50, 50), PixelRGBA8 {126, 0, 129, 255}, 4));
    EXPECT_TRUE(near(pixelAt(*context, 99, 50), PixelRGBA8 {1, 0, 254, 255}, 4));
}
