// The colours the editor's canvas is drawn on: the background each colour scheme shows (also what
// erasing paints) and the grid style that stays visible on it.
#pragma once

#include "KQCanvasRenderer/CanvasGridStyle.h"
#include "OrvaneCore/Values/PresentationContext.h"
#include "platform/graphics/Color.h"

namespace OrvaneAppKit {

// White for the system and light schemes, sRGB (0.13, 0.13, 0.14) for dark, the custom colour made
// opaque for custom.
platform::Color canvasBackgroundColour(const OrvaneCore::PresentationContext& presentation);

// Faint white lines on a dark background, faint black ones on a light one; every
// `gridSubdivisions`-th line is major.
KQCanvasRenderer::CanvasGridStyle canvasContrastColours(
    const OrvaneCore::PresentationContext& presentation, int gridSubdivisions = 4);

} // namespace OrvaneAppKit
