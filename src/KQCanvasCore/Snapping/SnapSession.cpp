/*
 * Carries the snapping of one set of moving items, asking the host at each step which kinds of
 * snapping are on. The target list and its index are cached together and rebuilt when the host's
 * geometry generation changes. `resolve` tries the grid first and then objects, whose match
 * replaces the grid's, and stores the outcome in `m_lastResult`. `resolveRotation` uses the same
 * cached targets but returns its answer without storing it. `readyTargets` fills the cache ahead
 * of time so that the first step need not.
 */
#include "KQCanvasCore/Snapping/SnapSession.h"

#include "KQCanvasCore/Snapping/SnapResolver.h"
#include "KQCanvasCore/Snapping/SnapSessionHost.h"

#include <cmath>
#include <numbers>

namespace KQCanvasCore {

using platform::Point;

SnapSession::SnapSession(SnapSessionHost& host, std::unordered_set<SelectionID> movingIDs)
    : m_host(host)
    , m_movingIDs(std::move(movingIDs))
{
}

// The index holds positions in this list, so the two must be rebuilt together. The returned
// reference is to the cache itself, whose contents change once a call sees a new generation.
const std::vector<SnapFeature>& SnapSession::targets()
{
    const std::int64_t generation = m_host.snapGeometryGeneration();
    if (m_cachedGeneration == generation)
        return m_cachedTargets;
    m_cachedGeneration = generation;
    m_cachedTargets.clear();
    m_host.gatherSnapTargets(m_movingIDs, m_cachedTargets);
    m_targetIndex = SnapTargetIndex(m_cachedTargets);
    return m_cachedTargets;
}

void SnapSession::readyTargets()
{
    // With a hard grid `resolve` returns before it looks at objects, so gathering targets would be
    // wasted.
    if (const std::optional<GridSnap>& grid = m_host.grid();
        m_host.snapsToGrid() && grid && grid->overridePolicy == GridSnap::OverridePolicy::hardQuantize)
        return;
    if (m_host.snappingEnabled())
        targets();
}

// Returns a reference to `m_lastResult`, which the next call of either overload overwrites. A
// suppressed call stores an empty result too, so no earlier snap lingers there.
const SnapResult& SnapSession::resolve(
    std::span<const SnapFeature> movingFeatures, double threshold, bool suppressed, bool pointAxisAlignment)
{
    SnapResult result;
    if (!suppressed) {
        if (const std::optional<GridSnap>& grid = m_host.grid(); m_host.snapsToGrid() && grid) {
            result.translation = grid->correction(movingFeatures);
            if (grid->overridePolicy == GridSnap::OverridePolicy::hardQuantize) {
                m_lastResult = std::move(result);
                return m_lastResult;
            }
        }
        if (m_host.snappingEnabled()) {
            // Must come before `m_targetIndex` is used, because this call may rebuild it.
            const std::vector<SnapFeature>& all = targets();
            // Only targets within reach along x or y of a moving point can match it.
            SnapResult objects
                = SnapResolver::resolve(movingFeatures, all, m_targetIndex, threshold, pointAxisAlignment);
            // An object match replaces the grid's correction entirely; the two are not added.
            // Without one the grid's translation stays, with no indicators, so `snapped()` is
            // false even though the translation may not be zero.
            if (objects.snapped())
                result = std::move(objects);
        }
    }
    m_lastResult = std::move(result);
    return m_lastResult;
}

const SnapResult& SnapSession::resolve(const MovingSnapFeatures& moving, Point offset, double threshold,
    bool suppressed, bool pointAxisAlignment)
{
    SnapResult result;
    if (!suppressed) {
        if (const std::optional<GridSnap>& grid = m_host.grid(); m_host.snapsToGrid() && grid) {
            // The grid needs the features at their shifted places, so this step moves them all;
            // the object search below takes the offset instead.
            result.translation = grid->correction(moving.translated(offset));
            if (grid->overridePolicy == GridSnap::OverridePolicy::hardQuantize) {
                m_lastResult = std::move(result);
                return m_lastResult;
            }
        }
        if (m_host.snappingEnabled()) {
            const std::vector<SnapFeature>& all = targets();
            SnapResult objects
                = SnapResolver::resolve(moving, offset, all, m_targetIndex, threshold, pointAxisAlignment);
            if (objects.snapped())
                result = std::move(objects);
        }
    }
    m_lastResult = std::move(result);
    return m_lastResult;
}

namespace {

double angleOf(Point vector)
{
    return std::atan2(vector.y, vector.x);
}

} // namespace

// Picks the rotation closest to the proposed one among multiples of the increment and angles that
// make an item edge parallel to a target. Angles are in radians. Empty when nothing lies within
// the threshold.
std::optional<RotationSnap> SnapSession::resolveRotation(double proposed, double referenceRotation,
    std::span<const ConstructionLine> itemEdges, Point itemCenter, double increment, double threshold,
    double proximity, bool suppressed)
{
    if (!m_host.snappingEnabled() || suppressed)
        return std::nullopt;
    const std::vector<SnapFeature>& cached = targets();
    std::optional<RotationSnap> best;
    double bestError = 0;
    // An increment of 0 or less turns the steps off and avoids dividing by zero. With an increment
    // of 0.5, a proposed 1.1 gives 1.0 with an error of 0.1.
    if (increment > 0) {
        const double snapped = std::round(proposed / increment) * increment;
        if (std::abs(proposed - snapped) <= threshold) {
            best = RotationSnap {snapped, false, std::nullopt, std::nullopt};
            bestError = std::abs(proposed - snapped);
        }
    }
    for (const SnapFeature& target : cached) {
        double targetAngle = 0;
        std::optional<ConstructionLine> targetLine;
        if (const SnapSegment* segment = target.geometry.segment()) {
            const Point ab = segment->end - segment->start;
            const double length = std::hypot(ab.x, ab.y);
            if (length <= 1e-9)
                continue;
            const Point toCenter = itemCenter - segment->start;
            // The cross product over the length is the centre's distance from the line carrying
            // the segment, so a centre far past an end still qualifies.
            if (std::abs(ab.x * toCenter.y - ab.y * toCenter.x) / length > proximity)
                continue;
            targetAngle = angleOf(ab);
            targetLine = ConstructionLine {segment->start, segment->end};
        } else if (const SnapLine* line = target.geometry.line()) {
            const double length = std::hypot(line->direction.x, line->direction.y);
            if (length <= 1e-9)
                continue;
            const Point u = line->direction / length;
            const Point toCenter = itemCenter - line->through;
            if (std::abs(u.x * toCenter.y - u.y * toCenter.x) > proximity)
                continue;
            // The point of the line closest to the item's centre. The line has no ends, so a piece
            // reaching `proximity` to either side of this point stands for it.
            const Point foot = line->through + u * (toCenter.x * u.x + toCenter.y * u.y);
            targetAngle = angleOf(line->direction);
            targetLine = ConstructionLine {foot - u * proximity, foot + u * proximity};
        } else if (const SnapDirection* direction = target.geometry.direction()) {
            // A direction has no position, so no proximity test applies and there is no target
            // line to show.
            targetAngle = direction->angle;
        } else {
            continue;
        }
        for (const ConstructionLine& edge : itemEdges) {
            if (edge.start == edge.end)
                continue;
            // The edge's angle with the reference rotation taken out, folded into half a turn
            // because an edge reads the same from either end. `fmod` keeps the sign, hence the
            // correction for negatives.
            double alpha = std::fmod(angleOf(edge.end - edge.start) - referenceRotation, std::numbers::pi);
            if (alpha < 0)
                alpha += std::numbers::pi;
            const double q = targetAngle - alpha;
            // Parallel holds at q and every half turn from it; this takes the one nearest the
            // proposal. For a target at 0, alpha = 1.571 and a proposed 1.5, q is -1.571, one half
            // turn is added, and the candidate is 1.571 with an error of 0.071.
            const double candidate = q + std::numbers::pi * std::round((proposed - q) / std::numbers::pi);
            const double error = std::abs(proposed - candidate);
            // `best` has to be checked because `bestError` starts at 0. On equal errors the
            // earlier find stays, so an increment step beats an edge.
            if (error <= threshold && (!best || error < bestError)) {
                best = RotationSnap {candidate, true, edge, targetLine};
                bestError = error;
            }
        }
    }
    return best;
}

} // namespace KQCanvasCore
