#include "platform/ui/DocumentAutosave.h"

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/TaskPool.h"
#include "platform/ui/FileLocation.h"
#include "platform/ui/FileStamp.h"

#include <system_error>
#include <utility>

namespace platform {

DocumentAutosave::DocumentAutosave(Context context)
    : m_context(std::move(context))
    , m_writeRunner([](BackgroundDocumentWrite::Job job) {
        TaskPool::shared().post(TaskPriority::Utility, std::move(job));
    })
{
}

DocumentAutosave::~DocumentAutosave()
{
    m_alive.reset();
    for (auto& [document, work] : m_scheduled)
        work.cancel();
}

void DocumentAutosave::shutDown(const std::vector<std::unique_ptr<Document>>& documents)
{
    m_alive.reset();
    // What is still in flight is written before anything else touches the files.
    for (const auto& document : documents)
        finish(*document);
    for (auto& [document, work] : m_scheduled)
        work.cancel();
    // A document back at its saved state may still have an autosave in its file.
    for (const auto& document : documents)
        if (!document->isDocumentEdited())
            restoreSavedVersion(*document);
}

void DocumentAutosave::documentChanged(Document& document)
{
    document.m_changedSinceAutosave = true;
    schedule(document);
}

void DocumentAutosave::rescheduleIfEdited(Document& document)
{
    if (document.isDocumentEdited())
        documentChanged(document);
}

void DocumentAutosave::suspend(Document& document)
{
    document.m_autosaveSuspended = true;
    cancel(document);
}

void DocumentAutosave::cancel(Document& document)
{
    if (auto found = m_scheduled.find(&document); found != m_scheduled.end()) {
        found->second.cancel();
        m_scheduled.erase(found);
    }
}

void DocumentAutosave::noteFile(Document& document)
{
    document.m_fileStamp = FileStamp::of(*document.fileURL());
    document.m_fileLocation = FileLocation::of(*document.fileURL());
}

void DocumentAutosave::noteMovedFile(
    Document& document, const std::filesystem::path& path, bool changedElsewhere)
{
    if (!changedElsewhere)
        document.m_fileStamp = FileStamp::of(path);
    document.m_fileLocation = FileLocation::of(path);
}

bool DocumentAutosave::changedElsewhere(const Document& document) const
{
    // A file that is gone is for `movedElsewhere`; only one that is there and different is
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

bool DocumentAutosave::movedElsewhere(const Document& document)
{
    if (!document.fileURL() || !document.m_fileLocation)
        return false;
    return FileLocation::of(*document.fileURL()) != document.m_fileLocation;
}

bool DocumentAutosave::fileHoldsUnsavedAutosave(const Document& document)
{
    const auto& file = *document.fileURL();
    if (!m_versions.hasSavedVersion(file))
        return false;
    if (document.m_fileStamp && m_versions.autosavedStamp(file) == document.m_fileStamp)
        return true;
    m_versions.discardSavedVersion(file);
    return false;
}

void DocumentAutosave::saved(Document& document)
{
    m_versions.discardSavedVersion(*document.fileURL());
    removeUntitledAutosave(document);
    noteFile(document);
    document.m_changedSinceAutosave = false;
    document.m_autosaveSuspended = false;
}

void DocumentAutosave::reloaded(Document& document)
{
    m_versions.discardSavedVersion(*document.fileURL());
    noteFile(document);
    document.m_changedSinceAutosave = false;
    document.m_autosaveSuspended = false;
    cancel(document);
}

bool DocumentAutosave::putBackLastSave(Document& document)
{
    finish(document);
    // The last save is in the store when autosave has written over the file since.
    if (!m_versions.hasSavedVersion(*document.fileURL()))
        return true;
    try {
        m_versions.restoreSavedVersion(*document.fileURL());
        return true;
    } catch (const DocumentError& error) {
        m_context.presentError(error, &document);
        return false;
    }
}

void DocumentAutosave::forgetSavedVersion(const Document& document)
{
    m_versions.discardSavedVersion(*document.fileURL());
}

void DocumentAutosave::restoreSavedVersion(Document& document)
{
    finish(document);
    if (!document.fileURL() || !m_versions.hasSavedVersion(*document.fileURL()))
        return;
    // Put back where the file no longer is, it would land in another folder or bring back a file
    // the user removed; the saved version stays in the store instead.
    if (movedElsewhere(document))
        return;
    try {
        m_versions.restoreSavedVersion(*document.fileURL());
        noteFile(document);
    } catch (const DocumentError& error) {
        // The saved version stays in the store, and the next open of the file finds it.
        m_context.presentError(error, &document);
    }
}

void DocumentAutosave::removeUntitledAutosave(Document& document)
{
    finish(document);
    if (auto place = std::exchange(document.m_untitledAutosave, std::nullopt)) {
        std::error_code ignored;
        std::filesystem::remove(*place, ignored);
    }
}

void DocumentAutosave::adoptUntitledAutosave(Document& document, const std::filesystem::path& place)
{
    document.m_untitledAutosave = place;
}

void DocumentAutosave::closing(Document& document)
{
    finish(document);
    cancel(document);
    removeUntitledAutosave(document);
}

void DocumentAutosave::schedule(Document& document)
{
    if (document.m_autosaveSuspended || m_scheduled.contains(&document))
        return;
    Document* target = &document;
    m_scheduled[target] = MainQueue::shared()->after(m_delay, [this, target] { autosave(*target); });
}

void DocumentAutosave::autosave(Document& document)
{
    m_scheduled.erase(&document);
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
    if (movedElsewhere(document)) {
        m_context.askAboutMoveElsewhere(document);
        return;
    }
    if (changedElsewhere(document)) {
        m_context.askAboutChangeElsewhere(document);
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
        m_context.presentError(error, &document);
        return;
    }
    if (!start(document, file, document.fileFormat()))
        document.m_autosaveSuspended = true;
}

void DocumentAutosave::autosaveUntitled(Document& document)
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
    if (!start(document, *document.m_untitledAutosave, DocumentContainer::Format::singleFile))
        document.m_autosaveSuspended = true;
}

bool DocumentAutosave::start(
    Document& document, const std::filesystem::path& path, DocumentContainer::Format format)
{
    std::shared_ptr<BackgroundDocumentWrite> write;
    try {
        // Written into the document's own file, the write checks that the file is still where it was.
        const bool ownFile = document.fileURL() && *document.fileURL() == path;
        write = std::make_shared<BackgroundDocumentWrite>(
            m_context.package(document, path, Document::SaveOperation::autosave), path, format,
            ownFile ? document.m_fileLocation : std::nullopt);
    } catch (const DocumentError& error) {
        m_context.presentError(error, &document);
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
                finish(*target);
        });
    return true;
}

void DocumentAutosave::finish(Document& document)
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
        m_context.presentError(*outcome.error, &document);
        return;
    }
    if (document.fileURL() && *document.fileURL() == write->path()) {
        document.m_fileStamp = outcome.stamp;
        if (outcome.stamp)
            m_versions.noteAutosaved(write->path(), *outcome.stamp);
    }
    // Edits made while it was written go into the next autosave.
    if (document.m_changedSinceAutosave)
        schedule(document);
}

} // namespace platform
