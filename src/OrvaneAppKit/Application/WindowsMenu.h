// The windows menu: the Window menu ends with the list of open document windows, in the order they
// were opened, the front one checked; choosing one brings its window forward. Where the desktop
// keeps no such list the program appends it itself, rebuilt each time the menu opens.
#pragma once

#include "platform/ui/Menu.h"

#include <string>
#include <vector>

namespace OrvaneAppKit {

class WindowsMenu {
public:
    // The action of every entry; the entry's represented object is the window's `identity`.
    static constexpr const char* bringForwardAction = "makeKeyAndOrderFront:";

    struct Entry {
        std::string title;
        bool front = false;
        // What the action finds the window by (the document, for the shell).
        const void* identity = nullptr;
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // Replaces the list the menu ends with (none the first time) by the entries, after a separator;
    // a list that is already so is left alone, so that opening the menu rebuilds nothing.
    static void fill(platform::Menu& menu, const std::vector<Entry>& entries);
    // The list the menu ends with now.
    static std::vector<Entry> shown(const platform::Menu& menu);
    // The window identity the chosen entry stands for; none for any other item.
    static const void* identityOf(const platform::UserInterfaceItem& item);

private:
    // Marks the list's own items, the separator included, among the menu's.
    static constexpr int listTag = 0x57494E44;
};

} // namespace OrvaneAppKit
