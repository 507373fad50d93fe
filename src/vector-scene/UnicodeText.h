// Small Unicode helpers for the readers of SVG and CSS text: UTF-8 decoding into code points,
// white-space trimming by the Unicode White_Space property, and ASCII case folding for keywords.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace KQVectorScene::UnicodeText {

// The code points of UTF-8 text; a malformed or truncated sequence becomes U+FFFD.
std::u32string decodeUTF8(std::string_view text);
// What decodeUTF8 would give, without making it: the number of code points, and the one that
// starts at a byte offset where a code point starts.
std::size_t codePointCount(std::string_view text);
char32_t codePointAt(std::string_view text, std::size_t offset);
void appendUTF8(std::string& text, char32_t codePoint);
std::string encodeUTF8(std::u32string_view codePoints);

// Unicode White_Space, line breaks included (tab, line feed, carriage return, no-break space, ...).
bool isWhitespaceOrNewline(char32_t codePoint);
// The text without leading and trailing white space and line breaks.
std::string_view trimmingWhitespaceAndNewlines(std::string_view text);

// Only A-Z are folded: keywords of SVG and CSS are ASCII, and other letters stay as written.
std::string asciiLowercased(std::string_view text);

} // namespace KQVectorScene::UnicodeText
