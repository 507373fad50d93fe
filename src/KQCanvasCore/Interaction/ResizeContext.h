// Resizes one item by a handle of its bounding box, live, through the item's own Resizable answers:
// the dragged handle snaps to the grid and to other items, shift keeps the aspect ratio, option
// resizes about the centre and control switches snapping off. The release commits or reverts.
#pragma once

#include "KQCanvasCore/Layout/EventContexts.h"
#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "KQCanvasCore/Layout/ResizeHandle.h"
#include "KQCanvasCore/Snapping/SnapResult.h"
#include "KQCanvasCore/Snapping/SnapSession.h"

#include <memory>
#include <optional>

namespace KQCanvasCore {

class ResizeContext : public MouseEventContext {
public:
    // The resizable must be a LayoutItem.
    ResizeContext(std::shared_ptr<Resizable> item, ResizeHandle handle);

    // The frame for a local displacement of the handle: edges move with it, the opposite ones too
    // when centred, and the result is normalised to a positive size.
    static platform::Rect freeRect(
        const platform::Rect& frame, ResizeHandle handle, platform::Point displacement, bool centred);
    // The same keeping the frame's aspect ratio exactly; falls back to the free rule for an empty
    // frame or a degenerate corner diagonal.
    static platform::Rect aspectRect(
        const platform::Rect& frame, ResizeHandle handle, platform::Point displacement, bool centred);

    void mouseDown(
        platform::Point point, EventModifiers modifiers, int clickCount, BaseLayoutEngine& engine) override;
    void mouseDragged(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine) override;
    void mouseUp(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine) override;
    void cancel(BaseLayoutEngine& engine) override;
    void flagsChanged(EventModifiers modifiers, BaseLayoutEngine& engine) override;
    RenderDescriptionRef toolFeedback(const BaseLayoutEngine& engine) const override;
    std::vector<StatusLabel> statusLabels(const BaseLayoutEngine& engine) const override;

    ResizeHandle handle() const { return m_handle; }
    const SnapResult& lastSnapResult() const { return m_lastSnapResult; }

    double snapPixelThreshold = 8;

private:
    void dragStep(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine);
    platform::Point snappedPointer(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine);
    void endSnapping(BaseLayoutEngine& engine);

    std::shared_ptr<Resizable> m_resizable;
    LayoutItem* m_item;
    ResizeHandle m_handle;
    std::optional<platform::Rect> m_initialFrame;
    std::optional<platform::Point> m_initialPoint;
    double m_initialRotation = 0;
    platform::Point m_fixedCanvasPoint;
    platform::AffineTransform m_initialOwnTransform;
    bool m_didResize = false;
    std::optional<platform::Point> m_lastDragPoint;
    platform::AffineTransform m_initialRenderTransform;
    std::shared_ptr<SnapSession> m_snapSession;
    SnapResult m_lastSnapResult = SnapResult::none();
};

} // namespace KQCanvasCore
