#include "OrvaneCore/Template/TemplateText.h"

#include "OrvaneCore/Stroke/PathDataText.h"
#include "platform/text/UTF16.h"

namespace OrvaneCore {

namespace {

constexpr char16_t replacementCharacter = 0xFFFD;

// Whether XML allows the UTF-16 code unit: tab, line feed, carriage return, everything from the
// space up but the noncharacters U+FFFE and U+FFFF. Surrogates only come in well-formed pairs
// here, since the text was decoded with ill-formed sequences already replaced.
bool allowedInXML(char16_t unit)
{
    if (unit < 0x20)
        return unit == u'\t' || unit == u'\n' || unit == u'\r';
    return unit != 0xFFFE && unit != 0xFFFF;
}

} // namespace

std::string exportNumber(double value)
{
    return formatCoordinate(value).value_or("0");
}

std::string escapedMarkup(std::string_view text)
{
    // Names come from documents and imports unchecked: decoding replaces every ill-formed UTF-8
    // sequence, and the characters XML forbids are replaced after it.
    std::u16string units = platform::toUTF16(text);
    for (char16_t& unit : units) {
        if (!allowedInXML(unit))
            unit = replacementCharacter;
    }
    const std::string wellFormed = platform::toUTF8(units);
    std::string result;
    result.reserve(wellFormed.size());
    for (const char c : wellFormed) {
        switch (c) {
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '"':
            result += "&quot;";
            break;
        default:
            result += c;
        }
    }
    return result;
}

} // namespace OrvaneCore
