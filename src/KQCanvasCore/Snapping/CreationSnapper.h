// Snaps one free point, a corner or end of an item being drawn or the pointer of a hovering
// creation tool, to the grid first and then to the snap targets of the canvas, with point-axis
// alignment on; control switches it off.
#pragma once

#include "KQCanvasCore/Geometry/EventModifiers.h"
#include "KQCanvasCore/Layout/StatusLabel.h"
#include "KQCanvasCore/Render/RenderDescription.h"
#include "KQCanvasCore/Snapping/SnapResult.h"
#include "KQCanvasCore/Snapping/SnapSession.h"

#include <memory>
#include <utility>
#include <vector>

namespace KQCanvasCore {

class BaseLayoutEngine;
class LayoutItem;

class CreationSnapper {
public:
    explicit CreationSnapper(double pixelThreshold)
        : m_pixelThreshold(pixelThreshold)
    {
    }

    // Starts the engine's current session; the item being created is never its own target.
    void begin(const LayoutItem& excluding, BaseLayoutEngine& engine);
    // Unchanged, with no snap, without a session.
    platform::Point snap(platform::Point point, EventModifiers modifiers, BaseLayoutEngine& engine);
    void clearFeedback() { m_lastResult = SnapResult::none(); }
    void end(BaseLayoutEngine& engine);
    const SnapResult& lastResult() const { return m_lastResult; }
    RenderDescriptionRef toolFeedback(const BaseLayoutEngine& engine) const;
    std::vector<StatusLabel> statusLabels() const;

    // Where a hovering pointer would snap, through a session of its own; whatever session the
    // engine held before is its current one again afterwards.
    static std::pair<platform::Point, SnapResult> hoverPreview(
        platform::Point point, BaseLayoutEngine& engine, double pixelThreshold, bool suppressed);

private:
    static SnapResult resolvePoint(SnapSession& session, platform::Point point, double pixelThreshold,
        bool suppressed, BaseLayoutEngine& engine);

    std::shared_ptr<SnapSession> m_session;
    SnapResult m_lastResult = SnapResult::none();
    double m_pixelThreshold;
};

} // namespace KQCanvasCore
