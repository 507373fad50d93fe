#include "platform/ui-qt/QtWindowGeometry.h"

#include "platform/ui-qt/QtFrameExtents.h"
#include "platform/ui/WindowFrameAutosave.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace platform {

namespace {

Rect rectFromQt(const QRect& rect)
{
    return Rect::make(rect.x(), rect.y(), rect.width(), rect.height());
}

QRect qtFromRect(const Rect& rect)
{
    return QRect(static_cast<int>(rect.minX()), static_cast<int>(rect.minY()), static_cast<int>(rect.width()),
        static_cast<int>(rect.height()));
}

// The least size of the window's own area: its layout's too, which a window not shown yet has not
// made its minimum size yet.
QSize leastSize(const QWidget& window)
{
    const QSize hint = window.minimumSizeHint();
    return hint.isValid() ? window.minimumSize().expandedTo(hint) : window.minimumSize();
}

QRect boundedGeometry(const QWidget& window, const QRect& frame, const QMargins& extents)
{
    const QRect inside = frame.marginsRemoved(extents);
    return QRect(
        inside.topLeft(), inside.size().expandedTo(leastSize(window)).boundedTo(window.maximumSize()));
}

// Whether the window manager has framed the window and shown it: what an X window manager
// announces before that is the frame it gives a window of that kind, which one of a fixed size may
// not get (no border to resize it by). Elsewhere the toolkit knows the frame of a shown window.
bool framed(const QWidget& window)
{
    if (!window.isVisible())
        return false;
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        return true;
    const QWindow* handle = window.windowHandle();
    return handle && handle->isExposed();
}

const QString correctionName = QStringLiteral("platformFrameCorrection");

// Sets a window placed before its frame's extents were known right once the window manager
// announces them, unless the user took the window elsewhere first: a window placed by its frame on
// a guess of the extents has the frame go where it was meant to; one placed by its own area stays
// there, moved only as far as its real frame needs to lie on a screen.
class FrameCorrection final : public QObject {
public:
    FrameCorrection(QWidget& window, std::optional<QRect> frame, const QMargins& guessed)
        : QObject(&window)
        , m_window(&window)
        , m_frame(frame)
        , m_guessed(guessed)
        , m_placed(window.geometry())
    {
        setObjectName(correctionName);
        window.installEventFilter(this);
        m_timer.setInterval(40);
        connect(&m_timer, &QTimer::timeout, this, [this] { check(); });
        if (window.isVisible())
            m_timer.start();
    }

    static bool pending(const QWidget& window)
    {
        const auto children = window.children();
        return std::any_of(children.begin(), children.end(),
            [](const QObject* child) { return child->objectName() == correctionName; });
    }

    // A newer place replaces one still waiting to be set right.
    static void cancel(QWidget& window)
    {
        for (QObject* child : window.children())
            if (child->objectName() == correctionName)
                delete child;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window || m_done)
            return false;
        // Where the frame is known as the window shows (a platform with no window manager to ask),
        // the place is set right before anything is drawn or read of it.
        if (event->type() == QEvent::Show)
            check();
        if (!m_done && (event->type() == QEvent::Show || event->type() == QEvent::Move)
            && !m_timer.isActive())
            m_timer.start();
        return false;
    }

private:
    void check()
    {
        if (!m_window || !m_window->isVisible())
            return;
        // Half a minute is long past any window manager's framing; it is not coming.
        if (++m_checks > 750) {
            finish();
            return;
        }
        const auto announced = announcedFrameExtents(*m_window);
        if (!announced || (!m_frame && !framed(*m_window)))
            return;
        finish();
        const bool untouched = m_window->geometry() == m_placed;
        if (!untouched || QGuiApplication::mouseButtons() != Qt::NoButton)
            return;
        if (!m_frame)
            QtWindowGeometry(*m_window).keepOnScreen();
        else if (*announced != m_guessed)
            m_window->setGeometry(boundedGeometry(*m_window, *m_frame, *announced));
    }

    void finish()
    {
        m_done = true;
        m_timer.stop();
        deleteLater();
    }

    QPointer<QWidget> m_window;
    std::optional<QRect> m_frame;
    QMargins m_guessed;
    QRect m_placed;
    QTimer m_timer;
    bool m_done = false;
    int m_checks = 0;
};

} // namespace

QtWindowGeometry::QtWindowGeometry(QWidget& window)
    : m_window(window)
    , m_placed(&window)
{
}

QtWindowGeometry::QtWindowGeometry(const QWidget& window)
    : m_window(window)
{
}

QWidget& QtWindowGeometry::placed() const
{
    Q_ASSERT(m_placed);
    return *m_placed;
}

QRect QtWindowGeometry::frame() const
{
    return m_window.geometry().marginsAdded(frameExtents(m_window));
}

QSize QtWindowGeometry::leastFrameSize() const
{
    return leastSize(m_window).expandedTo(QSize(1, 1)) + (frame().size() - m_window.geometry().size());
}

void QtWindowGeometry::setFrame(const QRect& frame)
{
    QWidget& window = placed();
    FrameCorrection::cancel(window);
    const auto announced = announcedFrameExtents(window);
    const QMargins extents = announced.value_or(frameExtents(window));
    QRect geometry = boundedGeometry(window, frame, extents);
    // A window that may not shrink to the frame asked for grows from it towards the inside of the
    // screen the frame was on, rather than past that screen's edges.
    const QRect grown = geometry.marginsAdded(extents);
    if (grown.size() != frame.size())
        if (const auto area = availableAreaFor(frame); area && area->contains(frame)) {
            QRect kept = grown;
            kept.moveRight(std::min(kept.right(), area->right()));
            kept.moveBottom(std::min(kept.bottom(), area->bottom()));
            kept.moveLeft(std::max(kept.left(), area->left()));
            kept.moveTop(std::max(kept.top(), area->top()));
            geometry.moveTopLeft(kept.marginsRemoved(extents).topLeft());
        }
    if (geometry != window.geometry())
        window.setGeometry(geometry);
    if (!announced)
        new FrameCorrection(window, frame, extents);
}

void QtWindowGeometry::setClient(const QRect& client)
{
    QWidget& window = placed();
    FrameCorrection::cancel(window);
    const QRect geometry = boundedGeometry(window, client, QMargins());
    if (geometry != window.geometry())
        window.setGeometry(geometry);
    keepOnScreen();
}

bool QtWindowGeometry::keepOnScreen()
{
    QWidget& window = placed();
    const auto screens = visibleScreenAreas();
    if (screens.empty() || QGuiApplication::mouseButtons() != Qt::NoButton)
        return false;
    if (announcedFrameExtents(window) && framed(window)) {
        const QRect current = frame();
        const QRect wanted = qtFromRect(WindowFrameAutosave::constrained(rectFromQt(current), screens));
        if (wanted == current)
            return false;
        // A window that may not shrink that far keeps its least size, from the fitted corner.
        setFrame(wanted);
        return true;
    }
    // Before the window manager has framed the window, only the window's own area is known: a
    // guess of the frame (another kind of window's) would move a window that lies on the screen.
    // The frame is kept on the screen once it is there.
    const QRect current = window.geometry();
    const QRect wanted = qtFromRect(WindowFrameAutosave::constrained(rectFromQt(current), screens));
    const bool moves = wanted != current;
    if (moves) {
        FrameCorrection::cancel(window);
        window.setGeometry(boundedGeometry(window, wanted, QMargins()));
    }
    if (moves || !FrameCorrection::pending(window))
        new FrameCorrection(window, std::nullopt, QMargins());
    return moves;
}

std::vector<Rect> QtWindowGeometry::visibleScreenAreas()
{
    std::vector<Rect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.push_back(rectFromQt(screen->availableGeometry()));
    return areas;
}

std::optional<QRect> QtWindowGeometry::availableAreaFor(const QRect& frame)
{
    const QScreen* best = nullptr;
    long bestArea = -1;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(frame);
        const long area = common.isEmpty() ? 0 : long(common.width()) * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    if (bestArea <= 0)
        best = QGuiApplication::primaryScreen();
    if (!best)
        return std::nullopt;
    return best->availableGeometry();
}

} // namespace platform
