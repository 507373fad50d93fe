// Text pieces shared by the template, per-master and drawable writers: numbers in the exported
// form and markup-safe text, so that every written file is well-formed XML.
#pragma once

#include <string>
#include <string_view>

namespace OrvaneCore {

// The exported text of a number (three decimals at most, whole values bare); "0" for a value
// that has no such text (not finite, or too large), which no exported file may carry.
std::string exportNumber(double value);

// The text with "&", "<", ">" and the double quotation mark replaced by their entities, in that
// order, and U+FFFD in place of every ill-formed UTF-8 sequence and every character XML forbids
// (the C0 controls but tab, line feed and carriage return, and U+FFFE and U+FFFF).
std::string escapedMarkup(std::string_view text);

} // namespace OrvaneCore
