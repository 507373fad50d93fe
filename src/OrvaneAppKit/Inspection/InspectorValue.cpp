/*
 * Reads numbers out of the variant and defines its text form, equality and hash. Equality and hash
 * both rest on `number()`, so values that compare equal hash alike whichever kind holds them; a
 * change to one needs the matching change in the other. Lists recurse into the same functions for
 * their elements.
 */
#include "OrvaneAppKit/Inspection/InspectorValue.h"

#include <array>
#include <charconv>
#include <cmath>
#include <functional>

namespace OrvaneAppKit {

bool InspectorValue::isNumber() const
{
    return std::holds_alternative<bool>(storage) || std::holds_alternative<std::int64_t>(storage)
        || std::holds_alternative<double>(storage);
}

std::optional<double> InspectorValue::number() const
{
    if (const auto* value = std::get_if<bool>(&storage))
        return *value ? 1.0 : 0.0;
    // Rounds beyond 2^53: 9007199254740993 becomes 9007199254740992.
    if (const auto* value = std::get_if<std::int64_t>(&storage))
        return static_cast<double>(*value);
    if (const auto* value = std::get_if<double>(&storage))
        return *value;
    return std::nullopt;
}

namespace {

// Writes the fewest digits that read back as the same double, whatever the locale: 0.1 gives "0.1"
// and 2.0 gives "2". Such a text has at most 24 characters, so the buffer cannot run out.
std::string shortest(double value)
{
    std::array<char, 64> buffer {};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

} // namespace

std::string InspectorValue::description() const
{
    struct Describe {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(Marker marker) const
        {
            return marker == Marker::noSelection ? "<no selection>" : "<multiple values>";
        }
        std::string operator()(bool value) const { return value ? "true" : "false"; }
        std::string operator()(std::int64_t value) const { return std::to_string(value); }
        std::string operator()(double value) const { return shortest(value); }
        // Quotes inside the text are not escaped, so the form is for reading, not for parsing
        // back.
        std::string operator()(const std::string& value) const { return "\"" + value + "\""; }
        std::string operator()(const platform::Color&) const { return "colour"; }
        std::string operator()(const List& values) const
        {
            std::string text = "[";
            for (std::size_t index = 0; index < values.size(); ++index) {
                if (index > 0)
                    text += ", ";
                text += values[index].description();
            }
            return text + "]";
        }
    };
    return std::visit(Describe {}, storage);
}

bool operator==(const InspectorValue& a, const InspectorValue& b)
{
    // One number is enough to enter this branch, so a number against a text ends as unequal: 1 is
    // not "1".
    if (a.isNumber() || b.isNumber()) {
        auto left = a.number();
        auto right = b.number();
        if (!left || !right)
            return false;
        // Integers beyond 2^53 are told apart exactly rather than through their rounded doubles.
        const auto* leftInteger = a.integer();
        const auto* rightInteger = b.integer();
        if (leftInteger && rightInteger)
            return *leftInteger == *rightInteger;
        // Mixed kinds meet as doubles, so true equals 1 and 1.0.
        return *left == *right;
    }
    // Neither side is a number here. The variants must hold the same kind and equal content; list
    // elements come back to this operator, so a list holding a NaN is unequal even to itself.
    return a.storage == b.storage;
}

} // namespace OrvaneAppKit

std::size_t std::hash<OrvaneAppKit::InspectorValue>::operator()(
    const OrvaneAppKit::InspectorValue& value) const noexcept
{
    using OrvaneAppKit::InspectorValue;
    if (auto number = value.number()) {
        // Equal numbers of any kind hash alike; 0 and -0 are equal.
        double folded = *number == 0 ? 0.0 : *number;
        return std::hash<double> {}(folded);
    }
    struct Hash {
        std::size_t operator()(std::monostate) const { return 0x5bd1e995; }
        std::size_t operator()(InspectorValue::Marker marker) const
        {
            return std::hash<int> {}(static_cast<int>(marker)) ^ 0x9e3779b9;
        }
        // The three number overloads only satisfy `std::visit`, which needs one for every kind;
        // numbers have already returned above.
        std::size_t operator()(bool) const { return 0; }
        std::size_t operator()(std::int64_t) const { return 0; }
        std::size_t operator()(double) const { return 0; }
        std::size_t operator()(const std::string& text) const { return std::hash<std::string> {}(text); }
        std::size_t operator()(const platform::Color& colour) const
        {
            return std::hash<platform::Color> {}(colour);
        }
        std::size_t operator()(const InspectorValue::List& values) const
        {
            std::size_t seed = values.size();
            // Shifting the running seed makes the order count, so [1, 2] and [2, 1] generally hash
            // differently.
            for (const auto& each : values)
                seed ^= std::hash<InspectorValue> {}(each) + 0x9e3779b9 + (seed << 6) + (seed >> 2);
            return seed;
        }
    };
    return std::visit(Hash {}, value.storage);
}
