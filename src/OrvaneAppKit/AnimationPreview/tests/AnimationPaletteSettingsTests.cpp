/*
 * Checks the palette settings both as text and against a live preview state. The first three tests
 * use plain values: missing keys are tolerated, wrong ones are rejected, and good settings survive
 * a round trip. The last test hands settings to a state on a manual queue and reads them back,
 * which shows that the state's own rules still have their say.
 */
#include "OrvaneAppKit/AnimationPreview/AnimationPaletteSettings.h"
#include "OrvaneAppKit/AnimationPreview/AnimationPreviewState.h"
#include "platform/foundation/ManualMainQueue.h"

#include <gtest/gtest.h>
#include <limits>

using namespace OrvaneAppKit;

TEST(AnimationPaletteSettingsTest, DecodingIsLenientAboutAbsenceAndStrictAboutContent)
{
    // Empty text and an empty object differ: the first holds no settings at all, the second holds
    // settings with each field at its default.
    EXPECT_EQ(AnimationPaletteSettings::decoded(""), std::nullopt);
    EXPECT_EQ(AnimationPaletteSettings::decoded("{}"), AnimationPaletteSettings::defaults());
    auto black = AnimationPaletteSettings::defaults();
    black.weight = PreviewWeight::black;
    EXPECT_EQ(AnimationPaletteSettings::decoded(R"({"weight":"black"})"), black);
    // A null counts as absent, and an unknown key is skipped even when it holds an object.
    EXPECT_EQ(AnimationPaletteSettings::decoded(R"({"mode":null,"future":{"a":1}})"),
        AnimationPaletteSettings::defaults());
    // One bad field rejects the whole text instead of falling back for that field alone. The id
    // fails for want of the type prefix that the escaped form below carries.
    for (const char* bad : {R"({"mode":3})", R"({"weight":"extraBold"})", R"({"choice":{"kind":"spin"}})",
             R"({"replaceVariantID":"00000000-0000-0000-0000-00000000000A"})", "not json", "[]", "\xff\xfe"})
        EXPECT_EQ(AnimationPaletteSettings::decoded(bad), std::nullopt) << bad;
    // The encoder escapes the slash; both forms read.
    const auto escaped = AnimationPaletteSettings::decoded(
        R"({"replaceVariantID":"VariantModel\/00000000-0000-0000-0000-00000000000A"})");
    ASSERT_TRUE(escaped);
    EXPECT_EQ(escaped->replaceVariantID->stringValue(), "VariantModel/00000000-0000-0000-0000-00000000000A");
}

TEST(AnimationPaletteSettingsTest, EncodingRoundTripsAndLeavesAnAbsentTargetOut)
{
    auto settings = AnimationPaletteSettings::defaults();
    EXPECT_EQ(settings.jsonString().find("replaceVariantID"), std::string::npos);
    settings.mode = PreviewMode::palette;
    settings.choice.kind = AnimationEffectKind::replace;
    settings.choice.speed = 2.5;
    settings.replaceDirection = AnimationReplaceDirection::from;
    settings.replaceVariantID
        = KQFile::ModelID::fromString("AlternateModel/00000000-0000-0000-0000-0000000000B2");
    const std::string text = settings.jsonString();
    EXPECT_NE(text.find("replaceVariantID"), std::string::npos);
    EXPECT_EQ(AnimationPaletteSettings::decoded(text), settings);

    auto faster = settings;
    faster.choice.speed = 3;
    EXPECT_NE(faster, settings);
}

TEST(AnimationPaletteSettingsTest, ANumberWithoutAJSONFormGivesNoTextRatherThanAnEmptyOne)
{
    auto settings = AnimationPaletteSettings::defaults();
    // JSON has no infinity, so this one field sinks the whole encoding. A caller that must tell
    // failure from text should ask encoded().
    settings.choice.repeatDelay = std::numeric_limits<double>::infinity();
    EXPECT_EQ(settings.encoded(), std::nullopt);
    EXPECT_EQ(settings.jsonString(), "");
}

TEST(AnimationPaletteSettingsTest, ApplyingTakesTheStateThroughItsChoiceHandling)
{
    auto queue = std::make_shared<platform::ManualMainQueue>();
    AnimationPreviewState state(queue);
    state.setSymbol(std::make_shared<const LoadedSymbol>());
    AnimationChoice repeating;
    repeating.repeatMode = AnimationRepeatMode::continuous;
    state.setChoice(repeating);
    state.play();
    ASSERT_TRUE(state.continuousRunning());

    auto settings = AnimationPaletteSettings::defaults();
    settings.weight = PreviewWeight::heavy;
    settings.choice.kind = AnimationEffectKind::variableColour;
    // Variable colour does not offer this mode, so the settings read back from the state differ
    // from the applied ones in this field alone.
    settings.choice.layerMode = AnimationLayerMode::byLayer;
    settings.replaceVariantID
        = KQFile::ModelID::fromString("VariantModel/00000000-0000-0000-0000-00000000000A");
    settings.apply(state);
    EXPECT_FALSE(state.continuousRunning()) << "a new kind stops the running preview";
    EXPECT_EQ(state.choice().layerMode, AnimationLayerMode::wholeSymbol);
    EXPECT_EQ(state.weight(), PreviewWeight::heavy);
    auto expected = settings;
    expected.choice.layerMode = AnimationLayerMode::wholeSymbol;
    EXPECT_EQ(AnimationPaletteSettings::of(state), expected);
}
