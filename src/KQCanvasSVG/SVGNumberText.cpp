#include "KQCanvasSVG/SVGNumberText.h"

#include <charconv>
#include <cmath>

namespace KQCanvasSVG {

std::string numberText(double value)
{
    if (value == 0 || !std::isfinite(value))
        return "0";
    if (std::abs(value) < 1e15 && std::trunc(value) == value) {
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
        return std::string(buffer, result.ptr);
    }
    // Fixed notation of the largest doubles needs a little over 300 digits.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    std::string text(buffer, result.ptr);
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    // A value that rounds away to nothing is zero, whatever its sign.
    if (text == "-0")
        return "0";
    return text;
}

std::string exactNumberText(double value)
{
    if (value == 0 || !std::isfinite(value) || (std::abs(value) < 1e15 && std::trunc(value) == value))
        return numberText(value);
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace KQCanvasSVG
