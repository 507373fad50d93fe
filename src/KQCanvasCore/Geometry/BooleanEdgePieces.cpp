#include "KQCanvasCore/Geometry/BooleanEdgePieces.h"

#include "KQCanvasCore/Geometry/BooleanCrossingCuts.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/PointMath.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace KQCanvasCore::PathBoolean {

using platform::Point;
using namespace PointMath;

namespace {

// A weld from each cut merged into the one before it onto that one, where they lie farther apart
// than the chaining weld; `at` gives a cut's point from its parameter, and the parameters are the
// sorted ones that merging within the tolerance keeps from.
template<class PointAt>
void weldMergedCuts(std::vector<std::pair<double, Point>> cuts, double tolerance, double low, double high,
    const PointAt& at, std::vector<WeldPoint>& welds)
{
    std::ranges::sort(cuts, {}, &std::pair<double, Point>::first);
    std::optional<double> kept;
    for (const auto& [t, point] : cuts) {
        if (!(t > low && t < high))
            continue;
        if (!kept || t > *kept + tolerance) {
            kept = t;
            continue;
        }
        const Point onto = at(*kept);
        if (const double apart = distance(point, onto); apart > GeometryTolerance::weld)
            welds.push_back({onto, apart * (1 + 1e-9) + GeometryTolerance::sameGeometry});
    }
}

// The first shared run of a curve's record that holds the parameter, give or take 1e-4.
std::optional<Path::SharedRun> sharedRunAt(const Accumulator& accumulator, double middle)
{
    for (const Path::SharedRun& run : accumulator.sharedRuns) {
        if (run.range.lower - 1e-4 <= middle && middle <= run.range.upper + 1e-4)
            return run;
    }
    return std::nullopt;
}

// sortedDistinct in the caller's list.
void keepDistinct(std::vector<double>& values, double tolerance)
{
    std::sort(values.begin(), values.end());
    // Those more than the tolerance past the one kept before them, kept in place.
    std::size_t kept = 0;
    for (double value : values) {
        if (kept == 0 || value > values[kept - 1] + tolerance)
            values[kept++] = value;
    }
    values.resize(kept);
}

} // namespace

void appendEdges(const CubicSegment& segment, const Accumulator& accumulator, std::vector<Path::Edge>& edges,
    std::vector<WeldPoint>& welds)
{
    // Most segments meet nothing of the other operand and stay whole.
    if (accumulator.splitPoints.empty() && accumulator.splitParameters.empty()
        && accumulator.sharedRuns.empty()) {
        edges.push_back({segment, std::nullopt});
        return;
    }
    // The lists a cut works in, kept from one segment to the next on the thread.
    thread_local std::vector<Point> cuts;
    thread_local std::vector<double> parameters;
    thread_local std::vector<CubicSegment> split;
    if (segment.isLinear()) {
        cuts.assign(accumulator.splitPoints.begin(), accumulator.splitPoints.end());
        for (double t : accumulator.splitParameters)
            cuts.push_back(segment.point(t));
        splitLine(segment, cuts, 1e-4, parameters, split);
        if (cuts.size() >= 2) {
            const Point d = minus(segment.end, segment.start);
            const double lengthSquared = dot(d, d);
            // Only where some cuts were made as one, which most segments never see.
            const auto interiorCuts = std::ranges::count_if(cuts, [&](Point p) {
                const double u = dot(minus(p, segment.start), d) / lengthSquared;
                return u > 1e-4 && u < 1 - 1e-4;
            });
            if (lengthSquared > 1e-12 && static_cast<std::size_t>(interiorCuts) + 1 > split.size()) {
                std::vector<std::pair<double, Point>> along;
                along.reserve(cuts.size());
                for (Point p : cuts)
                    along.emplace_back(dot(minus(p, segment.start), d) / lengthSquared, p);
                weldMergedCuts(
                    std::move(along), 1e-4, 1e-4, 1 - 1e-4,
                    [&](double u) { return plus(segment.start, times(d, u)); }, welds);
            }
        }
        // Most pieces have no point beside their ends to be cut at.
        std::optional<std::vector<CubicSegment>> cutFurther;
        if (!accumulator.besideEndPoints.empty())
            cutFurther = cutBesideEnds(split, accumulator.besideEndPoints);
        const std::vector<CubicSegment>& pieces = cutFurther ? *cutFurther : split;
        if (accumulator.sharedRuns.empty()) {
            for (const CubicSegment& piece : pieces)
                edges.push_back({piece, std::nullopt});
            return;
        }
        Point d = minus(segment.end, segment.start);
        double q = std::max(dot(d, d), 1e-12);
        auto u = [&](Point p) { return dot(minus(p, segment.start), d) / q; };
        std::vector<ParameterRange> intervals;
        intervals.reserve(accumulator.sharedRuns.size());
        for (const Path::SharedRun& run : accumulator.sharedRuns) {
            double low = u(segment.point(run.range.lower));
            double high = u(segment.point(run.range.upper));
            intervals.push_back({std::min(low, high), std::max(low, high)});
        }
        for (const CubicSegment& piece : pieces) {
            double middle = u(lerp(piece.start, piece.end, 0.5));
            std::optional<Path::SharedRun> shared;
            for (std::size_t r = 0; r < intervals.size() && !shared; ++r) {
                if (intervals[r].lower - 1e-4 <= middle && middle <= intervals[r].upper + 1e-4)
                    shared = accumulator.sharedRuns[r];
            }
            edges.push_back({piece, shared});
        }
        return;
    }

    std::vector<double>& ts = parameters;
    ts.clear();
    for (double t : accumulator.splitParameters) {
        if (t > 1e-4 && t < 0.9999)
            ts.push_back(t);
    }
    const std::size_t interiorCuts = ts.size();
    // A curve cut only at its ends stays whole, the one piece it is.
    if (ts.empty()) {
        edges.push_back({segment, sharedRunAt(accumulator, 0.5)});
        return;
    }
    keepDistinct(ts, 1e-4);
    // Only where some cuts were made as one, which most segments never see.
    if (ts.size() < interiorCuts) {
        std::vector<std::pair<double, Point>> cuts;
        cuts.reserve(accumulator.splitParameters.size());
        for (double t : accumulator.splitParameters)
            cuts.emplace_back(t, segment.point(t));
        weldMergedCuts(
            std::move(cuts), 1e-4, 1e-4, 0.9999, [&](double t) { return segment.point(t); }, welds);
    }
    const std::vector<CubicSegment> pieces = segment.split(ts);
    // Piece k runs from the cut before it (0 for the first) to the one after it (1 for the last).
    const auto bound = [&](std::size_t k) { return k == 0 ? 0.0 : k > ts.size() ? 1.0 : ts[k - 1]; };
    for (std::size_t k = 0; k < pieces.size(); ++k)
        edges.push_back({pieces[k], sharedRunAt(accumulator, (bound(k) + bound(k + 1)) / 2)});
}

std::vector<PieceOutside> piecesOutside(const CubicSegment& segment, std::vector<ParameterRange> ranges)
{
    std::stable_sort(ranges.begin(), ranges.end(),
        [](const ParameterRange& x, const ParameterRange& y) { return x.lower < y.lower; });
    auto piece = [&](double u, double v) {
        CubicSegment rest = u == 0 ? segment : segment.split(u).second;
        if (v != 1)
            rest = rest.split((v - u) / (1 - u)).first;
        return PieceOutside {u, v, rest};
    };
    std::vector<PieceOutside> result;
    double previous = 0;
    for (const ParameterRange& range : ranges) {
        if (range.lower - previous > 1e-4)
            result.push_back(piece(previous, range.lower));
        previous = std::max(previous, range.upper);
    }
    if (1 - previous > 1e-4)
        result.push_back(piece(previous, 1));
    return result;
}

std::vector<double> sortedDistinct(std::vector<double> values, double tolerance)
{
    keepDistinct(values, tolerance);
    return values;
}

std::vector<Path::Edge> weldEdges(std::vector<Path::Edge> edges, const std::vector<WeldPoint>& welds)
{
    if (welds.empty())
        return edges;
    for (Path::Edge& edge : edges) {
        const Point start = weldedPoint(edge.segment.start, welds);
        const Point end = weldedPoint(edge.segment.end, welds);
        if (start == edge.segment.start && end == edge.segment.end)
            continue;
        edge.segment = withWeldedEnds(edge.segment, start, end);
    }
    return edges;
}

} // namespace KQCanvasCore::PathBoolean
