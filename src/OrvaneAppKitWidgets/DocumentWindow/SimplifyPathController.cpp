/*
 * Runs one interactive node-reduction session on a path. begin() obtains the session, shows the
 * popover and hooks up an application event filter and two observers; slider moves, selection
 * changes, rebakes and input events then come back through these callbacks. Apply and the
 * cancelling routes go through endSession(), which empties m_session and unhooks everything before
 * the commands apply or cancel the session. m_session therefore tells a late callback whether it
 * still has work to do.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/SimplifyPathController.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/PathCommands/SimplifyPathCommands.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/DocumentWindow/SimplifyEventRouting.h"
#include "OrvaneAppKitWidgets/DocumentWindow/SimplifyPathPopover.h"
#include "platform/foundation/MainQueue.h"

#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QToolBar>
#include <algorithm>

namespace OrvaneAppKitWidgets {

namespace {

// Watches the application's presses while a session runs and ends it where the routing says.
class SimplifyEventFilter final : public QObject {
public:
    explicit SimplifyEventFilter(std::function<bool(QObject*, QEvent*)> filter)
        : m_filter(std::move(filter))
    {
    }

protected:
    // True stops the event here, so it never reaches the watched object.
    bool eventFilter(QObject* watched, QEvent* event) override { return m_filter(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> m_filter;
};

} // namespace

// Keeps references to the view model, window and canvas, so all three must outlive it; only the
// owner is held weakly.
SimplifyPathController::SimplifyPathController(OrvaneViewModel& viewModel, QMainWindow& window,
    KQCanvasAppKit::CanvasView& canvas, std::weak_ptr<const void> owner)
    : m_viewModel(viewModel)
    , m_window(window)
    , m_canvas(canvas)
    , m_owner(std::move(owner))
{
}

// The filter goes first, with the observers, so that nothing reaches a half torn down session.
SimplifyPathController::~SimplifyPathController() = default;

void SimplifyPathController::begin()
{
    if (m_session)
        return;
    auto session = SimplifyPathCommands(m_viewModel).beginSimplifyPath();
    if (!session)
        return;
    m_session = session;
    // Each callback holds the owner while it runs, and does nothing once the owner is gone.
    const std::weak_ptr<const void> owner = m_owner;
    // A raw pointer that is used only after owner has been locked, since that lock is what keeps
    // the controller alive during the call.
    auto* const self = this;
    auto* popover = new SimplifyPathPopover(
        session->originalNodeCount(),
        [owner, self](double fraction) {
            if (const auto alive = owner.lock())
                self->preview(fraction);
        },
        [owner, self] {
            if (const auto alive = owner.lock()) {
                // The session is ended before it is applied, so changes that applying makes to the
                // path or selection can't come back through the observers and cancel it.
                if (auto ended = self->endSession())
                    SimplifyPathCommands(self->m_viewModel).applySimplifyPath(*ended);
                self->closePopover();
            }
        },
        [owner, self] {
            if (const auto alive = owner.lock())
                self->cancel();
        },
        &m_window);
    // The popover stays until the session ends; it does not close on a click of its own.
    popover->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    popover->setAttribute(Qt::WA_DeleteOnClose);
    m_popover = popover;

    auto& canvas = m_canvas;
    const auto bounds = m_viewModel.engine()->canvasVisualBounds(*session->host());
    // Both corners are converted because the vertical axis may flip between canvas and widget; the
    // larger y is the lower edge. Corners at (100, 300) and (200, 180) give the point (150, 308),
    // eight pixels under the middle of the path.
    const auto low = canvas.widgetPoint(canvas.viewPoint({bounds.minX(), bounds.minY()}));
    const auto high = canvas.widgetPoint(canvas.viewPoint({bounds.maxX(), bounds.maxY()}));
    const QPoint below = canvas.mapToGlobal(
        QPoint(static_cast<int>((low.x + high.x) / 2), static_cast<int>(std::max(low.y, high.y)) + 8));
    // The width is needed for centring, so the size must be settled before the move.
    popover->adjustSize();
    popover->move(below - QPoint(popover->width() / 2, 0));
    popover->show();
    popover->raise();
    popover->slider()->setFocus();

    m_filter = std::make_unique<SimplifyEventFilter>([owner, self](QObject* watched, QEvent* event) {
        const auto alive = owner.lock();
        return alive && self->routeEvent(watched, event);
    });
    qApp->installEventFilter(m_filter.get());

    m_observers.push_back(m_viewModel.canvasSelectionDidChange().connect([owner, self] {
        // Queued, so the check runs after the selection notification has returned; the session may
        // be over by then, which checkSelection() tests for itself.
        platform::MainQueue::shared()->async([owner, self] {
            if (const auto alive = owner.lock())
                self->checkSelection();
        });
    }));
    m_observers.push_back(
        m_viewModel.editingHostDidRebake().connect([owner, self](const std::shared_ptr<ShapeItem>& item) {
            const auto alive = owner.lock();
            if (alive && self->m_session && item == self->m_session->host())
                self->cancel();
        }));
}

// An empty result leaves the geometry as it is, but the count is still refreshed: 40 original
// nodes with 12 removed show 28.
void SimplifyPathController::preview(double fraction)
{
    if (!m_session)
        return;
    if (auto path = m_session->preview(fraction)) {
        const auto& host = m_session->host();
        host->replacePathGeometry(*path);
        m_viewModel.engine()->modified({host});
    }
    if (m_popover)
        m_popover->setRemainingNodes(
            m_session->originalNodeCount() - static_cast<int>(m_session->removed().size()));
    m_canvas.update();
}

void SimplifyPathController::checkSelection()
{
    if (!m_session)
        return;
    const auto host
        = std::dynamic_pointer_cast<ShapeItem>(m_viewModel.engine()->selection().activeElementHost());
    // showSimplifyPreview() comes first in the condition, so it runs even when the active host is
    // gone or is another item; either failure cancels the session.
    if (SimplifyPathCommands(m_viewModel).showSimplifyPreview(*m_session) && host
        && host == m_session->host()) {
        if (m_popover)
            m_popover->setRemainingNodes(
                m_session->originalNodeCount() - static_cast<int>(m_session->removed().size()));
        m_canvas.update();
        return;
    }
    cancel();
}

bool SimplifyPathController::routeEvent(QObject* watched, QEvent* event)
{
    using Routing = SimplifyEventRouting;
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool key = event->type() == QEvent::KeyPress;
    // Objects that are not widgets, such as window handles, also pass through an application
    // filter; this test is what permits the cast to QWidget.
    if ((!press && !key) || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // Each event passes through the filter once for every object on its way; the first counts.
    if (press
        && watched != QApplication::widgetAt(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()))
        return false;
    if (key && QApplication::focusWidget() && watched != QApplication::focusWidget())
        return false;
    QWidget* top = widget->window();
    Routing::Place place = Routing::Place::noWindow;
    if (m_popover && (top == m_popover.data() || m_popover->isAncestorOf(widget)))
        place = Routing::Place::popover;
    else if (m_popover && top && top->parentWidget() && top->parentWidget()->window() == m_popover.data())
        place = Routing::Place::ownedByPopover;
    else if (top == &m_window) {
        // With a central widget starting at 60, a press at y 40 counts as chrome and one at 60 as
        // content. A key press has no position, so the widget's top-left corner stands in.
        const QPoint at
            = widget->mapTo(top, press ? static_cast<QMouseEvent*>(event)->position().toPoint() : QPoint());
        const int contentTop = m_window.centralWidget() ? m_window.centralWidget()->geometry().top() : 0;
        place = at.y() < contentTop ? Routing::Place::documentChrome : Routing::Place::documentContent;
    } else if (top) {
        place = Routing::Place::otherWindow;
    }
    const int keyCode
        = key && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape ? Routing::escapeKeyCode : 0;
    const auto outcome = Routing::route(m_session != nullptr,
        press ? Routing::EventKind::mouseDown : Routing::EventKind::keyDown, place, keyCode);
    if (outcome.endsSession)
        cancel();
    return outcome.swallowed;
}

// Moves the session out, so a second call returns null and its caller neither applies nor cancels
// twice.
std::shared_ptr<SimplifyPathSession> SimplifyPathController::endSession()
{
    auto session = std::move(m_session);
    m_session.reset();
    m_observers.clear();
    if (m_filter) {
        qApp->removeEventFilter(m_filter.get());
        m_filter.reset();
    }
    return session;
}

void SimplifyPathController::cancel()
{
    if (auto ended = endSession())
        SimplifyPathCommands(m_viewModel).cancelSimplifyPath(*ended);
    closePopover();
}

void SimplifyPathController::closePopover()
{
    if (auto popover = m_popover) {
        // Cleared before closing, so code that runs during the close already finds no popover.
        m_popover.clear();
        popover->close();
    }
    m_canvas.update();
}

} // namespace OrvaneAppKitWidgets
