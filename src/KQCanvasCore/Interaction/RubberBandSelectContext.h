// The marquee: a press on empty canvas, a drag that spans the engine's selection rectangle, and a
// release that selects what the rectangle touches (elements inside an element scope). A release
// without a real drag is a click, which may leave the current editing scope.
#pragma once

#include "KQCanvasCore/Layout/EventContexts.h"

#include <optional>

namespace KQCanvasCore {

class RubberBandSelectContext : public MouseEventContext {
public:
    void mouseDown(
        platform::Point point, EventModifiers modifiers, int clickCount, BaseLayoutEngine& engine) override;
    void mouseDragged(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine) override;
    void mouseUp(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine) override;
    // Clears the rectangle, so that no stale marquee stays drawn.
    void cancel(BaseLayoutEngine& engine) override;

private:
    std::optional<platform::Point> m_anchorPoint;
    bool m_extendingSelection = false;
};

} // namespace KQCanvasCore
