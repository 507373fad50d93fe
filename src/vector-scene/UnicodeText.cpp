#include "vector-scene/UnicodeText.h"

namespace KQVectorScene::UnicodeText {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

// Decodes one code point at text[index], advancing index past it.
char32_t decodeOne(std::string_view text, std::size_t& index)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(index);
    if (lead < 0x80) {
        ++index;
        return lead;
    }
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++index;
        return replacementCharacter;
    }
    std::size_t i = index + 1;
    for (; i < index + length; ++i) {
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) {
            index = i;
            return replacementCharacter;
        }
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    index = i;
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return replacementCharacter;
    return codePoint;
}

} // namespace

std::u32string decodeUTF8(std::string_view text)
{
    std::u32string result;
    result.reserve(text.size());
    std::size_t index = 0;
    while (index < text.size())
        result.push_back(decodeOne(text, index));
    return result;
}

std::size_t codePointCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t index = 0; index < text.size(); ++count)
        decodeOne(text, index);
    return count;
}

char32_t codePointAt(std::string_view text, std::size_t offset)
{
    return decodeOne(text, offset);
}

void appendUTF8(std::string& text, char32_t c)
{
    if (c < 0x80) {
        text.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (c >> 6)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (c >> 12)));
        text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (c >> 18)));
        text.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string encodeUTF8(std::u32string_view codePoints)
{
    std::string text;
    text.reserve(codePoints.size());
    for (char32_t c : codePoints)
        appendUTF8(text, c);
    return text;
}

bool isWhitespaceOrNewline(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F
        || c == 0x3000;
}

std::string_view trimmingWhitespaceAndNewlines(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t next = start;
        if (!isWhitespaceOrNewline(decodeOne(text, next)))
            break;
        start = next;
    }
    // Walk forward to find where the trailing run of white space begins.
    std::size_t end = start;
    std::size_t index = start;
    while (index < text.size()) {
        const char32_t c = decodeOne(text, index);
        if (!isWhitespaceOrNewline(c))
            end = index;
    }
    return text.substr(start, end - start);
}

std::string asciiLowercased(std::string_view text)
{
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

} // namespace KQVectorScene::UnicodeText
