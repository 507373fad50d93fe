#include "KQCanvasCore/Geometry/BooleanContourChaining.h"

#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/GridCell.h"
#include "KQCanvasCore/Geometry/PointMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <span>
#include <utility>

namespace KQCanvasCore::PathBoolean {

using platform::Point;
using namespace PointMath;

namespace {

struct BooleanEdge {
    CubicSegment segment;
    std::size_t from = 0;
    std::size_t to = 0;
    bool used = false;
};

// The turn from one direction angle to the next, in (−π, π].
double turn(double from, double to)
{
    double difference = to - from;
    while (difference <= -std::numbers::pi)
        difference += 2 * std::numbers::pi;
    while (difference > std::numbers::pi)
        difference -= 2 * std::numbers::pi;
    return difference;
}

// Whether two straight segments, the second following the first, run on as one line: the first's
// start, the second's end and the joint between them lie within the tolerance of one line, which
// both run along the same way. Any end not a number fails it.
bool linesRunOn(const CubicSegment& previous, const CubicSegment& next)
{
    Point span = minus(next.end, previous.start);
    double spanLength = length(span);
    if (!(spanLength > GeometryTolerance::samePoint))
        return false;
    Point previousChord = minus(previous.end, previous.start);
    if (!(dot(span, previousChord) > 0) || !(dot(minus(next.end, next.start), span) > 0))
        return false;
    return std::abs(cross(previousChord, span)) / spanLength <= GeometryTolerance::sameGeometry;
}

bool mergeable(const CubicSegment& previous, const CubicSegment& next)
{
    return previous.isLinear() && next.isLinear() && linesRunOn(previous, next);
}

// Cut ends that should meet can miss each other by more than the weld where a crossing lies close
// to a segment joint (cuts within 1e-4 of parameter of each other are merged, which on a long
// segment is farther than the weld). Such a miss shows as a vertex where more edges arrive than
// leave, next to one where more leave than arrive; every closed walk needs them balanced. Each such
// pair, nearest first and within a small share of the drawing's size, is merged onto the vertex with
// the surplus of leaving edges, and the edge ends are moved there.
//
// That share is the pair tolerance of the drawing's largest side, the most by which the ends of two
// edges taken as one (a curve and its copy rounded a little differently) can differ: the operation
// keeps one of them, or neither, and the edges next to them end on the other's ends. The edges kept
// can span far less than the pair taken as one (a sliver between two copies, which a third pair of
// copies taken as one ends), so the radius also reaches as far as the ends of such a pair lay apart,
// and the weld beyond, by which a vertex may lie off the ends it was found for.
void repairDeadEnds(std::vector<BooleanEdge>& edges, std::vector<Point>& vertices, double tolerance,
    double matchedEndGap, std::vector<int>& balance)
{
    balance.assign(vertices.size(), 0);
    for (const BooleanEdge& edge : edges) {
        ++balance[edge.from];
        --balance[edge.to];
    }
    if (std::all_of(balance.begin(), balance.end(), [](int b) { return b == 0; }))
        return;
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (Point v : vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    double radius = std::max(tolerance + matchedEndGap, 2e-3 * std::max(maxX - minX, maxY - minY));
    if (!std::isfinite(radius))
        return;

    struct Candidate {
        double distance;
        std::size_t deadEnd;
        std::size_t source;
    };
    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (balance[i] >= 0)
            continue;
        for (std::size_t j = 0; j < vertices.size(); ++j) {
            double gap = distance(vertices[i], vertices[j]);
            if (balance[j] > 0 && gap <= radius)
                candidates.push_back({gap, i, j});
        }
    }
    std::stable_sort(candidates.begin(), candidates.end(),
        [](const Candidate& x, const Candidate& y) { return x.distance < y.distance; });
    std::vector<std::size_t> mergedInto(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i)
        mergedInto[i] = i;
    for (const Candidate& candidate : candidates) {
        std::size_t deadEnd = candidate.deadEnd;
        std::size_t source = candidate.source;
        if (mergedInto[deadEnd] != deadEnd || mergedInto[source] != source || balance[deadEnd] >= 0
            || balance[source] <= 0)
            continue;
        mergedInto[deadEnd] = source;
        balance[source] += balance[deadEnd];
        balance[deadEnd] = 0;
    }
    for (BooleanEdge& edge : edges) {
        if (mergedInto[edge.from] != edge.from) {
            edge.from = mergedInto[edge.from];
            edge.segment.start = vertices[edge.from];
        }
        if (mergedInto[edge.to] != edge.to) {
            edge.to = mergedInto[edge.to];
            edge.segment.end = vertices[edge.to];
        }
    }
}

} // namespace

std::size_t vertexIndex(Point point, std::vector<Point>& vertices, double tolerance)
{
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (withinDistance(vertices[i], point, tolerance))
            return i;
    }
    vertices.push_back(point);
    return vertices.size() - 1;
}

namespace {

constexpr std::size_t noVertex = std::numeric_limits<std::size_t>::max();

} // namespace

VertexGrid::VertexGrid(const std::vector<Point>& expected, double tolerance)
{
    reset(expected, tolerance);
}

void VertexGrid::reset(const std::vector<Point>& expected, double tolerance)
{
    m_vertices.clear();
    m_next.clear();
    m_tolerance = tolerance;
    m_gridded = false;
    m_originX = m_originY = 0;
    m_columnsPerUnit = m_rowsPerUnit = 1;
    m_columns = m_rows = 1;
    if (expected.empty() || !(tolerance >= 0) || !std::isfinite(tolerance))
        return;
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (Point p : expected) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // Coordinates this small next to the tolerance round far below it.
    const double largest = std::max({std::abs(minX), std::abs(minY), std::abs(maxX), std::abs(maxY)});
    if (!(largest <= 1e12 * std::max(tolerance, 1e-300)) || !std::isfinite(largest))
        return;
    const int side = std::clamp(static_cast<int>(std::sqrt(static_cast<double>(expected.size()))), 1, 256);
    m_columns = side;
    m_rows = side;
    m_originX = minX;
    m_originY = minY;
    m_columnsPerUnit = 1 / std::max((maxX - minX) / side, 1e-300);
    m_rowsPerUnit = 1 / std::max((maxY - minY) / side, 1e-300);
    m_first.assign(static_cast<std::size_t>(side * side), noVertex);
    m_last.assign(static_cast<std::size_t>(side * side), noVertex);
    m_vertices.reserve(expected.size());
    m_next.reserve(expected.size());
    m_gridded = true;
}

std::size_t VertexGrid::indexOf(const Point& point)
{
    if (!m_gridded || !std::isfinite(point.x) || !std::isfinite(point.y)) {
        const std::size_t before = m_vertices.size();
        const std::size_t found = vertexIndex(point, m_vertices, m_tolerance);
        if (m_gridded && m_vertices.size() > before) {
            // A vertex outside every cell: no finite point is within reach of it.
            m_next.push_back(noVertex);
        }
        return found;
    }
    // The cells of every vertex within the tolerance lie within those of the box twice as wide,
    // the margin covering the rounding of its sides.
    const double reach = 2 * m_tolerance;
    const int x0 = gridCell(point.x - reach, m_originX, m_columnsPerUnit, m_columns);
    const int x1 = gridCell(point.x + reach, m_originX, m_columnsPerUnit, m_columns);
    const int y0 = gridCell(point.y - reach, m_originY, m_rowsPerUnit, m_rows);
    const int y1 = gridCell(point.y + reach, m_originY, m_rowsPerUnit, m_rows);
    std::size_t best = noVertex;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            for (std::size_t i = m_first[static_cast<std::size_t>(y * m_columns + x)]; i < best;
                 i = m_next[i]) {
                if (withinDistance(m_vertices[i], point, m_tolerance)) {
                    best = i;
                    break;
                }
            }
        }
    }
    if (best != noVertex)
        return best;
    const std::size_t added = m_vertices.size();
    m_vertices.push_back(point);
    m_next.push_back(noVertex);
    // The cells are monotonic in each coordinate: where the box's corners share one, the point lies
    // in it too.
    const int column = x0 == x1 ? x0 : gridCell(point.x, m_originX, m_columnsPerUnit, m_columns);
    const int row = y0 == y1 ? y0 : gridCell(point.y, m_originY, m_rowsPerUnit, m_rows);
    const auto cell = static_cast<std::size_t>(row * m_columns + column);
    if (m_last[cell] == noVertex)
        m_first[cell] = added;
    else
        m_next[m_last[cell]] = added;
    m_last[cell] = added;
    return added;
}

namespace {

// The lists a chaining fills, kept from one operation to the next so that each is allocated only
// while it grows: a walk never starts another on the same thread.
struct ChainingLists {
    std::vector<BooleanEdge> edges;
    std::vector<Point> ends;
    std::vector<std::size_t> leavingFrom;
    std::vector<std::size_t> outgoing;
    std::vector<std::size_t> filled;
    std::vector<CubicSegment> chain;
    VertexGrid grid;
    std::vector<int> balance;
};

} // namespace

void forEachChain(const std::vector<CubicSegment>& segments, Path::BooleanNotes& notes, double tolerance,
    double matchedEndGap, const std::function<void(const std::vector<CubicSegment>&)>& take)
{
    thread_local ChainingLists lists;
    std::vector<BooleanEdge>& edges = lists.edges;
    edges.clear();
    edges.reserve(segments.size());
    std::vector<Point>& ends = lists.ends;
    ends.clear();
    ends.reserve(2 * segments.size());
    for (const CubicSegment& segment : segments) {
        ends.push_back(segment.start);
        ends.push_back(segment.end);
    }
    VertexGrid& grid = lists.grid;
    grid.reset(ends, tolerance);
    // An edge mostly starts exactly where the one before it ended (or, in a reversed run, ends where
    // it started), and a point once looked up keeps its vertex: the list only grows at its end, so
    // the vertices before the one found still lie out of reach. The previous edge's two ends are
    // remembered with theirs.
    std::array<std::optional<std::pair<Point, std::size_t>>, 2> previous;
    auto indexOf = [&](const Point& point) {
        for (const auto& known : previous) {
            if (known && known->first == point && tolerance >= 0)
                return known->second;
        }
        return grid.indexOf(point);
    };
    for (const CubicSegment& segment : segments) {
        std::size_t from = indexOf(segment.start);
        std::size_t to = indexOf(segment.end);
        previous = {std::pair {segment.start, from}, std::pair {segment.end, to}};
        edges.push_back({segment, from, to, false});
    }
    std::vector<Point>& vertices = grid.vertices();
    repairDeadEnds(edges, vertices, tolerance, matchedEndGap, lists.balance);

    // The edges leaving each vertex, in edge order, laid out one vertex after another in one list:
    // vertex v's run is outgoing[leavingFrom[v], leavingFrom[v + 1]).
    std::vector<std::size_t>& leavingFrom = lists.leavingFrom;
    leavingFrom.assign(vertices.size() + 1, 0);
    for (const BooleanEdge& edge : edges)
        ++leavingFrom[edge.from + 1];
    for (std::size_t v = 0; v < vertices.size(); ++v)
        leavingFrom[v + 1] += leavingFrom[v];
    std::vector<std::size_t>& outgoing = lists.outgoing;
    outgoing.resize(edges.size());
    {
        std::vector<std::size_t>& filled = lists.filled;
        filled.assign(leavingFrom.begin(), leavingFrom.end() - 1);
        for (std::size_t k = 0; k < edges.size(); ++k)
            outgoing[filled[edges[k].from]++] = k;
    }

    // One list gathers every chain in turn, each handed over as it is.
    std::vector<CubicSegment>& chain = lists.chain;
    chain.reserve(edges.size());
    for (std::size_t k = 0; k < edges.size(); ++k) {
        if (edges[k].used)
            continue;
        std::size_t chainStart = edges[k].from;
        chain.clear();
        std::size_t current = k;
        bool closed = false;
        while (!edges[current].used) {
            edges[current].used = true;
            chain.push_back(edges[current].segment);
            if (edges[current].to == chainStart) {
                closed = true;
                break;
            }
            std::optional<std::size_t> next;
            const std::span<const std::size_t> leaving(outgoing.data() + leavingFrom[edges[current].to],
                outgoing.data() + leavingFrom[edges[current].to + 1]);
            const auto unused = [&](std::size_t candidate) { return !edges[candidate].used; };
            // Most vertices have one edge left to leave by, which is taken whatever its turn.
            if (std::ranges::count_if(leaving, unused) == 1) {
                next = *std::ranges::find_if(leaving, unused);
            } else {
                double bestTurn = 0;
                Point endDirection = edges[current].segment.endDirection();
                double arrival = std::atan2(endDirection.y, endDirection.x);
                for (std::size_t candidate : leaving) {
                    if (edges[candidate].used)
                        continue;
                    Point startDirection = edges[candidate].segment.startDirection();
                    double value = turn(arrival, std::atan2(startDirection.y, startDirection.x));
                    if (!next || value > bestTurn) {
                        next = candidate;
                        bestTurn = value;
                    }
                }
            }
            if (!next)
                break;
            current = *next;
        }
        if (closed) {
            if (chain.size() >= 2 || !chain.front().isLinear())
                take(chain);
            continue;
        }
        if (chain.size() >= 2) {
            addBooleanNote(notes, Path::BooleanNote::openContourClosed);
            take(chain);
        }
    }
}

std::vector<std::vector<CubicSegment>> chainContours(const std::vector<CubicSegment>& segments,
    Path::BooleanNotes& notes, double tolerance, double matchedEndGap)
{
    std::vector<std::vector<CubicSegment>> chains;
    forEachChain(segments, notes, tolerance, matchedEndGap,
        [&](const std::vector<CubicSegment>& chain) { chains.push_back(chain); });
    return chains;
}

std::vector<CubicSegment> mergeCollinearRuns(const std::vector<CubicSegment>& segments)
{
    std::vector<CubicSegment> result;
    result.reserve(segments.size());
    for (const CubicSegment& segment : segments) {
        if (!result.empty() && mergeable(result.back(), segment))
            result.back() = CubicSegment::line(result.back().start, segment.end);
        else
            result.push_back(segment);
    }
    return result;
}

bool continuesCollinearly(const CubicSegment& last, const CubicSegment& first)
{
    return mergeable(last, first);
}

std::optional<Subpath> cleanedContour(const std::vector<CubicSegment>& chain)
{
    // Straightened and merged in one pass, as mergeCollinearRuns merges the straightened chain.
    // Whether each kept segment is straight is worked out once: a merge tests both sides, and the
    // test of a curve, which stays as it is, costs what its straightening did.
    std::vector<CubicSegment> merged;
    merged.reserve(chain.size());
    bool lastLinear = false;
    bool firstLinear = false;
    // mergeable, given whether both are straight: a straight one is kept as a line's own form, which
    // is straight whenever its ends are numbers, and linesRunOn fails where they are not.
    const auto merges
        = [](const CubicSegment& previous, bool previousLinear, const CubicSegment& next, bool nextLinear) {
              return previousLinear && nextLinear && linesRunOn(previous, next);
          };
    for (const CubicSegment& segment : chain) {
        const bool linear = segment.isLinear();
        const CubicSegment straightened = linear ? CubicSegment::line(segment.start, segment.end) : segment;
        // A line in its own form stays straight, and so does a merge of two.
        if (!merged.empty() && merges(merged.back(), lastLinear, straightened, linear)) {
            merged.back() = CubicSegment::line(merged.back().start, straightened.end);
        } else {
            merged.push_back(straightened);
            lastLinear = linear;
            if (merged.size() == 1)
                firstLinear = linear;
        }
    }
    if (merged.size() >= 2 && merges(merged.back(), lastLinear, merged.front(), firstLinear)) {
        merged.front() = CubicSegment::line(merged.back().start, merged.front().end);
        merged.pop_back();
    }
    if (merged.empty() || (merged.size() == 1 && merged.front().isLinear()))
        return std::nullopt;
    return Subpath {std::move(merged), true};
}

} // namespace KQCanvasCore::PathBoolean
