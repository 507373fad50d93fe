// Whether two shape geometries are the same for practical purposes, where exact equality would be
// too strict: a geometry rebuilt from canvas items, imported or converted differs by small
// floating-point amounts that must not count as a change.
#pragma once

#include "OrvaneCore/Geometry/ShapeGeometry.h"

namespace OrvaneCore {

// Two paths match when they have as many nodes and every anchor point, in order across the
// subpaths, matches (controls, radii, identifiers and subpath breaks play no part); any other pair
// matches when its reference bounds do (a wave's box, a text's font-size square, else the outline's
// box with circular corners), whatever the kinds. A difference matches only when it is smaller
// than the tolerance, so a tolerance of 0, below 0 or NaN matches nothing but two paths without
// nodes.
bool matches(const ShapeGeometry& geometry, const ShapeGeometry& other, double tolerance);

} // namespace OrvaneCore
