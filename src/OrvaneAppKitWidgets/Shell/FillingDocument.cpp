/*
 * Holds a new document unseen while its caller fills it. The constructor makes the document and
 * collects raised warnings, show() gives it a window and hands the warnings over, and the
 * destructor closes it if show() was not reached.
 */
#include "OrvaneAppKitWidgets/Shell/FillingDocument.h"

#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "platform/ui/DocumentController.h"

#include <utility>

namespace OrvaneAppKitWidgets {

FillingDocument::FillingDocument(platform::DocumentController& documents)
    : m_documents(documents)
{
    auto& made = documents.newDocument();
    m_document = dynamic_cast<OrvaneDocument*>(&made);
    auto* editor = m_document ? dynamic_cast<ViewModelEditor*>(&m_document->ensureViewModel()) : nullptr;
    if (editor)
        m_viewModel = editor->viewModel();
    // Closing here and nulling m_document makes document(), show() and the destructor treat the
    // object as empty, so made is not closed twice.
    if (!m_viewModel) {
        m_document = nullptr;
        documents.closeDocument(made);
        return;
    }
    // Until there is a window, nothing else listens for what the import has to say.
    m_warningsWatch = m_viewModel->warningsRaised().connect([this](const std::vector<OrvaneWarning>& raised) {
        m_warnings.insert(m_warnings.end(), raised.begin(), raised.end());
    });
}

FillingDocument::~FillingDocument()
{
    // The callback captures this, so it is cancelled before the members go.
    m_warningsWatch.cancel();
    if (!m_document || m_shown)
        return;
    m_viewModel.reset();
    m_documents.closeDocument(*m_document);
}

void FillingDocument::show()
{
    if (!m_document || m_shown)
        return;
    m_warningsWatch.cancel();
    // Set before the window is made, so from here on the destructor leaves the document open.
    m_shown = true;
    m_document->makeWindowControllers();
    m_document->raiseWarnings(std::exchange(m_warnings, {}));
}

} // namespace OrvaneAppKitWidgets
