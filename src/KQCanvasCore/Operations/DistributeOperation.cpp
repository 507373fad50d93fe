/*
 * Sorts the items by centre along the axis, measures them all, then moves those between the first
 * and the last. Target positions come from the extents measured before any move, and CanvasMoves
 * gathers the moves so that commits and put-backs happen together at the end.
 */
#include "KQCanvasCore/Operations/DistributeOperation.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Operations/CanvasMoves.h"

#include <algorithm>

namespace KQCanvasCore {

namespace {

struct Extent {
    double min;
    double max;
    double centre() const { return (min + max) * 0.5; }
    double length() const { return max - min; }
};

Extent extent(const platform::Rect& box, DistributeAxis axis)
{
    return axis == DistributeAxis::horizontal ? Extent {box.minX(), box.maxX()}
                                              : Extent {box.minY(), box.maxY()};
}

platform::Point along(DistributeAxis axis, double delta)
{
    return axis == DistributeAxis::horizontal ? platform::Point {delta, 0} : platform::Point {0, delta};
}

} // namespace

std::string DistributeOperation::displayName() const
{
    return "Distribute " + std::string(KQCanvasCore::displayName(m_spacing)) + " "
        + std::string(KQCanvasCore::displayName(m_axis));
}

LayoutItems DistributeOperation::ordered(const LayoutItems& items, BaseLayoutEngine& engine) const
{
    std::vector<std::pair<double, LayoutItemRef>> keyed;
    keyed.reserve(items.size());
    // Each item is measured once here, so the sort compares stored centres rather than asking the
    // engine again.
    for (const LayoutItemRef& item : items)
        keyed.emplace_back(extent(engine.canvasVisualBounds(*item), m_axis).centre(), item);
    std::ranges::stable_sort(keyed, [](const auto& a, const auto& b) { return a.first < b.first; });
    LayoutItems result;
    result.reserve(keyed.size());
    for (auto& [centre, item] : keyed)
        result.push_back(std::move(item));
    return result;
}

bool DistributeOperation::isApplicable(
    const LayoutItems& items, BaseLayoutEngine& engine, OperationContext&) const
{
    if (items.size() < 3)
        return false;
    const LayoutItems order = ordered(items, engine);
    // The size check above keeps this range valid: with three or more items, dropping both ends
    // leaves at least one.
    return std::any_of(order.begin() + 1, order.end() - 1,
        [](const LayoutItemRef& item) { return dynamic_cast<Movable*>(item.get()) != nullptr; });
}

LayoutItems DistributeOperation::performLayoutItemMutations(
    const LayoutItems& items, BaseLayoutEngine& engine) const
{
    if (items.size() < 3)
        return {};
    const LayoutItems order = ordered(items, engine);
    std::vector<Extent> extents;
    extents.reserve(order.size());
    for (const LayoutItemRef& item : order)
        extents.push_back(extent(engine.canvasVisualBounds(*item), m_axis));
    const std::size_t n = order.size();
    CanvasMoves moves;
    if (m_spacing == DistributeSpacing::objects) {
        const double first = extents.front().centre();
        // For centres 0, 10, 90 and 100 the step is 100 / 3, so the second item moves by 33.3 - 10
        // = 23.3.
        const double step = (extents.back().centre() - first) / static_cast<double>(n - 1);
        for (std::size_t i = 1; i + 1 < n; ++i) {
            if (auto* movable = dynamic_cast<Movable*>(order[i].get())) {
                const double delta = first + static_cast<double>(i) * step - extents[i].centre();
                moves.move(order[i], *movable, along(m_axis, delta), engine);
            }
        }
    } else {
        const double span = extents.back().max - extents.front().min;
        double total = 0;
        for (const Extent& e : extents)
            total += e.length();
        // Extents 0 to 10, 50 to 70 and 100 to 110 give span 110, total 40 and gap 35, so the
        // middle item starts at 45. When the items are together longer than the span, the gap is
        // negative and they overlap evenly.
        const double gap = (span - total) / static_cast<double>(n - 1);
        double cursor = extents.front().max;
        for (std::size_t j = 1; j + 1 < n; ++j) {
            cursor += gap;
            if (auto* movable = dynamic_cast<Movable*>(order[j].get()))
                moves.move(order[j], *movable, along(m_axis, cursor - extents[j].min), engine);
            // The cursor advances for an item that is fixed or refuses its move too, so later
            // items keep the places they would have had.
            cursor += extent(engine.canvasVisualBounds(*order[j]), m_axis).length();
        }
    }
    return moves.commit(engine);
}

} // namespace KQCanvasCore
