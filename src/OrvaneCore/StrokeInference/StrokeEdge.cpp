/*
 * Turns cubic segments into line, arc or free edges and joins neighbours that continue the same
 * line or circle. A segment is classified alone first; merging then works on the collected
 * samples, so a joined arc is fitted afresh rather than averaged from its parts. The arguments of
 * a merge must be in travel order, because the result starts where the first begins and ends where
 * the second ends.
 */
#include "OrvaneCore/StrokeInference/StrokeEdge.h"

#include "OrvaneCore/StrokeInference/StrokeGeometry.h"

namespace OrvaneCore {

using namespace StrokeGeometry;

StrokeEdge StrokeEdge::classify(const KQCanvasCore::CubicSegment& segment, int index)
{
    StrokeEdge edge;
    edge.segmentIndices = {index};
    edge.start = segment.start;
    edge.end = segment.end;
    edge.samples = segment.flattened(9);
    const Point chord = segment.end - segment.start;
    const double chordLength = length(chord);
    // A segment that ends where it starts has no chord to measure against and goes straight to the
    // circle test.
    if (chordLength > 1e-6) {
        double largest = 0;
        auto measure = [&](Point p) {
            // The cross product divided by the chord's length is the perpendicular distance from
            // the chord's line.
            largest = std::max(largest, std::abs(cross(p - segment.start, chord)) / chordLength);
        };
        for (const Point p : edge.samples)
            measure(p);
        measure(segment.control1);
        measure(segment.control2);
        if (largest <= 0.06) {
            edge.kind = Kind::line;
            return edge;
        }
    }
    // Tried only after the line test, since nearly straight samples could also fit a very large
    // circle.
    if (const auto circle = fitCircle(edge.samples);
        circle && liesOnCircle(edge.samples, circle->centre, circle->radius)) {
        edge.kind = Kind::arc;
        edge.centre = circle->centre;
        edge.radius = circle->radius;
        edge.sweep = sweptAngle(edge.samples, circle->centre);
        return edge;
    }
    edge.kind = Kind::free;
    return edge;
}

std::optional<StrokeEdge> StrokeEdge::merged(const StrokeEdge& a, const StrokeEdge& b)
{
    StrokeEdge result;
    result.segmentIndices = a.segmentIndices;
    result.segmentIndices.insert(
        result.segmentIndices.end(), b.segmentIndices.begin(), b.segmentIndices.end());
    result.samples = a.samples;
    // The first sample of the second edge is the joint, already present as the last of the first
    // edge.
    if (!b.samples.empty())
        result.samples.insert(result.samples.end(), b.samples.begin() + 1, b.samples.end());
    result.start = a.start;
    result.end = b.end;
    if (a.isLine() && b.isLine()) {
        const Point da = a.end - a.start;
        const Point db = b.end - b.start;
        const double la = length(da);
        const double lb = length(db);
        if (!(la > 0) || !(lb > 0))
            return std::nullopt;
        const double cosine = dot(da, db) / (la * lb);
        // Distance of the second edge's end from the first edge's line, needed besides the angle
        // because a small angle drifts far over a long edge. After (0,0) to (10,0), an edge on to
        // (20,0.1) turns 0.01 rad and strays 0.1, so it merges; one to (20,0.3) does not.
        const double offset = std::abs(cross(b.end - a.start, da)) / la;
        if (!(cosine > 0.9998000066665778) || !(offset <= 0.12))
            return std::nullopt;
        result.kind = Kind::line;
        return result;
    }
    if (a.isArc() && b.isArc()) {
        const auto circle = fitCircle(result.samples);
        if (!circle || !liesOnCircle(result.samples, circle->centre, circle->radius))
            return std::nullopt;
        result.kind = Kind::arc;
        result.centre = circle->centre;
        result.radius = circle->radius;
        // Measured over all joined samples, so quarter arcs that merge one by one grow toward a
        // full turn.
        result.sweep = sweptAngle(result.samples, circle->centre);
        return result;
    }
    return std::nullopt;
}

std::vector<StrokeEdge> StrokeEdge::mergeAdjacent(std::vector<StrokeEdge> edges, bool isClosed)
{
    if (edges.size() < 2)
        return edges;
    std::vector<StrokeEdge> result;
    for (auto& edge : edges) {
        if (!result.empty()) {
            // Each edge is compared with what has been merged so far, not with its original
            // neighbour, so a long run folds into one edge.
            if (auto joined = merged(result.back(), edge)) {
                result.back() = std::move(*joined);
                continue;
            }
        }
        result.push_back(std::move(edge));
    }
    if (isClosed) {
        while (result.size() > 1) {
            // The last edge comes first in travel order and is therefore the first argument. The
            // loop repeats because the new front may also continue the edge before it, and it
            // stops at one edge, which must not be merged with itself.
            auto joined = merged(result.back(), result.front());
            if (!joined)
                break;
            result.front() = std::move(*joined);
            result.pop_back();
        }
    }
    return result;
}

} // namespace OrvaneCore
