// Private to the graphics module: the drawn segments of a path's elements (lines, quadratic
// and cubic Béziers) and the curve arithmetic that containment, bounds, dashing and stroking
// share.
#pragma once

#include "platform/graphics/CubicExtrema.h"
#include "platform/graphics/PathElement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <utility>

namespace platform::detail {

struct Segment {
    // 1 line, 2 quadratic, 3 cubic; points[0…degree] are used.
    int degree = 1;
    std::array<Point, 4> points {};

    Point start() const { return points[0]; }
    Point end() const { return points[static_cast<std::size_t>(degree)]; }
};

// Inline: the containment's bisection evaluates its curves thousands of times a question.
inline Point evaluate(const Segment& segment, double t)
{
    const auto& p = segment.points;
    const double u = 1 - t;
    switch (segment.degree) {
    case 1:
        return {p[0].x + (p[1].x - p[0].x) * t, p[0].y + (p[1].y - p[0].y) * t};
    case 2:
        return p[0] * (u * u) + p[1] * (2 * u * t) + p[2] * (t * t);
    default:
        return p[0] * (u * u * u) + p[1] * (3 * u * u * t) + p[2] * (3 * u * t * t) + p[3] * (t * t * t);
    }
}
Point derivative(const Segment& segment, double t);
// The part of the segment between two parameters, as a segment of the same degree.
Segment subsegment(const Segment& segment, double t0, double t1);
// Parameters strictly inside (0, 1) where the coordinate (0 for x, 1 for y) has a zero
// derivative, ascending; returns how many (at most 2).
int extremaParameters(const Segment& segment, int axis, std::array<double, 2>& parameters);

// Where the line from a to b crosses the level y, and which way (+1 upward), with half-open
// treatment of its ends (it crosses when min ≤ y < max) so that joined lines count once.
struct LevelCrossing {
    double x;
    int direction;
};
inline std::optional<LevelCrossing> lineCrossingLevel(Point a, Point b, double y)
{
    if (a.y == b.y)
        return std::nullopt;
    const bool upward = b.y > a.y;
    const double low = upward ? a.y : b.y;
    const double high = upward ? b.y : a.y;
    if (!(y >= low && y < high))
        return std::nullopt;
    return LevelCrossing {a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y), upward ? 1 : -1};
}

// Signed crossings of the ray from the point towards +x, with half-open treatment of end
// points (a piece from y0 to y1 counts when min ≤ y < max) so that joined pieces count once.
// A segment can only count when the point's y lies within the range of its points' y.
struct WindingVisitor {
    Point point;
    int winding = 0;
    int crossings = 0;

    void beginSubpath(Point) { }
    void endSubpath(bool closed, Point start, Point current)
    {
        // Filling closes every subpath.
        if (!closed && current != start)
            line(current, start);
    }

    void count(int direction)
    {
        winding += direction;
        ++crossings;
    }

    void line(Point a, Point b)
    {
        if (const auto crossing = lineCrossingLevel(a, b, point.y); crossing && crossing->x > point.x)
            count(crossing->direction);
    }

    // The extent of a segment's control points, which holds the segment.
    struct Extent {
        double minX = 0, maxX = 0, minY = 0, maxY = 0;

        static Extent of(const Segment& s)
        {
            Extent e {s.points[0].x, s.points[0].x, s.points[0].y, s.points[0].y};
            const auto take = [&e](Point p) {
                e.minY = std::min(e.minY, p.y);
                e.maxY = std::max(e.maxY, p.y);
                e.minX = std::min(e.minX, p.x);
                e.maxX = std::max(e.maxX, p.x);
            };
            // A cubic, the usual segment, without the loop's count: the same points in the same order.
            if (s.degree == 3) {
                take(s.points[1]);
                take(s.points[2]);
                take(s.points[3]);
                return e;
            }
            for (int i = 1; i <= s.degree; ++i)
                take(s.points[static_cast<std::size_t>(i)]);
            return e;
        }
    };

    // What the count asks of a curve that does not depend on the point: the extent of its control
    // points, its largest |dx/dt|, the second differences of its control points (x'' and y'' at its
    // ends, but for a factor), and where y turns. A question against many curves of one path can
    // have them worked out once.
    struct CurveShape {
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
        double slope = 0;
        // (x'', y'') is `bendScale` times `bendAtStart` at t = 0 and times `bendAtEnd` at t = 1, and
        // between them on the line joining them (constant on a quadratic).
        Point bendAtStart, bendAtEnd;
        double bendScale = 0;
        int extremaCount = 0;
        std::array<double, 2> extrema {};
        std::array<Point, 2> extremaPoints {};
        // The largest |x| and |y| of its control points, which the rounding margins of every
        // question grow with.
        double largestX = 0, largestY = 0;

        CurveShape() = default;
        explicit CurveShape(const Segment& s)
            : CurveShape(s, Extent::of(s))
        {
        }
        CurveShape(const Segment& s, const Extent& extent)
            : minX(extent.minX)
            , maxX(extent.maxX)
            , minY(extent.minY)
            , maxY(extent.maxY)
        {
            restOf(s);
        }

        void restOf(const Segment& s)
        {
            largestX = std::max(std::abs(minX), std::abs(maxX));
            largestY = std::max(std::abs(minY), std::abs(maxY));
            // |dx/dt| never exceeds the degree times the largest step between control points in x.
            double steepest = 0;
            const auto step = [&](std::size_t k) {
                steepest = std::max(steepest, std::abs(s.points[k + 1].x - s.points[k].x));
            };
            if (s.degree == 3) {
                step(0);
                step(1);
                step(2);
            } else {
                for (int i = 0; i < s.degree; ++i)
                    step(static_cast<std::size_t>(i));
            }
            slope = s.degree * steepest;
            // x'' and y'' are constant on a quadratic and linear in t on a cubic, so their values
            // at the ends bound them.
            const auto& q = s.points;
            const Point bend = q[0] - q[1] * 2 + q[2];
            bendAtStart = bend;
            if (s.degree == 2) {
                bendAtEnd = bend;
                bendScale = 2;
            } else {
                bendAtEnd = q[1] - q[2] * 2 + q[3];
                bendScale = 6;
            }
            // A cubic's turns found inline, as extremaParameters finds them.
            extremaCount = s.degree == 3
                ? cubicExtremaParameters(s.points[0].y, s.points[1].y, s.points[2].y, s.points[3].y, extrema)
                : extremaParameters(s, 1, extrema);
            for (int i = 0; i < extremaCount; ++i)
                extremaPoints[static_cast<std::size_t>(i)]
                    = evaluate(s, extrema[static_cast<std::size_t>(i)]);
        }
    };

    void segment(const Segment& s)
    {
        if (s.degree == 1) {
            line(s.points[0], s.points[1]);
            return;
        }
        // The shape only once the curve's extent has not turned it down: most curves a question
        // meets are settled by their extent alone, and need nothing set up.
        const Extent extent = Extent::of(s);
        if (reaches(s, extent.minX, extent.maxX, extent.minY, extent.maxY))
            crossShapedCurve(s, extent);
    }

    // Kept out of line, so that the turn-downs above stay small enough to inline into the walk
    // over a path's segments.
    [[gnu::noinline]] void crossShapedCurve(const Segment& s, const Extent& extent)
    {
        crossCurve(s, CurveShape(s, extent));
    }

    // The same for a curve (degree 2 or 3) whose shape is known.
    void curve(const Segment& s, const CurveShape& shape)
    {
        if (reaches(s, shape.minX, shape.maxX, shape.minY, shape.maxY))
            crossCurve(s, shape);
    }

    // Whether the curve's crossing needs working out: not when its extent turns it down, nor when
    // it lies wholly right of the point, where its chord's crossing is counted here.
    bool reaches(const Segment& s, double minX, double maxX, double minY, double maxY)
    {
        if (point.y < minY || point.y >= maxY || maxX <= point.x)
            return false;
        if (minX > point.x) {
            // The whole curve lies to the right: it crosses the ray as its chord does.
            line(s.start(), s.end());
            return false;
        }
        return true;
    }

    void crossCurve(const Segment& s, const CurveShape& shape)
    {
        // Room for the rounding of the evaluated x values, far above it and far below any
        // distance a containment question tells apart; the same for y.
        const Reach reach {shape.slope, 1e-12 * (shape.largestX + std::abs(point.x) + shape.slope),
            1e-12 * (shape.largestY + std::abs(point.y)), shape.bendAtStart, shape.bendAtEnd,
            shape.bendScale};
        double t0 = 0;
        Point p0 = s.start();
        for (int i = 0; i <= shape.extremaCount; ++i) {
            const double t1 = i < shape.extremaCount ? shape.extrema[static_cast<std::size_t>(i)] : 1.0;
            const Point p1
                = i < shape.extremaCount ? shape.extremaPoints[static_cast<std::size_t>(i)] : s.end();
            monotonePiece(s, t0, p0, t1, p1, reach);
            t0 = t1;
            p0 = p1;
        }
    }

    // What bounds a curve's x between two parameters: its largest |dx/dt|, the rounding of
    // evaluated coordinates, and (x'', y'') at its ends.
    struct Reach {
        double slope;
        double margin;
        double marginY;
        Point bendAtStart;
        Point bendAtEnd;
        double bendScale;

        // The largest |x'' − run · y''| over the curve: how fast it bends away from a chord of that
        // slope dx/dy, measured along x. Linear in t, so its largest value is at an end; never more
        // than the largest |x''| and |run| times the largest |y''|, and nothing on a straight
        // segment drawn as a curve, whose controls lie on its chord.
        double bendAcross(double run) const
        {
            return bendScale
                * std::max(
                    std::abs(bendAtStart.x - run * bendAtStart.y), std::abs(bendAtEnd.x - run * bendAtEnd.y));
        }
    };

    void monotonePiece(const Segment& s, double t0, Point p0, double t1, Point p1, const Reach& bounds)
    {
        if (p0.y == p1.y)
            return;
        const bool upward = p1.y > p0.y;
        const double low = upward ? p0.y : p1.y;
        const double high = upward ? p1.y : p0.y;
        if (!(point.y >= low && point.y < high))
            return;
        // Bisection on the monotone piece down to adjacent parameters, cut short once the side of
        // the crossing is settled: between a and b, x stays within slope · (b − a) / 2 of the mean
        // of its values there, so when that band lies clear of the point, every parameter the
        // bisection could end on gives the same answer.
        //
        // Near the curve (a side probe a millionth off it) that takes some twenty halvings; the
        // chord settles it in about half as many, and a straight segment drawn as a curve at once.
        // Every parameter the bisection could end on lies in [a, b] with y within rounding of the
        // point's. The curve's x less that of its chord at the same y, x − run · y and a constant,
        // is nothing at a and b (but for rounding), and its second derivative is x'' − run · y'',
        // so between a and b it stays within (b − a)² / 8 times the largest |x'' − run · y''|. At
        // such a parameter the chord's x at the curve's y is within |run| times the rounding of y
        // of the chord's crossing, and the curve's x within that stray of it. When all of it lies
        // clear of the point, so does every answer the bisection could give.
        double a = t0, b = t1;
        double xa = p0.x, xb = p1.x;
        double ya = p0.y, yb = p1.y;
        for (int iteration = 0; iteration < 200; ++iteration) {
            const double mean = 0.5 * (xa + xb);
            const double reach = 0.5 * bounds.slope * (b - a) + bounds.margin;
            if (mean - reach > point.x) {
                count(upward ? 1 : -1);
                return;
            }
            if (mean + reach < point.x)
                return;
            if (yb != ya) {
                const double stray = (b - a) * (b - a) / 8;
                const double run = (xb - xa) / (yb - ya);
                const double crossing = xa + (point.y - ya) * run;
                const double chordReach
                    = std::abs(run) * bounds.marginY + stray * bounds.bendAcross(run) + bounds.margin;
                if (crossing - chordReach > point.x) {
                    count(upward ? 1 : -1);
                    return;
                }
                if (crossing + chordReach < point.x)
                    return;
            }
            const double middle = 0.5 * (a + b);
            if (middle <= a || middle >= b)
                break;
            const Point m = evaluate(s, middle);
            if ((m.y < point.y) == upward) {
                a = middle;
                xa = m.x;
                ya = m.y;
            } else {
                b = middle;
                xb = m.x;
                yb = m.y;
            }
        }
        const double x = evaluate(s, 0.5 * (a + b)).x;
        if (x > point.x)
            count(upward ? 1 : -1);
    }
};

// Calls visitor.beginSubpath(start), visitor.segment(segment) for each drawn segment and
// visitor.endSubpath(closed, start, current) for each subpath, in order. A close emits the
// closing line (when the current point is not the start) as a segment before ending the
// subpath; drawing after a close starts a new subpath at the closed one's start. A lone move
// makes a subpath with no segments.
template<class Visitor> void walkSubpaths(std::span<const PathElement> elements, Visitor& visitor)
{
    bool inSubpath = false;
    Point start;
    Point current;
    auto begin = [&](Point point) {
        start = point;
        current = point;
        inSubpath = true;
        visitor.beginSubpath(point);
    };
    for (const PathElement& element : elements) {
        switch (element.type) {
        case PathElement::Type::moveTo:
            if (inSubpath)
                visitor.endSubpath(false, start, current);
            begin(element.points[0]);
            break;
        case PathElement::Type::lineTo:
        case PathElement::Type::quadCurveTo:
        case PathElement::Type::curveTo: {
            if (!inSubpath)
                begin(current);
            Segment segment;
            segment.points[0] = current;
            if (element.type == PathElement::Type::lineTo) {
                segment.degree = 1;
                segment.points[1] = element.points[0];
            } else if (element.type == PathElement::Type::quadCurveTo) {
                segment.degree = 2;
                segment.points[1] = element.points[0];
                segment.points[2] = element.points[1];
            } else {
                segment.degree = 3;
                segment.points[1] = element.points[0];
                segment.points[2] = element.points[1];
                segment.points[3] = element.points[2];
            }
            visitor.segment(segment);
            current = segment.end();
            break;
        }
        case PathElement::Type::closeSubpath:
            if (!inSubpath)
                break;
            if (current != start) {
                Segment closing;
                closing.points[0] = current;
                closing.points[1] = start;
                visitor.segment(closing);
            }
            visitor.endSubpath(true, start, start);
            current = start;
            inSubpath = false;
            break;
        }
    }
    if (inSubpath)
        visitor.endSubpath(false, start, current);
}

} // namespace platform::detail
