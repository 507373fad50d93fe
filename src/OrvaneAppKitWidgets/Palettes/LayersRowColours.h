// The colours the rows of the Layers palette are drawn in: a layer's tint as the screen shows it,
// and the tint of the selection scope's rows that belong to no layer.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"
#include "OrvaneCore/Values/RGBAColor.h"

#include <QColor>

namespace OrvaneAppKitWidgets {

// The colour on screen, at the given opacity; grey for one that has none.
QColor layersColour(const OrvaneCore::RGBAColor& colour, double alpha = 1);

// The tint of rows of the selection scope that belong to no layer.
QColor layersAccentTint();

} // namespace OrvaneAppKitWidgets
