// The maths a direction (a vector, not a point) goes through when an item's rotation or transform
// carries it onto the screen, and the angle it then points at; shared by the grip positions and
// the resize cursors, which must agree on where a turned direction points.
#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Point.h"

namespace KQCanvasCore {

// The direction turned by the angle; unchanged, bit for bit, for exactly 0.
platform::Point turnedDirection(platform::Point direction, double rotation);
// The direction under the linear part of the transform (its translation does not move vectors).
platform::Point linearlyMappedDirection(
    platform::Point direction, const platform::AffineTransform& transform);
// The angle of the direction from the positive x axis, in (-pi, pi]; a direction whose angle has no
// meaning (a non-finite component) counts as angle 0.
double directionAngle(platform::Point direction);

} // namespace KQCanvasCore
