#include "OrvaneCore/Fillet/PocketFits.h"

#include "KQCanvasCore/Geometry/PointMath.h"
#include "OrvaneCore/Fillet/AnalyticGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <numeric>

namespace OrvaneCore::InnerCornerFillets {

using KQCanvasCore::CubicSegment;
using KQCanvasCore::Subpath;
using platform::Point;

namespace {

using KQCanvasCore::PointMath::cross;
using KQCanvasCore::PointMath::dot;
using KQCanvasCore::PointMath::length;

constexpr std::array fillFractions {0.05, 0.15, 0.3, 0.5};
constexpr int wallSteps = 12;

// Every point within this distance of the path counts as ink.
double coverageDistance(double inwardReach)
{
    return 1.001 * inwardReach + 1e-6;
}

bool isClosedLoop(const Corner& corner)
{
    return !corner.before.empty() && corner.before == corner.after;
}

// The samples between the disc and the crossing: all covered means the ink already fills the corner.
bool fillIsCovered(Point centre, Point crossing, double radius, const std::function<bool(Point)>& covered)
{
    const double toCrossing = length(crossing - centre);
    const Point direction = (crossing - centre) / toCrossing;
    const double span = toCrossing - radius;
    for (double fraction : fillFractions) {
        if (!covered(centre + direction * (radius + fraction * span)))
            return false;
    }
    return true;
}

// Whether the straight walls from both sources to the target lie in the ink; none when a source
// coincides with the crossing.
std::optional<bool> wallsAreCovered(const std::array<Point, 2>& sources, const std::array<Point, 2>& targets,
    Point crossing, double shift, const std::function<bool(Point)>& covered)
{
    for (std::size_t j = 0; j < 2; ++j) {
        const Point away = sources[j] - crossing;
        const double awayLength = length(away);
        if (awayLength <= 1e-12)
            return std::nullopt;
        const Point start = sources[j] + away * (shift / awayLength);
        for (int k = 0; k <= wallSteps; ++k) {
            if (!covered(start + (targets[j] - start) * (static_cast<double>(k) / wallSteps)))
                return false;
        }
    }
    return true;
}

// The outline with the corner's own arc cut out: the sides beside the corner start and end at the
// arc's tangent points.
std::vector<CubicSegment> trimmedOutline(
    const std::vector<CubicSegment>& outline, Point corner, double tangent)
{
    std::vector<CubicSegment> result;
    result.reserve(outline.size());
    const auto towards = [&](Point far) {
        const Point direction = far - corner;
        return corner + direction * (tangent / length(direction));
    };
    for (const CubicSegment& segment : outline) {
        const bool startsHere = platform::distance(segment.start, corner) <= 1e-9;
        const bool endsHere = platform::distance(segment.end, corner) <= 1e-9;
        if (startsHere) {
            if (platform::distance(segment.end, corner) <= tangent + 1e-9)
                continue;
            result.push_back(CubicSegment::line(towards(segment.end), segment.end));
        } else if (endsHere) {
            if (platform::distance(segment.start, corner) <= tangent + 1e-9)
                continue;
            result.push_back(CubicSegment::line(segment.start, towards(segment.start)));
        } else {
            result.push_back(segment);
        }
    }
    return result;
}

// The distance to the outline with the corner's own arc in place of the sharp corner.
struct OutlineDistance {
    std::vector<CubicSegment> segments;
    std::optional<CornerArc> arc;

    double operator()(Point point) const
    {
        double distance = distanceToSegments(segments, point);
        if (!arc)
            return distance;
        const Point w = point - arc->centre;
        const Point in = arc->tangentIn - arc->centre;
        const Point out = arc->tangentOut - arc->centre;
        const Point middle = arc->middle - arc->centre;
        const bool inSector
            = cross(in, w) * cross(in, middle) >= 0 && cross(out, w) * cross(out, middle) >= 0;
        const double toArc = inSector
            ? std::abs(length(w) - arc->radius)
            : std::min(platform::distance(point, arc->tangentIn), platform::distance(point, arc->tangentOut));
        return std::min(distance, toArc);
    }
};

enum class AnalyticOutcome { none, failed, pocket };

struct AnalyticAttempt {
    AnalyticOutcome outcome = AnalyticOutcome::none;
    std::optional<Pocket> pocket;
};

} // namespace

double distanceToSegments(const std::vector<CubicSegment>& segments, Point point)
{
    double best = std::numeric_limits<double>::max();
    std::vector<std::pair<double, std::size_t>> order;
    order.reserve(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i)
        order.emplace_back(boxDistance(segments[i], point), i);
    std::sort(order.begin(), order.end());
    for (const auto& [bound, index] : order) {
        if (!(bound < best))
            break;
        best = std::min(best, segments[index].closestPoint(point, 24, 8).distance);
    }
    return best;
}

std::optional<CornerArc> cornerArc(const Corner& corner)
{
    const double rho = corner.radius;
    const double turning = cross(corner.incoming, corner.outgoing);
    if (!(rho > 1e-6) || !(std::abs(turning) > 1e-6))
        return std::nullopt;
    const double theta = std::acos(std::clamp(-dot(corner.incoming, corner.outgoing), -1.0, 1.0));
    if (!(theta > 0.01 && theta < std::numbers::pi - 0.01))
        return std::nullopt;
    const double side = turning > 0 ? 1 : -1;
    const Point normal
        = Point {-(corner.incoming.y + corner.outgoing.y), corner.incoming.x + corner.outgoing.x} * side;
    const double normalLength = length(normal);
    if (normalLength <= 1e-12)
        return std::nullopt;
    const Point unit = normal / normalLength;
    const double tangent = rho / std::tan(theta / 2);
    CornerArc arc;
    arc.centre = corner.point + unit * (rho / std::sin(theta / 2));
    arc.radius = rho;
    arc.tangentIn = corner.point - corner.incoming * tangent;
    arc.tangentOut = corner.point + corner.outgoing * tangent;
    arc.tangentLength = tangent;
    arc.middle = arc.centre - unit * rho;
    return arc;
}

std::vector<CubicSegment> roundedCornerRim(const Corner& corner, CornerStyle style)
{
    if (!(corner.radius > 1e-6))
        return {};
    const std::optional<CornerArc> arc = cornerArc(corner);
    if (!arc)
        return {};
    const double reach = corner.radius + 2 * arc->tangentLength + 1;
    const Point before = corner.point - corner.incoming * reach;
    const Point after = corner.point + corner.outgoing * reach;
    const Subpath sides {
        {CubicSegment::line(before, corner.point), CubicSegment::line(corner.point, after)}, false};
    const double radius = corner.radius;
    Subpath rounded = KQCanvasCore::CornerRounding::rounded(
        sides, [radius](std::size_t join) { return join == 1 ? radius : 0.0; }, style);
    if (rounded.segments.empty())
        return {};
    rounded.segments.erase(rounded.segments.begin());
    return rounded.segments;
}

Fit analyticFit(const Corner& corner, double inwardReach, double radius, CornerStyle style)
{
    std::vector<CubicSegment> outline = corner.before;
    if (!isClosedLoop(corner))
        outline.insert(outline.end(), corner.after.begin(), corner.after.end());
    if (outline.empty())
        return Fit::none();

    const std::optional<CornerArc> arc = cornerArc(corner);
    const OutlineDistance distance {
        arc ? trimmedOutline(outline, corner.point, arc->tangentLength) : outline, arc};
    const double coverage = coverageDistance(inwardReach);
    const auto covered = [&](Point point) { return distance(point) <= coverage; };
    const std::vector<CubicSegment> rim
        = arc ? roundedCornerRim(corner, style) : std::vector<CubicSegment> {};

    const auto attempt = [&](double r) -> AnalyticAttempt {
        const std::optional<AnalyticGeometry> geometry = analyticGeometry(corner, inwardReach, r);
        if (!geometry)
            return {};
        if (length(geometry->centre - geometry->crossing) <= 1.001 * r + 1e-6)
            return {};
        if (fillIsCovered(geometry->centre, geometry->crossing, r, covered))
            return {};
        if (distanceToSegments(outline, geometry->centre) < 0.9999 * (inwardReach + r) - 1e-6)
            return {AnalyticOutcome::failed, std::nullopt};
        const double shift = style == CornerStyle::continuous ? 0.6 * r : 0;
        const std::array targets = rim.empty() ? std::array {geometry->crossing, geometry->crossing}
                                               : std::array {rim.front().start, rim.back().end};
        const auto walls = wallsAreCovered(
            {geometry->tangentA, geometry->tangentB}, targets, geometry->crossing, shift, covered);
        if (!walls || !*walls)
            return {AnalyticOutcome::failed, std::nullopt};
        return {AnalyticOutcome::pocket,
            Pocket::make(
                geometry->crossing, geometry->edges, r, geometry->centre, false, geometry->crossing, rim)};
    };

    AnalyticAttempt full = attempt(radius);
    if (full.outcome == AnalyticOutcome::none)
        return Fit::none();
    if (full.outcome == AnalyticOutcome::pocket)
        return Fit::pocket(std::move(*full.pocket));

    double lo = 0;
    double hi = radius;
    bool noneSeen = false;
    std::optional<Pocket> best;
    for (int step = 0; step < 14; ++step) {
        const double mid = (lo + hi) / 2;
        AnalyticAttempt trial = attempt(mid);
        switch (trial.outcome) {
        case AnalyticOutcome::none:
            lo = mid;
            noneSeen = true;
            break;
        case AnalyticOutcome::failed:
            hi = mid;
            break;
        case AnalyticOutcome::pocket:
            best = std::move(trial.pocket);
            lo = mid;
            break;
        }
    }
    if (best) {
        best->shrunk = true;
        return Fit::pocket(std::move(*best));
    }
    return noneSeen ? Fit::none() : Fit::unmet();
}

Fit seatedFit(const Corner& corner, double inwardReach, double radius, CornerStyle style,
    const SeatContextProvider* context, SeatCache* seats, std::optional<Weight> weight)
{
    const double discRadius = inwardReach + radius;
    const auto seatHere = [&]() {
        if (context)
            return seat(corner, (*context)(), discRadius);
        return seat(corner, seatContext(corner, discRadius, true), discRadius);
    };
    const SeatedDisc disc
        = seats && weight ? seats->disc(corner.key, *weight, discRadius, seatHere) : seatHere();
    if (disc.outcome == SeatedDisc::Outcome::none)
        return Fit::none();
    if (disc.outcome == SeatedDisc::Outcome::unmet || !disc.seat)
        return Fit::unmet();
    const Seat& seated = *disc.seat;

    const double k = radius / discRadius;
    const Point tA = seated.centre + (seated.a - seated.centre) * k;
    const Point tB = seated.centre + (seated.contact - seated.centre) * k;
    const auto tangentAt = [&](Point touching, Point direction) -> std::optional<Point> {
        const Point radial = touching - seated.centre;
        const double radialLength = length(radial);
        if (radialLength <= 1e-12)
            return std::nullopt;
        const Point unit = radial / radialLength;
        return cross(direction, unit) > 0 ? Point {unit.y, -unit.x} : Point {-unit.y, unit.x};
    };
    const std::optional<Point> nA = tangentAt(tA, seated.aDirection);
    const std::optional<Point> nB = tangentAt(tB, seated.contactDirection);
    if (!nA || !nB)
        return Fit::unmet();

    const double den = cross(*nA, *nB);
    if (std::abs(den) <= 0.01 || (den > 0) != (corner.turn > 0))
        return Fit::unmet();
    const Point d = tB - tA;
    const double s = cross(d, *nB) / den;
    const double s2 = cross(d, *nA) / den;
    if (!(s > 1e-9) || !(s2 < -1e-9))
        return Fit::unmet();
    const Point crossing = tA + *nA * s;

    if (length(seated.centre - crossing) <= 1.001 * radius + 1e-6)
        return Fit::none();

    const double edgeLength = 2 * (std::max(s, -s2) + radius) + 0.001;
    const Subpath edges {{CubicSegment::line(crossing - *nA * edgeLength, crossing),
                             CubicSegment::line(crossing, crossing + *nB * edgeLength)},
        false};

    const double coverage = coverageDistance(inwardReach);
    const auto covered
        = [&](Point point) { return bandCovers(seated.back.pieces, seated.forward.pieces, point, coverage); };
    if (fillIsCovered(seated.centre, crossing, radius, covered))
        return Fit::none();

    const double shift = style == CornerStyle::continuous ? 0.6 * radius : 0;
    const Point cornerPoint = corner.after.empty() ? crossing : corner.after.front().start;
    for (Point target : {crossing, cornerPoint}) {
        const auto walls = wallsAreCovered({tA, tB}, {target, target}, crossing, shift, covered);
        if (!walls)
            return Fit::unmet();
        if (*walls)
            return Fit::pocket(Pocket::make(crossing, edges, radius, seated.centre, false, target, {}));
    }
    return Fit::unmet();
}

Fit shrinkingSeatedFit(const Corner& corner, double inwardReach, double radius, CornerStyle style,
    SeatCache* seats, std::optional<Weight> weight)
{
    const auto clearsByCurvature
        = [&](double r) { return corner.peakRadius >= (inwardReach + r) * 0.999999; };
    if (corner.turn == 0 || clearsByCurvature(radius))
        return Fit::none();
    const SeatContextProvider context = lazySeatContext(corner, inwardReach, radius);
    Fit first = seatedFit(corner, inwardReach, radius, style, &context, seats, weight);
    if (first.kind() != Fit::Kind::unmet)
        return first;

    double lo = 0;
    double hi = radius;
    std::optional<Pocket> best;
    for (int round = 0; round < 8; ++round) {
        const double mid = (lo + hi) / 2;
        if (clearsByCurvature(mid)) {
            lo = mid;
            continue;
        }
        const Fit trial = seatedFit(corner, inwardReach, mid, style, &context, seats, weight);
        switch (trial.kind()) {
        case Fit::Kind::pocket:
            best = *trial.asPocket();
            lo = mid;
            break;
        case Fit::Kind::none:
            lo = mid;
            break;
        case Fit::Kind::unmet:
            hi = mid;
            break;
        }
    }
    if (!best)
        return Fit::unmet();
    best->shrunk = true;
    return Fit::pocket(std::move(*best));
}

Fit fit(const Corner& corner, double inwardReach, double radius, CornerStyle style, SeatCache* seats,
    std::optional<Weight> weight)
{
    if (radius <= 1e-6)
        return Fit::none();
    if (corner.isAnalytic())
        return analyticFit(corner, inwardReach, radius, style);
    if (corner.isSite())
        return shrinkingSeatedFit(corner, inwardReach, radius, style, seats, weight);
    return Fit::none();
}

Fit fit(const Corner& corner, double inwardReach, double radius, CornerStyle style)
{
    return fit(corner, inwardReach, radius, style, nullptr, std::nullopt);
}

bool needsFillet(const Corner& corner, double inwardReach, double minimum, CornerStyle style)
{
    if (minimum <= 1e-9)
        return false;
    if (corner.isAnalytic())
        return minimum - 1e-9 > corner.radius - inwardReach;
    return fit(corner, inwardReach, minimum, style).kind() == Fit::Kind::pocket;
}

} // namespace OrvaneCore::InnerCornerFillets
