// The union of underline and strikethrough rectangles with the glyph outlines they cross, as one
// outline under the non-zero rule. A long decoration touches every glyph on its line, and a
// single boolean union costs time with every pair of curves, so the line is cut into slices around
// the glyphs, each slice is united on its own (in its first glyph's frame, once per letters and
// pieces of decoration, and kept for later layouts in a small process-wide cache) and the slices
// are joined again where the cuts crossed the decorations.
#pragma once

#include "KQText/PlacedGlyph.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Rect.h"

#include <vector>

namespace KQText {

// Glyphs placed on a line and decoration rectangles in the line's coordinate space. Glyphs that
// touch no decoration, directly or through other glyphs, keep their own contours.
platform::GraphicsPath uniteDecorations(
    const std::vector<PlacedGlyph>& glyphs, const std::vector<platform::Rect>& decorations);

} // namespace KQText
