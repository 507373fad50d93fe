/*
 * Computes sidebar geometry from plain values and keeps no state. A shape is chosen for each
 * section, layOut() stacks the shaped sections downwards with one running y, and
 * dropSectionIndex() works on a list of section rectangles to turn a drag position into a new
 * index.
 */
#include "OrvaneAppKitWidgets/Sidebar/SidebarLayout.h"

#include <cmath>

namespace OrvaneAppKitWidgets::SidebarLayout {

SectionShape sectionShape(bool severalAlternates, bool showsDirection)
{
    if (severalAlternates)
        return {112, {2, 14, 12, 14}, 8, 24, Insets {2, 6, 8, 6}};
    return {showsDirection ? 134.0 : 114.0, {4, 8, 8, 8}, 6, 0, std::nullopt};
}

// With several alternates, two items and width 200, the header takes y 0 to 24, the items 26 to
// 138 and 146 to 258, each 172 wide, and the section ends at 270. Its background runs from 2 to
// 262.
Frames layOut(const std::vector<Section>& sections, double width)
{
    Frames frames;
    double y = 0;
    for (const auto& section : sections) {
        const auto& shape = section.shape;
        SectionFrames placed;
        const double top = y;
        if (shape.headerHeight > 0) {
            placed.header = platform::Rect::make(shape.contentInsets.leading, y,
                std::max(0.0, width - shape.contentInsets.leading - shape.contentInsets.trailing),
                shape.headerHeight);
            y += shape.headerHeight;
        }
        y += shape.contentInsets.top;
        // Clamped at zero, so a list narrower than its insets gives empty items, not negative
        // widths.
        const double itemWidth
            = std::max(0.0, width - shape.contentInsets.leading - shape.contentInsets.trailing);
        for (int index = 0; index < section.itemCount; ++index) {
            if (index > 0)
                y += shape.interItemSpacing;
            placed.items.push_back(
                platform::Rect::make(shape.contentInsets.leading, y, itemWidth, shape.itemHeight));
            y += shape.itemHeight;
        }
        y += shape.contentInsets.bottom;
        if (shape.backgroundInsets) {
            const auto& inset = *shape.backgroundInsets;
            placed.background = platform::Rect::make(inset.leading, top + inset.top,
                std::max(0.0, width - inset.leading - inset.trailing),
                std::max(0.0, y - top - inset.top - inset.bottom));
        }
        for (const auto& item : placed.items)
            placed.area = placed.area.unionWith(item);
        if (!placed.header.isNull() && placed.header.height() > 0)
            placed.area = placed.area.unionWith(placed.header);
        if (!placed.background.isNull() && placed.background.height() > 0)
            placed.area = placed.area.unionWith(placed.background);
        frames.sections.push_back(std::move(placed));
    }
    frames.contentHeight = y;
    return frames;
}

std::optional<int> dropSectionIndex(
    double y, const std::vector<platform::Rect>& sectionFrames, int currentIndex)
{
    const auto n = static_cast<int>(sectionFrames.size());
    if (n == 0)
        return std::nullopt;
    // For n sections there are n + 1 boundaries; boundary k is the gap in front of section k, and
    // the last one lies behind them all.
    std::vector<double> boundaries;
    boundaries.push_back(sectionFrames.front().minY());
    for (int k = 1; k < n; ++k)
        boundaries.push_back((sectionFrames[k - 1].maxY() + sectionFrames[k].minY()) / 2);
    boundaries.push_back(sectionFrames.back().maxY());
    int best = 0;
    for (int k = 1; k <= n; ++k) {
        if (std::abs(boundaries[k] - y) < std::abs(boundaries[best] - y))
            best = k;
    }
    if (best == 0)
        return std::nullopt;
    // Taking out a section that lies above the gap moves the gap up by one. Dragging section 0 to
    // boundary 2 gives index 1, while dragging section 2 to boundary 1 gives 1 unchanged. Both
    // boundaries next to the dragged section give its own index.
    return currentIndex < best ? best - 1 : best;
}

} // namespace OrvaneAppKitWidgets::SidebarLayout
