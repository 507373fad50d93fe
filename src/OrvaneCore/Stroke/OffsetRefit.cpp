// Removes the overlap of the two inner offsets at a sharp joint at its source: finds where they
// cross, cuts both there and refits the shortened sides as cubic pieces.
#include "OrvaneCore/Stroke/FixedSampleStroker.h"
#include "OrvaneCore/Stroke/StrokeMath.h"

#include <array>
#include <cmath>
#include <limits>

namespace OrvaneCore {

using namespace StrokeMath;
using KQCanvasCore::CubicSegment;

// The straight test comes first, so with elideStraightRuns a straight segment counts as a line
// even when the plan holds a fitted entry for it. Having no source is not a small matter to
// concaveTrimRefits: one joint without a source on either side makes it give up all its trims.
std::optional<FixedSampleStroker::OffsetSource> FixedSampleStroker::offsetSource(
    const CubicSegment& segment, const CurveFitPlan::Segment* planEntry, bool elideStraightRuns)
{
    if (elideStraightRuns && StrokerRecords::isStraight(segment))
        return OffsetSource {segment, true, 1};
    // A fitted entry without pieces is sampled densely, so it has no offset source either.
    if (planEntry && planEntry->kind == CurveFitPlan::Segment::Kind::fitted && planEntry->pieces >= 1)
        return OffsetSource {segment, false, planEntry->pieces};
    return std::nullopt;
}

namespace {

bool sameSource(const FixedSampleStroker::OffsetSource& a, const FixedSampleStroker::OffsetSource& b)
{
    return a.isLine == b.isLine && a.pieces == b.pieces && sameBits(a.segment, b.segment);
}

// Written as !(l > 0) so that a NaN length is turned away along with a zero one, and the division
// below never runs on either. A segment whose ends coincide has no chord direction even if its
// handles reach out.
std::optional<Point> chordDirection(const CubicSegment& segment)
{
    const Point d = segment.end - segment.start;
    const double l = length(d);
    if (!(l > 0))
        return std::nullopt;
    return d / l;
}

} // namespace

// The distance is signed: positive moves along normalOf of the running direction, negative to the
// other side. SearchCentreline::offsetPoint follows the same steps from stored readings, so a
// change here has to be made there too, or the corner search and its refinement would work on
// different curves.
std::optional<Point> FixedSampleStroker::offsetPoint(const OffsetSource& source, double t, double distance)
{
    if (source.isLine) {
        const std::optional<Point> u = chordDirection(source.segment);
        if (!u)
            return std::nullopt;
        return source.segment.point(t) + distance * normalOf(*u);
    }
    if (auto point = regularOffsetPoint(source.segment, t, distance))
        return point;
    // Only at the segment's two ends does the unit tangent stand in where the regular offset has
    // no answer. Inside the segment the missing point is passed on, and callers treat it as a gap
    // or a failure.
    if (t <= 0 || t >= 1) {
        if (auto tangent = unitTangent(source.segment, t))
            return source.segment.point(t) + distance * normalOf(*tangent);
    }
    return std::nullopt;
}

// Reads the direction at the joint itself: the end of the incoming segment and the start of the
// outgoing one. The result says on which side the two offsets run into each other.
std::optional<FixedSampleStroker::OffsetSide> FixedSampleStroker::innerSide(
    const OffsetSource& incoming, const OffsetSource& outgoing)
{
    const std::optional<Point> tIn
        = incoming.isLine ? chordDirection(incoming.segment) : unitTangent(incoming.segment, 1);
    const std::optional<Point> tOut
        = outgoing.isLine ? chordDirection(outgoing.segment) : unitTangent(outgoing.segment, 0);
    if (!tIn || !tOut)
        return std::nullopt;
    // The cross product of two unit normals is the sine of the turn between them. Below 1e-4, a
    // turn of about 0.006 degrees, no side is chosen, and the same happens at an exact reversal,
    // whose sine is also zero.
    const double c = cross(normalOf(*tIn), normalOf(*tOut));
    if (c < -1e-4)
        return OffsetSide::right;
    if (c > 1e-4)
        return OffsetSide::left;
    return std::nullopt;
}

namespace {

constexpr int searchCount = 17;

// The parameters the corner trim's search reads: from the joint back along the incoming segment
// and on along the outgoing one, to their middles.
constexpr std::array<double, searchCount> searchParams(bool incoming)
{
    std::array<double, searchCount> params {};
    for (int k = 0; k < searchCount; ++k)
        params[static_cast<std::size_t>(k)] = incoming ? 1 - k / 32.0 : k / 32.0;
    return params;
}

// What offsetPoint reads of one source's centreline at the search parameters, whatever the
// distance, worked out as a search first reaches each.
class SearchCentreline {
public:
    SearchCentreline(const FixedSampleStroker::OffsetSource& source, bool incoming)
        : source_(source)
        , params_(searchParams(incoming))
    {
        if (source.isLine)
            direction_ = chordDirection(source.segment);
    }

    const std::array<double, searchCount>& params() const { return params_; }

    // offsetPoint(source, params()[k], distance), from what it reads.
    std::optional<Point> offsetPoint(int k, double distance)
    {
        const auto index = static_cast<std::size_t>(k);
        const double t = params_[index];
        Reading& reading = readings_[index];
        // The flag is set whatever the reading yields, so each parameter is evaluated once even
        // when cornerTrims asks for it again with another half width. Only the distance changes
        // between those calls, and nothing stored here depends on it.
        if (!reading.known) {
            reading.known = true;
            if (source_.isLine) {
                reading.point = source_.segment.point(t);
            } else {
                reading.sample = FixedSampleStroker::centrelineSample(source_.segment, t);
                if (t <= 0 || t >= 1) {
                    reading.point = source_.segment.point(t);
                    reading.tangent = FixedSampleStroker::unitTangent(source_.segment, t);
                }
            }
        }
        if (source_.isLine) {
            if (!direction_)
                return std::nullopt;
            return reading.point + distance * normalOf(*direction_);
        }
        if (auto point = FixedSampleStroker::regularOffsetPoint(reading.sample, distance))
            return point;
        if ((t <= 0 || t >= 1) && reading.tangent)
            return reading.point + distance * normalOf(*reading.tangent);
        return std::nullopt;
    }

private:
    // For a line only the point is filled in. For a curve the sample is filled in, and the point
    // and tangent only at the joint end, index 0, since the fallback that reads them applies
    // nowhere else.
    struct Reading {
        bool known = false;
        FixedSampleStroker::CentrelineSample sample;
        Point point;
        std::optional<Point> tangent;
    };
    FixedSampleStroker::OffsetSource source_;
    std::array<double, searchCount> params_;
    std::optional<Point> direction_;
    std::array<Reading, searchCount> readings_ {};
};

// Declared ahead because both members below call it, while its body stands in the reopened unnamed
// namespace after them.
std::optional<FixedSampleStroker::CornerTrim> cornerTrimReading(SearchCentreline& incomingLine,
    SearchCentreline& outgoingLine, const FixedSampleStroker::OffsetSource& incoming,
    const FixedSampleStroker::OffsetSource& outgoing, FixedSampleStroker::OffsetSide side, double halfWidth);

} // namespace

std::optional<FixedSampleStroker::CornerTrim> FixedSampleStroker::cornerTrim(
    const OffsetSource& incoming, const OffsetSource& outgoing, OffsetSide side, double halfWidth)
{
    SearchCentreline incomingLine(incoming, true);
    SearchCentreline outgoingLine(outgoing, false);
    return cornerTrimReading(incomingLine, outgoingLine, incoming, outgoing, side, halfWidth);
}

// Stops at the first half width that has no trim, so the result can be shorter than halfWidths and
// then ends in an empty entry. With three widths of which the second fails, two entries come back.
// Sharing the two centrelines saves sampling the segments again for every width.
std::vector<std::optional<FixedSampleStroker::CornerTrim>> FixedSampleStroker::cornerTrims(
    const OffsetSource& incoming, const OffsetSource& outgoing, OffsetSide side,
    std::span<const double> halfWidths)
{
    SearchCentreline incomingLine(incoming, true);
    SearchCentreline outgoingLine(outgoing, false);
    std::vector<std::optional<CornerTrim>> trims;
    for (double halfWidth : halfWidths) {
        trims.push_back(cornerTrimReading(incomingLine, outgoingLine, incoming, outgoing, side, halfWidth));
        if (!trims.back())
            break;
    }
    return trims;
}

namespace {

// Works in two stages: a coarse search for the crossing of two offset polylines gives starting
// parameters, then Newton's method moves both parameters until the true offset points meet. A trim
// is returned only if the points really coincide at the end.
std::optional<FixedSampleStroker::CornerTrim> cornerTrimReading(SearchCentreline& incomingLine,
    SearchCentreline& outgoingLine, const FixedSampleStroker::OffsetSource& incoming,
    const FixedSampleStroker::OffsetSource& outgoing, FixedSampleStroker::OffsetSide side, double halfWidth)
{
    using OffsetSide = FixedSampleStroker::OffsetSide;
    using OffsetSource = FixedSampleStroker::OffsetSource;
    auto offsetPoint = [](const OffsetSource& source, double t, double distance) {
        return FixedSampleStroker::offsetPoint(source, t, distance);
    };
    const double d = side == OffsetSide::left ? halfWidth : -halfWidth;
    constexpr int count = searchCount;
    const std::array<double, count>& paramsA = incomingLine.params();
    const std::array<double, count>& paramsB = outgoingLine.params();
    // The offset polylines on both sides of the joint, worked out from the joint outwards as far as
    // the search reaches, with each span's step; a span without both ends is never crossed.
    struct Polyline {
        std::array<Point, count> points {};
        std::array<bool, count> known {};
        std::array<Point, count - 1> steps {};
        std::array<bool, count - 1> spans {};
        int reached = 0;
    };
    // Extends a polyline up to index last and does nothing if it is already that long. The reached
    // field is both the number of points worked out and the next index, so it must only grow in
    // step with the arrays. The outgoing polyline is kept across the outer loop and is not rebuilt
    // for each i.
    auto reach = [&](Polyline& polyline, SearchCentreline& centreline, int last) {
        for (; polyline.reached <= last; ++polyline.reached) {
            const int k = polyline.reached;
            const std::optional<Point> point = centreline.offsetPoint(k, d);
            polyline.known[k] = point.has_value();
            polyline.points[k] = point.value_or(Point {});
            if (k >= 1 && polyline.known[k - 1] && polyline.known[k]) {
                polyline.spans[k - 1] = true;
                polyline.steps[k - 1] = polyline.points[k] - polyline.points[k - 1];
            }
        }
    };
    Polyline a;
    Polyline b;
    bool found = false;
    double bestScore = std::numeric_limits<double>::infinity();
    double tA = 0, tB = 0;
    // A crossing on the spans i and j scores at least i + j, so once one is found no pair that far
    // out can beat it.
    for (int i = 0; i + 1 < count && i < bestScore; ++i) {
        reach(a, incomingLine, i + 1);
        if (!a.spans[i])
            continue;
        const Point dA = a.steps[i];
        for (int j = 0; j + 1 < count && i + j < bestScore; ++j) {
            reach(b, outgoingLine, j + 1);
            if (!b.spans[j])
                continue;
            const Point dB = b.steps[j];
            const double denominator = cross(dA, dB);
            // Parallel spans and spans of no length give no usable crossing, and the negated test
            // drops NaN as well.
            if (!(std::abs(denominator) > 1e-12))
                continue;
            // Solves a_i + s * dA = b_j + u * dB by crossing both sides with dB and then with dA.
            // Both ends of the range 0 to 1 count, so a crossing exactly on a polyline vertex is
            // not lost between two spans.
            const Point w = b.points[j] - a.points[i];
            const double s = cross(w, dB) / denominator;
            const double u = cross(w, dA) / denominator;
            if (!(s >= 0 && s <= 1 && u >= 0 && u <= 1))
                continue;
            // Both polylines begin at the joint, so a touch at the very start of either first span
            // is not taken as a cut.
            if (i == 0 && j == 0 && !(s > 1e-6 && u > 1e-6))
                continue;
            // The score is the distance from the joint in spans, summed over both sides, so the
            // nearest crossing wins. With i = 1, s = 0.5, j = 2 and u = 0.25 it is 3.75, and the
            // parameters become tA = 1 - 1.5/32 = 0.953125 and tB = 2.25/32 = 0.0703125.
            const double score = i + s + j + u;
            if (score < bestScore) {
                bestScore = score;
                found = true;
                tA = paramsA[i] + s * (paramsA[i + 1] - paramsA[i]);
                tB = paramsB[j] + u * (paramsB[j + 1] - paramsB[j]);
            }
        }
    }
    if (!found)
        return std::nullopt;

    // Slope of the offset curve by a difference over 1e-7 to each side. Near 0 and 1 the window is
    // cut off at the end, so the difference becomes one-sided instead of reading outside the
    // segment.
    auto derivative = [&](const OffsetSource& source, double t) -> std::optional<Point> {
        const double hi = t + 1e-7 < 1 ? t + 1e-7 : 1.0;
        const double lo = t - 1e-7 >= 0 ? t - 1e-7 : 0.0;
        auto upper = offsetPoint(source, hi, d);
        auto lower = offsetPoint(source, lo, d);
        if (!upper || !lower || !(hi > lo))
            return std::nullopt;
        return (*upper - *lower) / (hi - lo);
    };
    for (int update = 0; update < 40; ++update) {
        auto pointA = offsetPoint(incoming, tA, d);
        auto pointB = offsetPoint(outgoing, tB, d);
        auto slopeA = derivative(incoming, tA);
        auto slopeB = derivative(outgoing, tB);
        if (!pointA || !pointB || !slopeA || !slopeB)
            return std::nullopt;
        const Point gap = *pointA - *pointB;
        // The squared gap is compared, so this stops at a distance of 1e-10, ten times tighter
        // than the final acceptance test.
        if (dot(gap, gap) < 1e-20)
            break;
        // Columns A' and -B'.
        const Point colA = *slopeA;
        const Point colB = -*slopeB;
        // The step solves colA * stepA + colB * stepB = gap by Cramer's rule. A determinant near
        // zero means the offsets run parallel here or one of them stands still, and the step would
        // be unbounded.
        const double det = cross(colA, colB);
        if (!(std::abs(det) > 1e-12))
            return std::nullopt;
        const double stepA = cross(gap, colB) / det;
        const double stepB = cross(colA, gap) / det;
        tA -= stepA;
        tB -= stepB;
        // A step must stay in the half of each segment next to the joint. A segment cut at both
        // ends therefore has its start cut in the first half and its end cut in the second, so the
        // two cuts do not pass each other.
        if (!(tA > 0.5 && tA < 1 && tB > 0 && tB < 0.5))
            return std::nullopt;
    }
    auto pointA = offsetPoint(incoming, tA, d);
    auto pointB = offsetPoint(outgoing, tB, d);
    // Decides the outcome also when the 40 updates run out without the early stop. The point
    // stored is the incoming side's; the outgoing one may differ by up to 1e-9, which
    // concaveTrimRefits evens out.
    if (!pointA || !pointB || !(length(*pointA - *pointB) < 1e-9))
        return std::nullopt;
    return FixedSampleStroker::CornerTrim {side, tA, tB, *pointA};
}

} // namespace

// Offsets the part of the source between from and to. Vertices run in the source's direction on
// both sides, but on the right side their tangents are reversed by the sign. One missing tangent,
// point or piece fit fails the whole side.
std::optional<FixedSampleStroker::OffsetVertices> FixedSampleStroker::offsetVertices(
    const OffsetSource& source, OffsetSide side, double halfWidth, double from, double to)
{
    const double sign = side == OffsetSide::left ? 1.0 : -1.0;
    const double d = sign * halfWidth;
    OffsetVertices result;
    if (source.isLine) {
        const std::optional<Point> u = chordDirection(source.segment);
        auto start = offsetPoint(source, from, d);
        auto end = offsetPoint(source, to, d);
        if (!u || !start || !end)
            return std::nullopt;
        result.vertices.push_back({*start, sign * *u, false, std::nullopt, std::nullopt});
        result.vertices.push_back({*end, sign * *u, true, std::nullopt, std::nullopt});
        return result;
    }
    const int n = source.pieces;
    if (n < 1)
        return std::nullopt;
    std::vector<Station> stations;
    std::vector<double> params;
    for (int i = 0; i <= n; ++i) {
        // The shortened range keeps the full piece count and is split evenly in parameter, not in
        // length: from 0 to 0.9 with three pieces gives 0, 0.3, 0.6 and 0.9.
        const double t = from + i * (to - from) / n;
        auto tangent = unitTangent(source.segment, t);
        if (!tangent)
            return std::nullopt;
        stations.push_back({source.segment.point(t), normalOf(*tangent)});
        params.push_back(t);
    }
    for (int i = 0; i <= n; ++i) {
        Vertex vertex {stations[i].point + d * stations[i].normal, sign * tangentOf(stations[i].normal),
            false, std::nullopt, std::nullopt};
        // Handles belong to the piece that ends at a vertex, so the first vertex has none, and n
        // pieces give n + 1 vertices. The error kept is the worst of all the pieces.
        if (i >= 1) {
            auto fit = pieceFit(source.segment, params[i - 1], params[i], d, stations[i - 1], stations[i]);
            if (!fit)
                return std::nullopt;
            vertex.handlesIn = fit->handles;
            result.error = std::max(result.error, fit->error);
        }
        result.vertices.push_back(vertex);
    }
    return result;
}

double FixedSampleStroker::distance(Point from, const std::vector<Point>& polyline)
{
    if (polyline.size() < 2)
        return std::numeric_limits<double>::infinity();
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i + 1 < polyline.size(); ++i) {
        const Point a = polyline[i];
        const Point e = polyline[i + 1] - a;
        const double squared = dot(e, e);
        // The projection is held to the edge, so a point beyond its end is measured to that end:
        // from (5, 4) to the edge (0, 0)-(2, 0), 10 / 4 = 2.5 becomes 1 and the distance is 5. An
        // edge of no length is measured to its start.
        const double t = squared > 0 ? std::clamp(dot(from - a, e) / squared, 0.0, 1.0) : 0.0;
        best = std::min(best, length(from - (a + t * e)));
    }
    return best;
}

// All or nothing: if any joint or refit fails, an empty result comes back and trims already found
// are dropped. Two numberings meet here: concaveTrims, segments and plan use the source index,
// while kinds, trims and refits use the position in sourceIndices.
FixedSampleStroker::ConcaveTrimRefits FixedSampleStroker::concaveTrimRefits(const std::set<int>& concaveTrims,
    const std::vector<int>& sourceIndices, const std::vector<CubicSegment>& segments,
    const std::vector<CurveFitPlan::Segment>* plan, bool isClosed, bool elideStraightRuns, double halfWidth,
    std::optional<double> concaveTrimRatio, const std::vector<std::uint8_t>& kinds)
{
    if (concaveTrims.empty() || !plan)
        return {};
    const int listCount = static_cast<int>(sourceIndices.size());
    auto entryOf = [&](int list) -> const CurveFitPlan::Segment* {
        const int index = sourceIndices[static_cast<std::size_t>(list)];
        if (index < 0 || static_cast<std::size_t>(index) >= plan->size())
            return nullptr;
        return &(*plan)[static_cast<std::size_t>(index)];
    };
    auto sourceOf = [&](int list) -> std::optional<OffsetSource> {
        const int index = sourceIndices[static_cast<std::size_t>(list)];
        if (index < 0 || static_cast<std::size_t>(index) >= segments.size())
            return std::nullopt;
        return offsetSource(segments[static_cast<std::size_t>(index)], entryOf(list), elideStraightRuns);
    };
    // Planning the trims worked out the same trims and refits for the members it outlines; they are
    // read where their inputs match bit for bit and worked out otherwise.
    auto trimOf = [&](int list, const OffsetSource& incoming, const OffsetSource& outgoing, OffsetSide side) {
        // A planned trim is reused only if side, half width and both sources agree exactly. A near
        // match would give a cut that does not lie on the offsets being drawn here.
        if (const CurveFitPlan::Segment* entry = entryOf(list); entry && entry->trims) {
            for (const CurveFitPlan::PlannedTrim& planned : entry->trims->trims) {
                if (planned.trim.side == side && sameBits(planned.half, halfWidth)
                    && sameSource(planned.incoming, incoming) && sameSource(planned.outgoing, outgoing))
                    return std::optional(planned.trim);
            }
        }
        return cornerTrim(incoming, outgoing, side, halfWidth);
    };
    auto refitOf = [&](int list, const OffsetSource& source, OffsetSide side,
                       std::pair<double, double> range) -> std::optional<std::vector<Vertex>> {
        if (const CurveFitPlan::Segment* entry = entryOf(list); entry && entry->trims) {
            for (const CurveFitPlan::PlannedRefit& planned : entry->trims->refits) {
                if (planned.side == side && sameBits(planned.half, halfWidth)
                    && sameBits(planned.from, range.first) && sameBits(planned.to, range.second)
                    && sameSource(planned.source, source))
                    return planned.vertices;
            }
        }
        if (auto vertices = offsetVertices(source, side, halfWidth, range.first, range.second))
            return std::move(vertices->vertices);
        return std::nullopt;
    };

    ConcaveTrimRefits result;
    // The part of each segment's side that survives, starting as the whole 0 to 1. If both ends of
    // a segment are cut on the same side, at 0.1 and 0.8, they share one range and one refit; if
    // its joints turn opposite ways, the left and right sides each get their own.
    std::map<int, std::map<OffsetSide, std::pair<double, double>>> ranges;
    auto rangeOf = [&](int list, OffsetSide side) -> std::pair<double, double>& {
        auto& sides = ranges[list];
        auto found = sides.find(side);
        if (found == sides.end())
            found = sides.emplace(side, std::pair {0.0, 1.0}).first;
        return found->second;
    };
    for (int j = 0; j < listCount; ++j) {
        if (!concaveTrims.contains(sourceIndices[static_cast<std::size_t>(j)]))
            continue;
        // The first segment has a joint before it only on a closed path with more than one
        // segment, where the last segment is its predecessor.
        if (j == 0 && !(isClosed && listCount > 1))
            continue;
        const int previous = j == 0 ? listCount - 1 : j - 1;
        if (concaveTrimRatio && kinds[static_cast<std::size_t>(previous)] == 1
            && kinds[static_cast<std::size_t>(j)] == 1)
            continue;
        auto incoming = sourceOf(previous);
        auto outgoing = sourceOf(j);
        if (!incoming || !outgoing)
            return {};
        auto side = innerSide(*incoming, *outgoing);
        if (!side)
            return {};
        auto trim = trimOf(j, *incoming, *outgoing, *side);
        if (!trim)
            return {};
        // A trim is filed under the segment that leaves the joint, and it shortens the end of the
        // previous segment and the start of this one.
        result.trims[j] = *trim;
        rangeOf(previous, *side).second = trim->incomingT;
        rangeOf(j, *side).first = trim->outgoingT;
    }
    // Refitting waits until all joints are done, because a segment's range is final only once the
    // joints at both its ends have been handled.
    for (const auto& [list, sides] : ranges) {
        for (const auto& [side, range] : sides) {
            auto source = sourceOf(list);
            if (!source)
                return {};
            auto vertices = refitOf(list, *source, side, range);
            if (!vertices || vertices->empty())
                return {};
            std::vector<Vertex>& refit = result.refits[list][side];
            refit = std::move(*vertices);
            // Puts the refit's end exactly on the trim's stored point. The neighbouring side is
            // given the same point, so the two meet without the tiny gap that working out each
            // side separately would leave.
            if (range.first > 0) {
                if (auto trim = result.trims.find(list); trim != result.trims.end())
                    refit.front().point = trim->second.point;
            }
            if (range.second < 1) {
                // The joint at a segment's end is filed under the next segment, wrapping to 0 on a
                // closed path. On an open path the last segment gets -1, which matches no trim.
                const int next = list + 1 < listCount ? list + 1 : (isClosed ? 0 : -1);
                if (auto trim = result.trims.find(next); next >= 0 && trim != result.trims.end())
                    refit.back().point = trim->second.point;
            }
        }
    }
    return result;
}

} // namespace OrvaneCore
