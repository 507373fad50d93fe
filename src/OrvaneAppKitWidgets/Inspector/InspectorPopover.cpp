#include "OrvaneAppKitWidgets/Inspector/InspectorPopover.h"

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
