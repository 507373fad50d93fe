// Horizontal alignment of a text shape.
#pragma once

#include "OrvaneCore/Values/RawValueEnum.h"

namespace OrvaneCore {

enum class TextAlignment { left, center, right };

} // namespace OrvaneCore

template<> struct platform::RawValueCases<OrvaneCore::TextAlignment> {
    static constexpr std::string_view typeName = "TextAlignment";
    static constexpr std::array cases {
        std::pair {OrvaneCore::TextAlignment::left, std::string_view {"left"}},
        std::pair {OrvaneCore::TextAlignment::center, std::string_view {"center"}},
        std::pair {OrvaneCore::TextAlignment::right, std::string_view {"right"}},
    };
};

namespace OrvaneCore {

// The fraction of the text's width at which its anchor point lies: 0, 0.5, 1.
inline double anchorFraction(TextAlignment alignment)
{
    return static_cast<double>(caseIndex(alignment)) * 0.5;
}

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::TextAlignment> : OrvaneCore::RawValueHash<OrvaneCore::TextAlignment> {
};

template<>
struct platform::Coding<OrvaneCore::TextAlignment>
    : OrvaneCore::RawValueEnumCoding<OrvaneCore::TextAlignment> {
};
