// Whether and how the onion skin of the other weights is shown: the settings the window's
// onion-skin commands write and the canvas reads, with their factory values.
#pragma once

#include "platform/foundation/DefaultsValue.h"
#include "platform/foundation/UserDefaults.h"

#include <string_view>

namespace OrvaneAppKit {

enum class OnionSkinMode { onSelection, always };

struct OnionSkinPreferences {
    static constexpr std::string_view enabledKey = "Orvane.onion.enabled";
    static constexpr std::string_view modeKey = "Orvane.onion.mode";
    static constexpr std::string_view strokeThicknessKey = "Orvane.onion.strokeThickness";
    static constexpr std::string_view divergingGeometryKey = "Orvane.onion.divergingGeometry";
    // Posted on the process's centre, with no sender and no user info, after a setting is stored.
    static constexpr std::string_view didChangeNotification = "Orvane.onionSkin.didChange";

    static platform::DefaultsValue::Dictionary factoryDefaults();
    // Tells every window and canvas that a setting was stored.
    static void postDidChange();

    // Each true unless a Boolean false is stored.
    static bool isEnabled(const platform::UserDefaults& defaults = platform::UserDefaults::standard());
    static bool showsStrokeThickness(
        const platform::UserDefaults& defaults = platform::UserDefaults::standard());
    static bool showsDivergingGeometry(
        const platform::UserDefaults& defaults = platform::UserDefaults::standard());
};

// `always` only for the exact text "always".
OnionSkinMode storedOnionSkinMode(
    const platform::UserDefaults& defaults = platform::UserDefaults::standard());
void storeOnionSkinMode(
    OnionSkinMode mode, platform::UserDefaults& defaults = platform::UserDefaults::standard());

} // namespace OrvaneAppKit
