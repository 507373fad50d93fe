/*
 * Keeps a column of displays centred at the bottom of a pane and an optional widget in its lower
 * left corner. Positions are computed only in layout(), so it has to run again after the pane
 * resizes or a display shows or hides.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/CanvasOverlayLayout.h"

#include <QVBoxLayout>
#include <QWidget>

namespace OrvaneAppKitWidgets {

namespace {

constexpr int hudSpacing = 8;
constexpr int hudInset = 20;

} // namespace

CanvasOverlayLayout::CanvasOverlayLayout(QWidget& pane)
    : m_pane(pane)
{
    m_stack = new QWidget(&pane);
    m_stack->setAttribute(Qt::WA_TranslucentBackground);
    m_stackLayout = new QVBoxLayout(m_stack);
    m_stackLayout->setContentsMargins(0, 0, 0, 0);
    m_stackLayout->setSpacing(hudSpacing);
    m_stack->raise();
}

void CanvasOverlayLayout::addToStack(QWidget* display)
{
    m_stackLayout->addWidget(display, 0, Qt::AlignHCenter);
    // Hidden widgets take no room in the column, so a display counts only once its owner shows it.
    display->hide();
}

void CanvasOverlayLayout::layout()
{
    const QRect pane = m_pane.rect();
    m_stack->adjustSize();
    const QSize size = m_stack->sizeHint();
    // QRect::bottom() is one less than top plus height, hence the + 1. In a pane 600 high, a stack
    // 40 high lands at 599 + 1 - 20 - 40 = 540, leaving 20 below it.
    m_stack->setGeometry(pane.center().x() - size.width() / 2, pane.bottom() + 1 - hudInset - size.height(),
        size.width(), size.height());
    m_stack->raise();
    if (m_corner) {
        m_corner->move(pane.left() + hudInset, pane.bottom() + 1 - hudInset - m_corner->height());
        m_corner->raise();
    }
}

} // namespace OrvaneAppKitWidgets
