/*
 * Reads a stored number directly and a text through one of two strict parsers, which take the
 * whole text or fail. The public readers differ mainly in whether a failure becomes 0 or nothing.
 */
#include "OrvaneAppKit/Inspection/InspectorValueCoercion.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace OrvaneAppKit {

namespace {

bool isBlank(char character)
{
    return character == ' ' || character == '\t' || character == '\n' || character == '\v'
        || character == '\f' || character == '\r';
}

// Builds negatives by subtracting, so "-12" runs 0, -1, -12. That way the lowest value,
// -9223372036854775808, can be read, although its positive counterpart does not fit.
std::optional<std::int64_t> decimalInteger(const std::string& text)
{
    std::size_t index = 0;
    bool negative = false;
    if (index < text.size() && (text[index] == '+' || text[index] == '-')) {
        negative = text[index] == '-';
        ++index;
    }
    if (index == text.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; index < text.size(); ++index) {
        char character = text[index];
        if (character < '0' || character > '9')
            return std::nullopt;
        int digit = character - '0';
        if (__builtin_mul_overflow(value, 10, &value))
            return std::nullopt;
        if (negative ? __builtin_sub_overflow(value, digit, &value)
                     : __builtin_add_overflow(value, digit, &value))
            return std::nullopt;
    }
    return value;
}

std::optional<double> wholeDouble(const std::string& text)
{
    // Both tests are needed: the conversion would skip a leading blank, and for an empty text its
    // end pointer would match the text's end and pass as 0.
    if (text.empty() || isBlank(text.front()))
        return std::nullopt;
    // Made once and kept. A fixed locale keeps the point as decimal separator, so "1,5" stops at
    // the comma and fails.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    char* end = nullptr;
    double value = strtod_l(text.c_str(), &end, cLocale);
    if (end != text.c_str() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

bool boolValue(const InspectorValue& value)
{
    auto number = value.number();
    // A NaN differs from 0 and so counts as true; the text "1" is false.
    return number && *number != 0;
}

std::int64_t saturatedInteger(double value, std::int64_t fallback)
{
    if (std::isnan(value))
        return fallback;
    // The largest 64-bit integer is no exact double, hence `>=` at the top. -2^63 is exact and may
    // be cast, hence `<` at the bottom. Casting a double outside the range is undefined.
    constexpr double upper = 9223372036854775808.0; // 2^63, the first double beyond the range
    if (value >= upper)
        return std::numeric_limits<std::int64_t>::max();
    if (value < -upper)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

std::int64_t integerValue(const InspectorValue& value)
{
    // Returned directly, since a detour through double would round integers beyond 2^53.
    if (const auto* integer = value.integer())
        return *integer;
    if (auto number = value.number())
        return saturatedInteger(*number);
    if (const auto* text = value.text())
        return decimalInteger(*text).value_or(0);
    return 0;
}

double doubleValue(const InspectorValue& value)
{
    if (auto number = value.number())
        return *number;
    if (const auto* text = value.text())
        return wholeDouble(*text).value_or(0);
    return 0;
}

std::optional<double> finiteNumber(const InspectorValue& value)
{
    std::optional<double> number = value.number();
    if (!number) {
        if (const auto* text = value.text())
            number = wholeDouble(*text);
    }
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    return number;
}

std::optional<std::int64_t> readableInteger(const InspectorValue& value)
{
    if (const auto* integer = value.integer())
        return *integer;
    if (auto number = value.number()) {
        // Without this test an infinity would saturate to an end of the range; a finite 1e30 still
        // does.
        if (!std::isfinite(*number))
            return std::nullopt;
        return saturatedInteger(*number);
    }
    if (const auto* text = value.text())
        return decimalInteger(*text);
    return std::nullopt;
}

} // namespace OrvaneAppKit
