#include "platform/ui-qt/QtFrameExtents.h"

#include <QGuiApplication>
#include <QLayout>
#include <QThread>
#include <QVariant>
#include <QWidget>

#if defined(ORVANE_HAS_XCB)
#include "platform/ui-qt/QtXcbProperties.h"
#endif

namespace platform {

namespace {

bool framelessWindow(const QWidget& window)
{
    const Qt::WindowType type = window.windowType();
    return type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen
        || (window.windowFlags() & Qt::FramelessWindowHint) || window.isFullScreen();
}

// Whether the window keeps one size: a window manager gives such a window no border to resize
// it by, where it frames others of its kind with one.
bool fixedSize(const QWidget& window)
{
    if (window.minimumSize() == window.maximumSize())
        return true;
    const QLayout* layout = window.layout();
    return layout && layout->sizeConstraint() == QLayout::SetFixedSize;
}

// The last extents announced for each kind of titled window, a palette or another, of one size or
// resizable: window managers frame windows of one kind alike.
struct Announced {
    std::optional<QMargins> kinds[2][2];

    std::optional<QMargins>& of(const QWidget& window)
    {
        return kinds[window.windowType() == Qt::Tool ? 1 : 0][fixedSize(window) ? 1 : 0];
    }
    // The same kind's, else those of the other windows of its type.
    std::optional<QMargins> guessFor(const QWidget& window)
    {
        if (const auto& same = of(window))
            return same;
        return kinds[window.windowType() == Qt::Tool ? 1 : 0][fixedSize(window) ? 0 : 1];
    }
};

Announced& lastAnnounced()
{
    static Announced announced;
    return announced;
}

#if defined(ORVANE_HAS_XCB)

std::optional<QMargins> readExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents)
{
    const auto values = propertyValues(connection, window, extents, XCB_ATOM_CARDINAL, 4);
    if (values.size() != 4)
        return std::nullopt;
    // Left, right, top, bottom.
    return QMargins(static_cast<int>(values[0]), static_cast<int>(values[2]), static_cast<int>(values[1]),
        static_cast<int>(values[3]));
}

// Asks the window manager to announce the extents it will give the window, as it does for one not
// mapped yet, and waits a moment for the answer.
std::optional<QMargins> requestExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents)
{
    xcb_client_message_event_t request {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = atomNamed(connection, "_NET_REQUEST_FRAME_EXTENTS");
    if (request.type == XCB_ATOM_NONE)
        return std::nullopt;
    xcb_send_event(connection, 0, rootWindow(connection),
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&request));
    xcb_flush(connection);
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (auto answered = readExtents(connection, window, extents))
            return answered;
        QThread::msleep(5);
    }
    return std::nullopt;
}

#endif

} // namespace

std::optional<QMargins> announcedFrameExtents(const QWidget& window)
{
    if (framelessWindow(window))
        return QMargins();
    if (!window.isWindow() || !window.testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    std::optional<QMargins> announced;
#if defined(ORVANE_HAS_XCB)
    if (xcb_connection_t* connection = xConnection()) {
        if (!windowManagerRuns(connection))
            return QMargins();
        const auto id = static_cast<xcb_window_t>(window.internalWinId());
        const xcb_atom_t extents = atomNamed(connection, "_NET_FRAME_EXTENTS");
        if (!id || extents == XCB_ATOM_NONE)
            return std::nullopt;
        announced = readExtents(connection, id, extents);
        // Asked once a window: a window manager that does not answer is not asked again and again.
        static const char* asked = "platformFrameExtentsAsked";
        if (!announced && !window.property(asked).toBool()) {
            const_cast<QWidget&>(window).setProperty(asked, true);
            announced = requestExtents(connection, id, extents);
        }
    }
#endif
    if (!announced && QGuiApplication::platformName() != QStringLiteral("xcb") && window.isVisible()) {
        const QRect frame = window.frameGeometry();
        const QRect inside = window.geometry();
        announced = QMargins(inside.left() - frame.left(), inside.top() - frame.top(),
            frame.right() - inside.right(), frame.bottom() - inside.bottom());
    }
    if (announced)
        lastAnnounced().of(window) = announced;
    return announced;
}

QMargins frameExtents(const QWidget& window)
{
    if (auto announced = announcedFrameExtents(window))
        return *announced;
    return lastAnnounced().guessFor(window).value_or(QMargins());
}

} // namespace platform
