#include "KQCanvasCore/Render/PerceptualColor.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <numbers>

using namespace KQCanvasCore;
using platform::Color;

namespace {

constexpr double pi = std::numbers::pi;

// The angle from a to b reduced to −π…π.
double angleBetween(double a, double b)
{
    return std::remainder(b - a, 2 * pi);
}

std::vector<double> rgba(const Color& colour)
{
    EXPECT_EQ(colour.space(), platform::ColorSpace::sRGB());
    return colour.components();
}

void expectComponentsNear(const Color& colour, const std::vector<double>& expected, double tolerance)
{
    const std::vector<double> actual = rgba(colour);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

nlohmann::json referenceValues()
{
    std::ifstream file(std::string(ORVANE_FIXTURES_DIR) + "/colour/oklab-reference.json");
    EXPECT_TRUE(file.is_open());
    return nlohmann::json::parse(file, nullptr, false);
}

} // namespace

TEST(PerceptualColor, TransferCurveRoundTripsAndTakesTheLinearBranchAtTheThreshold)
{
    for (double x = 0; x <= 1.0; x += 1.0 / 64)
        EXPECT_NEAR(srgbEncode(srgbDecode(x)), x, 1e-12) << x;
    EXPECT_DOUBLE_EQ(srgbDecode(0.04045), 0.04045 / 12.92);
    EXPECT_DOUBLE_EQ(srgbDecode(-0.5), -0.5 / 12.92);
    EXPECT_DOUBLE_EQ(srgbEncode(0.0031308), 12.92 * 0.0031308);
}

TEST(PerceptualColor, WhiteHasLightnessOneAndNoChroma)
{
    const auto white = oklchComponents(Color::sRGB(1, 1, 1, 0.25));
    ASSERT_TRUE(white);
    EXPECT_NEAR(white->value.l, 1, 1e-7);
    EXPECT_NEAR(white->value.c, 0, 1e-7);
    EXPECT_EQ(white->alpha, 0.25);
}

TEST(PerceptualColor, ConversionsMatchIndependentReferenceValues)
{
    const nlohmann::json reference = referenceValues();
    ASSERT_TRUE(reference.contains("conversions"));
    for (const auto& entry : reference["conversions"]) {
        const auto srgb = entry["srgb"].get<std::vector<double>>();
        const auto lab = entry["oklab"].get<std::vector<double>>();
        const auto lch = entry["oklch"].get<std::vector<double>>();
        SCOPED_TRACE(entry.dump());

        const OKLab ours
            = OKLab::fromLinearSRGB(srgbDecode(srgb[0]), srgbDecode(srgb[1]), srgbDecode(srgb[2]));
        EXPECT_NEAR(ours.l, lab[0], 1e-6);
        EXPECT_NEAR(ours.a, lab[1], 1e-6);
        EXPECT_NEAR(ours.b, lab[2], 1e-6);

        const auto polar = oklchComponents(Color::sRGB(srgb[0], srgb[1], srgb[2]));
        ASSERT_TRUE(polar);
        EXPECT_NEAR(polar->value.l, lch[0], 1e-6);
        EXPECT_NEAR(polar->value.c, lch[1], 1e-6);
        if (lch[1] > 1e-4) {
            EXPECT_NEAR(angleBetween(polar->value.h, lch[2]), 0, 1e-5);
        }

        // The published ten-decimal matrices are inverses of each other to about 1e-6.
        const auto back = OKLab::fromOKLCH(polar->value).linearSRGB();
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(srgbEncode(back[i]), srgb[i], 5e-6);
    }
}

TEST(PerceptualColor, OKLabAndOKLCHMixesMatchIndependentReferenceValues)
{
    const nlohmann::json reference = referenceValues();
    ASSERT_TRUE(reference.contains("interpolations"));
    ASSERT_GE(reference["interpolations"].size(), 10u);
    for (const auto& entry : reference["interpolations"]) {
        SCOPED_TRACE(entry.dump());
        const auto from = entry["from"].get<std::vector<double>>();
        const auto to = entry["to"].get<std::vector<double>>();
        const InterpolationSpace space
            = entry["space"] == "oklab" ? InterpolationSpace::oklab : InterpolationSpace::oklch;
        const HueDirection hue = entry["hue"] == "longer" ? HueDirection::longer : HueDirection::shorter;
        const Color mixed = interpolate(Color::sRGB(from[0], from[1], from[2], from[3]),
            Color::sRGB(to[0], to[1], to[2], to[3]), entry["t"].get<double>(), space, hue);
        expectComponentsNear(mixed, entry["result"].get<std::vector<double>>(), 1e-5);
    }
}

TEST(PerceptualColor, InGamutColoursMapToThemselves)
{
    for (const auto& [r, g, b] :
        {std::array {0.2, 0.4, 0.6}, {1.0, 0.0, 0.0}, {0.0, 0.0, 0.0}, {0.9, 0.9, 0.2}}) {
        const auto polar = oklchComponents(Color::sRGB(r, g, b));
        ASSERT_TRUE(polar);
        const RGBComponents mapped = polar->value.gamutMappedToSRGB();
        EXPECT_NEAR(mapped[0], r, 1e-4);
        EXPECT_NEAR(mapped[1], g, 1e-4);
        EXPECT_NEAR(mapped[2], b, 1e-4);
        for (double channel : mapped) {
            EXPECT_GE(channel, 0);
            EXPECT_LE(channel, 1);
        }
    }
}

TEST(PerceptualColor, OutOfGamutColoursKeepLightnessAndHueAtTheBisectedChroma)
{
    for (double hue = -pi; hue < pi; hue += pi / 6) {
        SCOPED_TRACE(hue);
        const OKLCH vivid {0.7, 0.4, hue};
        const RGBComponents mapped = vivid.gamutMappedToSRGB();
        for (double channel : mapped) {
            EXPECT_GE(channel, 0);
            EXPECT_LE(channel, 1);
        }
        const OKLCH result = oklchComponents(Color::sRGB(mapped[0], mapped[1], mapped[2]))->value;
        EXPECT_NEAR(result.l, 0.7, 2e-4);
        EXPECT_GT(result.c, 0.02);
        EXPECT_LT(result.c, 0.4);
        EXPECT_NEAR(angleBetween(result.h, hue), 0, 1e-3);
        // The largest chroma that is displayable puts the colour on the gamut's surface: one
        // channel at 0 or 1.
        const double distanceToSurface
            = std::min({mapped[0], mapped[1], mapped[2], 1 - mapped[0], 1 - mapped[1], 1 - mapped[2]});
        EXPECT_LT(distanceToSurface, 1e-4);
    }
    // No chroma brings a lightness above 1 into the gamut: the result is clamped white.
    const RGBComponents tooLight = OKLCH {1.2, 0.1, 0.5}.gamutMappedToSRGB();
    EXPECT_EQ(tooLight, (RGBComponents {1, 1, 1}));
}

TEST(PerceptualColor, LongerHueGoesRoundTheWholeCircleBetweenEqualColours)
{
    const Color teal = Color::sRGB(0.1, 0.6, 0.6);
    const double startHue = oklchComponents(teal)->value.h;
    double previous = 0;
    double travelled = 0;
    for (int i = 0; i <= 16; ++i) {
        const double t = i / 16.0;
        const auto longer
            = oklchComponents(interpolate(teal, teal, t, InterpolationSpace::oklch, HueDirection::longer));
        const auto shorter
            = oklchComponents(interpolate(teal, teal, t, InterpolationSpace::oklch, HueDirection::shorter));
        EXPECT_NEAR(angleBetween(shorter->value.h, startHue), 0, 1e-6) << t;
        const double hue = longer->value.h;
        if (i > 0)
            travelled += std::abs(angleBetween(previous, hue));
        previous = hue;
    }
    EXPECT_NEAR(travelled, 2 * pi, 0.2);
}

TEST(PerceptualColor, AnAchromaticEndTakesTheOtherEndsHue)
{
    const Color grey = Color::sRGB(0.5, 0.5, 0.5);
    const Color red = Color::sRGB(0.8, 0.1, 0.1);
    const double redHue = oklchComponents(red)->value.h;
    for (double t : {0.25, 0.5, 0.75}) {
        const auto mixed
            = oklchComponents(interpolate(grey, red, t, InterpolationSpace::oklch, HueDirection::shorter));
        EXPECT_NEAR(angleBetween(mixed->value.h, redHue), 0, 1e-4) << t;
    }
}

TEST(PerceptualColor, EndsOfTheMixInEachSpace)
{
    const Color from = Color::sRGB(0.2, 0.4, 0.6, 0.5);
    const Color to = Color::sRGB(0.9, 0.5, 0.1, 1);
    // sRGB at t = 0 gives the first colour's components and alpha exactly.
    EXPECT_EQ(interpolate(from, to, 0, InterpolationSpace::srgb, HueDirection::shorter), from);
    // sRGB mixes the encoded components linearly, without clamping beyond the ends.
    expectComponentsNear(interpolate(from, to, 0.5, InterpolationSpace::srgb, HueDirection::shorter),
        {0.55, 0.45, 0.35, 0.75}, 1e-12);
    expectComponentsNear(interpolate(from, to, 2, InterpolationSpace::srgb, HueDirection::shorter),
        {1.6, 0.6, -0.4, 1.5}, 1e-12);
    // OKLab at t = 1 gives the second colour after the round trip through OKLCH.
    expectComponentsNear(
        interpolate(from, to, 1, InterpolationSpace::oklab, HueDirection::shorter), {0.9, 0.5, 0.1, 1}, 1e-6);
    // Colours in other spaces are matched to sRGB first.
    const Color grey = Color::genericGray(1, 1);
    expectComponentsNear(
        interpolate(grey, to, 0, InterpolationSpace::oklab, HueDirection::shorter), {1, 1, 1, 1}, 1e-6);
}

TEST(PerceptualColor, FromOKLCHMakesAnSRGBColourWithTheAlpha)
{
    const Color colour = fromOKLCH(OKLCH {0.6279553639214311, 0.2576833038053608, 0.5102274640133466}, 0.4);
    expectComponentsNear(colour, {1, 0, 0, 0.4}, 1e-6);
}
