// What assistive technology reads of the inspector's self-drawn controls: the colour chooser and
// the anchor point picker as a group of pressable regions (radio buttons, the current choice
// checked), the dash ratio control as an adjustable value that steps by 5 %.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

namespace OrvaneAppKitWidgets {

// Registers, once, how those controls answer screen readers; each control calls it when made.
void installControlRegionAccessibility();

} // namespace OrvaneAppKitWidgets
