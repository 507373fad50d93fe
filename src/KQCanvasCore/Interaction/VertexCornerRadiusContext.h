// Rounds corners by dragging a corner-radius handle at a vertex: the radius follows how far the
// pointer has moved into the shape along the vertex's inward direction, for the grabbed corner or,
// when linked (option inverts it), for every corner, each limited to its own maximum.
#pragma once

#include "KQCanvasCore/Layout/EventContexts.h"
#include "KQCanvasCore/Layout/VertexCornerRoundable.h"

#include <memory>
#include <optional>
#include <unordered_map>

namespace KQCanvasCore {

class VertexCornerRadiusContext : public MouseEventContext {
public:
    // The roundable must be a LayoutItem.
    VertexCornerRadiusContext(std::shared_ptr<VertexCornerRoundable> item, CornerID corner);

    void mouseDown(
        platform::Point point, EventModifiers modifiers, int clickCount, BaseLayoutEngine& engine) override;
    void mouseDragged(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine) override;
    void mouseUp(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine) override;
    void cancel(BaseLayoutEngine& engine) override;
    // The grabbed corner's radius, rounded, beside its vertex.
    std::vector<StatusLabel> statusLabels(const BaseLayoutEngine& engine) const override;

private:
    void restore(BaseLayoutEngine& engine);

    std::shared_ptr<VertexCornerRoundable> m_roundable;
    LayoutItem* m_item;
    CornerID m_corner;
    std::optional<RoundableVertex> m_anchor;
    std::vector<std::pair<CornerID, double>> m_initialRadii;
    bool m_didChange = false;
};

} // namespace KQCanvasCore
