#include "vector-scene/UnicodeText.h"

#include "platform/foundation/UTF8.h"

namespace KQVectorScene::UnicodeText {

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
        const auto decoded = platform::UTF8::decodeNext(text, start);
        if (!isWhitespaceOrNewline(decoded.codePoint))
            break;
        start += decoded.length;
    }
    // Walk forward to find where the trailing run of white space begins.
    std::size_t end = start;
    std::size_t index = start;
    while (index < text.size()) {
        const auto decoded = platform::UTF8::decodeNext(text, index);
        index += decoded.length;
        if (!isWhitespaceOrNewline(decoded.codePoint))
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
