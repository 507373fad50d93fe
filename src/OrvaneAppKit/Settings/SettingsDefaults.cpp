/*
 * Builds the table of factory values that settings fall back on and hands it to a defaults store.
 * Each group of settings supplies a dictionary, the list fixes their order, and the merge folds
 * them into one dictionary that is registered in a single call. Nothing here reads or writes a
 * value the user has set.
 */
#include "OrvaneAppKit/Settings/SettingsDefaults.h"

#include "OrvaneAppKit/Settings/DocumentDefaults.h"
#include "OrvaneAppKit/Settings/GeneralPreferences.h"
#include "OrvaneAppKit/Settings/OnionSkinPreferences.h"
#include "OrvaneAppKit/Settings/OutputPreferences.h"

namespace OrvaneAppKit {

platform::DefaultsValue::Dictionary snappingPreferenceDefaults()
{
    return {
        {"Orvane.grid.visible", true},
        {"Orvane.grid.snaps", false},
        {"Orvane.snap.smartGuides", true},
        {"Orvane.guides.locked", false},
    };
}

platform::DefaultsValue::Dictionary paletteDefaults()
{
    return {
        {"Orvane.inspector.shown", true},
        {"Orvane.inspector.pane", "document"},
        {"Orvane.inspector.documentSubTab", 0},
        {"Orvane.inspector.animationSubTab", 0},
        {"Orvane.layers.shown", true},
        {"Orvane.align.shown", false},
        {"Orvane.preview.shown", false},
        {"Orvane.animationPreview.shown", false},
    };
}

std::vector<platform::DefaultsValue::Dictionary> SettingsDefaults::factoryDictionaries()
{
    // The order matters only if a key appears twice: the merge keeps the value met first, so
    // moving an entry up gives it precedence.
    return {
        GeneralPreferences::factoryDefaults(),
        snappingPreferenceDefaults(),
        OnionSkinPreferences::factoryDefaults(),
        paletteDefaults(),
        {{"Orvane.PreviewCellSize", 120.0}},
        DocumentDefaults::factoryDefaults(),
        OutputPreferences::factoryDefaults(),
        {{"Orvane.export.pngDPI", 144.0}},
    };
}

platform::DefaultsValue::Dictionary SettingsDefaults::mergedFactoryDefaults()
{
    platform::DefaultsValue::Dictionary merged;
    for (const auto& dictionary : factoryDictionaries()) {
        // try_emplace leaves a key that is already present alone; plain assignment would let the
        // later dictionary win.
        for (const auto& [key, value] : dictionary)
            merged.try_emplace(key, value);
    }
    return merged;
}

void SettingsDefaults::registerIn(platform::UserDefaults& defaults)
{
    defaults.registerDefaults(mergedFactoryDefaults());
}

} // namespace OrvaneAppKit
