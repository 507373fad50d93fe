// The document's animation defaults as stored enumerations: the order in which layers animate,
// the style and layout of variable rendering, and the directions of the wiggle and rotate effects.
#pragma once

#include "OrvaneCore/Values/RawValueEnum.h"

#include <array>
#include <string_view>
#include <utility>

namespace OrvaneCore {

enum class AnimationOrder { backToFront, frontToBack };
enum class VariableDefaultStyle { colour, draw };
enum class VariableLayout { openLoop, closedLoop };
enum class SymbolDirection {
    none,
    up,
    down,
    left,
    right,
    forwards,
    backwards,
    custom,
    clockwise,
    anticlockwise
};

} // namespace OrvaneCore

template<> struct platform::RawValueCases<OrvaneCore::AnimationOrder> {
    static constexpr std::string_view typeName = "AnimationOrder";
    static constexpr std::array cases {
        std::pair {OrvaneCore::AnimationOrder::backToFront, std::string_view {"backToFront"}},
        std::pair {OrvaneCore::AnimationOrder::frontToBack, std::string_view {"frontToBack"}},
    };
};

template<> struct platform::RawValueCases<OrvaneCore::VariableDefaultStyle> {
    static constexpr std::string_view typeName = "VariableDefaultStyle";
    static constexpr std::array cases {
        std::pair {OrvaneCore::VariableDefaultStyle::colour, std::string_view {"colour"}},
        std::pair {OrvaneCore::VariableDefaultStyle::draw, std::string_view {"draw"}},
    };
};

template<> struct platform::RawValueCases<OrvaneCore::VariableLayout> {
    static constexpr std::string_view typeName = "VariableLayout";
    static constexpr std::array cases {
        std::pair {OrvaneCore::VariableLayout::openLoop, std::string_view {"openLoop"}},
        std::pair {OrvaneCore::VariableLayout::closedLoop, std::string_view {"closedLoop"}},
    };
};

template<> struct platform::RawValueCases<OrvaneCore::SymbolDirection> {
    static constexpr std::string_view typeName = "SymbolDirection";
    static constexpr std::array cases {
        std::pair {OrvaneCore::SymbolDirection::none, std::string_view {"none"}},
        std::pair {OrvaneCore::SymbolDirection::up, std::string_view {"up"}},
        std::pair {OrvaneCore::SymbolDirection::down, std::string_view {"down"}},
        std::pair {OrvaneCore::SymbolDirection::left, std::string_view {"left"}},
        std::pair {OrvaneCore::SymbolDirection::right, std::string_view {"right"}},
        std::pair {OrvaneCore::SymbolDirection::forwards, std::string_view {"forwards"}},
        std::pair {OrvaneCore::SymbolDirection::backwards, std::string_view {"backwards"}},
        std::pair {OrvaneCore::SymbolDirection::custom, std::string_view {"custom"}},
        std::pair {OrvaneCore::SymbolDirection::clockwise, std::string_view {"clockwise"}},
        std::pair {OrvaneCore::SymbolDirection::anticlockwise, std::string_view {"anticlockwise"}},
    };
};

template<>
struct std::hash<OrvaneCore::AnimationOrder> : OrvaneCore::RawValueHash<OrvaneCore::AnimationOrder> {
};
template<>
struct std::hash<OrvaneCore::VariableDefaultStyle>
    : OrvaneCore::RawValueHash<OrvaneCore::VariableDefaultStyle> {
};
template<>
struct std::hash<OrvaneCore::VariableLayout> : OrvaneCore::RawValueHash<OrvaneCore::VariableLayout> {
};
template<>
struct std::hash<OrvaneCore::SymbolDirection> : OrvaneCore::RawValueHash<OrvaneCore::SymbolDirection> {
};
template<>
struct platform::Coding<OrvaneCore::AnimationOrder>
    : OrvaneCore::RawValueEnumCoding<OrvaneCore::AnimationOrder> {
};
template<>
struct platform::Coding<OrvaneCore::VariableDefaultStyle>
    : OrvaneCore::RawValueEnumCoding<OrvaneCore::VariableDefaultStyle> {
};
template<>
struct platform::Coding<OrvaneCore::VariableLayout>
    : OrvaneCore::RawValueEnumCoding<OrvaneCore::VariableLayout> {
};
template<>
struct platform::Coding<OrvaneCore::SymbolDirection>
    : OrvaneCore::RawValueEnumCoding<OrvaneCore::SymbolDirection> {
};
