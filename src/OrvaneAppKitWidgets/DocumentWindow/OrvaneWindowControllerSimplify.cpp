// The document window's side of Simplify Path: the popover next to the path with its live preview,
// and the ways a session ends (Apply, Cancel, Escape in the popover, a click elsewhere than the
// popover and the window's toolbar, a selection that no longer shows the preview, a rebuild of
// the path). Every end removes the observers and the event filter exactly once.
#include "KQCanvasAppKit/CanvasView.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/PathCommands/SimplifyPathCommands.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/DocumentWindow/OrvaneWindowController.h"
#include "OrvaneAppKitWidgets/DocumentWindow/SimplifyEventRouting.h"
#include "OrvaneAppKitWidgets/DocumentWindow/SimplifyPathPopover.h"
#include "platform/foundation/MainQueue.h"

#include <QApplication>
#include <QMouseEvent>
#include <QToolBar>
#include <algorithm>

namespace OrvaneAppKitWidgets {

namespace {

// Watches the application's presses while a session runs and ends it where the routing says.
class SimplifyEventFilter final : public QObject {
public:
    // The function must not be empty: eventFilter() calls it without a check, and calling an empty
    // std::function throws.
    explicit SimplifyEventFilter(std::function<bool(QObject*, QEvent*)> filter)
        : m_filter(std::move(filter))
    {
    }

protected:
    // Returning true ends the event here, so that the watched object never receives it; false lets
    // it go on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override { return m_filter(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> m_filter;
};

} // namespace

// Starts at most one session at a time. The session, the popover, the event filter and the
// observers are set up in that order; endSimplifySession() and closeSimplifyPopover() take them
// down again.
void OrvaneWindowController::beginSimplifyPath()
{
    if (m_simplifySession)
        return;
    // A null session means that nothing can be simplified, and the method returns before anything
    // has been set up.
    auto session = SimplifyPathCommands(*m_viewModel).beginSimplifyPath();
    if (!session)
        return;
    m_simplifySession = session;
    // The callbacks hold the controller weakly, so they neither keep it alive nor touch it once it
    // is gone.
    std::weak_ptr<OrvaneWindowController> weakSelf = weak_from_this();
    auto* popover = new SimplifyPathPopover(
        session->originalNodeCount(),
        [weakSelf](double fraction) {
            if (auto self = weakSelf.lock())
                self->previewSimplifyPath(fraction);
        },
        [weakSelf] {
            if (auto self = weakSelf.lock()) {
                // The session is ended before its result is applied, so changes made by applying
                // no longer reach the observers, which could otherwise cancel it.
                if (auto ended = self->endSimplifySession())
                    SimplifyPathCommands(*self->m_viewModel).applySimplifyPath(*ended);
                self->closeSimplifyPopover();
            }
        },
        [weakSelf] {
            if (auto self = weakSelf.lock())
                self->cancelSimplifySession();
        },
        m_window.get());
    // The popover stays until the session ends; it does not close on a click of its own.
    popover->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    popover->setAttribute(Qt::WA_DeleteOnClose);
    m_simplifyPopover = popover;

    auto& canvas = m_scrollView->canvasView();
    const auto bounds = m_viewModel->engine()->canvasVisualBounds(*session->host());
    const auto low = canvas.widgetPoint(canvas.viewPoint({bounds.minX(), bounds.minY()}));
    // The y axis may run either way between canvas and widget, so the lower edge is the larger y.
    // Corners at (100, 300) and (200, 180) give the middle x 150 and, 8 below the path, y 308.
    const auto high = canvas.widgetPoint(canvas.viewPoint({bounds.maxX(), bounds.maxY()}));
    const QPoint below = canvas.mapToGlobal(
        QPoint(static_cast<int>((low.x + high.x) / 2), static_cast<int>(std::max(low.y, high.y)) + 8));
    // The width must be final before half of it is subtracted to centre the popover: at 240 wide,
    // it starts 120 to the left of the path's middle.
    popover->adjustSize();
    popover->move(below - QPoint(popover->width() / 2, 0));
    popover->show();
    popover->raise();
    popover->slider()->setFocus();

    m_simplifyFilter = std::make_unique<SimplifyEventFilter>([weakSelf](QObject* watched, QEvent* event) {
        auto self = weakSelf.lock();
        return self && self->routeSimplifyEvent(watched, event);
    });
    // Installed on the application, not on the window, because presses in other windows can end
    // the session too.
    qApp->installEventFilter(m_simplifyFilter.get());

    m_simplifyObservers.push_back(m_viewModel->canvasSelectionDidChange().connect([weakSelf] {
        // Deferred on the main queue, so the selection is examined after the current notice is
        // done. The session may have ended by then, which checkSimplifySelection() tests first.
        platform::MainQueue::shared()->async([weakSelf] {
            if (auto self = weakSelf.lock())
                self->checkSimplifySelection();
        });
    }));
    m_simplifyObservers.push_back(
        m_viewModel->editingHostDidRebake().connect([weakSelf](const std::shared_ptr<ShapeItem>& item) {
            auto self = weakSelf.lock();
            // A rebuild of any other shape is ignored; only one of the session's own path makes
            // its preview obsolete.
            if (self && self->m_simplifySession && item == self->m_simplifySession->host())
                self->cancelSimplifySession();
        }));
}

// Called by the popover with each new fraction. If the session yields no path, the shape keeps its
// present geometry, but the node count and the canvas are still refreshed.
void OrvaneWindowController::previewSimplifyPath(double fraction)
{
    if (!m_simplifySession)
        return;
    if (auto path = m_simplifySession->preview(fraction)) {
        const auto& host = m_simplifySession->host();
        host->replacePathGeometry(*path);
        m_viewModel->engine()->modified({host});
    }
    // With 40 original nodes and 12 removed, the popover shows 28.
    if (m_simplifyPopover)
        m_simplifyPopover->setRemainingNodes(
            m_simplifySession->originalNodeCount() - static_cast<int>(m_simplifySession->removed().size()));
    m_scrollView->canvasView().update();
}

void OrvaneWindowController::checkSimplifySelection()
{
    if (!m_simplifySession)
        return;
    const auto host
        = std::dynamic_pointer_cast<ShapeItem>(m_viewModel->engine()->selection().activeElementHost());
    // The session goes on only if its preview can be shown and the active element still belongs to
    // the same path. Any other selection, an empty one included, falls through to the cancel
    // below.
    if (SimplifyPathCommands(*m_viewModel).showSimplifyPreview(*m_simplifySession) && host
        && host == m_simplifySession->host()) {
        if (m_simplifyPopover)
            m_simplifyPopover->setRemainingNodes(m_simplifySession->originalNodeCount()
                - static_cast<int>(m_simplifySession->removed().size()));
        m_scrollView->canvasView().update();
        return;
    }
    cancelSimplifySession();
}

// Works out where a press or key landed, lets the routing decide, and returns whether the event is
// swallowed. Other events pass through untouched.
bool OrvaneWindowController::routeSimplifyEvent(QObject* watched, QEvent* event)
{
    using Routing = SimplifyEventRouting;
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool key = event->type() == QEvent::KeyPress;
    // Objects such as native window handles receive events too; the widget test drops them and
    // makes the cast below valid.
    if ((!press && !key) || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // Each event passes through the filter once for every object on its way; the first counts.
    if (press
        && watched != QApplication::widgetAt(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()))
        return false;
    // If no widget has the focus there is nothing to compare with, and the key event is let
    // through to the routing.
    if (key && QApplication::focusWidget() && watched != QApplication::focusWidget())
        return false;
    QWidget* top = widget->window();
    Routing::Place place = Routing::Place::noWindow;
    if (m_simplifyPopover && (top == m_simplifyPopover.data() || m_simplifyPopover->isAncestorOf(widget)))
        place = Routing::Place::popover;
    else if (m_simplifyPopover && top && top->parentWidget()
        && top->parentWidget()->window() == m_simplifyPopover.data())
        place = Routing::Place::ownedByPopover;
    else if (top == m_window.get()) {
        const QPoint at
            = widget->mapTo(top, press ? static_cast<QMouseEvent*>(event)->position().toPoint() : QPoint());
        // Everything above the central widget counts as chrome: with its top at 60, a press at y
        // 40 is chrome and one at y 60 is content. For a key, the top-left corner of the focused
        // widget decides.
        const int contentTop = m_window->centralWidget() ? m_window->centralWidget()->geometry().top() : 0;
        place = at.y() < contentTop ? Routing::Place::documentChrome : Routing::Place::documentContent;
    } else if (top) {
        place = Routing::Place::otherWindow;
    }
    // Escape is the one key the routing is told about; all others arrive as 0.
    const int keyCode
        = key && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape ? Routing::escapeKeyCode : 0;
    const auto outcome = Routing::route(m_simplifySession != nullptr,
        press ? Routing::EventKind::mouseDown : Routing::EventKind::keyDown, place, keyCode);
    if (outcome.endsSession)
        cancelSimplifySession();
    return outcome.swallowed;
}

// Hands the session over to the caller, who applies or cancels it. A second call returns null, so
// a session cannot be finished twice.
std::shared_ptr<SimplifyPathSession> OrvaneWindowController::endSimplifySession()
{
    auto session = std::move(m_simplifySession);
    m_simplifySession.reset();
    m_simplifyObservers.clear();
    if (m_simplifyFilter) {
        qApp->removeEventFilter(m_simplifyFilter.get());
        m_simplifyFilter.reset();
    }
    return session;
}

// May also be called without a session; then it just closes the popover, if there is one, and
// redraws the canvas.
void OrvaneWindowController::cancelSimplifySession()
{
    if (auto ended = endSimplifySession())
        SimplifyPathCommands(*m_viewModel).cancelSimplifyPath(*ended);
    closeSimplifyPopover();
}

void OrvaneWindowController::closeSimplifyPopover()
{
    if (auto popover = m_simplifyPopover) {
        // Cleared before close(), so that anything triggered by closing finds no popover and does
        // not close it again.
        m_simplifyPopover.clear();
        popover->close();
    }
    if (m_scrollView)
        m_scrollView->canvasView().update();
}

} // namespace OrvaneAppKitWidgets
