/*
 * Slides a frameless window out from behind a parent window and keeps its position, inner layout
 * and state in agreement. Frames come from SideDrawerGeometry and reach the window through
 * setFrame or the geometry animation; a resize of the window leads back to layoutChrome by way of
 * the event filter. The edge is chosen in open and then used by closing, dragging and painting
 * alike. A drag runs beginResize, resizeTo, endResize in that order, and m_resizing keeps the
 * parent-following code out of it.
 */
#include "OrvaneAppKitWidgets/Inspector/SideDrawer.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace OrvaneAppKitWidgets {

namespace {

QRect toQt(const platform::Rect& rect)
{
    // Position and size are rounded separately, so the far edge can land a pixel off: x 10.4 with
    // width 20.4 gives 10 and 20, ending at 30 where the exact edge is 30.8.
    return QRect(static_cast<int>(std::lround(rect.origin.x)), static_cast<int>(std::lround(rect.origin.y)),
        static_cast<int>(std::lround(rect.size.width)), static_cast<int>(std::lround(rect.size.height)));
}

platform::Rect fromQt(const QRect& rect)
{
    return platform::Rect::make(rect.x(), rect.y(), rect.width(), rect.height());
}

// The drawer's chrome: background, hairlines and a grip beside the content.
class DrawerChrome final : public QWidget {
public:
    DrawerChrome(const SideDrawer& drawer)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
        , m_drawer(drawer)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }

    // The painted part of the window. The remaining outerMargin strip lies on the side away from
    // the parent and stays transparent, though the handle extends over it.
    QRectF area() const
    {
        const double margin = m_drawer.geometry().outerMargin;
        if (m_drawer.edge() == SideDrawerGeometry::Edge::minX)
            return QRectF(margin, 0, width() - margin, height());
        return QRectF(0, 0, width() - margin, height());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = area();
        const double border = m_drawer.geometry().border;
        painter.fillRect(box, palette().window());
        painter.setPen(QPen(palette().mid().color(), 1));
        painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
        const QRectF inner = box.adjusted(border, border, -border, -border);
        painter.setPen(QPen(QColor(0, 0, 0, 46), 1));
        painter.drawRect(inner.adjusted(-1, -1, 1, 1));
        painter.setPen(QPen(QColor(255, 255, 255, 128), 0.5));
        painter.drawRect(inner.adjusted(-0.5, -0.5, 0.5, 0.5));
        // The grip is centred in the outer border: with a border of 6 its middle is 3 in from the
        // edge, and the 3-wide pill leaves 1.5 free on each side.
        const double gripX = m_drawer.edge() == SideDrawerGeometry::Edge::maxX ? box.right() - border / 2
                                                                               : box.left() + border / 2;
        QPainterPath grip;
        grip.addRoundedRect(QRectF(gripX - 1.5, box.center().y() - 14, 3, 28), 1.5, 1.5);
        painter.fillPath(grip, palette().placeholderText());
    }

private:
    const SideDrawer& m_drawer;
};

// The strip along the outer edge that resizes the drawer.
class DrawerHandle final : public QWidget {
public:
    DrawerHandle(SideDrawer& drawer, QWidget* parent)
        : QWidget(parent)
        , m_drawer(drawer)
    {
        setCursor(Qt::SizeHorCursor);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        m_drawer.beginResize();
        event->accept();
    }
    // Global coordinates are needed because the handle moves with the window during the drag, so a
    // local x would shift under the pointer.
    void mouseMoveEvent(QMouseEvent* event) override { m_drawer.resizeTo(event->globalPosition().x()); }
    void mouseReleaseEvent(QMouseEvent* event) override { m_drawer.endResize(event->globalPosition().x()); }

private:
    SideDrawer& m_drawer;
};

} // namespace

SideDrawer::SideDrawer(QWidget* content, SideDrawerGeometry::Edge edge, QWidget* parentWindow,
    double contentWidth, double minContentWidth, double maxContentWidth, double border, double edgeInset,
    double outerMargin)
    : m_edge(edge)
    , m_parent(parentWindow)
    , m_content(content)
{
    m_geometry.preferredEdge = edge;
    m_geometry.border = border;
    m_geometry.minContentWidth = minContentWidth;
    m_geometry.maxContentWidth = maxContentWidth;
    m_geometry.edgeInset = edgeInset;
    m_geometry.outerMargin = outerMargin;
    m_openContentWidth = m_geometry.clampedContentWidth(contentWidth);
    auto chrome = std::make_unique<DrawerChrome>(*this);
    // Reparenting hands the content to the chrome window, which deletes it along with the handle.
    if (content)
        content->setParent(chrome.get());
    m_handle = new DrawerHandle(*this, chrome.get());
    m_window = std::move(chrome);
    m_window->resize(static_cast<int>(m_geometry.chromeWidth(m_openContentWidth) + outerMargin), 100);
    m_animation.setTargetObject(m_window.get());
    m_animation.setPropertyName("geometry");
    m_animation.setDuration(180);
    m_animation.setEasingCurve(QEasingCurve::InOutQuad);
    if (m_parent)
        m_parent->installEventFilter(this);
    m_window->installEventFilter(this);
}

SideDrawer::~SideDrawer()
{
    m_animation.stop();
    if (m_parent)
        m_parent->removeEventFilter(this);
}

std::optional<platform::Rect> SideDrawer::parentFrame() const
{
    if (!m_parent)
        return std::nullopt;
    // geometry() is in screen coordinates only for a top-level widget, so the parent has to be a
    // window.
    return fromQt(m_parent->geometry());
}

void SideDrawer::setFrame(const platform::Rect& frame)
{
    m_window->setGeometry(toQt(frame));
    layoutChrome();
}

void SideDrawer::layoutChrome()
{
    const double margin = m_geometry.outerMargin;
    const double border = m_geometry.border;
    const QRectF area = static_cast<DrawerChrome*>(m_window.get())->area();
    if (m_content)
        m_content->setGeometry(area.adjusted(border, border, -border, -border).toRect());
    // The handle spans the margin, the border and 6 pixels of the content. With margin 4, border 6
    // and a 216-wide window on the right edge, it runs from 200 to 216; raise keeps it above the
    // content it overlaps.
    const double handleWidth = margin + border + 6;
    const double x = m_edge == SideDrawerGeometry::Edge::minX ? 0 : area.right() - border - 6;
    m_handle->setGeometry(QRectF(x, 0, handleWidth, m_window->height()).toRect());
    m_handle->raise();
}

void SideDrawer::animateTo(const platform::Rect& frame, State during, State after)
{
    m_state = during;
    m_animation.stop();
    // Drops the finished handler of the previous run; otherwise handlers would pile up and an old
    // one could act on this run's end.
    m_animation.disconnect();
    m_animation.setStartValue(m_window->geometry());
    m_animation.setEndValue(toQt(frame));
    connect(&m_animation, &QPropertyAnimation::finished, this, [this, during, after] {
        if (m_state != during)
            return;
        if (after == State::closed)
            finishClose();
        else
            m_state = after;
    });
    m_animation.start();
}

void SideDrawer::open(bool animated)
{
    if (!m_parent || isOpen())
        return;
    const QScreen* screen = m_parent->screen() ? m_parent->screen() : QGuiApplication::primaryScreen();
    std::optional<platform::Rect> visible;
    if (screen)
        visible = fromQt(screen->availableGeometry());
    m_edge = m_geometry.resolvedEdge(parentFrame(), visible, m_openContentWidth);
    // A window still visible from an unfinished close slides back out from where it is; only a
    // hidden one starts at the closed frame. Raising the parent after show puts the drawer behind
    // it.
    if (!m_window->isVisible()) {
        setFrame(m_geometry.closedFrame(parentFrame(), m_edge, m_openContentWidth));
        m_window->show();
        m_parent->raise();
    }
    layoutChrome();
    const auto target = m_geometry.openFrame(parentFrame(), m_edge, m_openContentWidth);
    if (!animated) {
        m_animation.stop();
        setFrame(target);
        m_state = State::open;
        return;
    }
    animateTo(target, State::opening, State::open);
}

void SideDrawer::close(bool animated)
{
    if (m_state == State::closed)
        return;
    const auto target = m_geometry.closedFrame(parentFrame(), m_edge, m_openContentWidth);
    if (!animated) {
        m_animation.stop();
        setFrame(target);
        finishClose();
        return;
    }
    animateTo(target, State::closing, State::closed);
}

void SideDrawer::finishClose()
{
    m_resizing = false;
    m_window->hide();
    m_state = State::closed;
}

void SideDrawer::beginResize()
{
    if (!m_parent)
        return;
    // The handle can be grabbed mid-slide. Stopping leaves the window where it is, and the drawer
    // counts as open from here, even if it was closing.
    m_animation.stop();
    m_resizing = true;
    m_state = State::open;
}

void SideDrawer::resizeTo(double globalX)
{
    if (!m_resizing)
        return;
    const auto parent = parentFrame();
    if (!parent)
        return;
    const auto step = m_geometry.drag(*parent, m_edge, globalX);
    // Below the minimum there is no width, so m_openContentWidth keeps the last valid one and the
    // next open returns to it.
    if (step.contentWidth)
        m_openContentWidth = *step.contentWidth;
    setFrame(step.frame);
}

void SideDrawer::endResize(double globalX)
{
    if (!m_resizing)
        return;
    resizeTo(globalX);
    m_resizing = false;
    const auto parent = parentFrame();
    if (!parent)
        return;
    // Asks again for the release point: a width means the drawer settles at its open frame, none
    // means it was dragged below the minimum and slides shut.
    if (m_geometry.drag(*parent, m_edge, globalX).contentWidth) {
        setFrame(m_geometry.openFrame(parent, m_edge, m_openContentWidth));
        m_state = State::open;
    } else {
        close(true);
    }
}

bool SideDrawer::eventFilter(QObject* watched, QEvent* event)
{
    // Follows the parent only when settled open, since setting the frame during a slide or a drag
    // would compete with the animation or the pointer.
    if (watched == m_parent && (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        && m_state == State::open && !m_resizing)
        setFrame(m_geometry.openFrame(parentFrame(), m_edge, m_openContentWidth));
    if (watched == m_window.get() && event->type() == QEvent::Resize)
        layoutChrome();
    return false;
}

} // namespace OrvaneAppKitWidgets
