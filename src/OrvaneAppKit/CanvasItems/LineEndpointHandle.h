// Dragging either end of a line: the handle drawn at each end, and the gesture that moves that
// end, snapping it to the canvas's targets or, with Shift, keeping the line at 45-degree steps
// around the other end.
#pragma once

#include "KQCanvasCore/Layout/EventContexts.h"
#include "KQCanvasCore/Layout/Handle.h"
#include "KQCanvasCore/Snapping/SnapSession.h"
#include "OrvaneAppKit/CanvasItems/LineEndpointsEditable.h"

#include <memory>

namespace OrvaneAppKit {

// Holds the position it was built with and does not follow the line, so a moved end needs a new
// handle.
class LineEndpointHandle final : public KQCanvasCore::Handle {
public:
    enum class End { start, end };

    LineEndpointHandle(End end, platform::Point position)
        : end(end)
        , m_position(position)
    {
    }
    // The end itself is the identity, so a handle rebuilt at another position keeps its id, and
    // the two ends of a line differ.
    KQCanvasCore::HandleID id() const override { return end; }
    platform::Point position() const override { return m_position; }
    KQCanvasCore::HandleStyle style() const override { return KQCanvasCore::HandleStyle::circle; }
    KQCanvasCore::HandleVisibility visibility() const override
    {
        return KQCanvasCore::HandleVisibility::whenSelected;
    }
    bool isSelected() const override { return false; }

    const End end;

private:
    platform::Point m_position;
};

// One gesture on one end: mouseDown first, since it records the end that cancel restores and opens
// the snap session, then any drags, then mouseUp or cancel.
class LineEndpointContext final : public KQCanvasCore::MouseEventContext {
public:
    // In screen pixels; divided by the view scale before it is compared in the canvas.
    static constexpr double snapPixelThreshold = 8;

    // Shares ownership of the item, which keeps it alive during the gesture. The item must not be
    // null, as the handlers use it unchecked.
    LineEndpointContext(std::shared_ptr<LineEndpointsEditable> item, LineEndpointHandle::End end)
        : m_item(std::move(item))
        , m_end(end)
    {
    }
    void mouseDown(platform::Point point, KQCanvasCore::EventModifiers modifiers, int clickCount,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    void mouseDragged(platform::Point point, KQCanvasCore::EventModifiers modifiers,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    void mouseUp(platform::Point point, KQCanvasCore::EventModifiers modifiers,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    void cancel(KQCanvasCore::BaseLayoutEngine& engine) override;
    KQCanvasCore::RenderDescriptionRef toolFeedback(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;
    std::vector<KQCanvasCore::StatusLabel> statusLabels(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;

    // True from the first drag event on, even if the end returns to where it began. It stays true
    // after mouseUp or cancel, until another mouseDown.
    bool didChange() const { return m_didChange; }

private:
    platform::Point snapped(platform::Point point, KQCanvasCore::EventModifiers modifiers,
        const KQCanvasCore::BaseLayoutEngine& engine) const;
    void setEnd(platform::Point point);

    std::shared_ptr<LineEndpointsEditable> m_item;
    LineEndpointHandle::End m_end;
    platform::Point m_original;
    bool m_didChange = false;
    // Held from mouseDown until mouseUp or cancel. While null, points pass unsnapped and there is
    // no feedback or label.
    std::shared_ptr<KQCanvasCore::SnapSession> m_snapSession;
};

} // namespace OrvaneAppKit
