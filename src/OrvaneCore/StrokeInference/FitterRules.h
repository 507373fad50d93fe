// The rules every stroke fitter shares: which edges count as long or as round caps, the runs of
// edges between two edges of a contour, and where a straight edge starts and ends in a master.
#pragma once

#include "OrvaneCore/StrokeInference/StrokeRegion.h"
#include "platform/graphics/Point.h"

#include <utility>
#include <vector>

namespace OrvaneCore::FitterRules {

// An edge whose sample polyline is longer than 1.5.
bool isLongEdge(const StrokeEdge& edge);
bool isLongStraightEdge(const StrokeEdge& edge);
// An arc that turns between 2.6 and 4.0 rad with a radius below 30: the round cap of an open stroke.
bool isCapArc(const StrokeEdge& edge);
// The indices (a + 1) mod n, (a + 2) mod n, … up to but not including b.
std::vector<int> edgesBetween(int a, int b, int count);
// The straight edge's start and end in the master: the master segments at its first and last
// indices when it has them within range, else its own analysed end points.
std::pair<platform::Point, platform::Point> masterEndpoints(
    const StrokeRegion& region, const StrokeEdge& edge, int subpath, int master);
// The samples of the edges in the master, concatenated.
std::vector<platform::Point> runSamples(
    const StrokeRegion& region, const std::vector<int>& edges, int subpath, int master);
// The distance from the point to the line through from and to, or to from when they coincide.
double distanceToLine(platform::Point point, platform::Point from, platform::Point to);

} // namespace OrvaneCore::FitterRules
