/*
 * Aligns items by measuring all their boxes, taking one target coordinate from the union of those
 * boxes and shifting each movable item along one axis to meet it. CanvasMoves collects the shifts
 * and commits them together at the end.
 */
#include "KQCanvasCore/Operations/AlignOperation.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Operations/CanvasMoves.h"

#include <algorithm>

namespace KQCanvasCore {

namespace {

double coordinate(AlignEdge edge, double minX, double maxX, double minY, double maxY)
{
    switch (edge) {
    case AlignEdge::left:
        return minX;
    case AlignEdge::centerX:
        // The midpoint of the two sides: 10 and 30 give 20.
        return (minX + maxX) * 0.5;
    case AlignEdge::right:
        return maxX;
    case AlignEdge::top:
        return minY;
    case AlignEdge::centerY:
        return (minY + maxY) * 0.5;
    case AlignEdge::bottom:
        return maxY;
    }
    // Reached only by a value outside the enum, which is treated like left.
    return minX;
}

double coordinate(AlignEdge edge, const platform::Rect& box)
{
    return coordinate(edge, box.minX(), box.maxX(), box.minY(), box.maxY());
}

} // namespace

std::string AlignOperation::displayName() const
{
    return "Align " + std::string(KQCanvasCore::displayName(m_edge));
}

bool AlignOperation::isApplicable(const LayoutItems& items, BaseLayoutEngine&, OperationContext&) const
{
    return items.size() >= 2 && std::ranges::any_of(items, [](const LayoutItemRef& item) {
        return dynamic_cast<Movable*>(item.get());
    });
}

LayoutItems AlignOperation::performLayoutItemMutations(
    const LayoutItems& items, BaseLayoutEngine& engine) const
{
    // Also protects bounds.front() below, which needs at least one box.
    if (items.size() < 2)
        return {};
    std::vector<platform::Rect> bounds;
    bounds.reserve(items.size());
    // Measured before anything moves, so the target and the shifts come from the same state. The
    // index in bounds matches the index in items.
    for (const LayoutItemRef& item : items)
        bounds.push_back(engine.canvasVisualBounds(*item));
    double minX = bounds.front().minX();
    double maxX = bounds.front().maxX();
    double minY = bounds.front().minY();
    double maxY = bounds.front().maxY();
    for (const platform::Rect& box : bounds) {
        minX = std::min(minX, box.minX());
        maxX = std::max(maxX, box.maxX());
        minY = std::min(minY, box.minY());
        maxY = std::max(maxY, box.maxY());
    }
    const double target = coordinate(m_edge, minX, maxX, minY, maxY);
    CanvasMoves moves;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* movable = dynamic_cast<Movable*>(items[i].get());
        if (!movable)
            continue;
        // With boxes spanning x 0 to 10 and 20 to 50, centerX has target 25. The box centres are 5
        // and 35, so the shifts are +20 and -10.
        const double delta = target - coordinate(m_edge, bounds[i]);
        moves.move(items[i], *movable,
            isHorizontal(m_edge) ? platform::Point {delta, 0} : platform::Point {0, delta}, engine);
    }
    return moves.commit(engine);
}

} // namespace KQCanvasCore
