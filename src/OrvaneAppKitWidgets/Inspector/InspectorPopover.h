// The transient panel an inspector control opens beside itself: placed to the right of the
// control and kept whole on the control's screen, also as it grows, closed by Escape or by a click
// outside it.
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
    void resizeEvent(QResizeEvent* event) override;
};

} // namespace OrvaneAppKitWidgets
