// A side drawer: a borderless window that slides out from under the left or right edge of its
// parent window, holding one content view inside drawn chrome with a grip, and a handle along its
// outer edge that drags it wider or narrower, or shut. It opens on the side where it fits, follows
// the parent's size while open, and never takes the keyboard from the parent.
#pragma once

#include "OrvaneAppKitWidgets/Inspector/SideDrawerGeometry.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>
#include <memory>

namespace OrvaneAppKitWidgets {

class SideDrawer final : public QObject {
public:
    enum class State { closed, opening, open, closing };

    SideDrawer(QWidget* content, SideDrawerGeometry::Edge edge, QWidget* parentWindow, double contentWidth,
        double minContentWidth, double maxContentWidth, double border, double edgeInset, double outerMargin);
    ~SideDrawer() override;

    State state() const { return m_state; }
    bool isOpen() const { return m_state == State::opening || m_state == State::open; }
    SideDrawerGeometry::Edge edge() const { return m_edge; }
    double openContentWidth() const { return m_openContentWidth; }
    QWidget* drawerWindow() const { return m_window.get(); }
    QWidget* handle() const { return m_handle; }
    const SideDrawerGeometry& geometry() const { return m_geometry; }

    void open(bool animated);
    void close(bool animated);
    void toggle() { isOpen() ? close(true) : open(true); }

    // The drag of the handle, in global x.
    void beginResize();
    void resizeTo(double globalX);
    void endResize(double globalX);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<platform::Rect> parentFrame() const;
    void setFrame(const platform::Rect& frame);
    void animateTo(const platform::Rect& frame, State during, State after);
    void finishClose();
    void layoutChrome();

    SideDrawerGeometry m_geometry;
    SideDrawerGeometry::Edge m_edge;
    QPointer<QWidget> m_parent;
    std::unique_ptr<QWidget> m_window;
    QPointer<QWidget> m_content;
    QWidget* m_handle = nullptr;
    QPropertyAnimation m_animation;
    double m_openContentWidth;
    State m_state = State::closed;
    bool m_resizing = false;
};

} // namespace OrvaneAppKitWidgets
