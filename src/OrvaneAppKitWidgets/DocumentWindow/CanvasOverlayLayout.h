// Where the heads-up displays over the canvas pane sit: a stack of displays centred along the
// bottom edge, and one display in the bottom-left corner, each kept above the canvas.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace OrvaneAppKitWidgets {

class CanvasOverlayLayout final {
public:
    // The stack is the pane's child and goes with it.
    explicit CanvasOverlayLayout(QWidget& pane);
    CanvasOverlayLayout(const CanvasOverlayLayout&) = delete;
    CanvasOverlayLayout& operator=(const CanvasOverlayLayout&) = delete;

    QWidget& pane() const { return m_pane; }
    // Adds a display, hidden, below those added before it.
    void addToStack(QWidget* display);
    void setCornerDisplay(QWidget* display) { m_corner = display; }
    // Places the stack and the corner display for the pane's size and shown displays.
    void layout();

private:
    QWidget& m_pane;
    QWidget* m_stack = nullptr;
    QVBoxLayout* m_stackLayout = nullptr;
    QPointer<QWidget> m_corner;
};

} // namespace OrvaneAppKitWidgets
