// What assistive technology reads of the inspector's self-drawn controls: those that list their
// pressable regions (the colour chooser and the anchor point picker: radio buttons, the current
// choice checked) as a group of them, those with one adjustable value (the dash ratio control,
// which steps by 5 %) as that value.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

namespace OrvaneAppKitWidgets {

// Registers, once, how those controls answer screen readers; each control calls it when made.
void installControlRegionAccessibility();

} // namespace OrvaneAppKitWidgets
