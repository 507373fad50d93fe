/*
 * Builds the dictionary of factory values and copies the stored settings onto a layout engine,
 * each read with its own fallback for a key without a value.
 */
#include "OrvaneAppKit/EditorEngine/SnappingPreferences.h"

#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "platform/foundation/UserDefaults.h"

namespace OrvaneAppKit::SnappingPreferences {

// The two drawing preferences have no entry here, so while they are unset apply() uses its own
// false for both.
platform::DefaultsValue::Dictionary defaults()
{
    platform::DefaultsValue::Dictionary values;
    values.emplace(gridVisibleKey, true);
    values.emplace(gridSnapsKey, false);
    values.emplace(smartGuidesKey, true);
    values.emplace(guidesLockedKey, false);
    return values;
}

void apply(OrvaneLayoutEngine& engine, const platform::UserDefaults& settings)
{
    // The fallback differs from the factory value: with nothing registered the grid stays hidden.
    engine.setGridVisible(settings.boolValue(gridVisibleKey).value_or(false));
    engine.snapping().setSnapsToGrid(settings.boolValue(gridSnapsKey).value_or(false));
    engine.snapping().setSnappingEnabled(settings.boolValue(smartGuidesKey).value_or(true));
    engine.guidesLocked = settings.boolValue(guidesLockedKey).value_or(false);
    // Each setter redraws the canvas once, and only when its value changes.
    engine.setOutlinesInvisibleShapes(settings.boolValue(outlineInvisibleShapesKey).value_or(false));
    engine.setEraseErasesGrid(settings.boolValue(eraseErasesGridKey).value_or(false));
}

} // namespace OrvaneAppKit::SnappingPreferences
