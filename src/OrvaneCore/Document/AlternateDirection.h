// The writing direction an alternate is drawn for.
#pragma once

#include "OrvaneCore/Values/RawValueEnum.h"

#include <array>
#include <string_view>
#include <utility>

namespace OrvaneCore {

enum class AlternateDirection { unspecified, leftToRight, rightToLeft };

} // namespace OrvaneCore

template<> struct platform::RawValueCases<OrvaneCore::AlternateDirection> {
    static constexpr std::string_view typeName = "AlternateDirection";
    static constexpr std::array cases {
        std::pair {OrvaneCore::AlternateDirection::unspecified, std::string_view {"unspecified"}},
        std::pair {OrvaneCore::AlternateDirection::leftToRight, std::string_view {"leftToRight"}},
        std::pair {OrvaneCore::AlternateDirection::rightToLeft, std::string_view {"rightToLeft"}},
    };
};

namespace OrvaneCore {

constexpr AlternateDirection opposite(AlternateDirection direction)
{
    switch (direction) {
    case AlternateDirection::leftToRight:
        return AlternateDirection::rightToLeft;
    case AlternateDirection::rightToLeft:
        return AlternateDirection::leftToRight;
    case AlternateDirection::unspecified:
        break;
    }
    return AlternateDirection::unspecified;
}

} // namespace OrvaneCore

template<>
struct std::hash<OrvaneCore::AlternateDirection> : OrvaneCore::RawValueHash<OrvaneCore::AlternateDirection> {
};
template<>
struct platform::Coding<OrvaneCore::AlternateDirection>
    : OrvaneCore::RawValueEnumCoding<OrvaneCore::AlternateDirection> {
};
