#include "KQCanvasCore/Geometry/BooleanClosedContours.h"

#include "KQCanvasCore/Geometry/BooleanFillSide.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Geometry/PointMath.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <span>

namespace KQCanvasCore::PathBoolean {

using platform::Point;
using namespace PointMath;

namespace {

// Whether a straight segment runs back over part of its chord: its position along the chord,
// u(t), is a cubic whose derivative has the Bernstein coefficients 3a, 3b and 3c below, and it
// turns back where that derivative goes negative: at an end when a control lies behind the end
// it leaves (a < 0 or c < 0), inside when one lies beyond the far end (then b < 0 and b² > a·c).
// Controls anywhere between the ends, in whatever order, never turn it back. A stroker leaves
// such a segment at a tight inner corner, under a thousandth long, its controls overshooting both
// ends.
bool runsBackAlongItsChord(const CubicSegment& segment)
{
    Point d = minus(segment.end, segment.start);
    double squared = dot(d, d);
    if (!(squared > GeometryTolerance::samePoint * GeometryTolerance::samePoint) || !std::isfinite(squared))
        return false;
    double u1 = dot(minus(segment.control1, segment.start), d) / squared;
    double u2 = dot(minus(segment.control2, segment.start), d) / squared;
    // Controls between the ends never turn a segment back, which settles most segments without
    // asking whether they are straight.
    if (!(u1 < 0 || u1 > 1 || u2 < 0 || u2 > 1))
        return false;
    double a = u1;
    double b = u2 - u1;
    double c = 1 - u2;
    return (a < 0 || c < 0 || (b < 0 && b * b > a * c)) && segment.isLinear();
}

// The segment as a boundary piece. A straight segment that runs back over its chord covers the
// stretches it doubles over once forward and once back, which encloses nothing, so its chord
// bounds the same fill. Kept as it is, every piece of it lies along its neighbours and along
// itself within the tolerance: the crossing search reports one crossing per merging radius over
// those stretches, at great cost, and the cuts can leave slivers of no area between them.
CubicSegment boundaryPiece(const CubicSegment& segment)
{
    return runsBackAlongItsChord(segment) ? CubicSegment::line(segment.start, segment.end) : segment;
}

// Appends the contour's segments as boundary pieces, closing it with a line when its end stops
// short of its start.
// Whether the contour's end stops short of its start, which a closing line then joins.
bool closesWithALine(const std::vector<CubicSegment>& segments)
{
    return distance(segments.back().end, segments.front().start) > GeometryTolerance::samePoint;
}

void appendClosed(std::vector<CubicSegment>& into, const std::vector<CubicSegment>& segments)
{
    std::ranges::transform(segments, std::back_inserter(into), boundaryPiece);
    if (closesWithALine(segments))
        into.push_back(CubicSegment::line(segments.back().end, segments.front().start));
}

platform::GraphicsPath contourPath(std::span<const CubicSegment> contour)
{
    platform::GraphicsPathBuilder builder;
    // The move, every segment and the close.
    builder.reserve(contour.size() + 2);
    builder.moveTo(contour.front().start);
    for (const CubicSegment& segment : contour)
        builder.curveTo(segment.control1, segment.control2, segment.end);
    builder.close();
    return builder.build();
}

} // namespace

std::vector<CubicSegment> closedSegments(const Path& path)
{
    // Room for every segment and each contour's closing line.
    std::size_t most = 0;
    for (const Subpath& subpath : path.subpaths)
        most += subpath.segments.size() + 1;
    std::vector<CubicSegment> result;
    result.reserve(most);
    for (const Subpath& subpath : path.subpaths) {
        if (!subpath.segments.empty())
            appendClosed(result, subpath.segments);
    }
    return result;
}

namespace {

double signedAreaOf(std::span<const CubicSegment> contour)
{
    // The polygon of each segment's start and seven inner samples, as flattened(8) gives them, taken
    // edge by edge as the samples come and closed back to the first: the same sum in the same order
    // as over a list of the points, without one.
    if (contour.empty())
        return 0;
    const Point first = contour.front().start;
    Point previous = first;
    double sum = 0;
    bool started = false;
    for (const CubicSegment& segment : contour) {
        if (started)
            sum += cross(previous, segment.start);
        started = true;
        previous = segment.start;
        for (int i = 1; i < 8; ++i) {
            Point sample = segment.point(static_cast<double>(i) / 8);
            sum += cross(previous, sample);
            previous = sample;
        }
    }
    return sum + cross(previous, first);
}

} // namespace

double signedArea(const std::vector<CubicSegment>& contour)
{
    return signedAreaOf(contour);
}

namespace {

// The polygon of a curve's start and its first seven eighths, edge by edge, as a sum of the cross
// products of its control points: Σ cross(B(i/8), B((i + 1)/8)) for i from 0 to 6 is
// Σ k_ab cross(P_a, P_b) over a < b, the coefficients exact in binary. In the order (0, 1), (0, 2),
// (0, 3), (1, 2), (1, 3), (2, 3); their magnitudes sum to under 2.
constexpr double eighthsCoefficients[6] {
    1197.0 / 2048, 315.0 / 1024, 217.0 / 2048, 567.0 / 2048, 273.0 / 1024, 609.0 / 2048};

// The sign of the sum orientationOf forms, from the same polygon summed as above: a few products
// per curve instead of seven points on it. The two sums differ by their roundings alone, each
// under a few units in the last place of the largest coordinate's square times the square of the
// number of their terms, which `bound` covers ten times over; beyond it and the rounding
// orientationOf allows, both have one sign, and orientationOf takes it from its own sum. Zero where
// the sum is too near nothing, or not finite, to tell.
int quickOrientationOf(std::span<const CubicSegment> contour)
{
    const Point first = contour.front().start;
    double sum = 0;
    double largest = 0;
    for (std::size_t k = 0; k < contour.size(); ++k) {
        const CubicSegment& segment = contour[k];
        for (const Point p : {segment.start, segment.control1, segment.control2, segment.end})
            largest = std::max({largest, std::abs(p.x), std::abs(p.y)});
        const Point next = k + 1 < contour.size() ? contour[k + 1].start : first;
        const bool lineForm = (segment.control1 == segment.start || segment.control1 == segment.end)
            && (segment.control2 == segment.start || segment.control2 == segment.end);
        if (lineForm) {
            sum += cross(segment.start, next);
            continue;
        }
        const Point p0 = segment.start, p1 = segment.control1, p2 = segment.control2, p3 = segment.end;
        sum += eighthsCoefficients[0] * cross(p0, p1) + eighthsCoefficients[1] * cross(p0, p2)
            + eighthsCoefficients[2] * cross(p0, p3) + eighthsCoefficients[3] * cross(p1, p2)
            + eighthsCoefficients[4] * cross(p1, p3) + eighthsCoefficients[5] * cross(p2, p3);
        sum += cross(segment.point(7.0 / 8), next);
    }
    const double count = static_cast<double>(contour.size());
    const double rounding = 1e-12 * count * largest * largest;
    const double bound = 1e-12 * (count + 2) * (count + 2) * largest * largest;
    if (std::isfinite(sum) && std::isfinite(bound) && std::abs(sum) > rounding + bound)
        return sum > 0 ? 1 : -1;
    return 0;
}

// The sign of signedArea, 1 where it is not negative: from the polygon with only the starts of
// segments written as lines, whose seven samples lie on their chords, when that sum is too far from
// nothing for the samples' rounding (a few units in the last place of the largest coordinate, over
// eight terms per segment) to change its sign; from signedArea itself otherwise.
int orientationOf(std::span<const CubicSegment> contour)
{
    if (contour.empty())
        return 1;
    if (const int quick = quickOrientationOf(contour))
        return quick;
    const Point first = contour.front().start;
    Point previous = first;
    double sum = 0;
    double largest = 0;
    bool started = false;
    for (const CubicSegment& segment : contour) {
        for (const Point p : {segment.start, segment.control1, segment.control2, segment.end})
            largest = std::max({largest, std::abs(p.x), std::abs(p.y)});
        if (started)
            sum += cross(previous, segment.start);
        started = true;
        previous = segment.start;
        const bool lineForm = (segment.control1 == segment.start || segment.control1 == segment.end)
            && (segment.control2 == segment.start || segment.control2 == segment.end);
        if (lineForm)
            continue;
        for (int i = 1; i < 8; ++i) {
            const Point sample = segment.point(static_cast<double>(i) / 8);
            sum += cross(previous, sample);
            previous = sample;
        }
    }
    sum += cross(previous, first);
    const double rounding = 1e-12 * static_cast<double>(contour.size()) * largest * largest;
    if (std::isfinite(sum) && std::isfinite(rounding) && std::abs(sum) > rounding)
        return sum > 0 ? 1 : -1;
    return signedAreaOf(contour) >= 0 ? 1 : -1;
}

} // namespace

std::vector<CubicSegment> normalizedContours(const Path& path, FillRule fillRule)
{
    return normalizedContours(path, closedSegments(path), fillRule);
}

std::vector<CubicSegment> normalizedContours(
    const Path& path, const std::vector<CubicSegment>& closed, FillRule fillRule)
{
    struct Contour {
        std::span<const CubicSegment> segments;
        int orientation = 1;
        // The extent of the control points, beyond which (above, below or to the right) the
        // contour contains nothing: its fill is asked about only within it, and its path is built
        // the first time.
        double minY = 0;
        double maxY = 0;
        double maxX = 0;
        std::optional<platform::GraphicsPath> graphicsPath;

        bool contains(Point sample)
        {
            // Beyond the box by more than a rounding of the crossing's position, as the winding
            // count works it out, no segment is crossed.
            const double slack = 1e-9 * (1 + std::abs(maxX));
            if (sample.y < minY || sample.y > maxY || sample.x > maxX + slack)
                return false;
            if (!graphicsPath)
                graphicsPath = contourPath(segments);
            return graphicsPath->contains(sample, platform::FillRule::nonZero);
        }
    };
    std::vector<Contour> contours;
    contours.reserve(path.subpaths.size());
    // Each contour's run of the closed list: its segments and the closing line, if any.
    std::size_t first = 0;
    for (const Subpath& subpath : path.subpaths) {
        if (subpath.segments.empty())
            continue;
        Contour contour;
        const std::size_t length = subpath.segments.size() + (closesWithALine(subpath.segments) ? 1 : 0);
        contour.segments = std::span(closed).subspan(first, length);
        first += length;
        contour.orientation = orientationOf(contour.segments);
        contour.minY = contour.maxY = contour.segments.front().start.y;
        contour.maxX = contour.segments.front().start.x;
        for (const CubicSegment& segment : contour.segments) {
            for (const Point p : {segment.start, segment.control1, segment.control2, segment.end}) {
                if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
                    // No box holds such a contour: it is asked about everywhere.
                    contour.minY = -INFINITY;
                    contour.maxY = INFINITY;
                    contour.maxX = INFINITY;
                    break;
                }
                contour.minY = std::min(contour.minY, p.y);
                contour.maxY = std::max(contour.maxY, p.y);
                contour.maxX = std::max(contour.maxX, p.x);
            }
        }
        contours.push_back(std::move(contour));
    }

    std::size_t kept = 0;
    for (const Contour& contour : contours)
        kept += contour.segments.size();
    std::vector<CubicSegment> result;
    result.reserve(kept);
    for (std::size_t m = 0; m < contours.size(); ++m) {
        Point sample = bezierMidpoint(contours[m].segments.front());
        int containing = 0;
        int winding = 0;
        for (std::size_t k = 0; k < contours.size(); ++k) {
            if (k != m && contours[k].contains(sample)) {
                ++containing;
                winding += contours[k].orientation;
            }
        }
        bool insideFilled;
        if (fillRule == FillRule::evenOdd) {
            insideFilled = containing % 2 == 0;
        } else {
            insideFilled = winding + contours[m].orientation != 0;
            bool outsideFilled = winding != 0;
            if (insideFilled == outsideFilled)
                continue;
        }
        bool keepsDirection = (insideFilled && contours[m].orientation == 1)
            || (!insideFilled && contours[m].orientation == -1);
        if (keepsDirection) {
            result.insert(result.end(), contours[m].segments.begin(), contours[m].segments.end());
        } else {
            // The contour run backwards: its segments in reverse order, each reversed.
            const std::span<const CubicSegment> segments = contours[m].segments;
            for (auto it = segments.rbegin(); it != segments.rend(); ++it)
                result.push_back(it->reversed());
        }
    }
    return result;
}

std::vector<std::size_t> contourSuccessors(const Path& path, const std::vector<CubicSegment>& segments)
{
    std::vector<std::size_t> lengths;
    lengths.reserve(path.subpaths.size());
    std::size_t total = 0;
    for (const Subpath& subpath : path.subpaths) {
        if (subpath.segments.empty())
            continue;
        // As many as appendClosed gives: the segments and the closing line, if any.
        const std::size_t length = subpath.segments.size() + (closesWithALine(subpath.segments) ? 1 : 0);
        lengths.push_back(length);
        total += length;
    }
    if (total != segments.size()) {
        lengths.clear();
        std::size_t runStart = 0;
        for (std::size_t i = 1; i <= segments.size(); ++i) {
            if (i == segments.size() || segments[i].start != segments[i - 1].end) {
                lengths.push_back(i - runStart);
                runStart = i;
            }
        }
    }
    std::vector<std::size_t> successors(segments.size());
    std::size_t first = 0;
    for (std::size_t length : lengths) {
        for (std::size_t k = 0; k < length; ++k)
            successors[first + k] = k + 1 < length ? first + k + 1 : first;
        first += length;
    }
    return successors;
}

} // namespace KQCanvasCore::PathBoolean
