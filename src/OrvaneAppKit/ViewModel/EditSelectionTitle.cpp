/*
 * Picks a command title from the exact class of the single selected item. Paths, texts, groups and
 * clip masks are decided by class and geometry alone, while a proxy also needs its model, its
 * target and the layer it sits in to be looked up.
 */
#include "OrvaneAppKit/ViewModel/EditSelectionTitle.h"

#include "OrvaneAppKit/CanvasItems/OrvaneClipMaskItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneGroupItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/CanvasItems/VariantProxyItem.h"
#include "OrvaneAppKit/ViewModel/NestingDepth.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

#include <typeinfo>

namespace OrvaneAppKit {

namespace {

std::shared_ptr<OrvaneCore::LayerModel> layerHolding(const OrvaneCore::ProxyModel& proxy)
{
    // A proxy directly in a layer is answered at once; otherwise the parent groups are climbed.
    // For a proxy in group B, inside group A, inside a layer, the layer is found at depth 1. The
    // depth limit ends the climb even if the parent chain is a cycle.
    if (auto layer = proxy.parentLayer())
        return layer;
    auto group = proxy.parentGroup();
    for (int depth = 0; group && depth < maxNestingDepth; ++depth) {
        if (auto layer = group->parentLayer())
            return layer;
        group = group->parentGroup();
    }
    return nullptr;
}

// A proxy cannot be entered into the variant it shows.
std::optional<std::string> proxyTitle(const VariantProxyItem& item)
{
    const auto proxy = item.model();
    if (!proxy)
        return std::nullopt;
    const auto target = proxy->target();
    if (!target)
        return std::nullopt;
    const auto layer = layerHolding(*proxy);
    const auto alternate = layer ? layer->alternate() : nullptr;
    // When no layer or alternate is found there is nothing to compare with, and the title is still
    // offered.
    if (alternate && alternate->parentVariantID() == target->id())
        return std::nullopt;
    return "Edit Proxy Contents";
}

} // namespace

std::optional<std::string> editSelectionTitle(const OrvaneViewModel& viewModel)
{
    const auto selected = viewModel.engine()->selection().selectedItems();
    if (selected.size() != 1)
        return std::nullopt;
    const KQCanvasCore::LayoutItem& item = *selected.front();
    // The exact type is compared, so a class derived from one of these gets no title until it is
    // listed here; this is also what makes the static casts below valid.
    const std::type_info& type = typeid(item);
    if (type == typeid(ShapeItem)) {
        if (static_cast<const ShapeItem&>(item).baseGeometry().as<KQCanvasPaths::PathGeometry>())
            return "Edit Path";
        return std::nullopt;
    }
    if (type == typeid(OrvaneTextItem))
        return "Edit Text";
    if (type == typeid(OrvaneGroupItem))
        return "Edit Group Contents";
    if (type == typeid(OrvaneClipMaskItem))
        return "Edit Clip Contents";
    if (type == typeid(VariantProxyItem))
        return proxyTitle(static_cast<const VariantProxyItem&>(item));
    return std::nullopt;
}

} // namespace OrvaneAppKit
