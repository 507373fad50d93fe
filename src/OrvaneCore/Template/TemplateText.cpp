#include "OrvaneCore/Template/TemplateText.h"

#include "OrvaneCore/Stroke/PathDataText.h"

namespace OrvaneCore {

std::string exportNumber(double value)
{
    return formatCoordinate(value).value_or("0");
}

std::string escapedMarkup(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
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
            if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r')
                result += "\xEF\xBF\xBD";
            else
                result += c;
        }
    }
    return result;
}

} // namespace OrvaneCore
