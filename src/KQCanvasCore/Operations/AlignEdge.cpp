#include "KQCanvasCore/Operations/AlignEdge.h"

#include <algorithm>

namespace KQCanvasCore {

namespace {

template<class Enum, std::size_t N>
std::optional<Enum> fromRawValue(const std::array<Enum, N>& cases, std::string_view text)
{
    const auto found = std::ranges::find_if(cases, [&](Enum value) { return rawValue(value) == text; });
    return found == cases.end() ? std::nullopt : std::optional<Enum>(*found);
}

} // namespace

std::string_view rawValue(AlignEdge edge)
{
    constexpr std::array<std::string_view, 6> names {"left", "centerX", "right", "top", "centerY", "bottom"};
    return names[static_cast<std::size_t>(edge)];
}

std::string_view rawValue(DistributeAxis axis)
{
    return axis == DistributeAxis::horizontal ? "horizontal" : "vertical";
}

std::string_view rawValue(DistributeSpacing spacing)
{
    return spacing == DistributeSpacing::objects ? "objects" : "gaps";
}

std::optional<AlignEdge> alignEdgeFromRawValue(std::string_view text)
{
    return fromRawValue(allAlignEdges, text);
}

std::optional<DistributeAxis> distributeAxisFromRawValue(std::string_view text)
{
    return fromRawValue(allDistributeAxes, text);
}

std::optional<DistributeSpacing> distributeSpacingFromRawValue(std::string_view text)
{
    return fromRawValue(allDistributeSpacings, text);
}

std::string_view displayName(AlignEdge edge)
{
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
    return edge == AlignEdge::left || edge == AlignEdge::centerX || edge == AlignEdge::right;
}

} // namespace KQCanvasCore
