// The three master weights in which every symbol is drawn, in their fixed order; regular is the
// reference weight.
#pragma once

#include "OrvaneCore/Values/RawValueEnum.h"

#include <string_view>

namespace OrvaneCore {

enum class Weight { ultralight, regular, black };

} // namespace OrvaneCore

template<> struct platform::RawValueCases<OrvaneCore::Weight> {
    static constexpr std::string_view typeName = "Weight";
    static constexpr std::array cases {
        std::pair {OrvaneCore::Weight::ultralight, std::string_view {"ultralight"}},
        std::pair {OrvaneCore::Weight::regular, std::string_view {"regular"}},
        std::pair {OrvaneCore::Weight::black, std::string_view {"black"}},
    };
};

namespace OrvaneCore {

inline constexpr std::array<Weight, 3> allWeights = allCases<Weight>();

std::string_view displayName(Weight weight);

// The weight's part of a symbol template's weight group names ("Regular-S").
std::string_view sfGroupName(Weight weight);

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::Weight> : OrvaneCore::RawValueHash<OrvaneCore::Weight> {
};

template<> struct platform::Coding<OrvaneCore::Weight> : OrvaneCore::RawValueEnumCoding<OrvaneCore::Weight> {
};
