// How the canvas background is chosen: following the system appearance, fixed light or dark, or a
// custom colour.
#pragma once

#include "OrvaneCore/Values/RawValueEnum.h"

#include <cstdint>

namespace OrvaneCore {

enum class CanvasColorScheme { system, light, dark, custom };

} // namespace OrvaneCore

template<> struct platform::RawValueCases<OrvaneCore::CanvasColorScheme> {
    static constexpr std::string_view typeName = "CanvasColourScheme";
    static constexpr std::array cases {
        std::pair {OrvaneCore::CanvasColorScheme::system, std::string_view {"system"}},
        std::pair {OrvaneCore::CanvasColorScheme::light, std::string_view {"light"}},
        std::pair {OrvaneCore::CanvasColorScheme::dark, std::string_view {"dark"}},
        std::pair {OrvaneCore::CanvasColorScheme::custom, std::string_view {"custom"}},
    };
};

namespace OrvaneCore {

// The scheme's item in the pop-up menus of the settings and the inspector.
inline int popupIndex(CanvasColorScheme scheme)
{
    return static_cast<int>(caseIndex(scheme));
}

// Any index outside 0 to 3 gives `system`.
inline CanvasColorScheme canvasColourSchemeFromPopupIndex(std::int64_t index)
{
    constexpr auto cases = allCases<CanvasColorScheme>();
    if (index < 0 || index >= static_cast<std::int64_t>(cases.size())) {
        return CanvasColorScheme::system;
    }
    return cases[static_cast<std::size_t>(index)];
}

} // namespace OrvaneCore

template<>
struct std::hash<OrvaneCore::CanvasColorScheme> : OrvaneCore::RawValueHash<OrvaneCore::CanvasColorScheme> {
};

template<>
struct platform::Coding<OrvaneCore::CanvasColorScheme>
    : OrvaneCore::RawValueEnumCoding<OrvaneCore::CanvasColorScheme> {
};
