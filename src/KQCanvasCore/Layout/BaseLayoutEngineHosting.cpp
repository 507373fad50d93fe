/*
 * Offers engine operations under a second set of names, most of them forwarding straight to the
 * engine's own methods or handing the engine to a scope or host that does the work. The exceptions
 * are siblingsRestacked, which refreshes caches and listeners after a change of stacking, and the
 * two bounding box methods, which measure items in canvas coordinates.
 */
#include "KQCanvasCore/Geometry/GeometryExtensions.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ContainerItem.h"
#include "KQCanvasCore/Layout/SiblingParentTransforms.h"
#include "KQCanvasCore/Layout/SnapTargetGathering.h"

#include <array>

namespace KQCanvasCore {

using platform::UUID;

LayoutItems BaseLayoutEngine::childrenOf(const UUID& parentID) const
{
    return children(parentID);
}

// Writes no order itself: it makes the engine take notice of one already changed. Both caches are
// dropped before the notice, so a listener that queries the engine in response does not get the
// old stacking.
void BaseLayoutEngine::siblingsRestacked(const UUID& parentID, const LayoutItems& siblings)
{
    invalidateZOrderCache(parentID);
    invalidateSpatialIndex();
    LayoutContext context;
    context.itemsModified = true;
    notifyChange(context);
    finishedModifying(siblings);
}

platform::AffineTransform BaseLayoutEngine::itemRenderTransform(const LayoutItem& item) const
{
    return renderTransform(item);
}

void BaseLayoutEngine::reportChange(const LayoutContext& context)
{
    notifyChange(context);
}

void BaseLayoutEngine::reportItemsChanged()
{
    itemsDidChange();
}

// An item whose parent id is a layer's id counts as root level, so the default layer's id can
// serve as a parent id for top-level items.
UUID BaseLayoutEngine::topLevelContainerID() const
{
    return defaultLayer()->id();
}

// The nearest container comes first and the outermost last, as ancestors builds the list while
// walking upwards.
std::vector<std::shared_ptr<ContainerItem>> BaseLayoutEngine::containersAround(const LayoutItem& item) const
{
    return ancestors(item);
}

LayoutItems BaseLayoutEngine::topLevelItems() const
{
    return rootLevelItems();
}

LayoutItemRef BaseLayoutEngine::heldItem(const UUID& id) const
{
    return findItem(id);
}

void BaseLayoutEngine::clearSelection()
{
    m_selection.deselectAll();
}

void BaseLayoutEngine::selectItems(const LayoutItems& items)
{
    m_selection.select(items, false);
}

void BaseLayoutEngine::reportFinishedEdit(const LayoutItems& items)
{
    finishedModifying(items);
}

void BaseLayoutEngine::gatherSnapFeatures(const std::vector<SnapTargetProviderRef>& providers,
    const std::unordered_set<SelectionID>& moving, std::vector<SnapFeature>& targets) const
{
    KQCanvasCore::gatherSnapTargets(*this, providers, moving, targets);
}

LayoutItems BaseLayoutEngine::itemsIn(const platform::Rect& rect) const
{
    return items(rect);
}

LayoutItemRef BaseLayoutEngine::itemAt(platform::Point point) const
{
    return item(point);
}

// The scope decides what can be selected inside it; the engine only passes itself along for
// lookups.
std::vector<SelectionID> BaseLayoutEngine::selectablesIn(
    const EditingScope& scope, const platform::Rect& rect) const
{
    return scope.selectables(rect, *this);
}

std::optional<SelectionID> BaseLayoutEngine::selectableAt(
    const EditingScope& scope, platform::Point point, double tolerance) const
{
    return scope.selectableHit(point, tolerance, *this);
}

CanvasLayerRef BaseLayoutEngine::layerOf(const LayoutItem& item) const
{
    return layer(item);
}

LayoutItems BaseLayoutEngine::selectionToMake(const LayoutItems& from, const LayoutItems& to)
{
    return shouldChangeSelection(from, to);
}

void BaseLayoutEngine::deleteHostElements(ElementHost& host, const std::vector<UUID>& elements)
{
    host.deleteElements(elements, *this);
}

std::optional<platform::Rect> BaseLayoutEngine::transformableElementBounds(
    const ElementTransformHost& host, const std::vector<UUID>& elements) const
{
    return host.elementTransformBounds(elements, *this);
}

// An empty list gives the null rectangle. Entries must not be null, as each is dereferenced.
platform::Rect BaseLayoutEngine::canvasBoundingBox(const LayoutItems& items) const
{
    platform::Rect all = platform::Rect::null();
    // Every frame of a drag of many items asks for the box of the selection.
    SiblingParentTransforms parents(*this);
    for (const LayoutItemRef& item : items) {
        // The own and parent transforms are joined before the frame is measured. Boxing the frame
        // at each level instead would enlarge the result whenever a level is rotated.
        all = all.unionWith(boundingBox(item->frame(), ownTransform(*item).concatenating(parents.of(*item))));
    }
    return all;
}

// Gives the box the items would have after a turn about centre, without changing them. The cosine
// and sine must belong to one angle, or the result is also scaled.
platform::Rect BaseLayoutEngine::turnedCanvasBoundingBox(
    const LayoutItems& items, platform::Point centre, double cosine, double sine) const
{
    using platform::Point;
    platform::Rect turnedUnion = platform::Rect::null();
    for (const LayoutItemRef& item : items) {
        const platform::AffineTransform toCanvas = effectiveTransform(*item);
        // The corners are turned first and boxed afterwards. A 10 by 10 square turned by 45
        // degrees about its own centre gives a box about 14.14 wide; boxing before the turn could
        // give a looser result.
        std::array<Point, 4> turned = corners(item->frame());
        for (Point& p : turned) {
            const Point mapped = toCanvas.apply(p);
            const Point d {mapped.x - centre.x, mapped.y - centre.y};
            // With cosine 0 and sine 1, a point at offset (1, 0) from the centre moves to (0, -1),
            // and one at (0, 1) moves to (1, 0).
            p = {centre.x + d.x * cosine + d.y * sine, centre.y - d.x * sine + d.y * cosine};
        }
        turnedUnion = turnedUnion.unionWith(bounding(turned));
    }
    return turnedUnion;
}

// The span is a view and owns nothing, so it must not be kept beyond the life of the storage it
// points to.
std::span<const UUID> BaseLayoutEngine::translatedIDs() const
{
    return translatedEntryIDs();
}

bool BaseLayoutEngine::selectionHandlesShown() const
{
    return showsSelectionHandles();
}

} // namespace KQCanvasCore
