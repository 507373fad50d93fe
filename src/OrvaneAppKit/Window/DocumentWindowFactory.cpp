/*
 * Returns a function that builds a window controller for a document from its view model and wires
 * in the compile host and the asset-catalog check.
 */
#include "OrvaneAppKit/Window/DocumentWindowFactory.h"

#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Window/OrvaneWindowController.h"

namespace OrvaneAppKit {

OrvaneDocument::WindowFactory documentWindowFactory()
{
    return [](OrvaneDocument& document) -> std::shared_ptr<DocumentWindow> {
        // Only a `ViewModelEditor` can supply the view model and the compile host; for another
        // editor the caller gets a null window.
        auto* editor = dynamic_cast<ViewModelEditor*>(&document.ensureViewModel());
        if (!editor)
            return nullptr;
        OrvaneWindowOptions options;
        options.compileHost = editor->compileHost();
        // The document owns its window, so it outlives every call.
        OrvaneDocument* owner = &document;
        // Evaluated at each call, so the answer follows the document's present state.
        options.needsAssetCatalogSync
            = [owner] { return owner->hasAssetCatalog() && owner->assetCatalogNeedsSync(); };
        auto controller = OrvaneWindowController::make(editor->viewModel(), std::move(options));
        controller->window()->setWindowTitle(QString::fromStdString(document.displayName()));
        return controller;
    };
}

} // namespace OrvaneAppKit
