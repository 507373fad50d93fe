#include "KQCanvasSVG/Canvas/ExportStyleMapping.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace KQCanvasSVG;
using namespace KQVectorScene;
using KQCanvasCore::FillRule;
using KQCanvasCore::ShapeStyle;
using KQCanvasCore::StrokeAlignment;

namespace {

ShapeStyle style(std::optional<platform::Color> fill, std::optional<platform::Color> stroke,
    FillRule rule = FillRule::nonZero, StrokeAlignment alignment = StrokeAlignment::center)
{
    return ShapeStyle(fill, stroke, 2, platform::LineCap::round, platform::LineJoin::bevel, 4,
        std::vector<double> {3, 1}, 0.5, alignment, rule);
}

void expectColor(
    const VectorColor& color, double red, double green, double blue, double alpha, double tolerance = 0)
{
    EXPECT_NEAR(color.red, red, tolerance);
    EXPECT_NEAR(color.green, green, tolerance);
    EXPECT_NEAR(color.blue, blue, tolerance);
    EXPECT_EQ(color.alpha, alpha);
}

} // namespace

TEST(ExportStyleMapping, SRGBColoursKeepTheirComponents)
{
    EXPECT_EQ(svgColor(platform::Color::sRGB(0.2, 0.4, 0.6, 0.8)), (VectorColor {0.2, 0.4, 0.6, 0.8}));
    EXPECT_EQ(svgColor(platform::Color::deviceRGB(0.2, 0.4, 0.6)), (VectorColor {0.2, 0.4, 0.6, 1}));
    const auto extended = platform::Color::create(platform::ColorSpace::extendedSRGB(), {1.25, -0.5, 0, 1});
    EXPECT_EQ(svgColor(*extended), (VectorColor {1.25, -0.5, 0, 1}));
}

TEST(ExportStyleMapping, OtherSpacesAreConvertedToSRGB)
{
    // Device grey is encoded like sRGB, so its level carries over unchanged.
    expectColor(svgColor(platform::Color::deviceGray(0.5, 0.8)), 0.5, 0.5, 0.5, 0.8);
    // Gamma 2.2 grey and Display P3 are matched, not taken as raw numbers.
    const VectorColor grey = svgColor(platform::Color::genericGray(0.5, 0.8));
    expectColor(grey, 0.5, 0.5, 0.5, 0.8, 0.02);
    EXPECT_EQ(grey.red, grey.blue);
    const auto p3 = platform::Color::create(platform::ColorSpace::displayP3(), {1, 0, 0, 1});
    const VectorColor red = svgColor(*p3);
    EXPECT_EQ(red.red, 1);
    EXPECT_EQ(red.green, 0);
    const auto p3Grey = platform::Color::create(platform::ColorSpace::displayP3(), {0.4, 0.4, 0.4, 0.5});
    expectColor(svgColor(*p3Grey), 0.4, 0.4, 0.4, 0.5, 1e-6);
    const auto linear = platform::Color::create(platform::ColorSpace::linearSRGB(), {0.2140411, 0, 1, 1});
    expectColor(svgColor(*linear), 0.5, 0, 1, 1, 1e-6);
}

TEST(ExportStyleMapping, PaintsOfTransparentColoursAreNone)
{
    EXPECT_EQ(svgPaint(platform::Color::sRGB(1, 0, 0, 0)), VectorPaint::none());
    EXPECT_EQ(svgPaint(platform::Color::clear()), VectorPaint::none());
    EXPECT_EQ(svgPaint(platform::Color::sRGB(1, 0, 0, 0.5)), VectorPaint::color({1, 0, 0, 0.5}));
    EXPECT_EQ(svgPaint(platform::Color::sRGB(1, 0, 0, std::nan(""))).kind(), VectorPaint::Kind::color);
}

TEST(ExportStyleMapping, StyleOfAShape)
{
    const VectorStyle mapped
        = svgStyle(style(platform::Color::sRGB(1, 0, 0), std::nullopt, FillRule::evenOdd));
    VectorStyle expected;
    expected.fill = VectorPaint::color({1, 0, 0, 1});
    expected.strokeWidth = 2;
    expected.miterLimit = 4;
    expected.dashPhase = 0.5;
    expected.dashPattern = std::vector<double> {3, 1};
    expected.lineCap = platform::LineCap::round;
    expected.lineJoin = platform::LineJoin::bevel;
    expected.fillRule = FillRule::evenOdd;
    EXPECT_EQ(mapped, expected);

    EXPECT_FALSE(svgStyle(style(std::nullopt, std::nullopt)).fillRule);
    EXPECT_FALSE(svgStyle(style(std::nullopt, std::nullopt)).fill);
    EXPECT_EQ(svgStyle(style(platform::Color::clear(), std::nullopt)).fill, VectorPaint::none());
    EXPECT_NE(
        svgStyle(style(platform::Color::clear(), std::nullopt)), svgStyle(style(std::nullopt, std::nullopt)));
    EXPECT_EQ(
        svgStyle(style(std::nullopt, platform::Color::black(), FillRule::nonZero, StrokeAlignment::inside)),
        svgStyle(style(std::nullopt, platform::Color::black())));

    ShapeStyle solid = style(std::nullopt, std::nullopt);
    solid.dashPattern.reset();
    EXPECT_FALSE(svgStyle(solid).dashPattern);
    solid.dashPattern = std::vector<double> {};
    EXPECT_EQ(svgStyle(solid).dashPattern, std::vector<double> {});
}
