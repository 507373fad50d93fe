/*
 * Routes pointer, key and modifier input to context objects made by m_eventContextFactory, and
 * chooses the cursor over handles. A press creates one mouse context in mouseDown, which receives
 * drags, modifier changes and keys until mouseUp or cancelCurrentInteraction drops it through
 * endPress. The hover context is made on the first move and outlives presses, while key contexts
 * sit in m_keyContexts by key code from keyDown to keyUp or endKeyInteractions. m_hasActiveDrag
 * separates a press that has moved from one that has not, and both its changes are announced
 * through notifyChange.
 */
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/BoundingBoxHandle.h"

namespace KQCanvasCore {

using platform::Point;

namespace {

// The context says that the drag state changed, not which way; both the start and the end of a
// drag send this same value.
LayoutContext dragStateContext()
{
    LayoutContext context;
    context.dragStateChanged = true;
    return context;
}

} // namespace

// With no factory, or a factory that returns null, the press has no context and later drags are
// ignored until another press.
void BaseLayoutEngine::mouseDown(Point point, EventModifiers modifiers, int clickCount)
{
    clearMeasurementOverlay();
    // A press while a gesture is still live (its release was lost) would otherwise leave what that
    // gesture changed half done; it is cancelled first, so its items are back where they were
    // before the new press looks for the item under the point.
    cancelCurrentInteraction();
    const LayoutItemRef hit = item(point);
    std::shared_ptr<MouseEventContext> context;
    if (const std::shared_ptr<EventContextFactory> factory = m_eventContextFactory)
        context = factory->createMouseContext(point, hit, modifiers, clickCount, *this);
    // Stored before the context's own mouseDown runs, so a context that cancels the interaction
    // from inside that call finds itself as the current one.
    m_currentMouseContext = context;
    // The local reference keeps the context alive even if it clears itself from the engine.
    if (context)
        context->mouseDown(point, modifiers, clickCount, *this);
}

void BaseLayoutEngine::mouseDragged(Point point, EventModifiers modifiers)
{
    const std::shared_ptr<MouseEventContext> context = m_currentMouseContext;
    if (!context)
        return;
    // The flag goes up on the first drag event of a press, and listeners are told before the
    // context acts on it. Later drag events skip this block, so one drag gives one start notice.
    if (!m_hasActiveDrag) {
        m_hasActiveDrag = true;
        notifyChange(dragStateContext());
    }
    context->mouseDragged(point, modifiers, *this);
}

// Has an effect only before the first drag event, since mouseDragged sets m_hasActiveDrag.
// Dependency resolution is prepared even when the press has no context.
void BaseLayoutEngine::readyForDrag()
{
    if (m_hasActiveDrag)
        return;
    readyLayoutDependencyResolution();
    if (const std::shared_ptr<MouseEventContext> context = m_currentMouseContext)
        context->readyForDrag(*this);
}

void BaseLayoutEngine::mouseUp(Point point, EventModifiers modifiers)
{
    if (const std::shared_ptr<MouseEventContext> context = m_currentMouseContext)
        context->mouseUp(point, modifiers, *this);
    // The context sees the release while it is still current, and is dropped afterwards. If it
    // cancelled itself during mouseUp, endPress finds no context here and m_pressDidEnd is not
    // sent a second time.
    endPress();
    // Hover state and the measurement overlay are brought up to date at the release point without
    // waiting for the pointer to move again.
    mouseMoved(point, modifiers);
}

void BaseLayoutEngine::mouseMoved(Point point, EventModifiers modifiers)
{
    // Created on demand and then reused. If the factory gives null, the next move asks again.
    if (!m_currentHoverContext) {
        if (const std::shared_ptr<EventContextFactory> factory = m_eventContextFactory)
            m_currentHoverContext = factory->createHoverContext(*this);
    }
    if (const std::shared_ptr<HoverEventContext> hover = m_currentHoverContext)
        hover->mouseMoved(point, modifiers, *this);
    // flagsChanged carries no point, so it uses this one to update the overlay when a modifier
    // changes while the pointer rests.
    m_lastHoverPoint = point;
    updateMeasurementOverlay(point, modifiers);
}

void BaseLayoutEngine::flagsChanged(EventModifiers modifiers)
{
    if (const std::shared_ptr<MouseEventContext> context = m_currentMouseContext)
        context->flagsChanged(modifiers, *this);
    if (const std::shared_ptr<HoverEventContext> hover = m_currentHoverContext)
        hover->flagsChanged(modifiers, *this);
    updateMeasurementOverlay(m_lastHoverPoint, modifiers);
}

void BaseLayoutEngine::spaceKeyChanged(bool down)
{
    if (const std::shared_ptr<MouseEventContext> context = m_currentMouseContext)
        context->spaceKeyChanged(down, *this);
}

// A live press gets the key first; if it consumes the key, no key context is made or called.
void BaseLayoutEngine::keyDown(std::uint16_t code, EventModifiers modifiers, bool isRepeat)
{
    if (const std::shared_ptr<MouseEventContext> context = m_currentMouseContext) {
        if (context->interactionKeyDown(code, modifiers, isRepeat, *this))
            return;
    }
    // The first down of a key creates its context, and repeats reuse it while it stays in the map.
    // When none is made, the code has no entry and the lookup below returns.
    if (!m_keyContexts.contains(code)) {
        std::shared_ptr<KeyEventContext> created;
        if (const std::shared_ptr<EventContextFactory> factory = m_eventContextFactory)
            created = factory->createKeyContext(code, modifiers, *this);
        if (created)
            m_keyContexts[code] = std::move(created);
        else
            m_keyContexts.erase(code);
    }
    auto held = m_keyContexts.find(code);
    if (held == m_keyContexts.end())
        return;
    // Copying the pointer keeps the context alive if its handler removes the map entry, for
    // example by ending key interactions.
    const std::shared_ptr<KeyEventContext> context = held->second;
    context->keyDown(code, modifiers, isRepeat, *this);
}

void BaseLayoutEngine::keyUp(std::uint16_t code, EventModifiers modifiers)
{
    auto held = m_keyContexts.find(code);
    if (held == m_keyContexts.end())
        return;
    // The entry is taken out before the handler runs, so the key already counts as released, and a
    // nested keyUp for the same code finds nothing.
    const std::shared_ptr<KeyEventContext> context = std::move(held->second);
    m_keyContexts.erase(held);
    context->keyUp(code, modifiers, *this);
}

// Ends each held key as if it had been released with no modifiers down.
void BaseLayoutEngine::endKeyInteractions()
{
    // The loop runs over a local map, so a handler that adds or removes key contexts cannot
    // invalidate the iteration. The clear is needed because a moved-from map has no guaranteed
    // content.
    auto held = std::move(m_keyContexts);
    m_keyContexts.clear();
    for (const auto& [code, context] : held)
        context->keyUp(code, EventModifiers {}, *this);
}

// Returns whether there was a press to cancel. The context undoes its own work in cancel while it
// is still current; endPress then clears the engine's side.
bool BaseLayoutEngine::cancelCurrentInteraction()
{
    const std::shared_ptr<MouseEventContext> context = m_currentMouseContext;
    if (!context)
        return false;
    context->cancel(*this);
    endPress();
    return true;
}

void BaseLayoutEngine::endPress()
{
    // Read before the reset, because the signal at the end is sent only if a context was held. By
    // then the context and drag flag are cleared, so listeners see a finished press.
    const bool pressed = m_currentMouseContext != nullptr;
    m_currentMouseContext.reset();
    m_canvasKeptForPress = false;
    // What the press's drag moved holds its items alive; the next drag works it out again.
    m_translatedEntries.reset();
    clearInteractionContext();
    if (pressed)
        m_pressDidEnd.send();
}

void BaseLayoutEngine::clearInteractionContext()
{
    if (!m_hasActiveDrag)
        return;
    // Lowered before the notice, so a listener that asks the engine sees the drag as over. A press
    // that never dragged returns above and sends nothing.
    m_hasActiveDrag = false;
    notifyChange(dragStateContext());
}

void BaseLayoutEngine::pointerExited()
{
    // A notice is sent only if a highlight was really removed; the overlay is cleared either way.
    if (m_hoverHighlightedItemID) {
        m_hoverHighlightedItemID.reset();
        notifyChange(LayoutContext::empty);
    }
    clearMeasurementOverlay();
}

void BaseLayoutEngine::invalidateCursor()
{
    LayoutContext context;
    context.cursorInvalidated = true;
    notifyChange(context);
}

// Tests run in order of priority: the selection box's resize handles, its rotation zones, the
// items' own handles, then the items' rotation zones. No value means that the point is over none
// of them.
std::optional<CursorType> BaseLayoutEngine::handleCursor(Point point, bool shearActive) const
{
    // The box is computed once: over a large selection it is the costly part.
    const std::optional<OrientedBox> box
        = showsSelectionHandles() ? selection().activeTransformBox() : std::nullopt;
    if (box) {
        if (const std::optional<ResizeHandle> position = boxHandleHit(*box, point))
            return resizeCursor(*position, 0.0);
        // Over the ink of a selected item the rotate cursor is withheld and the search goes on to
        // the items' own handles.
        if (const std::optional<ResizeHandle> position = boxRotationHandleHit(*box, point);
            position && !pointIsOnSelectedInk(point))
            return CursorType::rotate(screenPosition(*position, 0.0));
    }
    if (const std::optional<HandleHit> hit = handleHit(point)) {
        const auto* item = dynamic_cast<const LayoutItem*>(hit->item.get());
        // A handle owner that is not a LayoutItem has no transform to look up, so the identity is
        // used.
        const platform::AffineTransform toCanvas
            = item ? effectiveTransform(*item) : platform::AffineTransform {};
        if (const auto* box = dynamic_cast<const BoundingBoxHandle*>(hit->handle.get())) {
            // With shear active, a box handle of a Shearable item shows the move cursor instead of
            // a resize cursor.
            if (shearActive && dynamic_cast<const Shearable*>(hit->item.get()))
                return CursorType::make(CursorType::Kind::move);
            return resizeCursor(box->resizePosition, toCanvas);
        }
        if (const auto* rotation = dynamic_cast<const RotationHandle*>(hit->handle.get()))
            return CursorType::rotate(screenPosition(rotation->resizePosition, toCanvas));
        return hit->handle->cursor().value_or(CursorType::make(CursorType::Kind::arrow));
    }
    if (const std::optional<RotationHandleHit> hit = rotationHandleHit(point)) {
        const auto* item = dynamic_cast<const LayoutItem*>(hit->item.get());
        const platform::AffineTransform toCanvas
            = item ? effectiveTransform(*item) : platform::AffineTransform {};
        return CursorType::rotate(screenPosition(hit->handle, toCanvas));
    }
    return std::nullopt;
}

CursorType BaseLayoutEngine::selectToolCursor(Point point, bool shearActive) const
{
    return handleCursor(point, shearActive).value_or(CursorType::make(CursorType::Kind::arrow));
}

// With no factory the handles are shown, whereas usesControlAtPressTime falls back to false.
bool BaseLayoutEngine::showsSelectionHandles() const
{
    return m_eventContextFactory ? m_eventContextFactory->showsSelectionHandles() : true;
}

bool BaseLayoutEngine::usesControlAtPressTime() const
{
    return m_eventContextFactory ? m_eventContextFactory->usesControlAtPressTime() : false;
}

} // namespace KQCanvasCore
