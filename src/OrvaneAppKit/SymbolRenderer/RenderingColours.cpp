/*
 * Takes a presentation's colours by position, so their order must match the field order of
 * RenderingColours.
 */
#include "OrvaneAppKit/SymbolRenderer/RenderingColours.h"

namespace OrvaneAppKit {

RenderingColours RenderingColours::of(const OrvaneCore::PresentationContext& presentation)
{
    return {presentation.monochromeColour, presentation.hierarchicalColour, presentation.paletteColours,
        presentation.tintColour, presentation.isDarkCanvas()};
}

} // namespace OrvaneAppKit
