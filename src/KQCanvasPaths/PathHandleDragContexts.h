// The two short gestures on the handles of a path being edited: dragging one control handle of a
// node, and pulling a mirrored pair of handles out of an anchor. Shift keeps the handle direction
// on 45-degree steps; dragging back within the retract radius of the anchor removes the handle.
#pragma once

#include "KQCanvasCore/Layout/EventContexts.h"
#include "KQCanvasPaths/ControlSide.h"
#include "KQCanvasPaths/EditablePathHost.h"

#include <memory>
#include <optional>

namespace KQCanvasPaths {

// The host must be a LayoutItem.
class ControlHandleDragContext : public KQCanvasCore::MouseEventContext {
public:
    ControlHandleDragContext(std::shared_ptr<EditablePathHost> host, platform::UUID nodeID, ControlSide side,
        double retractRadius);

    void mouseDown(platform::Point point, KQCanvasCore::EventModifiers modifiers, int clickCount,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    void mouseDragged(platform::Point point, KQCanvasCore::EventModifiers modifiers,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    // An option-click without a drag takes the handle back; the edit is committed either way.
    void mouseUp(platform::Point point, KQCanvasCore::EventModifiers modifiers,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    void cancel(KQCanvasCore::BaseLayoutEngine& engine) override;

private:
    std::shared_ptr<EditablePathHost> m_host;
    platform::UUID m_nodeID;
    ControlSide m_side;
    double m_retractRadius;
    bool m_optionAtDown = false;
    bool m_didDrag = false;
    std::optional<PathGeometry> m_original;
};

// The host must be a LayoutItem. The press that makes it has been handled already.
class AnchorExtrudeDragContext : public KQCanvasCore::MouseEventContext {
public:
    AnchorExtrudeDragContext(
        std::shared_ptr<EditablePathHost> host, platform::UUID nodeID, double retractRadius);

    void mouseDown(
        platform::Point, KQCanvasCore::EventModifiers, int, KQCanvasCore::BaseLayoutEngine&) override
    {
    }
    void mouseDragged(platform::Point point, KQCanvasCore::EventModifiers modifiers,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    void mouseUp(platform::Point point, KQCanvasCore::EventModifiers modifiers,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    void cancel(KQCanvasCore::BaseLayoutEngine& engine) override;

    const std::optional<PathGeometry>& original() const { return m_original; }

private:
    std::shared_ptr<EditablePathHost> m_host;
    platform::UUID m_nodeID;
    double m_retractRadius;
    std::optional<PathGeometry> m_original;
};

} // namespace KQCanvasPaths
