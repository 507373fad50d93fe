// A new document an import fills before anyone sees it: its window comes only once the import made
// something, with the warnings the import raised meanwhile; a document nothing came of is closed
// unseen, so that the import's alert shows without an empty window flashing up first.
#pragma once

#include "OrvaneAppKit/CompileStore/OrvaneWarning.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/foundation/Cancellable.h"

#include <memory>
#include <vector>

namespace platform {
class DocumentController;
}

namespace OrvaneAppKit {
class OrvaneDocument;
class OrvaneViewModel;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class FillingDocument {
public:
    // A new untitled document of the controller, with its view model and no window.
    explicit FillingDocument(platform::DocumentController& documents);
    // Closes the document unless it was shown.
    ~FillingDocument();
    FillingDocument(const FillingDocument&) = delete;
    FillingDocument& operator=(const FillingDocument&) = delete;

    // Null where the controller made no document the editor can show.
    OrvaneDocument* document() const { return m_document; }
    const std::shared_ptr<OrvaneViewModel>& viewModel() const { return m_viewModel; }

    // Makes and shows the document's window, then its warnings.
    void show();

private:
    platform::DocumentController& m_documents;
    OrvaneDocument* m_document = nullptr;
    std::shared_ptr<OrvaneViewModel> m_viewModel;
    std::vector<OrvaneWarning> m_warnings;
    platform::Cancellable m_warningsWatch;
    bool m_shown = false;
};

} // namespace OrvaneAppKitWidgets
