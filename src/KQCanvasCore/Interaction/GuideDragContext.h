// The gesture that drags a guide item.
#pragma once

#include "KQCanvasCore/Interaction/GuideItem.h"
#include "KQCanvasCore/Layout/EventContexts.h"

#include <memory>
#include <optional>

namespace KQCanvasCore {

// Moves a guide across its axis; movement along it is ignored and nothing snaps.
class GuideDragContext : public MouseEventContext {
public:
    explicit GuideDragContext(std::shared_ptr<GuideItem> guide);

    const std::shared_ptr<GuideItem>& guide() const { return m_guide; }
    bool didMove() const { return m_didMove; }

    void mouseDown(
        platform::Point point, EventModifiers modifiers, int clickCount, BaseLayoutEngine& engine) override;
    void mouseDragged(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine) override;
    void mouseUp(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine) override;
    // Puts the guide back where the press found it; without a press there is nothing to undo.
    void cancel(BaseLayoutEngine& engine) override;

protected:
    void setDidMove(bool moved) { m_didMove = moved; }

private:
    std::shared_ptr<GuideItem> m_guide;
    std::optional<platform::Point> m_anchor;
    double m_startLineValue = 0;
    bool m_didMove = false;
};

} // namespace KQCanvasCore
