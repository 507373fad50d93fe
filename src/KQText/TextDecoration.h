// Where underlines and strikethroughs of a run lie, in font space (y up from the baseline), as
// both the drawing and the outline of a text place them.
#pragma once

#include "platform/graphics/Rect.h"
#include "platform/text/Font.h"

namespace KQText {

// The font's underline thickness, but never thinner than a twentieth of its size.
double decorationThickness(const platform::Font& font);
platform::Rect underlineRect(const platform::Font& font, double x, double width);
// Centred at half the x-height, 0.9 times as thick as an underline.
platform::Rect strikethroughRect(const platform::Font& font, double x, double width);

} // namespace KQText
