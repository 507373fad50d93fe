#include "OrvaneCore/Values/LayerColor.h"
#include "OrvaneCore/Values/RGBAColor.h"
#include "OrvaneCore/Values/RenderMode.h"
#include "OrvaneCore/Values/SystemColor.h"
#include "OrvaneCore/Values/Tier.h"
#include "platform/graphics/Color.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

using namespace OrvaneCore;

namespace {

void expectColour(const RGBAColor& colour, double red, double green, double blue, double alpha)
{
    EXPECT_DOUBLE_EQ(colour.red, red);
    EXPECT_DOUBLE_EQ(colour.green, green);
    EXPECT_DOUBLE_EQ(colour.blue, blue);
    EXPECT_DOUBLE_EQ(colour.alpha, alpha);
}

} // namespace

TEST(RGBAColorTest, StoresComponentsUnclamped)
{
    RGBAColor colour {1.5, -1, 0, 2};
    expectColour(colour, 1.5, -1, 0, 2);
    expectColour(RGBAColor {1, 0, 0, 0.8}.withOpacity(0.5), 1, 0, 0, 0.4);
    expectColour(RGBAColor::black.withOpacity(2), 0, 0, 0, 2);
}

TEST(RGBAColorTest, EqualityAndHashingTreatZeroSignsAlike)
{
    RGBAColor positive {0.0, 0.5, 1, 1};
    RGBAColor negative {-0.0, 0.5, 1, 1};
    EXPECT_EQ(positive, negative);
    EXPECT_EQ(std::hash<RGBAColor> {}(positive), std::hash<RGBAColor> {}(negative));
    RGBAColor withNaN {std::numeric_limits<double>::quiet_NaN(), 0, 0, 1};
    EXPECT_NE(withNaN, withNaN);
}

TEST(RGBAColorTest, ConvertsPlatformColours)
{
    expectColour(RGBAColor::fromColor(platform::Color::sRGB(0.2, 0.4, 0.6, 0.8)), 0.2, 0.4, 0.6, 0.8);
    // Grey spaces match to sRGB with equal channels; black and white are exact.
    RGBAColor grey = RGBAColor::fromColor(platform::Color::genericGray(0.5, 0.25));
    EXPECT_DOUBLE_EQ(grey.red, grey.green);
    EXPECT_DOUBLE_EQ(grey.green, grey.blue);
    EXPECT_DOUBLE_EQ(grey.alpha, 0.25);
    expectColour(RGBAColor::fromColor(platform::Color::white()), 1, 1, 1, 1);

    platform::Color back = RGBAColor {0.1, 0.2, 0.3, 0.4}.color();
    EXPECT_EQ(back, platform::Color::sRGB(0.1, 0.2, 0.3, 0.4));
}

TEST(RGBAColorTest, UnmatchedComponentsFallBack)
{
    const double grey[] = {0.3, 0.6};
    expectColour(RGBAColor::fromUnmatchedComponents(grey), 0.3, 0.3, 0.3, 0.6);
    const double four[] = {0.1, 0.2, 0.3, 0.4};
    expectColour(RGBAColor::fromUnmatchedComponents(four), 0.1, 0.2, 0.3, 0.4);
    const double three[] = {0.1, 0.2, 0.3};
    expectColour(RGBAColor::fromUnmatchedComponents(three), 0, 0, 0, 1);
    expectColour(RGBAColor::fromUnmatchedComponents({}), 0, 0, 0, 1);
}

TEST(LayerColorTest, OrderedWrapsEveryIndex)
{
    EXPECT_EQ(LayerColor::ordered(8), LayerColor::palette[0]);
    EXPECT_EQ(LayerColor::ordered(-1), LayerColor::palette[7]);
    EXPECT_EQ(LayerColor::ordered(std::numeric_limits<std::int64_t>::max()), LayerColor::palette[7]);
    EXPECT_EQ(LayerColor::ordered(std::numeric_limits<std::int64_t>::min()), LayerColor::palette[0]);
    expectColour(LayerColor::palette[3], 0.0, 0.686, 0.784, 1);
}

TEST(SystemColorTest, TableOfTokensNamesAndAppearances)
{
    struct Row {
        SystemColor colour;
        std::string_view raw, token, name;
        double light[4];
        double dark[4];
    };
    const Row rows[] = {
        {SystemColor::red, "red", "systemRedColor", "Red", {255, 56, 60, 1}, {255, 66, 69, 1}},
        {SystemColor::orange, "orange", "systemOrangeColor", "Orange", {255, 141, 40, 1}, {255, 146, 48, 1}},
        {SystemColor::yellow, "yellow", "systemYellowColor", "Yellow", {255, 204, 0, 1}, {255, 214, 0, 1}},
        {SystemColor::green, "green", "systemGreenColor", "Green", {52, 199, 89, 1}, {48, 209, 88, 1}},
        {SystemColor::mint, "mint", "systemMintColor", "Mint", {0, 200, 179, 1}, {0, 218, 195, 1}},
        {SystemColor::teal, "teal", "systemTealColor", "Teal", {0, 195, 208, 1}, {0, 210, 224, 1}},
        {SystemColor::cyan, "cyan", "systemCyanColor", "Cyan", {0, 192, 232, 1}, {60, 211, 254, 1}},
        {SystemColor::blue, "blue", "systemBlueColor", "Blue", {0, 136, 255, 1}, {0, 145, 255, 1}},
        {SystemColor::indigo, "indigo", "systemIndigoColor", "Indigo", {97, 85, 245, 1}, {107, 93, 255, 1}},
        {SystemColor::purple, "purple", "systemPurpleColor", "Purple", {203, 48, 224, 1}, {219, 52, 242, 1}},
        {SystemColor::pink, "pink", "systemPinkColor", "Pink", {255, 45, 85, 1}, {255, 55, 95, 1}},
        {SystemColor::brown, "brown", "systemBrownColor", "Brown", {172, 127, 94, 1}, {183, 138, 102, 1}},
        {SystemColor::white, "white", "white", "White", {255, 255, 255, 1}, {255, 255, 255, 1}},
        {SystemColor::gray, "gray", "systemGrayColor", "Gray", {142, 142, 147, 1}, {152, 152, 157, 1}},
        {SystemColor::black, "black", "black", "Black", {0, 0, 0, 1}, {0, 0, 0, 1}},
        {SystemColor::primary, "primary", "labelColor", "Primary (label)", {0, 0, 0, 0.85},
            {255, 255, 255, 0.85}},
        {SystemColor::secondary, "secondary", "secondaryLabelColor", "Secondary (label)", {0, 0, 0, 0.5},
            {255, 255, 255, 0.55}},
        {SystemColor::tertiary, "tertiary", "tertiaryLabelColor", "Tertiary (label)", {0, 0, 0, 0.25},
            {255, 255, 255, 0.25}},
        {SystemColor::quaternary, "quaternary", "quaternaryLabelColor", "Quaternary (label)", {0, 0, 0, 0.1},
            {255, 255, 255, 0.1}},
    };
    auto cases = allCases<SystemColor>();
    ASSERT_EQ(cases.size(), std::size(rows));
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const Row& row = rows[index];
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(cases[index], row.colour);
        EXPECT_EQ(rawValue(row.colour), row.raw);
        EXPECT_EQ(fromRawValue<SystemColor>(row.raw), row.colour);
        EXPECT_EQ(sfToken(row.colour), row.token);
        EXPECT_EQ(systemColourFromSFToken(row.token), row.colour);
        EXPECT_EQ(displayName(row.colour), row.name);
        expectColour(rgba(row.colour, false), row.light[0] / 255, row.light[1] / 255, row.light[2] / 255,
            row.light[3]);
        expectColour(
            rgba(row.colour, true), row.dark[0] / 255, row.dark[1] / 255, row.dark[2] / 255, row.dark[3]);
    }
}

TEST(SystemColorTest, TokensAndRawValuesAreDistinctVocabularies)
{
    EXPECT_EQ(systemColourFromSFToken("labelColor"), SystemColor::primary);
    EXPECT_EQ(systemColourFromSFToken("white"), SystemColor::white);
    EXPECT_EQ(systemColourFromSFToken("red"), std::nullopt);
    EXPECT_EQ(systemColourFromSFToken("systemredColor"), std::nullopt);
    EXPECT_EQ(fromRawValue<SystemColor>("Red"), std::nullopt);
    expectColour(rgba(SystemColor::secondary, false), 0, 0, 0, 0.5);
    expectColour(rgba(SystemColor::secondary, true), 1, 1, 1, 0.55);
}

TEST(RenderModeTest, MulticolourKeepsItsStoredSpelling)
{
    EXPECT_EQ(allRenderModes,
        (std::array {
            RenderMode::monochrome, RenderMode::hierarchical, RenderMode::palette, RenderMode::multicolour}));
    EXPECT_EQ(fromRawValue<RenderMode>("multicolor"), std::nullopt);
    EXPECT_EQ(fromRawValue<RenderMode>("multicolour"), RenderMode::multicolour);
    EXPECT_EQ(displayName(RenderMode::multicolour), "Multicolor");
    EXPECT_EQ(sfClassStem(RenderMode::multicolour), "multicolor");
    EXPECT_EQ(sfClassStem(RenderMode::palette), "palette");
    EXPECT_EQ(displayName(RenderMode::hierarchical), "Hierarchical");
}

TEST(TierTest, OpacitiesAndNames)
{
    EXPECT_EQ(opacity(Tier::primary), 1.0);
    EXPECT_EQ(opacity(Tier::secondary), 0.5);
    EXPECT_EQ(opacity(Tier::tertiary), 0.25);
    EXPECT_EQ(displayName(Tier::secondary), "Secondary");
    EXPECT_EQ(fromRawValue<Tier>("Primary"), std::nullopt);
}
