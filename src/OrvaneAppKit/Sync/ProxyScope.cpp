/*
 * Swaps a proxy's canvas item for a container with one item per source layer, and swaps it back
 * when editing ends. The open scope is stored in the view model and ProxyScope holds only a
 * reference to it, so short-lived instances work on the same scope. enter() and refresh() both
 * fill the scope through populate(), and exit() takes it down. Engine calls can lead back into
 * exitIfLeft() through change observers, so the moments at which the scope is stored and cleared
 * matter. The palette nodes do not depend on an open scope and are cached in the view model.
 */
#include "OrvaneAppKit/Sync/ProxyScope.h"

#include "OrvaneAppKit/Sync/OnionSkin.h"
#include "OrvaneAppKit/Sync/ProxyScopeSync.h"
#include "OrvaneCore/Compile/InstancePlacementOverrides.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace OrvaneAppKit {

using OrvaneCore::AlternateModel;
using OrvaneCore::LayerModel;
using OrvaneCore::ProxyModel;

namespace {

// The model must already be owned by a shared_ptr, otherwise shared_from_this throws.
std::shared_ptr<ProxyModel> shared(const ProxyModel& model)
{
    return std::const_pointer_cast<ProxyModel>(
        std::static_pointer_cast<const ProxyModel>(model.shared_from_this()));
}

// Both IDs are needed because several proxies can show the same layer: layer L under proxies P and
// Q gets the keys P/L and Q/L.
std::string nodeKey(const ProxyModel& proxy, const LayerModel& layer)
{
    std::string key = proxy.id().stringValue();
    key += '/';
    key += layer.id().stringValue();
    return key;
}

} // namespace

ProxyScope::ProxyScope(OrvaneViewModel& viewModel)
    : m_viewModel(viewModel)
{
}

std::shared_ptr<AlternateModel> ProxyScope::targetAlternate(const ProxyModel& proxy)
{
    // The proxy's own alternate wins over its variant's. The result is null when it has neither,
    // so callers check before use.
    if (auto alternate = proxy.targetAlternate())
        return alternate;
    const auto variant = proxy.target();
    return variant ? variant->primaryAlternate() : nullptr;
}

bool ProxyScope::isSelfTargeting(const ProxyModel& proxy)
{
    const auto target = targetAlternate(proxy);
    const auto layer = proxy.owningLayer();
    // Also false when the target or the owning layer is missing, so callers test for a missing
    // target separately.
    return target && layer && layer->alternateID() == target->id();
}

ProxyScopeSync* ProxyScope::sync() const
{
    // Null when the handler does not implement ProxyScopeSync or there is no handler.
    return dynamic_cast<ProxyScopeSync*>(m_viewModel.modelChangeHandler().get());
}

bool ProxyScope::isInScope(const ProxyModel& proxy) const
{
    const auto& scope = m_viewModel.proxyScope();
    return scope && scope->proxyID == proxy.id();
}

void ProxyScope::enter(const VariantProxyItem& item)
{
    if (m_viewModel.proxyScope())
        return;
    const auto proxy = item.model();
    if (!proxy)
        return;
    const auto target = targetAlternate(*proxy);
    if (!target || isSelfTargeting(*proxy))
        return;
    const auto& engine = m_viewModel.engine();
    // Kept alive here: the map and the engine may hold the item's last references.
    const auto held = engine->itemWithID(item.id());
    // Parent and depth are read before the item is taken out, because the container takes them
    // over.
    const platform::UUID host = item.parentContainerID();
    const auto zIndex = item.zIndex();
    engine->selection().deselectAll();
    // The map lets go of the item before the engine does; exit() with reselect has a new one
    // bound.
    m_viewModel.items().proxyItemsByID().unbind(proxy->id());
    if (held)
        engine->remove({held});

    auto container = std::make_shared<ProxyScopeItem>(proxy->id(), host);
    container->setZIndex(zIndex);
    engine->add({container});
    // The state stays local while the canvas is being filled, so an exitIfLeft() set off by these
    // engine changes finds no scope and does nothing.
    ProxyScopeState state {container, proxy->id(), host, {}};
    populate(state, *proxy, *target);
    // Entering deselects first, and the engine's observers must not yet see an open scope that is
    // not on its stack.
    engine->scopes().enterEditingScope(container);
    m_viewModel.proxyScope() = std::move(state);
    // Observers that ran while the editing scope was being entered saw no stored scope. If it was
    // left again in that time, this check closes it, and the ghosts below are skipped.
    exitIfLeft();
    if (!m_viewModel.proxyScope())
        return;
    refreshOnionSkin(false);
}

// The source-layer items have ghosts of their own while the scope is open.
void ProxyScope::refreshOnionSkin(bool onlyWhenShowing)
{
    auto* scopeSync = sync();
    auto* onion = scopeSync ? scopeSync->onionSkin() : nullptr;
    // On closing, ghosts are refreshed only if either list holds some; on entering, they are
    // refreshed regardless.
    if (!onion || (onlyWhenShowing && onion->items().empty() && onion->sealedItems().empty()))
        return;
    onion->refreshInBatch();
}

// Compiles all layers first, since their common centre is needed before any item can be set up,
// then matches the results to the items already in the state. Only the state passed in is updated,
// and storing it is left to the caller; the engine is changed directly.
void ProxyScope::populate(ProxyScopeState& state, const ProxyModel& proxy, const AlternateModel& alternate)
{
    const auto transforms = m_viewModel.previewCompile().compileTransforms(alternate);
    const auto owningLayer = proxy.owningLayer();
    const auto unitPaint = owningLayer ? owningLayer->compositePaint() : std::nullopt;
    OrvaneCore::SFSymbolCompiler compiler(OrvaneCore::FixedSampleStroker(12, 3, 3));
    compiler.waitsForConcurrentCompute = false;
    const auto outline = m_viewModel.previewCompile().canvasTextOutline();

    struct Kept {
        KQFile::ModelID layerID;
        std::vector<OrvaneCore::CompiledSFLayer> compiled;
    };
    std::vector<Kept> kept;
    std::vector<OrvaneCore::CompiledSFLayer> all;
    for (const auto& layer : alternate.orderedLayers()) {
        if (!layer->isVisible())
            continue;
        std::vector<std::string> warnings;
        auto compiled = OrvaneCore::compileLayer(compiler, *layer, transforms.transform, outline, warnings);
        if (compiled.empty())
            continue;
        // Copied, not moved: the centre is worked out from all kept layers together, while each
        // item later takes its own compiled layers from kept.
        all.insert(all.end(), compiled.begin(), compiled.end());
        kept.push_back({layer->id(), std::move(compiled)});
    }
    const auto centre = OrvaneCore::instanceReferenceCentre(all);
    const auto placement = proxy.placement();
    ProxySourceLayerItem::OuterTransforms outer;
    // All items share one transform per weight about the same centre, so the layers keep their
    // positions relative to each other as the proxy is placed.
    for (const auto weight : OrvaneCore::allWeights)
        outer[weight] = placement[weight].transform(centre);

    // Matching by layer ID keeps the item objects across a refresh. With items for A, B and C and
    // kept layers A, C and D, the items of A and C are reused, D gets a new one, and B is left
    // over in this map and removed below.
    std::unordered_map<KQFile::ModelID, std::shared_ptr<ProxySourceLayerItem>> previous;
    for (const auto& item : state.items)
        previous.emplace(item->sourceLayerID(), item);
    const auto& engine = m_viewModel.engine();
    const auto weight = m_viewModel.presentation().presentation().weight;
    std::vector<std::shared_ptr<ProxySourceLayerItem>> items;
    KQCanvasCore::LayoutItems added;
    for (std::size_t index = 0; index < kept.size(); ++index) {
        auto& each = kept[index];
        std::shared_ptr<ProxySourceLayerItem> item;
        if (const auto found = previous.find(each.layerID); found != previous.end()) {
            item = found->second;
            previous.erase(found);
        } else {
            item = std::make_shared<ProxySourceLayerItem>(shared(proxy), each.layerID, state.container->id());
            added.push_back(item);
        }
        // Counts kept layers only: with A shown, B hidden and C shown, A gets 0 and C gets 1.
        item->setZIndex(static_cast<std::int64_t>(index));
        item->setContent(std::move(each.compiled), outer, weight, unitPaint);
        items.push_back(item);
    }
    if (!added.empty())
        engine->add(added);
    KQCanvasCore::LayoutItems dropped;
    for (const auto& [id, item] : previous)
        dropped.push_back(item);
    if (!dropped.empty())
        engine->remove(dropped);
    state.items = std::move(items);
    // Comes after the additions, removals and new contents, so that the bounds are worked out from
    // the finished set.
    state.container->updateLocalBounds(*engine);
    KQCanvasCore::LayoutItems modified {state.container};
    modified.insert(modified.end(), state.items.begin(), state.items.end());
    engine->modified(modified);
}

void ProxyScope::exit(bool reselect)
{
    auto& stored = m_viewModel.proxyScope();
    if (!stored)
        return;
    // Taken out and cleared before the engine is touched. Leaving the editing scope and removing
    // items can set off exitIfLeft(), which would otherwise find the scope and close it a second
    // time. The reset is needed because a moved-from optional still counts as filled.
    const ProxyScopeState state = std::move(*stored);
    stored.reset();
    const auto& engine = m_viewModel.engine();
    const auto stack = engine->scopes().editingScopeStack();
    // When the user has already left, the container is off the stack, and whatever scopes are open
    // by then must stay open.
    if (std::any_of(stack.begin(), stack.end(), [&](const auto& scope) { return scope == state.container; }))
        engine->scopes().exitAllEditingScopes();
    KQCanvasCore::LayoutItems doomed(state.items.begin(), state.items.end());
    doomed.push_back(state.container);
    engine->remove(doomed);
    refreshOnionSkin(true);
    if (!reselect)
        return;
    // Looked up again by ID, since the proxy may have been deleted while its scope was open.
    const auto proxy = m_viewModel.controller()->proxies()->objectWithID(state.proxyID);
    if (!proxy)
        return;
    const auto layer = proxy->owningLayer();
    const auto active = m_viewModel.activeAlternate();
    // A proxy outside the active alternate gets no item back and is not selected.
    if (!layer || !active || layer->alternateID() != active->id())
        return;
    if (auto* scopeSync = sync())
        scopeSync->materialiseProxyItem(*proxy);
    if (const auto item = m_viewModel.items().proxyItemsByID()[proxy->id()])
        engine->selection().select(KQCanvasCore::LayoutItems {item}, false);
}

void ProxyScope::refresh()
{
    auto& stored = m_viewModel.proxyScope();
    if (!stored)
        return;
    const auto proxy = m_viewModel.controller()->proxies()->objectWithID(stored->proxyID);
    const auto target = proxy ? targetAlternate(*proxy) : nullptr;
    // Also reached when the proxy has been retargeted to the alternate that holds it.
    if (!target || isSelfTargeting(*proxy)) {
        exit(false);
        return;
    }
    // Works on a copy, which shares the container and the item objects with the stored state but
    // has its own item list.
    ProxyScopeState state = *stored;
    populate(state, *proxy, *target);
    // The population may have reached the engine's observers, which can close the scope.
    if (auto& current = m_viewModel.proxyScope(); current && current->container == state.container)
        current = std::move(state);
}

void ProxyScope::exitIfLeft()
{
    const auto& scope = m_viewModel.proxyScope();
    if (!scope)
        return;
    const auto stack = m_viewModel.engine()->scopes().editingScopeStack();
    // The scope counts as open while the container is anywhere on the stack, not just on top, so a
    // scope entered inside it does not close it.
    if (std::none_of(stack.begin(), stack.end(), [&](const auto& each) { return each == scope->container; }))
        exit(true);
}

std::vector<std::shared_ptr<ProxySourceLayerNode>> ProxyScope::sourceLayers(const ProxyModel& proxy)
{
    const auto target = targetAlternate(proxy);
    if (!target || isSelfTargeting(proxy))
        return {};
    auto layers = target->orderedLayers();
    // Highest z-order first, with ties left in the alternate's order: 0, 2, 2, 1 becomes 2, 2, 1,
    // 0. Sorting changes only the local list.
    std::stable_sort(
        layers.begin(), layers.end(), [](const auto& a, const auto& b) { return a->zOrder() > b->zOrder(); });
    std::vector<std::shared_ptr<ProxySourceLayerNode>> nodes;
    for (const auto& layer : layers) {
        // A visible layer that compiles to nothing is still listed here, although populate() gives
        // it no canvas item.
        if (layer->isVisible())
            nodes.push_back(sourceLayerNode(proxy, *layer));
    }
    return nodes;
}

std::shared_ptr<ProxySourceLayerNode> ProxyScope::sourceLayerNode(
    const ProxyModel& proxy, const LayerModel& layer)
{
    auto& cache = m_viewModel.proxySourcePaletteNodesByID();
    auto& slot = cache[nodeKey(proxy, layer)];
    // A cached node is reused only for the very same proxy and layer objects. If another object
    // now carries the same ID, the slot is filled with a new node.
    if (slot && slot->proxy().get() == &proxy && slot->layer().get() == &layer)
        return slot;
    slot = ProxySourceLayerNode::make(shared(proxy),
        std::const_pointer_cast<LayerModel>(
            std::static_pointer_cast<const LayerModel>(layer.shared_from_this())));
    return slot;
}

} // namespace OrvaneAppKit
