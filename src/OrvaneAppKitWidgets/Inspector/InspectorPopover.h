// The transient panel an inspector control opens beside itself: placed to the right of the
// control and kept on the control's screen, closed by Escape or by a click outside it.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QWidget>

namespace OrvaneAppKitWidgets {

class InspectorPopover : public QWidget {
public:
    explicit InspectorPopover(QWidget* parent);

    void showBeside(QWidget& anchor);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace OrvaneAppKitWidgets
