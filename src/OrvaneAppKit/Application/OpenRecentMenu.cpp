/*
 * Wraps a callback for the recent files in a submenu's update handler, so the list is fetched anew
 * at each update and no copy is kept between openings.
 */
#include "OrvaneAppKit/Application/OpenRecentMenu.h"

namespace OrvaneAppKit {

std::shared_ptr<platform::MenuItem> OpenRecentMenu::makeMenuItem(
    std::function<std::vector<std::filesystem::path>()> recentDocuments)
{
    auto submenu = std::make_shared<platform::Menu>("Open Recent");
    submenu->setUpdateHandler([recentDocuments = std::move(recentDocuments)](platform::Menu& menu) {
        rebuild(menu, recentDocuments ? recentDocuments() : std::vector<std::filesystem::path> {});
    });
    return platform::MenuItem::withSubmenu(std::move(submenu));
}

void OpenRecentMenu::rebuild(platform::Menu& menu, const std::vector<std::filesystem::path>& files)
{
    menu.removeAllItems();
    for (const auto& file : files) {
        auto& item = menu.addItem(file.filename().string(), openRecentAction,
            platform::KeyEquivalent {"", platform::ModifierFlags::none});
        // The full path travels with the item because the title is only the file name, which two
        // folders may share.
        item.setRepresentedObject(file);
    }
    // With no files there is no separator, and Clear Menu stands alone.
    if (!menu.items().empty())
        menu.addSeparator();
    menu.addItem("Clear Menu", clearAction, platform::KeyEquivalent {"", platform::ModifierFlags::none});
}

} // namespace OrvaneAppKit
