/*
 * Reads the onion-skin settings with their factory values as fallbacks, and stores the mode. The
 * mode is kept as text and the other settings as Booleans. A change is announced by one
 * notification that does not say which setting changed, so observers read the settings again.
 */
#include "OrvaneAppKit/Settings/OnionSkinPreferences.h"

#include "platform/foundation/NotificationCenter.h"

#include <string>

namespace OrvaneAppKit {

namespace {

// Only a stored Boolean counts; anything else reads as the factory value, true.
bool storedBoolOrTrue(const platform::UserDefaults& defaults, std::string_view key)
{
    const auto value = defaults.object(key);
    if (!value)
        return true;
    return value->asBool().value_or(true);
}

} // namespace

platform::DefaultsValue::Dictionary OnionSkinPreferences::factoryDefaults()
{
    return {
        {std::string(enabledKey), true},
        {std::string(modeKey), "onSelection"},
        {std::string(strokeThicknessKey), true},
        {std::string(divergingGeometryKey), true},
    };
}

bool OnionSkinPreferences::isEnabled(const platform::UserDefaults& defaults)
{
    return storedBoolOrTrue(defaults, enabledKey);
}

bool OnionSkinPreferences::showsStrokeThickness(const platform::UserDefaults& defaults)
{
    return storedBoolOrTrue(defaults, strokeThicknessKey);
}

bool OnionSkinPreferences::showsDivergingGeometry(const platform::UserDefaults& defaults)
{
    return storedBoolOrTrue(defaults, divergingGeometryKey);
}

// Only the mode has a storing function here, so code that stores one of the Booleans has to call
// this itself afterwards.
void OnionSkinPreferences::postDidChange()
{
    platform::NotificationCenter::defaultCenter().post(std::string(didChangeNotification));
}

OnionSkinMode storedOnionSkinMode(const platform::UserDefaults& defaults)
{
    // A missing value never equals the text, so it reads as onSelection, the same as the factory
    // value.
    return defaults.stringValue(OnionSkinPreferences::modeKey) == "always" ? OnionSkinMode::always
                                                                           : OnionSkinMode::onSelection;
}

void storeOnionSkinMode(OnionSkinMode mode, platform::UserDefaults& defaults)
{
    defaults.set(OnionSkinPreferences::modeKey, mode == OnionSkinMode::always ? "always" : "onSelection");
    // Posted after the store, so an observer that reads the mode in response finds the new one.
    OnionSkinPreferences::postDidChange();
}

} // namespace OrvaneAppKit
