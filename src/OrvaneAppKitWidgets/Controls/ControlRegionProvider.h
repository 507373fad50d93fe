// What a control that draws its pressable regions itself (the colour chooser, the anchor point
// picker, the paint wells) gives assistive technology: the regions it has now, and the name of the
// group they form.
#pragma once

#include "OrvaneAppKitWidgets/Controls/ControlRegionAccessibilityElement.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QString>
#include <vector>

namespace OrvaneAppKitWidgets {

class ControlRegionProvider {
public:
    virtual ~ControlRegionProvider() = default;

    // The regions in the control's own order, built anew on each request.
    virtual std::vector<ControlRegionAccessibilityElement> accessibilityChildren() = 0;
    // The group's name; empty: the control's own accessible name.
    virtual QString accessibilityGroupName() const { return {}; }

protected:
    ControlRegionProvider() = default;
    ControlRegionProvider(const ControlRegionProvider&) = default;
    ControlRegionProvider& operator=(const ControlRegionProvider&) = default;
};

} // namespace OrvaneAppKitWidgets
