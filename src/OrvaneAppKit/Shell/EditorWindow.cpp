/*
 * Puts a document's canvas in a main window and connects commands to it. Menu commands arrive as
 * named actions and go to the document's undo manager, the view model's presentation, the canvas
 * zoom or the window itself. Closing is always deferred: the frame refuses the close event and
 * asks the document controller on a later turn of the event loop. When this object is destroyed,
 * the frame is told that the document is going and outlives it briefly, until Qt deletes it.
 */
#include "OrvaneAppKit/Shell/EditorWindow.h"

#include "KQCanvasAppKit/CanvasScrollView.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/EditorEngine/OrvaneGuideRenderer.h"
#include "OrvaneAppKit/EditorEngine/ViewModelGuideSource.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "platform/ui/DocumentController.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QString>
#include <QTimer>

namespace OrvaneAppKit {

namespace {

// Turns a menu item's tag into the entry at that index, or nothing when out of range. The negative
// test comes first because the cast would turn -1 into a huge index.
template<typename Value, std::size_t Count>
std::optional<Value> caseAt(const std::array<Value, Count>& cases, int tag)
{
    if (tag < 0 || static_cast<std::size_t>(tag) >= Count)
        return std::nullopt;
    return cases[static_cast<std::size_t>(tag)];
}

// The order is the menu's contract: tags 0, 1 and 2 mean small, medium and large.
constexpr std::array<OrvaneCore::Scale, 3> allScales {
    OrvaneCore::Scale::small, OrvaneCore::Scale::medium, OrvaneCore::Scale::large};

} // namespace

// The main window: its close button asks the document controller, which may keep it open.
class EditorWindow::Frame final : public QMainWindow {
public:
    explicit Frame(OrvaneDocument& document)
        : m_document(document)
    {
    }

    // Asks the document controller to close the document once the current event is over: the
    // close deletes this window's owner, which may be handling that event.
    void requestClose()
    {
        QTimer::singleShot(0, this, [this] {
            // The frame can outlive its document for a moment, so the flag must be tested before
            // the reference is touched.
            if (m_documentAlive && m_document.controller())
                m_document.controller()->closeDocument(m_document);
        });
    }
    void documentWillGo() { m_documentAlive = false; }

protected:
    // The document closes once the event is over: closing it deletes this window.
    void closeEvent(QCloseEvent* event) override
    {
        // Ignoring the event keeps Qt from hiding the window, so it is still on screen if the
        // document stays open.
        event->ignore();
        requestClose();
    }

private:
    OrvaneDocument& m_document;
    bool m_documentAlive = true;
};

EditorWindow::EditorWindow(OrvaneDocument& document, std::shared_ptr<OrvaneViewModel> viewModel)
    : m_document(document)
    , m_viewModel(std::move(viewModel))
    , m_window(std::make_unique<Frame>(document))
{
    m_window->setObjectName("OrvaneDocumentWindow");
    m_window->resize(1000, 680);
    m_scrollView = new KQCanvasAppKit::CanvasScrollView;
    m_scrollView->setObjectName("OrvaneCanvas");
    m_scrollView->setEngine(m_viewModel->engine());
    m_scrollView->setSpacebarPanningEnabled(true);
    auto renderer = std::make_shared<OrvaneGuideRenderer>();
    m_guideSource = std::make_shared<ViewModelGuideSource>(m_viewModel);
    renderer->setSource(m_guideSource);
    m_scrollView->canvasView().setRenderer(renderer);
    m_scrollView->setMaxZoomLevel(100);
    m_scrollView->setActualSizeMagnification(5.0);
    // The main window takes ownership of the scroll view here, which is why the member is a plain
    // pointer that is never deleted.
    m_window->setCentralWidget(m_scrollView);
    setNextResponder(&document);
    registerActions();
    refreshTitle();
}

EditorWindow::~EditorWindow()
{
    // The window may be handling the event that closed its document.
    m_window->documentWillGo();
    m_window->hide();
    // Ownership is given up so that the pointer's destructor does not delete the frame at once; Qt
    // deletes it, with the canvas inside, after control returns to the event loop.
    m_window.release()->deleteLater();
}

QMainWindow* EditorWindow::mainWindow() const
{
    return m_window.get();
}

void EditorWindow::registerActions()
{
    // The actions below keep a reference to the manager itself, not to this local name, so they
    // remain usable after the function returns for as long as the document lives.
    auto& undo = m_document.undoManager();
    addAction(
        "undo:", [&undo](platform::UserInterfaceItem*) { undo.undo(); },
        [&undo](platform::UserInterfaceItem&) { return undo.canUndo(); });
    addAction(
        "redo:", [&undo](platform::UserInterfaceItem*) { undo.redo(); },
        [&undo](platform::UserInterfaceItem&) { return undo.canRedo(); });
    // Wraps a change so that it receives the sender's tag; without a sender there is no tag and
    // nothing is changed. The change is captured by copy because the action runs long after this
    // call.
    auto present = [this](auto change) {
        return [this, change](platform::UserInterfaceItem* sender) {
            if (sender)
                m_viewModel->modifyPresentation(
                    [&](OrvaneCore::PresentationContext& value) { change(value, sender->tag()); });
        };
    };
    addAction("changeWeight:", present([](OrvaneCore::PresentationContext& value, int tag) {
        if (auto weight = caseAt(OrvaneCore::allWeights, tag))
            value.weight = *weight;
    }));
    addAction("changeRenderMode:", present([](OrvaneCore::PresentationContext& value, int tag) {
        if (auto mode = caseAt(OrvaneCore::allRenderModes, tag))
            value.renderMode = *mode;
    }));
    // Tag 2 sets the large scale, while tag 3 finds no entry and leaves the scale as it was.
    addAction("changeSizeMode:", present([](OrvaneCore::PresentationContext& value, int tag) {
        if (auto scale = caseAt(allScales, tag))
            value.scale = *scale;
    }));
    addAction("zoomIn:", [this](platform::UserInterfaceItem*) { m_scrollView->zoomIn(); });
    addAction("zoomOut:", [this](platform::UserInterfaceItem*) { m_scrollView->zoomOut(); });
    addAction(
        "zoomToActualSize:", [this](platform::UserInterfaceItem*) { m_scrollView->zoomToActualSize(); });
    addAction("zoomToFit:", [this](platform::UserInterfaceItem*) { m_scrollView->zoomToFit(); });
    addAction("zoomToSelection:", [this](platform::UserInterfaceItem*) { m_scrollView->zoomToSelection(); });
    addAction("toggleFullScreen:", [this](platform::UserInterfaceItem*) {
        // Exclusive-or flips the full-screen bit alone, so a maximised window is still marked
        // maximised when it leaves full screen.
        m_window->setWindowState(m_window->windowState() ^ Qt::WindowFullScreen);
    });
    addAction("performClose:", [this](platform::UserInterfaceItem*) { m_window->requestClose(); });
    addAction("performMiniaturize:", [this](platform::UserInterfaceItem*) { m_window->showMinimized(); });
    addAction("performZoom:", [this](platform::UserInterfaceItem*) {
        m_window->setWindowState(m_window->windowState() ^ Qt::WindowMaximized);
    });
}

void EditorWindow::refreshTitle()
{
    // "[*]" is where Qt shows the unsaved-changes mark.
    m_window->setWindowTitle(QString::fromStdString(m_document.displayName()) + "[*] \u2014 Orvane");
    // Qt shows the mark only while this is true, and the title must contain the placeholder for
    // it.
    m_window->setWindowModified(m_document.isDocumentEdited());
}

void EditorWindow::present()
{
    m_window->show();
    // Showing a window that is already visible does not bring it forward, so it is raised and
    // activated too.
    m_window->raise();
    m_window->activateWindow();
    m_scrollView->canvasView().setFocus();
    // Fitted once the window has its size.
    QTimer::singleShot(0, m_window.get(), [this] { m_scrollView->zoomToFit(); });
}

void EditorWindow::showWarnings(const std::vector<OrvaneWarning>& warnings)
{
    if (warnings.empty())
        return;
    // Builds one text for all warnings: A with detail a, then B without one, gives A, a, a blank
    // line and B.
    QString text;
    for (const auto& warning : warnings) {
        if (!text.isEmpty())
            text += "\n\n";
        text += QString::fromStdString(warning.title);
        if (!warning.detail.empty())
            text += "\n" + QString::fromStdString(warning.detail);
    }
    auto* box = new QMessageBox(QMessageBox::Warning, "Orvane", text, QMessageBox::Ok, m_window.get());
    // The box deletes itself when closed, since nothing here keeps the pointer.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    // Returns at once instead of waiting for an answer; being window-modal, the box blocks only
    // this document's window.
    box->show();
}

} // namespace OrvaneAppKit
