/*
 * Makes a menu item whose submenu is emptied and filled again by its update handler. The handler
 * asks the source for the alternate at each run, so the menu itself holds only the source between
 * runs.
 */
#include "OrvaneAppKit/Application/SendToLayerMenu.h"

#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <algorithm>

namespace OrvaneAppKit {

std::shared_ptr<platform::MenuItem> SendToLayerMenu::makeMenuItem(Source source)
{
    auto submenu = std::make_shared<platform::Menu>(title);
    // An empty source counts as no alternate, since calling an empty std::function would throw.
    submenu->setUpdateHandler(
        [source = std::move(source)](platform::Menu& menu) { rebuild(menu, source ? source() : nullptr); });
    return platform::MenuItem::withSubmenu(std::move(submenu));
}

void SendToLayerMenu::rebuild(
    platform::Menu& menu, const std::shared_ptr<OrvaneCore::AlternateModel>& alternate)
{
    menu.removeAllItems();
    if (!alternate)
        return;
    // Front first, as the layers palette lists them.
    auto layers = alternate->layers();
    // Layers with equal z orders keep the alternate's own order; z orders 0, 2, 1 are listed as 2,
    // 1, 0.
    std::ranges::stable_sort(layers, [](const auto& a, const auto& b) { return a->zOrder() > b->zOrder(); });
    for (const auto& layer : layers) {
        auto& item = menu.addItem(layer->name(), action);
        item.setRepresentedObject(layer);
    }
}

} // namespace OrvaneAppKit
