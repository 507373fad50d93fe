#include "KQCanvasCore/Geometry/BooleanSelfCrossing.h"

#include "KQCanvasCore/Geometry/CurveCrossing.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/PointMath.h"

#include <algorithm>
#include <cmath>

namespace KQCanvasCore::PathBoolean {

using platform::Point;
using namespace PointMath;

namespace {

// Whether one coordinate of the curve moves so steadily that two of its points a crossing search
// could take for one (within two tolerances of each other) lie closer than 1e-4 apart in
// parameter: its derivative, a quadratic whose Bernstein coefficients are 3 (p1 − p0),
// 3 (p2 − p1) and 3 (p3 − p2), is at least three times the smallest of those differences when
// they share a sign.
bool movesSteadily(double p0, double p1, double p2, double p3)
{
    double a = p1 - p0;
    double b = p2 - p1;
    double c = p3 - p2;
    double slowest = 2 * GeometryTolerance::sameGeometry / 1e-4 / 3;
    bool rising = a > 0 && b > 0 && c > 0;
    bool falling = a < 0 && b < 0 && c < 0;
    return (rising || falling) && std::min({std::abs(a), std::abs(b), std::abs(c)}) > 1.5 * slowest;
}

// The same along the chord, for the curves that turn through a coordinate's extreme (an arc
// of up to a quarter turn or so): the curve's offsets along the chord's direction move as steadily.
// Two points a crossing search could take for one lie within 2√2 tolerances along any direction,
// not two as along an axis, so the margin is twice the one above.
bool movesSteadilyAlongItsChord(const CubicSegment& segment)
{
    Point chord = minus(segment.end, segment.start);
    double chordLength = std::sqrt(dot(chord, chord));
    if (!(chordLength > 0) || !std::isfinite(chordLength))
        return false;
    Point direction = times(chord, 1 / chordLength);
    double a = dot(minus(segment.control1, segment.start), direction);
    double b = dot(minus(segment.control2, segment.control1), direction);
    double c = dot(minus(segment.end, segment.control2), direction);
    double slowest = 2 * GeometryTolerance::sameGeometry / 1e-4 / 3;
    return std::min({a, b, c}) > 3 * slowest;
}

} // namespace

std::optional<CurveCrossing> selfCrossing(const CubicSegment& segment)
{
    if (segment.isLinear())
        return std::nullopt;
    // A coordinate that only rises or only falls never repeats, and steadily enough no crossing
    // search finds two places on the curve close together but far apart in parameter.
    if (movesSteadily(segment.start.x, segment.control1.x, segment.control2.x, segment.end.x)
        || movesSteadily(segment.start.y, segment.control1.y, segment.control2.y, segment.end.y)
        || movesSteadilyAlongItsChord(segment))
        return std::nullopt;
    auto quarters = segment.split(std::vector<double> {0.25, 0.5, 0.75});
    for (std::size_t i = 0; i < quarters.size(); ++i) {
        for (std::size_t j = i + 1; j < quarters.size(); ++j) {
            for (const CurveCrossing& crossing :
                quarters[i].crossings(quarters[j], GeometryTolerance::sameGeometry)) {
                double t1 = (crossing.t1 + static_cast<double>(i)) * 0.25;
                double t2 = (crossing.t2 + static_cast<double>(j)) * 0.25;
                if (t2 < 0.9999 && t1 > 1e-4 && t2 - t1 > 1e-4)
                    return CurveCrossing {t1, t2, crossing.point};
            }
        }
    }
    return std::nullopt;
}

} // namespace KQCanvasCore::PathBoolean
