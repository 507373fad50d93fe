// The preview palette's window as its controller feeds it: the symbol with its name, the
// document's presentation and the symbol's left overhang, and the updating indicator.
#pragma once

#include "OrvaneAppKit/PreviewCatalog/LoadedSymbol.h"
#include "OrvaneAppKit/PreviewControl/SymbolPreviewPalette.h"
#include "OrvaneCore/Values/PresentationContext.h"

#include <optional>
#include <string>

namespace OrvaneAppKit {

struct PreviewPanelContent {
    LoadedSymbolRef symbol;
    std::optional<std::string> symbolName;
    OrvaneCore::PresentationContext presentation;
    // How far the symbol reaches left of its image box, as a share of its width.
    double leftOverhangFraction = 0;
};

class PreviewPanelSurface : public SymbolPreviewPalette {
public:
    // Written together; the measured widths are dropped and every cell redrawn.
    virtual void setContent(PreviewPanelContent content) = 0;
    virtual void setBuilding(bool building) = 0;
    // Gives the window its saved frame, or its first place beside the frontmost document window.
    virtual void ensureFrameAutosave() { }
};

} // namespace OrvaneAppKit
