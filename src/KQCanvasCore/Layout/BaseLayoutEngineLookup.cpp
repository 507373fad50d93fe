/*
 * Answers spatial questions about the canvas: which item lies under a point, and which items meet
 * a rectangle. Direct queries search the current editing scope if there is one and the layers
 * otherwise, carrying the point or rectangle into local coordinates with inverted transforms.
 * Index queries instead take canvas bounds for the held items, grown by render outsets, and look
 * them up in a spatial index. The index, the outsets and the last answer are kept between calls
 * and filled in by const methods, so changes to items have to invalidate them.
 */
#include "KQCanvasCore/Geometry/GeometryExtensions.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ContainerItem.h"
#include "KQCanvasCore/Layout/ParentChainGuard.h"
#include "KQCanvasCore/Layout/SiblingParentTransforms.h"

#include <algorithm>
#include <array>
#include <limits>

namespace KQCanvasCore {

using platform::Point;
using platform::Rect;
using platform::UUID;

namespace {

// The comparison with zero is exact. A full turn stored as a nonzero rotation merely sends
// itemIntersects down its general path.
bool isUntransformed(const LayoutItem& item)
{
    const ShearFactors shear = item.shear();
    return item.rotation() == 0 && shear.x == 0 && shear.y == 0;
}

} // namespace

LayoutItemRef BaseLayoutEngine::item(Point point) const
{
    return item(point, false);
}

LayoutItemRef BaseLayoutEngine::item(Point point, bool includingLocked) const
{
    // An open scope replaces the layers entirely: a point that misses its children gives null,
    // with no second search of the layers.
    if (ContainerItemRef scope = m_scopes.currentEditingScope())
        return hitTest(*scope, point, includingLocked);
    return hitTestTopLevel(point, includingLocked);
}

LayoutItems BaseLayoutEngine::items(const Rect& rect) const
{
    if (ContainerItemRef scope = m_scopes.currentEditingScope())
        return collectItems(*scope, rect);
    return collectItems(rect);
}

// The parent argument maps the parent's content space to the canvas. Matrices concatenate in order
// of application, own first and then parent, so the inverse of the product takes the canvas point
// into the item's space.
LayoutItemRef BaseLayoutEngine::testItemAtPoint(
    const LayoutItemRef& item, Point point, const platform::AffineTransform& parent) const
{
    const platform::AffineTransform own = item->placement().ownMatrix(item->localBounds());
    // An item that bounds its reach is passed over where its frame so grown misses the point: a
    // hover over thousands of items asks contains, which resolves an item's stroke, of only those
    // near it. Containers tell no reach.
    if (const std::optional<double> reach = item->hitReach(*this)) {
        const Point local = own.concatenating(parent).inverted().apply(point);
        // The negative inset grows the frame: with a left edge at 0 and a reach of 5, a local x of
        // -4 goes on to contains and -6 is turned away.
        if (!item->frame().standardized().insetBy(-*reach, -*reach).contains(local))
            return nullptr;
        ++m_itemsAskedForHits;
        return item->contains(local, *this) ? item : nullptr;
    }
    ++m_itemsAskedForHits;
    if (const auto* container = dynamic_cast<const ContainerItem*>(item.get())) {
        // A container's children pass through its layout matrix before its own matrix, so the
        // point must go back through all three. A hit returns the container itself, not the child
        // that was struck.
        const platform::AffineTransform content
            = container->placement().layoutMatrix().concatenating(own).concatenating(parent);
        return container->containsPointInLocalSpace(content.inverted().apply(point), *this) ? item : nullptr;
    }
    const Point local = own.concatenating(parent).inverted().apply(point);
    return item->contains(local, *this) ? item : nullptr;
}

// Walks layers and children from last to first, so the later one wins where items overlap. The
// includingLocked flag applies to items only; a locked layer is skipped regardless.
LayoutItemRef BaseLayoutEngine::hitTestTopLevel(Point point, bool includingLocked) const
{
    for (auto layer = m_layers.rbegin(); layer != m_layers.rend(); ++layer) {
        if (!(*layer)->isVisible() || (*layer)->isLocked())
            continue;
        const ChildList list = childList((*layer)->id());
        // This check also protects the call to front below, which needs at least one child.
        if (list->empty())
            continue;
        // Every child of the layer has the layer's matrix as its parent transform.
        const platform::AffineTransform parent = parentTransform(*list->front());
        for (auto child = list->rbegin(); child != list->rend(); ++child) {
            if (((*child)->isLocked() && !includingLocked) || (*child)->isHidden())
                continue;
            if (LayoutItemRef hit = testItemAtPoint(*child, point, parent))
                return hit;
        }
    }
    return nullptr;
}

// Climbs the parent links until a hidden item turns up, the parent is not a held item, or the
// guard refuses an id; the last two give false. Layer visibility is not considered, so callers
// test it themselves.
bool BaseLayoutEngine::isHiddenThroughChain(const LayoutItem& item) const
{
    ParentChainGuard guard;
    const LayoutItem* current = &item;
    guard.visit(item.id());
    while (true) {
        if (current->isHidden())
            return true;
        auto held = m_itemsByID.find(current->parentContainerID());
        if (held == m_itemsByID.end() || !guard.visit(held->first))
            return false;
        current = held->second.get();
    }
}

// Searches only the direct children of the scope's container. A locked container or layer yields
// null even with includingLocked set, since that flag is consulted for the children alone.
LayoutItemRef BaseLayoutEngine::hitTest(
    const ContainerItem& container, Point point, bool includingLocked) const
{
    const CanvasLayerRef home = layer(container.parentContainerID());
    if (!home->isVisible() || home->isLocked() || container.isLocked())
        return nullptr;
    if (isHiddenThroughChain(container))
        return nullptr;
    const ChildList list = childList(container.id());
    if (list->empty())
        return nullptr;
    const platform::AffineTransform parent = parentTransform(*list->front());
    for (auto child = list->rbegin(); child != list->rend(); ++child) {
        if (((*child)->isLocked() && !includingLocked) || (*child)->isHidden())
            continue;
        if (LayoutItemRef hit = testItemAtPoint(*child, point, parent))
            return hit;
    }
    return nullptr;
}

// Results run in layer order and then child order, the reverse of hit testing. Locked layers and
// locked items are included.
LayoutItems BaseLayoutEngine::collectItems(const Rect& intersecting) const
{
    LayoutItems result;
    for (const CanvasLayerRef& layer : m_layers) {
        if (!layer->isVisible())
            continue;
        const Rect local = layer->coordinateSpace().localRect(intersecting);
        const ChildList list = childList(layer->id());
        for (const LayoutItemRef& child : *list) {
            if (!child->isHidden() && itemIntersects(*child, local))
                result.push_back(child);
        }
    }
    return result;
}

LayoutItems BaseLayoutEngine::collectItems(const ContainerItem& containedIn, const Rect& rect) const
{
    LayoutItems result;
    const CanvasLayerRef home = layer(containedIn.parentContainerID());
    if (!home->isVisible() || isHiddenThroughChain(containedIn))
        return result;
    // Under rotation this box is larger than the rectangle: a 10 by 10 square turned by 45 degrees
    // gets a box about 14.1 wide. The test therefore leans towards including children near the
    // corners.
    const Rect local = boundingBox(rect, contentTransform(containedIn).inverted());
    const ChildList list = childList(containedIn.id());
    for (const LayoutItemRef& child : *list) {
        if (!child->isHidden() && itemIntersects(*child, local))
            result.push_back(child);
    }
    return result;
}

// Expects the rectangle in the space of the item's parent, as both collectItems overloads prepare
// it, so only the item's own matrix is applied here.
bool BaseLayoutEngine::itemIntersects(const LayoutItem& item, const Rect& rect)
{
    if (isUntransformed(item))
        return item.intersects(rect);
    const platform::AffineTransform own = item.placement().ownMatrix(item.localBounds());
    std::array<Point, 4> quad = corners(item.frame());
    for (Point& corner : quad)
        corner = own.apply(corner);
    return polygonIntersectsRect(quad, rect);
}

// Separating axis test: two convex shapes are disjoint exactly when their projections on some edge
// normal are. The polygon must be convex, or a rectangle sitting in a notch would count as a hit.
bool BaseLayoutEngine::polygonIntersectsRect(std::span<const Point> polygon, const Rect& rect)
{
    if (polygon.empty())
        return false;
    const std::array<Point, 4> rectCorners = corners(rect);
    auto separatedAlong = [&](Point axis) {
        double polygonMin = std::numeric_limits<double>::infinity();
        double polygonMax = -std::numeric_limits<double>::infinity();
        for (const Point& p : polygon) {
            const double projection = p.x * axis.x + p.y * axis.y;
            polygonMin = std::min(polygonMin, projection);
            polygonMax = std::max(polygonMax, projection);
        }
        double rectMin = std::numeric_limits<double>::infinity();
        double rectMax = -std::numeric_limits<double>::infinity();
        for (const Point& p : rectCorners) {
            const double projection = p.x * axis.x + p.y * axis.y;
            rectMin = std::min(rectMin, projection);
            rectMax = std::max(rectMax, projection);
        }
        // Strict comparisons make touching count as meeting: a polygon ending at 10 and a
        // rectangle starting at 10 are not separated.
        return polygonMax < rectMin || polygonMin > rectMax;
    };
    // The rectangle's two axes go first, which amounts to a cheap bounding box check.
    if (separatedAlong({1, 0}) || separatedAlong({0, 1}))
        return false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % polygon.size()];
        // The edge from (0,0) to (4,2) gives the normal (-2,4). It needs no unit length, since
        // both projections scale alike, and a zero-length edge projects everything to 0 and
        // separates nothing.
        if (separatedAlong({-(b.y - a.y), b.x - a.x}))
            return false;
    }
    return true;
}

// Gives each item the largest outset found in its subtree. With 8 on a child and 3 on its group,
// the group ends at 8 whichever is visited first.
std::unordered_map<UUID, double> BaseLayoutEngine::propagatedRenderOutsets() const
{
    std::unordered_map<UUID, double> outsets;
    for (const auto& [id, item] : m_itemsByID) {
        const double outset = item->renderOutset(*this);
        // Written as a negation so that NaN is dropped too. NaN would fail the stored comparison
        // below each time, and a loop of parent links would never end.
        if (!(outset > 0))
            continue;
        UUID current = id;
        // The stored values only grow, so a walk round a loop of parent links stops where it began.
        while (true) {
            auto stored = outsets.find(current);
            // Stopping early is sound because each finished walk leaves the ancestors with at
            // least the value stored here.
            if (stored != outsets.end() && stored->second >= outset)
                break;
            outsets[current] = outset;
            auto held = m_itemsByID.find(current);
            if (held == m_itemsByID.end())
                break;
            current = held->second->parentContainerID();
        }
    }
    return outsets;
}

// Does nothing while rigid move steps are under way, so an index refreshed during them reuses the
// outsets already gathered.
void BaseLayoutEngine::forgetRenderOutsets() const
{
    if (m_rigidMoveSteps == 0)
        m_keptRenderOutsets.reset();
}

std::vector<UUID> BaseLayoutEngine::itemIDsIntersecting(const Rect& rect) const
{
    // This answer is returned before staleness is looked at, so marking the index stale is not
    // enough: the cached query must be reset as well.
    if (m_cachedSpatialQuery && m_cachedSpatialQuery->rect == rect)
        return m_cachedSpatialQuery->ids;
    if (!m_spatialIndex || m_spatialIndexStale) {
        if (!m_keptRenderOutsets)
            m_keptRenderOutsets = propagatedRenderOutsets();
        const auto& outsets = *m_keptRenderOutsets;
        std::vector<std::pair<UUID, Rect>> entries;
        entries.reserve(m_itemsByID.size());
        SiblingParentTransforms parents(*this);
        for (const auto& [id, item] : m_itemsByID) {
            Rect bounds = boundingBox(item->frame(), ownTransform(*item).concatenating(parents.of(*item)));
            if (auto outset = outsets.find(id); outset != outsets.end() && outset->second > 0)
                bounds = bounds.insetBy(-outset->second, -outset->second);
            entries.emplace_back(id, bounds);
        }
        // Past this many entries moved other than by the common offset, the queries would walk
        // more beside the grid than a new grid costs.
        const std::size_t movedLimit = std::max<std::size_t>(64, entries.size() / 16);
        // A refit is tried first and a new index built only if it is refused. With 3200 entries
        // the limit is 200; with 500 the floor of 64 applies.
        if (!m_spatialIndex || !m_spatialIndex->refit(entries, movedLimit))
            m_spatialIndex.emplace(entries);
        m_spatialIndexStale = false;
    }
    m_cachedSpatialQuery = CachedQuery {rect, m_spatialIndex->query(rect)};
    return m_cachedSpatialQuery->ids;
}

// The rectangle is in canvas coordinates. Only direct children are returned, and hidden ones are
// not filtered out. The stable sort keeps the index's order among equal stacking values.
LayoutItems BaseLayoutEngine::visibleChildren(const UUID& containerID, const Rect& rect) const
{
    LayoutItems result;
    for (const UUID& id : itemIDsIntersecting(rect)) {
        auto held = m_itemsByID.find(id);
        if (held != m_itemsByID.end() && held->second->parentContainerID() == containerID)
            result.push_back(held->second);
    }
    std::stable_sort(result.begin(), result.end(),
        [](const LayoutItemRef& a, const LayoutItemRef& b) { return a->zIndex() < b->zIndex(); });
    return result;
}

} // namespace KQCanvasCore
