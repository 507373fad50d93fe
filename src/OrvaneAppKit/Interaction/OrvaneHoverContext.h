// What the active tool would do at the pointer, shown before the press: the pen's snapped position,
// rubber band, join ring and insertion crosshair, the cut tool's nodes and cut point, where an
// option-click of the select tool would add a node to the edited path, the snap indicators of the
// shape tools, the highlight of the item under the pointer, and the factory's short message. It
// redraws only when something it shows has changed (always with the pen and the cut tool).
#pragma once

#include "KQCanvasCore/Layout/EventContexts.h"
#include "OrvaneAppKit/Interaction/HoverContextHost.h"

#include <memory>
#include <optional>

namespace OrvaneAppKit {

class OrvaneHoverContext final : public KQCanvasCore::HoverEventContext {
public:
    explicit OrvaneHoverContext(std::weak_ptr<HoverContextHost> factory)
        : m_factory(std::move(factory))
    {
    }

    void mouseMoved(platform::Point point, KQCanvasCore::EventModifiers modifiers,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    KQCanvasCore::RenderDescriptionRef toolFeedback(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;
    std::vector<KQCanvasCore::StatusLabel> statusLabels(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;
    void flagsChanged(
        KQCanvasCore::EventModifiers modifiers, KQCanvasCore::BaseLayoutEngine& engine) override;

    const std::optional<platform::Point>& cursor() const { return m_cursor; }
    const std::optional<platform::Point>& insertGhost() const { return m_insertGhost; }
    const std::optional<platform::Point>& penInsertGhost() const { return m_penInsertGhost; }
    const std::optional<platform::Point>& penJoinGhost() const { return m_penJoinGhost; }
    bool penOptionReveal() const { return m_penOptionReveal; }

private:
    void update(platform::Point point, KQCanvasCore::EventModifiers modifiers,
        KQCanvasCore::BaseLayoutEngine& engine);
    KQCanvasCore::RenderDescriptionRef penPreview(const KQCanvasCore::BaseLayoutEngine& engine) const;
    KQCanvasCore::RenderDescriptionRef cutPreview(const KQCanvasCore::BaseLayoutEngine& engine) const;

    std::weak_ptr<HoverContextHost> m_factory;
    std::optional<platform::Point> m_cursor;
    std::optional<platform::Point> m_lastHoverPoint;
    std::optional<platform::Point> m_insertGhost;
    bool m_penOptionReveal = false;
    std::optional<platform::Point> m_penInsertGhost;
    std::optional<platform::Point> m_penJoinGhost;
};

} // namespace OrvaneAppKit
