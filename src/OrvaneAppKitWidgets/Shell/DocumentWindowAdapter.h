// The document window of the window module as the shell uses it: its controller starts the
// responder chain, followed by the commands the shell adds (undo and redo on the window's history,
// zoom, full screen, closing once the current event is over) and then the document. The window's
// close button closes the document, asking about unsaved changes first. The window's compatibility
// indicator follows the document's compile side and its sync dot the document's asset-catalog
// state. Main thread.
#pragma once

#include "OrvaneAppKitWidgets/DocumentWindow/ShellWindow.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QObject>
#include <memory>
#include <vector>

namespace OrvaneAppKitWidgets {

class OrvaneWindowController;

class DocumentWindowAdapter final : public QObject, public ShellWindow, public platform::Responder {
public:
    DocumentWindowAdapter(OrvaneDocument& document, std::shared_ptr<OrvaneViewModel> viewModel);
    ~DocumentWindowAdapter() override;

    const std::shared_ptr<OrvaneWindowController>& controller() const { return m_controller; }

    // Destroys the windows of adapters already gone, which otherwise wait for the next event
    // turn; the application calls it before the Qt application object ends.
    static void releasePendingWindows();

    // ShellWindow
    QMainWindow* mainWindow() const override;
    platform::Responder& firstResponder() override;
    std::shared_ptr<OrvaneViewModel> viewModel() const override { return m_viewModel; }
    void refreshTitle() override;

    // DocumentWindow
    void present() override;
    void showWarnings(const std::vector<OrvaneWarning>& warnings) override;
    void syncControls() override;
    void refreshSyncStatusDot() override;
    void beginActivity(bool syncing) override;
    void setProgress(double fraction) override;
    void endActivity() override;
    void activityFinished(const std::string& message) override;
    void setActivityCanceller(std::function<void()> cancel) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static std::vector<std::shared_ptr<OrvaneWindowController>>& pendingControllers();
    void requestClose();

    OrvaneDocument& m_document;
    std::shared_ptr<OrvaneViewModel> m_viewModel;
    std::shared_ptr<OrvaneWindowController> m_controller;
    // Cleared when the document lets go of the window, so that a pending close does nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace OrvaneAppKitWidgets
