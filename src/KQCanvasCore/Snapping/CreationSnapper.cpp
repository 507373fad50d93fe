/*
 * Runs one free point at a time through a snap session and moves it by the translation that comes
 * back. A gesture takes its session from the host in begin, may call snap repeatedly, and drops
 * the session in end. Each snap leaves its result in m_lastResult, which feedback and status
 * labels are built from. hoverPreview works beside this and touches no member state.
 */
#include "KQCanvasCore/Snapping/CreationSnapper.h"

#include "KQCanvasCore/Snapping/SnapFeedback.h"
#include "KQCanvasCore/Snapping/SnapSessionHost.h"

namespace KQCanvasCore {

using platform::Point;

void CreationSnapper::begin(const Selectable& excluding, SnapSessionHost& host)
{
    m_session = host.beginSnapSession({excluding.selectionID()});
}

SnapResult CreationSnapper::resolvePoint(
    SnapSession& session, Point point, double pixelThreshold, bool suppressed, SnapSessionHost& host)
{
    // The threshold is divided by the view scale, so 8 pixels at scale 2 become 4 canvas units. A
    // scale of zero or less counts as 1.
    const double scale = host.viewScale() > 0 ? host.viewScale() : 1;
    const std::vector<SnapFeature> features {
        {point, SnapFeatureKind::Case::anchor, std::nullopt, std::nullopt}};
    return session.resolve(features, pixelThreshold / scale, suppressed, true);
}

Point CreationSnapper::snap(Point point, EventModifiers modifiers, SnapSessionHost& host)
{
    if (!m_session) {
        m_lastResult = SnapResult::none();
        return point;
    }
    m_lastResult = resolvePoint(
        *m_session, point, m_pixelThreshold, modifiers.contains(EventModifiers::control), host);
    return point + m_lastResult.translation;
}

void CreationSnapper::end(SnapSessionHost& host)
{
    host.endSnapSession();
    m_session.reset();
    m_lastResult = SnapResult::none();
}

RenderDescriptionRef CreationSnapper::toolFeedback(const SnapSessionHost& host) const
{
    return SnapFeedback::renderDescription(m_lastResult, host.viewScale());
}

std::vector<StatusLabel> CreationSnapper::statusLabels() const
{
    return SnapFeedback::statusLabels(m_lastResult);
}

std::pair<Point, SnapResult> CreationSnapper::hoverPreview(
    Point point, SnapSessionHost& host, double pixelThreshold, bool suppressed)
{
    // A hover between the steps of a gesture must not end that gesture's snapping.
    const std::shared_ptr<SnapSession> previous = host.snapSession();
    // This replaces the host's current session, so the previous one has to be read before it.
    const std::shared_ptr<SnapSession> temporary = host.beginSnapSession({});
    SnapResult result = resolvePoint(*temporary, point, pixelThreshold, suppressed, host);
    host.restoreSnapSession(previous);
    // The translation is added before the pair's constructor moves from result.
    return {point + result.translation, std::move(result)};
}

} // namespace KQCanvasCore
