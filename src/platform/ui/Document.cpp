/*
 * Ties a document to its undo manager and to the file commands of the responder chain. Closed undo
 * groups, undos and redos arrive as signals and end in updateChangeCount, which moves the count,
 * announces a flip of the edited state and then sends the change. The file commands do no work
 * here: they hand the document to m_fileActions and do nothing while that pointer is null.
 */
#include "platform/ui/Document.h"

#include "platform/ui/DocumentFileActions.h"

namespace platform {

Document::Document()
{
    m_undoManager.didCloseUndoGroup()
        .connect([this] {
            // The steps an undo or a redo records are counted by their own signals.
            if (!m_undoManager.isUndoing() && !m_undoManager.isRedoing())
                updateChangeCount(Change::done);
        })
        .store(m_observers);
    m_undoManager.didUndoChange().connect([this] { updateChangeCount(Change::undone); }).store(m_observers);
    m_undoManager.didRedoChange().connect([this] { updateChangeCount(Change::redone); }).store(m_observers);

    addAction("saveDocument:", [this](UserInterfaceItem*) {
        if (m_fileActions)
            m_fileActions->performFileAction(*this, DocumentFileActions::Action::save);
    });
    addAction("saveDocumentAs:", [this](UserInterfaceItem*) {
        if (m_fileActions)
            m_fileActions->performFileAction(*this, DocumentFileActions::Action::saveAs);
    });
    addAction("saveDocumentTo:", [this](UserInterfaceItem*) {
        if (m_fileActions)
            m_fileActions->performFileAction(*this, DocumentFileActions::Action::saveTo);
    });
    // Enabled while there are both edits to drop and a file to read back.
    addAction(
        "revertDocumentToSaved:",
        [this](UserInterfaceItem*) {
            if (m_fileActions)
                m_fileActions->performFileAction(*this, DocumentFileActions::Action::revertAsking);
        },
        [this](UserInterfaceItem&) { return isDocumentEdited() && m_fileURL.has_value(); });
    addAction("duplicateDocument:", [this](UserInterfaceItem*) {
        if (m_fileActions)
            m_fileActions->performFileAction(*this, DocumentFileActions::Action::duplicate);
    });
    // Renaming and moving are of the file: an untitled document has none yet.
    const auto hasFile = [this](UserInterfaceItem&) { return m_fileURL.has_value(); };
    addAction(
        "renameDocument:",
        [this](UserInterfaceItem*) {
            if (m_fileActions)
                m_fileActions->performFileAction(*this, DocumentFileActions::Action::move);
        },
        hasFile);
    addAction(
        "moveDocument:",
        [this](UserInterfaceItem*) {
            if (m_fileActions)
                m_fileActions->performFileAction(*this, DocumentFileActions::Action::move);
        },
        hasFile);
    addAction("performClose:", [this](UserInterfaceItem*) {
        if (m_fileActions)
            m_fileActions->performFileAction(*this, DocumentFileActions::Action::close);
    });
}

Document::~Document() = default;

std::string Document::displayName() const
{
    // Drops the last extension alone: "Plan.v2.ext" is shown as "Plan.v2".
    if (m_fileURL)
        return m_fileURL->stem().string();
    return m_untitledName.empty() ? "Untitled" : m_untitledName;
}

void Document::updateChangeCount(Change change)
{
    // The edited state is derived from the count, so it must be read before the count moves.
    const bool wasEdited = isDocumentEdited();
    switch (change) {
    case Change::done:
    case Change::redone:
        ++m_changeCount;
        break;
    // The count may go below zero: two undos right after a save give -2, and two redos bring it
    // back to 0.
    case Change::undone:
        --m_changeCount;
        break;
    case Change::cleared:
        m_changeCount = 0;
        break;
    }
    // The flip goes out first, so listeners to the plain changes run when the new edited state is
    // already announced.
    setEditedFrom(wasEdited);
    m_changes.send(change);
}

// Going from 0 to 1 sends true and from 1 to 0 sends false; going from 1 to 2 sends nothing.
void Document::setEditedFrom(bool wasEdited)
{
    if (wasEdited != isDocumentEdited())
        m_editedChanges.send(isDocumentEdited());
}

} // namespace platform
