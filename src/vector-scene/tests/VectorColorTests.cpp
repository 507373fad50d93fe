#include "vector-scene/VectorPaint.h"

#include <gtest/gtest.h>

using namespace KQVectorScene;

namespace {

VectorColor rgb(double red, double green, double blue, double alpha = 1)
{
    return {red, green, blue, alpha};
}

} // namespace

TEST(VectorColor, ReadsHexadecimalForms)
{
    struct Case {
        const char* text;
        std::optional<VectorColor> expected;
    };
    const Case cases[] = {
        {"#abc", rgb(170 / 255.0, 187 / 255.0, 204 / 255.0)},
        {"#ABC", rgb(170 / 255.0, 187 / 255.0, 204 / 255.0)},
        {"#abcd", rgb(170 / 255.0, 187 / 255.0, 204 / 255.0, 221 / 255.0)},
        {"#ff8000", rgb(1, 128 / 255.0, 0)},
        {"#00000080", rgb(0, 0, 0, 128 / 255.0)},
        // Full-width digits.
        {"#\xEF\xBC\xA6\xEF\xBC\x90\xEF\xBC\x90", rgb(1, 0, 0)},
        {" \n#fff\t", rgb(1, 1, 1)},
        {"#abcde", std::nullopt},
        {"#abcdeff", std::nullopt},
        {"#abg", std::nullopt},
        {"#", std::nullopt},
        {"# fff", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VectorColor::parse(c.text), c.expected) << c.text;
}

TEST(VectorColor, ReadsFunctionalNotation)
{
    struct Case {
        const char* text;
        std::optional<VectorColor> expected;
    };
    const Case cases[] = {
        {"rgb(255, 0, 0)", rgb(1, 0, 0)},
        {"rgb(100%,0%,0%)", rgb(1, 0, 0)},
        {"RGB(255 0 0)", rgb(1, 0, 0)},
        {"rgb(300, -5, 0)", rgb(1, 0, 0)},
        {"rgba(0 0 0 / 50%)", rgb(0, 0, 0, 0.5)},
        {"rgba(0, 0, 0, 2)", rgb(0, 0, 0, 1)},
        {"rgb(0,0,0,0.25)", rgb(0, 0, 0, 0.25)},
        {"rgba(51, 102, 153)", rgb(0.2, 0.4, 0.6)},
        {"rgb(+0x33, 0, 0)", rgb(0.2, 0, 0)},
        {"rgb(1,2)", std::nullopt},
        {"rgb(1,2,3,4,5)", std::nullopt},
        {"rgb(1, 2, 3", std::nullopt},
        {"rgb(12px, 0, 0)", std::nullopt},
        {"rgb( 1, 2, 3)", rgb(1 / 255.0, 2 / 255.0, 3 / 255.0)},
        // Line breaks are not separators.
        {"rgb(1,\n2,3)", std::nullopt},
        // Nothing that is not a finite number becomes a channel.
        {"rgb(inf, 0, 0)", std::nullopt},
        {"rgb(nan, 0, 0)", std::nullopt},
        {"rgb(1e999, 0, 0)", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VectorColor::parse(c.text), c.expected) << c.text;
}

TEST(VectorColor, ReadsNamesAndTransparent)
{
    EXPECT_EQ(VectorColor::parse("TRANSPARENT"), rgb(0, 0, 0, 0));
    EXPECT_EQ(VectorColor::parse("Red"), rgb(1, 0, 0));
    EXPECT_EQ(VectorColor::parse("darkgreen"), rgb(0, 100 / 255.0, 0));
    EXPECT_EQ(VectorColor::parse("orange"), rgb(1, 165 / 255.0, 0));
    EXPECT_EQ(VectorColor::parse("RebeccaPurple"), rgb(102 / 255.0, 51 / 255.0, 153 / 255.0));
    EXPECT_FALSE(VectorColor::parse("bluish"));
    EXPECT_FALSE(VectorColor::parse(" \n "));
    EXPECT_FALSE(VectorColor::parse(""));
}

TEST(VectorColor, ReadsHueSaturationAndLightness)
{
    struct Case {
        const char* text;
        std::optional<VectorColor> expected;
    };
    const Case cases[] = {
        {"hsl(0, 100%, 50%)", rgb(1, 0, 0)},
        {"hsla(120, 100%, 25%, 0.5)", rgb(0, 0.5, 0, 0.5)},
        {"hsl(240deg 100% 50% / 25%)", rgb(0, 0, 1, 0.25)},
        {"HSL(0.5turn, 100%, 50%)", rgb(0, 1, 1)},
        {"hsl(200grad 100% 50%)", rgb(0, 1, 1)},
        // The hue goes round; saturation and lightness are held to 0…100%.
        {"hsl(-120, 100%, 50%)", rgb(0, 0, 1)},
        {"hsl(720, 0%, 50%)", rgb(0.5, 0.5, 0.5)},
        {"hsl(0, 150%, 120%)", rgb(1, 1, 1)},
        {"hsla(0, 100%, 50%, 2)", rgb(1, 0, 0)},
        {"hsl(0, 100%)", std::nullopt},
        {"hsl(red, 100%, 50%)", std::nullopt},
        {"hsl(inf, 100%, 50%)", std::nullopt},
        {"hsl(0, 100%, 50%", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto color = VectorColor::parse(c.text);
        ASSERT_EQ(color.has_value(), c.expected.has_value()) << c.text;
        if (!color)
            continue;
        EXPECT_NEAR(color->red, c.expected->red, 1e-9) << c.text;
        EXPECT_NEAR(color->green, c.expected->green, 1e-9) << c.text;
        EXPECT_NEAR(color->blue, c.expected->blue, 1e-9) << c.text;
        EXPECT_NEAR(color->alpha, c.expected->alpha, 1e-9) << c.text;
    }
}

TEST(VectorColor, PlatformColorCarriesTheChannelsUnchanged)
{
    const platform::Color color = rgb(1.5, -0.25, 0.5, 0.75).platformColor();
    EXPECT_EQ(color.space(), platform::ColorSpace::sRGB());
    EXPECT_EQ(color.components(), (std::vector<double> {1.5, -0.25, 0.5, 0.75}));
}

TEST(VectorPaint, ReadsKeywordsReferencesAndColours)
{
    struct Case {
        const char* text;
        std::optional<VectorPaint> expected;
    };
    const Case cases[] = {
        {"None", VectorPaint::none()},
        {"CURRENTCOLOR", VectorPaint::currentColor()},
        {" red ", VectorPaint::color(rgb(1, 0, 0))},
        {"url(#a)", VectorPaint::reference("a")},
        {"URL( \"#Grad\" )", VectorPaint::reference("Grad")},
        {"url('#grad')", VectorPaint::reference("grad")},
        {"url(#grad) red", VectorPaint::reference("grad", rgb(1, 0, 0))},
        {"url(#a) bogus", VectorPaint::reference("a")},
        {"url(#a) none", VectorPaint::reference("a")},
        {"url(#)", std::nullopt},
        {"url()", std::nullopt},
        {"url(#a", std::nullopt},
        {"notacolour", std::nullopt},
        {"  ", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VectorPaint::parse(c.text), c.expected) << c.text;
}

TEST(VectorPaint, EqualityAndHashFollowTheCase)
{
    EXPECT_NE(VectorPaint::reference("a"), VectorPaint::reference("a", rgb(0, 0, 0)));
    EXPECT_NE(VectorPaint::none(), VectorPaint::currentColor());
    EXPECT_EQ(std::hash<VectorPaint> {}(VectorPaint::reference("a", rgb(1, 0, 0))),
        std::hash<VectorPaint> {}(VectorPaint::reference("a", rgb(1, 0, 0))));
    EXPECT_EQ(VectorPaint::color(rgb(1, 0, 0)).kind(), VectorPaint::Kind::color);
}
