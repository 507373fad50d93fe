// The three symbol scales of the previews and of a symbol template's weight groups.
#pragma once

#include "OrvaneCore/Values/RawValueEnum.h"

#include <string_view>

namespace OrvaneCore {

enum class Scale { small, medium, large };

} // namespace OrvaneCore

template<> struct platform::RawValueCases<OrvaneCore::Scale> {
    static constexpr std::string_view typeName = "Scale";
    static constexpr std::array cases {
        std::pair {OrvaneCore::Scale::small, std::string_view {"small"}},
        std::pair {OrvaneCore::Scale::medium, std::string_view {"medium"}},
        std::pair {OrvaneCore::Scale::large, std::string_view {"large"}},
    };
};

namespace OrvaneCore {

std::string_view displayName(Scale scale);

// The one-letter suffix of a symbol template's weight group names ("S", "M", "L").
std::string_view sfSuffix(Scale scale);

// The scale's row in the symbol template, counted from 0.
int rowIndex(Scale scale);

// The factor by which the glyph is drawn at this scale, relative to small.
double glyphScaleFactor(Scale scale);

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::Scale> : OrvaneCore::RawValueHash<OrvaneCore::Scale> {
};

template<> struct platform::Coding<OrvaneCore::Scale> : OrvaneCore::RawValueEnumCoding<OrvaneCore::Scale> {
};
