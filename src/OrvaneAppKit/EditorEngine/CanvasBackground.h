// The colours the canvas is painted with under a presentation: the opaque background that is also
// the erase colour of knockouts, and the grid that contrasts with it.
#pragma once

#include "KQCanvasRenderer/CanvasGridStyle.h"
#include "OrvaneCore/Values/PresentationContext.h"
#include "platform/graphics/Color.h"

namespace OrvaneAppKit {

// White for the system and light schemes, sRGB (0.13, 0.13, 0.14) for the dark one, the custom
// background at full opacity for the custom one.
platform::Color canvasBackgroundColour(const OrvaneCore::PresentationContext& presentation);

// Black lines on a light background and white ones on a dark background.
KQCanvasRenderer::CanvasGridStyle contrastingGridStyle(const OrvaneCore::PresentationContext& presentation);

} // namespace OrvaneAppKit
