// The document window's path commands: the booleans, combine, join and close, break apart and
// break out, reverse, convert and outline, equal polygon sides, Simplify Path, and align and
// distribute, each handed to the view model's commands; and their part of the menu state, which
// tries each operation's plan on the selection and so is read only for their own items.
#pragma once

#include "OrvaneAppKitWidgets/DocumentWindow/EditorCommandState.h"
#include "OrvaneAppKitWidgets/DocumentWindow/WindowActions.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <string_view>

namespace OrvaneAppKit {
class OrvaneViewModel;
}

namespace OrvaneAppKitWidgets {

class SimplifyPathController;

class WindowPathCommands final {
public:
    // Simplify Path runs its session in `simplify`.
    WindowPathCommands(OrvaneViewModel& viewModel, SimplifyPathController& simplify);
    WindowPathCommands(const WindowPathCommands&) = delete;
    WindowPathCommands& operator=(const WindowPathCommands&) = delete;

    void registerActions(const AddWindowAction& add);
    // The path commands' part of the menu state; nothing while text is edited on the canvas.
    void fillState(EditorCommandState& state) const;
    static bool isPathCommandAction(std::string_view action);

private:
    OrvaneViewModel& m_viewModel;
    SimplifyPathController& m_simplify;
};

} // namespace OrvaneAppKitWidgets
