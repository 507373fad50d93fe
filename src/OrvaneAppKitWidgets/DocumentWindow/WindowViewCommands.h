// The document window's view commands: the weight, render mode and size of the presentation from
// the menus, the grid, snapping and guide-lock toggles (which every window built later starts
// from), the onion skin's settings, and Arrange's z-order operations.
#pragma once

#include "OrvaneAppKitWidgets/DocumentWindow/WindowActions.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <memory>

namespace OrvaneAppKit {
class OrvaneViewModel;
}

namespace OrvaneAppKitWidgets {

class WindowViewCommands final {
public:
    explicit WindowViewCommands(std::shared_ptr<OrvaneViewModel> viewModel);
    WindowViewCommands(const WindowViewCommands&) = delete;
    WindowViewCommands& operator=(const WindowViewCommands&) = delete;

    void registerActions(const AddWindowAction& add);

    // Sets the engine's grid, snapping and drawing settings to the stored choices.
    static void applySnappingPreferences(OrvaneViewModel& viewModel);

private:
    // The weight, mode or size command of a menu item; none while text is edited, nor a weight
    // while the pen draws.
    void changePresentation(int control, int tag);

    std::shared_ptr<OrvaneViewModel> m_viewModel;
};

} // namespace OrvaneAppKitWidgets
