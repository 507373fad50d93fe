#include "OrvaneCore/Stroke/PlannedUnion.h"

#include "KQCanvasCore/Geometry/CurveCrossing.h"
#include "OrvaneCore/Stroke/StrokeMath.h"
#include "platform/graphics/Finite.h"

#include <algorithm>
#include <cmath>

using KQCanvasCore::CubicSegment;
using KQCanvasCore::Subpath;
using platform::distance;
using platform::Point;
using platform::Rect;

namespace {

std::size_t combined(std::size_t seed, std::size_t value)
{
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// Cell index of a coordinate, clamped to 0 ... count - 1.
int clampedCell(double offset, double cell, int count)
{
    const double index = std::floor(offset / cell);
    if (index < 0)
        return 0;
    if (index > count - 1)
        return count - 1;
    return static_cast<int>(index);
}

} // namespace

std::size_t std::hash<OrvaneCore::PlannedUnion::EdgePair>::operator()(
    const OrvaneCore::PlannedUnion::EdgePair& pair) const noexcept
{
    return combined(std::hash<int> {}(pair.a), std::hash<int> {}(pair.b));
}

std::size_t std::hash<OrvaneCore::PlannedUnion::Parameter>::operator()(
    const OrvaneCore::PlannedUnion::Parameter& parameter) const noexcept
{
    std::size_t seed = std::hash<int> {}(static_cast<int>(parameter.kind));
    if (parameter.kind == OrvaneCore::PlannedUnion::Parameter::Kind::crossing) {
        seed = combined(seed, std::hash<OrvaneCore::PlannedUnion::EdgePair> {}(parameter.pair));
        seed = combined(seed, std::hash<int> {}(parameter.index));
    }
    return seed;
}

std::size_t std::hash<OrvaneCore::PlannedUnion::Piece>::operator()(
    const OrvaneCore::PlannedUnion::Piece& piece) const noexcept
{
    std::hash<OrvaneCore::PlannedUnion::Parameter> parameterHash;
    std::size_t seed = std::hash<int> {}(piece.edge);
    seed = combined(seed, parameterHash(piece.from));
    seed = combined(seed, parameterHash(piece.to));
    return combined(seed, std::hash<bool> {}(piece.reversed));
}

namespace OrvaneCore::PlannedUnion {

namespace {

// A vertex of the result graph: the start of an edge, or a crossing.
struct Node {
    bool isCrossing = false;
    int vertex = 0;
    EdgePair pair;
    int index = 0;

    bool operator==(const Node&) const = default;
};

struct NodeHash {
    std::size_t operator()(const Node& node) const noexcept
    {
        std::size_t seed = std::hash<bool> {}(node.isCrossing);
        seed = combined(seed, std::hash<int> {}(node.vertex));
        seed = combined(seed, std::hash<EdgePair> {}(node.pair));
        return combined(seed, std::hash<int> {}(node.index));
    }
};

// Textual rank of a parameter kind: "crossing(" < "end" < "start".
int kindRank(Parameter::Kind kind)
{
    switch (kind) {
    case Parameter::Kind::crossing:
        return 0;
    case Parameter::Kind::end:
        return 1;
    case Parameter::Kind::start:
        return 2;
    }
    return 2;
}

// Compares parameters as their texts compare: crossings by the decimal digits of a, b and k.
int compareParameters(const Parameter& a, const Parameter& b)
{
    const int rankA = kindRank(a.kind);
    const int rankB = kindRank(b.kind);
    if (rankA != rankB)
        return rankA < rankB ? -1 : 1;
    if (a.kind != Parameter::Kind::crossing)
        return 0;
    const int fieldsA[] = {a.pair.a, a.pair.b, a.index};
    const int fieldsB[] = {b.pair.a, b.pair.b, b.index};
    for (int i = 0; i < 3; ++i) {
        const int order = std::to_string(fieldsA[i]).compare(std::to_string(fieldsB[i]));
        if (order != 0)
            return order < 0 ? -1 : 1;
    }
    return 0;
}

Point derivative(const CubicSegment& s, double t)
{
    const double u = 1 - t;
    return 3 * u * u * (s.control1 - s.start) + 6 * u * t * (s.control2 - s.control1)
        + 3 * t * t * (s.end - s.control2);
}

} // namespace

bool anyInside(const std::vector<bool>& flags)
{
    return std::find(flags.begin(), flags.end(), true) != flags.end();
}

bool pieceOrder(const Piece& a, const Piece& b)
{
    if (a.edge != b.edge)
        return a.edge < b.edge;
    const int from = compareParameters(a.from, b.from);
    if (from != 0)
        return from < 0;
    return compareParameters(a.to, b.to) < 0;
}

EdgeGrid EdgeGrid::build(const std::vector<Rect>& bounds)
{
    Rect all = Rect::null();
    for (const Rect& box : bounds)
        if (isFinite(box))
            all = all.unionWith(box);
    EdgeGrid grid;
    if (all.isNull() || bounds.empty())
        return grid;
    grid.origin = {all.minX(), all.minY()};
    grid.cell = std::max(0.001, std::max(all.width(), all.height()) * 0.03125);
    // Boxes so far apart that their extent overflows cannot be cut into cells.
    if (!std::isfinite(grid.cell))
        return EdgeGrid {};
    grid.columns = std::max(1, static_cast<int>(std::ceil(all.width() / grid.cell)) + 1);
    grid.rows = std::max(1, static_cast<int>(std::ceil(all.height() / grid.cell)) + 1);
    grid.cells.assign(static_cast<std::size_t>(grid.columns * grid.rows), {});
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        const Rect& box = bounds[i];
        if (!isFinite(box))
            continue;
        const int column0 = clampedCell(box.minX() - grid.origin.x, grid.cell, grid.columns);
        const int column1 = clampedCell(box.maxX() - grid.origin.x, grid.cell, grid.columns);
        const int row0 = clampedCell(box.minY() - grid.origin.y, grid.cell, grid.rows);
        const int row1 = clampedCell(box.maxY() - grid.origin.y, grid.cell, grid.rows);
        for (int row = row0; row <= row1; ++row)
            for (int column = column0; column <= column1; ++column)
                grid.cells[static_cast<std::size_t>(row * grid.columns + column)].push_back(
                    static_cast<int>(i));
    }
    return grid;
}

std::vector<int> EdgeGrid::edges(Point near, double radius) const
{
    std::vector<int> found;
    if (columns <= 0 || rows <= 0 || !isFinite(near) || !std::isfinite(radius))
        return found;
    // The last index may fall below zero (a square wholly on the low side), which empties the range.
    const auto range = [this](double low, double high, int count) {
        const double first = std::clamp(std::floor(low / cell), 0.0, static_cast<double>(count - 1));
        const double last = std::min(std::floor(high / cell), static_cast<double>(count - 1));
        return std::pair {static_cast<int>(first), last < 0 ? -1 : static_cast<int>(last)};
    };
    const auto [column0, column1] = range(near.x - radius - origin.x, near.x + radius - origin.x, columns);
    const auto [row0, row1] = range(near.y - radius - origin.y, near.y + radius - origin.y, rows);
    if (column0 > column1 || row0 > row1)
        return found;
    std::unordered_set<int> seen;
    for (int row = row0; row <= row1; ++row)
        for (int column = column0; column <= column1; ++column)
            for (int edge : cells[static_cast<std::size_t>(row * columns + column)])
                if (seen.insert(edge).second)
                    found.push_back(edge);
    return found;
}

Arrangement::Arrangement(const std::vector<Operand>& operands,
    std::optional<std::vector<platform::FillRule>> givenRules, Predicate givenPredicate)
    : predicate(std::move(givenPredicate))
{
    for (const Operand& operand : operands) {
        std::vector<int> counts;
        std::vector<Subpath> subpaths;
        for (const auto& subpath : operand) {
            const int base = static_cast<int>(edges.size());
            const int count = static_cast<int>(subpath.size());
            counts.push_back(count);
            for (int l = 0; l < count; ++l) {
                const CubicSegment& segment = subpath[static_cast<std::size_t>(l)];
                const Rect box = segment.bounds();
                const bool degenerate = box.width() < 1e-9 && box.height() < 1e-9;
                edges.push_back({segment, base + (l + 1) % count, degenerate});
                bounds.push_back(box.insetBy(-1e-6, -1e-6));
            }
            subpaths.push_back(Subpath {subpath, true});
        }
        shape.push_back(std::move(counts));
        regions.emplace_back(subpaths);
    }
    grid = EdgeGrid::build(bounds);
    rules = givenRules ? std::move(*givenRules)
                       : std::vector<platform::FillRule>(operands.size(), platform::FillRule::nonZero);
}

std::optional<CrossingAnalysis> Arrangement::findCrossings() const
{
    std::vector<int> active;
    for (std::size_t i = 0; i < edges.size(); ++i)
        if (!edges[i].degenerate && isFinite(bounds[i]))
            active.push_back(static_cast<int>(i));
    std::stable_sort(active.begin(), active.end(), [this](int l, int r) {
        return bounds[static_cast<std::size_t>(l)].minX() < bounds[static_cast<std::size_t>(r)].minX();
    });

    CrossingAnalysis analysis;
    analysis.splits.resize(edges.size());
    constexpr double near = 1e-4;
    for (std::size_t m = 0; m < active.size(); ++m) {
        const int u = active[m];
        const Rect& boxU = bounds[static_cast<std::size_t>(u)];
        for (std::size_t j = m + 1; j < active.size(); ++j) {
            const int v = active[j];
            const Rect& boxV = bounds[static_cast<std::size_t>(v)];
            if (boxV.minX() > boxU.maxX())
                break;
            if (!boxU.intersects(boxV))
                continue;
            const int lo = std::min(u, v);
            const int hi = std::max(u, v);
            const EdgePair pair {lo, hi};
            const Edge& edgeLo = edges[static_cast<std::size_t>(lo)];
            const Edge& edgeHi = edges[static_cast<std::size_t>(hi)];
            const CubicSegment& a = edgeLo.segment;
            const CubicSegment& b = edgeHi.segment;
            std::vector<KQCanvasCore::CurveCrossing> hits = a.crossings(b, 1e-6);
            if (edgeLo.next == hi)
                std::erase_if(hits, [&](const auto& hit) { return distance(hit.point, a.end) < near; });
            if (edgeHi.next == lo)
                std::erase_if(hits, [&](const auto& hit) { return distance(hit.point, a.start) < near; });
            if (hits.size() > static_cast<std::size_t>(maximumCrossingsPerPair))
                return std::nullopt;
            const auto isTouch = [&](Point p) {
                return distance(p, a.start) < near || distance(p, a.end) < near || distance(p, b.start) < near
                    || distance(p, b.end) < near;
            };
            for (const auto& hit : hits) {
                if (!isTouch(hit.point))
                    continue;
                const double ta = distance(hit.point, a.start) < near ? 0.0
                    : distance(hit.point, a.end) < near               ? 1.0
                                                                      : hit.t1;
                const double tb = distance(hit.point, b.start) < near ? 0.0
                    : distance(hit.point, b.end) < near               ? 1.0
                                                                      : hit.t2;
                analysis.edgeTouches[lo].push_back(ta);
                analysis.edgeTouches[hi].push_back(tb);
                analysis.pairTouches[pair].push_back({pair, ta, tb, hit.point});
            }
            std::erase_if(hits, [&](const auto& hit) { return isTouch(hit.point); });
            if (hits.empty())
                continue;
            std::stable_sort(
                hits.begin(), hits.end(), [](const auto& l, const auto& r) { return l.t1 < r.t1; });
            std::vector<Crossing>& list = analysis.crossings[pair];
            for (std::size_t k = 0; k < hits.size(); ++k) {
                list.push_back({pair, hits[k].t1, hits[k].t2, hits[k].point});
                const Parameter parameter = Parameter::crossing(pair, static_cast<int>(k));
                analysis.splits[static_cast<std::size_t>(lo)].push_back({hits[k].t1, parameter});
                analysis.splits[static_cast<std::size_t>(hi)].push_back({hits[k].t2, parameter});
            }
        }
    }
    for (auto& list : analysis.splits)
        std::stable_sort(
            list.begin(), list.end(), [](const Split& l, const Split& r) { return l.value < r.value; });
    return analysis;
}

std::vector<bool> Arrangement::operandFlags(Point at) const
{
    const std::size_t count = std::min(regions.size(), rules.size());
    std::vector<bool> flags(count);
    for (std::size_t i = 0; i < count; ++i)
        flags[i] = regions[i].contains(at, rules[i]);
    return flags;
}

std::optional<std::pair<bool, bool>> Arrangement::sides(
    const CubicSegment& segment, double from, double to) const
{
    using StrokeMath::length;
    const double mid = (from + to) / 2;
    const Point p = segment.point(mid);
    Point d = derivative(segment, mid);
    const Point a = segment.point(from);
    const Point b = segment.point(to);
    if (length(d) < 1e-12)
        d = b - a;
    // A tangent that is not a number cannot be turned into a side.
    if (!(length(d) > 1e-12) || !isFinite(p))
        return std::nullopt;
    double offset = length(b - a) * 0.25;
    if (offset >= 0.001)
        offset = 0.001;
    else if (!(offset > 1e-9))
        return std::nullopt;
    const Point normal = Point {-d.y, d.x} / length(d);
    const bool left = predicate(operandFlags(p + offset * normal));
    const bool right = predicate(operandFlags(p - offset * normal));
    return std::pair {left, right};
}

std::optional<double> Arrangement::value(const Parameter& parameter, int edge,
    const std::unordered_map<EdgePair, std::vector<Crossing>>& crossings) const
{
    switch (parameter.kind) {
    case Parameter::Kind::start:
        return 0.0;
    case Parameter::Kind::end:
        return 1.0;
    case Parameter::Kind::crossing:
        break;
    }
    const auto found = crossings.find(parameter.pair);
    if (found == crossings.end() || parameter.index < 0
        || static_cast<std::size_t>(parameter.index) >= found->second.size())
        return std::nullopt;
    const Crossing& crossing = found->second[static_cast<std::size_t>(parameter.index)];
    return edge == parameter.pair.a ? crossing.ta : crossing.tb;
}

std::optional<std::unordered_set<Piece>> Arrangement::boundaryPieces(const CrossingAnalysis& analysis) const
{
    std::unordered_set<Piece> pieces;
    for (std::size_t e = 0; e < edges.size(); ++e) {
        if (edges[e].degenerate)
            continue;
        const int edge = static_cast<int>(e);
        std::vector<Parameter> places {Parameter::start()};
        if (e < analysis.splits.size())
            for (const Split& split : analysis.splits[e])
                places.push_back(split.parameter);
        places.push_back(Parameter::end());
        const auto touches = analysis.edgeTouches.find(edge);
        for (std::size_t i = 0; i + 1 < places.size(); ++i) {
            const auto t0 = value(places[i], edge, analysis.crossings);
            const auto t1 = value(places[i + 1], edge, analysis.crossings);
            if (!t0 || !t1)
                continue;
            const auto side = sides(edges[e].segment, *t0, *t1);
            if (!side || side->first == side->second)
                continue;
            if (touches != analysis.edgeTouches.end())
                for (double touch : touches->second)
                    if (touch >= *t0 - 1e-6 && touch <= *t1 + 1e-6)
                        return std::nullopt;
            pieces.insert({edge, places[i], places[i + 1], side->second});
        }
    }
    return pieces;
}

std::optional<std::vector<Loop>> Arrangement::chainLoops(const std::vector<Piece>& pieces,
    const std::unordered_map<EdgePair, std::vector<Crossing>>& crossings) const
{
    const auto nodeOf = [this](const Parameter& parameter, int edge) {
        switch (parameter.kind) {
        case Parameter::Kind::start:
            return Node {false, edge, {}, 0};
        case Parameter::Kind::end:
            return Node {false, edges[static_cast<std::size_t>(edge)].next, {}, 0};
        case Parameter::Kind::crossing:
            break;
        }
        return Node {true, 0, parameter.pair, parameter.index};
    };
    const auto startNode
        = [&](const Piece& piece) { return nodeOf(piece.reversed ? piece.to : piece.from, piece.edge); };
    const auto endNode
        = [&](const Piece& piece) { return nodeOf(piece.reversed ? piece.from : piece.to, piece.edge); };

    // Traversal-ordered parameter values of a piece, or none when one cannot be resolved.
    const auto span = [&](const Piece& piece) -> std::optional<std::pair<double, double>> {
        const auto from = value(piece.from, piece.edge, crossings);
        const auto to = value(piece.to, piece.edge, crossings);
        if (!from || !to)
            return std::nullopt;
        return piece.reversed ? std::pair {*to, *from} : std::pair {*from, *to};
    };

    std::unordered_map<Node, std::vector<std::size_t>, NodeHash> index;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        index[startNode(pieces[i])].push_back(i);
    std::vector<bool> taken(pieces.size(), false);

    std::vector<Loop> loops;
    for (std::size_t d = 0; d < pieces.size(); ++d) {
        if (taken[d])
            continue;
        const Node first = startNode(pieces[d]);
        Loop loop;
        std::size_t current = d;
        while (true) {
            taken[current] = true;
            loop.push_back(pieces[current]);
            const Node last = endNode(pieces[current]);
            if (last == first) {
                loops.push_back(std::move(loop));
                break;
            }
            std::vector<std::size_t> candidates;
            if (const auto listed = index.find(last); listed != index.end())
                for (std::size_t i : listed->second)
                    if (!taken[i])
                        candidates.push_back(i);
            if (candidates.empty())
                return std::nullopt;
            std::size_t best = candidates.front();
            if (candidates.size() > 1) {
                const auto& segment = edges[static_cast<std::size_t>(pieces[current].edge)].segment;
                const auto here = span(pieces[current]);
                double bestAngle = 0;
                bool haveBest = false;
                for (std::size_t candidate : candidates) {
                    const auto there = span(pieces[candidate]);
                    if (!here || !there)
                        continue;
                    const auto& next = edges[static_cast<std::size_t>(pieces[candidate].edge)].segment;
                    const Point u = segment.point(here->second)
                        - segment.point(here->second - 0.01 * (here->second - here->first));
                    const Point v = next.point(there->first + 0.01 * (there->second - there->first))
                        - next.point(there->first);
                    const double angle = std::atan2(StrokeMath::cross(u, v), StrokeMath::dot(u, v));
                    if (!haveBest || angle < bestAngle) {
                        best = candidate;
                        bestAngle = angle;
                        haveBest = true;
                    }
                }
            }
            current = best;
        }
    }
    return loops;
}

} // namespace OrvaneCore::PlannedUnion
