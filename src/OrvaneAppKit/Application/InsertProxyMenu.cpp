/*
 * Builds a submenu whose contents are worked out when its update handler runs, not when the item
 * is made. The handler calls the stored source function for a fresh snapshot and passes it to the
 * rebuild step, which empties the menu and fills it from the controller's variants. Each leaf item
 * carries its model object, so the action need not look it up by title. Enabling is decided during
 * the rebuild, which is why both menu levels turn automatic enabling off.
 */
#include "OrvaneAppKit/Application/InsertProxyMenu.h"

#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"

#include <algorithm>

namespace OrvaneAppKit {

std::shared_ptr<platform::MenuItem> InsertProxyMenu::makeMenuItem(
    std::string title, std::function<Source()> source)
{
    auto submenu = std::make_shared<platform::Menu>(std::move(title));
    // The handler owns the source function; an empty one yields a default Source, which leaves the
    // menu empty.
    submenu->setUpdateHandler(
        [source = std::move(source)](platform::Menu& menu) { rebuild(menu, source ? source() : Source {}); });
    return platform::MenuItem::withSubmenu(std::move(submenu));
}

void InsertProxyMenu::rebuild(platform::Menu& menu, const Source& source)
{
    // Clearing comes before the early return, so items of an earlier document do not linger once
    // there is none.
    menu.removeAllItems();
    menu.setAutoenablesItems(false);
    if (!source.controller || !source.activeAlternate || !source.activeAlternate->parentVariant())
        return;
    const bool canAdd = source.canAddItems;
    auto document = source.controller->document();
    const std::string name = document ? document->symbolName() : std::string {};

    auto variants = source.controller->variants()->all();
    // Role outranks z-order: a primary at 5 and others at 2 and 0 come out as 5, 0, 2. Equal
    // variants keep the controller's order.
    std::stable_sort(variants.begin(), variants.end(), [](const auto& left, const auto& right) {
        const bool leftPrimary = left->role() == OrvaneCore::VariantRole::primary;
        const bool rightPrimary = right->role() == OrvaneCore::VariantRole::primary;
        if (leftPrimary != rightPrimary)
            return leftPrimary;
        return left->zOrder() < right->zOrder();
    });
    const platform::KeyEquivalent none {"", platform::ModifierFlags::none};
    for (const auto& variant : variants) {
        const std::string title = name + variant->nameSuffix();
        if (variant->hasMultipleAlternates()) {
            auto submenu = std::make_shared<platform::Menu>(title);
            submenu->setAutoenablesItems(false);
            bool anyEnabled = false;
            for (const auto& alternate : variant->orderedAlternates()) {
                auto& item = submenu->addItem(
                    source.alternateTitle ? source.alternateTitle(*alternate) : title, alternateAction, none);
                item.setRepresentedObject(alternate);
                const bool enabled = canAdd && source.canInsertProxyOfAlternate
                    && source.canInsertProxyOfAlternate(*alternate);
                item.setEnabled(enabled);
                anyEnabled = anyEnabled || enabled;
            }
            auto parent = platform::MenuItem::withSubmenu(std::move(submenu));
            // One insertable alternate is enough to keep the parent open to the user.
            parent->setEnabled(anyEnabled);
            menu.addItem(std::move(parent));
            continue;
        }
        auto& item = menu.addItem(title, variantAction, none);
        item.setRepresentedObject(variant);
        item.setEnabled(canAdd && source.canInsertProxyOfVariant && source.canInsertProxyOfVariant(*variant));
    }
}

} // namespace OrvaneAppKit
