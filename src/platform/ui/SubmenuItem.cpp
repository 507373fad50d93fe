// An item that opens a submenu, titled like the submenu.
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"

namespace platform {

std::shared_ptr<MenuItem> MenuItem::withSubmenu(std::shared_ptr<Menu> submenu)
{
    auto item = std::make_shared<MenuItem>(submenu->title(), std::string {});
    item->m_submenu = std::move(submenu);
    return item;
}

} // namespace platform
