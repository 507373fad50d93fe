#include "OrvaneCore/Geometry/NonZeroArea.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace OrvaneCore {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::Subpath;
using platform::Point;

namespace {

// An edge that is not horizontal, from its lower end to its upper one; `winding` is +1 for an edge
// drawn upwards and -1 for one drawn downwards.
struct SweptEdge {
    Point low;
    Point high;
    double slope = 0;
    int winding = 0;

    double xAt(double y) const { return low.x + (y - low.y) * slope; }
};

// The edges of the outline in runs that each go one way in y, every run's edges ordered upwards,
// so that the sweep meets them in order without sorting them all: each run ends where the next of
// its edges starts.
struct SweptOutline {
    struct Run {
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    std::vector<SweptEdge> edges;
    std::vector<Run> runs;

    void addPolygon(const std::vector<Point>& polygon)
    {
        if (polygon.size() < 3)
            return;
        int direction = 0;
        for (std::size_t k = 0; k < polygon.size(); ++k) {
            const Point from = polygon[k];
            const Point to = polygon[(k + 1) % polygon.size()];
            if (from.y == to.y)
                continue;
            const bool upwards = from.y < to.y;
            if ((upwards ? 1 : -1) != direction) {
                closeRun(direction);
                direction = upwards ? 1 : -1;
                runs.push_back({edges.size(), edges.size()});
            }
            const Point low = upwards ? from : to;
            const Point high = upwards ? to : from;
            edges.push_back({low, high, (high.x - low.x) / (high.y - low.y), direction});
            runs.back().end = edges.size();
        }
        closeRun(direction);
    }

private:
    void closeRun(int direction)
    {
        if (direction < 0)
            std::reverse(edges.begin() + static_cast<std::ptrdiff_t>(runs.back().begin),
                edges.begin() + static_cast<std::ptrdiff_t>(runs.back().end));
    }
};

// A run the sweep is crossing: its edge across the band and where that lies at both heights.
struct ActiveRun {
    std::size_t edge = 0;
    std::size_t end = 0;
    double bottom = 0;
    double top = 0;
};

// Where each active edge lies at both heights, the runs ordered by where their edges cross the
// middle. They stay in the order they were last found in, which the next band mostly keeps, so that
// ordering them again costs little.
void place(std::vector<ActiveRun>& active, const std::vector<SweptEdge>& edges, double bottom, double top)
{
    for (ActiveRun& run : active) {
        run.bottom = edges[run.edge].xAt(bottom);
        run.top = edges[run.edge].xAt(top);
    }
    for (std::size_t i = 1; i < active.size(); ++i) {
        const ActiveRun moved = active[i];
        const double key = moved.bottom + moved.top;
        std::size_t j = i;
        for (; j > 0 && active[j - 1].bottom + active[j - 1].top > key; --j)
            active[j] = active[j - 1];
        active[j] = moved;
    }
}

bool crossesWithin(const std::vector<ActiveRun>& active)
{
    for (std::size_t i = 1; i < active.size(); ++i) {
        if (active[i].bottom < active[i - 1].bottom || active[i].top < active[i - 1].top)
            return true;
    }
    return false;
}

// The width the edges wind around at the bottom plus that at the top: with no two edges changing
// places in between, the covered stretches run between the same edges all the way.
double coveredWidth(const std::vector<ActiveRun>& active, const std::vector<SweptEdge>& edges)
{
    double sum = 0;
    int winding = 0;
    const ActiveRun* left = nullptr;
    for (const ActiveRun& run : active) {
        const int before = winding;
        winding += edges[run.edge].winding;
        if (before == 0 && winding != 0)
            left = &run;
        else if (before != 0 && winding == 0 && left)
            sum += (run.bottom - left->bottom) + (run.top - left->top);
    }
    return sum;
}

// The area of the band between the heights that the active edges wind around, the edges spanning
// all of it.
double bandArea(
    std::vector<ActiveRun>& active, const std::vector<SweptEdge>& edges, double bottom, double top)
{
    place(active, edges, bottom, top);
    if (!crossesWithin(active))
        return coveredWidth(active, edges) * (top - bottom) / 2;
    // Where two edges change places the covered stretches start and stop at other edges: the band
    // is cut there into parts in which the edges keep their order.
    std::vector<double> cuts;
    for (std::size_t i = 0; i < active.size(); ++i) {
        for (std::size_t j = i + 1; j < active.size(); ++j) {
            const double below = active[j].bottom - active[i].bottom;
            const double above = active[j].top - active[i].top;
            if ((below < 0 && above > 0) || (below > 0 && above < 0)) {
                const double y = bottom + (top - bottom) * (below / (below - above));
                if (y > bottom && y < top)
                    cuts.push_back(y);
            }
        }
    }
    std::ranges::sort(cuts);
    cuts.push_back(top);
    double sum = 0;
    double from = bottom;
    for (const double to : cuts) {
        if (to > from) {
            place(active, edges, from, to);
            sum += coveredWidth(active, edges) * (to - from) / 2;
        }
        from = to;
    }
    return sum;
}

bool isFinite(Point point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

double sweptArea(SweptOutline& outline)
{
    const std::vector<SweptEdge>& edges = outline.edges;
    const auto startOf = [&](const SweptOutline::Run& run) { return edges[run.begin].low.y; };
    std::ranges::sort(outline.runs, {}, startOf);
    std::vector<ActiveRun> active;
    std::size_t next = 0;
    double y = 0;
    double area = 0;
    while (!active.empty() || next < outline.runs.size()) {
        if (active.empty())
            y = startOf(outline.runs[next]);
        for (; next < outline.runs.size() && startOf(outline.runs[next]) <= y; ++next)
            active.push_back({outline.runs[next].begin, outline.runs[next].end});
        for (ActiveRun& run : active) {
            while (run.edge < run.end && edges[run.edge].high.y <= y)
                ++run.edge;
        }
        std::erase_if(active, [](const ActiveRun& run) { return run.edge == run.end; });
        if (active.empty())
            continue;
        // Every end of an edge is a height of its own, so each active edge spans the whole band.
        double top = next < outline.runs.size() ? startOf(outline.runs[next])
                                                : std::numeric_limits<double>::infinity();
        for (const ActiveRun& run : active)
            top = std::min(top, edges[run.edge].high.y);
        area += bandArea(active, edges, y, top);
        y = top;
    }
    return area;
}

} // namespace

double nonZeroPolygonArea(const std::vector<std::vector<Point>>& polygons)
{
    SweptOutline outline;
    for (const std::vector<Point>& polygon : polygons) {
        if (!std::ranges::all_of(polygon, isFinite))
            return std::numeric_limits<double>::quiet_NaN();
        outline.addPolygon(polygon);
    }
    return sweptArea(outline);
}

namespace {

// A bound on the largest second derivative times the largest speed, over twelve, over the step
// from u to v of the segment's parameter: a chord across a stretch h of the parameter inside the
// step lies at most (t - t0)(t1 - t)/2 times the second derivative from the curve, and sweeps out
// no more than that times the speed, integrated: h³ times the step's bound.
double stepBound(const CubicSegment& segment, double u, double v)
{
    const Point bend0 = segment.control2 - segment.control1 - (segment.control1 - segment.start);
    const Point bend1 = segment.end - segment.control2 - (segment.control2 - segment.control1);
    const Point leg0 = segment.control1 - segment.start;
    const Point leg1 = segment.control2 - segment.control1;
    const Point leg2 = segment.end - segment.control2;
    const auto norm = [](Point p) { return std::sqrt(p.x * p.x + p.y * p.y); };
    // The second derivative is linear in the parameter, largest at an end of the step; the speed is
    // a quadratic Bézier of the legs, no larger than the control points of its part over the step.
    const auto bendAt = [&](double t) { return 6 * norm(bend0 * (1 - t) + bend1 * t); };
    const auto blossom = [&](double a, double b) {
        return leg0 * ((1 - a) * (1 - b)) + leg1 * ((1 - a) * b + a * (1 - b)) + leg2 * (a * b);
    };
    const double bend = std::max(bendAt(u), bendAt(v));
    const double speed = 3 * std::max({norm(blossom(u, u)), norm(blossom(u, v)), norm(blossom(v, v))});
    return bend * speed / 12;
}

} // namespace

namespace {

// How far the control points lie from the line through the segment's ends, which holds the curve
// within that distance.
double chordOffset(const CubicSegment& segment)
{
    const Point chord = segment.end - segment.start;
    const double length = std::sqrt(chord.x * chord.x + chord.y * chord.y);
    if (!(length > 0))
        return std::numeric_limits<double>::infinity();
    const auto off = [&](Point p) {
        const Point d = p - segment.start;
        return std::abs(d.x * chord.y - d.y * chord.x) / length;
    };
    return std::max(off(segment.control1), off(segment.control2));
}

double controlLegs(const CubicSegment& segment)
{
    const auto leg
        = [](Point a, Point b) { return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y)); };
    return leg(segment.start, segment.control1) + leg(segment.control1, segment.control2)
        + leg(segment.control2, segment.end);
}

} // namespace

bool flattensAsChord(const CubicSegment& segment)
{
    return chordOffset(segment) <= 1e-9 * (1 + controlLegs(segment));
}

FlatteningErrorBounds flatteningErrorBounds(const CubicSegment& segment, int pieces)
{
    // A segment along its chord is taken onto the line by moving each point less than the offset,
    // sweeping out no more than that times its length; there its chords run along the line, and
    // chords between points of the curve lie as near the line as the curve does.
    if (flattensAsChord(segment)) {
        const double onto = chordOffset(segment) * controlLegs(segment);
        return {onto, onto};
    }
    // Every chord of a part spans at most one step and lies within the step it starts in and the
    // next, so that the chords from any point lie within a step of it either way: over each step
    // the chords of the parts sweep out no more than their span times h² times the largest bound of
    // the step and its neighbours.
    const int steps = std::max(pieces, 1);
    const double h = 1.0 / steps;
    double own = 0;
    double parts = 0;
    double previous = 0;
    double current = stepBound(segment, 0, h);
    for (int k = 0; k < steps; ++k) {
        const double following = k + 1 < steps ? stepBound(segment, (k + 1) * h, (k + 2) * h) : 0;
        own += current;
        parts += std::max({previous, current, following});
        previous = current;
        current = following;
    }
    const double cube = h * h * h;
    return {cube * own, cube * parts};
}

namespace {

FlattenedArea flattenedArea(
    const KQCanvasCore::Path& path, int pieces, std::span<const FlatteningErrorBounds> known)
{
    const int steps = std::max(pieces, 1);
    std::size_t index = 0;
    SweptOutline outline;
    std::vector<Point> polygon;
    double error = 0;
    for (const Subpath& subpath : path.subpaths) {
        polygon.clear();
        for (const CubicSegment& segment : subpath.segments) {
            if (!isFinite(segment.start) || !isFinite(segment.control1) || !isFinite(segment.control2)
                || !isFinite(segment.end))
                return {0, std::numeric_limits<double>::infinity()};
            if (polygon.empty() || polygon.back() != segment.start)
                polygon.push_back(segment.start);
            if (!flattensAsChord(segment)) {
                for (int k = 1; k < steps; ++k)
                    polygon.push_back(segment.point(static_cast<double>(k) / steps));
            }
            polygon.push_back(segment.end);
            error += index < known.size() ? known[index].own : flatteningErrorBounds(segment, steps).own;
            ++index;
        }
        if (polygon.size() > 1 && polygon.back() == polygon.front())
            polygon.pop_back();
        outline.addPolygon(polygon);
    }
    return {sweptArea(outline), error};
}

} // namespace

FlattenedArea nonZeroFlattenedArea(const KQCanvasCore::Path& path, int pieces)
{
    return flattenedArea(path, pieces, {});
}

FlattenedArea nonZeroFlattenedArea(
    const KQCanvasCore::Path& path, int pieces, std::span<const FlatteningErrorBounds> bounds)
{
    return flattenedArea(path, pieces, bounds);
}

} // namespace OrvaneCore
