#include "JSONTestSupport.h"

#include "OrvaneCore/Values/CanvasColorPreset.h"
#include "OrvaneCore/Values/Paint.h"
#include "OrvaneCore/Values/PresentationContext.h"
#include "platform/foundation/JSONSerialization.h"

#include <gtest/gtest.h>

using namespace OrvaneCore;

namespace {

PresentationContext customContext(RGBAColor background)
{
    PresentationContext context;
    context.canvasColourScheme = CanvasColorScheme::custom;
    context.canvasCustomBackground = background;
    return context;
}

} // namespace

TEST(PresentationContextTest, DefaultsFollowTheTable)
{
    PresentationContext context = PresentationContext::defaultContext();
    EXPECT_EQ(context.weight, Weight::regular);
    EXPECT_EQ(context.renderMode, RenderMode::monochrome);
    EXPECT_EQ(context.scale, Scale::small);
    EXPECT_EQ(context.vdsValue, 1.0);
    EXPECT_EQ(context.vdsInactiveStyle, VDSInactiveStyle::dim);
    EXPECT_EQ(context.monochromeColour, RGBAColor::black);
    EXPECT_EQ(context.hierarchicalColour, RGBAColor::black);
    EXPECT_EQ(context.paletteColours,
        (PaletteColors {{0.039, 0.518, 1.0, 1.0}, {1.0, 0.176, 0.333, 1.0}, {0.188, 0.82, 0.345, 1.0}}));
    EXPECT_EQ(context.tintColour, (RGBAColor {0, 0.48, 1, 1}));
    EXPECT_TRUE(context.previewTextEnabled);
    EXPECT_EQ(context.previewText, "Hello World");
    EXPECT_EQ(context.canvasColourScheme, CanvasColorScheme::light);
    EXPECT_EQ(context.canvasCustomBackground, RGBAColor::white);
}

TEST(PresentationContextTest, DarkCanvasByScheme)
{
    struct Case {
        const char* name;
        PresentationContext context;
        bool dark;
    };
    PresentationContext system;
    system.canvasColourScheme = CanvasColorScheme::system;
    PresentationContext dark;
    dark.canvasColourScheme = CanvasColorScheme::dark;
    PresentationContext lightWithBlackBackground;
    lightWithBlackBackground.canvasCustomBackground = RGBAColor::black;
    const Case cases[] = {
        {"system counts as light", system, false},
        {"light ignores the custom background", lightWithBlackBackground, false},
        {"dark", dark, true},
        {"custom at exactly 0.5 luminance", customContext({0.5, 0.5, 0.5, 1}), false},
        {"custom below 0.5", customContext({0.4, 0.4, 0.4, 1}), true},
        {"custom ignores alpha", customContext({1, 1, 1, 0}), false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(testCase.context.isDarkCanvas(), testCase.dark);
    }
}

TEST(PresentationContextTest, ResolvedForCanvasFixesTheCanvasColours)
{
    const RGBAColor accentLight {0, 0.4, 1, 1};
    const RGBAColor accentDark {0.1, 0.5, 1, 1};
    PresentationContext system;
    system.canvasColourScheme = CanvasColorScheme::system;
    system.tintColour = {0.3, 0.3, 0.3, 1};
    system.paletteColours.primary = RGBAColor::white;
    system.weight = Weight::black;

    PresentationContext dark = system.resolvedForCanvas(true, accentLight, accentDark);
    EXPECT_EQ(dark.canvasColourScheme, CanvasColorScheme::dark);
    EXPECT_EQ(dark.canvasCustomBackground, (RGBAColor {0.13, 0.13, 0.14, 1}));
    EXPECT_EQ(dark.monochromeColour, RGBAColor::white);
    EXPECT_EQ(dark.hierarchicalColour, accentDark);
    EXPECT_EQ(dark.paletteColours, PaletteColors {});
    EXPECT_EQ(dark.tintColour, system.tintColour);
    EXPECT_EQ(dark.weight, Weight::black);
    EXPECT_TRUE(dark.isDarkCanvas());

    PresentationContext light = system.resolvedForCanvas(false, accentLight, accentDark);
    EXPECT_EQ(light.canvasColourScheme, CanvasColorScheme::light);
    EXPECT_EQ(light.canvasCustomBackground, RGBAColor::white);
    EXPECT_EQ(light.monochromeColour, RGBAColor::black);
    EXPECT_EQ(light.hierarchicalColour, accentLight);

    PresentationContext fixedDark;
    fixedDark.canvasColourScheme = CanvasColorScheme::dark;
    EXPECT_EQ(fixedDark.resolvedForCanvas(false, accentLight, accentDark).hierarchicalColour, accentDark);

    PresentationContext custom = customContext({0.2, 0.3, 0.4, 1});
    custom.monochromeColour = {0.9, 0.1, 0.1, 1};
    EXPECT_EQ(custom.resolvedForCanvas(true, accentLight, accentDark), custom);
}

TEST(PresentationContextTest, DisplayColourPerRenderingMode)
{
    PresentationContext context;
    context.monochromeColour = {0.1, 0.1, 0.1, 1};
    context.hierarchicalColour = {0.2, 0.4, 0.6, 0.8};
    context.paletteColours = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    context.tintColour = {0.5, 0.5, 0, 1};
    PresentationContext darkContext = context;
    darkContext.canvasColourScheme = CanvasColorScheme::dark;
    PresentationContext systemContext = context;
    systemContext.canvasColourScheme = CanvasColorScheme::system;

    const Paint secondary {MonoAssignment::solid, TierAssignment::secondary, MultiAssignment::tint()};
    const Paint tertiaryErase {MonoAssignment::erase, TierAssignment::tertiary, MultiAssignment::erase()};
    const Paint indigo {
        MonoAssignment::none, TierAssignment::none, MultiAssignment::system(SystemColor::indigo)};
    const Paint fixed {
        MonoAssignment::solid, TierAssignment::primary, MultiAssignment::colour({0.7, 0.6, 0.5, 0.4})};

    struct Case {
        const char* name;
        const Paint& paint;
        const PresentationContext& context;
        RenderMode mode;
        std::optional<RGBAColor> expected;
    };
    const Case cases[] = {
        {"monochrome solid", secondary, context, RenderMode::monochrome, context.monochromeColour},
        {"monochrome erase", tertiaryErase, context, RenderMode::monochrome, std::nullopt},
        {"monochrome none", indigo, context, RenderMode::monochrome, std::nullopt},
        {"hierarchical secondary halves alpha", secondary, context, RenderMode::hierarchical,
            RGBAColor {0.2, 0.4, 0.6, 0.4}},
        {"hierarchical tertiary quarters alpha", tertiaryErase, context, RenderMode::hierarchical,
            RGBAColor {0.2, 0.4, 0.6, 0.2}},
        {"hierarchical primary keeps alpha", fixed, context, RenderMode::hierarchical,
            context.hierarchicalColour},
        {"hierarchical none", indigo, context, RenderMode::hierarchical, std::nullopt},
        {"palette secondary", secondary, context, RenderMode::palette, RGBAColor {0, 1, 0, 1}},
        {"palette tertiary", tertiaryErase, context, RenderMode::palette, RGBAColor {0, 0, 1, 1}},
        {"palette none", indigo, context, RenderMode::palette, std::nullopt},
        {"multicolour tint", secondary, context, RenderMode::multicolour, context.tintColour},
        {"multicolour fixed colour", fixed, context, RenderMode::multicolour, RGBAColor {0.7, 0.6, 0.5, 0.4}},
        {"multicolour erase", tertiaryErase, context, RenderMode::multicolour, std::nullopt},
        {"system colour on a light canvas", indigo, context, RenderMode::multicolour,
            rgba(SystemColor::indigo, false)},
        {"system colour on an unresolved system canvas", indigo, systemContext, RenderMode::multicolour,
            rgba(SystemColor::indigo, false)},
        {"system colour on a dark canvas", indigo, darkContext, RenderMode::multicolour,
            rgba(SystemColor::indigo, true)},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        PresentationContext withMode = testCase.context;
        withMode.renderMode = testCase.mode;
        EXPECT_EQ(testCase.paint.displayColour(withMode), testCase.expected);
    }
}

TEST(PresentationContextTest, PopupIndicesAndPresets)
{
    EXPECT_EQ(canvasColourSchemeFromPopupIndex(4), CanvasColorScheme::system);
    EXPECT_EQ(canvasColourSchemeFromPopupIndex(-1), CanvasColorScheme::system);
    EXPECT_EQ(canvasColourSchemeFromPopupIndex(2), CanvasColorScheme::dark);
    EXPECT_EQ(popupIndex(CanvasColorScheme::custom), 3);
    EXPECT_EQ(CanvasColorPreset::preset(true).background, (RGBAColor {0.13, 0.13, 0.14, 1}));
    EXPECT_EQ(CanvasColorPreset::preset(false).monochrome, RGBAColor::black);
    PaletteColors palette;
    EXPECT_EQ(palette.colour(Tier::tertiary), palette.tertiary);
}

TEST(PresentationContextTest, EqualityCoversEveryField)
{
    PresentationContext a;
    PresentationContext b;
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<PresentationContext> {}(a), std::hash<PresentationContext> {}(b));
    b.previewText = "Hello world";
    EXPECT_NE(a, b);
    b = a;
    b.canvasCustomBackground.alpha = 0.5;
    EXPECT_NE(a, b);
}

namespace {

const char* requiredMembers
    = R"("weight": "black", "renderMode": "palette", "scale": "medium", "vdsValue": 0.5,)"
      R"("monochromeColour": {"red": 0, "green": 0, "blue": 0, "alpha": 1},)"
      R"("hierarchicalColour": {"red": 0.1, "green": 0.2, "blue": 0.3, "alpha": 1},)"
      R"("paletteColours": {"primary": {"red": 1, "green": 0, "blue": 0, "alpha": 1},)"
      R"("secondary": {"red": 0, "green": 1, "blue": 0, "alpha": 1}, "tertiary": {"red": 0, "green": 0, "blue": 1, "alpha": 1}},)"
      R"("tintColour": {"red": 0, "green": 0.48, "blue": 1, "alpha": 1})";

std::string contextText(const std::string& extra)
{
    return "{" + std::string {requiredMembers} + extra + "}";
}

} // namespace

TEST(PresentationContextJSONTest, OptionalMembersDefault)
{
    auto context = decodeValueJSON<PresentationContext>(contextText(""));
    EXPECT_EQ(context.weight, Weight::black);
    EXPECT_EQ(context.renderMode, RenderMode::palette);
    EXPECT_EQ(context.scale, Scale::medium);
    EXPECT_EQ(context.vdsValue, 0.5);
    EXPECT_EQ(context.vdsInactiveStyle, VDSInactiveStyle::dim);
    EXPECT_TRUE(context.previewTextEnabled);
    EXPECT_EQ(context.previewText, "Hello World");
    EXPECT_EQ(context.canvasColourScheme, CanvasColorScheme::light);
    EXPECT_EQ(context.canvasCustomBackground, RGBAColor::white);

    std::string written = encodeValueJSON(context);
    platform::JSONValue tree = platform::JSONSerialization::parse(written);
    EXPECT_EQ(tree.size(), 13u);
    EXPECT_EQ(tree.at("canvasBackgroundMode"), "light");
    EXPECT_FALSE(tree.contains("canvasColourScheme"));

    auto wrongKey = decodeValueJSON<PresentationContext>(contextText(R"(, "canvasColourScheme": "dark")"));
    EXPECT_EQ(wrongKey.canvasColourScheme, CanvasColorScheme::light);
    auto stored = decodeValueJSON<PresentationContext>(contextText(
        R"(, "canvasBackgroundMode": "custom", "previewText": "Ab", "previewTextEnabled": false, "vdsInactiveStyle": "hide")"));
    EXPECT_EQ(stored.canvasColourScheme, CanvasColorScheme::custom);
    EXPECT_EQ(stored.previewText, "Ab");
    EXPECT_FALSE(stored.previewTextEnabled);
    EXPECT_EQ(stored.vdsInactiveStyle, VDSInactiveStyle::hide);
}

TEST(PresentationContextJSONTest, RequiredMembersAndBadOptionalOnesFail)
{
    using Kind = platform::DecodingError::Kind;
    OrvaneCore::JSONTesting::expectDecodingError<PresentationContext>(
        contextText(R"(, "canvasBackgroundMode": "sepia")"), Kind::dataCorrupted);
    OrvaneCore::JSONTesting::expectDecodingError<PresentationContext>(
        contextText(R"(, "previewText": 3)"), Kind::typeMismatch);
    for (const char* key : {"weight", "renderMode", "scale", "vdsValue", "monochromeColour",
             "hierarchicalColour", "paletteColours", "tintColour"}) {
        SCOPED_TRACE(key);
        platform::JSONValue tree = platform::JSONSerialization::parse(contextText(""));
        tree.erase(key);
        auto error = OrvaneCore::JSONTesting::decodingError<PresentationContext>(
            platform::JSONSerialization::serialize(tree));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), Kind::keyNotFound);
    }
    OrvaneCore::JSONTesting::expectDecodingError<PaletteColors>(
        R"({"primary": {"red": 1, "green": 0, "blue": 0, "alpha": 1}, "secondary": {"red": 1, "green": 0, "blue": 0, "alpha": 1}})",
        Kind::keyNotFound);
}
