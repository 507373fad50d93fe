#include "platform/foundation/UTF8.h"

#include <algorithm>
#include <cstdint>
#include <unicode/utf8.h>

namespace platform::UTF8 {

DecodedCodePoint decodeNext(std::string_view text, std::size_t offset)
{
    const auto lead = static_cast<unsigned char>(text[offset]);
    if (lead < 0x80)
        return {lead, 1, true};
    // No sequence is longer than four bytes, so ICU's 32-bit indices never see the whole text.
    const auto available = static_cast<int32_t>(std::min<std::size_t>(text.size() - offset, 4));
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data() + offset);
    int32_t index = 0;
    UChar32 codePoint = 0;
    U8_NEXT(bytes, index, available, codePoint);
    if (codePoint < 0)
        return {replacementCharacter, static_cast<std::size_t>(index), false};
    return {static_cast<char32_t>(codePoint), static_cast<std::size_t>(index), true};
}

bool isValid(std::string_view text)
{
    for (std::size_t offset = 0; offset < text.size();) {
        // Documents are mostly ASCII, which is always well formed: stepped over without decoding.
        if (static_cast<unsigned char>(text[offset]) < 0x80) {
            ++offset;
            continue;
        }
        const DecodedCodePoint decoded = decodeNext(text, offset);
        if (!decoded.wellFormed)
            return false;
        offset += decoded.length;
    }
    return true;
}

std::u32string decode(std::string_view text)
{
    std::u32string codePoints;
    codePoints.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        const DecodedCodePoint decoded = decodeNext(text, offset);
        codePoints.push_back(decoded.codePoint);
        offset += decoded.length;
    }
    return codePoints;
}

std::size_t codePointCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t offset = 0; offset < text.size(); ++count)
        offset += decodeNext(text, offset).length;
    return count;
}

std::string repaired(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        const DecodedCodePoint decoded = decodeNext(text, offset);
        if (decoded.wellFormed)
            result.append(text.substr(offset, decoded.length));
        else
            append(result, replacementCharacter);
        offset += decoded.length;
    }
    return result;
}

void append(std::string& text, char32_t codePoint)
{
    if (codePoint > 0x10FFFF || U_IS_SURROGATE(codePoint))
        codePoint = replacementCharacter;
    uint8_t bytes[U8_MAX_LENGTH];
    int32_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, codePoint);
    text.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
}

std::string encode(std::u32string_view codePoints)
{
    std::string text;
    text.reserve(codePoints.size());
    for (const char32_t codePoint : codePoints)
        append(text, codePoint);
    return text;
}

} // namespace platform::UTF8
