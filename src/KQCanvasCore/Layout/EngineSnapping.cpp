#include "KQCanvasCore/Layout/EngineSnapping.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasCore {

using platform::Point;

namespace {

// Halves round away from zero.
double snapToGridAxis(double coordinate, double origin, double spacing)
{
    return std::round((coordinate - origin) / spacing) * spacing + origin;
}

} // namespace

double EngineSnapping::viewScale() const
{
    return m_host.canvasViewScale();
}

void EngineSnapping::setSnappingEnabled(bool enabled)
{
    if (enabled == m_snappingEnabled)
        return;
    m_snappingEnabled = enabled;
    m_host.reportChange(LayoutContext::empty);
}

void EngineSnapping::setGrid(std::optional<GridSnap> grid)
{
    if (grid == m_grid)
        return;
    m_grid = grid;
    m_host.reportChange(LayoutContext::empty);
}

void EngineSnapping::setSnapsToGrid(bool snaps)
{
    if (snaps == m_snapsToGrid)
        return;
    m_snapsToGrid = snaps;
    m_host.reportChange(LayoutContext::empty);
}

Point EngineSnapping::gridSnappedCreationPoint(Point point, EventModifiers modifiers) const
{
    if (modifiers.contains(EventModifiers::control) || !m_snapsToGrid || !m_grid)
        return point;
    return {snapToGridAxis(point.x, m_grid->origin.x, m_grid->spacing.width),
        snapToGridAxis(point.y, m_grid->origin.y, m_grid->spacing.height)};
}

void EngineSnapping::invalidateSnapTargets()
{
    // Wraps instead of overflowing: sessions only compare generations for equality.
    m_snapGeometryGeneration
        = static_cast<std::int64_t>(static_cast<std::uint64_t>(m_snapGeometryGeneration) + 1U);
}

void EngineSnapping::registerSnapTargetProvider(const SnapTargetProviderRef& provider)
{
    m_snapTargetProviderRefs.push_back(provider);
    invalidateSnapTargets();
}

void EngineSnapping::unregisterSnapTargetProvider(const SnapTargetProviderRef& provider)
{
    std::erase(m_snapTargetProviderRefs, provider);
    invalidateSnapTargets();
}

void EngineSnapping::removeAllSnapTargetProviders()
{
    if (m_snapTargetProviderRefs.empty())
        return;
    m_snapTargetProviderRefs.clear();
    invalidateSnapTargets();
}

void EngineSnapping::gatherSnapTargets(
    const std::unordered_set<SelectionID>& moving, std::vector<SnapFeature>& targets) const
{
    m_host.gatherSnapFeatures(m_snapTargetProviderRefs, moving, targets);
}

std::shared_ptr<SnapSession> EngineSnapping::beginSnapSession(std::unordered_set<SelectionID> moving)
{
    m_snapSession = std::make_shared<SnapSession>(*this, std::move(moving));
    return m_snapSession;
}

void EngineSnapping::endSnapSession()
{
    m_snapSession.reset();
}

} // namespace KQCanvasCore
