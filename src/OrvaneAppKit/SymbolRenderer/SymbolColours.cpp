/*
 * Builds a SymbolColours from a presentation by position, the last value saying whether its canvas
 * is dark.
 */
#include "OrvaneAppKit/SymbolRenderer/SymbolColours.h"

namespace OrvaneAppKit {

SymbolColours SymbolColours::of(const OrvaneCore::PresentationContext& presentation)
{
    return {presentation.monochromeColour, presentation.hierarchicalColour, presentation.paletteColours,
        presentation.tintColour, presentation.isDarkCanvas()};
}

} // namespace OrvaneAppKit
