// One pressable region of a control that draws its regions itself (the colour chooser's swatches,
// the anchor point's dots): what assistive technology reads of the region and what pressing it
// does. The owner builds a fresh list on each request; the press handler holds the control weakly,
// so an element that outlives its control is inert.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

namespace OrvaneAppKitWidgets {

struct ControlRegionAccessibilityElement {
    enum class Role { radioButton, button };

    Role role = Role::button;
    QString label;
    // 1 for the current choice of a radio button, 0 for the others; none for a plain button.
    std::optional<int> value;
    // What a region that shows something reads as its value (a well's paint); `value` otherwise.
    QString valueText;
    // A region that cannot be pressed now reads as disabled.
    bool enabled = true;
    // Drawn over its neighbours (a corner control lying on a well): a point finds it first.
    bool liesOnTop = false;
    // In the owning control's coordinates.
    QRectF frame;
    std::function<void()> onPress;

    // Calls the handler once and answers true; without one, nothing happens and the answer is false.
    bool press() const
    {
        if (!onPress)
            return false;
        onPress();
        return true;
    }
};

} // namespace OrvaneAppKitWidgets
