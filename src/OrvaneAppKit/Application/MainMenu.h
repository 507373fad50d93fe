// The editor's whole menu bar, built in code from the tables below: every menu, title, key
// equivalent and action. Items carry no target; their actions go along the responder chain to the
// window, the document or the application delegate, which carry them out and validate them. The
// Align, Distribute, Path and Adornment builders also serve the canvas context menu.
#pragma once

#include "platform/ui/Menu.h"

#include <functional>
#include <memory>

namespace OrvaneAppKit {

struct MainMenu {
    MainMenu() = delete;

    // The items other parts of the editor make; without one the item is a plain empty submenu
    // (Open Recent, Proxy of) or left out (Send to Layer, Scripts).
    struct DynamicItems {
        std::function<std::shared_ptr<platform::MenuItem>()> openRecent;
        std::function<std::shared_ptr<platform::MenuItem>(std::string title)> insertProxy;
        std::function<std::shared_ptr<platform::MenuItem>()> sendToLayer;
        std::function<std::shared_ptr<platform::MenuItem>()> scripts;
    };

    static std::shared_ptr<platform::Menu> buildMainMenu(const DynamicItems& dynamic = {});

    static std::shared_ptr<platform::Menu> applicationMenu();
    static std::shared_ptr<platform::Menu> fileMenu(const DynamicItems& dynamic = {});
    static std::shared_ptr<platform::Menu> importMenu();
    static std::shared_ptr<platform::Menu> placeMenu();
    static std::shared_ptr<platform::Menu> exportMenu();
    static std::shared_ptr<platform::Menu> editMenu();
    static std::shared_ptr<platform::Menu> insertMenu(const DynamicItems& dynamic = {});
    static std::shared_ptr<platform::Menu> adornmentMenu();
    static std::shared_ptr<platform::Menu> arrangeMenu(const DynamicItems& dynamic = {});
    static std::shared_ptr<platform::Menu> alignMenu();
    static std::shared_ptr<platform::Menu> distributeMenu();
    static std::shared_ptr<platform::Menu> booleanOperationsMenu();
    static std::shared_ptr<platform::Menu> viewMenu();
    static std::shared_ptr<platform::Menu> onionSkinMenu();
    static std::shared_ptr<platform::Menu> windowMenu();
    static std::shared_ptr<platform::Menu> arrangePalettesMenu();
    static std::shared_ptr<platform::Menu> helpMenu();

    // The key of the tab character, which hides and restores the palettes.
    static constexpr const char* tabKey = "\t";
    // F11, the full-screen key of this platform's programs.
    static constexpr const char* fullScreenKey = "\uF70E";
};

} // namespace OrvaneAppKit
