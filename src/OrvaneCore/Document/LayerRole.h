// What a layer is to the operating system when it swaps one symbol for another: nothing special,
// or the symbol's badge, slash or enclosure layer.
#pragma once

#include "OrvaneCore/Values/RawValueEnum.h"

#include <array>
#include <string_view>
#include <utility>

namespace OrvaneCore {

enum class LayerRole { none, badge, slash, enclosure };

} // namespace OrvaneCore

template<> struct platform::RawValueCases<OrvaneCore::LayerRole> {
    static constexpr std::string_view typeName = "LayerRole";
    static constexpr std::array cases {
        std::pair {OrvaneCore::LayerRole::none, std::string_view {"none"}},
        std::pair {OrvaneCore::LayerRole::badge, std::string_view {"badge"}},
        std::pair {OrvaneCore::LayerRole::slash, std::string_view {"slash"}},
        std::pair {OrvaneCore::LayerRole::enclosure, std::string_view {"enclosure"}},
    };
};

namespace OrvaneCore {

std::string_view displayName(LayerRole role);

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::LayerRole> : OrvaneCore::RawValueHash<OrvaneCore::LayerRole> {
};
template<>
struct platform::Coding<OrvaneCore::LayerRole> : OrvaneCore::RawValueEnumCoding<OrvaneCore::LayerRole> {
};
