// Small Unicode helpers for the readers of SVG and CSS text: white-space trimming by the Unicode
// White_Space property, and ASCII case folding for keywords. UTF-8 itself is platform::UTF8's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace KQVectorScene::UnicodeText {

// Unicode White_Space, line breaks included (tab, line feed, carriage return, no-break space, ...).
bool isWhitespaceOrNewline(char32_t codePoint);
// The text without leading and trailing white space and line breaks.
std::string_view trimmingWhitespaceAndNewlines(std::string_view text);

// Only A-Z are folded: keywords of SVG and CSS are ASCII, and other letters stay as written.
std::string asciiLowercased(std::string_view text);

} // namespace KQVectorScene::UnicodeText
