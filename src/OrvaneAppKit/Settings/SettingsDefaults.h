// The one registration of every setting's factory value, run at launch before anything reads a
// setting: the editor, snapping, onion-skin, palette, preview, new-document, output and PNG-export
// keys. Values the user set stay in force; the factory values answer only for keys never set.
#pragma once

#include "platform/foundation/DefaultsValue.h"
#include "platform/foundation/UserDefaults.h"

#include <vector>

namespace OrvaneAppKit {

// The grid, snapping and guide-lock settings of the canvas.
platform::DefaultsValue::Dictionary snappingPreferenceDefaults();
// Which palettes and inspector panes are shown.
platform::DefaultsValue::Dictionary paletteDefaults();

struct SettingsDefaults {
    // The eight dictionaries in registration order.
    static std::vector<platform::DefaultsValue::Dictionary> factoryDictionaries();
    // Their merge, the earlier dictionary winning a key that repeats.
    static platform::DefaultsValue::Dictionary mergedFactoryDefaults();
    static void registerIn(platform::UserDefaults& defaults);
};

} // namespace OrvaneAppKit
