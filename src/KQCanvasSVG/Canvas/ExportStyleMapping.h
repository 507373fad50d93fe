// Maps the canvas's drawing style and colours into scene paints and styles, for the SVG export and
// for the application's own export mapper.
#pragma once

#include "KQCanvasCore/Render/ShapeStyle.h"
#include "platform/graphics/Color.h"
#include "vector-scene/VectorColor.h"
#include "vector-scene/VectorPaint.h"
#include "vector-scene/VectorStyle.h"

namespace KQCanvasSVG {

// The colour in sRGB. Colours of the sRGB spaces keep their components unchanged; colours of any
// other space (grey, Display P3, linear, ...) are converted to sRGB first, so that the written
// channels show the colour the canvas shows. Alpha is carried unchanged.
KQVectorScene::VectorColor svgColor(const platform::Color& color);
// none for a colour with alpha 0, otherwise the colour (an alpha that is not a number included).
KQVectorScene::VectorPaint svgPaint(const platform::Color& color);
// fill and stroke by svgPaint (absent colours stay absent), the line width, caps, joins, miter
// limit, dash phase and pattern always, and the fill rule only when it is even-odd. The stroke
// alignment has no counterpart and is dropped.
KQVectorScene::VectorStyle svgStyle(const KQCanvasCore::ShapeStyle& style);

} // namespace KQCanvasSVG
