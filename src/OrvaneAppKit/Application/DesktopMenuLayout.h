// The main menu as Linux desktops lay one out: no application menu. Its Quit ends the File menu,
// its Settings ends the Edit menu, About ends the Help menu, and Hide, Hide Others, Show All and the
// Services submenu go, having nothing to act on here; so does Check for Updates, as updates come
// from the package manager. Help is on F1, the desktop's help key, and Minimize keeps no key, as the
// window manager has its own. Other titles, actions and key
// equivalents stay as the table made them. Ctrl+Y, which Linux programs take for Redo, fires Redo
// too unless an item of the bar already has it.
#pragma once

#include "platform/ui/KeyEquivalent.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Menu;
class MenuItem;
} // namespace platform

namespace OrvaneAppKit {

struct DesktopMenuLayout {
    DesktopMenuLayout() = delete;

    // A key that fires an item of the bar beside the item's own key equivalent.
    struct AlternateKey {
        platform::KeyEquivalent key;
        std::string action;
        bool operator==(const AlternateKey&) const = default;
    };

    // Rearranges a bar made by MainMenu::buildMainMenu; a bar without the application menu is
    // left as it is.
    static void apply(platform::Menu& bar);
    // The second keys of the bar's items, each only where no item of the bar has it already.
    static std::vector<AlternateKey> alternateKeys(const platform::Menu& bar);
    // The item of the bar, in any submenu, that sends the action; null when none does.
    static platform::MenuItem* itemForAction(const platform::Menu& bar, std::string_view action);
};

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::DesktopMenuLayout::AlternateKey> {
    std::size_t operator()(const OrvaneAppKit::DesktopMenuLayout::AlternateKey& value) const noexcept
    {
        return std::hash<platform::KeyEquivalent> {}(value.key)
            ^ (std::hash<std::string> {}(value.action) << 1);
    }
};
