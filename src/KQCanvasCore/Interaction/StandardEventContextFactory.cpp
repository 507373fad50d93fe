/*
 * Routes presses, keys and cursor queries by trying candidates in a fixed order and stopping at
 * the first that answers. With the select tool, a press goes through the preamble hook, the
 * innermost element scope, the handles, and then the item or the empty canvas. With another tool,
 * the handles come first unless a tool gesture is under way, and the tool gets the rest. A hook
 * can claim an event without giving a context, and then the later candidates are not asked.
 */
#include "KQCanvasCore/Interaction/StandardEventContextFactory.h"

#include "KQCanvasCore/Interaction/NudgeKeyContext.h"
#include "KQCanvasCore/Interaction/ResizeContext.h"
#include "KQCanvasCore/Interaction/RotateContext.h"
#include "KQCanvasCore/Interaction/RubberBandSelectContext.h"
#include "KQCanvasCore/Interaction/SelectAndMoveContext.h"
#include "KQCanvasCore/Interaction/SelectionResizeContext.h"
#include "KQCanvasCore/Interaction/SelectionRotateContext.h"
#include "KQCanvasCore/Interaction/ShearContext.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/BoundingBoxHandle.h"

#include <algorithm>
#include <typeinfo>

namespace KQCanvasCore {

using platform::Point;

namespace {

OrientedBox boxOf(const platform::Rect& rect)
{
    return {{rect.midX(), rect.midY()}, rect.size, 0};
}

// A press on the transform box's resize or rotation zones; the box is the selection's oriented box,
// or the selected elements' bounds grown by the element box outset.
std::unique_ptr<MouseEventContext> transformBoxContext(BaseLayoutEngine& engine, Point point)
{
    const std::optional<OrientedBox> selectionBox = engine.selection().selectionOrientedBox();
    // Element bounds count only when the selection has no oriented box of its own.
    const std::optional<platform::Rect> elementBounds
        = selectionBox ? std::nullopt : engine.selection().elementTransformBounds();
    if (!selectionBox && !elementBounds)
        return nullptr;
    OrientedBox box;
    if (selectionBox) {
        box = *selectionBox;
    } else {
        // Dividing by the view scale keeps the outset the same size on screen: an outset of 4 at
        // scale 2 is 2 canvas units. The lower limit avoids a division by zero.
        const double outset
            = engine.selection().elementTransformBoxOutset() / std::max(engine.viewScale(), 0.0001);
        // Negative insets grow the rectangle on every side.
        box = boxOf(elementBounds->insetBy(-outset, -outset));
    }
    if (const std::optional<ResizeHandle> handle = engine.selectionBoxHandleHit(point)) {
        // For elements the two boxes differ: the handles sit on the grown box, while the anchor
        // box is the bare bounds without the outset.
        const OrientedBox anchorBox = selectionBox ? *selectionBox
            : elementBounds                        ? boxOf(*elementBounds)
                                                   : box;
        return std::make_unique<SelectionResizeContext>(*handle, box, anchorBox);
    }
    // Tested after the resize handles, so a point that hits both zones resizes. The centre becomes
    // the fixed pivot of the whole rotation.
    if (engine.selectionBoxRotationHandleHit(point))
        return std::make_unique<SelectionRotateContext>(box.center);
    return nullptr;
}

} // namespace

std::unique_ptr<MouseEventContext> StandardEventContextFactory::createMouseContext(Point point,
    const LayoutItemRef& item, EventModifiers modifiers, int clickCount, BaseLayoutEngine& engine)
{
    if (!isSelectToolActive()) {
        // A press in the middle of a multi-press gesture goes straight to the tool, even on top of
        // a handle.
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
    // The test is on handled and not on the context, because a claimed press may carry a null
    // context and must still stop here.
    if (MouseEventRouting claimed = selectPreamble(point, item, modifiers, clickCount, engine);
        claimed.handled)
        return std::move(claimed.context);
    const std::vector<EditingScopeRef>& scopes = engine.scopes().entered();
    if (!scopes.empty()) {
        const EditingScope& innermost = *scopes.back();
        // Compares the exact type, so a scope class derived from ElementsEditingScope does not
        // take this branch; the match also makes the static_cast below valid.
        if (typeid(innermost) == typeid(ElementsEditingScope)) {
            if (auto context = transformBoxContext(engine, point))
                return context;
            const auto& host = static_cast<const ElementsEditingScope&>(innermost).host();
            if (MouseEventRouting claimed = elementScopeContext(host, point, modifiers, clickCount, engine);
                claimed.handled)
                return std::move(claimed.context);
        }
    }
    // Also reached from inside an element scope when neither the transform box nor the hook took
    // the press.
    if (auto context = selectionHandleContext(engine, point, shearMode))
        return context;
    if (!item) {
        if (MouseEventRouting claimed = selectMissContext(point, clickCount, engine); claimed.handled)
            return std::move(claimed.context);
        return std::make_unique<RubberBandSelectContext>();
    }
    // A triple click counts too. Once a scope has opened, the null result keeps the same press
    // from also starting a move; if the hook declines, the press selects and moves as usual.
    if (clickCount >= 2 && enterScopeOnDoubleClick(item, point, engine))
        return nullptr;
    return std::make_unique<SelectAndMoveContext>(item);
}

std::unique_ptr<KeyEventContext> StandardEventContextFactory::createKeyContext(
    std::uint16_t code, EventModifiers modifiers, BaseLayoutEngine& engine)
{
    // Asked before the switch, so a tool can take over any key, Escape and the arrows included.
    if (KeyEventRouting claimed = toolKeyContext(code, modifiers, engine); claimed.handled)
        return std::move(claimed.context);
    switch (code) {
    case deleteKeyCode:
    case forwardDeleteKeyCode:
        return deleteKeyContext(engine);
    case escapeKeyCode:
        // Escape does its work at once, so there is no context to return.
        handleEscape(engine);
        return nullptr;
    case NudgeKeyContext::leftArrowKeyCode:
    case NudgeKeyContext::rightArrowKeyCode:
    case NudgeKeyContext::downArrowKeyCode:
    case NudgeKeyContext::upArrowKeyCode:
        // The second argument is a ratio and not a distance: steps of 2 and 10 give 5. A step of
        // zero or less gives 1 instead of dividing by it.
        return std::make_unique<NudgeKeyContext>(nudgeStep, nudgeStep > 0 ? nudgeShiftStep / nudgeStep : 1.0);
    default:
        return nullptr;
    }
}

// One press does one thing: with a drag running and items selected inside a scope, the first
// Escape cancels the drag, the second deselects and the third leaves the scope.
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

// Follows the same split as createMouseContext, so handles show their cursor only when a press
// could reach them.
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

std::unique_ptr<MouseEventContext> StandardEventContextFactory::selectionHandleContext(
    BaseLayoutEngine& engine, Point point, bool shearMode)
{
    if (auto context = transformBoxContext(engine, point))
        return context;
    if (const std::optional<HandleHit> hit = engine.handleHit(point)) {
        const auto* box = dynamic_cast<const BoundingBoxHandle*>(hit->handle.get());
        // Shear mode affects box handles only; an item that is not Shearable falls through to its
        // own drag context and then to the default resize.
        if (shearMode && box) {
            if (auto shearable = std::dynamic_pointer_cast<Shearable>(hit->item))
                return std::make_unique<ShearContext>(std::move(shearable), box->resizePosition);
        }
        if (auto context = hit->item->dragContext(*hit->handle, engine))
            return context;
        // Box handles of items that leave their drag context to the default resize on their own.
        if (box) {
            if (auto resizable = std::dynamic_pointer_cast<Resizable>(hit->item))
                return std::make_unique<ResizeContext>(std::move(resizable), box->resizePosition);
        }
        if (const auto* rotation = dynamic_cast<const RotationHandle*>(hit->handle.get())) {
            if (auto rotatable = std::dynamic_pointer_cast<Rotatable>(hit->item))
                return std::make_unique<RotateContext>(std::move(rotatable), rotation->resizePosition);
        }
    }
    // Reached also when a handle was hit but nothing above made a context for it.
    if (const std::optional<RotationHandleHit> hit = engine.rotationHandleHit(point))
        return std::make_unique<RotateContext>(hit->item, hit->handle);
    return nullptr;
}

} // namespace KQCanvasCore
