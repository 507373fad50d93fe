// The document window's editing commands: copy and paste, which act on the edited text while a
// canvas text item is typed into and on the canvas objects otherwise, and the selection, delete,
// group, style and insert-proxy commands, each handed to the view model's commands.
#pragma once

#include "OrvaneAppKitWidgets/DocumentWindow/WindowActions.h"
#include "OrvaneAppKitWidgets/DocumentWindow/WindowPasteboards.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/graphics/Point.h"

namespace OrvaneAppKit {
class OrvaneViewModel;
}

namespace OrvaneAppKitWidgets {

class WindowEditingCommands final {
public:
    WindowEditingCommands(OrvaneViewModel& viewModel, WindowPasteboards pasteboards);
    WindowEditingCommands(const WindowEditingCommands&) = delete;
    WindowEditingCommands& operator=(const WindowEditingCommands&) = delete;

    void registerActions(const AddWindowAction& add);

    // The middle of the canvas's visible part, where a plain paste lands; the origin while the
    // canvas has not been laid out.
    static platform::Point viewportCentre(const OrvaneViewModel& viewModel);

private:
    OrvaneViewModel& m_viewModel;
    WindowPasteboards m_pasteboards;
};

} // namespace OrvaneAppKitWidgets
