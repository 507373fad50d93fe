// Turns one item about the centre of its frame by its rotation handle, live, with the angle
// snapped to 45-degree steps or to the direction of a nearby edge or guide, the matched lines drawn
// and the angle shown beside the pivot. Shift forces the steps; control switches snapping off.
#pragma once

#include "KQCanvasCore/Layout/EventContexts.h"
#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "KQCanvasCore/Layout/Placement.h"
#include "KQCanvasCore/Layout/ResizeHandle.h"
#include "KQCanvasCore/Snapping/ConstructionLine.h"
#include "KQCanvasCore/Snapping/SnapSession.h"

#include <memory>
#include <numbers>
#include <vector>

namespace KQCanvasCore {

class RotateContext : public MouseEventContext {
public:
    // The rotatable must be a LayoutItem.
    RotateContext(std::shared_ptr<Rotatable> item, ResizeHandle handle);

    void mouseDown(
        platform::Point point, EventModifiers modifiers, int clickCount, BaseLayoutEngine& engine) override;
    void mouseDragged(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine) override;
    void mouseUp(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine) override;
    void cancel(BaseLayoutEngine& engine) override;
    RenderDescriptionRef toolFeedback(const BaseLayoutEngine& engine) const override;
    std::vector<StatusLabel> statusLabels(const BaseLayoutEngine& engine) const override;

    ResizeHandle handle() const { return m_handle; }
    platform::Point pivot() const { return m_pivot; }
    double currentAngle() const { return m_currentAngle; }
    const std::vector<ConstructionLine>& feedbackLines() const { return m_feedbackLines; }

    double angleSnapStep = std::numbers::pi / 4;
    double angleSnapThreshold = 0.075;

private:
    void place(double rotation);

    std::shared_ptr<Rotatable> m_rotatable;
    LayoutItem* m_item;
    ResizeHandle m_handle;
    platform::Point m_pivot;
    platform::Point m_composePivot;
    double m_startCursorAngle = 0;
    double m_initialRotation = 0;
    platform::Point m_initialCenter;
    ShearFactors m_initialShear;
    Placement m_initialPlacement;
    platform::Rect m_initialFrame;
    bool m_didRotate = false;
    double m_currentAngle = 0;
    std::shared_ptr<SnapSession> m_snapSession;
    std::vector<ConstructionLine> m_itemEdges;
    double m_snapProximity = 0;
    std::vector<ConstructionLine> m_feedbackLines;
};

} // namespace KQCanvasCore
