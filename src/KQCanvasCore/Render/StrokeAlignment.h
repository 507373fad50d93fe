// Where a stroke lies relative to its path: centred on it, inside it or outside it. Stored by its
// raw text ("center", "inside", "outside").
#pragma once

#include "platform/foundation/RawValueEnum.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace KQCanvasCore {

enum class StrokeAlignment { center, inside, outside };

inline constexpr std::array allStrokeAlignments {
    StrokeAlignment::center, StrokeAlignment::inside, StrokeAlignment::outside};

std::string_view rawValue(StrokeAlignment alignment);
// None for any text but the three raw values.
std::optional<StrokeAlignment> strokeAlignment(std::string_view rawValue);

// The width of the band that is stroked: inside and outside strokes are drawn at double width
// and the unwanted half is removed when drawing.
double bandWidth(StrokeAlignment alignment, double lineWidth);
// How far the visible stroke reaches outside the path.
double outwardReach(StrokeAlignment alignment, double lineWidth);

} // namespace KQCanvasCore

template<> struct platform::RawValueCases<KQCanvasCore::StrokeAlignment> {
    static constexpr std::string_view typeName = "StrokeAlignment";
    static constexpr std::array cases {
        std::pair {KQCanvasCore::StrokeAlignment::center, std::string_view("center")},
        std::pair {KQCanvasCore::StrokeAlignment::inside, std::string_view("inside")},
        std::pair {KQCanvasCore::StrokeAlignment::outside, std::string_view("outside")},
    };
};

template<>
struct platform::Coding<KQCanvasCore::StrokeAlignment>
    : platform::RawValueEnumCoding<KQCanvasCore::StrokeAlignment> {
};
