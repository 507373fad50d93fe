/*
 * Writes one document package once, on whichever thread claims it first: the job given to the
 * runner by start(), or a caller of wait(). The mutex guards the claimed and finished flags, while
 * the outcome is filled in by the claiming thread and read by others only after it is finished.
 */
#include "platform/ui/BackgroundDocumentWrite.h"

#include <exception>
#include <new>
#include <utility>

namespace platform {

BackgroundDocumentWrite::BackgroundDocumentWrite(FileWrapper package, std::filesystem::path path,
    DocumentContainer::Format format, std::optional<FileLocation> expected)
    : m_package(std::move(package))
    , m_path(std::move(path))
    , m_format(format)
    , m_expected(std::move(expected))
{
}

void BackgroundDocumentWrite::start(
    const Runner& runner, MainQueue::Work written, std::shared_ptr<MainQueue> queue)
{
    // The job shares ownership, so the write survives its creator letting go; the object must
    // therefore be held by a shared_ptr.
    runner([write = shared_from_this(), written = std::move(written), queue = std::move(queue)]() mutable {
        if (write->runIfUnclaimed() && written)
            queue->async(std::move(written));
    });
}

const BackgroundDocumentWrite::Outcome& BackgroundDocumentWrite::wait()
{
    if (!runIfUnclaimed()) {
        std::unique_lock lock(m_mutex);
        // The predicate also covers a write that finished before this wait began.
        m_done.wait(lock, [this] { return m_finished; });
    }
    return m_outcome;
}

bool BackgroundDocumentWrite::isFinished() const
{
    std::lock_guard lock(m_mutex);
    return m_finished;
}

bool BackgroundDocumentWrite::runIfUnclaimed()
{
    {
        std::lock_guard lock(m_mutex);
        // Testing and setting under one lock lets only one caller through.
        if (std::exchange(m_claimed, true))
            return false;
    }
    // Runs without the lock, so isFinished() does not block during the write.
    perform();
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so that a waiter cannot miss the notification and sees the complete
        // outcome.
        m_finished = true;
    }
    m_done.notify_all();
    return true;
}

void BackgroundDocumentWrite::perform()
{
    try {
        // Checked just before writing; the throw is caught below and becomes the outcome's error.
        if (m_expected && FileLocation::of(m_path) != m_expected)
            throw DocumentError::invalid(DocumentError::Operation::save, m_path,
                "its file was moved, replaced or deleted while it was being saved");
        DocumentContainer::write(*m_package, m_path, m_format);
        m_outcome.stamp = FileStamp::of(m_path);
    } catch (const DocumentError& error) {
        m_outcome.error = error;
    } catch (const std::bad_alloc&) {
        m_outcome.error = DocumentError::invalid(
            DocumentError::Operation::save, m_path, "there isn\u2019t enough memory to save it");
    } catch (const std::exception& error) {
        m_outcome.error = DocumentError::invalid(
            DocumentError::Operation::save, m_path, "the document could not be written", error.what());
    }
    // Reached after a caught failure too, so the package is released either way.
    m_package.reset();
}

} // namespace platform
