#include "KQCanvasCore/Snapping/CreationSnapper.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Snapping/SnapFeedback.h"

namespace KQCanvasCore {

using platform::Point;

void CreationSnapper::begin(const LayoutItem& excluding, BaseLayoutEngine& engine)
{
    m_session = engine.beginSnapSession({excluding.selectionID()});
}

SnapResult CreationSnapper::resolvePoint(
    SnapSession& session, Point point, double pixelThreshold, bool suppressed, BaseLayoutEngine& engine)
{
    const double scale = engine.viewScale() > 0 ? engine.viewScale() : 1;
    const std::vector<SnapFeature> features {
        {point, SnapFeatureKind::Case::anchor, std::nullopt, std::nullopt}};
    return session.resolve(features, pixelThreshold / scale, suppressed, true);
}

Point CreationSnapper::snap(Point point, EventModifiers modifiers, BaseLayoutEngine& engine)
{
    if (!m_session) {
        m_lastResult = SnapResult::none();
        return point;
    }
    m_lastResult = resolvePoint(
        *m_session, point, m_pixelThreshold, modifiers.contains(EventModifiers::control), engine);
    return point + m_lastResult.translation;
}

void CreationSnapper::end(BaseLayoutEngine& engine)
{
    engine.endSnapSession();
    m_session.reset();
    m_lastResult = SnapResult::none();
}

RenderDescriptionRef CreationSnapper::toolFeedback(const BaseLayoutEngine& engine) const
{
    return SnapFeedback::renderDescription(m_lastResult, engine.viewScale());
}

std::vector<StatusLabel> CreationSnapper::statusLabels() const
{
    return SnapFeedback::statusLabels(m_lastResult);
}

std::pair<Point, SnapResult> CreationSnapper::hoverPreview(
    Point point, BaseLayoutEngine& engine, double pixelThreshold, bool suppressed)
{
    // A hover between the steps of a gesture must not end that gesture's snapping.
    const std::shared_ptr<SnapSession> previous = engine.snapSession();
    const std::shared_ptr<SnapSession> temporary = engine.beginSnapSession({});
    SnapResult result = resolvePoint(*temporary, point, pixelThreshold, suppressed, engine);
    engine.restoreSnapSession(previous);
    return {point + result.translation, std::move(result)};
}

} // namespace KQCanvasCore
