#include "OrvaneCore/Fillet/SeatedDisc.h"

#include "platform/graphics/PointMath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace OrvaneCore::InnerCornerFillets {

using KQCanvasCore::CubicSegment;
using platform::Point;

namespace {

using platform::PointMath::length;

// The path's tangent at a closest point. A straight piece keeps its controls on its end points, so
// its derivative vanishes at both ends; there the piece's own end direction stands in, or a disc
// would never see the corners where straight pieces meet and could be seated across them.
Point contactTangent(const CubicSegment& segment, double t)
{
    const Point tangent = derivative(segment, t);
    if (length(tangent) > 1e-12)
        return tangent;
    const Point fallback = t <= 0.5 ? segment.startDirection() : segment.endDirection();
    return length(fallback) > 1e-9 ? fallback : Point {};
}

// Closest-point settings shared by every distance query of the seating.
constexpr int closestSamples = 24;
constexpr int closestRefinements = 8;

} // namespace

ArcLengthTable arcLengthTable(const CubicSegment& segment)
{
    ArcLengthTable table {};
    Point previous = segment.start;
    for (int k = 1; k <= 16; ++k) {
        const Point current = segment.point(k / 16.0);
        table[static_cast<std::size_t>(k)]
            = table[static_cast<std::size_t>(k - 1)] + platform::distance(previous, current);
        previous = current;
    }
    return table;
}

double parameter(double atLength, const ArcLengthTable& table)
{
    if (atLength <= 0)
        return 0;
    const std::size_t count = table.size();
    for (std::size_t j = 1; j < count; ++j) {
        if (atLength <= table[j]) {
            const double difference = table[j] - table[j - 1];
            const double fraction = difference > 1e-12 ? (atLength - table[j - 1]) / difference : 0;
            return (static_cast<double>(j - 1) + fraction) / static_cast<double>(count - 1);
        }
    }
    return 1;
}

Point derivative(const CubicSegment& segment, double t)
{
    const double u = 1 - t;
    return 3 * u * u * (segment.control1 - segment.start) + 6 * u * t * (segment.control2 - segment.control1)
        + 3 * t * t * (segment.end - segment.control2);
}

Point secondDerivative(const CubicSegment& segment, double t)
{
    const Point first = segment.control2 - 2 * segment.control1 + segment.start;
    const Point second = segment.end - 2 * segment.control2 + segment.control1;
    return 6 * ((1 - t) * first + t * second);
}

double boxDistance(const CubicSegment& segment, Point point)
{
    const double minX = std::min({segment.start.x, segment.control1.x, segment.control2.x, segment.end.x});
    const double maxX = std::max({segment.start.x, segment.control1.x, segment.control2.x, segment.end.x});
    const double minY = std::min({segment.start.y, segment.control1.y, segment.control2.y, segment.end.y});
    const double maxY = std::max({segment.start.y, segment.control1.y, segment.control2.y, segment.end.y});
    const double dx = std::max({minX - point.x, point.x - maxX, 0.0});
    const double dy = std::max({minY - point.y, point.y - maxY, 0.0});
    return std::sqrt(dx * dx + dy * dy);
}

bool bandCovers(const std::vector<CubicSegment>& first, const std::vector<CubicSegment>& second, Point point,
    double within)
{
    const double pruning = within * 1.000000001 + 1e-12;
    for (const auto* pieces : {&first, &second}) {
        for (const CubicSegment& piece : *pieces) {
            if (boxDistance(piece, point) > pruning)
                continue;
            if (piece.closestPoint(point, closestSamples, closestRefinements).distance <= within)
                return true;
        }
    }
    return false;
}

Walk::Source::Source(const std::vector<CubicSegment>& segments, bool backward, std::optional<double> limit)
    : backward(backward)
{
    std::vector<CubicSegment> ordered;
    ordered.reserve(segments.size());
    if (backward) {
        for (auto it = segments.rbegin(); it != segments.rend(); ++it)
            ordered.push_back(it->reversed());
    } else {
        ordered = segments;
    }
    double covered = 0;
    for (const CubicSegment& segment : ordered) {
        if (limit && covered > *limit)
            break;
        const ArcLengthTable table = arcLengthTable(segment);
        const double pieceLength = table.back();
        if (pieceLength <= 1e-9)
            continue;
        pieces.push_back(segment);
        tables.push_back(table);
        lengths.push_back(pieceLength);
        covered += pieceLength;
    }
}

Walk::Walk(const Source& source, double length)
    : backward(source.backward)
{
    double start = 0;
    for (std::size_t i = 0; i < source.pieces.size(); ++i) {
        if (start + source.lengths[i] > length) {
            if (length - start > 1e-9) {
                const double t = parameter(length - start, source.tables[i]);
                const CubicSegment part = source.pieces[i].split(t).first;
                const ArcLengthTable table = arcLengthTable(part);
                pieces.push_back(part);
                starts.push_back(start);
                tables.push_back(table);
                total = start + table.back();
            } else {
                total = start;
            }
            return;
        }
        pieces.push_back(source.pieces[i]);
        starts.push_back(start);
        tables.push_back(source.tables[i]);
        start += source.lengths[i];
    }
    total = start;
}

Walk::Position Walk::position(double at) const
{
    if (pieces.empty())
        return {};
    const double clamped = std::max(std::min(at, total), 0.0);
    std::size_t piece = 0;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        if (starts[i] <= clamped)
            piece = i;
    }
    return {piece, parameter(clamped - starts[piece], tables[piece])};
}

SeatContext seatContext(const Corner& corner, double reach, bool unbounded)
{
    SeatContext context;
    if (!corner.before.empty() && corner.before == corner.after) {
        double loop = 0;
        for (const CubicSegment& segment : corner.before)
            loop += segment.approximateLength(16);
        context.loopLength = loop;
    }
    std::optional<double> limit;
    if (!unbounded) {
        limit = 12 * reach;
        if (context.loopLength)
            limit = std::min(12 * reach, 0.5 * *context.loopLength);
    }
    context.back = Walk::Source(corner.before, true, limit);
    context.forward = Walk::Source(corner.after, false, limit);
    return context;
}

SeatContextProvider lazySeatContext(const Corner& corner, double inwardReach, double radius)
{
    struct State {
        Corner corner;
        double reach = 0;
        std::optional<SeatContext> context;
    };
    auto state = std::make_shared<State>(State {corner, inwardReach + radius, std::nullopt});
    return [state]() -> const SeatContext& {
        if (!state->context)
            state->context = seatContext(state->corner, state->reach, false);
        return *state->context;
    };
}

SeatProbe seatProbe(const Walk& back, const Walk& forward, double at, double radius, double turn)
{
    const auto failed = [&](Point centre) { return SeatProbe {-radius, centre, {}, {}, true}; };
    if (back.pieces.empty())
        return failed({});
    const Walk::Position position = back.position(at);
    const CubicSegment& piece = back.pieces[position.piece];
    const Point onPath = piece.point(position.t);
    const Point tangent = derivative(piece, position.t);
    const double speed = length(tangent);
    if (speed <= 1e-12)
        return failed(onPath);

    const Point normal
        = back.backward ? Point {tangent.y, -tangent.x} / speed : Point {-tangent.y, tangent.x} / speed;
    const Point centre = onPath + turn * radius * normal;

    const double halfWidth
        = std::min(0.02 * radius / std::max(1e-9, back.tables[position.piece].back()), 0.45);
    const double lo = position.t - halfWidth;
    const double hi = position.t + halfWidth;

    struct Candidate {
        CubicSegment segment;
        bool fromBack = false;
        bool near = false;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(back.pieces.size() + forward.pieces.size() + 1);
    for (std::size_t i = 0; i < back.pieces.size(); ++i) {
        if (i != position.piece) {
            candidates.push_back({back.pieces[i], true, false});
            continue;
        }
        if (lo > 1e-6)
            candidates.push_back({piece.split(lo).first, true, true});
        if (hi < 0.999999)
            candidates.push_back({piece.split(hi).second, true, true});
    }
    for (const CubicSegment& segment : forward.pieces)
        candidates.push_back({segment, false, false});

    // Measuring the pieces beside the probe first lets the box test skip most of the rest; every
    // measured result is kept so that the nearest is then chosen in list order.
    struct Measurement {
        CubicSegment::ClosestPoint closest;
        Point tangent;
        bool counts = false;
    };
    std::vector<std::optional<Measurement>> measured(candidates.size());
    std::optional<double> best;
    const auto measure = [&](std::size_t index) {
        const Candidate& candidate = candidates[index];
        if (best && boxDistance(candidate.segment, centre) > *best * 1.000000001 + 1e-12)
            return;
        const auto closest = candidate.segment.closestPoint(centre, closestSamples, closestRefinements);
        const Point tangent = contactTangent(candidate.segment, closest.t);
        const bool counts = length(tangent) > 1e-12;
        measured[index] = Measurement {closest, tangent, counts};
        if (counts && (!best || closest.distance < *best))
            best = closest.distance;
    };
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i].near)
            measure(i);
    }
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (!candidates[i].near)
            measure(i);
    }

    std::optional<std::size_t> nearest;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (!measured[i] || !measured[i]->counts)
            continue;
        if (!nearest || measured[i]->closest.distance < measured[*nearest]->closest.distance)
            nearest = i;
    }
    if (!nearest)
        return failed(centre);

    const Candidate& winner = candidates[*nearest];
    const auto& closest = measured[*nearest]->closest;
    const Point contactAlong = measured[*nearest]->tangent;
    Point direction = contactAlong / length(contactAlong);
    if (winner.fromBack)
        direction = -direction;
    return {closest.distance - radius, centre, closest.point, direction, false};
}

SeatedDisc seat(const Corner& corner, const SeatContext& context, double radius)
{
    double reach = 12 * radius;
    if (context.loopLength)
        reach = std::min(12 * radius, 0.5 * *context.loopLength);
    const Walk back(context.back, reach);
    const Walk forward(context.forward, reach);
    if (back.total <= 1e-9 || forward.total <= 1e-9)
        return SeatedDisc::none();

    const double threshold = -1e-4 * radius;
    const auto probe = [&](double at) { return seatProbe(back, forward, at, radius, corner.turn); };
    const double first = std::min(0.01 * back.total, 0.02 * radius);
    if (probe(first).gap >= threshold)
        return SeatedDisc::none();

    double lo = first;
    double hi = 0;
    bool bracketed = false;
    for (int k = 1; k <= 32; ++k) {
        const double at = k * back.total / 32;
        if (probe(at).gap >= threshold) {
            hi = at;
            bracketed = true;
            break;
        }
        lo = at;
    }
    if (!bracketed)
        return SeatedDisc::unmet();

    for (int step = 0; step < 14; ++step) {
        const double mid = (lo + hi) / 2;
        if (probe(mid).gap >= threshold)
            hi = mid;
        else
            lo = mid;
    }

    const SeatProbe final = probe(hi);
    if (final.failed)
        return SeatedDisc::unmet();
    const Walk::Position position = back.position(hi);
    const CubicSegment& piece = back.pieces[position.piece];
    const Point tangent = derivative(piece, position.t);
    const double speed = length(tangent);
    if (speed <= 1e-12)
        return SeatedDisc::unmet();
    Point aDirection = tangent / speed;
    if (back.backward)
        aDirection = -aDirection;
    return SeatedDisc::seated(Seat {back, forward, final.centre, piece.point(position.t), aDirection,
        final.contact, final.contactDirection});
}

} // namespace OrvaneCore::InnerCornerFillets
