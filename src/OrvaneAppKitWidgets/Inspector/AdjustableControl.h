// What a control that draws one adjustable value itself (the dash ratio) gives assistive
// technology: the value as text, and a step up or down.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QString>

namespace OrvaneAppKitWidgets {

class AdjustableControl {
public:
    virtual ~AdjustableControl() = default;

    virtual QString accessibilityValue() const = 0;
    // A step up or down, then the control's action; false (and nothing) when the control cannot.
    virtual bool accessibilityIncrement() = 0;
    virtual bool accessibilityDecrement() = 0;

protected:
    AdjustableControl() = default;
    AdjustableControl(const AdjustableControl&) = default;
    AdjustableControl& operator=(const AdjustableControl&) = default;
};

} // namespace OrvaneAppKitWidgets
