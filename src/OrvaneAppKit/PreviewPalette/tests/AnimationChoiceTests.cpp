/*
 * Checks the animation settings as a value: their defaults, their JSON form in both directions,
 * the raw names of their enumerations, the predicates that depend on the effect kind, and equality
 * with its matching hash. Records are built by hand, sent through the platform encoder and
 * decoder, and compared whole with operator==, so a field lost on the way shows up as an
 * inequality.
 */
#include "OrvaneAppKit/PreviewPalette/AnimationChoice.h"
#include "platform/foundation/JSONDecoder.h"
#include "platform/foundation/JSONEncoder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace OrvaneAppKit;

namespace {

// Turns any std::exception from the decoder into nullopt, so a table can state acceptance as a
// plain bool. The reason for a rejection is lost.
std::optional<AnimationChoice> decoded(std::string_view text)
{
    try {
        return platform::JSONDecoder {}.decode<AnimationChoice>(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

TEST(AnimationChoiceTest, AnEmptyObjectIsTheDefaultChoiceAndItRoundTrips)
{
    const auto empty = decoded("{}");
    ASSERT_TRUE(empty);
    const AnimationChoice defaults;
    EXPECT_EQ(*empty, defaults);
    EXPECT_EQ(defaults.kind, AnimationEffectKind::bounce);
    EXPECT_EQ(defaults.replaceStyle, AnimationReplaceStyle::downUp)
        << "the one default that is not the first case";
    EXPECT_EQ(defaults.variableValue, 1);
    EXPECT_EQ(defaults.repeatDelay, 1);
    EXPECT_EQ(defaults.speed, 1);

    // Every field away from its default, so that a field the decoder drops cannot pass.
    AnimationChoice changed;
    changed.kind = AnimationEffectKind::wiggle;
    changed.upDown = AnimationUpDown::down;
    changed.wiggleDirection = AnimationWiggleDirection::custom;
    changed.wiggleCustomAngle = 37.5;
    changed.rotateDirection = AnimationRotateDirection::anticlockwise;
    changed.layerMode = AnimationLayerMode::individually;
    changed.breatheStyle = AnimationBreatheStyle::pulse;
    changed.replaceStyle = AnimationReplaceStyle::offUp;
    changed.variableFillRule = AnimationVariableFillRule::iterative;
    changed.variableReversing = true;
    changed.variableHideInactive = true;
    changed.variableValue = 0.4;
    changed.repeatMode = AnimationRepeatMode::withDelay;
    changed.repeatDelay = 2.5;
    changed.speed = 0.25;
    const std::string text = platform::JSONEncoder {}.encode(changed);
    // The round trip below would still pass if a key were renamed in both directions, yet settings
    // saved under the old name would no longer be found. The opening quote and the colon keep a
    // key from matching inside a longer one or a value.
    for (const char* key : {"kind", "upDown", "wiggleDirection", "wiggleCustomAngle", "rotateDirection",
             "layerMode", "breatheStyle", "replaceStyle", "variableFillRule", "variableReversing",
             "variableHideInactive", "variableValue", "repeatMode", "repeatDelay", "speed"})
        EXPECT_NE(text.find(std::string("\"") + key + "\":"), std::string::npos) << key;
    const auto back = decoded(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, changed);
    EXPECT_EQ(back->repeatDelay, 2.5);
}

TEST(AnimationChoiceTest, ReadingIsLenientAboutAbsenceAndStrictAboutContent)
{
    // A missing or null key keeps the default and an unknown key is skipped, but a value that is
    // present must match exactly in type and case: "1" is no number, 1 is no bool and true is no
    // speed.
    const struct {
        const char* json;
        bool decodes;
    } cases[] {
        {R"({"kind":"variableColour"})", true},
        {R"({"kind":"variablecolour"})", false},
        {R"({"kind":"VariableColour"})", false},
        {R"({"replaceStyle":null})", true},
        {R"({"variableValue":"1"})", false},
        {R"({"variableReversing":1})", false},
        {R"({"speed":true})", false},
        {R"({"someFutureOption":[1,2,3],"kind":"pulse"})", true},
        {R"([])", false},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(decoded(entry.json).has_value(), entry.decodes) << entry.json;
    EXPECT_EQ(decoded(R"({"kind":"variableColour"})")->kind, AnimationEffectKind::variableColour);
    // has_value() alone would not show which value null leaves behind; it must be the default
    // downUp, not the first case.
    EXPECT_EQ(decoded(R"({"replaceStyle":null})")->replaceStyle, AnimationReplaceStyle::downUp);
}

TEST(AnimationChoiceTest, RawValuesAndPredicates)
{
    // The raw name is the enumerator's own spelling. The Swift spelling counterClockwise, which
    // the snippets use for the same direction, is not accepted when reading.
    EXPECT_EQ(platform::fromRawValue<AnimationWiggleDirection>("counterClockwise"), std::nullopt);
    EXPECT_EQ(platform::fromRawValue<AnimationWiggleDirection>("anticlockwise"),
        AnimationWiggleDirection::anticlockwise);
    const auto kinds = platform::allCases<AnimationEffectKind>();
    ASSERT_EQ(kinds.size(), 12u);
    EXPECT_EQ(kinds.front(), AnimationEffectKind::appear);
    EXPECT_EQ(kinds.back(), AnimationEffectKind::disappear);
    EXPECT_EQ(displayName(AnimationEffectKind::variableColour), "Variable Colour");
    EXPECT_EQ(displayName(AnimationWiggleDirection::automatic), "Automatic (symbol default)");
    for (const auto kind : kinds) {
        const auto raw = platform::rawValue(kind);
        EXPECT_EQ(platform::fromRawValue<AnimationEffectKind>(raw), kind);
        // The expected answers are spelled out here and compared for all twelve kinds, so a kind
        // that wrongly answers true is caught as well. Disappear belongs to both groups, drawOff
        // only to the hidden ones.
        const bool upDown = kind == AnimationEffectKind::appear || kind == AnimationEffectKind::bounce
            || kind == AnimationEffectKind::scale || kind == AnimationEffectKind::disappear;
        EXPECT_EQ(usesUpDown(kind), upDown) << raw;
        EXPECT_EQ(leavesSymbolHidden(kind),
            kind == AnimationEffectKind::drawOff || kind == AnimationEffectKind::disappear)
            << raw;
    }
    // The custom direction stays set while the kind changes: it has no effect under rotate and
    // counts again once the kind is wiggle.
    AnimationChoice choice;
    choice.wiggleDirection = AnimationWiggleDirection::custom;
    choice.kind = AnimationEffectKind::rotate;
    EXPECT_FALSE(choice.usesCustomWiggleAngle());
    choice.kind = AnimationEffectKind::wiggle;
    EXPECT_TRUE(choice.usesCustomWiggleAngle());
}

TEST(AnimationChoiceTest, EqualityIsNumericOverEveryField)
{
    AnimationChoice a;
    AnimationChoice b;
    b.wiggleCustomAngle = 10;
    EXPECT_NE(a, b) << "the angle counts even when the direction is automatic";
    // -0.0 equals 0.0 but has other bits, so a hash taken over the raw bytes would give two equal
    // records different hashes and break unordered containers.
    b.wiggleCustomAngle = -0.0;
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<AnimationChoice> {}(a), std::hash<AnimationChoice> {}(b));
    // A NaN is unequal to itself, and so is the whole record that holds it; comparing such a
    // record with its own copy reports a difference.
    b.speed = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(b, b);
    EXPECT_FALSE(b.isFinite());
    EXPECT_THROW(platform::JSONEncoder {}.encode(b), std::exception) << "no JSON form for a NaN";
}
