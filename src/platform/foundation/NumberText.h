#pragma once

// Numbers as text, independent of the process locale (Qt may switch it to one with decimal commas):
// what goes into files and onto the wire is always written and read here.

#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform::NumberText {

// The shortest text that reads back as exactly the same double ("0.1", "2", "1e+20", "-0");
// non-finite values give "inf", "-inf" and "nan".
std::string formatDouble(double value);

template<std::integral Integer> std::string formatInteger(Integer value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The count's digits with a comma before each group of three from the right ("1,234,567"), as
// messages show counts and sizes to people.
std::string groupedDigits(std::uint64_t value);

// The whole text as a decimal number: optional "-", digits with an optional fraction and exponent
// (also ".5" and "5."). No "+", no hexadecimal, no surrounding space. The spellings "inf",
// "infinity" and "nan" are accepted, as std::from_chars does. A value beyond the double range fails,
// and so does one too small to tell from zero ("1e-400").
std::optional<double> parseDouble(std::string_view text);

// The whole text in the C library's forms, read in the C locale: also a leading "+", hexadecimal
// ("0x1.8p1") and "inf", "infinity", "nan" in any case. No surrounding space. A value beyond the
// double range fails; one too small to represent reads as the nearest representable value.
std::optional<double> parseDoubleLenient(std::string_view text);

// The whole text as an integer in the given base: optional "-" (signed types only), digits, no "+",
// no surrounding space. Out of range fails.
template<std::integral Integer> std::optional<Integer> parseInteger(std::string_view text, int base = 10)
{
    Integer value {};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, base);
    if (result.ec != std::errc {} || result.ptr != end)
        return std::nullopt;
    return value;
}

} // namespace platform::NumberText
