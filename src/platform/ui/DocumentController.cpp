#include "platform/ui/DocumentController.h"

#include "platform/foundation/DocumentFileMessages.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/TaskPool.h"
#include "platform/ui/FileLocation.h"
#include "platform/ui/FileStamp.h"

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

// A file another program wrote more tightly than the document encodes itself (no escaped slashes,
// integral numbers without their fraction) can fit the limits only as it is: opened, it could not
// be saved back. Such a file is refused as reading refuses one past the limits, measured by what a
// save would write.
void checkSavesBack(
    const Document& document, const std::filesystem::path& path, DocumentContainer::Format format)
{
    std::optional<FileWrapper> encoded;
    try {
        encoded = document.packageForSaving();
    } catch (const std::exception&) {
        // What cannot be encoded at all is for the save to report.
        return;
    }
    DocumentContainer::checkSavesBack(*encoded, path, format);
}

} // namespace

DocumentController::DocumentController(
    Factory factory, UserDefaults& defaults, AlertPresenter& alerts, FilePanelPresenter& panels)
    : m_factory(std::move(factory))
    , m_defaults(defaults)
    , m_alerts(alerts)
    , m_panels(panels)
    , m_writeRunner([](BackgroundDocumentWrite::Job job) {
        TaskPool::shared().post(TaskPriority::Utility, std::move(job));
    })
{
    // File ▸ New shows the new document, as opening one does.
    addAction("newDocument:", [this](UserInterfaceItem*) { newDocument().makeWindowControllers(); });
    addAction("openDocument:", [this](UserInterfaceItem*) { openDocumentWithPanel(); });
    addAction(
        "clearRecentDocuments:", [this](UserInterfaceItem*) { clearRecentDocuments(); },
        [this](UserInterfaceItem&) { return !recentDocumentURLs().empty(); });
}

DocumentController::~DocumentController()
{
    m_alive.reset();
    // What autosave still has in flight is written before anything else touches the files.
    for (const auto& document : m_documents)
        finishAutosave(*document);
    for (auto& [document, work] : m_autosaves)
        work.cancel();
    // A document back at its saved state may still have an autosave in its file; edited ones
    // keep theirs, as after a crash, and their saved versions stay in the store.
    for (const auto& document : m_documents)
        if (!document->isDocumentEdited())
            restoreSavedVersion(*document);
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
    adopted.changes()
        .subscribe([this, &adopted](Document::Change change) {
            if (change == Document::Change::cleared)
                return;
            adopted.m_changedSinceAutosave = true;
            scheduleAutosave(adopted);
        })
        .store(m_subscriptions[&adopted]);
    return adopted;
}

void DocumentController::remove(Document& document)
{
    finishAutosave(document);
    cancelAutosave(document);
    removeUntitledAutosave(document);
    m_subscriptions.erase(&document);
    document.willClose();
    std::erase_if(m_documents, [&](const auto& each) { return each.get() == &document; });
}

int DocumentController::nextUntitledNumber() const
{
    std::set<int> used;
    for (const auto& document : m_documents) {
        if (!document->fileURL() && document->m_untitledNumber > 0)
            used.insert(document->m_untitledNumber);
    }
    int number = 1;
    while (used.contains(number))
        ++number;
    return number;
}

void DocumentController::nameUntitled(Document& document, int number)
{
    document.m_untitledNumber = number;
    document.m_untitledName = number == 1 ? "Untitled" : "Untitled " + std::to_string(number);
}

Document& DocumentController::newDocument()
{
    const int number = nextUntitledNumber();
    auto document = m_factory();
    nameUntitled(*document, number);
    return adopt(std::move(document));
}

std::vector<Document*> DocumentController::reopenUntitledAutosaves()
{
    std::vector<Document*> reopened;
    for (const auto& place : m_versions.untitledAutosaves()) {
        try {
            const auto contents = DocumentContainer::read(place);
            auto document = m_factory();
            try {
                document->readFromPackage(contents.package);
            } catch (const DocumentError&) {
                throw;
            } catch (const std::exception& error) {
                throw DocumentError::invalid(DocumentError::Operation::open, place,
                    "it isn’t an Orvane document or it is damaged", error.what());
            }
            nameUntitled(*document, nextUntitledNumber());
            document->m_untitledAutosave = place;
            // Its changes were never saved anywhere else.
            document->m_changeCount = 1;
            reopened.push_back(&adopt(std::move(document)));
        } catch (const DocumentError& error) {
            m_versions.setAsideUntitledAutosave(place);
            presentError(error, nullptr);
        }
    }
    return reopened;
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
        checkSavesBack(*document, path, contents.format);
        document->m_fileFormat = contents.format;
        setFileURL(*document, path);
        noteFile(*document);
        // A saved version left by an earlier run that autosaved and never got to close: the file
        // still holds that autosave, so the document opens edited with its saved version to go back
        // to; a file changed since makes the saved version stale.
        if (const auto& file = *document->fileURL(); m_versions.hasSavedVersion(file)) {
            if (document->m_fileStamp && m_versions.autosavedStamp(file) == document->m_fileStamp)
                document->m_changeCount = 1;
            else
                m_versions.discardSavedVersion(file);
        }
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
        if (!path)
            return;
        if (m_chosenFileOpener) {
            m_chosenFileOpener(*path);
            return;
        }
        // One already open keeps its window; one read now gets its own.
        const bool open = documentForURL(*path) != nullptr;
        if (auto* document = openDocument(*path); document && !open)
            document->makeWindowControllers();
    });
}

void DocumentController::setFileURL(Document& document, const std::filesystem::path& path)
{
    auto previous = std::exchange(document.m_fileURL, normalised(path));
    if (previous != document.m_fileURL)
        document.fileURLDidChange();
}

FileWrapper DocumentController::packageToSave(
    Document& document, const std::filesystem::path& path, Document::SaveOperation operation)
{
    document.willSave(path, operation);
    try {
        return document.packageForSaving();
    } catch (const DocumentError&) {
        throw;
    } catch (const std::exception& error) {
        throw DocumentError::invalid(
            DocumentError::Operation::save, path, "the document could not be written", error.what());
    }
}

bool DocumentController::write(Document& document, const std::filesystem::path& path,
    DocumentContainer::Format format, Document::SaveOperation operation)
{
    finishAutosave(document);
    try {
        DocumentContainer::write(packageToSave(document, path, operation), path, format);
        return true;
    } catch (const DocumentError& error) {
        presentError(error, &document);
        return false;
    }
}

bool DocumentController::saveDocument(Document& document, const std::filesystem::path& path,
    DocumentContainer::Format format, Document::SaveOperation operation)
{
    const auto previous = document.fileURL();
    if (!write(document, path, format, operation))
        return false;
    // What was autosaved into the file it came from was never saved there: that file goes back to
    // its last save when the document now lives elsewhere.
    if (previous && *previous != normalised(path))
        restoreSavedVersion(document);
    document.m_fileFormat = format;
    setFileURL(document, path);
    m_versions.discardSavedVersion(*document.fileURL());
    removeUntitledAutosave(document);
    noteFile(document);
    document.m_changedSinceAutosave = false;
    document.m_autosaveSuspended = false;
    document.updateChangeCount(Document::Change::cleared);
    cancelAutosave(document);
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
    finishAutosave(document);
    if (fileMovedElsewhere(document)) {
        askAboutMoveElsewhere(document, std::move(completion));
        return;
    }
    if (fileChangedElsewhere(document)) {
        askAboutChangeElsewhere(document, std::move(completion));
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

Document* DocumentController::duplicateDocument(Document& document)
{
    auto copy = m_factory();
    try {
        FileWrapper package = document.packageForSaving();
        copy->readFromPackage(package);
    } catch (const DocumentError& error) {
        presentError(error, &document);
        return nullptr;
    } catch (const std::exception& error) {
        presentError(DocumentError::invalid(DocumentError::Operation::save, document.displayName(),
                         "its contents could not be copied", error.what()),
            &document);
        return nullptr;
    }
    copy->m_untitledName = document.displayName() + " copy";
    Document& adopted = adopt(std::move(copy));
    adopted.updateChangeCount(Document::Change::done);
    adopted.makeWindowControllers();
    return &adopted;
}

void DocumentController::moveDocument(Document& document, Completion completion)
{
    if (!document.fileURL()) {
        if (completion)
            completion(false);
        return;
    }
    m_panels.chooseSaveLocation(suggestedName(document), windowOf(document),
        [this, &document, completion = std::move(completion)](std::optional<std::filesystem::path> path) {
            const bool moved = path && moveDocument(document, *path);
            if (completion)
                completion(moved);
        });
}

bool DocumentController::moveDocument(Document& document, const std::filesystem::path& path)
{
    if (!document.fileURL())
        return false;
    const std::filesystem::path from = *document.fileURL();
    const std::filesystem::path to = normalised(path);
    if (to == normalised(from))
        return true;
    finishAutosave(document);
    if (const Document* other = documentForURL(to); other && other != &document) {
        presentError(DocumentError::invalid(
                         DocumentError::Operation::save, to, "another open document is saved there"),
            &document);
        return false;
    }
    const bool changedElsewhere = fileChangedElsewhere(document);
    // What moves is the file as last saved; the edits stay in the document, as before the move.
    restoreSavedVersion(document);
    std::error_code code;
    std::filesystem::rename(from, to, code);
    if (code == std::errc::cross_device_link) {
        // Another volume: copy beside the destination, put the copy in place, and only then
        // remove the original, so that a failure leaves the document where it was.
        code.clear();
        std::error_code ignored;
        const auto staging = to.parent_path() / ("." + to.filename().string() + ".orvane-move");
        std::filesystem::remove_all(staging, ignored);
        std::filesystem::copy(from, staging, std::filesystem::copy_options::recursive, code);
        if (!code)
            std::filesystem::rename(staging, to, code);
        if (code)
            std::filesystem::remove_all(staging, ignored);
        else
            std::filesystem::remove_all(from, ignored);
    }
    if (code) {
        presentError(DocumentError::fromCode(DocumentError::Operation::save, to, code), &document);
        return false;
    }
    setFileURL(document, to);
    if (!changedElsewhere)
        document.m_fileStamp = FileStamp::of(to);
    document.m_fileLocation = FileLocation::of(to);
    noteRecentDocument(to);
    if (document.isDocumentEdited()) {
        document.m_changedSinceAutosave = true;
        scheduleAutosave(document);
    }
    return true;
}

bool DocumentController::revertDocument(Document& document)
{
    if (!document.fileURL())
        return false;
    finishAutosave(document);
    // The last save is in the store when autosave has written over the file since.
    if (m_versions.hasSavedVersion(*document.fileURL())) {
        try {
            m_versions.restoreSavedVersion(*document.fileURL());
        } catch (const DocumentError& error) {
            presentError(error, &document);
            return false;
        }
    }
    return reload(document);
}

void DocumentController::revertDocumentAsking(Document& document, Completion completion)
{
    if (!document.fileURL()) {
        if (completion)
            completion(false);
        return;
    }
    Alert alert;
    alert.messageText = "Revert to the last saved version?";
    alert.informativeText = "Your changes since then will be lost.";
    alert.buttons = {"Revert", "Cancel"};
    alert.buttonRoles = {Alert::ButtonRole::destructive, Alert::ButtonRole::reject};
    Document* target = &document;
    m_alerts.present(alert, windowOf(document),
        [this, target, completion = std::move(completion)](AlertResponse response) {
            // The document may have been closed some other way while the question was up.
            const bool reverted = isOpen(target) && response.button == 0 && revertDocument(*target);
            if (completion)
                completion(reverted);
        });
}

bool DocumentController::reload(Document& document)
{
    finishAutosave(document);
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
    m_versions.discardSavedVersion(*document.fileURL());
    noteFile(document);
    document.m_changedSinceAutosave = false;
    document.m_autosaveSuspended = false;
    cancelAutosave(document);
    document.updateChangeCount(Document::Change::cleared);
    return true;
}

bool DocumentController::fileChangedElsewhere(const Document& document) const
{
    // A file that is gone is for `fileMovedElsewhere`; only one that is there and different is
    // someone else's work.
    if (!document.fileURL())
        return false;
    std::optional<FileStamp> known = document.m_fileStamp;
    // An autosave in flight is the document's own write, not someone else's.
    if (const auto found = m_writes.find(&document); found != m_writes.end()) {
        const auto& outcome = found->second->wait();
        if (!outcome.error && found->second->path() == *document.fileURL())
            known = outcome.stamp;
    }
    if (!known)
        return false;
    const auto now = FileStamp::of(*document.fileURL());
    return now && *now != *known;
}

void DocumentController::askAboutChangeElsewhere(Document& document, Completion completion)
{
    document.m_autosaveSuspended = true;
    cancelAutosave(document);
    Alert alert;
    alert.messageText = "The document \u201C" + document.displayName()
        + "\u201D could not be saved because it was changed by another application.";
    alert.informativeText = "Click Save Anyway to keep your changes and replace the ones made by the other "
                            "application, or click Revert to keep the other application\u2019s changes "
                            "and discard yours.";
    alert.buttons = {"Save Anyway", "Revert", "Cancel"};
    alert.buttonRoles
        = {Alert::ButtonRole::accept, Alert::ButtonRole::destructive, Alert::ButtonRole::reject};
    Document* target = &document;
    m_alerts.present(alert, windowOf(document),
        [this, target, completion = std::move(completion)](AlertResponse response) {
            bool saved = false;
            if (isOpen(target)) {
                if (response.button == 0)
                    saved = saveDocument(*target, *target->fileURL(), target->fileFormat());
                else if (response.button == 1) {
                    // What the other program wrote is now the document's last saved state.
                    m_versions.discardSavedVersion(*target->fileURL());
                    reload(*target);
                }
            }
            if (completion)
                completion(saved);
        });
}

bool DocumentController::fileMovedElsewhere(const Document& document) const
{
    if (!document.fileURL() || !document.m_fileLocation)
        return false;
    return FileLocation::of(*document.fileURL()) != document.m_fileLocation;
}

void DocumentController::noteFile(Document& document)
{
    document.m_fileStamp = FileStamp::of(*document.fileURL());
    document.m_fileLocation = FileLocation::of(*document.fileURL());
}

void DocumentController::askAboutMoveElsewhere(Document& document, Completion completion)
{
    document.m_autosaveSuspended = true;
    cancelAutosave(document);
    Alert alert;
    alert.messageText = "The document \u201C" + document.displayName()
        + "\u201D could not be saved because its file was moved, replaced or deleted.";
    // The folder by its name: the whole path would crowd the alert.
    const auto& file = *document.fileURL();
    alert.informativeText = "\u201C" + file.filename().string() + "\u201D in the folder \u201C"
        + file.parent_path().filename().string()
        + "\u201D is no longer the file you opened. Click Save As\u2026 to choose where to save your "
          "changes, or click Save Anyway to save them there as the folder is now.";
    alert.buttons = {"Save As\u2026", "Save Anyway", "Cancel"};
    alert.buttonRoles = {Alert::ButtonRole::accept, Alert::ButtonRole::other, Alert::ButtonRole::reject};
    Document* target = &document;
    m_alerts.present(alert, windowOf(document),
        [this, target, completion = std::move(completion)](AlertResponse response) mutable {
            if (isOpen(target) && response.button == 0) {
                saveDocumentAs(*target, std::move(completion));
                return;
            }
            const bool saved = isOpen(target) && response.button == 1
                && saveDocument(*target, *target->fileURL(), target->fileFormat());
            if (completion)
                completion(saved);
        });
}

bool DocumentController::isOpen(const Document* document) const
{
    return std::any_of(
        m_documents.begin(), m_documents.end(), [&](const auto& each) { return each.get() == document; });
}

void DocumentController::restoreSavedVersion(Document& document)
{
    finishAutosave(document);
    if (!document.fileURL() || !m_versions.hasSavedVersion(*document.fileURL()))
        return;
    // Put back where the file no longer is, it would land in another folder or bring back a file
    // the user removed; the saved version stays in the store instead.
    if (fileMovedElsewhere(document))
        return;
    try {
        m_versions.restoreSavedVersion(*document.fileURL());
        noteFile(document);
    } catch (const DocumentError& error) {
        // The saved version stays in the store, and the next open of the file finds it.
        presentError(error, &document);
    }
}

void DocumentController::removeUntitledAutosave(Document& document)
{
    finishAutosave(document);
    if (auto place = std::exchange(document.m_untitledAutosave, std::nullopt)) {
        std::error_code ignored;
        std::filesystem::remove(*place, ignored);
    }
}

void DocumentController::cancelAutosave(Document& document)
{
    if (auto found = m_autosaves.find(&document); found != m_autosaves.end()) {
        found->second.cancel();
        m_autosaves.erase(found);
    }
}

void DocumentController::closeDocument(Document& document, Completion completion)
{
    if (!document.isDocumentEdited()) {
        restoreSavedVersion(document);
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
    alert.buttonRoles
        = {Alert::ButtonRole::accept, Alert::ButtonRole::reject, Alert::ButtonRole::destructive};
    Document* target = &document;
    m_alerts.present(alert, windowOf(document),
        [this, target, completion = std::move(completion)](AlertResponse response) {
            // The document may have been closed some other way while the alert was up.
            if (!isOpen(target) || response.button == 1) {
                if (completion)
                    completion(false);
                return;
            }
            if (response.button == 2) {
                restoreSavedVersion(*target);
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
    if (m_recentObserver)
        m_recentObserver(normalised(path));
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
    if (document.m_autosaveSuspended || m_autosaves.contains(&document))
        return;
    Document* target = &document;
    m_autosaves[target] = MainQueue::shared()->after(m_autosaveDelay, [this, target] { autosave(*target); });
}

void DocumentController::autosave(Document& document)
{
    m_autosaves.erase(&document);
    // One write at a time: the one in flight schedules the next when it is done.
    if (m_writes.contains(&document))
        return;
    if (!document.m_changedSinceAutosave || document.m_autosaveSuspended)
        return;
    if (!document.fileURL()) {
        autosaveUntitled(document);
        return;
    }
    const std::filesystem::path file = *document.fileURL();
    if (fileMovedElsewhere(document)) {
        askAboutMoveElsewhere(document, {});
        return;
    }
    if (fileChangedElsewhere(document)) {
        askAboutChangeElsewhere(document, {});
        return;
    }
    document.m_changedSinceAutosave = false;
    if (!document.isDocumentEdited()) {
        // Undone back to the last save: the file becomes that save again.
        restoreSavedVersion(document);
        return;
    }
    try {
        std::error_code code;
        if (!m_versions.hasSavedVersion(file) && std::filesystem::exists(file, code))
            m_versions.keepSavedVersion(file);
    } catch (const DocumentError& error) {
        // Without its saved version put aside, the file is not written over; the next save asks.
        document.m_autosaveSuspended = true;
        presentError(error, &document);
        return;
    }
    if (!startAutosave(document, file, document.fileFormat()))
        document.m_autosaveSuspended = true;
}

void DocumentController::autosaveUntitled(Document& document)
{
    document.m_changedSinceAutosave = false;
    if (!document.isDocumentEdited()) {
        // Nothing in it is worth offering after a crash.
        removeUntitledAutosave(document);
        return;
    }
    if (!document.m_untitledAutosave)
        document.m_untitledAutosave = m_versions.newUntitledAutosavePath();
    std::error_code code;
    std::filesystem::create_directories(document.m_untitledAutosave->parent_path(), code);
    if (!startAutosave(document, *document.m_untitledAutosave, DocumentContainer::Format::singleFile))
        document.m_autosaveSuspended = true;
}

bool DocumentController::startAutosave(
    Document& document, const std::filesystem::path& path, DocumentContainer::Format format)
{
    std::shared_ptr<BackgroundDocumentWrite> write;
    try {
        // Written into the document's own file, the write checks that the file is still where it was.
        const bool ownFile = document.fileURL() && *document.fileURL() == path;
        write = std::make_shared<BackgroundDocumentWrite>(
            packageToSave(document, path, Document::SaveOperation::autosave), path, format,
            ownFile ? document.m_fileLocation : std::nullopt);
    } catch (const DocumentError& error) {
        presentError(error, &document);
        return false;
    }
    Document* target = &document;
    m_writes[target] = write;
    write->start(
        m_writeRunner, [this, alive = std::weak_ptr(m_alive), target, written = std::weak_ptr(write)] {
            if (!alive.lock())
                return;
            // Taken in already when something waited for it.
            const auto found = m_writes.find(target);
            if (found != m_writes.end() && found->second == written.lock())
                finishAutosave(*target);
        });
    return true;
}

void DocumentController::finishAutosave(Document& document)
{
    const auto found = m_writes.find(&document);
    if (found == m_writes.end())
        return;
    const auto write = std::move(found->second);
    m_writes.erase(found);
    const auto& outcome = write->wait();
    if (outcome.error) {
        // As after any failed autosave: the next save asks.
        document.m_autosaveSuspended = true;
        presentError(*outcome.error, &document);
        return;
    }
    if (document.fileURL() && *document.fileURL() == write->path()) {
        document.m_fileStamp = outcome.stamp;
        if (outcome.stamp)
            m_versions.noteAutosaved(write->path(), *outcome.stamp);
    }
    // Edits made while it was written go into the next autosave.
    if (document.m_changedSinceAutosave)
        scheduleAutosave(document);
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
