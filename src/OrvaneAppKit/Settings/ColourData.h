// Colours kept in the user defaults: the colour's space name and its components as a small JSON
// text in a data value, so a colour set in any space reads back in that space.
#pragma once

#include "OrvaneCore/Values/RGBAColour.h"
#include "platform/foundation/Data.h"
#include "platform/graphics/Color.h"

#include <optional>

namespace OrvaneAppKit {

// Empty data when the colour's space has no name to store.
platform::Data archivedColourData(const platform::Color& colour);
// Nothing for data that is not a stored colour (wrong text, unknown space, wrong component count,
// numbers that are not finite).
std::optional<platform::Color> unarchivedColour(const platform::Data& data);
// The stored colour converted to sRGB; nothing when the data holds no colour.
std::optional<OrvaneCore::RGBAColour> unarchivedSRGBColour(const platform::Data& data);

} // namespace OrvaneAppKit
