// Turns everything selected about one fixed canvas point, the centre of the selection's transform
// box: rotatable items get new placements, an open element scope's host gets the rotation itself,
// and the box's shown rotation follows. Shift turns in steps of 45 degrees.
#pragma once

#include "KQCanvasCore/Layout/ElementTransformHost.h"
#include "KQCanvasCore/Layout/EventContexts.h"
#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "KQCanvasCore/Layout/Placement.h"

#include <memory>
#include <vector>

namespace KQCanvasCore {

class SelectionRotateContext : public MouseEventContext {
public:
    explicit SelectionRotateContext(platform::Point pivot);

    void mouseDown(
        platform::Point point, EventModifiers modifiers, int clickCount, BaseLayoutEngine& engine) override;
    void mouseDragged(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine) override;
    void mouseUp(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine) override;
    void cancel(BaseLayoutEngine& engine) override;

    platform::Point pivot() const { return m_pivot; }
    double lastAngle() const { return m_lastAngle; }

private:
    struct Member {
        std::shared_ptr<LayoutItem> item;
        Rotatable* rotatable = nullptr;
        platform::Rect frame;
        Placement placement;
        platform::AffineTransform effectiveTransform;
    };

    platform::Point m_pivot;
    double m_startCursorAngle = 0;
    double m_initialBoxRotation = 0;
    bool m_didRotate = false;
    double m_lastAngle = 0;
    std::vector<Member> m_members;
    std::shared_ptr<ElementTransformHost> m_elementHost;
};

// Turns a rotatable item about a canvas point by an angle through its placement, as the selection
// rotation does each step; false when the item's frame cannot be decomposed, its local bounds are
// empty or it refuses the angle.
bool rotatePlacement(LayoutItem& item, Rotatable& rotatable, const platform::Rect& frame,
    const platform::AffineTransform& effectiveTransform, const platform::AffineTransform& change,
    BaseLayoutEngine& engine);

} // namespace KQCanvasCore
