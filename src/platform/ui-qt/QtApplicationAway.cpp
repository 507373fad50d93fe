#include "platform/ui-qt/QtApplicationAway.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <utility>

#if defined(ORVANE_HAS_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <xcb/xcb.h>
#endif

namespace platform {

namespace {

// One watch, owned by what it serves. While the application is inactive it looks at the pointer
// every little while: a held button starts the settling moment again.
class ApplicationAwayWatch final : public QObject {
public:
    ApplicationAwayWatch(QObject& owner, std::function<void()> away, std::function<void()> back)
        : QObject(&owner)
        , m_away(std::move(away))
        , m_back(std::move(back))
    {
        m_poll.setInterval(pollMilliseconds);
        connect(&m_poll, &QTimer::timeout, this, [this] { poll(); });
        if (qGuiApp)
            connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) { stateChanged(state); });
    }

private:
    static constexpr int pollMilliseconds = 50;

    void stateChanged(Qt::ApplicationState state)
    {
        if (state == Qt::ApplicationActive) {
            m_poll.stop();
            if (std::exchange(m_isAway, false) && m_back)
                m_back();
            return;
        }
        if (m_isAway || m_poll.isActive())
            return;
        m_quiet.start();
        m_poll.start();
    }

    void poll()
    {
        if (QtApplicationAway::pointerButtonHeld()) {
            m_quiet.start();
            return;
        }
        if (m_quiet.elapsed() < QtApplicationAway::settleMilliseconds)
            return;
        m_poll.stop();
        m_isAway = true;
        if (m_away)
            m_away();
    }

    std::function<void()> m_away;
    std::function<void()> m_back;
    QTimer m_poll;
    QElapsedTimer m_quiet;
    bool m_isAway = false;
};

} // namespace

void QtApplicationAway::watch(QObject& owner, std::function<void()> away, std::function<void()> back)
{
    new ApplicationAwayWatch(owner, std::move(away), std::move(back));
}

bool QtApplicationAway::pointerButtonHeld()
{
#if defined(ORVANE_HAS_XCB)
    // The server's own button state: the presses of a window manager's grab never reach the
    // toolkit.
    auto* application = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (xcb_connection_t* connection = application ? application->connection() : nullptr) {
        const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        if (screens.rem) {
            xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(
                connection, xcb_query_pointer(connection, screens.data->root), nullptr);
            if (reply) {
                const bool held = reply->mask
                    & (XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3 | XCB_BUTTON_MASK_4
                        | XCB_BUTTON_MASK_5);
                std::free(reply);
                return held;
            }
        }
    }
#endif
    return QGuiApplication::mouseButtons() != Qt::NoButton;
}

} // namespace platform
