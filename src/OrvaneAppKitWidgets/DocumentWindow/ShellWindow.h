// What the application shell needs of a document's window: the widget it lives in (for its menu
// bar, focus and title), where the menu commands of that window start along the responder chain,
// and the editor state it shows.
#pragma once

#include "OrvaneAppKit/Document/DocumentWindow.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/ui/Responder.h"

#include <memory>

class QMainWindow;

namespace OrvaneAppKit {
class OrvaneDocument;
class OrvaneViewModel;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class ShellWindow : public DocumentWindow {
public:
    virtual QMainWindow* mainWindow() const = 0;
    // The first responder of the window's chain; its next responders lead to the document.
    virtual platform::Responder& firstResponder() = 0;
    virtual std::shared_ptr<OrvaneViewModel> viewModel() const = 0;
    // The document's edited state or name changed.
    void refreshTitle() override = 0;
};

} // namespace OrvaneAppKitWidgets
