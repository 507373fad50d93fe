// The four rendering modes in which a symbol is previewed, compiled and exported.
#pragma once

#include "OrvaneCore/Values/RawValueEnum.h"

#include <string_view>

namespace OrvaneCore {

enum class RenderMode { monochrome, hierarchical, palette, multicolour };

} // namespace OrvaneCore

template<> struct platform::RawValueCases<OrvaneCore::RenderMode> {
    static constexpr std::string_view typeName = "RenderMode";
    static constexpr std::array cases {
        std::pair {OrvaneCore::RenderMode::monochrome, std::string_view {"monochrome"}},
        std::pair {OrvaneCore::RenderMode::hierarchical, std::string_view {"hierarchical"}},
        std::pair {OrvaneCore::RenderMode::palette, std::string_view {"palette"}},
        std::pair {OrvaneCore::RenderMode::multicolour, std::string_view {"multicolour"}},
    };
};

namespace OrvaneCore {

inline constexpr std::array<RenderMode, 4> allRenderModes = allCases<RenderMode>();

// "Multicolor" for the multicolour mode, whose stored name keeps the British spelling.
std::string_view displayName(RenderMode mode);

// The mode's word in the layer class names of a symbol template.
std::string_view sfClassStem(RenderMode mode);

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::RenderMode> : OrvaneCore::RawValueHash<OrvaneCore::RenderMode> {
};

template<>
struct platform::Coding<OrvaneCore::RenderMode> : OrvaneCore::RawValueEnumCoding<OrvaneCore::RenderMode> {
};
