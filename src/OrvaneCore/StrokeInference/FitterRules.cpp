/*
 * Classifies contour edges and measures them for the stroke fitters. The tests on length,
 * straightness and cap shape read only the analysed edge, so their answer does not depend on a
 * master, while masterEndpoints and runSamples look up where an edge lies in one master. A run is
 * a list of indices into one contour's edges, built by edgesBetween and turned into points by
 * runSamples.
 */
#include "OrvaneCore/StrokeInference/FitterRules.h"

#include "OrvaneCore/StrokeInference/StrokeGeometry.h"

namespace OrvaneCore::FitterRules {

using namespace StrokeGeometry;

bool isLongEdge(const StrokeEdge& edge)
{
    return polylineLength(edge.samples) > 1.5;
}

bool isLongStraightEdge(const StrokeEdge& edge)
{
    return edge.isLine() && isLongEdge(edge);
}

bool isCapArc(const StrokeEdge& edge)
{
    const double sweep = std::abs(edge.sweep);
    return edge.isArc() && sweep >= 2.6 && sweep <= 4.0 && edge.radius < 30;
}

std::vector<int> edgesBetween(int a, int b, int count)
{
    std::vector<int> result;
    if (count <= 0)
        return result;
    // Walks forward with wrap-around: with count 5, a = 3 and b = 1 give 4, 0. Neighbouring edges
    // give an empty run, and the step limit ends the loop when b is not a valid index.
    for (int i = (a + 1) % count, steps = 0; i != b && steps < count; i = (i + 1) % count, ++steps)
        result.push_back(i);
    return result;
}

std::pair<Point, Point> masterEndpoints(
    const StrokeRegion& region, const StrokeEdge& edge, int subpath, int master)
{
    const auto& segments = region.masters[master][static_cast<std::size_t>(subpath)].segments;
    if (!edge.segmentIndices.empty()) {
        const int first = edge.segmentIndices.front();
        const int last = edge.segmentIndices.back();
        const int count = static_cast<int>(segments.size());
        if (first >= 0 && last >= 0 && first < count && last < count)
            return {segments[std::size_t(first)].start, segments[std::size_t(last)].end};
    }
    return {edge.start, edge.end};
}

std::vector<Point> runSamples(
    const StrokeRegion& region, const std::vector<int>& edges, int subpath, int master)
{
    std::vector<Point> points;
    const auto& analysed = region.analysed[static_cast<std::size_t>(subpath)];
    for (int index : edges) {
        const auto samples = region.edgeSamples(analysed.edges[std::size_t(index)], subpath, master);
        points.insert(points.end(), samples.begin(), samples.end());
    }
    return points;
}

double distanceToLine(Point point, Point from, Point to)
{
    const Point direction = to - from;
    const double l = length(direction);
    if (l <= 1e-9)
        return length(point - from);
    return std::abs(cross(direction, point - from)) / l;
}

} // namespace OrvaneCore::FitterRules
