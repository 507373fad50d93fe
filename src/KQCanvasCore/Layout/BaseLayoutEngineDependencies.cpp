#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ContainerItem.h"

#include <deque>

namespace KQCanvasCore {

using platform::UUID;

std::expected<void, LayoutDependencyError> BaseLayoutEngine::validateDependencyGraph() const
{
    std::unordered_map<UUID, std::size_t> inDegree;
    std::vector<UUID> order;
    inDegree.reserve(m_itemsByID.size());
    order.reserve(m_itemsByID.size());
    for (const auto& [id, item] : m_itemsByID) {
        inDegree.emplace(id, 0);
        order.push_back(id);
    }
    std::unordered_map<UUID, std::vector<UUID>> dependents;
    for (const auto& [id, item] : m_itemsByID) {
        const auto* dependent = dynamic_cast<const LayoutDependent*>(item.get());
        if (!dependent)
            continue;
        for (const UUID& dependency : dependent->layoutDependencies()) {
            if (!m_itemsByID.contains(dependency))
                continue;
            dependents[dependency].push_back(id);
            ++inDegree[id];
        }
    }
    std::deque<UUID> queue;
    for (const UUID& id : order) {
        if (inDegree[id] == 0)
            queue.push_back(id);
    }
    std::size_t taken = 0;
    while (!queue.empty()) {
        const UUID id = queue.front();
        queue.pop_front();
        ++taken;
        if (auto found = dependents.find(id); found != dependents.end()) {
            for (const UUID& follower : found->second) {
                if (--inDegree[follower] == 0)
                    queue.push_back(follower);
            }
        }
    }
    if (taken == m_itemsByID.size())
        return {};
    std::vector<UUID> unordered;
    for (const UUID& id : order) {
        if (inDegree[id] > 0)
            unordered.push_back(id);
    }
    return std::unexpected(LayoutDependencyError::cyclicDependency(std::move(unordered)));
}

void BaseLayoutEngine::resolveLayoutDependencies()
{
    forgetRenderOutsets();
    if (m_batchDepth > 0) {
        m_batchNeedsResolve = true;
        // A dependency list may have changed with the items; a removal before the batch closes
        // reads the lists again.
        m_dependentListsStale = true;
        return;
    }

    // Held, so that a dependent that changes the engine while it updates leaves this pass whole.
    std::shared_ptr<const ResolutionPlan> plan;
    if (resolutionPlanHolds()) {
        plan = m_resolutionPlan;
        m_dependentListsStale = false;
    } else {
        plan = makeResolutionPlan();
    }
    // A drag replays thousands of updates at every step, each on an item of its own somewhere in
    // memory, which reads an item it names, somewhere else: the next ones are fetched while one
    // updates, the dependent's item and what follows the dependent's own part of it, and the
    // beginning of the item named.
    constexpr std::size_t ahead = 6;
    const auto& updates = plan->updates;
    for (std::size_t index = 0; index < updates.size(); ++index) {
        if (index + ahead < updates.size()) {
            const auto* item = reinterpret_cast<const char*>(updates[index + ahead].first.get());
            __builtin_prefetch(item);
            __builtin_prefetch(item + 64);
            const auto* next = reinterpret_cast<const char*>(updates[index + ahead].second);
            for (int line = 0; line < 5; ++line)
                __builtin_prefetch(next + line * 64);
            if (const auto* named = reinterpret_cast<const char*>(plan->namedItems[index + ahead])) {
                __builtin_prefetch(named);
                __builtin_prefetch(named + 64);
                __builtin_prefetch(named + 128);
            }
        }
        const auto& [item, dependent] = updates[index];
        const std::size_t before = m_followedMoves ? m_followedMoves->size() : 0;
        dependent->layoutDependenciesDidUpdate(*this);
        // A dependent that did more than move along may have changed what a layer's transform
        // rests on.
        if (m_steppedParents
            && (!m_followedMoves || m_followedMoves->size() != before + 1
                || m_followedMoves->back().first != item.get()))
            m_steppedParents.reset();
    }
}

void BaseLayoutEngine::readyLayoutDependencyResolution()
{
    if (m_batchDepth > 0 || resolutionPlanHolds())
        return;
    makeResolutionPlan();
}

std::shared_ptr<const BaseLayoutEngine::ResolutionPlan> BaseLayoutEngine::makeResolutionPlan()
{
    // Items are numbered once so that the graph lives in flat arrays; every drag frame resolves,
    // so the work must stay close to one pass over the items. The references keep every item
    // alive while dependents update themselves, whatever they do to the engine.
    const std::size_t count = m_itemsByID.size();
    std::vector<LayoutItemRef> items;
    std::vector<LayoutDependent*> dependentAt(count, nullptr);
    std::vector<std::uint32_t> dependents;
    std::unordered_map<UUID, std::uint32_t> indexOf;
    items.reserve(count);
    indexOf.reserve(count);
    for (const auto& [id, item] : m_itemsByID) {
        const auto index = static_cast<std::uint32_t>(items.size());
        indexOf.emplace(id, index);
        if ((dependentAt[index] = m_dependents.dependent(id)))
            dependents.push_back(index);
        items.push_back(item);
    }
    m_dependencyGraph = DependencyGraphCache {m_itemsGeneration, {}, {}};
    m_dependentListsStale = false;
    auto plan = std::make_shared<ResolutionPlan>();
    plan->itemsGeneration = m_itemsGeneration;
    plan->parents.reserve(count);
    for (const LayoutItemRef& item : items)
        plan->parents.emplace_back(item, item->parentContainerID());
    m_resolutionPlan.reset();
    if (dependents.empty()) {
        m_resolutionPlan = plan;
        return plan;
    }

    std::vector<std::uint32_t> inDegree(count, 0);
    constexpr std::uint32_t none = UINT32_MAX;
    std::vector<bool> hasExplicitDependencies(count, false);
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> explicitFollowers;
    std::vector<std::uint32_t> firstNamed(count, none);
    for (std::uint32_t index : dependents) {
        const UUIDSet dependencies = dependentAt[index]->layoutDependencies();
        m_dependents.update(items[index]->id(), dependencies);
        if (!dependentAt[index]->layoutDependenciesAreFixed())
            plan->changeableLists.emplace_back(dependentAt[index], dependencies);
        hasExplicitDependencies[index] = !dependencies.empty();
        if (!dependencies.empty())
            m_dependencyGraph->dependencies.emplace(items[index]->id(), dependencies);
        for (const UUID& dependency : dependencies) {
            auto found = indexOf.find(dependency);
            if (found == indexOf.end())
                continue;
            m_dependencyGraph->followers[dependency].push_back(items[index]->id());
            if (firstNamed[index] == none)
                firstNamed[index] = found->second;
            explicitFollowers[found->second].push_back(index);
            ++inDegree[index];
        }
    }

    // Each item has at most one containment follower: its container.
    std::vector<std::uint32_t> containerOf(count, none);
    std::vector<bool> hasChildren(count, false);
    for (std::uint32_t index = 0; index < count; ++index) {
        auto parent = indexOf.find(items[index]->parentContainerID());
        if (parent == indexOf.end() || !dynamic_cast<ContainerItem*>(items[parent->second].get()))
            continue;
        containerOf[index] = parent->second;
        ++inDegree[parent->second];
        hasChildren[parent->second] = true;
    }

    std::vector<std::uint32_t> queue;
    queue.reserve(count);
    for (std::uint32_t index = count; index-- > 0;) {
        if (!dependentAt[index] && (containerOf[index] != none || explicitFollowers.contains(index)))
            queue.push_back(index);
    }
    for (std::uint32_t index : dependents) {
        if (inDegree[index] == 0)
            queue.push_back(index);
    }

    std::vector<bool> visited(count, false);
    auto release = [&](std::uint32_t follower) {
        if (--inDegree[follower] == 0)
            queue.push_back(follower);
    };
    for (std::size_t position = 0; position < queue.size(); ++position) {
        const std::uint32_t index = queue[position];
        if (visited[index])
            continue;
        visited[index] = true;
        if (LayoutDependent* dependent = dependentAt[index]) {
            if (hasExplicitDependencies[index] || hasChildren[index]) {
                plan->updates.emplace_back(items[index], dependent);
                plan->namedItems.push_back(
                    firstNamed[index] == none ? nullptr : items[firstNamed[index]].get());
            }
        }
        if (auto found = explicitFollowers.find(index); found != explicitFollowers.end()) {
            for (std::uint32_t follower : found->second)
                release(follower);
        }
        if (containerOf[index] != none)
            release(containerOf[index]);
    }
    // The order is fixed before any dependent runs, so that a replay calls the same dependents in
    // the same order. Installed first: a dependent that changes the items invalidates it.
    m_resolutionPlan = plan;
    return plan;
}

bool BaseLayoutEngine::resolutionPlanHolds() const
{
    if (!m_resolutionPlan || m_resolutionPlan->itemsGeneration != m_itemsGeneration)
        return false;
    constexpr std::size_t ahead = 8;
    const auto& parents = m_resolutionPlan->parents;
    for (std::size_t index = 0; index < parents.size(); ++index) {
        if (index + ahead < parents.size()) {
            // The item's table of functions, and its parent's id a little further on.
            const auto* next = reinterpret_cast<const char*>(parents[index + ahead].first.get());
            __builtin_prefetch(next);
            __builtin_prefetch(next + 128);
        }
        if (parents[index].first->parentContainerID() != parents[index].second)
            return false;
    }
    for (const auto& [dependent, named] : m_resolutionPlan->changeableLists) {
        if (dependent->layoutDependencies() != named)
            return false;
    }
    return true;
}

void BaseLayoutEngine::notifyDependentsOfRemoval(const UUIDSet& removed)
{
    if (m_dependentListsStale) {
        m_dependents.refreshAll();
        m_dependentListsStale = false;
    }
    // The references keep each dependent alive while the others are told, whatever they do.
    for (const auto& named : m_dependents.dependentsNaming(removed))
        named.dependent->layoutDependencyRemoved(named.named, *this);
    for (const UUID& id : removed) {
        auto item = m_itemsByID.find(id);
        if (item == m_itemsByID.end())
            continue;
        auto parent = m_itemsByID.find(item->second->parentContainerID());
        if (parent != m_itemsByID.end() && dynamic_cast<ContainerItem*>(parent->second.get()))
            m_pendingContainerUpdates[parent->first].insert(id);
    }
}

void BaseLayoutEngine::flushPendingContainerUpdates()
{
    auto pending = std::move(m_pendingContainerUpdates);
    m_pendingContainerUpdates.clear();
    if (pending.empty())
        return;
    for (const auto& [containerID, removed] : pending) {
        const LayoutItemRef item = findItem(containerID);
        if (auto* container = dynamic_cast<ContainerItem*>(item.get()))
            container->layoutDependencyRemoved(removed, *this);
    }
    resolveLayoutDependencies();
}

} // namespace KQCanvasCore
