/*
 * Selects by dragging a rectangle that is kept in the engine, not here. mouseDown starts it empty,
 * mouseDragged spans it from the anchor, and mouseUp reads it back to choose between a selection
 * and a click, then clears it. Whether to extend the selection is decided by shift at the press;
 * later changes of the key don't count.
 */
#include "KQCanvasCore/Interaction/RubberBandSelectContext.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasCore {

using platform::Point;
using platform::Rect;

void RubberBandSelectContext::mouseDown(Point point, EventModifiers modifiers, int, BaseLayoutEngine& engine)
{
    m_anchorPoint = point;
    m_extendingSelection = modifiers.contains(EventModifiers::shift);
    if (!m_extendingSelection)
        engine.selection().deselectAll();
    engine.setSelectionRect(Rect::make(point.x, point.y, 0, 0));
}

void RubberBandSelectContext::mouseDragged(Point point, EventModifiers, BaseLayoutEngine& engine)
{
    if (!m_anchorPoint)
        return;
    // The drag may go in any direction: from (50, 50) to (20, 80) gives a 30 by 30 rectangle at
    // (20, 50).
    const Point anchor = *m_anchorPoint;
    engine.setSelectionRect(Rect::make(std::min(anchor.x, point.x), std::min(anchor.y, point.y),
        std::abs(point.x - anchor.x), std::abs(point.y - anchor.y)));
}

void RubberBandSelectContext::mouseUp(Point point, EventModifiers, BaseLayoutEngine& engine)
{
    const std::optional<Rect> band = engine.selectionRect();
    if (!band)
        return;
    // Three pixels on screen, so 1.5 canvas units at a view scale of 2; the lower bound avoids a
    // division by zero.
    const double tolerance = 3 / std::max(engine.viewScale(), 0.0001);
    const std::vector<EditingScopeRef>& scopes = engine.scopes().entered();
    // One side beyond the tolerance is enough, so a long flat band still selects.
    if (band->width() > tolerance || band->height() > tolerance) {
        if (!scopes.empty() && dynamic_cast<const ElementsEditingScope*>(scopes.back().get()))
            engine.selection().select(engine.selection().selectables(*band), m_extendingSelection);
        else if (engine.scopes().currentEditingScope())
            engine.selection().select(
                engine.collectItems(*engine.scopes().currentEditingScope(), *band), m_extendingSelection);
        else
            engine.selection().select(engine.collectItems(*band), m_extendingSelection);
    } else if (!scopes.empty() && !scopes.back()->contains(point, engine)) {
        // Only a click outside the innermost scope gets here; one inside it leaves the scopes as
        // they are.
        engine.scopes().popScopes(
            static_cast<std::ptrdiff_t>(scopes.size()) - 1, ScopePopSelection::unchanged, true, {});
    }
    engine.setSelectionRect(std::nullopt);
}

void RubberBandSelectContext::cancel(BaseLayoutEngine& engine)
{
    engine.setSelectionRect(std::nullopt);
}

} // namespace KQCanvasCore
