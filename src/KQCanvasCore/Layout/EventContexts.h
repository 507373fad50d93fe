// The short-lived interaction contexts that handle the canvas's pointer and key events, and the
// factory the engine asks for them. Every call receives the engine last; a context keeps no owning
// reference to it.
#pragma once

#include "KQCanvasCore/Geometry/EventModifiers.h"
#include "KQCanvasCore/Layout/CursorType.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQCanvasCore/Render/RenderDescription.h"
#include "KQCanvasCore/Values/StatusLabel.h"
#include "platform/graphics/Point.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace KQCanvasCore {

class BaseLayoutEngine;

// Lives from mouse-down to mouse-up.
class MouseEventContext {
public:
    virtual ~MouseEventContext() = default;
    virtual void mouseDown(
        platform::Point point, EventModifiers modifiers, int clickCount, BaseLayoutEngine& engine)
        = 0;
    virtual void mouseDragged(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine) = 0;
    virtual void mouseUp(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine) = 0;
    virtual void cancel(BaseLayoutEngine&) { }
    // Called while the button is down and before the first drag, when nobody waits: a context may
    // gather ahead what its first step would gather. Nothing by default.
    virtual void readyForDrag(BaseLayoutEngine&) { }
    virtual void flagsChanged(EventModifiers, BaseLayoutEngine&) { }
    virtual void spaceKeyChanged(bool, BaseLayoutEngine&) { }
    // True when the context consumed the key.
    virtual bool interactionKeyDown(std::uint16_t, EventModifiers, bool, BaseLayoutEngine&) { return false; }
    virtual RenderDescriptionRef toolFeedback(const BaseLayoutEngine&) const { return nullptr; }
    virtual std::vector<StatusLabel> statusLabels(const BaseLayoutEngine&) const { return {}; }
};

// Lives from key-down to key-up of one key.
class KeyEventContext {
public:
    virtual ~KeyEventContext() = default;
    virtual void keyDown(
        std::uint16_t code, EventModifiers modifiers, bool isRepeat, BaseLayoutEngine& engine)
        = 0;
    virtual void keyUp(std::uint16_t code, EventModifiers modifiers, BaseLayoutEngine& engine) = 0;
};

// Receives pointer moves while no button is down; the engine keeps one once it has it.
class HoverEventContext {
public:
    virtual ~HoverEventContext() = default;
    virtual void mouseMoved(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine) = 0;
    virtual RenderDescriptionRef toolFeedback(const BaseLayoutEngine&) const { return nullptr; }
    virtual std::vector<StatusLabel> statusLabels(const BaseLayoutEngine&) const { return {}; }
    virtual void flagsChanged(EventModifiers, BaseLayoutEngine&) { }
};

class EventContextFactory {
public:
    virtual ~EventContextFactory() = default;
    virtual std::unique_ptr<MouseEventContext> createMouseContext(platform::Point point,
        const LayoutItemRef& item, EventModifiers modifiers, int clickCount, BaseLayoutEngine& engine)
        = 0;
    virtual std::unique_ptr<KeyEventContext> createKeyContext(
        std::uint16_t code, EventModifiers modifiers, BaseLayoutEngine& engine)
        = 0;
    virtual std::unique_ptr<HoverEventContext> createHoverContext(BaseLayoutEngine& engine) = 0;
    virtual std::optional<CursorType> cursor(platform::Point, const BaseLayoutEngine&) const
    {
        return std::nullopt;
    }
    virtual bool showsSelectionHandles() const { return true; }
    // Whether a control-click belongs to the tool instead of opening the context menu.
    virtual bool usesControlAtPressTime() const { return false; }
};

} // namespace KQCanvasCore
