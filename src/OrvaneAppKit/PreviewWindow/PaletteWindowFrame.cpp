/*
 * Gives a palette window its first position and keeps its frame in user defaults under an autosave
 * name. The first call to ensureFrameAutosave() restores the stored frame or, without a usable
 * one, places the window beside the frontmost document window. From then on the event filter
 * writes each move or resize of the visible window back through saveFrame(). m_restoringFrame
 * mutes that path while the class itself moves the window.
 */
#include "OrvaneAppKit/PreviewWindow/PaletteWindowFrame.h"

#include "platform/foundation/UserDefaults.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <charconv>
#include <optional>

namespace OrvaneAppKit {

namespace {

// The frame as four whole numbers: "x y width height".
std::optional<QRect> paletteFrameFrom(const std::optional<std::string>& text)
{
    if (!text)
        return std::nullopt;
    int values[4] = {};
    const char* at = text->data();
    const char* end = text->data() + text->size();
    // from_chars skips no spaces, so they are stepped over first. "10 -20 300 400" gives QRect(10,
    // -20, 300, 400), while "10 20 300" fails on the fourth number, as does a value too large for
    // int. Text after the fourth number is ignored.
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
    window.installEventFilter(this);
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
    // A restored frame leaves m_placedBeside false, so show() won't move the window again.
    if (auto saved = paletteFrameFrom(defaults().stringValue(m_autosaveName))) {
        m_window.setGeometry(*saved);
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
    // Before a window is first shown, Qt's frameGeometry() lacks the title bar and borders, so the
    // placement is repeated with the real size. The exchange makes that happen once.
    if (std::exchange(m_placedBeside, false)) {
        m_restoringFrame = true;
        placeBesideDocument();
        m_restoringFrame = false;
        saveFrame();
    }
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
    // QRect's right edge is inclusive, hence the extra 1: with a gap of 10 and a document at x
    // 500, the right edge is 489 and pixels 490 to 499 stay free.
    frame.moveTopRight(QPoint(beside.left() - frameGap - 1, top));
    if (auto* screen = document->screen()) {
        const QRect room = screen->availableGeometry();
        frame.moveRight(std::min(frame.right(), room.right()));
        frame.moveBottom(std::min(frame.bottom(), room.bottom()));
        frame.moveLeft(std::max(frame.left(), room.left()));
        frame.moveTop(std::max(frame.top(), room.top()));
    }
    m_window.move(frame.topLeft());
}

void PaletteWindowFrame::saveFrame()
{
    if (!m_hasAutosave || m_restoringFrame)
        return;
    // geometry() leaves out the window's decorations, as setGeometry() does on restoring, so the
    // window doesn't drift by its title bar each time.
    const QRect frame = m_window.geometry();
    defaults().set(m_autosaveName,
        std::to_string(frame.x()) + " " + std::to_string(frame.y()) + " " + std::to_string(frame.width())
            + " " + std::to_string(frame.height()));
}

bool PaletteWindowFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        && m_window.isVisible())
        saveFrame();
    return QObject::eventFilter(watched, event);
}

} // namespace OrvaneAppKit
