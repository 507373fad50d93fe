/*
 * Checks how stored preferences reach the layout engine when they are applied. Every test gets its
 * own settings file in a temporary folder and a new engine, changes one or both, applies the
 * preferences and reads the engine's state back.
 */
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/EditorEngine/SnappingPreferences.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

class SnappingPreferencesTest : public ::testing::Test {
protected:
    // Declared before the settings because their path is built from it; members are destroyed in
    // reverse order, so the folder also outlives them.
    OrvaneTestSupport::TemporaryDirectory folder;
    platform::UserDefaults settings {folder.path() / "defaults.json"};
    OrvaneLayoutEngine engine;

    // Connects just before applying, so only notifications raised by that one call are counted.
    int changesWhileApplying()
    {
        int changes = 0;
        auto token = engine.didChange().connect([&](const auto&) { ++changes; });
        SnappingPreferences::apply(engine, settings);
        return changes;
    }
};

TEST_F(SnappingPreferencesTest, AFreshInstallationShowsTheGridAndSnapsToSmartGuidesOnly)
{
    settings.registerDefaults(SnappingPreferences::defaults());
    // Snapping and the guide lock start opposite to the expected results, so the test can't pass
    // unless apply really sets them.
    engine.snapping().setSnappingEnabled(false);
    engine.guidesLocked = true;
    SnappingPreferences::apply(engine, settings);
    EXPECT_TRUE(engine.isGridVisible());
    EXPECT_FALSE(engine.snapping().snapsToGrid());
    EXPECT_TRUE(engine.snapping().snappingEnabled());
    EXPECT_FALSE(engine.guidesLocked);
}

TEST_F(SnappingPreferencesTest, SmartGuidesSnapWithoutAnyRegistrationAndStoredValuesWin)
{
    // A missing smart guides value counts as on, while a missing grid value counts as off.
    engine.snapping().setSnappingEnabled(false);
    SnappingPreferences::apply(engine, settings);
    EXPECT_TRUE(engine.snapping().snappingEnabled());
    EXPECT_FALSE(engine.isGridVisible()) << "absent reads as false";
    settings.set(SnappingPreferences::smartGuidesKey, false);
    settings.set(SnappingPreferences::guidesLockedKey, true);
    SnappingPreferences::apply(engine, settings);
    EXPECT_FALSE(engine.snapping().snappingEnabled());
    EXPECT_TRUE(engine.guidesLocked);
}

TEST_F(SnappingPreferencesTest, DrawingPreferencesRedrawOnlyWhenTheyChange)
{
    settings.set(SnappingPreferences::outlineInvisibleShapesKey, engine.outlinesInvisibleShapes());
    settings.set(SnappingPreferences::eraseErasesGridKey, engine.eraseErasesGrid());
    // The first call settles all the other preferences. The second then gives a baseline, which
    // need not be zero.
    SnappingPreferences::apply(engine, settings);
    const int unchanged = changesWhileApplying();
    settings.set(SnappingPreferences::outlineInvisibleShapesKey, !engine.outlinesInvisibleShapes());
    settings.set(SnappingPreferences::eraseErasesGridKey, !engine.eraseErasesGrid());
    // Taken before applying, because afterwards the engine already holds the new value.
    const bool outlines = !engine.outlinesInvisibleShapes();
    EXPECT_EQ(changesWhileApplying(), unchanged + 2) << "one change for each";
    EXPECT_EQ(engine.outlinesInvisibleShapes(), outlines);
}

} // namespace
} // namespace OrvaneAppKit
