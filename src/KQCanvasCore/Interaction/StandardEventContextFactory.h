// The canvas kit's event-context factory: which context a click, a double click, a press on a
// handle, a key or Escape produces, which cursor shows, and the arrow-key nudge distances. The editor's
// factory subclasses it and claims events through the hooks; the deciding operations stay here.
#pragma once

#include "KQCanvasCore/Layout/ElementHost.h"
#include "KQCanvasCore/Layout/EventContexts.h"

#include <memory>
#include <optional>

namespace KQCanvasCore {

// A hook's answer: unhandled lets the standard decision go on; handled with no context consumes
// the event.
template<typename Context> struct EventRouting {
    bool handled = false;
    std::unique_ptr<Context> context;

    static EventRouting unhandled() { return {}; }
    static EventRouting handledWith(std::unique_ptr<Context> context) { return {true, std::move(context)}; }
};

using MouseEventRouting = EventRouting<MouseEventContext>;
using KeyEventRouting = EventRouting<KeyEventContext>;

class StandardEventContextFactory : public EventContextFactory {
public:
    static constexpr std::uint16_t deleteKeyCode = 51;
    static constexpr std::uint16_t forwardDeleteKeyCode = 117;
    static constexpr std::uint16_t escapeKeyCode = 53;

    bool shearMode = false;
    double nudgeStep = 1;
    double nudgeShiftStep = 10;

    std::unique_ptr<MouseEventContext> createMouseContext(platform::Point point, const LayoutItemRef& item,
        EventModifiers modifiers, int clickCount, BaseLayoutEngine& engine) override;
    std::unique_ptr<KeyEventContext> createKeyContext(
        std::uint16_t code, EventModifiers modifiers, BaseLayoutEngine& engine) override;
    std::unique_ptr<HoverEventContext> createHoverContext(BaseLayoutEngine&) override { return nullptr; }
    std::optional<CursorType> cursor(platform::Point point, const BaseLayoutEngine& engine) const override;

    // What a press on a handle starts: the selection box's resize and rotation zones first, then an
    // item's own handles (shear in shear mode, the item's drag context, resize of box handles,
    // rotation handles), then the rotation zones beside item corners; null away from every handle.
    static std::unique_ptr<MouseEventContext> selectionHandleContext(
        BaseLayoutEngine& engine, platform::Point point, bool shearMode);
    // The select tool's decision alone, for tools that fall back to selection.
    std::unique_ptr<MouseEventContext> selectToolContext(platform::Point point, const LayoutItemRef& item,
        EventModifiers modifiers, int clickCount, BaseLayoutEngine& engine);
    // Cancels a running gesture, else deselects, else leaves one editing scope.
    void handleEscape(BaseLayoutEngine& engine);

protected:
    virtual bool isSelectToolActive() const { return true; }
    // A tool gesture that spans several presses (a path being drawn) keeps handles from taking
    // presses away from the tool.
    virtual bool toolGestureInProgress() const { return false; }
    virtual std::unique_ptr<MouseEventContext> toolMouseContext(
        platform::Point, const LayoutItemRef&, EventModifiers, int, BaseLayoutEngine&)
    {
        return nullptr;
    }
    virtual KeyEventRouting toolKeyContext(std::uint16_t, EventModifiers, BaseLayoutEngine&)
    {
        return KeyEventRouting::unhandled();
    }
    virtual std::optional<CursorType> toolCursor(platform::Point, const BaseLayoutEngine&) const
    {
        return CursorType::make(CursorType::Kind::arrow);
    }
    virtual MouseEventRouting selectPreamble(
        platform::Point, const LayoutItemRef&, EventModifiers, int, BaseLayoutEngine&)
    {
        return MouseEventRouting::unhandled();
    }
    virtual MouseEventRouting elementScopeContext(
        const std::shared_ptr<ElementHost>&, platform::Point, EventModifiers, int, BaseLayoutEngine&)
    {
        return MouseEventRouting::unhandled();
    }
    // True when the hook opened an editing scope for the item, which consumes the press.
    virtual bool enterScopeOnDoubleClick(const LayoutItemRef&, platform::Point, BaseLayoutEngine&)
    {
        return false;
    }
    virtual MouseEventRouting selectMissContext(platform::Point, int, BaseLayoutEngine&)
    {
        return MouseEventRouting::unhandled();
    }
    virtual std::unique_ptr<KeyEventContext> deleteKeyContext(BaseLayoutEngine&) { return nullptr; }
};

} // namespace KQCanvasCore
