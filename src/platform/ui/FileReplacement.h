#pragma once

// Puts new bytes in place of a document file so that a crash or a kill at any moment leaves either
// the old file or the new one on disk, whole: the bytes go to a temporary sibling
// ".<name>.orvane-save-<pid>-<n>", which is flushed to disk with its folder and then renamed over
// the document, and the folder is flushed again. An existing document keeps its permissions.

#include "platform/foundation/Data.h"

#include <filesystem>
#include <functional>
#include <span>

namespace platform {

class FileReplacement {
public:
    // The points a replacement passes, in order; tests stop a process at each of them.
    enum class Step { createdTemporary, wroteHalf, wroteAll, flushedTemporary, renamed, flushedFolder };
    using StepObserver = std::function<void(Step)>;

    // DocumentError (save) on failure; the document is then unchanged and the temporary gone.
    static void replace(const std::filesystem::path& document, std::span<const std::uint8_t> bytes);

    // The temporary sibling's name for this process's n-th save.
    static std::filesystem::path temporarySibling(const std::filesystem::path& document, unsigned long n);

    // Called at each step of every replacement in the process; for tests.
    static void setStepObserverForTesting(StepObserver observer);
};

} // namespace platform
