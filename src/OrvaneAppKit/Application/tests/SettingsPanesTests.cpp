/*
 * Tests the settings panes from their identifiers and selection through to the effect of stored
 * values on open documents. Preferences pass from a UserDefaults file in a temporary folder
 * through applyGeneralPreferences into a view model's engine and tool context. Factory values are
 * registered before the general preferences are set and applied. The document defaults pane is
 * held against the factory key list, so that a key added to one and not to the other fails here.
 */
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/Application/SettingsPanes.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CompileStore/tests/ManualQueueFixture.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/Settings/DocumentDefaults.h"
#include "OrvaneAppKit/Settings/GeneralPreferences.h"
#include "OrvaneAppKit/Settings/SettingsDefaults.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/ToolContextFactory.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using OrvaneAppKit::SettingsPane;
using OrvaneAppKit::SettingsPanes;

TEST(SettingsPanesTest, IdentifiersMapToPanesInTabOrder)
{
    // The round trip fails if two panes share an identifier, since one of them would then come
    // back as the other.
    for (auto pane : SettingsPanes::allCases)
        EXPECT_EQ(SettingsPanes::fromRawValue(SettingsPanes::rawValue(pane)), pane);
    EXPECT_EQ(SettingsPanes::rawValue(SettingsPane::documentDefaults), "documentDefaults");
    EXPECT_EQ(SettingsPanes::label(SettingsPane::iconSources), "Icon Sources");
    EXPECT_EQ(SettingsPanes::fromRawValue("advanced"), std::nullopt);
}

TEST(SettingsPanesTest, ReselectingThePaneDoesNothingAndPanesAreMadeOnce)
{
    // The flag is true only the first time a pane is shown, which is when it has to be made.
    std::vector<std::pair<SettingsPane, bool>> shown;
    OrvaneAppKit::SettingsPaneSelection selection(
        [&](SettingsPane pane, bool first) { shown.emplace_back(pane, first); });
    // Four calls give three callbacks: the repeated general returns false and reports nothing, and
    // the return to general is reported with false because the pane exists by then.
    EXPECT_TRUE(selection.select(SettingsPane::general));
    EXPECT_FALSE(selection.select(SettingsPane::general));
    EXPECT_TRUE(selection.select(SettingsPane::output));
    EXPECT_TRUE(selection.select(SettingsPane::general));
    EXPECT_EQ(shown,
        (std::vector<std::pair<SettingsPane, bool>> {
            {SettingsPane::general, true}, {SettingsPane::output, true}, {SettingsPane::general, false}}));
    EXPECT_EQ(selection.current(), SettingsPane::general);
}

TEST(SettingsPanesTest, UpdatesPaneVersionLabel)
{
    using OrvaneAppKit::UpdaterStatus;
    // A missing version leaves the build number alone, and with both missing a dash takes their
    // place.
    EXPECT_EQ(UpdaterStatus::versionLabel("0.1.0", "7"), "Version 0.1.0 (7)");
    EXPECT_EQ(UpdaterStatus::versionLabel(std::nullopt, "7"), "Version build 7");
    EXPECT_EQ(UpdaterStatus::versionLabel(std::nullopt, std::nullopt), "Version \u2014");
}

class GeneralPreferencesApplyTest : public OrvaneAppKitTests::ManualQueueFixture { };

TEST_F(GeneralPreferencesApplyTest, GridEightWithFourSubdivisionsSnapsEveryDocumentToTwoPoints)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    platform::UserDefaults defaults(folder / "defaults.json");
    OrvaneAppKit::SettingsDefaults::registerIn(defaults);
    std::vector<std::shared_ptr<OrvaneAppKit::OrvaneViewModel>> documents;
    // Two documents, so that a setting which reached only one of them would be noticed.
    for (const char* name : {"a", "b"}) {
        auto controller = OrvaneCore::OrvaneModelController::create();
        OrvaneCore::SampleSymbol::populate(*controller, name);
        documents.push_back(OrvaneAppKit::OrvaneViewModel::make(controller));
    }
    // Eight points split into four subdivisions give a snapping step of 8 / 4 = 2 points both
    // ways.
    defaults.set(OrvaneAppKit::GeneralPreferences::gridSpacingKey, 8.0);
    defaults.set(OrvaneAppKit::GeneralPreferences::gridSubdivisionsKey, std::int64_t {4});
    defaults.set(OrvaneAppKit::GeneralPreferences::arrowKeyIncrementKey, 3.0);
    for (const auto& viewModel : documents) {
        // Read before applying, as the count must go up by exactly one: no rise would leave the
        // old snap geometry in use, and a larger one would mean the grid was set more than once.
        const auto generation = viewModel->engine()->snapping().snapGeometryGeneration();
        SettingsPanes::applyGeneralPreferences(*viewModel, defaults);
        const auto& grid = viewModel->engine()->snapping().grid();
        ASSERT_TRUE(grid);
        EXPECT_DOUBLE_EQ(grid->spacing.width, 2);
        EXPECT_DOUBLE_EQ(grid->spacing.height, 2);
        EXPECT_EQ(grid->overridePolicy, KQCanvasCore::GridSnap::OverridePolicy::hardQuantize);
        EXPECT_DOUBLE_EQ(viewModel->contextFactory()->nudgeStep, 3);
        EXPECT_EQ(viewModel->engine()->snapping().snapGeometryGeneration(), generation + 1);
    }
}

TEST_F(GeneralPreferencesApplyTest, TheOutlineAndEraseFlagsReachTheEditorEngine)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    platform::UserDefaults defaults(folder / "defaults.json");
    OrvaneAppKit::SettingsDefaults::registerIn(defaults);
    auto controller = OrvaneCore::OrvaneModelController::create();
    OrvaneCore::SampleSymbol::populate(*controller, "a");
    // The test makes the engine itself and keeps a pointer to it, so it can read the flags after
    // the view model has taken it.
    OrvaneAppKit::OrvaneViewModel::Services services;
    auto engine = std::make_shared<OrvaneAppKit::OrvaneLayoutEngine>();
    services.engine = engine;
    const auto viewModel = OrvaneAppKit::OrvaneViewModel::make(controller, services);
    // Both flags start out on; otherwise the false values stored below could pass without having
    // been applied.
    ASSERT_TRUE(engine->outlinesInvisibleShapes());
    ASSERT_TRUE(engine->eraseErasesGrid());

    defaults.set(OrvaneAppKit::GeneralPreferences::outlineInvisibleShapesKey, false);
    defaults.set(OrvaneAppKit::GeneralPreferences::eraseErasesGridKey, false);
    SettingsPanes::applyGeneralPreferences(*viewModel, defaults);
    EXPECT_FALSE(engine->outlinesInvisibleShapes());
    EXPECT_FALSE(engine->eraseErasesGrid());
}

TEST(SettingsPanesTest, TheDocumentDefaultsPaneEditsEachNewDocumentKeyOnce)
{
    using OrvaneAppKit::DocumentDefaults;
    using OrvaneAppKit::DocumentDefaultsPane;
    using Kind = OrvaneAppKit::DocumentDefaultsRow::Kind;
    std::set<std::string> keys;
    for (const auto& row : DocumentDefaultsPane::rows()) {
        // insert reports false for a key already in the set, so a second row for the same key
        // fails here.
        EXPECT_TRUE(keys.insert(std::string(row.key)).second) << row.key;
        // Holds both ways: a popup must have items, and a row of any other kind must have none.
        EXPECT_EQ(row.kind == Kind::popup, !row.items.empty()) << row.key;
    }
    std::set<std::string> factory;
    for (const auto& [key, value] : DocumentDefaults::factoryDefaults())
        factory.insert(key);
    // Comparing whole sets catches a factory key without a row as well as a row without a factory
    // key.
    EXPECT_EQ(keys, factory) << "every new-document key, and nothing else";
    const auto rows = DocumentDefaultsPane::rows();
    EXPECT_EQ(rows.front().items.size(), 4u) << "system, light, dark, custom";
    // The position in the list is the number stored for the scheme: Custom is at index 3, the
    // value that reveals the custom background further down.
    EXPECT_EQ(rows.front().items[3], "Custom");

    OrvaneTestSupport::TemporaryDirectory folder;
    platform::UserDefaults defaults(folder / "defaults.json");
    // Nothing stored shows the factory colours; a stored one reads back; bytes that hold no colour
    // show the factory colour again.
    EXPECT_EQ(
        DocumentDefaultsPane::colour(defaults, DocumentDefaults::backgroundKey), platform::Color::white());
    const auto teal = platform::Color::sRGB(0, 0.5, 0.5, 1);
    DocumentDefaultsPane::setColour(defaults, DocumentDefaults::tintKey, teal);
    EXPECT_EQ(DocumentDefaultsPane::colour(defaults, DocumentDefaults::tintKey), teal);
    // Reads the stored colour by the path a new document uses, so the pane and the document must
    // agree on its format.
    EXPECT_EQ(OrvaneAppKit::presentationFromDocumentDefaults(defaults).tintColour,
        (OrvaneCore::RGBAColor {0, 0.5, 0.5, 1}))
        << "a new document takes it";
    // The factory colour depends on the key: black here, where the background above falls back to
    // white.
    defaults.set(DocumentDefaults::monochromeKey, platform::dataFromString("not a colour"));
    EXPECT_EQ(
        DocumentDefaultsPane::colour(defaults, DocumentDefaults::monochromeKey), platform::Color::black());

    // The custom background is hidden with nothing stored and with 2, and shown with 3, so the
    // test covers both directions of the change.
    EXPECT_TRUE(DocumentDefaultsPane::customBackgroundHidden(defaults));
    defaults.set(DocumentDefaults::canvasSchemeKey, std::int64_t {3});
    EXPECT_FALSE(DocumentDefaultsPane::customBackgroundHidden(defaults));
    defaults.set(DocumentDefaults::canvasSchemeKey, std::int64_t {2});
    EXPECT_TRUE(DocumentDefaultsPane::customBackgroundHidden(defaults));
}

} // namespace
