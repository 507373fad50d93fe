#pragma once

// Keeps the open documents and does what the File menu asks of them: new documents with untitled
// names ("Untitled", "Untitled 2", …), open (a document already open is returned, not read again),
// save, save as, save a copy, revert, and close with the save prompt. An edited document that has
// a file is saved in place a while after its first unsaved change (autosave). Opened and saved
// files go to the top of the recent documents, kept in user defaults.
//
// Failures are shown in an alert naming the document and the cause; a failed open leaves nothing
// half-made and changes nothing already open.

#include "platform/foundation/ScheduledWork.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Document.h"
#include "platform/ui/DocumentError.h"
#include "platform/ui/FilePanelPresenter.h"
#include "platform/ui/Responder.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform {

class DocumentController : public Responder {
public:
    using Factory = std::function<std::unique_ptr<Document>()>;
    using Completion = std::function<void(bool succeeded)>;

    static constexpr std::string_view recentDocumentsKey = "RecentDocumentPaths";
    static constexpr std::size_t maximumRecentDocuments = 10;

    DocumentController(
        Factory factory, UserDefaults& defaults, AlertPresenter& alerts, FilePanelPresenter& panels);
    ~DocumentController() override;

    const std::vector<std::unique_ptr<Document>>& documents() const { return m_documents; }
    Document* documentForURL(const std::filesystem::path& path) const;

    Document& newDocument();
    // The document, or nullptr after showing why it could not be opened.
    Document* openDocument(const std::filesystem::path& path);
    // Asks for a file, then opens it.
    void openDocumentWithPanel();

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
    // Closes the document, first asking about unsaved changes; the completion hears whether it closed.
    void closeDocument(Document& document, Completion completion = {});

    // Most recent first; files that are gone are left out.
    std::vector<std::filesystem::path> recentDocumentURLs() const;
    void noteRecentDocument(const std::filesystem::path& path);
    void clearRecentDocuments();

    // Seconds between the first unsaved change and the autosave.
    double autosaveDelay() const { return m_autosaveDelay; }
    void setAutosaveDelay(double seconds) { m_autosaveDelay = seconds; }

    // The window of a document, for sheets; none shows alerts application-modal.
    void setWindowLookup(std::function<const void*(const Document&)> lookup)
    {
        m_windowLookup = std::move(lookup);
    }

private:
    Document& adopt(std::unique_ptr<Document> document);
    void remove(Document& document);
    void presentError(const DocumentError& error, const Document* document);
    void scheduleAutosave(Document& document);
    void autosave(Document& document);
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
    std::map<const Document*, ScheduledWork> m_autosaves;
    double m_autosaveDelay = 15;
    std::function<const void*(const Document&)> m_windowLookup;
};

} // namespace platform
