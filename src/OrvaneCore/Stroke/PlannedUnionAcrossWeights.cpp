// Planning a union on the regular weight and replaying it at every weight.
#include "OrvaneCore/Stroke/PlannedUnion.h"
#include "OrvaneCore/Stroke/StrokeMath.h"

#include <algorithm>
#include <cmath>

using KQCanvasCore::CubicSegment;
using KQCanvasCore::Path;
using KQCanvasCore::Subpath;
using platform::Point;

namespace OrvaneCore::PlannedUnion {

namespace {

// The result is not scaled to unit length, and it is zero at an end whose control point sits on
// it, so the length has to be checked before dividing by it.
Point derivativeAt(const CubicSegment& s, double t)
{
    const double u = 1 - t;
    return 3 * u * u * (s.control1 - s.start) + 6 * u * t * (s.control2 - s.control1)
        + 3 * t * t * (s.end - s.control2);
}

// The point a parameter names on an edge: its own end points, or the crossing's exact point.
std::optional<Point> placeOf(const Parameter& parameter, const CubicSegment& segment,
    const std::unordered_map<EdgePair, std::vector<Crossing>>& crossings)
{
    switch (parameter.kind) {
    case Parameter::Kind::start:
        return segment.start;
    case Parameter::Kind::end:
        return segment.end;
    case Parameter::Kind::crossing:
        break;
    }
    // A crossing's point belongs to the pair and not to one edge, so two pieces on different edges
    // that meet there get the very same coordinates. An unknown pair or an index past the pair's
    // crossings gives none.
    const auto found = crossings.find(parameter.pair);
    if (found == crossings.end() || parameter.index < 0
        || static_cast<std::size_t>(parameter.index) >= found->second.size())
        return std::nullopt;
    return found->second[static_cast<std::size_t>(parameter.index)].point;
}

} // namespace

std::optional<Plan> Arrangement::makePlan() const
{
    const auto analysis = findCrossings();
    if (!analysis || analysis->crossings.empty())
        return std::nullopt;
    const auto pieces = boundaryPieces(*analysis);
    if (!pieces)
        return std::nullopt;
    // The set iterates in no fixed order. Sorting before chaining keeps that order from deciding
    // how the loops are built.
    std::vector<Piece> sorted(pieces->begin(), pieces->end());
    std::stable_sort(sorted.begin(), sorted.end(), pieceOrder);
    auto loops = chainLoops(sorted, analysis->crossings);
    if (!loops)
        return std::nullopt;
    Plan plan {shape, {}, std::move(*loops)};
    for (const Loop& loop : plan.loops)
        for (const Piece& piece : loop)
            for (const Parameter* parameter : {&piece.from, &piece.to})
                if (parameter->kind == Parameter::Kind::crossing) {
                    const auto found = analysis->crossings.find(parameter->pair);
                    // Only pairs named by a piece's end are counted, so crossings that no loop
                    // uses put no demand on the other weights. Two pieces meeting at a crossing
                    // write the same count twice.
                    plan.crossingCounts[parameter->pair]
                        = found == analysis->crossings.end() ? 0 : static_cast<int>(found->second.size());
                }
    return plan;
}

// Handles a planned crossing that shows up as a mere touch at this weight. Expecting 2, with a
// crossing at ta 0.7 and a touch at ta 0.3, the merged list has 2 entries and the touch becomes
// index 0. On false the analysis is left as it was.
bool Arrangement::promoteTouches(CrossingAnalysis& analysis, EdgePair pair, int expecting)
{
    std::vector<Crossing> combined;
    if (const auto found = analysis.crossings.find(pair); found != analysis.crossings.end())
        combined = found->second;
    const auto touches = analysis.pairTouches.find(pair);
    if (touches != analysis.pairTouches.end())
        combined.insert(combined.end(), touches->second.begin(), touches->second.end());
    // Parameters name a crossing by its rank along edge a, so the merged list must ascend in ta or
    // the plan's indices would pick the wrong places.
    std::stable_sort(
        combined.begin(), combined.end(), [](const Crossing& l, const Crossing& r) { return l.ta < r.ta; });
    if (combined.size() != static_cast<std::size_t>(expecting) || touches == analysis.pairTouches.end())
        return false;
    // The touches are moved out before the erase, which destroys the entry they live in; they are
    // still needed to clean up the two edges' lists.
    const std::vector<Crossing> removed = std::move(touches->second);
    analysis.pairTouches.erase(touches);
    analysis.crossings[pair] = std::move(combined);
    // A promoted touch must also leave the lists of both edges, or hasTouch would still reject the
    // pieces that end at it.
    for (const Crossing& touch : removed) {
        std::erase_if(analysis.edgeTouches[pair.a], [&](double t) { return std::abs(t - touch.ta) <= 1e-9; });
        std::erase_if(analysis.edgeTouches[pair.b], [&](double t) { return std::abs(t - touch.tb) <= 1e-9; });
    }
    return true;
}

bool Arrangement::hasTouch(const CrossingAnalysis& analysis, int edge, double from, double to)
{
    const auto touches = analysis.edgeTouches.find(edge);
    if (touches == analysis.edgeTouches.end())
        return false;
    // The range is closed and widened by 1e-6, so a touch right at a piece's end counts too: one
    // at 0.4999995 blocks a piece from 0.5 to 1.
    return std::any_of(touches->second.begin(), touches->second.end(),
        [&](double t) { return t >= from - 1e-6 && t <= to + 1e-6; });
}

// Cuts the piece at the splits inside it and asks for the sides of each stretch, since the result
// could change sides at any of them. The splits are not sorted here, so they must already ascend.
bool Arrangement::confirmsPiece(
    const CrossingAnalysis& analysis, const Piece& piece, double from, double to) const
{
    const auto edge = static_cast<std::size_t>(piece.edge);
    std::vector<double> values {from};
    if (edge < analysis.splits.size())
        for (const Split& split : analysis.splits[edge])
            if (split.value > from + 1e-9 && split.value < to - 1e-9)
                values.push_back(split.value);
    values.push_back(to);
    for (std::size_t i = 0; i + 1 < values.size(); ++i) {
        const auto side = sides(edges[edge].segment, values[i], values[i + 1]);
        // Exactly one side may be inside: the left for a forward piece, the right for a reversed
        // one. Once run backwards, a reversed piece has the result on its left as well.
        if (!side || side->first == side->second || side->second != piece.reversed)
            return false;
    }
    return true;
}

bool Arrangement::validates(const Path& path, const CrossingAnalysis& analysis) const
{
    const PointInPathIndex index(path.subpaths);
    constexpr double offset = 0.005;
    constexpr double guard = 0.0025;
    for (std::size_t j = 0; j < edges.size(); ++j) {
        if (edges[j].degenerate)
            continue;
        const CubicSegment& segment = edges[j].segment;
        std::vector<double> values {0.0};
        if (j < analysis.splits.size())
            for (const Split& split : analysis.splits[j])
                values.push_back(split.value);
        values.push_back(1.0);
        for (std::size_t i = 0; i + 1 < values.size(); ++i) {
            // Each stretch between splits is sampled by itself, so short ones are not missed. With
            // one split at 0.4 the samples lie at 0.1, 0.2, 0.3, 0.55, 0.7 and 0.85.
            const double delta = values[i + 1] - values[i];
            for (double fraction : {0.25, 0.5, 0.75}) {
                const double t = values[i] + fraction * delta;
                const Point p = segment.point(t);
                const Point d = derivativeAt(segment, t);
                const double length = StrokeMath::length(d);
                if (!(length > 1e-12))
                    continue;
                for (double sign : {1.0, -1.0}) {
                    // The probe sits 0.005 off the edge along its unit normal, first on the left
                    // and then on the right.
                    const Point q = p + sign * offset * Point {-d.y, d.x} / length;
                    bool tooClose = false;
                    for (int b : grid.edges(q, guard)) {
                        const auto edge = static_cast<std::size_t>(b);
                        // A probe within 0.0025 of some edge is dropped, as inside and outside are
                        // hard to tell there. The grown box spares the costlier distance
                        // measurement for edges that are clearly farther away.
                        if (bounds[edge].insetBy(-guard, -guard).contains(q)
                            && edges[edge].segment.distance(q, 32) < guard) {
                            tooClose = true;
                            break;
                        }
                    }
                    if (tooClose)
                        continue;
                    if (index.contains(q, platform::FillRule::nonZero) != predicate(operandFlags(q)))
                        return false;
                }
            }
        }
    }
    return true;
}

std::optional<platform::GraphicsPath> Arrangement::apply(const Plan& plan) const
{
    // Pieces name edges by index, so the plan means nothing on an arrangement of another shape.
    if (shape != plan.shape)
        return std::nullopt;
    auto analysis = findCrossings();
    if (!analysis)
        return std::nullopt;
    for (const auto& [pair, count] : plan.crossingCounts) {
        const auto found = analysis->crossings.find(pair);
        const std::size_t here = found == analysis->crossings.end() ? 0 : found->second.size();
        // The count must match or an index would name a different crossing. Promoting can only add
        // crossings, so a pair with more of them than planned always fails here.
        if (here != static_cast<std::size_t>(count) && !promoteTouches(*analysis, pair, count))
            return std::nullopt;
    }

    std::vector<Subpath> subpaths;
    for (const Loop& loop : plan.loops) {
        Subpath subpath {{}, true};
        for (const Piece& piece : loop) {
            if (piece.edge < 0 || static_cast<std::size_t>(piece.edge) >= edges.size())
                return std::nullopt;
            const CubicSegment& segment = edges[static_cast<std::size_t>(piece.edge)].segment;
            const auto t0 = value(piece.from, piece.edge, analysis->crossings);
            const auto t1 = value(piece.to, piece.edge, analysis->crossings);
            const auto p0 = placeOf(piece.from, segment, analysis->crossings);
            const auto p1 = placeOf(piece.to, segment, analysis->crossings);
            // The two ends may have swapped along the edge at this weight: a piece planned from
            // 0.3 to 0.6 that now runs from 0.7 to 0.5 is refused.
            if (!t0 || !t1 || !p0 || !p1 || *t0 > *t1 + 1e-9)
                return std::nullopt;
            // This comes before the touch and side checks, because a piece without length has no
            // sides to confirm and would be refused.
            if (*t1 - *t0 < 1e-9) {
                // Collapsed at this weight; it keeps its place so that the weights stay compatible.
                subpath.segments.push_back({*p0, *p0, *p0, *p0});
                continue;
            }
            if (hasTouch(*analysis, piece.edge, *t0, *t1) || !confirmsPiece(*analysis, piece, *t0, *t1))
                return std::nullopt;
            CubicSegment part = segment;
            if (*t1 < 1)
                part = segment.split(*t1).first;
            // The first split has already cut the edge at t1, so t0 must be rescaled to what is
            // left: for 0.25 to 0.75 the second split falls at one third of the remaining part.
            if (*t0 > 0 && *t1 > 0)
                part = part.split(*t0 / *t1).second;
            // The ends are the exact named points and not the split's rounded ones, so
            // neighbouring pieces join without a gap.
            const CubicSegment placed {*p0, part.control1, part.control2, *p1};
            subpath.segments.push_back(piece.reversed ? placed.reversed() : placed);
        }
        subpaths.push_back(std::move(subpath));
    }
    const Path path(std::move(subpaths), KQCanvasCore::FillRule::nonZero);
    // The checks above cover just the planned pieces. A pair the plan does not name may cross at
    // this weight alone, and only comparing the finished path with the predicate can show that.
    if (!validates(path, *analysis))
        return std::nullopt;
    return path.graphicsPath();
}

std::optional<UnitedOutlines> unite(const std::vector<Operand>& ultralight,
    const std::vector<Operand>& regular, const std::vector<Operand>& black,
    std::optional<std::vector<platform::FillRule>> rules, Predicate predicate)
{
    const Arrangement regularArrangement(regular, rules, predicate);
    const auto plan = regularArrangement.makePlan();
    if (!plan)
        return std::nullopt;
    UnitedOutlines result;
    for (Weight weight : {Weight::ultralight, Weight::regular, Weight::black}) {
        std::optional<platform::GraphicsPath> path;
        // The regular weight is replayed too, so its outline goes through the same checks and is
        // built from the same loops as the others.
        if (weight == Weight::regular)
            path = regularArrangement.apply(*plan);
        else
            path = Arrangement(weight == Weight::ultralight ? ultralight : black, rules, predicate)
                       .apply(*plan);
        // One weight that fails discards them all, since the outlines are of use only as a
        // matching set.
        if (!path)
            return std::nullopt;
        result.emplace(weight, std::move(*path));
    }
    return result;
}

} // namespace OrvaneCore::PlannedUnion
