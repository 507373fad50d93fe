// The main menu as Linux desktops lay one out: no application menu. Its Quit ends the File menu,
// its Settings ends the Edit menu, About and Check for Updates end the Help menu, and Hide, Hide
// Others, Show All and the Services submenu go, having nothing to act on here. Titles, actions
// and key equivalents stay as the table made them.
#pragma once

namespace platform {
class Menu;
}

namespace OrvaneAppKit {

struct DesktopMenuLayout {
    DesktopMenuLayout() = delete;

    // Rearranges a bar made by MainMenu::buildMainMenu; a bar without the application menu is
    // left as it is.
    static void apply(platform::Menu& bar);
};

} // namespace OrvaneAppKit
