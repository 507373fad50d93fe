#include "OrvaneAppKitWidgets/Previews/PaletteWindowFrame.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui-qt/QtApplicationAway.h"
#include "platform/ui-qt/QtWindowGeometry.h"
#include "platform/ui-qt/QtWindowPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <charconv>
#include <optional>

namespace OrvaneAppKitWidgets {

namespace {

// The frame as four whole numbers: "x y width height".
std::optional<QRect> paletteFrameFrom(const std::optional<std::string>& text)
{
    if (!text)
        return std::nullopt;
    int values[4] = {};
    const char* at = text->data();
    const char* end = text->data() + text->size();
    for (int& value : values) {
        while (at < end && *at == ' ')
            ++at;
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc())
            return std::nullopt;
        at = next;
    }
    if (values[2] <= 0 || values[3] <= 0)
        return std::nullopt;
    return QRect(values[0], values[1], values[2], values[3]);
}

} // namespace

PaletteWindowFrame::PaletteWindowFrame(
    QWidget& window, std::string autosaveName, FirstPlace place, PaletteWindowServices services)
    : QObject(&window)
    , m_window(window)
    , m_autosaveName(std::move(autosaveName))
    , m_place(place)
    , m_services(std::move(services))
{
    // A palette shown from a menu leaves the keyboard with the document; a click into one of its
    // fields gives it the keyboard.
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.installEventFilter(this);
    // Away, not merely inactive: dragged by its title bar, the window manager holds the keyboard
    // meanwhile, and a palette hidden then would vanish from under the pointer.
    platform::QtApplicationAway::watch(
        *this, [this] { applicationWentAway(); }, [this] { applicationCameBack(); });
}

platform::UserDefaults& PaletteWindowFrame::defaults() const
{
    return m_services.defaults ? *m_services.defaults : platform::UserDefaults::standard();
}

void PaletteWindowFrame::ensureFrameAutosave()
{
    if (m_hasAutosave)
        return;
    m_hasAutosave = true;
    m_restoringFrame = true;
    if (auto saved = paletteFrameFrom(defaults().stringValue(m_autosaveName))) {
        m_window.setGeometry(*saved);
        // Saved on a larger screen, it comes back whole on this one, and beside the document
        // window rather than over it where there is room.
        if (platform::QtWindowGeometry(m_window).keepOnScreen())
            moveOffOthers();
        m_restoringFrame = false;
        return;
    }
    placeBesideDocument();
    m_placedBeside = true;
    m_restoringFrame = false;
    saveFrame();
}

void PaletteWindowFrame::show()
{
    ensureFrameAutosave();
    m_window.QWidget::show();
    if (std::exchange(m_placedBeside, false)) {
        m_restoringFrame = true;
        placeBesideDocument();
        m_restoringFrame = false;
        saveFrame();
    } else if (platform::QtWindowGeometry(m_window).keepOnScreen()) {
        // The screens changed while it was hidden.
        moveOffOthers();
    }
}

void PaletteWindowFrame::hide()
{
    m_hiddenWhileInactive = false;
    m_window.QWidget::hide();
}

void PaletteWindowFrame::applicationCameBack()
{
    // Back as it was, without taking the keyboard from the window the user came back to.
    if (std::exchange(m_hiddenWhileInactive, false))
        m_window.QWidget::show();
}

void PaletteWindowFrame::applicationWentAway()
{
    if (!m_window.isVisible())
        return;
    m_hidingWhileInactive = true;
    m_window.QWidget::hide();
    m_hidingWhileInactive = false;
    m_hiddenWhileInactive = true;
}

void PaletteWindowFrame::placeBesideDocument()
{
    QWidget* document = m_services.frontmostDocumentWindow ? m_services.frontmostDocumentWindow() : nullptr;
    if (!document)
        return;
    // Left of the document window, kept on its screen; the left and top edges win when it does
    // not fit. Frames are counted with their title bars, also before the window has one.
    const QRect beside = platform::QtWindowGeometry(*document).frame();
    QRect frame(QPoint(0, 0), platform::QtWindowGeometry(m_window).frame().size());
    const int top
        = m_place == FirstPlace::centred ? beside.center().y() - frame.height() / 2 : beside.center().y();
    frame.moveTopRight(QPoint(beside.left() - frameGap - 1, top));
    const std::optional<QRect> room = platform::QtWindowGeometry::availableAreaFor(beside);
    if (room) {
        frame.moveRight(std::min(frame.right(), room->right()));
        frame.moveBottom(std::min(frame.bottom(), room->bottom()));
        frame.moveLeft(std::max(frame.left(), room->left()));
        frame.moveTop(std::max(frame.top(), room->top()));
    }
    // The tools palette opens on the same side, and a document window at the screen's edge leaves
    // no room there: the nearest place that covers neither the document nor a palette shown.
    const QRect there
        = besideOthers(frame, beside, platform::QtWindowGeometry(*document).leastFrameSize(), room);
    platform::QtWindowGeometry(m_window).setFrame(there);
    platform::makeRoomFor(*document, there, frameGap);
}

void PaletteWindowFrame::moveOffOthers()
{
    QWidget* window = m_services.frontmostDocumentWindow ? m_services.frontmostDocumentWindow() : nullptr;
    if (window && !window->isVisible())
        window = nullptr;
    std::optional<QRect> document;
    if (window)
        document = platform::QtWindowGeometry(*window).frame();
    const QRect frame = platform::QtWindowGeometry(m_window).frame();
    const QRect there = besideOthers(frame, document,
        window ? std::optional(platform::QtWindowGeometry(*window).leastFrameSize()) : std::nullopt,
        platform::QtWindowGeometry::availableAreaFor(frame));
    if (there != frame)
        platform::QtWindowGeometry(m_window).setFrame(there);
    if (window)
        platform::makeRoomFor(*window, there, frameGap);
}

QRect PaletteWindowFrame::besideOthers(const QRect& frame, const std::optional<QRect>& document,
    const std::optional<QSize>& documentLeast, const std::optional<QRect>& room) const
{
    return platform::paletteFrame(frame, platform::visibleToolWindowFrames(&m_window), document,
        documentLeast, room, frameGap, platform::QtWindowGeometry(m_window).leastFrameSize());
}

void PaletteWindowFrame::saveFrame()
{
    if (!m_hasAutosave || m_restoringFrame)
        return;
    const QRect frame = m_window.geometry();
    defaults().set(m_autosaveName,
        std::to_string(frame.x()) + " " + std::to_string(frame.y()) + " " + std::to_string(frame.width())
            + " " + std::to_string(frame.height()));
}

bool PaletteWindowFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_window)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        if (m_window.isVisible())
            saveFrame();
        break;
    // Shown again, closed or hidden by anyone else while the application was away: coming back
    // does not bring it out.
    case QEvent::Show:
    case QEvent::Close:
        m_hiddenWhileInactive = false;
        break;
    case QEvent::Hide:
        if (!m_hidingWhileInactive)
            m_hiddenWhileInactive = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace OrvaneAppKitWidgets
