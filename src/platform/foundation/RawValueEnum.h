// Enumerations stored by a fixed string (their raw value): one table of cases per enumeration,
// lookup in both directions, the case list in declaration order, a hash that follows the stored
// form and the coding as the raw string.
#pragma once

#include "platform/foundation/RawValueCoding.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

namespace platform {

// Specialised for each stored enumeration with its `typeName` (for coding errors) and a constexpr
// array `cases` of (case, raw value) pairs in declaration order:
//
//     template<> struct platform::RawValueCases<KQCanvasCore::StrokeAlignment> {
//         static constexpr std::string_view typeName = "StrokeAlignment";
//         static constexpr std::array cases {
//             std::pair {KQCanvasCore::StrokeAlignment::center, std::string_view("center")},
//             ...
//         };
//     };
template<typename E> struct RawValueCases;

template<typename E>
concept RawValueEnum = requires
{
    RawValueCases<E>::cases;
};

template<RawValueEnum E> constexpr std::string_view rawValue(E value)
{
    for (const auto& [candidate, text] : RawValueCases<E>::cases) {
        if (candidate == value)
            return text;
    }
    return {};
}

// Exact, case-sensitive match; nothing for any other text.
template<RawValueEnum E> constexpr std::optional<E> fromRawValue(std::string_view text)
{
    for (const auto& [candidate, raw] : RawValueCases<E>::cases) {
        if (raw == text)
            return candidate;
    }
    return std::nullopt;
}

template<RawValueEnum E> constexpr auto allCases()
{
    constexpr auto& table = RawValueCases<E>::cases;
    std::array<E, table.size()> result {};
    for (std::size_t index = 0; index < table.size(); ++index)
        result[index] = table[index].first;
    return result;
}

// Position of the case in declaration order; the case count for a value not in the table.
template<RawValueEnum E> constexpr std::size_t caseIndex(E value)
{
    constexpr auto& table = RawValueCases<E>::cases;
    for (std::size_t index = 0; index < table.size(); ++index) {
        if (table[index].first == value)
            return index;
    }
    return table.size();
}

// Hashes a stored enumeration by its raw value, so that the hash follows the stored form.
template<RawValueEnum E> struct RawValueHash {
    std::size_t operator()(E value) const noexcept { return std::hash<std::string_view> {}(rawValue(value)); }
};

// The base of an enumeration's `platform::Coding`: written as its raw string; any other string
// fails to read (dataCorrupted), without trimming or case folding.
template<RawValueEnum E> struct RawValueEnumCoding : RawValueCoding<E> {
    static constexpr std::string_view typeName = RawValueCases<E>::typeName;
    static constexpr auto& rawValues = RawValueCases<E>::cases;
};

} // namespace platform
