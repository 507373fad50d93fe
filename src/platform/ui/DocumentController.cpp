#include "platform/ui/DocumentController.h"

#include "platform/foundation/DocumentFileMessages.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"

#include <algorithm>
#include <set>
#include <utility>

namespace platform {

namespace {

const Log log("Documents");

std::filesystem::path normalised(const std::filesystem::path& path)
{
    std::error_code code;
    auto absolute = std::filesystem::weakly_canonical(path, code);
    return code ? path.lexically_normal() : absolute;
}

} // namespace

DocumentController::DocumentController(
    Factory factory, UserDefaults& defaults, AlertPresenter& alerts, FilePanelPresenter& panels)
    : m_factory(std::move(factory))
    , m_defaults(defaults)
    , m_alerts(alerts)
    , m_panels(panels)
{
    addAction("newDocument:", [this](UserInterfaceItem*) { newDocument(); });
    addAction("openDocument:", [this](UserInterfaceItem*) { openDocumentWithPanel(); });
    addAction(
        "clearRecentDocuments:", [this](UserInterfaceItem*) { clearRecentDocuments(); },
        [this](UserInterfaceItem&) { return !recentDocumentURLs().empty(); });
}

DocumentController::~DocumentController()
{
    for (auto& [document, work] : m_autosaves)
        work.cancel();
}

Document* DocumentController::documentForURL(const std::filesystem::path& path) const
{
    const auto wanted = normalised(path);
    for (const auto& document : m_documents) {
        if (document->fileURL() && normalised(*document->fileURL()) == wanted)
            return document.get();
    }
    return nullptr;
}

Document& DocumentController::adopt(std::unique_ptr<Document> document)
{
    Document& adopted = *document;
    adopted.m_controller = this;
    adopted.setNextResponder(this);
    m_documents.push_back(std::move(document));
    adopted.editedChanges()
        .subscribe([this, &adopted](bool edited) {
            if (edited)
                scheduleAutosave(adopted);
        })
        .store(m_subscriptions[&adopted]);
    return adopted;
}

void DocumentController::remove(Document& document)
{
    if (auto found = m_autosaves.find(&document); found != m_autosaves.end()) {
        found->second.cancel();
        m_autosaves.erase(found);
    }
    m_subscriptions.erase(&document);
    document.willClose();
    std::erase_if(m_documents, [&](const auto& each) { return each.get() == &document; });
}

Document& DocumentController::newDocument()
{
    std::set<int> used;
    for (const auto& document : m_documents) {
        if (!document->fileURL() && document->m_untitledNumber > 0)
            used.insert(document->m_untitledNumber);
    }
    int number = 1;
    while (used.contains(number))
        ++number;
    auto document = m_factory();
    document->m_untitledNumber = number;
    document->m_untitledName = number == 1 ? "Untitled" : "Untitled " + std::to_string(number);
    return adopt(std::move(document));
}

Document* DocumentController::openDocument(const std::filesystem::path& path)
{
    if (Document* open = documentForURL(path))
        return open;
    try {
        auto contents = DocumentContainer::read(path);
        auto document = m_factory();
        try {
            document->readFromPackage(contents.package);
        } catch (const DocumentError& error) {
            // The document has no file yet and calls itself "Untitled"; the user knows it by the
            // file they opened.
            throw DocumentError(error.operation(), documentName(path), error.cause(), error.detail());
        } catch (const std::exception& error) {
            throw DocumentError::invalid(DocumentError::Operation::open, path,
                "it isn\u2019t an Orvane document or it is damaged", error.what());
        }
        document->m_fileFormat = contents.format;
        setFileURL(*document, path);
        Document& adopted = adopt(std::move(document));
        noteRecentDocument(*adopted.fileURL());
        if (contents.recoveryNote) {
            log.notice("{}", *contents.recoveryNote);
            Alert alert;
            alert.messageText = *contents.recoveryNote;
            alert.buttons = {"OK"};
            alert.style = Alert::Style::informational;
            m_alerts.present(alert, windowOf(adopted), nullptr);
        }
        return &adopted;
    } catch (const DocumentError& error) {
        presentError(error, nullptr);
        return nullptr;
    }
}

void DocumentController::openDocumentWithPanel()
{
    m_panels.chooseDocumentToOpen([this](std::optional<std::filesystem::path> path) {
        if (path)
            openDocument(*path);
    });
}

void DocumentController::setFileURL(Document& document, const std::filesystem::path& path)
{
    auto previous = std::exchange(document.m_fileURL, normalised(path));
    if (previous != document.m_fileURL)
        document.fileURLDidChange();
}

bool DocumentController::write(Document& document, const std::filesystem::path& path,
    DocumentContainer::Format format, Document::SaveOperation operation)
{
    try {
        document.willSave(path, operation);
        FileWrapper package = [&] {
            try {
                return document.packageForSaving();
            } catch (const DocumentError&) {
                throw;
            } catch (const std::exception& error) {
                throw DocumentError::invalid(
                    DocumentError::Operation::save, path, "the document could not be written", error.what());
            }
        }();
        DocumentContainer::write(package, path, format);
        return true;
    } catch (const DocumentError& error) {
        presentError(error, &document);
        return false;
    }
}

bool DocumentController::saveDocument(Document& document, const std::filesystem::path& path,
    DocumentContainer::Format format, Document::SaveOperation operation)
{
    if (!write(document, path, format, operation))
        return false;
    document.m_fileFormat = format;
    setFileURL(document, path);
    document.updateChangeCount(Document::Change::cleared);
    if (auto found = m_autosaves.find(&document); found != m_autosaves.end()) {
        found->second.cancel();
        m_autosaves.erase(found);
    }
    noteRecentDocument(*document.fileURL());
    return true;
}

bool DocumentController::saveCopy(Document& document, const std::filesystem::path& path)
{
    return write(document, path, DocumentContainer::Format::singleFile, Document::SaveOperation::saveTo);
}

void DocumentController::saveDocument(Document& document, Completion completion)
{
    if (!document.fileURL()) {
        saveDocumentAs(document, std::move(completion));
        return;
    }
    const bool saved = saveDocument(document, *document.fileURL(), document.fileFormat());
    if (completion)
        completion(saved);
}

void DocumentController::saveDocumentAs(Document& document, Completion completion)
{
    m_panels.chooseSaveLocation(suggestedName(document), windowOf(document),
        [this, &document, completion = std::move(completion)](std::optional<std::filesystem::path> path) {
            // A folder package stays a folder when saved in its own place; anything else is one file.
            const bool samePlace = path && document.fileURL() && normalised(*path) == *document.fileURL();
            const auto format = samePlace ? document.fileFormat() : DocumentContainer::Format::singleFile;
            const bool saved = path && saveDocument(document, *path, format, Document::SaveOperation::saveAs);
            if (completion)
                completion(saved);
        });
}

void DocumentController::saveDocumentTo(Document& document, Completion completion)
{
    m_panels.chooseSaveLocation(suggestedName(document), windowOf(document),
        [this, &document, completion = std::move(completion)](std::optional<std::filesystem::path> path) {
            const bool saved = path && saveCopy(document, *path);
            if (completion)
                completion(saved);
        });
}

bool DocumentController::revertDocument(Document& document)
{
    if (!document.fileURL())
        return false;
    try {
        const auto contents = DocumentContainer::read(*document.fileURL());
        try {
            document.readFromPackage(contents.package);
        } catch (const DocumentError&) {
            throw;
        } catch (const std::exception& error) {
            throw DocumentError::invalid(DocumentError::Operation::open, *document.fileURL(),
                "it isn\u2019t an Orvane document or it is damaged", error.what());
        }
    } catch (const DocumentError& error) {
        presentError(error, &document);
        return false;
    }
    document.undoManager().removeAllActions();
    document.updateChangeCount(Document::Change::cleared);
    return true;
}

void DocumentController::closeDocument(Document& document, Completion completion)
{
    if (!document.isDocumentEdited()) {
        remove(document);
        if (completion)
            completion(true);
        return;
    }
    Alert alert;
    alert.messageText
        = "Do you want to save the changes made to the document \u201C" + document.displayName() + "\u201D?";
    alert.informativeText = "Your changes will be lost if you don\u2019t save them.";
    alert.buttons = {"Save", "Cancel", "Don\u2019t Save"};
    Document* target = &document;
    m_alerts.present(alert, windowOf(document),
        [this, target, completion = std::move(completion)](AlertResponse response) {
            // The document may have been closed some other way while the alert was up.
            const bool stillOpen = std::any_of(m_documents.begin(), m_documents.end(),
                [&](const auto& each) { return each.get() == target; });
            if (!stillOpen || response.button == 1) {
                if (completion)
                    completion(false);
                return;
            }
            if (response.button == 2) {
                remove(*target);
                if (completion)
                    completion(true);
                return;
            }
            saveDocument(*target, [this, target, completion](bool saved) {
                if (saved)
                    remove(*target);
                if (completion)
                    completion(saved);
            });
        });
}

std::vector<std::filesystem::path> DocumentController::recentDocumentURLs() const
{
    std::vector<std::filesystem::path> result;
    for (const auto& value : m_defaults.arrayValue(recentDocumentsKey).value_or(DefaultsValue::Array {})) {
        const auto* text = value.asString();
        if (!text)
            continue;
        std::error_code code;
        if (std::filesystem::exists(*text, code))
            result.emplace_back(*text);
    }
    return result;
}

void DocumentController::noteRecentDocument(const std::filesystem::path& path)
{
    const std::string entry = normalised(path).string();
    DefaultsValue::Array paths {DefaultsValue(entry)};
    for (const auto& value : m_defaults.arrayValue(recentDocumentsKey).value_or(DefaultsValue::Array {})) {
        const auto* text = value.asString();
        if (text && *text != entry && paths.size() < maximumRecentDocuments)
            paths.push_back(value);
    }
    m_defaults.set(recentDocumentsKey, DefaultsValue(std::move(paths)));
}

void DocumentController::clearRecentDocuments()
{
    m_defaults.remove(recentDocumentsKey);
}

void DocumentController::presentError(const DocumentError& error, const Document* document)
{
    log.error("{}", error.detail());
    Alert alert;
    alert.messageText = error.userMessage();
    alert.buttons = {"OK"};
    alert.style = Alert::Style::critical;
    m_alerts.present(alert, document ? windowOf(*document) : nullptr, nullptr);
}

void DocumentController::scheduleAutosave(Document& document)
{
    if (!document.fileURL() || m_autosaves.contains(&document))
        return;
    Document* target = &document;
    m_autosaves[target] = MainQueue::shared()->after(m_autosaveDelay, [this, target] { autosave(*target); });
}

void DocumentController::autosave(Document& document)
{
    m_autosaves.erase(&document);
    if (document.isDocumentEdited() && document.fileURL())
        saveDocument(document, *document.fileURL(), document.fileFormat(), Document::SaveOperation::autosave);
}

std::string DocumentController::suggestedName(const Document& document) const
{
    return document.displayName() + "." + DocumentContainer::fileExtension;
}

const void* DocumentController::windowOf(const Document& document) const
{
    return m_windowLookup ? m_windowLookup(document) : nullptr;
}

} // namespace platform
