// How the open ends of a stroke are drawn.
#pragma once

#include "OrvaneCore/Values/RawValueEnum.h"
#include "platform/graphics/LineCap.h"

namespace OrvaneCore {

enum class StrokeCap { butt, round, square };

} // namespace OrvaneCore

template<> struct platform::RawValueCases<OrvaneCore::StrokeCap> {
    static constexpr std::string_view typeName = "StrokeCap";
    static constexpr std::array cases {
        std::pair {OrvaneCore::StrokeCap::butt, std::string_view {"butt"}},
        std::pair {OrvaneCore::StrokeCap::round, std::string_view {"round"}},
        std::pair {OrvaneCore::StrokeCap::square, std::string_view {"square"}},
    };
};

namespace OrvaneCore {

inline platform::LineCap lineCap(StrokeCap cap)
{
    switch (cap) {
    case StrokeCap::round:
        return platform::LineCap::round;
    case StrokeCap::square:
        return platform::LineCap::square;
    case StrokeCap::butt:
        break;
    }
    return platform::LineCap::butt;
}

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::StrokeCap> : OrvaneCore::RawValueHash<OrvaneCore::StrokeCap> {
};

template<>
struct platform::Coding<OrvaneCore::StrokeCap> : OrvaneCore::RawValueEnumCoding<OrvaneCore::StrokeCap> {
};
