// Dragging a star's notch: the pointer's distance from the centre along the grabbed notch's own
// direction, measured against the outer radius there, becomes the inner ratio of every notch;
// a label beside the notch shows it as a percentage. Committed as one undo step when released.
#pragma once

#include "KQCanvasCore/Layout/EventContexts.h"
#include "OrvaneAppKit/CanvasItems/StarNotchEditable.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace OrvaneAppKit {

class StarInnerRadiusContext final : public KQCanvasCore::MouseEventContext {
public:
    static constexpr double minimumRatio = 0.05;
    static constexpr double maximumRatio = 0.95;

    StarInnerRadiusContext(std::shared_ptr<StarNotchEditable> item, std::int64_t vertex)
        : m_item(std::move(item))
        , m_vertex(vertex)
    {
    }

    void mouseDown(platform::Point point, KQCanvasCore::EventModifiers modifiers, int clickCount,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    void mouseDragged(platform::Point point, KQCanvasCore::EventModifiers modifiers,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    void mouseUp(platform::Point point, KQCanvasCore::EventModifiers modifiers,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    void cancel(KQCanvasCore::BaseLayoutEngine& engine) override;
    std::vector<KQCanvasCore::StatusLabel> statusLabels(
        const KQCanvasCore::BaseLayoutEngine& engine) const override;

private:
    std::shared_ptr<StarNotchEditable> m_item;
    std::int64_t m_vertex = 0;
    std::optional<double> m_original;
    bool m_didChange = false;
};

} // namespace OrvaneAppKit
