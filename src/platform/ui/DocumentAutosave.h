#pragma once

// The autosave and version policy of the open documents. An edited document is autosaved a while
// after its first change since the last autosave: in place when it has a file, after its last saved
// version was put aside in the version store, and an untitled one into the store, from where the
// next launch can offer it again. It knows the file each document read or wrote last, so that no
// autosave goes over a file changed or moved elsewhere; it asks the File commands what to do then.
//
// The package is built on the main thread and packed and written on a worker; a document has at
// most one write at a time, and whatever else touches its files waits for that write first.

#include "platform/foundation/ScheduledWork.h"
#include "platform/ui/BackgroundDocumentWrite.h"
#include "platform/ui/Document.h"
#include "platform/ui/DocumentError.h"
#include "platform/ui/DocumentVersionStore.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace platform {

class DocumentAutosave final {
public:
    // What the policy asks of whoever keeps the documents.
    struct Context {
        // Shows why something failed, on the document's window when there is one.
        std::function<void(const DocumentError&, const Document*)> presentError;
        // What a write of the document to the path holds, after telling the document; throws
        // DocumentError when it cannot be built.
        std::function<FileWrapper(Document&, const std::filesystem::path&, Document::SaveOperation)> package;
        // Asks what to do about a document whose file was moved or changed elsewhere; its autosave
        // is suspended until then.
        std::function<void(Document&)> askAboutMoveElsewhere;
        std::function<void(Document&)> askAboutChangeElsewhere;
    };

    explicit DocumentAutosave(Context context);
    ~DocumentAutosave();
    DocumentAutosave(const DocumentAutosave&) = delete;
    DocumentAutosave& operator=(const DocumentAutosave&) = delete;

    // Seconds between the first unsaved change and the autosave.
    double delay() const { return m_delay; }
    void setDelay(double seconds) { m_delay = seconds; }
    // Where autosaves are packed and written: the shared task pool unless set.
    void setWriteRunner(BackgroundDocumentWrite::Runner runner) { m_writeRunner = std::move(runner); }
    // Where saved versions and untitled autosaves are kept.
    void setStateFolder(std::filesystem::path folder)
    {
        m_versions = DocumentVersionStore(std::move(folder));
    }
    const DocumentVersionStore& versionStore() const { return m_versions; }

    // The document changed: an autosave comes after the delay unless one is due already.
    void documentChanged(Document& document);
    // Waits for the document's write in flight, if any, and takes in its outcome.
    void finish(Document& document);
    void cancel(Document& document);
    // No autosave until the next save, which asks first.
    void suspend(Document& document);
    // An edited document's edits go into an autosave again, as after a change (its file moved).
    void rescheduleIfEdited(Document& document);

    // Notes the document's file as it is now, as the one it read or wrote.
    static void noteFile(Document& document);
    // The document moved to the path: it lives there now, its stamp kept when the old file had
    // changed elsewhere (so that the next save still asks).
    static void noteMovedFile(Document& document, const std::filesystem::path& path, bool changedElsewhere);
    // Whether the document's file is no longer the one it read or wrote last; its own write in
    // flight does not count.
    bool changedElsewhere(const Document& document) const;
    // Whether the file is no longer where the document read or wrote it last.
    static bool movedElsewhere(const Document& document);

    // Whether the file just opened still holds an autosave of an earlier run that never closed it,
    // so that the document opens edited; a saved version made stale by a later change is dropped.
    bool fileHoldsUnsavedAutosave(const Document& document);
    // The document was saved to its file: the saved version and its untitled autosave go, and
    // autosave starts afresh (the caller cancels the one due once the document is clean).
    void saved(Document& document);
    // The document was read again from its file, which is its last saved state now.
    void reloaded(Document& document);
    // The last save put back into the file before a revert reads it; false after showing why not.
    bool putBackLastSave(Document& document);
    // What is in the file now is the last saved state; the version kept is dropped.
    void forgetSavedVersion(const Document& document);
    // Puts the file back as it was last saved when an autosave wrote over it since.
    void restoreSavedVersion(Document& document);
    void removeUntitledAutosave(Document& document);

    // The untitled autosaves earlier runs left, oldest first.
    std::vector<std::filesystem::path> untitledAutosaves() const { return m_versions.untitledAutosaves(); }
    // The document was read from that untitled autosave, which it goes on autosaving into.
    static void adoptUntitledAutosave(Document& document, const std::filesystem::path& place);
    // An untitled autosave that could not be read, moved out of the way.
    void setAsideUntitledAutosave(const std::filesystem::path& place)
    {
        m_versions.setAsideUntitledAutosave(place);
    }

    // The document closes: its write is done and its untitled autosave goes.
    void closing(Document& document);
    // The documents stay as they are when the program ends: every write is done, and a file back at
    // its saved state is put back as saved. Edited ones keep their autosaves, as after a crash.
    void shutDown(const std::vector<std::unique_ptr<Document>>& documents);

private:
    void schedule(Document& document);
    void autosave(Document& document);
    void autosaveUntitled(Document& document);
    // Builds the package now and leaves the rest to a worker; false after showing why it could not.
    bool start(Document& document, const std::filesystem::path& path, DocumentContainer::Format format);

    Context m_context;
    std::map<const Document*, ScheduledWork> m_scheduled;
    std::map<const Document*, std::shared_ptr<BackgroundDocumentWrite>> m_writes;
    BackgroundDocumentWrite::Runner m_writeRunner;
    // What the work handed back on the main queue checks before it touches the policy.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    double m_delay = 15;
    DocumentVersionStore m_versions {DocumentVersionStore::defaultFolder()};
};

} // namespace platform
