#include "KQCanvasPaths/PathScreenHitTesting.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

#include <algorithm>

namespace KQCanvasPaths {

using platform::Point;

namespace {

double canvasLimit(const KQCanvasCore::BaseLayoutEngine& engine, double screenTolerance)
{
    return screenTolerance / std::max(engine.viewScale(), 0.0001);
}

} // namespace

std::optional<CanvasPathHit> pathHit(const KQCanvasCore::BaseLayoutEngine& engine,
    const PathGeometry& geometry, const KQCanvasCore::LayoutItem& item, Point canvasPoint,
    double screenTolerance)
{
    const std::optional<PathHit> hit = geometry.closestPoint(engine.itemLocalPoint(canvasPoint, item));
    if (!hit)
        return std::nullopt;
    const Point canvas = engine.effectiveTransform(item).apply(hit->point);
    if (platform::distance(canvas, canvasPoint) > canvasLimit(engine, screenTolerance))
        return std::nullopt;
    return CanvasPathHit {*hit, canvas};
}

std::optional<PathGeometry::NodeIndex> nodeHit(const KQCanvasCore::BaseLayoutEngine& engine,
    const PathGeometry& geometry, const KQCanvasCore::LayoutItem& item, Point canvasPoint,
    double screenTolerance)
{
    const double limit = canvasLimit(engine, screenTolerance);
    const platform::AffineTransform toCanvas = engine.effectiveTransform(item);
    std::optional<PathGeometry::NodeIndex> best;
    double bestSquared = limit * limit;
    for (std::size_t sub = 0; sub < geometry.subpaths.size(); ++sub) {
        const auto& nodes = geometry.subpaths[sub].nodes;
        for (std::size_t index = 0; index < nodes.size(); ++index) {
            const Point d = toCanvas.apply(nodes[index].point) - canvasPoint;
            const double squared = d.x * d.x + d.y * d.y;
            if (squared <= limit * limit && (!best || squared < bestSquared)) {
                best = PathGeometry::NodeIndex {static_cast<int>(sub), static_cast<int>(index)};
                bestSquared = squared;
            }
        }
    }
    return best;
}

} // namespace KQCanvasPaths
