/*
 * Mirrors the session's state into the grid and the status label. The session's callbacks drive
 * it: a replacement clears the grid and appends all entries again, a new page appends its own
 * range, and both paths end in showStatus, which chooses the note from the error, loading and
 * entry state.
 */
#include "OrvaneAppKitWidgets/Library/SymbolSessionDisplay.h"

#include "OrvaneAppKit/SymbolLibrary/SymbolLibrarySession.h"
#include "OrvaneAppKitWidgets/Library/IconSourceActivation.h"
#include "OrvaneAppKitWidgets/Library/IconSourceRetry.h"
#include "OrvaneAppKitWidgets/Library/SymbolGrid.h"

#include <QLabel>
#include <QPushButton>
#include <utility>

namespace OrvaneAppKitWidgets {

using namespace KQIconSourceContract;

SymbolSessionDisplay::SymbolSessionDisplay(Context context)
    : m_context(context)
{
    auto& session = m_context.session;
    session.onReplace = [this] { rebuildGrid(); };
    session.onAppend
        = [this](std::pair<std::size_t, std::size_t> range) { appendToGrid(range.first, range.second); };
    session.onStatusChange = [this] { showStatus(); };
}

SymbolSessionDisplay::~SymbolSessionDisplay()
{
    // The callbacks capture this object and the session outlives it, so they must be cleared here
    // or a later report would call into a destroyed display.
    auto& session = m_context.session;
    session.onReplace = nullptr;
    session.onAppend = nullptr;
    session.onStatusChange = nullptr;
}

void SymbolSessionDisplay::showConnecting()
{
    m_context.status.setText("Connecting\u2026");
    m_context.status.show();
    m_context.retry.button()->hide();
}

void SymbolSessionDisplay::showError(const std::string& message)
{
    m_context.status.setText(QString::fromStdString(message));
    m_context.status.show();
}

void SymbolSessionDisplay::showStatus()
{
    const auto& session = m_context.session;
    const auto& activation = m_context.activation;
    IconSourceRetry& retry = m_context.retry;
    QLabel& status = m_context.status;
    const auto& state = session.state();
    // An error comes before all other states and leaves the note to the retry helper; returning
    // here also keeps answered() from being called for a failed source.
    if (state.errorMessage) {
        retry.showFailure(QString::fromStdString(*state.errorMessage));
        return;
    }
    // Called before failedSourceID is read, so that the choice below already takes this answer
    // into account.
    if (!state.isLoadingFirstPage)
        retry.answered();
    const bool failed = retry.failedSourceID().has_value();
    retry.button()->setVisible(failed);
    // A local source answers at once: its old icons stay until the new page replaces them.
    const bool remote = session.latency() == IconSourceLatency::remote;
    if (state.isLoadingFirstPage && state.entries.empty() && (remote || !activation.provider())) {
        status.setText("Loading\u2026");
        status.show();
    } else if (!state.isLoadingFirstPage && state.entries.empty() && activation.provider()) {
        const bool searches
            = activation.descriptor() && activation.descriptor()->capabilities.supportsTextSearch;
        status.setText(QString::fromStdString(session.emptyGridMessage(searches)));
        status.show();
    } else if (!failed) {
        // Reached with icons in the grid, or while a local source loads its first page into an
        // empty one. A failure that still stands keeps its note.
        status.hide();
    }
}

void SymbolSessionDisplay::rebuildGrid()
{
    m_context.grid.clear();
    m_context.importButton.setEnabled(false);
    appendToGrid(0, m_context.session.state().entries.size());
}

void SymbolSessionDisplay::appendToGrid(std::size_t from, std::size_t to)
{
    m_context.grid.append(m_context.session.state().entries, from, to);
    showStatus();
}

} // namespace OrvaneAppKitWidgets
