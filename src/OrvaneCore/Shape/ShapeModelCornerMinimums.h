// The minimum inner radius a stroked shape keeps at its inner corners: one value for every corner,
// given per master weight by the stroke, or a value per corner held in each weight's geometry.
// These read the minimum in force at one corner, set one corner's, switch between the two forms
// and set the shape-wide value. A stroke without a minimum inner radius is never given one here.
#pragma once

#include "OrvaneCore/Geometry/CornerID.h"
#include "OrvaneCore/Values/Weight.h"

#include <optional>

namespace OrvaneCore {

class ShapeModel;

// Nothing without a minimum on the stroke; the stroke's value while linked; otherwise the
// corner's own minimum at that weight, else the stroke's.
std::optional<double> cornerMinimum(const ShapeModel& shape, const CornerID& corner, Weight weight);

// Sets the corner's minimum (at least 0, NaN taken as 0) with the reach of a governed edit; the
// stroke is not touched. An infinite minimum is refused.
void setCornerMinimum(ShapeModel& shape, double minimum, const CornerID& corner, Weight currentWeight);

// Linking takes the stroke's value from the corner when one is given and clears every per-corner
// minimum; unlinking seeds every corner of every geometry from the stroke's value, first giving
// each weight an override when the value differs between weights.
void setMinimumInnerRadiusLinked(ShapeModel& shape, bool linked, const std::optional<CornerID>& fromCorner);

// Links the minimum, then sets it at the weight. Across weights the other weights follow in
// proportion (along 3.75 : 7.5 : 13.125 when the weight had none); otherwise only that weight
// changes. A negative or NaN radius acts as 0; an infinite one is refused.
void setLinkedMinimumInnerRadius(ShapeModel& shape, double radius, Weight weight, bool linkedAcrossWeights);

} // namespace OrvaneCore
