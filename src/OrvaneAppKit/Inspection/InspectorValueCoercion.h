// Turns what an inspector control wrote (a number, a text, nothing) into the Boolean, integer or
// double a selection setter applies. The lenient readers answer 0 for anything unreadable; the
// setters that must not act on an unreadable value use `finiteNumber`, which answers nothing for
// a text that is not a plain number, for infinities and NaN, so that the write changes nothing
// and the forced refresh puts the control back.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorValue.h"

#include <cstdint>
#include <optional>

namespace OrvaneAppKit {

// A number's truth; nothing else is true.
bool boolValue(const InspectorValue& value);
// A number truncated toward zero and saturated to the 64-bit range (a NaN gives 0); a text of an
// optional sign and decimal digits only, 0 when it overflows; anything else 0.
std::int64_t integerValue(const InspectorValue& value);
// A number as a double; a text converted as a whole in the C locale (a leading blank fails;
// hexadecimal forms, infinities and NaN are read); anything else 0.
double doubleValue(const InspectorValue& value);
// The value `doubleValue` reads, when the value is readable at all and finite.
std::optional<double> finiteNumber(const InspectorValue& value);
// The integer of a finite readable number (`integerValue` rules), when there is one.
std::optional<std::int64_t> readableInteger(const InspectorValue& value);
// A double saturated to the 64-bit integer range; a NaN gives the fallback.
std::int64_t saturatedInteger(double value, std::int64_t fallback = 0);

} // namespace OrvaneAppKit
