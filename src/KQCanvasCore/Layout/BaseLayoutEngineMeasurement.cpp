/*
 * Maintains the overlay that measures the gaps between the selection and the item under the
 * pointer while the configured modifier is held. Each update computes a fresh overlay and compares
 * it with the stored one, and listeners are notified only if they differ.
 */
#include "KQCanvasCore/Geometry/DistanceMeasurement.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

#include <algorithm>

namespace KQCanvasCore {

using platform::Point;
using platform::Rect;

std::optional<MeasurementOverlay> BaseLayoutEngine::makeMeasurementOverlay(
    std::optional<Point> point, EventModifiers modifiers) const
{
    if (!m_measurementHoverModifier || !modifiers.contains(*m_measurementHoverModifier) || !point)
        return std::nullopt;
    const std::optional<Rect> reference = selectionBounds();
    if (!reference)
        return std::nullopt;
    const LayoutItemRef hovered = item(*point, false);
    if (!hovered)
        return std::nullopt;
    const LayoutItems selected = selection().selectedItems();
    // A selected item under the pointer gets no overlay, as its own bounds are already part of the
    // reference.
    if (std::any_of(selected.begin(), selected.end(),
            [&](const LayoutItemRef& item) { return item->id() == hovered->id(); }))
        return std::nullopt;
    const Rect target = canvasVisualBounds(*hovered);
    if (target.isNull())
        return std::nullopt;
    return MeasurementOverlay {*reference, target, DistanceMeasurement::gapSegments(*reference, target)};
}

void BaseLayoutEngine::updateMeasurementOverlay(std::optional<Point> point, EventModifiers modifiers)
{
    std::optional<MeasurementOverlay> overlay = makeMeasurementOverlay(point, modifiers);
    // Two empty overlays compare equal, so pointer moves without the modifier cause no
    // notifications.
    if (overlay == m_measurementOverlay)
        return;
    m_measurementOverlay = std::move(overlay);
    notifyChange(LayoutContext::empty);
}

void BaseLayoutEngine::clearMeasurementOverlay()
{
    if (!m_measurementOverlay)
        return;
    m_measurementOverlay.reset();
    notifyChange(LayoutContext::empty);
}

} // namespace KQCanvasCore
