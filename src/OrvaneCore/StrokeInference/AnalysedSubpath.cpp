/*
 * Turns one contour's cubic segments into merged stroke edges and a closed ring of samples, from
 * which the signed area is taken.
 */
#include "OrvaneCore/StrokeInference/AnalysedSubpath.h"

#include "OrvaneCore/StrokeInference/StrokeGeometry.h"

namespace OrvaneCore {

AnalysedSubpath AnalysedSubpath::analyse(
    const std::vector<KQCanvasCore::CubicSegment>& segments, bool isClosed)
{
    AnalysedSubpath result;
    result.isClosed = isClosed;
    std::vector<StrokeEdge> edges;
    edges.reserve(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        edges.push_back(StrokeEdge::classify(segments[i], static_cast<int>(i)));
        auto points = segments[i].flattened(9);
        // The last point is also the next segment's first, so dropping it keeps duplicates out of
        // the samples.
        points.pop_back();
        result.samples.insert(result.samples.end(), points.begin(), points.end());
    }
    result.edges = StrokeEdge::mergeAdjacent(std::move(edges), isClosed);
    // Open contours get the closing sample too, since the area needs a ring.
    if (!result.samples.empty())
        result.samples.push_back(result.samples.front());
    result.signedArea = StrokeGeometry::signedArea(result.samples);
    return result;
}

} // namespace OrvaneCore
