// Private to the graphics module: the drawn segments of a path's elements (lines, quadratic
// and cubic Béziers) and the curve arithmetic that containment, bounds, dashing and stroking
// share.
#pragma once

#include "platform/graphics/GraphicsPath.h"

#include <array>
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

Point evaluate(const Segment& segment, double t);
Point derivative(const Segment& segment, double t);
// The part of the segment between two parameters, as a segment of the same degree.
Segment subsegment(const Segment& segment, double t0, double t1);
// Parameters strictly inside (0, 1) where the coordinate (0 for x, 1 for y) has a zero
// derivative, ascending; returns how many (at most 2).
int extremaParameters(const Segment& segment, int axis, std::array<double, 2>& parameters);

// Signed crossings of the ray from the point towards +x, with half-open treatment of end
// points (a piece from y0 to y1 counts when min ≤ y < max) so that joined pieces count once.
// A segment can only count when the point's y lies within the range of its points' y.
struct WindingVisitor {
    Point point;
    int winding = 0;
    int crossings = 0;

    void beginSubpath(Point) { }
    void endSubpath(bool closed, Point start, Point current);
    void count(int direction);
    void line(Point a, Point b);
    void segment(const Segment& s);
    void monotonePiece(const Segment& s, double t0, Point p0, double t1, Point p1);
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
