#include "KQCanvasCore/Geometry/CurveCrossingJoints.h"

#include "KQCanvasCore/Geometry/CurveCrossingLines.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/PointMath.h"
#include "platform/graphics/Hypot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace KQCanvasCore::CrossingSearch {

namespace {

double contactDistance(double tolerance)
{
    return 32 * tolerance;
}

// How far the point is from the segment (never less than the true distance: straight segments are
// measured exactly, curves at the nearest point a sampled and refined search finds), and on which
// side of it the point lies: +1 to the left of its direction there, −1 to the right, 0 on it.
struct Offset {
    double distance = 0;
    int side = 0;
};

// The same, where a curve's side and exact distance are of no use once it comes within `near` of
// the point: its search stops at the first point that near, whose distance and side are given.
Offset offsetFrom(const CubicSegment& segment, platform::Point p, double near)
{
    using namespace PointMath;
    platform::Point nearest;
    platform::Point direction;
    if (inLineForm(segment)) {
        platform::Point d = minus(segment.end, segment.start);
        double squared = dot(d, d);
        double fraction = squared > 0 ? std::clamp(dot(minus(p, segment.start), d) / squared, 0.0, 1.0) : 0.0;
        nearest = plus(segment.start, times(d, fraction));
        direction = d;
    } else {
        auto closest = segment.closestPointWithin(p, 16, 48, near);
        nearest = closest.point;
        direction = tangent(segment, closest.t);
        if (direction.x == 0 && direction.y == 0)
            direction = closest.t < 0.5 ? segment.startDirection() : segment.endDirection();
    }
    double across = cross(direction, minus(p, nearest));
    return {platform::distance(p, nearest), across > 0 ? 1 : (across < 0 ? -1 : 0)};
}

// The parameter distance from the joint (at 0 or 1 on x) over which x stays within the contact
// distance of y and on one side of it: x is walked away from the joint in doubling steps. The
// range ends at the step that first leaves the contact distance, so that the pieces beyond it are
// clear of y by far more than the search's smallest boxes reach; it ends before a step that finds x
// on the other side (that one included), so that the crossing there is left to the search. Points no farther
// from the joint than the contact distance are within it of y, which holds the joint; where x comes within
// the reach of the smallest boxes (under three tolerances) its side is not judged, as the two
// touch there anyway.
double contactReach(const CubicSegment& x, double jointOnX, const CubicSegment& y, double tolerance)
{
    double limit = contactDistance(tolerance);
    double reach = 0;
    int side = 0;
    // Powers of two from 2⁻⁵² up to 1, doubled exactly.
    double step = std::ldexp(1.0, -53);
    for (int k = 52; k >= 0; --k) {
        step *= 2;
        platform::Point p = x.point(jointOnX == 0 ? step : 1 - step);
        double fromJoint = platform::distance(p, jointOnX == 0 ? x.start : x.end);
        if (fromJoint <= limit) {
            reach = step;
            continue;
        }
        // Within three tolerances neither the side nor the distance is judged, so the nearest
        // point's search stops there; a little inside it, so that the distance measured at the
        // point found (by hypot, not the search's square root) stays within it too.
        Offset offset = offsetFrom(y, p, 3 * tolerance * (1 - 1e-9));
        if (!(offset.distance <= limit))
            return side != 0 && offset.side != side ? reach : step;
        if (offset.distance > 3 * tolerance) {
            if (side != 0 && offset.side != side)
                break;
            side = offset.side;
        }
        reach = step;
    }
    return reach;
}

// The directions in which a segment's control points lie from one of its ends, as an angle and
// the width of the cone they span counter-clockwise from it; nothing when they span half a turn or
// more, or are not finite. The segment lies in that cone (within the hull of its control points).
struct JointCone {
    double from = 0;
    double width = 0;
};

std::optional<JointCone> jointCone(const CubicSegment& segment, platform::Point joint, platform::Point away)
{
    using namespace PointMath;
    double base = std::atan2(away.y, away.x);
    double low = 0;
    double high = 0;
    for (platform::Point p : {segment.start, segment.control1, segment.control2, segment.end}) {
        platform::Point offset = minus(p, joint);
        if (offset.x == 0 && offset.y == 0)
            continue;
        double angle = std::atan2(cross(away, offset), dot(away, offset));
        if (!std::isfinite(angle))
            return std::nullopt;
        low = std::min(low, angle);
        high = std::max(high, angle);
    }
    if (!(high - low < std::numbers::pi) || !std::isfinite(base))
        return std::nullopt;
    return JointCone {base + low, high - low};
}

// The quick form of the test below, for the usual joint: both segments' control points lie clear
// of the line through the joint across the way from one's leaving direction to the other's, by a
// tenth of their distance from it (the same margin).
bool apartAcrossTheBisector(const CubicSegment& a, const CubicSegment& b, platform::Point joint,
    platform::Point awayA, platform::Point awayB)
{
    using namespace PointMath;
    double lengthA = std::sqrt(dot(awayA, awayA));
    double lengthB = std::sqrt(dot(awayB, awayB));
    if (!(lengthA > 0) || !(lengthB > 0) || !std::isfinite(lengthA) || !std::isfinite(lengthB))
        return false;
    platform::Point normal = minus(times(awayB, 1 / lengthB), times(awayA, 1 / lengthA));
    double normalLength = std::sqrt(dot(normal, normal));
    if (!(normalLength > 0))
        return false;
    normal = times(normal, 1 / normalLength);
    constexpr double margin = 0.1;
    auto clear = [&](const CubicSegment& segment, double side) {
        for (platform::Point p : {segment.start, segment.control1, segment.control2, segment.end}) {
            platform::Point offset = minus(p, joint);
            double squared = dot(offset, offset);
            if (squared == 0)
                continue;
            double along = side * dot(offset, normal);
            if (!(along > 0) || !(along * along >= margin * margin * squared))
                return false;
        }
        return true;
    };
    return clear(a, -1) && clear(b, 1);
}

// The sine of the widest angle at which two segments leaving a joint are taken to stay in contact
// there: about fifteen degrees; at wider angles the two part within a few tolerances.
constexpr double contactSine = 0.25;

} // namespace

std::optional<CurveCrossing> meetingOnlyAtAJoint(const CubicSegment& a, const CubicSegment& b)
{
    using namespace PointMath;
    constexpr double turn = 2 * std::numbers::pi;
    auto counterClockwise = [](double angle) {
        double wrapped = std::fmod(angle, turn);
        return wrapped < 0 ? wrapped + turn : wrapped;
    };
    for (double t1 : {0.0, 1.0}) {
        for (double t2 : {0.0, 1.0}) {
            platform::Point joint = t1 == 0 ? a.start : a.end;
            if (joint != (t2 == 0 ? b.start : b.end))
                continue;
            platform::Point awayA = t1 == 0 ? a.startDirection() : times(a.endDirection(), -1);
            platform::Point awayB = t2 == 0 ? b.startDirection() : times(b.endDirection(), -1);
            if (apartAcrossTheBisector(a, b, joint, awayA, awayB))
                return CurveCrossing {t1, t2, joint};
            auto coneA = jointCone(a, joint, awayA);
            auto coneB = jointCone(b, joint, awayB);
            if (!coneA || !coneB)
                return std::nullopt;
            // Going counter-clockwise from the end of a's cone: a gap, b's cone, a gap, a's cone.
            double gapToB = counterClockwise(coneB->from - (coneA->from + coneA->width));
            double gapToA = counterClockwise(coneA->from - (coneB->from + coneB->width));
            if (!(std::abs(gapToB + coneB->width + gapToA + coneA->width - turn) < 1e-9) || !(gapToB > 0)
                || !(gapToA > 0))
                return std::nullopt;
            // The directions of the line (from the end of a's cone) that leave a's cone on one side
            // and b's on the other; the middle one is clear of both by half their span.
            double low = std::max(0.0, gapToB + coneB->width - std::numbers::pi);
            double high = std::min(gapToB, gapToB + coneB->width + gapToA - std::numbers::pi);
            // A margin whose sine is a tenth keeps points as near each other as the search's
            // smallest boxes reach (2√2 tolerances) within 30 tolerances of the joint.
            constexpr double margin = 0.1002;
            if (!((high - low) / 2 >= margin))
                return std::nullopt;
            return CurveCrossing {t1, t2, joint};
        }
    }
    return std::nullopt;
}

JointMeetings jointMeetings(const CubicSegment& a, const CubicSegment& b, double tolerance)
{
    using namespace PointMath;
    JointMeetings meetings;
    // A segment against itself coincides throughout: that is no contact at a joint, nor a parting.
    if (a == b)
        return meetings;
    // The end pairs at which the two meet, in the order (start, start), (start, end), (end, start),
    // (end, end), with the directions in which both leave each.
    struct SharedEnd {
        double t1 = 0;
        double t2 = 0;
        platform::Point joint;
        double along = 0;
        double across = 0;
    };
    std::array<SharedEnd, 4> shared;
    std::size_t sharedCount = 0;
    for (double t1 : {0.0, 1.0}) {
        for (double t2 : {0.0, 1.0}) {
            platform::Point joint = t1 == 0 ? a.start : a.end;
            if (joint != (t2 == 0 ? b.start : b.end))
                continue;
            platform::Point awayA = t1 == 0 ? a.startDirection() : times(a.endDirection(), -1);
            platform::Point awayB = t2 == 0 ? b.startDirection() : times(b.endDirection(), -1);
            shared[sharedCount++] = {t1, t2, joint, dot(awayA, awayB), cross(awayA, awayB)};
        }
    }
    const auto together = [](const SharedEnd& end) {
        return end.along > 0 && end.across * end.across <= contactSine * contactSine * end.along * end.along;
    };
    const auto finite = [](const CubicSegment& segment) {
        return std::ranges::all_of(
            std::array {segment.start, segment.control1, segment.control2, segment.end},
            [](platform::Point p) { return std::isfinite(p.x) && std::isfinite(p.y); });
    };
    // The contact: the first joint both leave together.
    if (finite(a) && finite(b)) {
        for (std::size_t k = 0; k < sharedCount; ++k) {
            const SharedEnd& end = shared[k];
            if (!together(end))
                continue;
            double reach1 = contactReach(a, end.t1, b, tolerance);
            double reach2 = contactReach(b, end.t2, a, tolerance);
            // Two segments that stay together from end to end are a coincident run, not a
            // contact at a joint; the search reports them as it always has.
            if (!(reach1 == 1 && reach2 == 1))
                meetings.contact = JointContact {end.t1, end.t2, end.joint, reach1, reach2};
            break;
        }
    }
    // The parting: the one point at which the ends meet, left at more than a contact's angle.
    std::optional<CurveCrossing> parting;
    for (std::size_t k = 0; k < sharedCount; ++k) {
        const SharedEnd& end = shared[k];
        if (parting && parting->point != end.joint)
            return meetings;
        if (parting)
            continue;
        if (!std::isfinite(end.along) || !std::isfinite(end.across) || together(end))
            return meetings;
        parting = CurveCrossing {end.t1, end.t2, end.joint};
    }
    meetings.parting = parting;
    return meetings;
}

std::optional<JointContact> jointContact(const CubicSegment& a, const CubicSegment& b, double tolerance)
{
    return jointMeetings(a, b, tolerance).contact;
}

std::optional<CurveCrossing> partingAtTheirOnlyJoint(const CubicSegment& a, const CubicSegment& b)
{
    // The parting needs no contact's reach, which is what the tolerance measures.
    return jointMeetings(a, b, 0).parting;
}

} // namespace KQCanvasCore::CrossingSearch
