// How the previews draw layers and shapes that are inactive at the current variable value.
#pragma once

#include "OrvaneCore/Values/RawValueEnum.h"

#include <cstdint>

namespace OrvaneCore {

enum class VDSInactiveStyle { dim, hide };

} // namespace OrvaneCore

template<> struct platform::RawValueCases<OrvaneCore::VDSInactiveStyle> {
    static constexpr std::string_view typeName = "VDSInactiveStyle";
    static constexpr std::array cases {
        std::pair {OrvaneCore::VDSInactiveStyle::dim, std::string_view {"dim"}},
        std::pair {OrvaneCore::VDSInactiveStyle::hide, std::string_view {"hide"}},
    };
};

namespace OrvaneCore {

// The style's item in the inspector's pop-up menu.
inline int popupIndex(VDSInactiveStyle style)
{
    return static_cast<int>(caseIndex(style));
}

// Any index other than 0 and 1 gives `dim`.
inline VDSInactiveStyle vdsInactiveStyleFromPopupIndex(std::int64_t index)
{
    return index == 1 ? VDSInactiveStyle::hide : VDSInactiveStyle::dim;
}

} // namespace OrvaneCore

template<>
struct std::hash<OrvaneCore::VDSInactiveStyle> : OrvaneCore::RawValueHash<OrvaneCore::VDSInactiveStyle> {
};

template<>
struct platform::Coding<OrvaneCore::VDSInactiveStyle>
    : OrvaneCore::RawValueEnumCoding<OrvaneCore::VDSInactiveStyle> {
};
