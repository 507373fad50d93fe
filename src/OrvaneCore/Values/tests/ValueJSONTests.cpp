#include "JSONTestSupport.h"

#include "OrvaneCore/Values/ColorOverride.h"
#include "OrvaneCore/Values/Knockout.h"
#include "OrvaneCore/Values/ObjectTransform.h"
#include "OrvaneCore/Values/Paint.h"
#include "OrvaneCore/Values/PresentationContext.h"
#include "OrvaneCore/Values/Scale.h"
#include "OrvaneCore/Values/TextStyling.h"
#include "OrvaneCore/Values/Weighted.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace OrvaneCore;
using OrvaneCore::JSONTesting::expectDecodingError;
using OrvaneCore::JSONTesting::expectStableRoundTrip;
using Kind = platform::DecodingError::Kind;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

} // namespace

// Texts are compared byte for byte: the model compares stored texts to detect changes, so these
// must not vary between runs or builds.
TEST(ValueJSONTest, EnumerationsWriteTheirRawValues)
{
    expectStableRoundTrip(Weight::ultralight, R"("ultralight")");
    expectStableRoundTrip(Scale::large, R"("large")");
    expectStableRoundTrip(SystemColor::quaternary, R"("quaternary")");
    expectStableRoundTrip(RenderMode::multicolour, R"("multicolour")");
    expectStableRoundTrip(Tier::tertiary, R"("tertiary")");
    expectStableRoundTrip(MonoAssignment::erase, R"("erase")");
    expectStableRoundTrip(VDSInactiveStyle::hide, R"("hide")");
    expectStableRoundTrip(CanvasColorScheme::custom, R"("custom")");
    expectStableRoundTrip(TextAlignment::right, R"("right")");

    expectDecodingError<Weight>(R"("Regular")", Kind::dataCorrupted);
    expectDecodingError<Scale>(R"(" small")", Kind::dataCorrupted);
    expectDecodingError<RenderMode>(R"("multicolor")", Kind::dataCorrupted);
    expectDecodingError<SystemColor>(R"("systemRedColor")", Kind::dataCorrupted);
    expectDecodingError<Tier>("1", Kind::typeMismatch);
    expectDecodingError<VDSInactiveStyle>(R"("Hide")", Kind::dataCorrupted);
    expectDecodingError<CanvasColorScheme>(R"("System")", Kind::dataCorrupted);
    expectDecodingError<TextAlignment>(R"("justified")", Kind::dataCorrupted);
}

TEST(ValueJSONTest, WeightedValues)
{
    expectStableRoundTrip(
        Weighted<double> {2.0}, R"({"black":2.0,"isVariable":false,"regular":2.0,"ultralight":2.0})");
    expectStableRoundTrip(Weighted<double> {true, 0.5, -0.0, 1e20},
        R"({"black":1e+20,"isVariable":true,"regular":-0.0,"ultralight":0.5})");
    expectStableRoundTrip(Weighted<std::string> {true, "A/B", "B", "C"},
        R"({"black":"C","isVariable":true,"regular":"B","ultralight":"A\/B"})");
    expectStableRoundTrip(
        Weighted<bool> {true}, R"({"black":true,"isVariable":false,"regular":true,"ultralight":true})");
}

TEST(ValueJSONTest, ReadingALinkedWeightedValueKeepsOnlyTheRegularValue)
{
    auto linked = decodeValueJSON<Weighted<double>>(
        R"({"isVariable": false, "ultralight": 1, "regular": 2, "black": 3})");
    EXPECT_EQ(linked, Weighted<double> {2.0});
    auto variable = decodeValueJSON<Weighted<double>>(
        R"({"isVariable": true, "ultralight": 1, "regular": 2, "black": 3})");
    EXPECT_EQ(variable, (Weighted<double> {true, 1, 2, 3}));

    struct Case {
        const char* text;
        Kind kind;
    };
    const Case failures[] = {
        {R"({"isVariable": false, "ultralight": 1, "regular": 2})", Kind::keyNotFound},
        {R"({"ultralight": 1, "regular": 2, "black": 3})", Kind::keyNotFound},
        {R"({"isVariable": false, "ultralight": "1", "regular": 2, "black": 3})", Kind::typeMismatch},
        {R"({"isVariable": 0, "ultralight": 1, "regular": 2, "black": 3})", Kind::typeMismatch},
        {R"({"isVariable": false, "ultralight": 1, "regular": null, "black": 3})", Kind::valueNotFound},
        {"[1, 2, 3]", Kind::typeMismatch},
        {"2", Kind::typeMismatch},
        {"{", Kind::dataCorrupted},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.text);
        expectDecodingError<Weighted<double>>(failure.text, failure.kind);
    }
}

TEST(ValueJSONTest, ColoursAndPaints)
{
    expectStableRoundTrip(RGBAColor {1.5, -1, 0, 2}, R"({"alpha":2.0,"blue":0.0,"green":-1.0,"red":1.5})");
    expectStableRoundTrip(Paint::defaultPaint(),
        R"({"hierarchical":{"primary":{}},"monochrome":"solid","multicolour":{"tint":{}}})");
    expectStableRoundTrip(
        Paint {MonoAssignment::none, TierAssignment::erase, MultiAssignment::colour({0.2, 0.4, 1, 1})},
        R"({"hierarchical":{"erase":{}},"monochrome":"none","multicolour":{"colour":{"_0":{"alpha":1.0,"blue":1.0,"green":0.4,"red":0.2}}}})");
    expectStableRoundTrip(
        Paint {MonoAssignment::erase, TierAssignment::none, MultiAssignment::system(SystemColor::indigo)},
        R"({"hierarchical":{"none":{}},"monochrome":"erase","multicolour":{"system":{"_0":"indigo"}}})");
    for (TierAssignment assignment : allTierAssignments) {
        SCOPED_TRACE(caseName(assignment));
        expectStableRoundTrip(assignment, "{\"" + std::string {caseName(assignment)} + "\":{}}");
    }
    expectStableRoundTrip(MultiAssignment::none(), R"({"none":{}})");
    expectStableRoundTrip(MultiAssignment::erase(), R"({"erase":{}})");
}

TEST(ValueJSONTest, OverridesAndKnockouts)
{
    expectStableRoundTrip(ColorOverride {}, "{}");
    expectStableRoundTrip(ColorOverride {Paint::noneEverywhere(), std::nullopt},
        R"({"fill":{"hierarchical":{"none":{}},"monochrome":"none","multicolour":{"none":{}}}})");
    expectStableRoundTrip(ColorOverride {std::nullopt, Paint::eraseEverywhere()},
        R"({"stroke":{"hierarchical":{"erase":{}},"monochrome":"erase","multicolour":{"erase":{}}}})");
    expectStableRoundTrip(Knockout::none(),
        R"({"enabled":false,"width":{"black":0.0,"isVariable":false,"regular":0.0,"ultralight":0.0}})");
    expectStableRoundTrip(Knockout {true, Weighted<double> {true, 0.5, 1, 1.5}},
        R"({"enabled":true,"width":{"black":1.5,"isVariable":true,"regular":1.0,"ultralight":0.5}})");
}

TEST(ValueJSONTest, PresentationTextAndTransforms)
{
    expectStableRoundTrip(PresentationContext::defaultContext(),
        R"({"canvasBackgroundMode":"light","canvasCustomBackground":{"alpha":1.0,"blue":1.0,"green":1.0,"red":1.0},)"
        R"("hierarchicalColour":{"alpha":1.0,"blue":0.0,"green":0.0,"red":0.0},)"
        R"("monochromeColour":{"alpha":1.0,"blue":0.0,"green":0.0,"red":0.0},)"
        R"("paletteColours":{"primary":{"alpha":1.0,"blue":1.0,"green":0.518,"red":0.039},)"
        R"("secondary":{"alpha":1.0,"blue":0.333,"green":0.176,"red":1.0},)"
        R"("tertiary":{"alpha":1.0,"blue":0.345,"green":0.82,"red":0.188}},)"
        R"("previewText":"Hello World","previewTextEnabled":true,"renderMode":"monochrome","scale":"small",)"
        R"("tintColour":{"alpha":1.0,"blue":1.0,"green":0.48,"red":0.0},"vdsInactiveStyle":"dim","vdsValue":1.0,)"
        R"("weight":"regular"})");

    TextRun run {3, Weighted<std::string> {"Helvetica"}, Weighted<double> {true, 10, 12, 14},
        Weighted<double> {0.0}, true, false};
    expectStableRoundTrip(TextStyling {Weighted<double> {0.5}, false, TextAlignment::center, {run}},
        R"({"alignment":"center","ligatures":false,"runs":[{"fontName":{"black":"Helvetica","isVariable":false,)"
        R"("regular":"Helvetica","ultralight":"Helvetica"},"fontSize":{"black":14.0,"isVariable":true,"regular":12.0,)"
        R"("ultralight":10.0},"kerning":{"black":0.0,"isVariable":false,"regular":0.0,"ultralight":0.0},"length":3,)"
        R"("strikethrough":true,"underline":false}],"tracking":{"black":0.5,"isVariable":false,"regular":0.5,)"
        R"("ultralight":0.5}})");

    expectStableRoundTrip(ObjectTransform::identity(), R"({"rotation":0.0,"shearX":0.0,"shearY":0.0})");
    expectStableRoundTrip(ObjectTransform {0.25, -0.5, 1, platform::Point {10, 20}},
        R"({"center":[10.0,20.0],"rotation":0.25,"shearX":-0.5,"shearY":1.0})");
}

TEST(ValueJSONTest, NonFiniteNumbersAreRefusedAndTheStoredTextStays)
{
    struct Case {
        const char* name;
        std::function<bool(std::string&)> store;
    };
    PresentationContext context;
    context.vdsValue = notANumber;
    TextStyling styling {Weighted<double> {true, 0, infinity, 0}, true, TextAlignment::left, {}};
    const Case cases[] = {
        {"colour",
            [](std::string& text) {
                return storeValueJSON(text, RGBAColor {notANumber, 0, 0, 1}, "RGBAColour");
            }},
        {"weighted",
            [](std::string& text) { return storeValueJSON(text, Weighted<double> {-infinity}, "Weighted"); }},
        {"transform centre",
            [](std::string& text) {
                return storeValueJSON(
                    text, ObjectTransform {0, 0, 0, platform::Point {notANumber, 0}}, "ObjectTransform");
            }},
        {"presentation",
            [&](std::string& text) { return storeValueJSON(text, context, "PresentationContext"); }},
        {"text tracking", [&](std::string& text) { return storeValueJSON(text, styling, "TextStyling"); }},
        {"paint colour",
            [](std::string& text) {
                return storeValueJSON(text,
                    Paint {MonoAssignment::solid, TierAssignment::primary,
                        MultiAssignment::colour({0, 0, infinity, 1})},
                    "Paint");
            }},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::string stored = "previous";
        EXPECT_FALSE(testCase.store(stored));
        EXPECT_EQ(stored, "previous");
    }

    std::string stored = "previous";
    EXPECT_TRUE(storeValueJSON(stored, RGBAColor::white, "RGBAColour"));
    EXPECT_EQ(stored, R"({"alpha":1.0,"blue":1.0,"green":1.0,"red":1.0})");
    EXPECT_THROW(encodeValueJSON(RGBAColor {notANumber, 0, 0, 1}), platform::EncodingError);
}
