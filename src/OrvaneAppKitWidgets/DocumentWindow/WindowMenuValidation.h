// The one validation of every menu item a document window handles: the state of the editor the
// validation reads (the selection, the edited text, the pasteboards, the presentation, the grid
// and guides, the onion skin, and the structure and path commands' parts), and the item's own
// payload (its tag, layer, proxy target or locked object).
#pragma once

#include "OrvaneAppKitWidgets/DocumentWindow/EditorCommandState.h"
#include "OrvaneAppKitWidgets/DocumentWindow/WindowPasteboards.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <functional>
#include <string_view>

namespace platform {
class MenuItem;
class UserInterfaceItem;
} // namespace platform

namespace OrvaneAppKit {
class OrvaneViewModel;
}

namespace OrvaneAppKitWidgets {

class WindowPathCommands;
class WindowStructureCommands;

class WindowMenuValidation final {
public:
    struct Services {
        WindowPasteboards pasteboards;
        // Whether a text field of the window has the keyboard, which then takes the text commands.
        std::function<bool()> textFieldHasKeyboard;
    };

    WindowMenuValidation(OrvaneViewModel& viewModel, const WindowStructureCommands& structure,
        const WindowPathCommands& paths, Services services);
    WindowMenuValidation(const WindowMenuValidation&) = delete;
    WindowMenuValidation& operator=(const WindowMenuValidation&) = delete;

    // The whole state, the path operations' trials included.
    EditorCommandState commandState() const;
    // Sets the item's title and check as well.
    bool validateMenuItem(platform::MenuItem& item) const;
    bool validateUserInterfaceItem(const platform::UserInterfaceItem& item) const;

private:
    // The state for validating one action: the path operations' trials only for their own items.
    EditorCommandState commandStateFor(std::string_view action) const;
    EditorCommandState commandStateWithoutPaths() const;
    MenuItemPayload payloadFor(const platform::UserInterfaceItem& item) const;

    OrvaneViewModel& m_viewModel;
    const WindowStructureCommands& m_structure;
    const WindowPathCommands& m_paths;
    Services m_services;
};

} // namespace OrvaneAppKitWidgets
