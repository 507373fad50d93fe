// What assistive technology reads of the paint wells: a group "Fill and Stroke" of four buttons,
// "Fill" and "Stroke" with the paint each shows as value, "Swap Fill and Stroke" and "Default Fill
// and Stroke", each pressable as a click on it would be.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

namespace OrvaneAppKitWidgets {

// Registers, once, how the wells control answers screen readers.
void installPaintWellsAccessibility();

} // namespace OrvaneAppKitWidgets
