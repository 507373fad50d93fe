#pragma once

// Keeps the open documents and does what the File menu asks of them: new documents with untitled
// names ("Untitled", "Untitled 2", …), open (a document already open is returned, not read again),
// save, save as, save a copy, revert, move, duplicate, and close with the save prompt. Opened and
// saved files go to the top of the recent documents (RecentDocuments); edited documents are
// autosaved, and their last saved versions kept, by the autosave policy (DocumentAutosave), which
// asks here what to do when a file changed or moved elsewhere.
//
// No write goes over a file that changed on disk since the document read or wrote it without
// asking whether to save anyway or revert to what is there, and none goes where the file no longer
// is (moved, removed, its folder moved, replaced or swapped for a link) without asking whether to
// save it elsewhere or there anyway. A document that opens can be saved back: one whose own
// encoding would pass what a document may hold is refused when opened.
//
// Failures are shown in an alert naming the document and the cause; a failed open leaves nothing
// half-made and changes nothing already open.

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Alert.h"
#include "platform/ui/BackgroundDocumentWrite.h"
#include "platform/ui/Document.h"
#include "platform/ui/DocumentAutosave.h"
#include "platform/ui/DocumentError.h"
#include "platform/ui/DocumentFileActions.h"
#include "platform/ui/DocumentVersionStore.h"
#include "platform/ui/FilePanelPresenter.h"
#include "platform/ui/RecentDocuments.h"
#include "platform/ui/Responder.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform {

class DocumentController : public Responder, private DocumentFileActions {
public:
    using Factory = std::function<std::unique_ptr<Document>()>;
    using Completion = std::function<void(bool succeeded)>;

    static constexpr std::string_view recentDocumentsKey = RecentDocuments::defaultsKey;
    static constexpr std::size_t maximumRecentDocuments = RecentDocuments::maximumCount;

    DocumentController(
        Factory factory, UserDefaults& defaults, AlertPresenter& alerts, FilePanelPresenter& panels);
    ~DocumentController() override;

    const std::vector<std::unique_ptr<Document>>& documents() const { return m_documents; }
    Document* documentForURL(const std::filesystem::path& path) const;

    Document& newDocument();
    // The document, or nullptr after showing why it could not be opened.
    Document* openDocument(const std::filesystem::path& path);
    // Asks for a file, then opens it, through the chosen-file opener when one is set.
    void openDocumentWithPanel();
    // What the program does with a file chosen in the Open panel, where it opens more than
    // documents (artwork it imports, say).
    void setChosenFileOpener(std::function<void(const std::filesystem::path&)> opener)
    {
        m_chosenFileOpener = std::move(opener);
    }

    // Saves in place; an untitled document asks for a place first. The completion hears whether
    // the document was saved.
    void saveDocument(Document& document, Completion completion = {});
    void saveDocumentAs(Document& document, Completion completion = {});
    // Writes the document elsewhere without changing its file or its edited state.
    void saveDocumentTo(Document& document, Completion completion = {});
    // Writes directly, without panels; false after showing the error.
    bool saveDocument(Document& document, const std::filesystem::path& path, DocumentContainer::Format format,
        Document::SaveOperation operation = Document::SaveOperation::save);
    bool saveCopy(Document& document, const std::filesystem::path& path);
    // Reads the file again, dropping the changes and the undo history.
    bool revertDocument(Document& document);
    // Asks first whether the changes since the last save may be thrown away (they cannot be got
    // back), then reverts; Cancel keeps the document as it is. The completion hears whether it
    // was reverted.
    void revertDocumentAsking(Document& document, Completion completion = {});
    // A new untitled document holding what the document holds now, named "<name> copy" and
    // edited, so that closing it asks before its contents are lost; its windows are made. None
    // after showing why the contents could not be copied.
    Document* duplicateDocument(Document& document);
    // Asks where the document's file should be (Rename… and Move To… both end here), then moves
    // it there. The document keeps its contents, edited state and undo history.
    void moveDocument(Document& document, Completion completion = {});
    // Moves the file of a document that has one; false after showing why not. The file on disk
    // stays the last saved version: an autosave written over it is put back first.
    bool moveDocument(Document& document, const std::filesystem::path& path);
    // Closes the document, first asking about unsaved changes; the completion hears whether it closed.
    void closeDocument(Document& document, Completion completion = {});
    // Whether the document's file is no longer the one it read or wrote last.
    bool fileChangedElsewhere(const Document& document) const;
    // Whether the file is no longer where the document read or wrote it last: moved or removed,
    // its folder moved away or replaced, or a link put in the place of either.
    bool fileMovedElsewhere(const Document& document) const;

    // Where saved versions and untitled autosaves are kept; the user's state folder unless set.
    void setStateFolder(std::filesystem::path folder) { m_autosave.setStateFolder(std::move(folder)); }
    const DocumentVersionStore& versionStore() const { return m_autosave.versionStore(); }
    // Opens the untitled documents that earlier runs autosaved and did not close, edited and
    // untitled, oldest first; one that cannot be read is set aside and reported.
    std::vector<Document*> reopenUntitledAutosaves();

    // Most recent first; files that are gone are left out.
    std::vector<std::filesystem::path> recentDocumentURLs() const { return m_recent.urls(); }
    void noteRecentDocument(const std::filesystem::path& path) { m_recent.note(path); }
    void clearRecentDocuments() { m_recent.clear(); }
    // Told of every document noted as recent, after it is.
    void setRecentDocumentObserver(std::function<void(const std::filesystem::path&)> observer)
    {
        m_recent.setObserver(std::move(observer));
    }

    // Seconds between the first unsaved change and the autosave.
    double autosaveDelay() const { return m_autosave.delay(); }
    void setAutosaveDelay(double seconds) { m_autosave.setDelay(seconds); }
    // Where autosaves are packed and written: the shared task pool unless set.
    void setAutosaveWriteRunner(BackgroundDocumentWrite::Runner runner)
    {
        m_autosave.setWriteRunner(std::move(runner));
    }

    // The window of a document, for sheets; none shows alerts application-modal.
    void setWindowLookup(std::function<const void*(const Document&)> lookup)
    {
        m_windowLookup = std::move(lookup);
    }

private:
    void performFileAction(Document& document, Action action) override;
    Document& adopt(std::unique_ptr<Document> document);
    void remove(Document& document);
    void presentError(const DocumentError& error, const Document* document);
    // Asks whether to write over a file another program changed, or to read what it wrote.
    void askAboutChangeElsewhere(Document& document, Completion completion);
    // Asks where to save a document whose file was moved, replaced or removed: elsewhere, or at
    // its path as it is now.
    void askAboutMoveElsewhere(Document& document, Completion completion);
    bool reload(Document& document);
    bool isOpen(const Document* document) const;
    int nextUntitledNumber() const;
    void nameUntitled(Document& document, int number);
    // The package of a save to the path, after telling the document; DocumentError when it cannot be built.
    FileWrapper packageToSave(
        Document& document, const std::filesystem::path& path, Document::SaveOperation operation);
    bool write(Document& document, const std::filesystem::path& path, DocumentContainer::Format format,
        Document::SaveOperation operation);
    void setFileURL(Document& document, const std::filesystem::path& path);
    std::string suggestedName(const Document& document) const;
    const void* windowOf(const Document& document) const;

    Factory m_factory;
    UserDefaults& m_defaults;
    AlertPresenter& m_alerts;
    FilePanelPresenter& m_panels;
    std::vector<std::unique_ptr<Document>> m_documents;
    std::map<const Document*, std::vector<Cancellable>> m_subscriptions;
    RecentDocuments m_recent;
    DocumentAutosave m_autosave;
    std::function<const void*(const Document&)> m_windowLookup;
    std::function<void(const std::filesystem::path&)> m_chosenFileOpener;
};

} // namespace platform
