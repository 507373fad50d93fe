#pragma once

// UTF-8 decoding and encoding, the one place the program reads and writes UTF-8 by hand. Decoding
// follows Unicode's recommended practice: an ill-formed sequence reads as one U+FFFD per maximal
// subpart, so that overlong forms, surrogates, values past U+10FFFF and truncated sequences never
// pass as text. Encoding writes U+FFFD for a value that is not a Unicode scalar value.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::UTF8 {

inline constexpr char32_t replacementCharacter = U'\uFFFD';

// The code point that starts at a byte offset and the bytes it spans. An ill-formed sequence reads
// as U+FFFD and spans its maximal subpart, at least one byte.
struct DecodedCodePoint {
    char32_t codePoint = 0;
    std::size_t length = 0;
    bool wellFormed = false;

    bool operator==(const DecodedCodePoint&) const = default;
};

// `offset` is below text.size().
DecodedCodePoint decodeNext(std::string_view text, std::size_t offset);

bool isValid(std::string_view text);
// The code points of the text, and their number, with each ill-formed subpart as U+FFFD.
std::u32string decode(std::string_view text);
std::size_t codePointCount(std::string_view text);
// The text with each ill-formed subpart replaced by U+FFFD; well-formed text comes back as it is.
std::string repaired(std::string_view text);

void append(std::string& text, char32_t codePoint);
std::string encode(std::u32string_view codePoints);

} // namespace platform::UTF8
