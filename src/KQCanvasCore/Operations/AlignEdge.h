// The edge or centre line that Align lines items up on, and the axis and spacing of Distribute.
#pragma once

#include "platform/foundation/RawValueEnum.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace KQCanvasCore {

// The order matters: displayName uses the value as an index into its list of names. The three x
// edges come first, then the three y edges.
enum class AlignEdge { left, centerX, right, top, centerY, bottom };
enum class DistributeAxis { horizontal, vertical };
enum class DistributeSpacing {
    // Equal steps between the items' centres.
    objects,
    // Equal empty space between neighbouring items.
    gaps,
};

// The size is written by hand, so a new enumerator has to be added here and the count raised. A
// count larger than the list would compile and fill the rest with left, the enumerator with value
// 0.
inline constexpr std::array<AlignEdge, 6> allAlignEdges {AlignEdge::left, AlignEdge::centerX,
    AlignEdge::right, AlignEdge::top, AlignEdge::centerY, AlignEdge::bottom};
inline constexpr std::array<DistributeAxis, 2> allDistributeAxes {
    DistributeAxis::horizontal, DistributeAxis::vertical};
inline constexpr std::array<DistributeSpacing, 2> allDistributeSpacings {
    DistributeSpacing::objects, DistributeSpacing::gaps};

// The raw value is the identifier form, such as "centerX". The display name for the same edge is
// "Horizontal Centers", so the two cannot stand in for each other.
std::string_view rawValue(AlignEdge edge);
std::string_view rawValue(DistributeAxis axis);
std::string_view rawValue(DistributeSpacing spacing);
// Exact, case-sensitive matches only.
std::optional<AlignEdge> alignEdgeFromRawValue(std::string_view text);
// Text that matches no case gives an empty optional, so callers must handle the missing value.
std::optional<DistributeAxis> distributeAxisFromRawValue(std::string_view text);
std::optional<DistributeSpacing> distributeSpacingFromRawValue(std::string_view text);
std::string_view displayName(AlignEdge edge);
std::string_view displayName(DistributeAxis axis);
std::string_view displayName(DistributeSpacing spacing);
// left, centerX and right move items along x.
bool isHorizontal(AlignEdge edge);

} // namespace KQCanvasCore

// Stands outside KQCanvasCore because a template can be specialised only in a namespace that
// encloses it. It has to be seen before the first use of the raw value functions for this enum.
template<> struct platform::RawValueCases<KQCanvasCore::AlignEdge> {
    static constexpr std::string_view typeName = "AlignEdge";
    // The array takes its length from the pairs. The explicit string_view keeps the second type
    // from being deduced as const char*. An enumerator without a pair here would have no text.
    static constexpr std::array cases {
        std::pair {KQCanvasCore::AlignEdge::left, std::string_view("left")},
        std::pair {KQCanvasCore::AlignEdge::centerX, std::string_view("centerX")},
        std::pair {KQCanvasCore::AlignEdge::right, std::string_view("right")},
        std::pair {KQCanvasCore::AlignEdge::top, std::string_view("top")},
        std::pair {KQCanvasCore::AlignEdge::centerY, std::string_view("centerY")},
        std::pair {KQCanvasCore::AlignEdge::bottom, std::string_view("bottom")},
    };
};

template<> struct platform::RawValueCases<KQCanvasCore::DistributeAxis> {
    static constexpr std::string_view typeName = "DistributeAxis";
    static constexpr std::array cases {
        std::pair {KQCanvasCore::DistributeAxis::horizontal, std::string_view("horizontal")},
        std::pair {KQCanvasCore::DistributeAxis::vertical, std::string_view("vertical")},
    };
};

// These strings are what distributeSpacingFromRawValue accepts, so changing one changes which text
// can be read back.
template<> struct platform::RawValueCases<KQCanvasCore::DistributeSpacing> {
    static constexpr std::string_view typeName = "DistributeSpacing";
    static constexpr std::array cases {
        std::pair {KQCanvasCore::DistributeSpacing::objects, std::string_view("objects")},
        std::pair {KQCanvasCore::DistributeSpacing::gaps, std::string_view("gaps")},
    };
};
