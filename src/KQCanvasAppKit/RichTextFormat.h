// Plain text to and from RTF, for the text clipboard: text written as an RTF document that other
// programs paste with its characters intact, and the characters of an RTF document read back
// (formatting is dropped). Text is UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace KQCanvasAppKit::RichTextFormat {

std::string document(std::string_view text);
// None when the data is not an RTF document.
std::optional<std::string> plainText(std::string_view rtf);

} // namespace KQCanvasAppKit::RichTextFormat
