// Skews one item by dragging a handle of its bounding box. The pivot is pinned to the drawn centre
// at the press so that the item does not jump; shift keeps a corner drag on a 45-degree direction.
#pragma once

#include "KQCanvasCore/Layout/EventContexts.h"
#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "KQCanvasCore/Layout/Placement.h"
#include "KQCanvasCore/Layout/ResizeHandle.h"

#include <memory>
#include <optional>

namespace KQCanvasCore {

class ShearContext : public MouseEventContext {
public:
    // The shearable must be a LayoutItem.
    ShearContext(std::shared_ptr<Shearable> item, ResizeHandle handle);

    void mouseDown(
        platform::Point point, EventModifiers modifiers, int clickCount, BaseLayoutEngine& engine) override;
    void mouseDragged(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine) override;
    void mouseUp(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine) override;
    void cancel(BaseLayoutEngine& engine) override;
    void flagsChanged(EventModifiers modifiers, BaseLayoutEngine& engine) override;

    ResizeHandle handle() const { return m_handle; }

private:
    void shearStep(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine);
    void pinPivot();
    void restoreFrameAndCentre();

    std::shared_ptr<Shearable> m_shearable;
    LayoutItem* m_item;
    ResizeHandle m_handle;
    ShearFactors m_initialShear;
    std::optional<platform::Point> m_initialPoint;
    std::optional<platform::Point> m_lastDragPoint;
    double m_initialRotation = 0;
    platform::Point m_handleOffset;
    bool m_didShear = false;
    platform::Point m_capturedOrigin;
    platform::Point m_capturedCentre;
    Placement m_capturedPlacement;
};

} // namespace KQCanvasCore
