// Shapes and measurements shared by the stroke tests.
#pragma once

#include "support/TestShapes.h"

#include "KQCanvasCore/Geometry/Path.h"
#include "platform/graphics/GraphicsPath.h"

#include <vector>

namespace OrvaneCore::StrokeTestSupport {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::Path;
using KQCanvasCore::Subpath;
using platform::Point;

using OrvaneTestSupport::circle;
using OrvaneTestSupport::figureEight;
using OrvaneTestSupport::roundedRectangle;
using OrvaneTestSupport::star;
using OrvaneTestSupport::wavyLoop;

// The element types of a path, in order.
std::vector<int> elementTypes(const platform::GraphicsPath& path);
// The number of vertices of each emitted contour (edges between its move and its close).
std::vector<int> contourVertexCounts(const platform::GraphicsPath& path);
// The non-zero filled area estimated on a grid of step `step` over the given box.
double gridArea(const platform::GraphicsPath& path, platform::Rect box, double step);
// The area of the points within halfWidth of the centreline, on the same grid.
double gridAreaNearCentreline(const Path& centreline, double halfWidth, platform::Rect box, double step);

} // namespace OrvaneCore::StrokeTestSupport
