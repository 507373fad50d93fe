#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

#include <algorithm>

namespace KQCanvasCore {

using platform::Rect;
using platform::UUID;

// Closes a batch on every path out of its body; on an exception the batch is abandoned so the
// engine cannot be left with a batch open.
class BatchCloser {
public:
    explicit BatchCloser(BaseLayoutEngine& engine)
        : m_engine(engine)
    {
    }
    BatchCloser(const BatchCloser&) = delete;
    BatchCloser& operator=(const BatchCloser&) = delete;
    ~BatchCloser()
    {
        if (!m_closed)
            m_engine.abandonBatch();
    }
    void close()
    {
        m_closed = true;
        m_engine.closeBatch();
    }

private:
    BaseLayoutEngine& m_engine;
    bool m_closed = false;
};

BaseLayoutEngine::BaseLayoutEngine()
    : m_liveness(std::make_shared<BaseLayoutEngine*>(this))
{
    m_defaultLayer = std::make_shared<CanvasLayer>(
        UUID::random(), "Default", true, false, AffineCoordinateSpace::identity());
    m_layers.push_back(m_defaultLayer);
    m_layersByID.emplace(m_defaultLayer->id(), m_defaultLayer);
    installLayerCallback(*m_defaultLayer);
}

BaseLayoutEngine::~BaseLayoutEngine() = default;

void BaseLayoutEngine::installLayerCallback(CanvasLayer& layer)
{
    std::weak_ptr<BaseLayoutEngine*> weakEngine = m_liveness;
    layer.setOnPropertiesChanged([weakEngine] {
        if (auto engine = weakEngine.lock()) {
            LayoutContext context;
            context.layerPropertiesChanged = true;
            (*engine)->notifyChange(context);
        }
    });
}

void BaseLayoutEngine::setCanvasBounds(const Rect& bounds)
{
    const bool changed = !(bounds == m_canvasBounds);
    m_canvasBounds = bounds;
    if (!changed)
        return;
    m_snapping.invalidateSnapTargets();
    LayoutContext context;
    context.canvasBoundsChanged = true;
    notifyChange(context);
}

LayoutItems BaseLayoutEngine::items() const
{
    LayoutItems result;
    result.reserve(m_itemsByID.size());
    for (const auto& [id, item] : m_itemsByID)
        result.push_back(item);
    return result;
}

LayoutItems BaseLayoutEngine::provisionalItems() const
{
    LayoutItems result;
    for (const auto& [id, item] : m_itemsByID) {
        if (item->isProvisional())
            result.push_back(item);
    }
    return result;
}

std::optional<Rect> BaseLayoutEngine::contentBounds() const
{
    if (m_itemsByID.empty())
        return std::nullopt;
    Rect bounds = Rect::null();
    for (const auto& [id, item] : m_itemsByID)
        bounds = bounds.unionWith(canvasVisualBounds(*item));
    if (bounds.isNull())
        return std::nullopt;
    return bounds;
}

std::optional<Rect> BaseLayoutEngine::selectionBounds() const
{
    const LayoutItems selected = selection().selectedItems();
    if (selected.empty())
        return std::nullopt;
    Rect bounds = Rect::null();
    for (const LayoutItemRef& item : selected)
        bounds = bounds.unionWith(canvasVisualBounds(*item));
    if (bounds.isNull())
        return std::nullopt;
    return bounds;
}

LayoutItemRef BaseLayoutEngine::findItem(const UUID& id) const
{
    auto found = m_itemsByID.find(id);
    return found == m_itemsByID.end() ? nullptr : found->second;
}

void BaseLayoutEngine::performBatchUpdates(
    const std::optional<LayoutChangeOrigin>& origin, const std::function<void()>& body)
{
    openBatch(origin);
    BatchCloser closer(*this);
    body();
    closer.close();
}

void BaseLayoutEngine::openBatch(const std::optional<LayoutChangeOrigin>& origin)
{
    ++m_batchDepth;
    m_batchOriginStack.push_back(origin);
}

void BaseLayoutEngine::abandonBatch()
{
    --m_batchDepth;
    m_batchOriginStack.pop_back();
    if (m_batchDepth > 0)
        return;
    m_batchNeedsResolve = false;
    m_batchHasPendingNotification = false;
    m_batchPendingContext = LayoutContext::empty;
    m_batchOriginAccumulation = OriginAccumulation::none;
    m_batchUniformOrigin.reset();
}

void BaseLayoutEngine::closeBatch()
{
    --m_batchDepth;
    m_batchOriginStack.pop_back();
    if (m_batchDepth > 0)
        return;

    const bool needsResolve = m_batchNeedsResolve;
    const bool hasPending = m_batchHasPendingNotification;
    LayoutContext context = m_batchPendingContext;
    if (m_batchOriginAccumulation == OriginAccumulation::uniform && m_batchUniformOrigin)
        context.origin = m_batchUniformOrigin;
    else if (m_batchOriginAccumulation == OriginAccumulation::mixed)
        context.origin.reset();

    // Reset before resolving and posting, so a change reported by an observer of the final
    // notification starts from a clean state.
    m_batchNeedsResolve = false;
    m_batchHasPendingNotification = false;
    m_batchPendingContext = LayoutContext::empty;
    m_batchOriginAccumulation = OriginAccumulation::none;
    m_batchUniformOrigin.reset();

    if (needsResolve)
        resolveLayoutDependencies();
    if (hasPending)
        notifyChange(context);
}

void BaseLayoutEngine::notifyChange(const LayoutContext& context)
{
    if (context.itemsModified || context.layerPropertiesChanged)
        invalidateGeometryDerivedCaches();
    if (m_batchDepth == 0) {
        deliver(context);
        return;
    }

    std::optional<LayoutChangeOrigin> effective;
    for (const auto& origin : m_batchOriginStack) {
        if (origin) {
            effective = origin;
            break;
        }
    }
    switch (m_batchOriginAccumulation) {
    case OriginAccumulation::none:
        m_batchOriginAccumulation = OriginAccumulation::uniform;
        m_batchUniformOrigin = effective;
        break;
    case OriginAccumulation::uniform:
        if (m_batchUniformOrigin != effective) {
            m_batchOriginAccumulation = OriginAccumulation::mixed;
            m_batchUniformOrigin.reset();
        }
        break;
    case OriginAccumulation::mixed:
        break;
    }
    m_batchHasPendingNotification = true;
    m_batchPendingContext.merge(context);
}

void BaseLayoutEngine::deliver(const LayoutContext& context, std::optional<platform::Point> translation)
{
    recordDelivery(translation);
    if (m_rigidMoveSteps == 0) {
        ++m_changeCount;
        if (context.dragStateChanged) {
            LayoutContext rest = context;
            rest.dragStateChanged = false;
            rest.origin.reset();
            if (rest != LayoutContext::empty)
                ++m_drawingChangeCount;
        } else {
            ++m_drawingChangeCount;
        }
    }
    m_didChange.send(context);
}

void BaseLayoutEngine::itemsDidChange()
{
    resolveLayoutDependencies();
    LayoutContext context;
    context.itemsModified = true;
    notifyChange(context);
}

void BaseLayoutEngine::modified(const LayoutItems& items)
{
    // Its incremental form updates the index in place, keeping it.
    forgetRenderOutsets();
    if (!resolveModifiedItems(items)) {
        itemsDidChange();
        return;
    }
    LayoutContext context;
    context.itemsModified = true;
    deliver(context);
}

void BaseLayoutEngine::finish(const FinishedEdit& edit)
{
    m_snapping.invalidateSnapTargets();
    resolveLayoutDependencies();
    m_didFinishEdit.send(edit);
}

void BaseLayoutEngine::setEventContextFactory(std::shared_ptr<EventContextFactory> factory)
{
    m_eventContextFactory = std::move(factory);
}

void BaseLayoutEngine::buildAllChildLists() const
{
    std::unordered_map<UUID, LayoutItems> lists;
    m_childListKeys.clear();
    m_childListKeys.reserve(m_itemsByID.size());
    for (const auto& [id, item] : m_itemsByID) {
        lists[item->parentContainerID()].push_back(item);
        m_childListKeys.emplace(id, std::pair {item->parentContainerID(), item->zIndex()});
    }
    m_cachedChildrenByContainer.clear();
    for (auto& [parentID, list] : lists) {
        std::stable_sort(list.begin(), list.end(),
            [](const LayoutItemRef& a, const LayoutItemRef& b) { return a->zIndex() < b->zIndex(); });
        m_cachedChildrenByContainer.emplace(parentID, std::make_shared<const LayoutItems>(std::move(list)));
    }
    m_childListsComplete = true;
    m_staleChildLists.clear();
}

BaseLayoutEngine::ChildList BaseLayoutEngine::collectChildren(const UUID& containerID) const
{
    LayoutItems list;
    for (const auto& [id, item] : m_itemsByID) {
        if (item->parentContainerID() == containerID)
            list.push_back(item);
    }
    std::stable_sort(list.begin(), list.end(),
        [](const LayoutItemRef& a, const LayoutItemRef& b) { return a->zIndex() < b->zIndex(); });
    return std::make_shared<const LayoutItems>(std::move(list));
}

BaseLayoutEngine::ChildList BaseLayoutEngine::childList(const UUID& containerID) const
{
    if (auto found = m_cachedChildrenByContainer.find(containerID);
        found != m_cachedChildrenByContainer.end())
        return found->second;
    // All lists are sorted out of one pass over the items, rather than one pass per container.
    if (!m_childListsComplete) {
        buildAllChildLists();
        if (auto found = m_cachedChildrenByContainer.find(containerID);
            found != m_cachedChildrenByContainer.end())
            return found->second;
    }
    ChildList list;
    if (m_staleChildLists.erase(containerID) > 0)
        list = collectChildren(containerID);
    else
        list = std::make_shared<const LayoutItems>();
    m_cachedChildrenByContainer.emplace(containerID, list);
    return list;
}

LayoutItems BaseLayoutEngine::children(const UUID& containerID) const
{
    return *childList(containerID);
}

void BaseLayoutEngine::invalidateGeometryDerivedCaches() const
{
    invalidateZOrderCache();
    invalidateSpatialIndex();
}

void BaseLayoutEngine::invalidateSpatialIndex() const
{
    // Whatever drops the index may have changed what the items' strokes reach, unless it is a
    // step of a rigid move.
    forgetRenderOutsets();
    m_cachedSpatialQuery.reset();
    // The steps of a drag move most entries by one offset: the grid is kept and refitted at the
    // next query, which costs a fraction of building it again.
    if (m_rigidMoveSteps > 0 && m_spatialIndex) {
        m_spatialIndexStale = true;
        return;
    }
    m_spatialIndex.reset();
    m_spatialIndexStale = false;
}

void BaseLayoutEngine::invalidateZOrderCache() const
{
    m_childListKeys.clear();
    m_cachedChildrenByContainer.clear();
    m_childListsComplete = false;
    m_staleChildLists.clear();
}

void BaseLayoutEngine::invalidateZOrderCache(const UUID& containerID) const
{
    m_cachedChildrenByContainer.erase(containerID);
    if (m_childListsComplete)
        m_staleChildLists.insert(containerID);
}

LayoutItems BaseLayoutEngine::shouldChangeSelection(const LayoutItems&, const LayoutItems& to)
{
    return to;
}

} // namespace KQCanvasCore
