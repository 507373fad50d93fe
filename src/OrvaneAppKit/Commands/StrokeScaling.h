// How an imported stroke's width follows the transform that places it on the canvas. The model
// keeps one width per stroke, so a stroke under an uneven scale or a skew, which the file draws
// wider in one direction than in another, is given the mean of its widths, and the import says so.
#pragma once

#include "platform/graphics/AffineTransform.h"

namespace OrvaneAppKit::StrokeScaling {

// The factor a width is scaled by: the square root of the area scale (1 when that is not finite),
// the geometric mean of the widths across and along the widest direction.
double meanScale(const platform::AffineTransform& transform);

// Whether the transform scales every direction alike (a rotation and a uniform scale, mirrored or
// not), each of its widths within about half a percent of their mean: then the one width is the
// width the file draws everywhere.
bool isUniform(const platform::AffineTransform& transform);

} // namespace OrvaneAppKit::StrokeScaling
