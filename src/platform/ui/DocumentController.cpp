/*
 * Keeps the open documents and carries out what can be done to their files: create, open, save,
 * copy, move, revert and close. Disk work goes through DocumentContainer, while the autosave
 * policy is told of each step so that the file, the saved version it keeps and the change count
 * stay in agreement. Many operations come in two layers: one asks through a panel or alert and
 * reports to a completion, the other acts at once and returns its result. Before a document's file
 * is written, moved or reread, its autosave in flight is finished first. Alerts are answered
 * later, so their handlers check that the document is still open before using it.
 */
#include "platform/ui/DocumentController.h"

#include "platform/foundation/DocumentFileMessages.h"
#include "platform/foundation/Log.h"
#include "platform/ui/DocumentPath.h"

#include <algorithm>
#include <set>
#include <utility>

namespace platform {

namespace {

const Log log("Documents");

// The one form in which paths are stored on a document and compared. documentForURL, the Save As
// place check and moveDocument rely on both sides having gone through it.
std::filesystem::path normalised(const std::filesystem::path& path)
{
    return DocumentPath::normalised(path);
}

// A file another program wrote more tightly than the document encodes itself (no escaped slashes,
// integral numbers without their fraction) can fit the limits only as it is: opened, it could not
// be saved back. Such a file is refused as reading refuses one past the limits, measured by what a
// save would write.
void checkSavesBack(
    const Document& document, const std::filesystem::path& path, DocumentContainer::Format format)
{
    // Declared outside the try so that the limit check at the end runs out of reach of the catch
    // that swallows encoding errors: its refusal has to get to the caller.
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

// The policy calls back through these functions, so it needs no knowledge of alerts or of the list
// of documents. The two questions get an empty completion because an autosave has nobody waiting
// for the answer.
DocumentController::DocumentController(
    Factory factory, UserDefaults& defaults, AlertPresenter& alerts, FilePanelPresenter& panels)
    : m_factory(std::move(factory))
    , m_defaults(defaults)
    , m_alerts(alerts)
    , m_panels(panels)
    , m_recent(defaults)
    , m_autosave({
          .presentError
          = [this](const DocumentError& error, const Document* document) { presentError(error, document); },
          .package
          = [this](Document& document, const std::filesystem::path& path,
                Document::SaveOperation operation) { return packageToSave(document, path, operation); },
          .askAboutMoveElsewhere = [this](Document& document) { askAboutMoveElsewhere(document, {}); },
          .askAboutChangeElsewhere = [this](Document& document) { askAboutChangeElsewhere(document, {}); },
      })
{
    // File ▸ New shows the new document, as opening one does.
    addAction("newDocument:", [this](UserInterfaceItem*) { newDocument().makeWindowControllers(); });
    addAction("openDocument:", [this](UserInterfaceItem*) { openDocumentWithPanel(); });
    addAction(
        "clearRecentDocuments:", [this](UserInterfaceItem*) { clearRecentDocuments(); },
        [this](UserInterfaceItem&) { return !recentDocumentURLs().empty(); });
}

// The body runs before the members are destroyed, so the documents handed over here are all still
// alive while their last writes are waited for.
DocumentController::~DocumentController()
{
    // Edited documents keep their autosaves, as after a crash, and their saved versions stay in
    // the store.
    m_autosave.shutDown(m_documents);
}

// Untitled documents do not match any path. openDocument uses this to hand back the document
// already open instead of reading its file into a second one, and moveDocument uses it to refuse a
// place another document occupies.
Document* DocumentController::documentForURL(const std::filesystem::path& path) const
{
    const auto wanted = normalised(path);
    for (const auto& document : m_documents) {
        if (document->fileURL() && normalised(*document->fileURL()) == wanted)
            return document.get();
    }
    return nullptr;
}

// No completion is passed, so the outcome of an action is not reported here. After `close` the
// document may be gone already: an unedited one is destroyed before this returns.
void DocumentController::performFileAction(Document& document, Action action)
{
    switch (action) {
    case Action::save:
        saveDocument(document);
        break;
    case Action::saveAs:
        saveDocumentAs(document);
        break;
    case Action::saveTo:
        saveDocumentTo(document);
        break;
    case Action::revertAsking:
        revertDocumentAsking(document);
        break;
    case Action::duplicate:
        duplicateDocument(document);
        break;
    case Action::move:
        moveDocument(document);
        break;
    case Action::close:
        closeDocument(document);
        break;
    }
}

// Takes ownership and connects the document to the controller. The returned reference stays valid
// while the list grows, since the vector moves the owning pointers and not the documents; it ends
// with `remove`.
Document& DocumentController::adopt(std::unique_ptr<Document> document)
{
    Document& adopted = *document;
    adopted.m_controller = this;
    adopted.m_fileActions = this;
    adopted.setNextResponder(this);
    m_documents.push_back(std::move(document));
    // The handler holds a plain reference to the document, so the subscription is kept under the
    // document's address and `remove` erases it before the document is destroyed.
    adopted.changes()
        .subscribe([this, &adopted](Document::Change change) {
            // A cleared document has nothing left to autosave. Saves and reloads send this change,
            // and passing it on would make an autosave due right after them.
            if (change == Document::Change::cleared)
                return;
            m_autosave.documentChanged(adopted);
        })
        .store(m_subscriptions[&adopted]);
    return adopted;
}

// The order matters. The policy first waits for a write in flight, which needs the document alive;
// then the subscription goes, so that a change made in willClose no longer schedules an autosave;
// the erase comes last and destroys the document, leaving the caller's reference dangling.
void DocumentController::remove(Document& document)
{
    m_autosave.closing(document);
    m_subscriptions.erase(&document);
    document.willClose();
    std::erase_if(m_documents, [&](const auto& each) { return each.get() == &document; });
}

// Finds the smallest number no open untitled document uses. With 1 and 3 taken, the loop passes 1
// and stops at 2. A document that has been saved has a file and no longer counts, so its number is
// free again.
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

// Number 1 gives plain "Untitled", number 2 gives "Untitled 2".
void DocumentController::nameUntitled(Document& document, int number)
{
    document.m_untitledNumber = number;
    document.m_untitledName = number == 1 ? "Untitled" : "Untitled " + std::to_string(number);
}

// Creates no window: the menu action does that itself, and other callers decide for themselves.
Document& DocumentController::newDocument()
{
    const int number = nextUntitledNumber();
    auto document = m_factory();
    nameUntitled(*document, number);
    return adopt(std::move(document));
}

// Each autosave is handled on its own: one that cannot be read is set aside and reported, and the
// loop goes on with the next. The result holds just those that opened, still without windows.
std::vector<Document*> DocumentController::reopenUntitledAutosaves()
{
    std::vector<Document*> reopened;
    for (const auto& place : m_autosave.untitledAutosaves()) {
        try {
            const auto contents = DocumentContainer::read(place);
            auto document = m_factory();
            try {
                document->readFromPackage(contents.package);
            } catch (const DocumentError&) {
                // A DocumentError already says what is wrong, so it passes unchanged. Other
                // exceptions are turned into one below, because the outer handler catches nothing
                // else.
                throw;
            } catch (const std::exception& error) {
                throw DocumentError::invalid(DocumentError::Operation::open, place,
                    "it isn’t an Orvane document or it is damaged", error.what());
            }
            // Documents reopened in earlier rounds are adopted by now and count as used, so with
            // no other untitled document open, two autosaves become "Untitled" and "Untitled 2".
            nameUntitled(*document, nextUntitledNumber());
            DocumentAutosave::adoptUntitledAutosave(*document, place);
            // Its changes were never saved anywhere else.
            document->m_changeCount = 1;
            // The change count above was set directly, before `adopt` subscribes, so the document
            // opens edited without a change being announced to the policy.
            reopened.push_back(&adopt(std::move(document)));
        } catch (const DocumentError& error) {
            m_autosave.setAsideUntitledAutosave(place);
            presentError(error, nullptr);
        }
    }
    return reopened;
}

// Returns the document already open for the path, a newly read one, or null once the error was
// shown. The new document is adopted only after every check has passed, so a refused file leaves
// nothing behind in the list. Windows are left to the caller.
Document* DocumentController::openDocument(const std::filesystem::path& path)
{
    if (Document* open = documentForURL(path))
        return open;
    try {
        // This can do more than read: when the document is missing and an interrupted save left a
        // copy beside it, the copy is put back and `recoveryNote` says so.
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
        // Format and path have to be set before the two policy calls that follow, which get only
        // the document and look up its file through it.
        document->m_fileFormat = contents.format;
        setFileURL(*document, path);
        DocumentAutosave::noteFile(*document);
        // A saved version left by an earlier run that autosaved and never got to close: the file
        // still holds that autosave, so the document opens edited with its saved version to go back
        // to; a file changed since makes the saved version stale.
        if (m_autosave.fileHoldsUnsavedAutosave(*document))
            document->m_changeCount = 1;
        Document& adopted = adopt(std::move(document));
        noteRecentDocument(*adopted.fileURL());
        // Shown only now because the alert is attached to the window of the adopted document. The
        // document did open, hence the informational style.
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
    // An empty path means the panel was cancelled.
    m_panels.chooseDocumentToOpen([this](std::optional<std::filesystem::path> path) {
        if (!path)
            return;
        // When set, the opener takes over completely, windows included.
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

// Stores the normalised path and notifies the document only when it differs from the one before.
// The first save of an untitled document therefore notifies it; saving again in the same place
// does not.
void DocumentController::setFileURL(Document& document, const std::filesystem::path& path)
{
    auto previous = std::exchange(document.m_fileURL, normalised(path));
    if (previous != document.m_fileURL)
        document.fileURLDidChange();
}

// Shared by explicit saves and, through the policy's `package` callback, by autosaves. willSave
// comes first so that the document can prepare before its contents are taken. Whatever goes wrong
// in encoding leaves here as a DocumentError, the one type `write` catches.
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

// Writes the file and nothing more: path, format and change count stay as they are, which is what
// lets saveCopy use it. On false the error has been shown already, so callers must not show it
// again.
bool DocumentController::write(Document& document, const std::filesystem::path& path,
    DocumentContainer::Format format, Document::SaveOperation operation)
{
    // A document has at most one write at a time; an autosave still running could otherwise land
    // on the same path after this save.
    m_autosave.finish(document);
    try {
        DocumentContainer::write(packageToSave(document, path, operation), path, format);
        return true;
    } catch (const DocumentError& error) {
        presentError(error, &document);
        return false;
    }
}

// Saves without asking whether the file was moved or changed elsewhere, so the "Save Anyway"
// answers can use it. When the write fails, the document keeps its path, format and unsaved
// changes.
bool DocumentController::saveDocument(Document& document, const std::filesystem::path& path,
    DocumentContainer::Format format, Document::SaveOperation operation)
{
    // Kept as a copy, since setFileURL replaces the document's path further down.
    const auto previous = document.fileURL();
    if (!write(document, path, format, operation))
        return false;
    // What was autosaved into the file it came from was never saved there: that file goes back to
    // its last save when the document now lives elsewhere.
    if (previous && *previous != normalised(path))
        m_autosave.restoreSavedVersion(document);
    // The document may point to the new place only now, because restoreSavedVersion works from the
    // document alone and needs its old file. `saved` in turn needs the new path, and the autosave
    // still due is cancelled last, once the document counts as clean.
    document.m_fileFormat = format;
    setFileURL(document, path);
    m_autosave.saved(document);
    document.updateChangeCount(Document::Change::cleared);
    m_autosave.cancel(document);
    noteRecentDocument(*document.fileURL());
    return true;
}

// Always writes a single file, even for a document that lives in a folder package. The document
// keeps its own file and stays edited.
bool DocumentController::saveCopy(Document& document, const std::filesystem::path& path)
{
    return write(document, path, DocumentContainer::Format::singleFile, Document::SaveOperation::saveTo);
}

// Saves in place after checking that the file is still the one the document knows. The completion,
// if any, gets the outcome once it is settled, which may be after a panel or an alert.
void DocumentController::saveDocument(Document& document, Completion completion)
{
    if (!document.fileURL()) {
        saveDocumentAs(document, std::move(completion));
        return;
    }
    // Takes in the outcome of the document's own autosave before the file is compared, so that it
    // is not mistaken for another application's change.
    m_autosave.finish(document);
    // Asked before the change check, so that a file no longer in its place brings up the question
    // of where to save and not that of whose changes to keep.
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
            // DocumentContainer::write refuses to put a single file over a folder, so a folder
            // package saved onto itself must keep its format. A package at /a/plan stays a folder
            // when saved there and becomes one file when saved as /a/copy.
            const auto format = samePlace ? document.fileFormat() : DocumentContainer::Format::singleFile;
            const bool saved = path && saveDocument(document, *path, format, Document::SaveOperation::saveAs);
            if (completion)
                completion(saved);
        });
}

// True means the copy was written, not that the document is saved: its changes remain unsaved.
void DocumentController::saveDocumentTo(Document& document, Completion completion)
{
    m_panels.chooseSaveLocation(suggestedName(document), windowOf(document),
        [this, &document, completion = std::move(completion)](std::optional<std::filesystem::path> path) {
            const bool saved = path && saveCopy(document, *path);
            if (completion)
                completion(saved);
        });
}

// Copies through an encoded package in memory, so unsaved edits are included and the original's
// file is not touched. Returns null after showing why it failed.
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
    // Comes after `adopt` so that the subscription hears it: the copy exists nowhere on disk yet,
    // and this change gets it autosaved.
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

// Moves the file and keeps the document open on it. A move to the same place succeeds without
// touching the disk; an untitled document gives false with no alert, the other failures are shown.
bool DocumentController::moveDocument(Document& document, const std::filesystem::path& path)
{
    if (!document.fileURL())
        return false;
    const std::filesystem::path from = *document.fileURL();
    const std::filesystem::path to = normalised(path);
    if (to == normalised(from))
        return true;
    // A write still in flight could bring the file back at the old place after the move.
    m_autosave.finish(document);
    if (const Document* other = documentForURL(to); other && other != &document) {
        presentError(DocumentError::invalid(
                         DocumentError::Operation::save, to, "another open document is saved there"),
            &document);
        return false;
    }
    // Must be determined before the next steps, since restoring the saved version and moving the
    // file both alter what the comparison looks at.
    const bool changedElsewhere = fileChangedElsewhere(document);
    // What moves is the file as last saved; the edits stay in the document, as before the move.
    m_autosave.restoreSavedVersion(document);
    std::error_code code;
    std::filesystem::rename(from, to, code);
    if (code == std::errc::cross_device_link) {
        // Another volume: copy beside the destination, put the copy in place, and only then
        // remove the original, so that a failure leaves the document where it was.
        code.clear();
        std::error_code ignored;
        // For /b/plan.orv this is /b/.plan.orv.orvane-move. Being in the destination's folder, it
        // can take its final name by a rename within one volume.
        const auto staging = to.parent_path() / ("." + to.filename().string() + ".orvane-move");
        // Clears what an interrupted move may have left, because the copy fails on files that
        // already exist.
        std::filesystem::remove_all(staging, ignored);
        std::filesystem::copy(from, staging, std::filesystem::copy_options::recursive, code);
        if (!code)
            std::filesystem::rename(staging, to, code);
        // After a failure only the partial copy is removed and the original is still whole. After
        // success the document already lives in the new place, so an error in removing the
        // original does not fail the move.
        if (code)
            std::filesystem::remove_all(staging, ignored);
        else
            std::filesystem::remove_all(from, ignored);
    }
    // Holds the error of the plain rename, or of the copy or second rename when the volumes
    // differ.
    if (code) {
        presentError(DocumentError::fromCode(DocumentError::Operation::save, to, code), &document);
        return false;
    }
    setFileURL(document, to);
    DocumentAutosave::noteMovedFile(document, to, changedElsewhere);
    noteRecentDocument(to);
    // The moved file holds the last save while the document may still have edits, so these need a
    // new autosave in the new place.
    m_autosave.rescheduleIfEdited(document);
    return true;
}

// Reverts without asking. An autosave may have overwritten the file since the last save, so that
// save is put back before the file is read; if this fails, the document keeps its contents.
bool DocumentController::revertDocument(Document& document)
{
    if (!document.fileURL())
        return false;
    if (!m_autosave.putBackLastSave(document))
        return false;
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
    // The handler gets a pointer and looks it up among the open documents before using it.
    m_alerts.present(alert, windowOf(document),
        [this, target, completion = std::move(completion)](AlertResponse response) {
            // The document may have been closed some other way while the question was up.
            const bool reverted = isOpen(target) && response.button == 0 && revertDocument(*target);
            if (completion)
                completion(reverted);
        });
}

// Needs a document with a file; the callers see to that. When reading fails, the undo history and
// change count are left alone and the error is shown.
bool DocumentController::reload(Document& document)
{
    m_autosave.finish(document);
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
    // The undo actions describe steps on the contents just replaced and would no longer fit.
    document.undoManager().removeAllActions();
    m_autosave.reloaded(document);
    document.updateChangeCount(Document::Change::cleared);
    return true;
}

bool DocumentController::fileChangedElsewhere(const Document& document) const
{
    return m_autosave.changedElsewhere(document);
}

// Reached from an explicit save and from the autosave policy. Autosave is suspended first, so that
// it neither overwrites the file nor asks again while the alert is up. The completion gets true
// only for a successful "Save Anyway"; after "Revert" it gets false, so a close waiting for this
// save leaves the document open.
void DocumentController::askAboutChangeElsewhere(Document& document, Completion completion)
{
    m_autosave.suspend(document);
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
                    m_autosave.forgetSavedVersion(*target);
                    // Not revertDocument, which would first put the last save back over what the
                    // other application wrote.
                    reload(*target);
                }
            }
            if (completion)
                completion(saved);
        });
}

bool DocumentController::fileMovedElsewhere(const Document& document) const
{
    return DocumentAutosave::movedElsewhere(document);
}

void DocumentController::askAboutMoveElsewhere(Document& document, Completion completion)
{
    m_autosave.suspend(document);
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
    // The lambda is mutable so that the completion can be moved on to Save As. That branch returns
    // at once, leaving the completion to be called there and not a second time below.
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

// Compares addresses without following the pointer, so it may be given one whose document has been
// destroyed.
bool DocumentController::isOpen(const Document* document) const
{
    return std::any_of(
        m_documents.begin(), m_documents.end(), [&](const auto& each) { return each.get() == document; });
}

// The completion gets true only once the document has been removed, so by then it must not use the
// document. Cancelling, or a save that fails or is cancelled, gives false and keeps the document
// open.
void DocumentController::closeDocument(Document& document, Completion completion)
{
    if (!document.isDocumentEdited()) {
        // Even a clean document can have a file that differs from its last save: an edit is
        // autosaved into it and then undone. Putting the saved version back needs the document, so
        // it comes before the removal.
        m_autosave.restoreSavedVersion(document);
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
                // The discarded changes may already be in the file through an autosave; without
                // this step they would survive there.
                m_autosave.restoreSavedVersion(*target);
                remove(*target);
                if (completion)
                    completion(true);
                return;
            }
            // Saving may bring up a panel or another question, so the removal waits for the
            // outcome. An untitled document, for example, goes through Save As first.
            saveDocument(*target, [this, target, completion](bool saved) {
                if (saved)
                    remove(*target);
                if (completion)
                    completion(saved);
            });
        });
}

// The log gets the technical detail, the alert the message meant for the user. Without a document
// the alert belongs to no window, as for a file that failed to open.
void DocumentController::presentError(const DocumentError& error, const Document* document)
{
    log.error("{}", error.detail());
    Alert alert;
    alert.messageText = error.userMessage();
    alert.buttons = {"OK"};
    alert.style = Alert::Style::critical;
    m_alerts.present(alert, document ? windowOf(*document) : nullptr, nullptr);
}

// A document shown as "Plan" is offered as "Plan.orv".
std::string DocumentController::suggestedName(const Document& document) const
{
    return document.displayName() + "." + DocumentContainer::fileExtension;
}

// Null when no lookup is installed; alerts and panels are then presented without a window.
const void* DocumentController::windowOf(const Document& document) const
{
    return m_windowLookup ? m_windowLookup(document) : nullptr;
}

} // namespace platform
