/*
 * Turns the align and distribute choices into text and back. Raw values go both ways through the
 * platform templates, which read the RawValueCases tables in the header, while display names are
 * kept here and have no way back.
 */
#include "KQCanvasCore/Operations/AlignEdge.h"

namespace KQCanvasCore {

std::string_view rawValue(AlignEdge edge)
{
    return platform::rawValue(edge);
}

std::string_view rawValue(DistributeAxis axis)
{
    return platform::rawValue(axis);
}

std::string_view rawValue(DistributeSpacing spacing)
{
    return platform::rawValue(spacing);
}

std::optional<AlignEdge> alignEdgeFromRawValue(std::string_view text)
{
    return platform::fromRawValue<AlignEdge>(text);
}

std::optional<DistributeAxis> distributeAxisFromRawValue(std::string_view text)
{
    return platform::fromRawValue<DistributeAxis>(text);
}

std::optional<DistributeSpacing> distributeSpacingFromRawValue(std::string_view text)
{
    return platform::fromRawValue<DistributeSpacing>(text);
}

std::string_view displayName(AlignEdge edge)
{
    // Listed in the order of the enumerators, because the enum value is the index: centerY is 4
    // and gives "Vertical Centers". Reordering AlignEdge means reordering this list.
    constexpr std::array<std::string_view, 6> names {
        "Left Edges", "Horizontal Centers", "Right Edges", "Top Edges", "Vertical Centers", "Bottom Edges"};
    return names[static_cast<std::size_t>(edge)];
}

std::string_view displayName(DistributeAxis axis)
{
    return axis == DistributeAxis::horizontal ? "Horizontally" : "Vertically";
}

std::string_view displayName(DistributeSpacing spacing)
{
    return spacing == DistributeSpacing::objects ? "Objects" : "Gaps";
}

bool isHorizontal(AlignEdge edge)
{
    // The other three edges, top, centerY and bottom, work along y.
    return edge == AlignEdge::left || edge == AlignEdge::centerX || edge == AlignEdge::right;
}

} // namespace KQCanvasCore
