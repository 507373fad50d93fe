#include "OrvaneAppKitWidgets/Previews/PaletteWindowFrame.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui-qt/QtWindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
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
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { applicationStateChanged(state); });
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
        if (platform::keepOnScreen(m_window))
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
    } else if (platform::keepOnScreen(m_window)) {
        // The screens changed while it was hidden.
        moveOffOthers();
    }
}

void PaletteWindowFrame::hide()
{
    m_hiddenWhileInactive = false;
    m_window.QWidget::hide();
}

void PaletteWindowFrame::applicationStateChanged(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive) {
        // Back as it was, without taking the keyboard from the window the user came back to.
        if (std::exchange(m_hiddenWhileInactive, false))
            m_window.QWidget::show();
        return;
    }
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
    // not fit.
    const QRect beside = document->frameGeometry();
    QRect frame(QPoint(0, 0), m_window.frameGeometry().size());
    const int top
        = m_place == FirstPlace::centred ? beside.center().y() - frame.height() / 2 : beside.center().y();
    frame.moveTopRight(QPoint(beside.left() - frameGap - 1, top));
    std::optional<QRect> room;
    if (auto* screen = document->screen()) {
        room = screen->availableGeometry();
        frame.moveRight(std::min(frame.right(), room->right()));
        frame.moveBottom(std::min(frame.bottom(), room->bottom()));
        frame.moveLeft(std::max(frame.left(), room->left()));
        frame.moveTop(std::max(frame.top(), room->top()));
    }
    // The tools palette opens on the same side, and a document window at the screen's edge leaves
    // no room there: the nearest place that covers neither the document nor a palette shown.
    const QRect there = besideOthers(frame, beside, room);
    resizeFrame(there.size());
    m_window.move(there.topLeft());
}

void PaletteWindowFrame::moveOffOthers()
{
    const QScreen* screen = m_window.screen();
    if (!screen)
        return;
    std::optional<QRect> document;
    if (const QWidget* window
        = m_services.frontmostDocumentWindow ? m_services.frontmostDocumentWindow() : nullptr)
        if (window->isVisible())
            document = window->frameGeometry();
    const QRect frame = m_window.frameGeometry();
    const QRect there = besideOthers(frame, document, screen->availableGeometry());
    resizeFrame(there.size());
    m_window.move(m_window.pos() + (there.topLeft() - frame.topLeft()));
}

void PaletteWindowFrame::resizeFrame(const QSize& size)
{
    const QSize frame = m_window.frameGeometry().size();
    if (size != frame)
        m_window.resize(size - (frame - m_window.geometry().size()));
}

QRect PaletteWindowFrame::besideOthers(
    const QRect& frame, const std::optional<QRect>& document, const std::optional<QRect>& room) const
{
    const auto palettes = platform::visibleToolWindowFrames(&m_window);
    auto others = palettes;
    if (document)
        others.push_back(*document);
    const QRect there(platform::freeTopLeft(frame, others, room, frameGap), frame.size());
    const bool free = std::none_of(
        others.begin(), others.end(), [&](const QRect& other) { return other.intersects(there); });
    if (free)
        return there;
    // A screen too small for it beside the others at its size: shrunk as far as it may be into a
    // free place, rather than over the document.
    const QSize border = m_window.frameGeometry().size() - m_window.geometry().size();
    const QSize least = m_window.minimumSize().expandedTo(QSize(1, 1)) + border;
    if (room)
        if (const auto shrunk = platform::freeFrame(frame, others, room, frameGap, least))
            return *shrunk;
    // Without one, the palettes stay clear of each other where they can, and of the middle of the
    // document, covering as little of it as they can.
    if (document)
        return QRect(
            platform::leastCoveringTopLeft(frame, palettes, *document, room, frameGap), frame.size());
    return QRect(platform::freeTopLeft(frame, palettes, room, frameGap), frame.size());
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
