// Whether a geometry can be stored as model JSON text, told for a path without writing its text: a
// drag stores an icon's outlines at every step, and writing each one once only to test it doubled
// the cost of the edit.
#pragma once

#include "KQCanvasPaths/PathGeometry.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"

namespace OrvaneCore {

// True unless the path holds a number that is not finite or a handle mode outside the known ones,
// the only members whose coded form can fail.
bool hasPlainCodedForm(const KQCanvasPaths::PathGeometry& path);

// The answer of the general test for every geometry, found from the members for a path.
bool hasJSONForm(const ShapeGeometry& geometry);

} // namespace OrvaneCore
