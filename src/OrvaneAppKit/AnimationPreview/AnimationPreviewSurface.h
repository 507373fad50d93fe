// The animation preview's panel as its controller drives it: a palette window holding the
// preview state, on whose stage the controller puts the symbol to play.
#pragma once

#include "OrvaneAppKit/AnimationPreview/AnimationPreviewState.h"
#include "OrvaneAppKit/PreviewControl/SymbolPreviewPalette.h"

namespace OrvaneAppKit {

class AnimationPreviewSurface : public SymbolPreviewPalette {
public:
    virtual AnimationPreviewState& state() = 0;
    // Symbol (none for the placeholder), presentation and name, in that order.
    void showSymbol(LoadedSymbolRef symbol, const OrvaneCore::PresentationContext& presentation,
        std::optional<std::string> symbolName)
    {
        state().setSymbol(std::move(symbol));
        state().setPresentation(presentation);
        state().setSymbolName(std::move(symbolName));
    }
};

} // namespace OrvaneAppKit
