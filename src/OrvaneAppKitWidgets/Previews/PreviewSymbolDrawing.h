// How one preview cell draws the loaded symbol: the symbol at the cell's weight, scale, mode and
// colours, set as a run of text with the hair-space pad before it and the text alongside after it,
// on one baseline. What it measures is what it paints. The font's measures are read on the main
// thread; the symbol's metrics and raster may be made anywhere beforehand and handed in.
#pragma once

#include "OrvaneAppKit/PreviewCatalog/LoadedSymbol.h"
#include "OrvaneAppKit/PreviewPalette/PreviewConfig.h"
#include "OrvaneAppKit/SymbolRenderer/SymbolMetrics.h"
#include "OrvaneAppKit/SymbolRenderer/SymbolRenderer.h"
#include "OrvaneAppKit/SymbolRenderer/SymbolStyle.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <optional>

class QPainter;

namespace OrvaneAppKitWidgets {

struct PreviewSymbolDrawing {
    // What the font gives the run: its ascent and descent, a hair space's advance and the text
    // alongside's, if any.
    struct TextMeasures {
        double ascent = 0;
        double descent = 0;
        double hairSpace = 0;
        std::optional<double> alongside;
    };
    // Where the run's parts lie, in points, x from the run's left edge and y down from its top.
    struct Layout {
        double penX = 0;
        double baseline = 0;
        double textX = 0;
        QSizeF size;
    };

    LoadedSymbolRef symbol;
    PreviewConfig config;
    ResolvedColours colours;
    double fontSize = 44;
    int leadingHairSpaces = 0;
    bool darkAppearance = false;

    // The text beside the symbol: the stored text, "Aa" when there is none; none when the cell
    // has no text alongside or the text is empty.
    std::optional<std::string> alongsideText() const;
    QFont font() const;
    // Main thread.
    TextMeasures textMeasures() const;
    // How the symbol is drawn; meaningless without a symbol.
    SymbolStyle style() const;
    // The run with the symbol's metrics for `style()`, none without a symbol or renderer.
    Layout layOut(const TextMeasures& text, const std::optional<SymbolMetrics>& metrics) const;
    QSizeF fittingSize() const;
    // Centred in the rectangle.
    void paint(QPainter& painter, const QRectF& area) const;
    // The same from the run laid out and the symbol's raster at the painter's pixel ratio, made
    // beforehand (the symbol itself is not needed); a raster of another ratio is scaled to fit.
    void paint(QPainter& painter, const QRectF& area, const Layout& layout,
        const std::optional<SymbolRenderer::Raster>& raster, double rasterPixelRatio) const;
    // The drawing alone at the scale, on a clear background; null without a symbol.
    QImage image(double scale) const;
};

// The system font's weight for a cell's weight.
QFont::Weight fontWeight(PreviewWeight weight);

} // namespace OrvaneAppKitWidgets
