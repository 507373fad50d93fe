#pragma once

// The desktop's own list of recently used files ($XDG_DATA_HOME/recently-used.xbel, XBEL with
// freedesktop.org's bookmark metadata), which file choosers and launchers show: a
// document this program opens or saves is added there too, beside its own recent documents. The
// entries of other programs are kept as they were; a list that cannot be read as XBEL is left
// alone rather than rewritten.

#include <QDateTime>
#include <filesystem>
#include <string>

namespace platform {

class QtRecentlyUsedFiles {
public:
    struct Application {
        std::string name;
        // The command the desktop runs to open the file again, with %u for its address.
        std::string exec;
    };

    // $XDG_DATA_HOME/recently-used.xbel, else ~/.local/share/recently-used.xbel.
    static std::filesystem::path standardList();

    // How long an add waits for another program's hold on the list before it gives up.
    static constexpr int lockWaitMilliseconds = 500;

    // Adds the file, or moves its entry up as visited now and counts one more use by the program.
    // Holds the list's lock ("recently-used.xbel.lock" beside it) from the read to the write; a
    // list that is a link is written where the link points. False when the list could not be
    // locked, read or written.
    static bool add(const std::filesystem::path& list, const std::filesystem::path& file,
        const std::string& mimeType, const Application& application,
        const QDateTime& now = QDateTime::currentDateTimeUtc());
};

} // namespace platform
