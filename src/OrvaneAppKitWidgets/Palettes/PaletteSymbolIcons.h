// Small glyphs standing in for the system symbols the palettes name (a layer's stack, a folder, an
// eye, a lock, the shape kinds, the tools' fallbacks), drawn in code in the label colour so that
// they can be tinted like template images. An unknown name gives a plain square outline.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QColor>
#include <QIcon>
#include <QPainterPath>
#include <string_view>

namespace OrvaneAppKitWidgets::PaletteSymbolIcons {

// The glyph's outline in a 16 × 16 box, and whether it is stroked (else filled).
struct Glyph {
    QPainterPath path;
    bool stroked = true;
};
Glyph glyph(std::string_view name);
bool isKnown(std::string_view name);

QIcon icon(std::string_view name, const QColor& colour = QColor(60, 60, 60));

} // namespace OrvaneAppKitWidgets::PaletteSymbolIcons
