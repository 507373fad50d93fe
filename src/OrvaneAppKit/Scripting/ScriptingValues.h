#pragma once

// The value forms every scripting class exchanges with scripts: flags and reals read from number
// objects, colours as {red, green, blue} lists of 0 to 65535, rectangles as {left, top, right,
// bottom} lists, lists of text, and the rules by which a per-weight number changes when a script
// sets its regular, ultralight, black or varies key.

#include "KQFileScripting/ScriptValue.h"
#include "OrvaneCore/Values/RGBAColor.h"
#include "OrvaneCore/Values/Weighted.h"
#include "platform/graphics/Rect.h"

#include <optional>
#include <string>
#include <vector>

namespace OrvaneAppKit::ScriptingValues {

using KQFileScripting::ScriptValue;

// Each channel (0 to 1) times 65535, truncated toward zero; a channel that is not finite gives 0
// and one out of range the nearer end, so that the list always has three integers.
ScriptValue scriptingRGBColor(double red, double green, double blue);
// A list of exactly three finite numbers, each clamped to 0 ... 65535 and divided by 65535, alpha 1.
std::optional<OrvaneCore::RGBAColor> rgbaColour(const ScriptValue& value);

// {minimum x, minimum y, maximum x, maximum y}.
ScriptValue scriptingBoundsList(const platform::Rect& rect);
// A list of exactly four numbers, as the rectangle from (left, top) with width right − left and
// height bottom − top; the numbers may be non-finite (the caller checks what it needs).
std::optional<platform::Rect> rect(const ScriptValue& value);

// A number object's value when it is finite; none for missing values, non-numbers, NaN and
// infinities, which must never reach the model.
std::optional<double> finiteNumber(const ScriptValue& value);

ScriptValue textList(const std::vector<std::string>& texts);
// A list of texts; a missing value is the empty list; none for anything else.
std::optional<std::vector<std::string>> texts(const ScriptValue& value);

// The four keys of a per-weight number.
enum class WeightKey { plain, ultralight, black };
// The plain key sets the regular value (all three when the value does not vary); an outer weight's
// key makes the value vary when it changes it (or already varies).
void applyWeightedValue(OrvaneCore::Weighted<double>& value, WeightKey key, double newValue);
// True makes the value vary keeping its three values; false links it, the outer weights taking the
// regular value.
void applyWeightedVaries(OrvaneCore::Weighted<double>& value, bool varies);
double weightedValue(const OrvaneCore::Weighted<double>& value, WeightKey key);

} // namespace OrvaneAppKit::ScriptingValues
