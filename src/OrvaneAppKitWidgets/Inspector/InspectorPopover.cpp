#include "OrvaneAppKitWidgets/Inspector/InspectorPopover.h"

#include "platform/ui-qt/QtWindowGeometry.h"

#include <QKeyEvent>
#include <QScreen>
#include <algorithm>

namespace OrvaneAppKitWidgets {

InspectorPopover::InspectorPopover(QWidget* parent)
    : QWidget(parent, Qt::Popup)
{
}

void InspectorPopover::showBeside(QWidget& anchor)
{
    adjustSize();
    QPoint place = anchor.mapToGlobal(QPoint(anchor.width(), 0));
    if (auto* screen = anchor.screen()) {
        const QRect area = screen->availableGeometry();
        place.setX(std::min(place.x(), area.right() - width()));
        place.setY(std::min(std::max(place.y(), area.top()), area.bottom() - height()));
    }
    move(place);
    show();
    platform::QtWindowGeometry(*this).keepOnScreen();
}

void InspectorPopover::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Rows added while it is open (a dash segment) grow it downwards: it stays whole on the screen,
    // once the click that added them is over.
    if (isVisible())
        QMetaObject::invokeMethod(
            this, [this] { platform::QtWindowGeometry(*this).keepOnScreen(); }, Qt::QueuedConnection);
}

void InspectorPopover::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace OrvaneAppKitWidgets
