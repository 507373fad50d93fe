// Outlines one shape's stroke at the three master weights together, so that the outlines stay
// point-compatible wherever the stroke allows it; where they cannot, a warning for the user is
// appended and the outlines are still produced.
#pragma once

#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Stroke/FixedSampleStroker.h"
#include "OrvaneCore/Stroke/PerWeightPathUtilities.h"
#include "OrvaneCore/Values/DashSegment.h"
#include "OrvaneCore/Values/PerWeight.h"
#include "OrvaneCore/Values/StrokeStyle.h"
#include "platform/graphics/GraphicsPath.h"

#include <map>
#include <string>
#include <vector>

namespace OrvaneCore {

// The entry of stroke outlining: a dashed stroke takes the dash route whatever its alignment (with
// a warning when it is aligned inside or outside), an undashed inside or outside stroke the aligned
// route, any other the centred route. There is always an outline for each master weight.
OutlinesByWeight strokeOutlines(const StrokeStyle& style, const PerWeight<KQCanvasCore::Path>& centrelines,
    const std::string& name, std::vector<std::string>& warnings, const FixedSampleStroker& stroker);

// The centred route: one plan for all weights, straight runs elided only when every weight has
// the same pattern of straight segments, inner corners trimmed by a common width when the three
// centrelines are equal.
OutlinesByWeight centredStrokeOutlines(const StrokeStyle& style,
    const PerWeight<KQCanvasCore::Path>& centrelines, const FixedSampleStroker& stroker);

// The dash route: every weight is dashed against the regular centreline, and corresponding dashes
// are aligned to one structure.
OutlinesByWeight dashedStrokeOutlines(const StrokeStyle& style, const std::vector<DashSegment>& dash,
    double phase, const PerWeight<KQCanvasCore::Path>& centrelines, const std::string& name,
    std::vector<std::string>& warnings, const FixedSampleStroker& stroker);

// The dash and gap lengths of the segments at one weight.
std::vector<double> dashLengths(const std::vector<DashSegment>& dash, Weight weight);

// Per segment, the dash and gap lengths of the weight at which its dash is shortest.
std::vector<double> shortestDashLengths(const std::vector<DashSegment>& dash);

} // namespace OrvaneCore
