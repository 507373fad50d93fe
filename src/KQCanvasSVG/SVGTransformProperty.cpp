#include "KQCanvasSVG/SVGTransformProperty.h"

#include "KQCanvasSVG/SVGTransform.h"
#include "vector-scene/UnicodeText.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace KQCanvasSVG {

using KQVectorScene::UnicodeText::asciiLowercased;
using KQVectorScene::UnicodeText::trimmingWhitespaceAndNewlines;

namespace {

enum class Quantity { length, angle, number };

// A number with its unit, in pixels or degrees; a bare zero is any quantity.
std::optional<double> argumentValue(std::string_view text, Quantity quantity)
{
    text = trimmingWhitespaceAndNewlines(text);
    double number = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    const auto [stop, error] = std::from_chars(begin, end, number);
    if (error != std::errc() || !std::isfinite(number))
        return std::nullopt;
    const std::string unit = asciiLowercased(std::string_view(stop, static_cast<std::size_t>(end - stop)));
    if (unit.empty())
        return quantity == Quantity::number || quantity == Quantity::length || number == 0
            ? std::optional(number)
            : std::nullopt;
    if (quantity == Quantity::length)
        return unit == "px" ? std::optional(number) : std::nullopt;
    if (quantity == Quantity::angle) {
        if (unit == "deg")
            return number;
        if (unit == "rad")
            return number * 180 / std::numbers::pi;
        if (unit == "grad")
            return number * 0.9;
        if (unit == "turn")
            return number * 360;
    }
    return std::nullopt;
}

std::optional<std::vector<double>> argumentsOf(std::string_view text, Quantity quantity)
{
    std::vector<double> values;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        const auto piece
            = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        auto value = argumentValue(piece, quantity);
        if (!value)
            return std::nullopt;
        values.push_back(*value);
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return values;
}

std::string svgNumber(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// One CSS function as the SVG function of the same transform.
std::optional<std::string> svgFunction(const std::string& name, std::string_view argumentText)
{
    const auto lengths = [&] { return argumentsOf(argumentText, Quantity::length); };
    const auto angles = [&] { return argumentsOf(argumentText, Quantity::angle); };
    const auto numbers = [&] { return argumentsOf(argumentText, Quantity::number); };
    const auto call = [](std::string_view function, const std::vector<double>& values) {
        std::string text(function);
        text += '(';
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i)
                text += ' ';
            text += svgNumber(values[i]);
        }
        return text + ')';
    };
    std::optional<std::vector<double>> values;
    if (name == "matrix") {
        if ((values = numbers()) && values->size() == 6)
            return call("matrix", *values);
    } else if (name == "translate") {
        if ((values = lengths()) && (values->size() == 1 || values->size() == 2))
            return call("translate", *values);
    } else if (name == "translatex" || name == "translatey") {
        if ((values = lengths()) && values->size() == 1)
            return call("translate",
                name == "translatex" ? std::vector {values->front(), 0.0}
                                     : std::vector {0.0, values->front()});
    } else if (name == "scale") {
        if ((values = numbers()) && (values->size() == 1 || values->size() == 2))
            return call("scale", *values);
    } else if (name == "scalex" || name == "scaley") {
        if ((values = numbers()) && values->size() == 1)
            return call("scale",
                name == "scalex" ? std::vector {values->front(), 1.0} : std::vector {1.0, values->front()});
    } else if (name == "rotate") {
        if ((values = angles()) && values->size() == 1)
            return call("rotate", *values);
    } else if (name == "skewx" || name == "skewy") {
        if ((values = angles()) && values->size() == 1)
            return call(name == "skewx" ? "skewX" : "skewY", *values);
    } else if (name == "skew") {
        if ((values = angles()) && (values->size() == 1 || values->size() == 2)) {
            const double toRadians = std::numbers::pi / 180;
            const double x = std::tan(values->at(0) * toRadians);
            const double y = values->size() == 2 ? std::tan(values->at(1) * toRadians) : 0;
            return call("matrix", {1, y, x, 1, 0, 0});
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<platform::AffineTransform> SVGTransformProperty::parse(std::string_view value)
{
    value = trimmingWhitespaceAndNewlines(value);
    if (asciiLowercased(value) == "none")
        return platform::AffineTransform::identity();
    std::string list;
    std::size_t position = 0;
    while (true) {
        while (position < value.size()
            && (value[position] == ' ' || value[position] == '\t' || value[position] == '\n'
                || value[position] == '\r'))
            ++position;
        if (position == value.size())
            break;
        const std::size_t open = value.find('(', position);
        if (open == std::string_view::npos)
            return std::nullopt;
        const std::size_t close = value.find(')', open);
        if (close == std::string_view::npos)
            return std::nullopt;
        const std::string name
            = asciiLowercased(trimmingWhitespaceAndNewlines(value.substr(position, open - position)));
        auto function = svgFunction(name, value.substr(open + 1, close - open - 1));
        if (!function)
            return std::nullopt;
        list += *function + ' ';
        position = close + 1;
    }
    if (list.empty())
        return std::nullopt;
    try {
        return SVGTransform::parse(list);
    } catch (const SVGTransformError&) {
        return std::nullopt;
    }
}

} // namespace KQCanvasSVG
