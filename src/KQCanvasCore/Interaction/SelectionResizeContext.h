// Resizes everything selected at once by a handle of the selection's transform box: every step is
// one scale about the fixed anchor along the box's axes, given as new placements to resizable
// items, as the transform itself to items that take whole-selection transforms, and to the
// element host of an open element scope. Shift keeps the proportions.
#pragma once

#include "KQCanvasCore/Layout/ElementTransformHost.h"
#include "KQCanvasCore/Layout/EventContexts.h"
#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "KQCanvasCore/Layout/OrientedBox.h"
#include "KQCanvasCore/Layout/Placement.h"
#include "KQCanvasCore/Layout/SelectionTransformable.h"

#include <memory>
#include <optional>
#include <vector>

namespace KQCanvasCore {

// The element host of the innermost element scope, when it has transformable selected elements.
std::shared_ptr<ElementTransformHost> activeElementTransformHost(const BaseLayoutEngine& engine);

class SelectionResizeContext : public MouseEventContext {
public:
    // The dragged handle sits on the box; the fixed point is the opposite handle of the anchor box
    // (the box itself without one).
    SelectionResizeContext(
        ResizeHandle handle, const OrientedBox& box, const std::optional<OrientedBox>& anchorBox);

    void mouseDown(
        platform::Point point, EventModifiers modifiers, int clickCount, BaseLayoutEngine& engine) override;
    void mouseDragged(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine) override;
    void mouseUp(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine) override;
    void cancel(BaseLayoutEngine& engine) override;
    void flagsChanged(EventModifiers modifiers, BaseLayoutEngine& engine) override;

    ResizeHandle handle() const { return m_handle; }
    platform::Point anchor() const { return m_anchor; }
    // The scale factors along the box's axes for a pointer position; never closer to 0 than 0.01.
    platform::Size scaleFactors(platform::Point pointer, bool proportional) const;

    double minScale = 0.01;

private:
    struct Member {
        std::shared_ptr<LayoutItem> item;
        Resizable* resizable = nullptr;
        platform::Rect frame;
        Placement placement;
        platform::AffineTransform effectiveTransform;
    };

    void dragStep(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine);
    double clamp(double factor) const;

    ResizeHandle m_handle;
    platform::Point m_anchor;
    platform::Point m_draggedPoint;
    double m_boxRotation = 0;
    bool m_didResize = false;
    std::optional<platform::Point> m_lastDragPoint;
    std::vector<Member> m_members;
    std::vector<std::shared_ptr<SelectionTransformable>> m_transformables;
    std::shared_ptr<ElementTransformHost> m_elementHost;
};

} // namespace KQCanvasCore
