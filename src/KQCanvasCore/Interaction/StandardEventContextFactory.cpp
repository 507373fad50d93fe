#include "KQCanvasCore/Interaction/StandardEventContextFactory.h"

#include "KQCanvasCore/Interaction/NudgeKeyContext.h"
#include "KQCanvasCore/Interaction/RubberBandSelectContext.h"
#include "KQCanvasCore/Interaction/SelectAndMoveContext.h"
#include "KQCanvasCore/Interaction/SelectionHandleDispatch.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

#include <typeinfo>

namespace KQCanvasCore {

using platform::Point;

std::unique_ptr<MouseEventContext> StandardEventContextFactory::createMouseContext(Point point,
    const LayoutItemRef& item, EventModifiers modifiers, int clickCount, BaseLayoutEngine& engine)
{
    if (!isSelectToolActive()) {
        if (!toolGestureInProgress()) {
            if (auto context = selectionHandleContext(engine, point, shearMode))
                return context;
        }
        return toolMouseContext(point, item, modifiers, clickCount, engine);
    }
    return selectToolContext(point, item, modifiers, clickCount, engine);
}

std::unique_ptr<MouseEventContext> StandardEventContextFactory::selectToolContext(Point point,
    const LayoutItemRef& item, EventModifiers modifiers, int clickCount, BaseLayoutEngine& engine)
{
    if (MouseEventRouting claimed = selectPreamble(point, item, modifiers, clickCount, engine);
        claimed.handled)
        return std::move(claimed.context);
    const std::vector<EditingScopeRef>& scopes = engine.scopes().entered();
    if (!scopes.empty()) {
        const EditingScope& innermost = *scopes.back();
        if (typeid(innermost) == typeid(ElementsEditingScope)) {
            if (auto context = transformBoxContext(engine, point))
                return context;
            const auto& host = static_cast<const ElementsEditingScope&>(innermost).host();
            if (MouseEventRouting claimed = elementScopeContext(host, point, modifiers, clickCount, engine);
                claimed.handled)
                return std::move(claimed.context);
        }
    }
    if (auto context = selectionHandleContext(engine, point, shearMode))
        return context;
    if (!item) {
        if (MouseEventRouting claimed = selectMissContext(point, clickCount, engine); claimed.handled)
            return std::move(claimed.context);
        return std::make_unique<RubberBandSelectContext>();
    }
    if (clickCount >= 2 && enterScopeOnDoubleClick(item, point, engine))
        return nullptr;
    return std::make_unique<SelectAndMoveContext>(item);
}

std::unique_ptr<KeyEventContext> StandardEventContextFactory::createKeyContext(
    std::uint16_t code, EventModifiers modifiers, BaseLayoutEngine& engine)
{
    if (KeyEventRouting claimed = toolKeyContext(code, modifiers, engine); claimed.handled)
        return std::move(claimed.context);
    switch (code) {
    case deleteKeyCode:
    case forwardDeleteKeyCode:
        return deleteKeyContext(engine);
    case escapeKeyCode:
        handleEscape(engine);
        return nullptr;
    case NudgeKeyContext::leftArrowKeyCode:
    case NudgeKeyContext::rightArrowKeyCode:
    case NudgeKeyContext::downArrowKeyCode:
    case NudgeKeyContext::upArrowKeyCode:
        return std::make_unique<NudgeKeyContext>(nudgeStep, nudgeStep > 0 ? nudgeShiftStep / nudgeStep : 1.0);
    default:
        return nullptr;
    }
}

void StandardEventContextFactory::handleEscape(BaseLayoutEngine& engine)
{
    if (engine.cancelCurrentInteraction())
        return;
    if (!engine.selection().selectedSelectionIDs().empty()) {
        engine.selection().deselectAll();
        return;
    }
    if (!engine.scopes().entered().empty())
        engine.scopes().exitScope();
}

std::optional<CursorType> StandardEventContextFactory::cursor(
    Point point, const BaseLayoutEngine& engine) const
{
    if (!isSelectToolActive()) {
        if (!toolGestureInProgress()) {
            if (std::optional<CursorType> cursor = engine.handleCursor(point, shearMode))
                return cursor;
        }
        return toolCursor(point, engine);
    }
    return engine.handleCursor(point, shearMode).value_or(CursorType::make(CursorType::Kind::arrow));
}

} // namespace KQCanvasCore
