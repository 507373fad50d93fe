// What an inspector key serves and what a control writes back: nothing, one of the two selection
// markers (nothing to show, the selected objects disagree), a Boolean, an integer, a double, a
// text, a colour or a list. Numbers compare equal across Boolean, integer and double by their
// value, and a NaN never equals anything, so that a refresh notices every NaN it serves.
#pragma once

#include "platform/graphics/Color.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace OrvaneAppKit {

struct InspectorValue {
    enum class Marker { noSelection, multipleValues };
    using List = std::vector<InspectorValue>;
    using Storage = std::variant<std::monostate, Marker, bool, std::int64_t, double, std::string,
        platform::Color, List>;

    Storage storage;

    InspectorValue() = default;
    InspectorValue(Marker marker)
        : storage(marker)
    {
    }
    InspectorValue(bool value)
        : storage(value)
    {
    }
    InspectorValue(std::int64_t value)
        : storage(value)
    {
    }
    InspectorValue(int value)
        : storage(std::int64_t {value})
    {
    }
    InspectorValue(double value)
        : storage(value)
    {
    }
    InspectorValue(std::string value)
        : storage(std::move(value))
    {
    }
    InspectorValue(const char* value)
        : storage(std::string(value))
    {
    }
    InspectorValue(platform::Color value)
        : storage(std::move(value))
    {
    }
    InspectorValue(List value)
        : storage(std::move(value))
    {
    }

    static InspectorValue noSelection() { return Marker::noSelection; }
    static InspectorValue multipleValues() { return Marker::multipleValues; }

    bool isNone() const { return std::holds_alternative<std::monostate>(storage); }
    bool isNoSelection() const { return is(Marker::noSelection); }
    bool isMultipleValues() const { return is(Marker::multipleValues); }
    bool isMarker() const { return std::holds_alternative<Marker>(storage); }
    // A Boolean, an integer or a double.
    bool isNumber() const;
    // The number as a double; none for anything that is no number.
    std::optional<double> number() const;
    const std::string* text() const { return std::get_if<std::string>(&storage); }
    const bool* boolean() const { return std::get_if<bool>(&storage); }
    const std::int64_t* integer() const { return std::get_if<std::int64_t>(&storage); }
    const List* list() const { return std::get_if<List>(&storage); }
    const platform::Color* colour() const { return std::get_if<platform::Color>(&storage); }

    // A compact text form for tests and diagnostics: "none", "<no selection>", "<multiple values>",
    // "true", "12", "1.5", "\"text\"", "[1, 2]", "colour".
    std::string description() const;

    friend bool operator==(const InspectorValue& a, const InspectorValue& b);

private:
    bool is(Marker marker) const
    {
        const auto* held = std::get_if<Marker>(&storage);
        return held && *held == marker;
    }
};

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::InspectorValue> {
    std::size_t operator()(const OrvaneAppKit::InspectorValue& value) const noexcept;
};
