#include "vector-scene/VectorColor.h"

#include "platform/foundation/UTF8.h"
#include "vector-scene/StrictNumber.h"
#include "vector-scene/UnicodeText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

namespace KQVectorScene {

namespace {

// Half-width and full-width hexadecimal digits.
std::optional<int> hexDigitValue(char32_t c)
{
    if (c >= U'0' && c <= U'9')
        return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f')
        return static_cast<int>(c - U'a' + 10);
    if (c >= U'A' && c <= U'F')
        return static_cast<int>(c - U'A' + 10);
    if (c >= 0xFF10 && c <= 0xFF19)
        return static_cast<int>(c - 0xFF10);
    if (c >= 0xFF41 && c <= 0xFF46)
        return static_cast<int>(c - 0xFF41 + 10);
    if (c >= 0xFF21 && c <= 0xFF26)
        return static_cast<int>(c - 0xFF21 + 10);
    return std::nullopt;
}

std::optional<VectorColor> hexColor(std::string_view digitsText)
{
    std::vector<int> digits;
    for (char32_t c : platform::UTF8::decode(digitsText)) {
        const std::optional<int> value = hexDigitValue(c);
        if (!value)
            return std::nullopt;
        digits.push_back(*value);
    }
    const auto single = [&](std::size_t i) { return digits[i] * 17 / 255.0; };
    const auto pair = [&](std::size_t i) { return (digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0; };
    switch (digits.size()) {
    case 3:
        return VectorColor {single(0), single(1), single(2), 1};
    case 4:
        return VectorColor {single(0), single(1), single(2), single(3)};
    case 6:
        return VectorColor {pair(0), pair(1), pair(2), 1};
    case 8:
        return VectorColor {pair(0), pair(1), pair(2), pair(3)};
    default:
        return std::nullopt;
    }
}

double clampUnit(double value)
{
    if (!(value > 0))
        return 0;
    return std::min(value, 1.0);
}

// A component token: "n%" is n / 100, anything else n / divisor.
std::optional<double> component(std::string_view token, double divisor)
{
    if (!token.empty() && token.back() == '%') {
        const std::optional<double> number = strictNumber(token.substr(0, token.size() - 1));
        if (!number)
            return std::nullopt;
        return clampUnit(*number / 100);
    }
    const std::optional<double> number = strictNumber(token);
    if (!number)
        return std::nullopt;
    return clampUnit(*number / divisor);
}

// The arguments of a colour function: the text between the first "(" and the closing ")", split
// at commas, blanks, tabs and "/". Absent unless there are three or four.
std::optional<std::vector<std::string_view>> functionArguments(std::string_view lower)
{
    const std::size_t open = lower.find('(');
    if (open == std::string_view::npos || lower.empty() || lower.back() != ')' || lower.size() - 1 < open + 1)
        return std::nullopt;
    const std::string_view inside = lower.substr(open + 1, lower.size() - 1 - (open + 1));
    std::vector<std::string_view> tokens;
    std::size_t start = 0;
    const auto isSeparator = [](char c) { return c == ',' || c == ' ' || c == '\t' || c == '/'; };
    for (std::size_t i = 0; i <= inside.size(); ++i) {
        if (i == inside.size() || isSeparator(inside[i])) {
            if (i > start)
                tokens.push_back(inside.substr(start, i - start));
            start = i + 1;
        }
    }
    if (tokens.size() != 3 && tokens.size() != 4)
        return std::nullopt;
    return tokens;
}

std::optional<VectorColor> functionalColor(std::string_view lower)
{
    const auto tokens = functionArguments(lower);
    if (!tokens)
        return std::nullopt;
    std::array<double, 4> channels {0, 0, 0, 1};
    for (std::size_t i = 0; i < tokens->size(); ++i) {
        const std::optional<double> value = component((*tokens)[i], i == 3 ? 1.0 : 255.0);
        if (!value)
            return std::nullopt;
        channels[i] = *value;
    }
    return VectorColor {channels[0], channels[1], channels[2], channels[3]};
}

// A hue in degrees: a plain number is degrees, or an angle with its unit.
std::optional<double> hueDegrees(std::string_view token)
{
    static constexpr std::pair<std::string_view, double> units[] {
        {"deg", 1}, {"grad", 0.9}, {"rad", 180 / 3.14159265358979323846}, {"turn", 360}};
    for (const auto& [unit, degrees] : units) {
        if (token.ends_with(unit)) {
            const std::optional<double> number = strictNumber(token.substr(0, token.size() - unit.size()));
            return number ? std::optional(*number * degrees) : std::nullopt;
        }
    }
    return strictNumber(token);
}

// Saturation and lightness: percentages, or plain numbers read as percentages.
std::optional<double> percentage(std::string_view token)
{
    if (token.ends_with('%'))
        token.remove_suffix(1);
    const std::optional<double> number = strictNumber(token);
    return number ? std::optional(clampUnit(*number / 100)) : std::nullopt;
}

// hsl() and hsla() with the usual hue, saturation and lightness model, either separator style.
std::optional<VectorColor> hslColor(std::string_view lower)
{
    const auto tokens = functionArguments(lower);
    if (!tokens)
        return std::nullopt;
    const std::optional<double> hue = hueDegrees((*tokens)[0]);
    const std::optional<double> saturation = percentage((*tokens)[1]);
    const std::optional<double> lightness = percentage((*tokens)[2]);
    const std::optional<double> alpha = tokens->size() == 4 ? component((*tokens)[3], 1.0) : 1.0;
    if (!hue || !std::isfinite(*hue) || !saturation || !lightness || !alpha)
        return std::nullopt;
    double turns = std::fmod(*hue / 360, 1.0);
    if (turns < 0)
        turns += 1;
    const double l = *lightness;
    const double high = l <= 0.5 ? l * (1 + *saturation) : l + *saturation - l * *saturation;
    const double low = 2 * l - high;
    const auto channel = [&](double t) {
        t = t < 0 ? t + 1 : t > 1 ? t - 1 : t;
        if (t * 6 < 1)
            return low + (high - low) * t * 6;
        if (t * 2 < 1)
            return high;
        if (t * 3 < 2)
            return low + (high - low) * (2.0 / 3 - t) * 6;
        return low;
    };
    return VectorColor {clampUnit(channel(turns + 1.0 / 3)), clampUnit(channel(turns)),
        clampUnit(channel(turns - 1.0 / 3)), *alpha};
}

const std::unordered_map<std::string, VectorColor>& namedColors()
{
    // Built once on first use; the initialisation of a local static is thread-safe.
    static const std::unordered_map<std::string, VectorColor> table = [] {
        struct Named {
            const char* name;
            int red, green, blue;
        };
        // The 147 keywords of CSS colour level 3, which SVG shares.
        constexpr Named entries[] = {
            {"aliceblue", 240, 248, 255},
            {"antiquewhite", 250, 235, 215},
            {"aqua", 0, 255, 255},
            {"aquamarine", 127, 255, 212},
            {"azure", 240, 255, 255},
            {"beige", 245, 245, 220},
            {"bisque", 255, 228, 196},
            {"black", 0, 0, 0},
            {"blanchedalmond", 255, 235, 205},
            {"blue", 0, 0, 255},
            {"blueviolet", 138, 43, 226},
            {"brown", 165, 42, 42},
            {"burlywood", 222, 184, 135},
            {"cadetblue", 95, 158, 160},
            {"chartreuse", 127, 255, 0},
            {"chocolate", 210, 105, 30},
            {"coral", 255, 127, 80},
            {"cornflowerblue", 100, 149, 237},
            {"cornsilk", 255, 248, 220},
            {"crimson", 220, 20, 60},
            {"cyan", 0, 255, 255},
            {"darkblue", 0, 0, 139},
            {"darkcyan", 0, 139, 139},
            {"darkgoldenrod", 184, 134, 11},
            {"darkgray", 169, 169, 169},
            {"darkgreen", 0, 100, 0},
            {"darkgrey", 169, 169, 169},
            {"darkkhaki", 189, 183, 107},
            {"darkmagenta", 139, 0, 139},
            {"darkolivegreen", 85, 107, 47},
            {"darkorange", 255, 140, 0},
            {"darkorchid", 153, 50, 204},
            {"darkred", 139, 0, 0},
            {"darksalmon", 233, 150, 122},
            {"darkseagreen", 143, 188, 143},
            {"darkslateblue", 72, 61, 139},
            {"darkslategray", 47, 79, 79},
            {"darkslategrey", 47, 79, 79},
            {"darkturquoise", 0, 206, 209},
            {"darkviolet", 148, 0, 211},
            {"deeppink", 255, 20, 147},
            {"deepskyblue", 0, 191, 255},
            {"dimgray", 105, 105, 105},
            {"dimgrey", 105, 105, 105},
            {"dodgerblue", 30, 144, 255},
            {"firebrick", 178, 34, 34},
            {"floralwhite", 255, 250, 240},
            {"forestgreen", 34, 139, 34},
            {"fuchsia", 255, 0, 255},
            {"gainsboro", 220, 220, 220},
            {"ghostwhite", 248, 248, 255},
            {"gold", 255, 215, 0},
            {"goldenrod", 218, 165, 32},
            {"gray", 128, 128, 128},
            {"grey", 128, 128, 128},
            {"green", 0, 128, 0},
            {"greenyellow", 173, 255, 47},
            {"honeydew", 240, 255, 240},
            {"hotpink", 255, 105, 180},
            {"indianred", 205, 92, 92},
            {"indigo", 75, 0, 130},
            {"ivory", 255, 255, 240},
            {"khaki", 240, 230, 140},
            {"lavender", 230, 230, 250},
            {"lavenderblush", 255, 240, 245},
            {"lawngreen", 124, 252, 0},
            {"lemonchiffon", 255, 250, 205},
            {"lightblue", 173, 216, 230},
            {"lightcoral", 240, 128, 128},
            {"lightcyan", 224, 255, 255},
            {"lightgoldenrodyellow", 250, 250, 210},
            {"lightgray", 211, 211, 211},
            {"lightgreen", 144, 238, 144},
            {"lightgrey", 211, 211, 211},
            {"lightpink", 255, 182, 193},
            {"lightsalmon", 255, 160, 122},
            {"lightseagreen", 32, 178, 170},
            {"lightskyblue", 135, 206, 250},
            {"lightslategray", 119, 136, 153},
            {"lightslategrey", 119, 136, 153},
            {"lightsteelblue", 176, 196, 222},
            {"lightyellow", 255, 255, 224},
            {"lime", 0, 255, 0},
            {"limegreen", 50, 205, 50},
            {"linen", 250, 240, 230},
            {"magenta", 255, 0, 255},
            {"maroon", 128, 0, 0},
            {"mediumaquamarine", 102, 205, 170},
            {"mediumblue", 0, 0, 205},
            {"mediumorchid", 186, 85, 211},
            {"mediumpurple", 147, 112, 219},
            {"mediumseagreen", 60, 179, 113},
            {"mediumslateblue", 123, 104, 238},
            {"mediumspringgreen", 0, 250, 154},
            {"mediumturquoise", 72, 209, 204},
            {"mediumvioletred", 199, 21, 133},
            {"midnightblue", 25, 25, 112},
            {"mintcream", 245, 255, 250},
            {"mistyrose", 255, 228, 225},
            {"moccasin", 255, 228, 181},
            {"navajowhite", 255, 222, 173},
            {"navy", 0, 0, 128},
            {"oldlace", 253, 245, 230},
            {"olive", 128, 128, 0},
            {"olivedrab", 107, 142, 35},
            {"orange", 255, 165, 0},
            {"orangered", 255, 69, 0},
            {"orchid", 218, 112, 214},
            {"palegoldenrod", 238, 232, 170},
            {"palegreen", 152, 251, 152},
            {"paleturquoise", 175, 238, 238},
            {"palevioletred", 219, 112, 147},
            {"papayawhip", 255, 239, 213},
            {"peachpuff", 255, 218, 185},
            {"peru", 205, 133, 63},
            {"pink", 255, 192, 203},
            {"plum", 221, 160, 221},
            {"powderblue", 176, 224, 230},
            {"purple", 128, 0, 128},
            {"rebeccapurple", 102, 51, 153},
            {"red", 255, 0, 0},
            {"rosybrown", 188, 143, 143},
            {"royalblue", 65, 105, 225},
            {"saddlebrown", 139, 69, 19},
            {"salmon", 250, 128, 114},
            {"sandybrown", 244, 164, 96},
            {"seagreen", 46, 139, 87},
            {"seashell", 255, 245, 238},
            {"sienna", 160, 82, 45},
            {"silver", 192, 192, 192},
            {"skyblue", 135, 206, 235},
            {"slateblue", 106, 90, 205},
            {"slategray", 112, 128, 144},
            {"slategrey", 112, 128, 144},
            {"snow", 255, 250, 250},
            {"springgreen", 0, 255, 127},
            {"steelblue", 70, 130, 180},
            {"tan", 210, 180, 140},
            {"teal", 0, 128, 128},
            {"thistle", 216, 191, 216},
            {"tomato", 255, 99, 71},
            {"turquoise", 64, 224, 208},
            {"violet", 238, 130, 238},
            {"wheat", 245, 222, 179},
            {"white", 255, 255, 255},
            {"whitesmoke", 245, 245, 245},
            {"yellow", 255, 255, 0},
            {"yellowgreen", 154, 205, 50},
        };
        std::unordered_map<std::string, VectorColor> colors;
        for (const Named& entry : entries)
            colors.emplace(
                entry.name, VectorColor {entry.red / 255.0, entry.green / 255.0, entry.blue / 255.0, 1});
        return colors;
    }();
    return table;
}

} // namespace

std::optional<VectorColor> VectorColor::parse(std::string_view text)
{
    const std::string_view trimmed = UnicodeText::trimmingWhitespaceAndNewlines(text);
    if (trimmed.empty())
        return std::nullopt;
    const std::string lower = UnicodeText::asciiLowercased(trimmed);
    if (lower == "transparent")
        return VectorColor {0, 0, 0, 0};
    if (trimmed.front() == '#')
        return hexColor(trimmed.substr(1));
    if (lower.starts_with("rgb(") || lower.starts_with("rgba("))
        return functionalColor(lower);
    if (lower.starts_with("hsl(") || lower.starts_with("hsla("))
        return hslColor(lower);
    const auto& table = namedColors();
    if (const auto found = table.find(lower); found != table.end())
        return found->second;
    return std::nullopt;
}

} // namespace KQVectorScene
