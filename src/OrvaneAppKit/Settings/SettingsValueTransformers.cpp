/*
 * Converts between stored settings values and what the controls show, with an empty optional
 * standing for no usable value in either direction.
 */
#include "OrvaneAppKit/Settings/SettingsValueTransformers.h"

#include "OrvaneAppKit/Settings/ColourData.h"
#include "OrvaneCore/Values/CanvasColourScheme.h"

namespace OrvaneAppKit::SettingsValueTransformers {

std::optional<platform::Color> colourFromStoredValue(const std::optional<platform::DefaultsValue>& value)
{
    // A stored text such as "red" stops here, so only data reaches the unarchiver.
    if (!value || !value->asData())
        return std::nullopt;
    return unarchivedColour(*value->asData());
}

std::optional<platform::DefaultsValue> storedValueFromColour(const std::optional<platform::Color>& colour)
{
    if (!colour)
        return std::nullopt;
    return platform::DefaultsValue(archivedColourData(*colour));
}

bool schemeIsNotCustom(const std::optional<platform::DefaultsValue>& value)
{
    // Text and a missing value both become index 0, which is not the custom scheme, so the answer
    // is true.
    const auto index = value ? value->asInteger().value_or(0) : 0;
    return index != OrvaneCore::popupIndex(OrvaneCore::CanvasColourScheme::custom);
}

} // namespace OrvaneAppKit::SettingsValueTransformers
