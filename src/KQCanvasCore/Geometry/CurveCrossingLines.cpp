#include "KQCanvasCore/Geometry/CurveCrossingLines.h"

#include "KQCanvasCore/Geometry/CurveCrossingLineParameter.h"
#include "KQCanvasCore/Geometry/CurveCrossingShallowLines.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/PointMath.h"
#include "platform/graphics/Hypot.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace KQCanvasCore::CrossingSearch {

bool inLineForm(const CubicSegment& segment)
{
    return segment.control1 == segment.start && segment.control2 == segment.end;
}

std::optional<std::vector<CurveCrossing>> crossingOfLines(
    const CubicSegment& a, const CubicSegment& b, double tolerance)
{
    using namespace PointMath;
    if (!inLineForm(a) || !inLineForm(b))
        return std::nullopt;
    platform::Point d1 = minus(a.end, a.start);
    platform::Point d2 = minus(b.end, b.start);
    double squared1 = dot(d1, d1);
    double squared2 = dot(d2, d2);
    double denominator = cross(d1, d2);
    if (!std::isfinite(denominator) || !std::isfinite(squared1) || !std::isfinite(squared2) || !(squared1 > 0)
        || !(squared2 > 0))
        return std::nullopt;
    platform::Point offset = minus(b.start, a.start);
    double s1 = 0;
    double s2 = 0;
    bool linesCross = denominator != 0;
    if (linesCross) {
        s1 = cross(offset, d2) / denominator;
        s2 = cross(offset, d1) / denominator;
    }
    // Apart, the two come closest at an end of one of them. Lines that cross within both (as
    // neighbours do at their joint) are answered by their crossing alone, so their ends' gaps are
    // left unmeasured.
    bool properCrossing = linesCross && s1 >= 0 && s1 <= 1 && s2 >= 0 && s2 <= 1;
    auto fractionAlong = [](platform::Point p, platform::Point from, platform::Point d, double squared) {
        return std::clamp(dot(minus(p, from), d) / squared, 0.0, 1.0);
    };
    struct Candidate {
        double s1, s2;
    };
    std::optional<Candidate> nearest;
    double nearestDistance = INFINITY;
    if (!properCrossing) {
        Candidate ends[] {{0, fractionAlong(a.start, b.start, d2, squared2)},
            {1, fractionAlong(a.end, b.start, d2, squared2)},
            {fractionAlong(b.start, a.start, d1, squared1), 0},
            {fractionAlong(b.end, a.start, d1, squared1), 1}};
        // platform::distance of each pair of points, two at a time.
        double gaps[4];
#if defined(__SSE2__)
        double dx[4];
        double dy[4];
        for (int k = 0; k < 4; ++k) {
            platform::Point onA = plus(a.start, times(d1, ends[k].s1));
            platform::Point onB = plus(b.start, times(d2, ends[k].s2));
            dx[k] = onA.x - onB.x;
            dy[k] = onA.y - onB.y;
        }
        platform::hypotPair(_mm_loadu_pd(dx), _mm_loadu_pd(dy), gaps);
        platform::hypotPair(_mm_loadu_pd(dx + 2), _mm_loadu_pd(dy + 2), gaps + 2);
#else
        for (int k = 0; k < 4; ++k)
            gaps[k] = platform::distance(
                plus(a.start, times(d1, ends[k].s1)), plus(b.start, times(d2, ends[k].s2)));
#endif
        for (int k = 0; k < 4; ++k) {
            if (gaps[k] < nearestDistance) {
                nearestDistance = gaps[k];
                nearest = ends[k];
            }
        }
    }
    // Sub-segment boxes no larger than the tolerance overlap only within 2√2 tolerances.
    if (!properCrossing && nearestDistance > 3 * tolerance)
        return std::vector<CurveCrossing> {};

    // The places where the two lie within the tolerance of each other stretch along them by the
    // tolerance over the sine of their angle, and the subdivision reports several along the
    // stretch. While it reaches no farther than the weld distance, at which the cut ends are joined
    // anyway, the one crossing stands for them all.
    double smallestSine = tolerance / GeometryTolerance::weld;
    double length1 = std::sqrt(squared1);
    double length2 = std::sqrt(squared2);
    if (!(length1 > 100 * tolerance) || !(length2 > 100 * tolerance))
        return std::nullopt;
    if (!(std::abs(denominator) >= smallestSine * length1 * length2)) {
        // Nearly parallel. Apart by more than the tolerance, they do not meet; the subdivision would
        // only come to that after pairing up the pieces all along the stretch where they run
        // closer than its boxes, which for long lines exhausts its budget.
        if (!properCrossing && nearestDistance > tolerance)
            return std::vector<CurveCrossing> {};
        // One's end on the other, the two parting slowly from there: the stretch between is measured
        // from their lines.
        if (auto shallow = shallowLinesMeeting(a, b, tolerance))
            return shallow;
        // Lines that cross pass from one side of each other to the other once. Where every end
        // lies off the other's line by more than the tolerance, that is one proper crossing, and
        // the place their lines cross is exact enough (the parameters' error grows as the sine
        // shrinks, but stays far below the tolerance at any sine this branch sees). An end within
        // the tolerance means the lines may run together from there: that overlap is the
        // subdivision's to report.
        if (!properCrossing || !std::isfinite(s1) || !std::isfinite(s2))
            return std::nullopt;
        auto gapToLine = [](platform::Point p, platform::Point from, platform::Point d, double length) {
            return std::abs(cross(minus(p, from), d)) / length;
        };
        const double gaps[] {gapToLine(a.start, b.start, d2, length2), gapToLine(a.end, b.start, d2, length2),
            gapToLine(b.start, a.start, d1, length1), gapToLine(b.end, a.start, d1, length1)};
        // Lines joined end to end that fold back along each other (a spike drawn out and back)
        // meet at their joint; their far ends off each other's line part them at once.
        const bool aStartIsJoint = a.start == b.start || a.start == b.end;
        const bool aEndIsJoint = a.end == b.start || a.end == b.end;
        if (aStartIsJoint != aEndIsJoint) {
            const double farGapA = aStartIsJoint ? gaps[1] : gaps[0];
            const bool bStartIsJoint = b.start == (aStartIsJoint ? a.start : a.end);
            const double farGapB = bStartIsJoint ? gaps[3] : gaps[2];
            if (!(farGapA > tolerance) || !(farGapB > tolerance))
                return std::nullopt;
            const platform::Point joint = aStartIsJoint ? a.start : a.end;
            return std::vector<CurveCrossing> {{aStartIsJoint ? lineParameterAtStart : lineParameterAtEnd,
                bStartIsJoint ? lineParameterAtStart : lineParameterAtEnd, joint}};
        }
        for (double gap : gaps) {
            if (!(gap > tolerance))
                return std::nullopt;
        }
        double t1 = lineParameter(s1);
        return std::vector<CurveCrossing> {{t1, lineParameter(s2), a.point(t1)}};
    }
    std::vector<CurveCrossing> result;
    double slack1 = tolerance / length1;
    double slack2 = tolerance / length2;
    if (s1 >= -slack1 && s1 <= 1 + slack1 && s2 >= -slack2 && s2 <= 1 + slack2) {
        double t1 = lineParameter(s1);
        result.push_back({t1, lineParameter(s2), a.point(t1)});
    } else if (nearest && nearestDistance <= tolerance) {
        double t1 = lineParameter(nearest->s1);
        result.push_back({t1, lineParameter(nearest->s2), a.point(t1)});
    }
    return result;
}

} // namespace KQCanvasCore::CrossingSearch
