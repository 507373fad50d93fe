// What the symbol browser shows of its session of the active source's icons: the grid, rebuilt when
// the session replaces its icons and extended as pages arrive, and the status note over it
// (connecting, loading, nothing found, why the source failed, with Retry when it failed). It
// follows the session's reports for as long as it lives. Main thread.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <cstddef>
#include <string>

class QLabel;
class QPushButton;

namespace OrvaneAppKit {
class SymbolLibrarySession;
}

namespace OrvaneAppKitWidgets {

class IconSourceActivation;
class IconSourceRetry;
class SymbolGrid;

class SymbolSessionDisplay final {
public:
    // What the display shows in and reads from; all outlive it. The import button is disabled
    // whenever the grid is rebuilt, as no icon is chosen then.
    struct Context {
        SymbolLibrarySession& session;
        const IconSourceActivation& activation;
        SymbolGrid& grid;
        QLabel& status;
        IconSourceRetry& retry;
        QPushButton& importButton;
    };

    explicit SymbolSessionDisplay(Context context);
    ~SymbolSessionDisplay();
    SymbolSessionDisplay(const SymbolSessionDisplay&) = delete;
    SymbolSessionDisplay& operator=(const SymbolSessionDisplay&) = delete;

    // A source's activation began: its connecting shows, without Retry.
    void showConnecting();
    // Shows a message of something that went wrong in the status note.
    void showError(const std::string& message);

private:
    // Shows the note the session's state calls for, or none.
    void showStatus();
    void rebuildGrid();
    void appendToGrid(std::size_t from, std::size_t to);

    Context m_context;
};

} // namespace OrvaneAppKitWidgets
