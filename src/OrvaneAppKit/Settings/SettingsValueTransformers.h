// The conversions the settings panes bind their controls through: a colour to the data the
// settings store it as and back ("ORVColourToData"), and whether a canvas-scheme menu index is
// other than the custom scheme ("ORVSchemeIsNotCustom"), which enables the custom colour well.
#pragma once

#include "platform/foundation/DefaultsValue.h"
#include "platform/graphics/Color.h"

#include <optional>

namespace OrvaneAppKit::SettingsValueTransformers {

inline constexpr const char* colourToDataName = "ORVColourToData";
inline constexpr const char* schemeIsNotCustomName = "ORVSchemeIsNotCustom";

// Data holding a colour gives the colour; anything else gives nothing.
std::optional<platform::Color> colourFromStoredValue(const std::optional<platform::DefaultsValue>& value);
std::optional<platform::DefaultsValue> storedValueFromColour(const std::optional<platform::Color>& colour);
// A missing or non-numeric value counts as index 0.
bool schemeIsNotCustom(const std::optional<platform::DefaultsValue>& value);

} // namespace OrvaneAppKit::SettingsValueTransformers
