// Closed test shapes made of cubic segments, for the stroke tests and the benchmarks that time
// the same routes.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"

namespace OrvaneTestSupport {

// A closed counter-clockwise circle of four quarter arcs.
KQCanvasCore::Path circle(platform::Point centre, double radius);
// A closed rounded rectangle: straight sides and quarter-arc corners.
KQCanvasCore::Path roundedRectangle(double width, double height, double radius);
// A closed star of straight sides.
KQCanvasCore::Path star(platform::Point centre, double outer, double inner, int points);
// A closed wavy loop of the given number of cubic segments.
KQCanvasCore::Path wavyLoop(int nodes, double radius, double amplitude);
// A closed figure-eight that crosses itself once.
KQCanvasCore::Path figureEight(double size);

} // namespace OrvaneTestSupport
