#include "OrvaneCore/Stroke/RasterStrokePolygon.h"

#include "OrvaneCore/Stroke/StrokeMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace OrvaneCore {

using KQCanvasCore::CubicSegment;
using platform::Point;
using StrokeMath::cross;
using StrokeMath::dot;
using StrokeMath::length;
using StrokeMath::normalOf;

namespace {

// Flattening steps of each segment: far finer than the holes that matter, as coarse as a
// renderer's flattening of a small curve.
constexpr int rasterSamplesPerSegment = 32;

Point rasterUnit(Point p)
{
    const double l = length(p);
    return l > 0 ? p / l : Point {0, 0};
}

// The unit direction of the segment at t, from its derivative, or from its chord near the ends
// where a control point sits on its end.
Point rasterTangent(const CubicSegment& s, double t)
{
    const double u = 1 - t;
    const Point d = (s.control1 - s.start) * (3 * u * u) + (s.control2 - s.control1) * (6 * u * t)
        + (s.end - s.control2) * (3 * t * t);
    if (length(d) > 1e-12 * (1 + length(s.end - s.start)))
        return rasterUnit(d);
    if (t <= 0)
        return rasterUnit(s.startDirection());
    if (t >= 1)
        return rasterUnit(s.endDirection());
    return rasterUnit(s.point(std::min(1.0, t + 1e-4)) - s.point(std::max(0.0, t - 1e-4)));
}

bool isRasterSpeck(const CubicSegment& s)
{
    const double scale = 1e-9 * (1 + length(s.start));
    return length(s.control1 - s.start) <= scale && length(s.control2 - s.start) <= scale
        && length(s.end - s.start) <= scale;
}

double rasterSegmentDistance(Point p, Point a, Point b)
{
    const Point ab = b - a;
    const double squared = dot(ab, ab);
    const double t = squared > 0 ? std::clamp(dot(p - a, ab) / squared, 0.0, 1.0) : 0.0;
    return length(p - (a + ab * t));
}

double polylineDistance(const std::vector<Point>& points, Point p, bool closed)
{
    double best = std::numeric_limits<double>::infinity();
    const std::size_t n = points.size();
    if (n == 1)
        return length(p - points.front());
    for (std::size_t i = 0; i + (closed ? 0 : 1) < n; ++i)
        best = std::min(best, rasterSegmentDistance(p, points[i], points[(i + 1) % n]));
    return best;
}

int polygonWinding(const std::vector<Point>& points, Point p)
{
    int winding = 0;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point a = points[i];
        const Point b = points[(i + 1) % n];
        if (a.y <= p.y) {
            if (b.y > p.y && cross(b - a, p - a) > 0)
                ++winding;
        } else if (b.y <= p.y && cross(b - a, p - a) < 0) {
            --winding;
        }
    }
    return winding;
}

} // namespace

RasterStrokePolygon::RasterStrokePolygon(
    const std::vector<CubicSegment>& closedSubpath, double h, StrokeJoin join, double miterLimit)
    : m_h(h)
{
    std::vector<const CubicSegment*> segments;
    for (const CubicSegment& segment : closedSubpath) {
        if (!isRasterSpeck(segment))
            segments.push_back(&segment);
    }
    const std::size_t n = segments.size();
    for (std::size_t k = 0; k < n; ++k) {
        const CubicSegment& segment = *segments[k];
        // The corner at the segment's start, after the end of the one before.
        const Point at = segment.start;
        const Point in = rasterTangent(*segments[(k + n - 1) % n], 1);
        const Point out = rasterTangent(segment, 0);
        const double turn = std::atan2(cross(in, out), dot(in, out));
        if (std::abs(turn) > 1e-6) {
            // A left turn has its inner side on the left, where the normal points.
            const bool leftInner = turn > 0;
            std::vector<Point>& inner = leftInner ? m_left : m_right;
            std::vector<Point>& outer = leftInner ? m_right : m_left;
            const double side = leftInner ? -1 : 1;
            inner.push_back(at);
            const Point nIn = normalOf(in);
            const Point nOut = normalOf(out);
            if (join == StrokeJoin::round) {
                const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(turn) / 0.1)));
                for (int i = 1; i < steps; ++i) {
                    const double a = turn * i / steps;
                    const Point rotated {
                        nIn.x * std::cos(a) - nIn.y * std::sin(a), nIn.x * std::sin(a) + nIn.y * std::cos(a)};
                    outer.push_back(at + rotated * (side * h));
                }
            } else if (join == StrokeJoin::miter) {
                const double c = std::cos(turn / 2);
                if (c > 0 && 1 / c <= miterLimit)
                    outer.push_back(at + rasterUnit(nIn + nOut) * (side * h / c));
            }
        }
        for (int j = 0; j <= rasterSamplesPerSegment; ++j) {
            const double t = static_cast<double>(j) / rasterSamplesPerSegment;
            const Point p = segment.point(t);
            const Point normal = normalOf(rasterTangent(segment, t));
            m_centreline.push_back(p);
            m_left.push_back(p + normal * h);
            m_right.push_back(p - normal * h);
        }
    }
}

int RasterStrokePolygon::winding(Point point) const
{
    return polygonWinding(m_left, point) - polygonWinding(m_right, point);
}

double RasterStrokePolygon::distanceToEdges(Point point) const
{
    return std::min(polylineDistance(m_left, point, true), polylineDistance(m_right, point, true));
}

double RasterStrokePolygon::distanceToCentreline(Point point) const
{
    return m_centreline.empty() ? std::numeric_limits<double>::infinity()
                                : polylineDistance(m_centreline, point, true);
}

bool RasterStrokePolygon::leavesHoleWithin(const platform::Rect& box, double margin) const
{
    if (m_centreline.empty() || box.isNull())
        return false;
    // Steps fine enough that a hole a few margins across holds a point more than a margin from its
    // edge; a thinner one draws as little more than a hairline and counts as covered.
    constexpr int grid = 24;
    for (int i = 0; i <= grid; ++i) {
        for (int j = 0; j <= grid; ++j) {
            const Point p {box.minX() + box.width() * i / grid, box.minY() + box.height() * j / grid};
            if (!(distanceToCentreline(p) < m_h - margin) || winding(p) != 0)
                continue;
            if (distanceToEdges(p) > margin)
                return true;
        }
    }
    return false;
}

} // namespace OrvaneCore
