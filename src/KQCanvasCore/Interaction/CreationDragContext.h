// The drawing tools' press-drag-release: the tool makes a provisional item at the press, the drag
// shapes it as a box, a box of fixed aspect or a line, with snapping, square or 45-degree
// constraints and grid rounding (shift), from the centre (option), and the release reports it
// finished or removes it when it is too small.
#pragma once

#include "KQCanvasCore/Layout/EventContexts.h"
#include "KQCanvasCore/Snapping/CreationSnapper.h"

#include <functional>
#include <optional>

namespace KQCanvasCore {

class CreationDragContext : public MouseEventContext {
public:
    struct Provisional {
        enum class Shape { box, fittedBox, line };

        Shape shape = Shape::box;
        LayoutItemRef item;
        std::function<void(const platform::Rect&)> setRect;
        // For a fitted box; a width or height of 0 or less means free.
        std::function<platform::Size()> aspect;
        std::function<void(platform::Point, platform::Point)> setEndpoints;
    };
    using MakeProvisional = std::function<std::optional<Provisional>(platform::Point, BaseLayoutEngine&)>;
    using AdjustKey = std::function<bool(std::uint16_t, EventModifiers, LayoutItem&)>;

    CreationDragContext(double minimumCommitExtent, AdjustKey adjustKey, MakeProvisional makeProvisional);

    // The rectangle from the start towards the target with the aspect's exact ratio covering the
    // larger dragged extent; free without an aspect.
    static platform::Rect fittedRect(
        platform::Point start, platform::Point target, platform::Size aspect, bool centred);

    void mouseDown(
        platform::Point point, EventModifiers modifiers, int clickCount, BaseLayoutEngine& engine) override;
    void mouseDragged(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine) override;
    void mouseUp(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine) override;
    void cancel(BaseLayoutEngine& engine) override;
    bool interactionKeyDown(
        std::uint16_t code, EventModifiers modifiers, bool isRepeat, BaseLayoutEngine& engine) override;
    RenderDescriptionRef toolFeedback(const BaseLayoutEngine& engine) const override;
    std::vector<StatusLabel> statusLabels(const BaseLayoutEngine& engine) const override;

    const CreationSnapper& snapper() const { return m_snapper; }

private:
    void dragStep(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine);
    void endGesture(BaseLayoutEngine& engine);

    MakeProvisional m_makeProvisional;
    AdjustKey m_adjustKey;
    double m_minimumCommitExtent;
    CreationSnapper m_snapper {8};
    std::optional<platform::Point> m_start;
    std::optional<Provisional> m_provisional;
    std::optional<std::pair<platform::Point, EventModifiers>> m_lastDrag;
};

} // namespace KQCanvasCore
