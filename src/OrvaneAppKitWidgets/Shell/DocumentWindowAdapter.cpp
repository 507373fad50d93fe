#include "OrvaneAppKitWidgets/Shell/DocumentWindowAdapter.h"

#include "KQCanvasAppKit/CanvasScrollView.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Inspection/DocumentKeys.h"
#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKitWidgets/DocumentWindow/OrvaneWindowController.h"
#include "platform/ui/DocumentController.h"
#include "platform/ui/MenuItem.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QTimer>

namespace OrvaneAppKitWidgets {

namespace {

// "Undo" or "Redo" followed by the name of the step it would take, when the step has one.
std::string stepTitle(std::string verb, const std::string& name)
{
    if (!name.empty())
        verb += ' ' + name;
    return verb;
}

} // namespace

DocumentWindowAdapter::DocumentWindowAdapter(
    OrvaneDocument& document, std::shared_ptr<OrvaneViewModel> viewModel)
    : m_document(document)
    , m_viewModel(std::move(viewModel))
{
    OrvaneWindowController::Options options;
    if (auto* editor = document.editor().get())
        options.compileHost = editor->compileHost();
    // The document owns this adapter, but the window controller outlives both by a turn of the
    // event loop (releasePendingWindows): once the document lets go of its window, the controller
    // asks it nothing more, whatever its window hears meanwhile.
    OrvaneDocument* owner = &document;
    options.needsAssetCatalogSync = [owner, alive = std::weak_ptr<bool>(m_alive)] {
        const auto flag = alive.lock();
        return flag && *flag && owner->hasAssetCatalog() && owner->assetCatalogNeedsSync();
    };
    m_controller = OrvaneWindowController::make(m_viewModel, options);
    m_controller->setNextResponder(this);
    setNextResponder(&document);
    m_controller->window()->installEventFilter(this);

    auto* controller = m_controller.get();
    addAction(
        "undo:",
        [controller](platform::UserInterfaceItem*) {
            if (auto* undo = controller->undoManager())
                undo->undo();
        },
        [controller](platform::UserInterfaceItem& item) {
            auto* undo = controller->undoManager();
            // The menu names the step it would undo, as the undo manager has it now.
            if (auto* menuItem = dynamic_cast<platform::MenuItem*>(&item))
                menuItem->setTitle(stepTitle("Undo", undo ? undo->undoActionName() : std::string()));
            return undo && undo->canUndo();
        });
    addAction(
        "redo:",
        [controller](platform::UserInterfaceItem*) {
            if (auto* undo = controller->undoManager())
                undo->redo();
        },
        [controller](platform::UserInterfaceItem& item) {
            auto* undo = controller->undoManager();
            if (auto* menuItem = dynamic_cast<platform::MenuItem*>(&item))
                menuItem->setTitle(stepTitle("Redo", undo ? undo->redoActionName() : std::string()));
            return undo && undo->canRedo();
        });
    addAction("zoomIn:", [controller](platform::UserInterfaceItem*) { controller->scrollView().zoomIn(); });
    addAction("zoomOut:", [controller](platform::UserInterfaceItem*) { controller->scrollView().zoomOut(); });
    addAction("zoomToActualSize:",
        [controller](platform::UserInterfaceItem*) { controller->scrollView().zoomToActualSize(); });
    addAction(
        "zoomToFit:", [controller](platform::UserInterfaceItem*) { controller->scrollView().zoomToFit(); });
    addAction("zoomToSelection:",
        [controller](platform::UserInterfaceItem*) { controller->scrollView().zoomToSelection(); });
    addAction("toggleFullScreen:", [controller](platform::UserInterfaceItem*) {
        controller->window()->setWindowState(controller->window()->windowState() ^ Qt::WindowFullScreen);
    });
    addAction("performMiniaturize:",
        [controller](platform::UserInterfaceItem*) { controller->window()->showMinimized(); });
    addAction("performZoom:", [controller](platform::UserInterfaceItem*) {
        controller->window()->setWindowState(controller->window()->windowState() ^ Qt::WindowMaximized);
    });
    addAction("performClose:", [this](platform::UserInterfaceItem*) { requestClose(); });
    refreshTitle();
}

DocumentWindowAdapter::~DocumentWindowAdapter()
{
    *m_alive = false;
    if (auto* window = m_controller->window()) {
        window->removeEventFilter(this);
        window->hide();
    }
    // The window may be handling the event that closed its document: it goes once that is over.
    // The controller waits in a list of our own rather than in the timer's closure: a timer
    // still pending when the application ends is destroyed inside Qt's posted-event cleanup, and
    // a window destroyed there waits for the lock that cleanup holds.
    pendingControllers().push_back(std::move(m_controller));
    QTimer::singleShot(0, [] { releasePendingWindows(); });
}

std::vector<std::shared_ptr<OrvaneWindowController>>& DocumentWindowAdapter::pendingControllers()
{
    static std::vector<std::shared_ptr<OrvaneWindowController>> pending;
    return pending;
}

void DocumentWindowAdapter::releasePendingWindows()
{
    // A window's destruction may close another adapter's, which queues onto the list again.
    while (!pendingControllers().empty()) {
        auto released = std::move(pendingControllers());
        pendingControllers().clear();
        released.clear();
    }
}

QMainWindow* DocumentWindowAdapter::mainWindow() const
{
    return m_controller->window();
}

platform::Responder& DocumentWindowAdapter::firstResponder()
{
    return *m_controller;
}

void DocumentWindowAdapter::refreshTitle()
{
    mainWindow()->setWindowTitle(QString::fromStdString(m_document.displayName()) + "[*] \u2014 Orvane");
    mainWindow()->setWindowModified(m_document.isDocumentEdited());
    // Panels opened on the window (the exports) start beside the document's file.
    const auto file = m_document.fileURL();
    mainWindow()->setWindowFilePath(file ? QString::fromStdString(file->string()) : QString());
}

void DocumentWindowAdapter::present()
{
    m_controller->present();
}

void DocumentWindowAdapter::showWarnings(const std::vector<OrvaneWarning>& warnings)
{
    m_controller->showWarnings(warnings);
}

void DocumentWindowAdapter::syncControls()
{
    m_controller->syncControls();
}

void DocumentWindowAdapter::refreshSyncStatusDot()
{
    m_controller->refreshSyncStatusDot();
    // The inspector's catalog row reads the link too, and a link or unlink changes nothing on the
    // canvas that would make it read again.
    OrvaneAppKit::SelectionProxy::shared().refresh(
        {std::string(OrvaneAppKit::DocumentKeys::syncedAssetCatalogPath.name()),
            std::string(OrvaneAppKit::DocumentKeys::syncedAssetCatalogButtonsHidden.name())});
}

void DocumentWindowAdapter::beginActivity(bool syncing)
{
    m_controller->beginActivity(syncing);
}

void DocumentWindowAdapter::setProgress(double fraction)
{
    m_controller->setProgress(fraction);
}

void DocumentWindowAdapter::setActivityCanceller(std::function<void()> cancel)
{
    m_controller->setActivityCanceller(std::move(cancel));
}

void DocumentWindowAdapter::endActivity()
{
    m_controller->endActivity();
}

void DocumentWindowAdapter::activityFinished(const std::string& message)
{
    m_controller->activityFinished(message);
}

bool DocumentWindowAdapter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mainWindow() && event->type() == QEvent::Close) {
        event->ignore();
        requestClose();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void DocumentWindowAdapter::requestClose()
{
    QTimer::singleShot(0, [alive = std::weak_ptr<bool>(m_alive), document = &m_document] {
        auto flag = alive.lock();
        if (flag && *flag && document->controller())
            document->controller()->closeDocument(*document);
    });
}

} // namespace OrvaneAppKitWidgets
