/*
 * Rebuilds the crumb list from the view model on each call and keeps nothing between calls.
 * crumbs() starts with the active layer, appends what crumbs(scope) returns for each entered scope
 * in the engine's order, and ends with selectionCrumbs(). Where a model object can be found, title
 * and symbol come from the palette helpers; clip slots, path elements and unresolved scopes use
 * fixed strings or the scope's own name. An empty list from a helper adds nothing to the path.
 */
#include "OrvaneAppKit/StructureCommands/ScopeBarCrumbs.h"

#include "KQCanvasCore/Layout/BaseClippingContainerItem.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ExactItemType.h"
#include "OrvaneAppKit/CanvasItems/OrvaneClipMaskItem.h"
#include "OrvaneAppKit/CanvasItems/PathElementSelectables.h"
#include "OrvaneAppKit/CanvasItems/ProxyScopeItem.h"
#include "OrvaneAppKit/CanvasItems/ProxySourceLayerItem.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/PaletteNodeDisplay.h"
#include "OrvaneAppKit/ViewModel/SelectedModels.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <typeinfo>

namespace OrvaneAppKit {

using Target = ScopeBarCrumb::Target;

namespace {

// A model object's crumb shows what its row in the layers palette shows.
ScopeBarCrumb modelCrumb(const KQFile::CollectableModelObject& object, Target target,
    KQCanvasCore::EditingScopeRef scope = nullptr)
{
    return {
        paletteObjectDisplayName(object), paletteObjectSymbolName(object), target, std::move(scope), nullptr};
}

} // namespace

std::vector<ScopeBarCrumb> ScopeBarCrumbs::crumbs() const
{
    const auto layer = m_viewModel.activeLayer();
    // Without an active layer the entered scopes and the selection are not looked at, so a path
    // cannot start in the middle.
    if (!layer)
        return {};
    std::vector<ScopeBarCrumb> result {modelCrumb(*layer, Target::layer)};
    for (const auto& scope : m_viewModel.engine()->scopes().entered()) {
        auto more = crumbs(scope);
        result.insert(result.end(), more.begin(), more.end());
    }
    auto selection = selectionCrumbs();
    result.insert(result.end(), selection.begin(), selection.end());
    return result;
}

std::vector<ScopeBarCrumb> ScopeBarCrumbs::crumbs(const KQCanvasCore::EditingScopeRef& scope) const
{
    if (!scope)
        return {};
    const auto item = scope->scopeItem();
    // A slot is traced to its owner by comparing its id with both slot ids of each clip mask.
    if (item && isExactly<KQCanvasCore::ClipSlotItem>(*item)) {
        for (const auto& [id, clip] : m_viewModel.items().clipItemsByID()) {
            if (!clip)
                continue;
            const bool isMask = clip->maskSlotID() == item->id();
            if (!isMask && clip->contentSlotID() != item->id())
                continue;
            // Past the check above, a clip that is not matched by its mask slot is matched by its
            // content slot. Entering the mask slot gives "Clipping Group" then "Mask"; both crumbs
            // carry the slot's scope, but only the first carries the clip.
            return {{"Clipping Group", "rectangle.on.rectangle", Target::clipGroup, scope, clip},
                isMask ? ScopeBarCrumb {"Mask", "viewfinder", Target::scope, scope, nullptr}
                       : ScopeBarCrumb {"Contents", "square.on.square", Target::scope, scope, nullptr}};
        }
    }
    // The exact type check is what makes the static_cast valid. A proxy id that finds no object
    // falls through to the tests below.
    if (item && isExactly<ProxyScopeItem>(*item)) {
        const auto& proxyID = static_cast<const ProxyScopeItem&>(*item).proxyID();
        if (const auto proxy = m_viewModel.controller()->proxies()->objectWithID(proxyID))
            return {modelCrumb(*proxy, Target::scope, scope)};
    }
    if (item) {
        if (const auto model = backingModel(*item))
            return {modelCrumb(*model, Target::scope, scope)};
    }
    // Last resort, also reached by a scope without an item and by a slot that no clip mask claims.
    return {{scope->displayName(), "square", Target::scope, scope, nullptr}};
}

std::vector<ScopeBarCrumb> ScopeBarCrumbs::selectionCrumbs() const
{
    const auto& engine = *m_viewModel.engine();
    const auto& selected = engine.selection().selectedItemList();
    if (selected.size() > 1)
        return {};
    // With one item selected every path returns from this block, so path elements are considered
    // only when no item is selected.
    if (selected.size() == 1) {
        const auto& item = selected.front();
        if (!item)
            return {};
        if (const auto model = backingModel(*item))
            return {modelCrumb(*model, Target::selection)};
        if (!isExactly<ProxySourceLayerItem>(*item))
            return {};
        const auto& sourceLayer = static_cast<const ProxySourceLayerItem&>(*item);
        const auto proxy = sourceLayer.model();
        if (!proxy)
            return {};
        // The proxy's own target alternate comes first; the primary alternate of its target
        // variant is used only when there is none.
        auto alternate = proxy->targetAlternate();
        if (!alternate) {
            if (const auto variant = proxy->target())
                alternate = variant->primaryAlternate();
        }
        if (!alternate)
            return {};
        // The item knows its source layer only by id, so the layer object is looked up in the
        // alternate. An id that is not among its layers gives no crumb.
        for (const auto& layer : alternate->orderedLayers()) {
            if (layer->id() == sourceLayer.sourceLayerID())
                return {modelCrumb(*layer, Target::selection)};
        }
        return {};
    }
    if (!engine.selection().activeElementHost())
        return {};
    // Each match overwrites this crumb, so it counts only if the final count is 1, which also
    // guarantees that it is set before it is dereferenced. One node and one segment make 2 and
    // give nothing; selectables of other kinds are not counted.
    std::optional<ScopeBarCrumb> only;
    int count = 0;
    for (const auto& selectable : engine.selection().selectedSelectables()) {
        if (dynamic_cast<const SubpathSelectable*>(selectable.get())) {
            only = ScopeBarCrumb {"Segment", "point.topleft.down.curvedto.point.bottomright.up",
                Target::selection, nullptr, nullptr};
            ++count;
        } else if (dynamic_cast<const AnchorSelectable*>(selectable.get())) {
            only = ScopeBarCrumb {"Node", "smallcircle.filled.circle", Target::selection, nullptr, nullptr};
            ++count;
        }
    }
    if (count != 1)
        return {};
    return {*only};
}

} // namespace OrvaneAppKit
