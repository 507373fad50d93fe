/*
 * Keeps the canvas items of proxies in step with the model. A collection change goes first to the
 * binding, which looks after the items, then to the open proxy scope, and last to the proxies that
 * show an affected alternate. Item content comes from the preview compile through setContent(),
 * whether an item is new, changed or only dependent. The item map and the open scope belong to the
 * view model, so ProxyScope objects are made on the spot wherever one is needed.
 */
#include "OrvaneAppKit/Sync/ProxySync.h"

#include "KQCanvasCore/Layout/LayoutContext.h"
#include "KQCanvasModelSync/ModelSyncCoordinator.h"
#include "OrvaneAppKit/Sync/PlacedMembers.h"
#include "OrvaneAppKit/Sync/ProxyScope.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/GroupModel.h"

#include <algorithm>

namespace OrvaneAppKit {

using KQCanvasModelSync::SyncParent;
using OrvaneCore::ProxyModel;

namespace {

// Needs a model that a shared_ptr already owns; shared_from_this throws otherwise.
std::shared_ptr<ProxyModel> shared(const ProxyModel& model)
{
    return std::const_pointer_cast<ProxyModel>(
        std::static_pointer_cast<const ProxyModel>(model.shared_from_this()));
}

// The view model owns both the map and this sync; the binding shares the map without owning it.
std::shared_ptr<CanvasItemRegistry::ProxyItemMap> unowned(CanvasItemRegistry::ProxyItemMap& map)
{
    // Aliasing an empty shared_ptr gives a pointer that is not null but has no owner, so releasing
    // it never deletes the map. The map must therefore outlive the binding.
    return std::shared_ptr<CanvasItemRegistry::ProxyItemMap>(std::shared_ptr<void> {}, &map);
}

bool meets(const std::unordered_set<KQFile::ModelID>& a, const std::unordered_set<KQFile::ModelID>& b)
{
    // Walks the smaller set and looks up in the larger: 2 IDs against 500 take at most 2 lookups.
    // An empty set meets nothing.
    const auto& smaller = a.size() <= b.size() ? a : b;
    const auto& larger = a.size() <= b.size() ? b : a;
    return std::any_of(smaller.begin(), smaller.end(), [&](const auto& id) { return larger.contains(id); });
}

} // namespace

ProxySync::ProxySync(OrvaneViewModel& viewModel)
    : m_viewModel(viewModel)
{
    m_subscriptions.push_back(m_viewModel.controller()->proxies()->changePublisher().subscribe(
        [this](const KQFile::ModelCollectionChange<ProxyModel>& change) {
            // Changes that arrive while the view model is mutating are dropped here, not queued,
            // so neither items nor the scope follow them through this path.
            if (m_viewModel.isMutating())
                return;
            // The binding goes first, so that items are up to date before the scope and the
            // dependent proxies are handled.
            binding().apply(change);
            syncProxyChange(change);
            if (KQCanvasModelSync::ModelSyncCoordinator::isStructuralChange(change))
                m_viewModel.structureDidChange().send();
            // A proxy inside an alternate that another proxy shows changes what that one shows.
            AlternateIDs alternates;
            collectAlternates(change, alternates);
            refreshDependentProxies(alternates);
        }));
    m_subscriptions.push_back(m_viewModel.engine()->didChange().connect(
        [this](const auto&) { ProxyScope(m_viewModel).exitIfLeft(); }));
}

ProxySync::Binding& ProxySync::binding()
{
    // Made on first use and kept, so every later change works with the same binding.
    if (!m_binding) {
        m_binding = Binding::make(
            m_viewModel.engine(), unowned(m_viewModel.items().proxyItemsByID()),
            [this](const ProxyModel& proxy) { return isSyncCandidate(proxy); }, nullptr,
            [this](const ProxyModel& proxy) {
                auto item = std::make_shared<VariantProxyItem>(
                    shared(proxy), m_viewModel.engine()->defaultLayer()->id());
                // The item starts on the default layer but is handed over with its content already
                // set; its real parent comes from placedSyncParent().
                setContent(*item);
                return item;
            },
            [this](VariantProxyItem& item, const ProxyModel&, const std::optional<std::string>&) {
                // Sets the whole content again whatever changed, as the other arguments are
                // ignored.
                setContent(item);
            },
            [this](const VariantProxyItem& item) { return placedSyncParent(item); });
    }
    return *m_binding;
}

bool ProxySync::isSyncCandidate(const ProxyModel& proxy) const
{
    if (const auto group = proxy.parentGroup(); group && group->owningDefinitionInstance())
        return false;
    const auto layer = proxy.owningLayer();
    // A proxy without an owning layer, or whose layer names no alternate, is accepted even when no
    // alternate is active. Passing this test also makes the dereference below valid.
    if (!layer || !layer->alternateID())
        return true;
    const auto active = m_viewModel.activeAlternate();
    return active && *layer->alternateID() == active->id();
}

void ProxySync::setContent(VariantProxyItem& item) const
{
    const auto model = item.model();
    // An item whose model is gone keeps the content it had.
    if (!model)
        return;
    item.setZIndex(model->zOrder());
    auto content = m_viewModel.previewCompile().compiledProxyContent(*model);
    const auto layer = model->owningLayer();
    item.setContent(std::move(content.layers), std::move(content.reachable),
        m_viewModel.presentation().presentation().weight, content.referenceCentre,
        layer ? layer->compositePaint() : std::nullopt);
}

SyncParent ProxySync::placedSyncParent(const VariantProxyItem& item) const
{
    // A proxy in a group that has no canvas item yet gets a pending parent, which is retried once
    // the group is bound.
    return PlacedMembers::syncParentOf(m_viewModel, item.model());
}

void ProxySync::syncProxyChange(const KQFile::ModelCollectionChange<ProxyModel>& change)
{
    using Kind = KQFile::ModelCollectionChange<ProxyModel>::Kind;
    switch (change.kind) {
    case Kind::group:
        // Groups can be nested, so each inner change is taken in order as if it had come alone.
        for (const auto& nested : change.changes)
            syncProxyChange(nested);
        return;
    case Kind::inserted:
        // Nothing to do, as the binding has already seen the insertion.
        return;
    case Kind::changed:
        if (change.object && ProxyScope(m_viewModel).isInScope(*change.object))
            ProxyScope(m_viewModel).refresh();
        return;
    case Kind::deleted:
        if (change.object && ProxyScope(m_viewModel).isInScope(*change.object))
            ProxyScope(m_viewModel).exit(false);
        return;
    }
}

void ProxySync::refreshDependentProxies(const AlternateIDs& alternates)
{
    auto& map = m_viewModel.items().proxyItemsByID();
    // An empty map alone is no reason to stop: entering a scope unbinds the proxy's item, so the
    // scope may be the only thing left to refresh.
    if ((map.isEmpty() && !m_viewModel.proxyScope()) || alternates.empty())
        return;
    const auto& engine = m_viewModel.engine();
    for (const auto& item : map.values()) {
        // With changed alternates {C}, an item depending on {B, C} is compiled again and one
        // depending on {B} is left alone.
        if (!meets(item->dependsOnVariants(), alternates))
            continue;
        setContent(*item);
        engine->modified({item});
    }
    const auto& scope = m_viewModel.proxyScope();
    if (!scope)
        return;
    // The proxy being edited has no item in the map, so the loop above misses it; its dependencies
    // are worked out from its target instead.
    const auto proxy = m_viewModel.controller()->proxies()->objectWithID(scope->proxyID);
    const auto target = proxy ? ProxyScope::targetAlternate(*proxy) : nullptr;
    if (target && meets(m_viewModel.proxyReachableAlternateIDs(*target), alternates))
        ProxyScope(m_viewModel).refresh();
}

void ProxySync::removeAll()
{
    // Takes away the container and source-layer items, which the map does not hold, without making
    // a new item for the proxy.
    ProxyScope(m_viewModel).exit(false);
    PlacedMembers::removeAllItems(m_viewModel, m_viewModel.items().proxyItemsByID());
}

void ProxySync::materialiseAll()
{
    // Proxies are bound in ascending z-order. Those inside groups are found through the group
    // items, so groups must be on the canvas before this runs.
    for (const auto& proxy : PlacedMembers::inActiveAlternate<ProxyModel>(m_viewModel))
        binding().materialise(*proxy);
}

} // namespace OrvaneAppKit
