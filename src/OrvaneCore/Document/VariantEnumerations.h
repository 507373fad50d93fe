// The stored enumerations of a variant: its role in the document and how the directions of its
// alternates are kept.
#pragma once

#include "OrvaneCore/Values/RawValueEnum.h"

#include <array>
#include <string_view>
#include <utility>

namespace OrvaneCore {

enum class VariantRole { primary, separate };
enum class VariantDirectionSetting { fixed, leftToRight, rightToLeft, both };

} // namespace OrvaneCore

template<> struct platform::RawValueCases<OrvaneCore::VariantRole> {
    static constexpr std::string_view typeName = "VariantRole";
    static constexpr std::array cases {
        std::pair {OrvaneCore::VariantRole::primary, std::string_view {"primary"}},
        std::pair {OrvaneCore::VariantRole::separate, std::string_view {"separate"}},
    };
};

template<> struct platform::RawValueCases<OrvaneCore::VariantDirectionSetting> {
    static constexpr std::string_view typeName = "VariantDirectionSetting";
    static constexpr std::array cases {
        std::pair {OrvaneCore::VariantDirectionSetting::fixed, std::string_view {"fixed"}},
        std::pair {OrvaneCore::VariantDirectionSetting::leftToRight, std::string_view {"leftToRight"}},
        std::pair {OrvaneCore::VariantDirectionSetting::rightToLeft, std::string_view {"rightToLeft"}},
        std::pair {OrvaneCore::VariantDirectionSetting::both, std::string_view {"both"}},
    };
};

namespace OrvaneCore {

std::string_view displayName(VariantDirectionSetting setting);

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::VariantRole> : OrvaneCore::RawValueHash<OrvaneCore::VariantRole> {
};
template<>
struct std::hash<OrvaneCore::VariantDirectionSetting>
    : OrvaneCore::RawValueHash<OrvaneCore::VariantDirectionSetting> {
};
template<>
struct platform::Coding<OrvaneCore::VariantRole> : OrvaneCore::RawValueEnumCoding<OrvaneCore::VariantRole> {
};
template<>
struct platform::Coding<OrvaneCore::VariantDirectionSetting>
    : OrvaneCore::RawValueEnumCoding<OrvaneCore::VariantDirectionSetting> {
};
