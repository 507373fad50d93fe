// How a preview cell colours its symbol: the cell's rendering mode and resolved colours laid over
// what the symbol is otherwise drawn with, and the whole way the renderer draws a cell's symbol.
#pragma once

#include "OrvaneAppKit/PreviewPalette/PreviewConfig.h"
#include "OrvaneAppKit/SymbolRenderer/SymbolStyle.h"

namespace OrvaneAppKit {

struct SymbolColours {
    PreviewMode mode = PreviewMode::monochrome;
    ResolvedColours colours;

    // The appearance's own colours: what a symbol shows before a cell colours it. Monochrome and
    // hierarchical rendering take the primary label colour.
    static RenderingColours content(bool darkAppearance);
    // The appearance's secondary label colour and gray, which stand in for absent palette levels.
    static OrvaneCore::RGBAColor secondary(bool darkAppearance);
    static OrvaneCore::RGBAColor gray(bool darkAppearance);

    // Multicolour: the content unchanged. Palette: three levels, the absent ones the primary label
    // colour, the secondary colour and gray. Monochrome and hierarchical: the primary colour when
    // there is one, else the content unchanged.
    RenderingColours body(const RenderingColours& content, bool darkAppearance) const;

    friend bool operator==(const SymbolColours&, const SymbolColours&) = default;
};

// The symbol of a cell drawn at its weight, scale and mode with its colours, beside text of the
// font size.
SymbolStyle previewSymbolStyle(
    const PreviewConfig& config, const ResolvedColours& colours, double fontSize, bool darkAppearance);

} // namespace OrvaneAppKit
