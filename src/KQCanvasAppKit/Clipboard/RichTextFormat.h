// Plain text to and from RTF, for the clipboards: text written as an RTF document that other
// programs paste with its characters intact, and the characters of an RTF document read back. On
// reading, formatting, the header tables, pictures and other hidden destinations are dropped,
// paragraph and line breaks become newlines, and 8-bit escapes are taken as Windows code page 1252,
// the ANSI code page RTF writers use by default. Text is UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace KQCanvasAppKit::RichTextFormat {

std::string document(std::string_view text);
// None when the data does not start as an RTF document ("{\rtf", after leading white space).
std::optional<std::string> plainText(std::string_view rtf);

} // namespace KQCanvasAppKit::RichTextFormat
