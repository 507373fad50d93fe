// Snaps one free point, a corner or end of an item being drawn or the pointer of a hovering
// creation tool, to the grid first and then to the snap targets of the canvas, with point-axis
// alignment on; control switches it off.
#pragma once

#include "KQCanvasCore/Geometry/EventModifiers.h"
#include "KQCanvasCore/Render/RenderDescription.h"
#include "KQCanvasCore/Snapping/SnapResult.h"
#include "KQCanvasCore/Snapping/SnapSession.h"
#include "KQCanvasCore/Values/StatusLabel.h"

#include <memory>
#include <utility>
#include <vector>

namespace KQCanvasCore {

class Selectable;
class SnapSessionHost;

class CreationSnapper {
public:
    explicit CreationSnapper(double pixelThreshold)
        : m_pixelThreshold(pixelThreshold)
    {
    }

    // Starts the host's current session; the item being created is never its own target.
    void begin(const Selectable& excluding, SnapSessionHost& host);
    // Unchanged, with no snap, without a session.
    platform::Point snap(platform::Point point, EventModifiers modifiers, SnapSessionHost& host);
    void clearFeedback() { m_lastResult = SnapResult::none(); }
    void end(SnapSessionHost& host);
    const SnapResult& lastResult() const { return m_lastResult; }
    RenderDescriptionRef toolFeedback(const SnapSessionHost& host) const;
    std::vector<StatusLabel> statusLabels() const;

    // Where a hovering pointer would snap, through a session of its own; whatever session the
    // host held before is its current one again afterwards.
    static std::pair<platform::Point, SnapResult> hoverPreview(
        platform::Point point, SnapSessionHost& host, double pixelThreshold, bool suppressed);

private:
    static SnapResult resolvePoint(SnapSession& session, platform::Point point, double pixelThreshold,
        bool suppressed, SnapSessionHost& host);

    std::shared_ptr<SnapSession> m_session;
    SnapResult m_lastResult = SnapResult::none();
    double m_pixelThreshold;
};

} // namespace KQCanvasCore
