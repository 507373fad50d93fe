#pragma once

// One document write taken off the main thread: the package, already built from the model on the
// main thread, is packed and written (atomically, as `DocumentContainer::write` does) by a worker.
// Whoever must see the write done before going on (a save of the same file, a close, a quit)
// waits for it, and writes it there and then when no worker has begun it, so that waiting never
// depends on how busy the workers are. The write runs exactly once, whoever runs it.

#include "platform/foundation/FileWrapper.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/DocumentContainer.h"
#include "platform/ui/DocumentError.h"
#include "platform/ui/FileLocation.h"
#include "platform/ui/FileStamp.h"

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {

class BackgroundDocumentWrite : public std::enable_shared_from_this<BackgroundDocumentWrite> {
public:
    struct Outcome {
        // Why the write failed; the old file is then left as it was.
        std::optional<DocumentError> error;
        // The file right after the write (none when it failed or nothing is there).
        std::optional<FileStamp> stamp;
    };

    using Job = std::move_only_function<void()>;
    // Runs a job on some other thread (the task pool in the program).
    using Runner = std::function<void(Job)>;

    // With `expected`, the write fails and writes nothing when the file is no longer there (its
    // folder moved or replaced, or a link put in its place) by the time the worker gets to it.
    BackgroundDocumentWrite(FileWrapper package, std::filesystem::path path, DocumentContainer::Format format,
        std::optional<FileLocation> expected = std::nullopt);
    BackgroundDocumentWrite(const BackgroundDocumentWrite&) = delete;
    BackgroundDocumentWrite& operator=(const BackgroundDocumentWrite&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    // Hands the write to `runner`, once. When a worker has written it, `written` runs on `queue`; a
    // write done by `wait()` tells nobody else.
    void start(const Runner& runner, MainQueue::Work written,
        std::shared_ptr<MainQueue> queue = MainQueue::shared());

    // The outcome once the write is done: written here when no worker has begun it, else waited for.
    const Outcome& wait();
    bool isFinished() const;

private:
    // Writes unless someone else already claimed the write; true when this call wrote it.
    bool runIfUnclaimed();
    void perform();

    // Let go of once written: it may hold the whole model's bytes.
    std::optional<FileWrapper> m_package;
    const std::filesystem::path m_path;
    const DocumentContainer::Format m_format;
    const std::optional<FileLocation> m_expected;
    mutable std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_claimed = false;
    bool m_finished = false;
    Outcome m_outcome;
};

} // namespace platform
