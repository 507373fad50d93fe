/*
 * Checks how settings are registered, read, clamped, stored and announced. Most tests use a
 * fixture with a store in its own temporary folder, so one test's writes never reach another. The
 * output-preference test cannot be handed a store, so it binds a named suite to its thread
 * instead. Many cases store a value of the wrong type or out of range and expect a fallback or a
 * bound.
 */
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/Settings/ColourData.h"
#include "OrvaneAppKit/Settings/DocumentDefaults.h"
#include "OrvaneAppKit/Settings/GeneralPreferences.h"
#include "OrvaneAppKit/Settings/OnionSkinPreferences.h"
#include "OrvaneAppKit/Settings/OutputPreferences.h"
#include "OrvaneAppKit/Settings/SettingsDefaults.h"
#include "OrvaneAppKit/Settings/SettingsValueTransformers.h"
#include "platform/foundation/NotificationCenter.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace OrvaneAppKit;
using OrvaneCore::Scale;
using platform::DefaultsValue;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    // Declared before the store, whose path is built from it; members are destroyed in reverse, so
    // the store also goes before its folder.
    OrvaneTestSupport::TemporaryDirectory folder;
    platform::UserDefaults defaults {folder / "defaults.json"};
};

} // namespace

TEST_F(SettingsTest, RegistrationAnswersFactoryValuesAndKeepsWhatTheUserSet)
{
    // Set before registration, to show that registering factory values does not overwrite a value
    // already stored.
    defaults.set("ORVGridSpacing", 25.0);
    SettingsDefaults::registerIn(defaults);
    EXPECT_EQ(GeneralPreferences::gridSpacing(defaults), 25.0);
    EXPECT_EQ(GeneralPreferences::gridSubdivisions(defaults), 4);
    EXPECT_EQ(GeneralPreferences::arrowKeyShiftIncrement(defaults), 10.0);
    EXPECT_FALSE(GeneralPreferences::centreGuidesDiagonal(defaults));
    EXPECT_TRUE(GeneralPreferences::highlightPathsOnHover(defaults));
    EXPECT_EQ(defaults.boolValue("Orvane.grid.snaps"), false);
    EXPECT_EQ(defaults.stringValue("Orvane.inspector.pane"), "document");
    EXPECT_EQ(defaults.doubleValue("Orvane.PreviewCellSize"), 120.0);
    EXPECT_EQ(defaults.doubleValue("Orvane.export.pngDPI"), 144.0);
    EXPECT_EQ(defaults.integerValue("ORVDocDefaultWeight"), 1);
    EXPECT_EQ(defaults.stringValue("Orvane.export.masterSet"), "allWeights");
    EXPECT_EQ(SettingsDefaults::factoryDictionaries().size(), 8u);

    // No key repeats across the dictionaries as shipped.
    std::size_t total = 0;
    for (const auto& dictionary : SettingsDefaults::factoryDictionaries())
        total += dictionary.size();
    // The merge drops repeats, so the sizes agree only when all keys differ: two dictionaries of
    // three keys sharing one would total 6 but merge to 5.
    EXPECT_EQ(SettingsDefaults::mergedFactoryDefaults().size(), total);
}

// A stored number is rounded and then held between 1 and the largest 64-bit integer, while text
// and NaN give the fallback of 4.
TEST_F(SettingsTest, GridSubdivisionsRoundClampAndSaturate)
{
    // The 2.5 row expects 3, so halves round up here and not to the even neighbour. The 1e300 and
    // infinity rows matter because converting such a double straight to an integer is undefined in
    // C++.
    const struct {
        DefaultsValue stored;
        std::int64_t expected;
    } cases[] = {
        {0, 1},
        {1, 1},
        {-3, 1},
        {2.5, 3},
        {2.4, 2},
        {"six", 4},
        {std::numeric_limits<double>::quiet_NaN(), 4},
        {1e300, std::numeric_limits<std::int64_t>::max()},
        {-1e300, 1},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<std::int64_t>::max()},
    };
    for (const auto& entry : cases) {
        // Each row overwrites the same key, so no row depends on the one before it.
        defaults.set("ORVGridSubdivisions", entry.stored);
        EXPECT_EQ(GeneralPreferences::gridSubdivisions(defaults), entry.expected);
    }
}

// Two outcomes are kept apart: a number that is too small is raised to the lower bound, while a
// value of the wrong type gives the fallback.
TEST_F(SettingsTest, RealReadersClampFromBelowAndFallBackOnWrongTypes)
{
    defaults.set("ORVGridSpacing", 0.2);
    defaults.set("ORVArrowKeyIncrement", 0.0);
    EXPECT_EQ(GeneralPreferences::gridSpacing(defaults), 0.5);
    EXPECT_EQ(GeneralPreferences::arrowKeyIncrement(defaults), 0.01);
    // Text is not a number at all, so spacing becomes 10.0 and not its lower bound of 0.5.
    defaults.set("ORVGridSpacing", "wide");
    defaults.set("ORVArrowKeyIncrement", "far");
    EXPECT_EQ(GeneralPreferences::gridSpacing(defaults), 10.0);
    EXPECT_EQ(GeneralPreferences::arrowKeyIncrement(defaults), 1.0);
    defaults.set("ORVGridSpacing", std::numeric_limits<double>::quiet_NaN());
    // NaN has the right type, so it ends at the lower bound of 0.5; grid subdivisions treat it
    // differently and use their fallback.
    EXPECT_EQ(GeneralPreferences::gridSpacing(defaults), 0.5);
    // An integer 0 does not count as false: the reader wants a real boolean and otherwise answers
    // true.
    defaults.set("ORVShowPathCornerHandles", 0);
    EXPECT_TRUE(GeneralPreferences::showPathCornerHandles(defaults));
}

TEST_F(SettingsTest, OnionSkinFreshUserAndModeTexts)
{
    // Nothing has been registered in this store, so these answers come from the readers' own
    // fallbacks.
    EXPECT_TRUE(OnionSkinPreferences::isEnabled(defaults));
    EXPECT_TRUE(OnionSkinPreferences::showsStrokeThickness(defaults));
    EXPECT_TRUE(OnionSkinPreferences::showsDivergingGeometry(defaults));
    EXPECT_EQ(storedOnionSkinMode(defaults), OnionSkinMode::onSelection);
    // Mode texts are matched with their case, so "Always" is unknown and the mode stays
    // onSelection.
    defaults.set("Orvane.onion.mode", "Always");
    EXPECT_EQ(storedOnionSkinMode(defaults), OnionSkinMode::onSelection);

    int posts = 0;
    auto observer = platform::NotificationCenter::defaultCenter().addObserver(
        std::string(OnionSkinPreferences::didChangeNotification), nullptr,
        [&](const platform::Notification&) { ++posts; });
    // Storing through this function writes the lower-case text and posts once; the direct writes
    // to the store around it are not counted as posts.
    storeOnionSkinMode(OnionSkinMode::always, defaults);
    EXPECT_EQ(storedOnionSkinMode(defaults), OnionSkinMode::always);
    EXPECT_EQ(defaults.stringValue("Orvane.onion.mode"), "always");
    EXPECT_EQ(posts, 1);
    // The text "no" is not a boolean and leaves the setting on; only a stored false turns it off.
    defaults.set("Orvane.onion.enabled", "no");
    EXPECT_TRUE(OnionSkinPreferences::isEnabled(defaults));
    defaults.set("Orvane.onion.enabled", false);
    EXPECT_FALSE(OnionSkinPreferences::isEnabled(defaults));
}

TEST_F(SettingsTest, PresentationFromDocumentDefaults)
{
    SettingsDefaults::registerIn(defaults);
    auto fresh = presentationFromDocumentDefaults(defaults);
    EXPECT_EQ(fresh.canvasColourScheme, OrvaneCore::CanvasColorScheme::system);
    EXPECT_EQ(fresh.weight, OrvaneCore::Weight::regular);
    EXPECT_EQ(fresh.previewText, "Hello World");
    EXPECT_TRUE(fresh.previewTextEnabled);
    EXPECT_EQ(fresh.paletteColours, OrvaneCore::PaletteColors {});
    EXPECT_EQ(fresh.canvasCustomBackground, OrvaneCore::RGBAColor::white);

    // Every index here lies outside its menu, for example size 5 with three scales, and each falls
    // back separately without spoiling the others.
    defaults.set("ORVDocDefaultSize", 5);
    defaults.set("ORVDocDefaultWeight", -1);
    defaults.set("ORVDocDefaultRenderMode", 4);
    defaults.set("ORVDocDefaultCanvasScheme", 9);
    // Data that does not decode to a colour leaves the background white.
    defaults.set("ORVDocDefaultBackground", platform::dataFromString("not a colour"));
    defaults.set("ORVDocDefaultTint", archivedColourData(platform::Color::genericGray(0.5, 1)));
    auto odd = presentationFromDocumentDefaults(defaults);
    EXPECT_EQ(odd.scale, Scale::small);
    EXPECT_EQ(odd.weight, OrvaneCore::Weight::regular);
    EXPECT_EQ(odd.renderMode, OrvaneCore::RenderMode::monochrome);
    EXPECT_EQ(odd.canvasColourScheme, OrvaneCore::CanvasColorScheme::system);
    EXPECT_EQ(odd.canvasCustomBackground, OrvaneCore::RGBAColor::white);
    // A grey arrives converted to sRGB: three equal channels.
    EXPECT_NEAR(odd.tintColour.red, odd.tintColour.green, 1e-9);
    EXPECT_NEAR(odd.tintColour.green, odd.tintColour.blue, 1e-9);

    // The highest valid indexes: 3 is the custom scheme and 2 the large scale.
    defaults.set("ORVDocDefaultCanvasScheme", 3);
    defaults.set("ORVDocDefaultSize", 2);
    EXPECT_EQ(
        presentationFromDocumentDefaults(defaults).canvasColourScheme, OrvaneCore::CanvasColorScheme::custom);
    EXPECT_EQ(presentationFromDocumentDefaults(defaults).scale, Scale::large);

    OrvaneTestSupport::TemporaryDirectory other;
    // This store has no registered values, so the preview text must come from the reader itself.
    platform::UserDefaults empty {other / "defaults.json"};
    EXPECT_EQ(presentationFromDocumentDefaults(empty).previewText, "Hello World");
}

TEST(OutputPreferencesTest, ReadersSettersNoticeAndSyncFormat)
{
    // Readers and setters take no store argument, so this override, which lasts until the test
    // ends, is what steers them to the test suite.
    OutputPreferences::SuiteOverride suite("output-preferences-test");
    auto& defaults = OutputPreferences::defaults();
    // An override whose suite cannot be opened falls back to the standard defaults. The assertion
    // ends the test then, before anything is written there.
    ASSERT_NE(&defaults, &platform::UserDefaults::standard());
    int posts = 0;
    auto observer = platform::NotificationCenter::defaultCenter().addObserver(
        std::string(OutputPreferences::didChange), nullptr, [&](const platform::Notification&) {
            ++posts;
            // Posted after the new value can be read.
            EXPECT_EQ(OutputPreferences::syncFormat(), "sfSymbols6/allWeights");
        });

    // Both texts narrowly miss the exact spelling, one by its number and one by its capital, so
    // each reader gives its other value. Writing straight to the store posts nothing, which keeps
    // the count at 0 until the setter runs.
    defaults.set("Orvane.export.templateVersion", "sfSymbols8");
    defaults.set("Orvane.export.masterSet", "ThreeSmallWeights");
    EXPECT_EQ(OutputPreferences::templateVersion(), OrvaneCore::SFTemplateVersion::sfSymbols7);
    EXPECT_EQ(OutputPreferences::masterSet(), OrvaneCore::SFMasterSet::allWeights);
    EXPECT_EQ(OutputPreferences::syncFormat(), "sfSymbols7/allWeights");

    OutputPreferences::setTemplateVersion(OrvaneCore::SFTemplateVersion::sfSymbols6);
    EXPECT_EQ(posts, 1);
    // The observer expects "sfSymbols6/allWeights", which stops being true with the next setter,
    // so it has to be cancelled first.
    observer.cancel();
    OutputPreferences::setMasterSet(OrvaneCore::SFMasterSet::threeSmallWeights);
    EXPECT_EQ(OutputPreferences::syncFormat(), "sfSymbols6/threeSmallWeights");

    // Three small weights are in force from here, yet the small scale still gives no notice.
    EXPECT_FALSE(OutputPreferences::warnsApproximateSizes(Scale::small));
    const auto notice = OutputPreferences::warnsApproximateSizes(Scale::medium);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->title, "Medium/Large canvas view is approximate");
    // Switching the warning off silences the large scale even with three small weights.
    OutputPreferences::setApproximateSizesWarningEnabled(false);
    EXPECT_FALSE(OutputPreferences::warnsApproximateSizes(Scale::large));
    // The warning is switched on again so that the last check depends on the master set alone.
    OutputPreferences::setApproximateSizesWarningEnabled(true);
    OutputPreferences::setMasterSet(OrvaneCore::SFMasterSet::allWeights);
    EXPECT_FALSE(OutputPreferences::warnsApproximateSizes(Scale::large));
}

TEST(ColourDataTest, RoundTripsAndRefusesOtherData)
{
    const auto colour = platform::Color::sRGB(0.25, 0.5, 0.75, 0.5);
    EXPECT_EQ(unarchivedColour(archivedColourData(colour)), colour);
    // Well-formed JSON of the wrong kind is refused, as are a colour with too few components and
    // empty data below.
    EXPECT_FALSE(unarchivedColour(platform::dataFromString("\"text\"")));
    EXPECT_FALSE(unarchivedColour(
        platform::dataFromString(R"({"colourSpace":"kCGColorSpaceSRGB","components":[1,2]})")));
    EXPECT_FALSE(unarchivedColour({}));
}

TEST(SettingsValueTransformersTest, ColourDataAndCustomScheme)
{
    using namespace SettingsValueTransformers;
    const auto colour = platform::Color::sRGB(0.1, 0.2, 0.3, 1);
    EXPECT_EQ(colourFromStoredValue(storedValueFromColour(colour)), colour);
    EXPECT_FALSE(colourFromStoredValue(DefaultsValue("red")));
    EXPECT_FALSE(storedValueFromColour(std::nullopt));
    // Index 3 is the custom scheme, so the three below it must answer true, as must a missing
    // value.
    for (const int index : {0, 1, 2})
        EXPECT_TRUE(schemeIsNotCustom(DefaultsValue(index)));
    EXPECT_TRUE(schemeIsNotCustom(std::nullopt));
    EXPECT_FALSE(schemeIsNotCustom(DefaultsValue(3)));
}
