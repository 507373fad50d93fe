// How one preview cell draws the loaded symbol: the symbol at the cell's weight, scale, mode and
// colours, set as a run of text with the hair-space pad before it and the text alongside after it,
// on one baseline. What it measures is what it paints.
#pragma once

#include "OrvaneAppKit/PreviewCatalog/LoadedSymbol.h"
#include "OrvaneAppKit/PreviewPalette/PreviewConfig.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <optional>

class QPainter;

namespace OrvaneAppKitWidgets {

struct PreviewSymbolDrawing {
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
    QSizeF fittingSize() const;
    // Centred in the rectangle.
    void paint(QPainter& painter, const QRectF& area) const;
    // The drawing alone at the scale, on a clear background; null without a symbol.
    QImage image(double scale) const;
};

// The system font's weight for a cell's weight.
QFont::Weight fontWeight(PreviewWeight weight);

} // namespace OrvaneAppKitWidgets
