#include "KQCanvasCore/Geometry/CurveCrossingShallowLines.h"

#include "KQCanvasCore/Geometry/CurveCrossingLineParameter.h"
#include "KQCanvasCore/Geometry/PointMath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace KQCanvasCore::CrossingSearch {

namespace {

// A segment's line: where it starts, where it heads and how long it is.
struct Line {
    platform::Point from;
    platform::Point direction;
    double squared = 0;
    double length = 0;

    // The signed distance of a point from the line.
    double offset(platform::Point p) const
    {
        return PointMath::cross(PointMath::minus(p, from), direction) / length;
    }
    // How far along the chord the point's foot lies, as a fraction of it.
    double fraction(platform::Point p) const
    {
        return PointMath::dot(PointMath::minus(p, from), direction) / squared;
    }
    platform::Point at(double fraction) const
    {
        return PointMath::plus(from, PointMath::times(direction, fraction));
    }
};

Line lineOf(const CubicSegment& segment)
{
    const platform::Point direction = PointMath::minus(segment.end, segment.start);
    const double squared = PointMath::dot(direction, direction);
    return {segment.start, direction, squared, std::sqrt(squared)};
}

} // namespace

std::optional<std::vector<CurveCrossing>> shallowLinesMeeting(
    const CubicSegment& a, const CubicSegment& b, double tolerance)
{
    if (a.start == b.start || a.start == b.end || a.end == b.start || a.end == b.end)
        return std::nullopt;
    const Line lineA = lineOf(a);
    const Line lineB = lineOf(b);
    if (!(lineA.squared > 0) || !(lineB.squared > 0) || !std::isfinite(lineA.squared)
        || !std::isfinite(lineB.squared))
        return std::nullopt;
    // Each end's offset from the other's line and its foot along that line.
    struct End {
        bool onA;
        double at;
        double offset;
        double foot;
    };
    const std::array<End, 4> ends {End {true, 0, lineB.offset(a.start), lineB.fraction(a.start)},
        End {true, 1, lineB.offset(a.end), lineB.fraction(a.end)},
        End {false, 0, lineA.offset(b.start), lineA.fraction(b.start)},
        End {false, 1, lineA.offset(b.end), lineA.fraction(b.end)}};
    const End* touching = nullptr;
    for (const End& end : ends) {
        if (!std::isfinite(end.offset) || !std::isfinite(end.foot))
            return std::nullopt;
        if (std::abs(end.offset) <= tolerance) {
            if (touching)
                return std::nullopt;
            touching = &end;
        } else if (!(std::abs(end.offset) > 2 * tolerance)) {
            // An end just beyond the tolerance may still be reached by the subdivision's boxes.
            return std::nullopt;
        }
    }
    if (!touching)
        return std::nullopt;
    // The touching end's foot must lie well inside the other segment, away from its ends.
    const Line& other = touching->onA ? lineB : lineA;
    const double margin = 2 * tolerance / other.length;
    if (!(touching->foot > margin && touching->foot < 1 - margin))
        return std::nullopt;
    // Along the touching segment the offset from the other's line changes linearly, from the
    // touching end's to the far end's, which lies beyond twice the tolerance: it passes the
    // tolerance once, on the far end's side.
    const Line& own = touching->onA ? lineA : lineB;
    const End& far = ends[touching->onA ? (touching->at == 0 ? 1 : 0) : (touching->at == 0 ? 3 : 2)];
    // A hair inside the tolerance, so that the rounding leaves both points of the parting within it.
    const double bound = std::copysign(0.999 * tolerance, far.offset);
    const double share = (bound - touching->offset) / (far.offset - touching->offset);
    if (!(share > 0 && share < 1))
        return std::nullopt;
    const double partingFraction = touching->at == 0 ? share : 1 - share;
    const platform::Point parting = own.at(partingFraction);
    const double partingFoot = other.fraction(parting);
    if (!(partingFoot > margin && partingFoot < 1 - margin))
        return std::nullopt;
    // Each place as a crossing: a's parameter, b's, and the point on a.
    auto crossingAt = [&](double ownFraction, double otherFraction) {
        const double fractionOnA = touching->onA ? ownFraction : otherFraction;
        const double fractionOnB = touching->onA ? otherFraction : ownFraction;
        const double t1 = lineParameter(fractionOnA);
        return CurveCrossing {t1, lineParameter(fractionOnB), a.point(t1)};
    };
    return std::vector<CurveCrossing> {
        crossingAt(touching->at, touching->foot), crossingAt(partingFraction, partingFoot)};
}

} // namespace KQCanvasCore::CrossingSearch
