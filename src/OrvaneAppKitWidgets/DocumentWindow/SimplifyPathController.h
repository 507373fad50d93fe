// The document window's side of Simplify Path: the running session, the popover next to the path
// with its live preview, and the ways a session ends (Apply, Cancel, Escape in the popover, a click
// elsewhere than the popover and the window's toolbar, a selection that no longer shows the
// preview, a rebuild of the path). Every end removes the observers and the event filter exactly once.
#pragma once

#include "OrvaneAppKitWidgets/DocumentWindow/SimplifyPathPopover.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/foundation/Cancellable.h"

#include <QPointer>
#include <memory>
#include <vector>

class QEvent;
class QMainWindow;
class QObject;

namespace KQCanvasAppKit {
class CanvasView;
}

namespace OrvaneAppKit {
class OrvaneViewModel;
class SimplifyPathSession;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class SimplifyPathController final {
public:
    // The popover is the window's; `owner` is what keeps this alive, so that a late callback finds
    // it gone rather than half torn down.
    SimplifyPathController(OrvaneViewModel& viewModel, QMainWindow& window,
        KQCanvasAppKit::CanvasView& canvas, std::weak_ptr<const void> owner);
    ~SimplifyPathController();
    SimplifyPathController(const SimplifyPathController&) = delete;
    SimplifyPathController& operator=(const SimplifyPathController&) = delete;

    // Opens the popover beside the one simplifiable path; nothing while a session runs.
    void begin();
    bool running() const { return m_session != nullptr; }
    SimplifyPathPopover* popover() const { return m_popover.data(); }

private:
    void preview(double fraction);
    void checkSelection();
    bool routeEvent(QObject* watched, QEvent* event);
    // The running session, now ended: its observers and the event filter are gone.
    std::shared_ptr<SimplifyPathSession> endSession();
    void cancel();
    void closePopover();

    OrvaneViewModel& m_viewModel;
    QMainWindow& m_window;
    KQCanvasAppKit::CanvasView& m_canvas;
    std::weak_ptr<const void> m_owner;
    std::shared_ptr<SimplifyPathSession> m_session;
    QPointer<SimplifyPathPopover> m_popover;
    std::vector<platform::Cancellable> m_observers;
    std::unique_ptr<QObject> m_filter;
};

} // namespace OrvaneAppKitWidgets
