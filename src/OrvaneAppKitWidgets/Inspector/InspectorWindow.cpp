/*
 * Places a floating inspector, remembers where the user puts it and flushes its edits on closing.
 * The show call tries corner sources in turn, sets the whole frame, and turns position tracking on
 * one event-loop turn later. From then on each move writes the frame's corner to the settings,
 * where a later show without a window to cascade from reads it back. Closing commits pane edits
 * before the close callback runs. The corner maths sits in static functions that work on plain
 * rectangles and text, with no window needed.
 */
#include "OrvaneAppKitWidgets/Inspector/InspectorWindow.h"

#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorPaneView.h"
#include "OrvaneAppKitWidgets/Inspector/SideDrawer.h"
#include "OrvaneAppKitWidgets/Inspector/ValueDrivenBuildOrderView.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui-qt/QtWindowGeometry.h"
#include "platform/ui-qt/QtWindowPlacement.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>
#include <fmt/format.h>

namespace OrvaneAppKitWidgets {

namespace {

// Available geometry leaves out docks and menu bars, so a stored corner lying under one of those
// does not count as reachable.
std::vector<QRect> screenAreas()
{
    std::vector<QRect> areas;
    for (auto* screen : QGuiApplication::screens())
        areas.push_back(screen->availableGeometry());
    return areas;
}

// The length is passed along because a string view need not end in a null character.
QString qtext(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// Defined here, where SideDrawer is a complete type; the header only forward-declares it, and the
// unique_ptr member cannot delete an incomplete type.
InspectorWindow::~InspectorWindow() = default;

// Acts as a toggle. View and drawer are built on first use and kept, so later calls only reload
// the table and flip the drawer; the reload also happens on the call that closes it.
void InspectorWindow::showValueDrivenBuildOrder()
{
    if (!m_buildOrder) {
        // The cast gives null for any other kind of source, and the table then follows the shared
        // tracker instead of the selection proxy's own.
        auto* proxy = dynamic_cast<SelectionProxy*>(m_services.source);
        auto& tracker = proxy ? proxy->tracker() : FrontmostDocumentTracker::shared();
        m_buildOrder = new ValueDrivenBuildOrderView(tracker);
    }
    m_buildOrder->reload();
    if (!m_buildOrderDrawer) {
        m_buildOrderDrawer = std::make_unique<SideDrawer>(
            m_buildOrder, SideDrawerGeometry::Edge::maxX, this, 220, 150, 600, 6, 12, 4);
    }
    if (m_buildOrderDrawer->isOpen())
        m_buildOrderDrawer->close(true);
    else
        m_buildOrderDrawer->open(true);
}

InspectorWindow::InspectorWindow(InspectorContentView::Services services, int scriptingID)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_services(services)
    , m_scriptingID(scriptingID)
{
    setObjectName(QStringLiteral("inspectorWindow"));
    // A floating panel that does not take the document window's activation when it appears.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The services can be moved from here because m_services took its copy in the initializer
    // list.
    m_content = new InspectorContentView(std::move(services), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_content);
    // With the size fixed before the first show, the placement code can ask for the frame size of
    // a window that is not on screen yet.
    setFixedSize(InspectorContentView::width, m_content->contentHeight());
    setWindowTitle(qtext(InspectorPanes::title(m_content->currentPane())));
    // Set after the first pane is shown, so the title of that pane is set above.
    QPointer<InspectorWindow> self(this);
    m_content->onPaneChanged = [self](InspectorPane pane) {
        if (self)
            self->setWindowTitle(qtext(InspectorPanes::title(pane)));
    };
}

// Doubled braces print as single ones, so the point 12, -5 becomes "{12, -5}", the form
// pointFromText reads.
std::string InspectorWindow::pointText(QPoint point)
{
    return fmt::format("{{{}, {}}}", point.x(), point.y());
}

// Gives no point unless both numbers parse completely. "{12.9, -5}" yields 12, -5 because
// fractions are cut off, while "{1, 2, 3}" fails: the part after the first comma is "2, 3", and
// parsing stops before its end.
std::optional<QPoint> InspectorWindow::pointFromText(std::string_view text)
{
    if (text.size() < 2 || text.front() != '{' || text.back() != '}')
        return std::nullopt;
    text = text.substr(1, text.size() - 2);
    const auto comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    // Spaces are trimmed first because from_chars does not skip them. The range tests are written
    // negated so that "nan", which from_chars accepts, fails them too; converting it to int would
    // be undefined.
    auto number = [](std::string_view part) -> std::optional<int> {
        while (!part.empty() && part.front() == ' ')
            part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ')
            part.remove_suffix(1);
        double value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // A damaged setting must not place the window at an unreachable or overflowing corner.
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || !(value > -1e6)
            || !(value < 1e6))
            return std::nullopt;
        return static_cast<int>(value);
    };
    auto x = number(text.substr(0, comma));
    auto y = number(text.substr(comma + 1));
    if (!x || !y)
        return std::nullopt;
    return QPoint(*x, *y);
}

// At least 40 by 12 points of the 24-point title strip must lie on a single screen; parts on two
// screens are not added up. A 280-wide frame at x = -240 still shows 40 points and passes, at x =
// -250 it shows 30 and fails.
bool InspectorWindow::isReachable(const QRect& frame, const std::vector<QRect>& screens)
{
    const QRect titleStrip(frame.topLeft(), QSize(frame.width(), 24));
    for (const auto& screen : screens) {
        const QRect shown = titleStrip.intersected(screen);
        if (shown.width() >= 40 && shown.height() >= 12)
            return true;
    }
    return false;
}

// QRect::right() is the last column inside, hence the + 1. A document at x 100, 800 wide, has
// right() 899, so the inspector goes to 908. At 280 wide it would end at 1188; on a screen 1100
// wide it flips to 100 - 8 - 280 = -188, which the clamp brings to 0.
QPoint InspectorWindow::besideDocument(const QRect& document, QSize size, const QRect& screen)
{
    constexpr int gap = 8;
    int x = document.right() + 1 + gap;
    if (x + size.width() > screen.right() + 1)
        x = document.left() - gap - size.width();
    // The inner max keeps the upper bound from falling below the lower one when the window is
    // larger than the screen, which std::clamp does not allow.
    x = std::clamp(x, screen.left(), std::max(screen.left(), screen.right() + 1 - size.width()));
    const int y = std::clamp(
        document.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height()));
    return {x, y};
}

void InspectorWindow::show(const QWidget* cascadingFrom, QWidget* documentWindow, const FirstPlacement& first)
{
    const auto screens = screenAreas();
    std::optional<QPoint> topLeft;
    if (cascadingFrom) {
        topLeft = platform::QtWindowGeometry(*cascadingFrom).frame().topLeft()
            + QPoint(cascadeOffset, cascadeOffset);
    } else if (m_services.defaults) {
        if (auto stored = m_services.defaults->stringValue(lastTopLeftKey))
            topLeft = pointFromText(*stored);
    }
    // This tests cascaded corners as well; one that fails goes on to the first placement, not to
    // the stored corner.
    if (topLeft && !isReachable(QRect(*topLeft, platform::QtWindowGeometry(*this).frame().size()), screens))
        topLeft.reset();
    // A first place follows the palettes' rule: off the document window and the other palettes.
    const bool firstPlace = !topLeft && (first || documentWindow);
    // When the caller's placement answers none, the document branch is skipped and the window is
    // centred. firstPlace was worked out above because topLeft may be filled from here on.
    if (!topLeft && first) {
        topLeft = first(platform::QtWindowGeometry(*this).frame().size());
    } else if (!topLeft && documentWindow) {
        const QRect document = platform::QtWindowGeometry(*documentWindow).frame();
        // screenAt answers null when the document's centre lies on no screen, for instance when
        // the window is mostly dragged off.
        QScreen* screen = QGuiApplication::screenAt(document.center());
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen)
            topLeft = besideDocument(
                document, platform::QtWindowGeometry(*this).frame().size(), screen->availableGeometry());
    }
    if (!topLeft) {
        if (auto* screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(), platform::QtWindowGeometry(*this).frame().size());
            frame.moveCenter(screen->availableGeometry().center());
            topLeft = frame.topLeft();
        }
    }
    // Counted with its title bar, also before the window manager has framed it, and whole on the
    // screen.
    if (topLeft) {
        QRect frame(*topLeft, platform::QtWindowGeometry(*this).frame().size());
        // Cascaded and stored corners skip this step, so a place the user chose is not shifted
        // away from other palettes.
        if (firstPlace && documentWindow && documentWindow->isVisible()) {
            constexpr int gap = 12;
            frame = platform::paletteFrame(frame, platform::visibleToolWindowFrames(this),
                platform::QtWindowGeometry(*documentWindow).frame(),
                platform::QtWindowGeometry(*documentWindow).leastFrameSize(),
                platform::QtWindowGeometry::availableAreaFor(frame), gap,
                platform::QtWindowGeometry(*this).leastFrameSize());
            platform::makeRoomFor(*documentWindow, frame, gap);
        }
        platform::QtWindowGeometry(*this).setFrame(frame);
    }
    // Qualified because the three-argument show hides the inherited one.
    QWidget::show();
    platform::QtWindowGeometry(*this).keepOnScreen();
    raise();
    // Moves made by the placement itself, before the next turn of the event loop, are not stored.
    QPointer<InspectorWindow> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->m_tracksPosition = true;
    });
}

// Saves the corner of the frame, title bar included, which is what show compares and restores. All
// inspectors write the same key, so the window moved last decides.
void InspectorWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (m_tracksPosition && m_services.defaults)
        m_services.defaults->set(
            lastTopLeftKey, pointText(platform::QtWindowGeometry(*this).frame().topLeft()));
}

// The visible pane commits even if the close is then refused; the remaining panes and onClose wait
// until the event is accepted.
void InspectorWindow::closeEvent(QCloseEvent* event)
{
    m_content->commitCurrentPaneEdits();
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    // Every pane writes what it holds before its bindings go away with the window.
    for (const auto& [pane, view] : m_content->paneViews())
        view->commitPendingEdits();
    // Calling a copy keeps the running callback alive even if it assigns a new onClose.
    if (auto close = onClose)
        close(*this);
}

} // namespace OrvaneAppKitWidgets
