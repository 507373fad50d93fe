// The characters of an RTF document, for pasting rich text from other programs as text: the
// formatting, the header tables, pictures and other hidden destinations are dropped; paragraph and
// line breaks become newlines. Text is UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace OrvaneAppKit {

// None when the data does not start as an RTF document ("{\rtf").
std::optional<std::string> plainTextOfRTF(std::string_view rtf);

} // namespace OrvaneAppKit
