// The drag-frame path of the layout engine: after items changed place or shape, only they and what
#include "KQCanvasCore/Layout/ContainerItem.h"
// depends on them are brought up to date, and the spatial index follows them instead of being
// rebuilt.
#include "KQCanvasCore/Geometry/GeometryExtensions.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/SiblingParentTransforms.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasCore {

using platform::Rect;
using platform::UUID;

namespace {

// Past this share of moved entries a query walks more beside the grid than a rebuild would cost.
constexpr std::size_t movedEntriesBeforeRebuild(std::size_t entries)
{
    return std::max<std::size_t>(64, entries / 16);
}

} // namespace

double BaseLayoutEngine::subtreeRenderOutset(const LayoutItem& item) const
{
    // Parent links may form a loop; each item counts once.
    double outset = 0;
    UUIDSet seen;
    std::vector<const LayoutItem*> pending {&item};
    while (!pending.empty()) {
        const LayoutItem* current = pending.back();
        pending.pop_back();
        if (!seen.insert(current->id()).second)
            continue;
        outset = std::max(outset, current->renderOutset(*this));
        for (const LayoutItemRef& child : *childList(current->id()))
            pending.push_back(child.get());
    }
    return outset;
}

Rect BaseLayoutEngine::spatialBounds(const LayoutItem& item) const
{
    Rect bounds = boundingBox(item.frame(), ownTransform(item).concatenating(parentTransform(item)));
    if (double outset = subtreeRenderOutset(item); outset > 0)
        bounds = bounds.insetBy(-outset, -outset);
    return bounds;
}

bool BaseLayoutEngine::resolveModifiedItems(const LayoutItems& items)
{
    if (m_batchDepth > 0 || !m_dependencyGraph || m_dependencyGraph->itemsGeneration != m_itemsGeneration)
        return false;
    std::vector<LayoutItemRef> moved;
    for (const LayoutItemRef& item : items) {
        if (!item)
            continue;
        auto held = m_itemsByID.find(item->id());
        if (held == m_itemsByID.end() || held->second != item)
            return false;
        // A changed dependency list changes the graph itself.
        if (const auto* dependent = dynamic_cast<const LayoutDependent*>(item.get())) {
            const UUIDSet now = dependent->layoutDependencies();
            auto known = m_dependencyGraph->dependencies.find(item->id());
            if (known == m_dependencyGraph->dependencies.end() ? !now.empty() : known->second != now)
                return false;
        }
        moved.push_back(item);
    }

    // Everything downstream of the moved items: explicit followers and enclosing containers.
    auto containerOf = [&](const LayoutItem& item) -> LayoutItemRef {
        auto parent = m_itemsByID.find(item.parentContainerID());
        if (parent == m_itemsByID.end() || !dynamic_cast<ContainerItem*>(parent->second.get()))
            return nullptr;
        return parent->second;
    };
    auto followersOf = [&](const LayoutItem& item) {
        std::vector<LayoutItemRef> result;
        if (auto found = m_dependencyGraph->followers.find(item.id());
            found != m_dependencyGraph->followers.end()) {
            for (const UUID& id : found->second) {
                if (auto held = m_itemsByID.find(id); held != m_itemsByID.end())
                    result.push_back(held->second);
            }
        }
        if (LayoutItemRef container = containerOf(item))
            result.push_back(container);
        return result;
    };
    std::vector<LayoutItemRef> affected;
    std::unordered_map<UUID, std::size_t> affectedIndex;
    auto reach = [&](const LayoutItemRef& item) {
        if (affectedIndex.try_emplace(item->id(), affected.size()).second)
            affected.push_back(item);
    };
    for (const LayoutItemRef& item : moved)
        reach(item);
    for (std::size_t position = 0; position < affected.size(); ++position) {
        for (const LayoutItemRef& follower : followersOf(*affected[position]))
            reach(follower);
    }

    // Dependency order among the affected items; items on a cycle stay as they are, as in a full
    // resolution.
    std::vector<std::vector<std::size_t>> next(affected.size());
    std::vector<std::size_t> inDegree(affected.size(), 0);
    for (std::size_t i = 0; i < affected.size(); ++i) {
        for (const LayoutItemRef& follower : followersOf(*affected[i])) {
            std::size_t j = affectedIndex.at(follower->id());
            next[i].push_back(j);
            ++inDegree[j];
        }
    }
    std::vector<std::size_t> queue;
    for (std::size_t i = 0; i < affected.size(); ++i) {
        if (inDegree[i] == 0)
            queue.push_back(i);
    }
    for (std::size_t position = 0; position < queue.size(); ++position) {
        const LayoutItemRef& item = affected[queue[position]];
        if (auto* dependent = dynamic_cast<LayoutDependent*>(item.get())) {
            bool hasDependencies = m_dependencyGraph->dependencies.contains(item->id());
            if (hasDependencies || !childList(item->id())->empty())
                dependent->layoutDependenciesDidUpdate(*this);
        }
        for (std::size_t j : next[queue[position]]) {
            if (--inDegree[j] == 0)
                queue.push_back(j);
        }
    }

    // Stacking is only kept when no affected item changed parent or stacking index.
    if (m_childListsComplete) {
        for (const LayoutItemRef& item : affected) {
            auto key = m_childListKeys.find(item->id());
            if (key == m_childListKeys.end() || key->second.first != item->parentContainerID()
                || key->second.second != item->zIndex()) {
                invalidateZOrderCache();
                break;
            }
        }
    }

    m_cachedSpatialQuery.reset();
    if (m_spatialIndex) {
        // An affected container carries its contents with it.
        std::vector<LayoutItemRef> placed;
        UUIDSet seen;
        auto collect = [&](auto&& self, const LayoutItemRef& item) -> void {
            if (!seen.insert(item->id()).second)
                return;
            placed.push_back(item);
            if (dynamic_cast<ContainerItem*>(item.get())) {
                for (const LayoutItemRef& child : *childList(item->id()))
                    self(self, child);
            }
        };
        for (const LayoutItemRef& item : affected)
            collect(collect, item);
        for (const LayoutItemRef& item : placed)
            m_spatialIndex->move(item->id(), spatialBounds(*item));
        // The steps of a drag move the same entries again and again, and the drop rebuilds anyway:
        // rebuilding at every step would cost far more than the queries walking the moved entries.
        if (m_rigidMoveSteps == 0
            && m_spatialIndex->movedCount() > movedEntriesBeforeRebuild(m_itemsByID.size()))
            invalidateSpatialIndex();
    }
    return true;
}

void BaseLayoutEngine::itemsDidTranslate(
    std::span<const LayoutItem* const> items, platform::Point canvasOffset)
{
    if (m_rigidMoveSteps == 0 || m_batchDepth > 0) {
        itemsDidChange();
        return;
    }
    // The list of the step before lends its storage: a drag of thousands of shapes with their
    // ghosts lists tens of thousands of moves at every step.
    m_followedMoves.emplace(std::move(m_spareFollowedMoves));
    m_followedMoves->clear();
    m_steppedParents.emplace(SteppedParents {{}, {}, nullptr});
    try {
        resolveLayoutDependencies();
    } catch (...) {
        m_followedMoves.reset();
        m_steppedParents.reset();
        throw;
    }
    m_steppedParents.reset();
    auto followed = std::move(*m_followedMoves);
    m_followedMoves.reset();
    LayoutContext context;
    context.itemsModified = true;
    const bool translated = m_batchDepth == 0 && translateSpatialEntries(items, canvasOffset, followed);
    m_spareFollowedMoves = std::move(followed);
    if (!translated) {
        notifyChange(context);
        return;
    }
    // Nothing changed parent, stacking or shape, and the index holds the new places: only the
    // answer kept for the last query is out of date.
    m_cachedSpatialQuery.reset();
    deliver(context, canvasOffset);
}

bool BaseLayoutEngine::translateSpatialEntries(std::span<const LayoutItem* const> items,
    platform::Point canvasOffset, const std::vector<std::pair<const LayoutItem*, platform::Point>>& followed)
{
    if (!m_spatialIndex || m_spatialIndexStale || !m_resolutionPlan)
        return false;
    // Every dependent the resolution brought up to date must have said it only moved along: any
    // other, a container refitted around what moved in it say, changed in a way only its own
    // bounds tell.
    const auto& updates = m_resolutionPlan->updates;
    if (followed.size() != updates.size())
        return false;
    for (std::size_t index = 0; index < followed.size(); ++index) {
        if (followed[index].first != updates[index].first.get())
            return false;
    }
    auto movedAlong = [](const std::pair<const LayoutItem*, platform::Point>& follower) {
        return follower.second.x != 0 || follower.second.y != 0;
    };
    // A step that snapped to where the one before lay moved nothing.
    if (canvasOffset.x == 0 && canvasOffset.y == 0
        && std::none_of(followed.begin(), followed.end(), movedAlong))
        return true;
    // Whose places moved: the same as at the step before while the items and the dependents that
    // moved along are the same.
    const bool sameEntries = m_translatedEntries && m_translatedEntries->plan == m_resolutionPlan
        && std::equal(
            items.begin(), items.end(), m_translatedEntries->items.begin(), m_translatedEntries->items.end())
        && std::equal(followed.begin(), followed.end(), m_translatedEntries->followerMoved.begin(),
            m_translatedEntries->followerMoved.end(),
            [&](const auto& follower, bool moved) { return movedAlong(follower) == moved; });
    if (!sameEntries) {
        m_translatedEntries.reset();
        std::vector<bool> followerMoved;
        followerMoved.reserve(followed.size());
        for (const auto& follower : followed)
            followerMoved.push_back(movedAlong(follower));
        m_translatedEntries = translatedEntriesFor(items, std::move(followerMoved));
        if (!m_translatedEntries)
            return false;
    }
    // Each dependent that moved must have moved by the offset on the canvas.
    const double tolerance = 1e-9 * std::max({1.0, std::abs(canvasOffset.x), std::abs(canvasOffset.y)});
    SiblingParentTransforms parents(*this);
    for (const auto& [item, offset] : followed) {
        if (offset.x == 0 && offset.y == 0)
            continue;
        const platform::AffineTransform& parent = parents.of(*item);
        const platform::Point moved {
            parent.a * offset.x + parent.c * offset.y, parent.b * offset.x + parent.d * offset.y};
        if (std::abs(moved.x - canvasOffset.x) > tolerance || std::abs(moved.y - canvasOffset.y) > tolerance)
            return false;
    }
    if (!m_spatialIndex->translate(m_translatedEntries->ids, canvasOffset)) {
        m_translatedEntries.reset();
        return false;
    }
    return true;
}

std::optional<BaseLayoutEngine::TranslatedEntries> BaseLayoutEngine::translatedEntriesFor(
    std::span<const LayoutItem* const> items, std::vector<bool> followerMoved) const
{
    const auto& updates = m_resolutionPlan->updates;
    TranslatedEntries entries {m_resolutionPlan, {items.begin(), items.end()}, std::move(followerMoved), {},
        ++m_translatedEntriesSerial};
    auto& ids = entries.ids;
    ids.reserve(items.size() + updates.size());
    // A moved container carries its contents by the same offset; each entry is moved once.
    UUIDSet seen;
    std::vector<UUID> pending;
    auto holdsChildren = [&](const UUID& id) {
        if (auto found = m_cachedChildrenByContainer.find(id); found != m_cachedChildrenByContainer.end())
            return !found->second->empty();
        return (!m_childListsComplete || m_staleChildLists.contains(id)) && !childList(id)->empty();
    };
    for (const LayoutItem* item : items) {
        if (!item)
            return std::nullopt;
        ids.push_back(item->id());
        if (holdsChildren(item->id()))
            pending.push_back(item->id());
    }
    if (!pending.empty()) {
        seen.insert(ids.begin(), ids.end());
        while (!pending.empty()) {
            const UUID id = pending.back();
            pending.pop_back();
            for (const LayoutItemRef& child : *childList(id)) {
                if (seen.insert(child->id()).second) {
                    ids.push_back(child->id());
                    pending.push_back(child->id());
                }
            }
        }
    }
    for (std::size_t index = 0; index < updates.size(); ++index) {
        if (!entries.followerMoved[index])
            continue;
        // What moves along with its contents has them reported as dependents of their own.
        const LayoutItem& follower = *updates[index].first;
        if (holdsChildren(follower.id()))
            return std::nullopt;
        ids.push_back(follower.id());
    }
    return entries;
}

void BaseLayoutEngine::readyTranslation(std::span<const LayoutItem* const> items)
{
    if (!m_spatialIndex || m_spatialIndexStale || !m_resolutionPlan || m_batchDepth > 0 || items.empty())
        return;
    if (m_translatedEntries && m_translatedEntries->plan == m_resolutionPlan
        && std::equal(
            items.begin(), items.end(), m_translatedEntries->items.begin(), m_translatedEntries->items.end()))
        return;
    std::optional<TranslatedEntries> entries
        = translatedEntriesFor(items, std::vector<bool>(m_resolutionPlan->updates.size(), true));
    if (!entries || !m_spatialIndex->readyTranslation(entries->ids))
        return;
    m_translatedEntries = std::move(entries);
}

} // namespace KQCanvasCore
