// Outlining a shape's stroke: the outline of the stroke, computed for the three master weights so
// that they stay point-compatible, becomes the shape's geometry at each weight, the stroke's paint
// becomes the fill and the stroke is switched off. Also the outline of one weight for export, and
// the tests of whether a shape has a stroke worth outlining.
#pragma once

#include "OrvaneCore/Values/RenderMode.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/GraphicsPath.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneCore {

class ShapeModel;

// The stroke is on, the paint the mode uses is not none (erase counts as visible) and some
// weight's width is above 0.
bool hasVisibleStroke(const ShapeModel& shape, RenderMode mode);
// The stroke is on, its paint is other than none in at least one mode and some weight's width is
// above 0.
bool hasVisibleStrokeInAnyMode(const ShapeModel& shape);

// Replaces the shape's geometry at every weight by its stroke's outline, moves the stroke's paint
// to the fill and switches the stroke off; true when the shape was converted. `transform` maps
// each weight's geometry into the space in which it is stroked (a degenerate or non-finite one is
// replaced by the identity, with a warning). When some weight's outline cannot be made
// point-compatible with Regular's, as the compile draws the weights together, nothing is converted
// and a warning says why. The warnings of the stroke outliner and the fillets are appended to the
// same list. On false the shape is unchanged.
bool outlineStrokeAcrossWeights(ShapeModel& shape, std::vector<std::string>& warnings,
    const std::function<platform::AffineTransform(Weight)>& transform);
// The same with identity transforms, the warnings dropped.
bool outlineStrokeAcrossWeights(ShapeModel& shape);

// The outline the conversion computes for that weight (identity transforms), whether or not the
// stroke is on; nothing when no width is above 0. The shape is not changed.
std::optional<platform::GraphicsPath> strokeOutlinePath(const ShapeModel& shape, Weight weight);

} // namespace OrvaneCore
