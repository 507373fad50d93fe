// A property-list value as the system's resource files hold them: text, integers, reals,
// Booleans, dates (seconds since 2001), bytes, lists and maps of text to values. Reading accepts
// the XML, the binary ("bplist00") and the old-style text forms, .strings files included, and
// gives none for anything else.
#pragma once

#include "platform/foundation/Data.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace KQSymbolCatalog {

struct PropertyList;
using PropertyListArray = std::vector<PropertyList>;
using PropertyListDictionary = std::map<std::string, PropertyList>;

struct PropertyListDate {
    double secondsSince2001 = 0;
    friend bool operator==(const PropertyListDate&, const PropertyListDate&) = default;
};

struct PropertyList {
    std::variant<std::string, std::int64_t, double, bool, PropertyListDate, platform::Data, PropertyListArray,
        PropertyListDictionary>
        value;

    const std::string* string() const { return std::get_if<std::string>(&value); }
    const PropertyListArray* array() const { return std::get_if<PropertyListArray>(&value); }
    const PropertyListDictionary* dictionary() const { return std::get_if<PropertyListDictionary>(&value); }

    friend bool operator==(const PropertyList&, const PropertyList&) = default;
};

// Lists and maps nested deeper than this are refused, so that hostile files cannot exhaust the
// stack of the readers or of whoever walks the result.
inline constexpr int propertyListMaximumDepth = 512;

std::optional<PropertyList> readPropertyList(std::span<const std::uint8_t> bytes);

namespace detail {
std::optional<PropertyList> readXMLPropertyList(std::span<const std::uint8_t> bytes);
std::optional<PropertyList> readBinaryPropertyList(std::span<const std::uint8_t> bytes);
std::optional<PropertyList> readTextPropertyList(std::span<const std::uint8_t> bytes);
} // namespace detail

} // namespace KQSymbolCatalog
