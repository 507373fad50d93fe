// How the corners of a stroke are drawn.
#pragma once

#include "OrvaneCore/Values/RawValueEnum.h"
#include "platform/graphics/LineJoin.h"

namespace OrvaneCore {

enum class StrokeJoin { miter, round, bevel };

} // namespace OrvaneCore

template<> struct platform::RawValueCases<OrvaneCore::StrokeJoin> {
    static constexpr std::string_view typeName = "StrokeJoin";
    static constexpr std::array cases {
        std::pair {OrvaneCore::StrokeJoin::miter, std::string_view {"miter"}},
        std::pair {OrvaneCore::StrokeJoin::round, std::string_view {"round"}},
        std::pair {OrvaneCore::StrokeJoin::bevel, std::string_view {"bevel"}},
    };
};

namespace OrvaneCore {

inline platform::LineJoin lineJoin(StrokeJoin join)
{
    switch (join) {
    case StrokeJoin::round:
        return platform::LineJoin::round;
    case StrokeJoin::bevel:
        return platform::LineJoin::bevel;
    case StrokeJoin::miter:
        break;
    }
    return platform::LineJoin::miter;
}

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::StrokeJoin> : OrvaneCore::RawValueHash<OrvaneCore::StrokeJoin> {
};

template<>
struct platform::Coding<OrvaneCore::StrokeJoin> : OrvaneCore::RawValueEnumCoding<OrvaneCore::StrokeJoin> {
};
