// The JSON form of a geometry as model text: whether a geometry has one, told for a path without
// writing its text (a drag stores an icon's outlines at every step, and writing each one once only
// to test it doubled the cost of the edit), and a path's text written straight from its members,
// byte for byte what the sorted-key encoder writes, without building the encoder's tree first.
#pragma once

#include "KQCanvasPaths/PathGeometry.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"

#include <string>

namespace OrvaneCore {

// True unless the path holds a number that is not finite or a handle mode outside the known ones,
// the only members whose coded form can fail.
bool hasPlainCodedForm(const KQCanvasPaths::PathGeometry& path);

// The answer of the general test for every geometry, found from the members for a path.
bool hasJSONForm(const ShapeGeometry& geometry);

// The text of ShapeGeometry::path(path) as encodeValueJSON writes it; the path must have a plain
// coded form.
std::string pathShapeGeometryJSON(const KQCanvasPaths::PathGeometry& path);

} // namespace OrvaneCore
