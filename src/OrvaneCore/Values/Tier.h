// The three hierarchy levels that hierarchical and palette rendering give to layers.
#pragma once

#include "OrvaneCore/Values/RawValueEnum.h"

#include <string_view>

namespace OrvaneCore {

enum class Tier { primary, secondary, tertiary };

} // namespace OrvaneCore

template<> struct platform::RawValueCases<OrvaneCore::Tier> {
    static constexpr std::string_view typeName = "Tier";
    static constexpr std::array cases {
        std::pair {OrvaneCore::Tier::primary, std::string_view {"primary"}},
        std::pair {OrvaneCore::Tier::secondary, std::string_view {"secondary"}},
        std::pair {OrvaneCore::Tier::tertiary, std::string_view {"tertiary"}},
    };
};

namespace OrvaneCore {

std::string_view displayName(Tier tier);

// The alpha factor of the tier in hierarchical rendering: 1, 0.5, 0.25.
double opacity(Tier tier);

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::Tier> : OrvaneCore::RawValueHash<OrvaneCore::Tier> {
};

template<> struct platform::Coding<OrvaneCore::Tier> : OrvaneCore::RawValueEnumCoding<OrvaneCore::Tier> {
};
