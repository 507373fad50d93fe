// A document window as the application keeps it: every call passes to the window it wraps, and the
// application is told when the document lets go of it.
#pragma once

#include "OrvaneAppKitWidgets/DocumentWindow/ShellWindow.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/foundation/Cancellable.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace OrvaneAppKitWidgets {

// Shares ownership of one window and runs a callback from its own destructor, so it is the end of
// the wrapper, not of the wrapped window, that sends the notice.
class TrackedWindow final : public ShellWindow {
public:
    // Neither argument may be empty: the forwarding calls dereference the window unchecked, and
    // the destructor calls gone unchecked.
    TrackedWindow(std::shared_ptr<ShellWindow> window, std::function<void()> gone)
        : m_window(std::move(window))
        , m_gone(std::move(gone))
    {
    }
    // The body runs before the members are destroyed, so window and subscriptions still exist
    // during the callback. The callback must not throw: an exception leaving this destructor ends
    // the program.
    ~TrackedWindow() override { m_gone(); }

    QMainWindow* mainWindow() const override { return m_window->mainWindow(); }
    platform::Responder& firstResponder() override { return m_window->firstResponder(); }
    std::shared_ptr<OrvaneViewModel> viewModel() const override { return m_window->viewModel(); }
    void refreshTitle() override { m_window->refreshTitle(); }
    void present() override { m_window->present(); }
    void showWarnings(const std::vector<OrvaneWarning>& warnings) override
    {
        m_window->showWarnings(warnings);
    }
    void syncControls() override { m_window->syncControls(); }
    void refreshSyncStatusDot() override { m_window->refreshSyncStatusDot(); }
    void beginActivity(bool syncing) override { m_window->beginActivity(syncing); }
    void setProgress(double fraction) override { m_window->setProgress(fraction); }
    void endActivity() override { m_window->endActivity(); }
    void activityFinished(const std::string& message) override { m_window->activityFinished(message); }
    void setActivityCanceller(std::function<void()> cancel) override
    {
        m_window->setActivityCanceller(std::move(cancel));
    }

    // The window it wraps.
    const std::shared_ptr<ShellWindow>& window() const { return m_window; }

    // Declared before m_window, so destroyed after the wrapper has released its share of the
    // window.
    std::vector<platform::Cancellable> subscriptions;

private:
    // Another holder of this pointer, perhaps one copied from window(), keeps the window alive
    // past the wrapper.
    std::shared_ptr<ShellWindow> m_window;
    std::function<void()> m_gone;
};

} // namespace OrvaneAppKitWidgets
