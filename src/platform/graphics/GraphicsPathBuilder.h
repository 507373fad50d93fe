// Builds a GraphicsPath element by element, in call order.
#pragma once

#include "platform/graphics/GraphicsPath.h"

#include <span>
#include <vector>

namespace platform {

// Direction of an arc in a y-up space: counterClockwise is increasing angle.
enum class ArcDirection { counterClockwise, clockwise };

class GraphicsPathBuilder {
public:
    GraphicsPathBuilder() = default;
    // Starts with the elements of an existing path.
    explicit GraphicsPathBuilder(const GraphicsPath& path);

    // Drawing elements without a current point are ignored, as on the platform. After a close
    // the current point is the closed subpath's start, and a line or curve there continues from
    // it without a new move; the elements are kept exactly as given. A close right after a close
    // (or with no current point) adds nothing.
    GraphicsPathBuilder& moveTo(Point point);
    GraphicsPathBuilder& lineTo(Point point);
    GraphicsPathBuilder& quadTo(Point control, Point end);
    GraphicsPathBuilder& curveTo(Point control1, Point control2, Point end);
    GraphicsPathBuilder& close();
    // Appends an element as given (through the rules above).
    GraphicsPathBuilder& addElement(const PathElement& element);

    // Shapes start their own subpath with a move; see GraphicsPath::rect and ellipse.
    GraphicsPathBuilder& addRect(const Rect& rect, const AffineTransform& transform = {});
    GraphicsPathBuilder& addEllipse(const Rect& rect, const AffineTransform& transform = {});
    // Move to (minX + w, minY), then the edges in the order of addRect with each corner a quarter
    // ellipse of radii (w, h) as one cubic (kappa 0.5522847498307936), then close. The corner
    // sizes are clamped to 0…half the side; zero-length edges are left out; a zero corner size
    // gives the plain rectangle path.
    GraphicsPathBuilder& addRoundedRect(
        const Rect& rect, double cornerWidth, double cornerHeight, const AffineTransform& transform = {});
    // A move to the first point, then lines through the others.
    GraphicsPathBuilder& addLines(std::span<const Point> points, const AffineTransform& transform = {});

    // Circular arc from startAngle to endAngle (radians) the given way round, as cubics of at
    // most a quarter turn each. With a current point, a line joins it to the arc's start;
    // otherwise the arc starts with a move. A sweep of a full turn or more draws one full circle.
    GraphicsPathBuilder& addArc(Point center, double radius, double startAngle, double endAngle,
        ArcDirection direction, const AffineTransform& transform = {});
    // Arc from startAngle turning by delta (positive is counter-clockwise), joined as addArc.
    GraphicsPathBuilder& addRelativeArc(
        Point center, double radius, double startAngle, double delta, const AffineTransform& transform = {});
    // The platform's arc to a point: a line from the current point to where a circle of the radius
    // touches the line towards tangent1End, then the arc to where it touches the line from
    // tangent1End towards tangent2End. When the points are collinear or the radius is 0, a line
    // to tangent1End. Without a current point, nothing.
    GraphicsPathBuilder& addArcToPoint(
        Point tangent1End, Point tangent2End, double radius, const AffineTransform& transform = {});

    // Appends every element of path mapped by transform, verbatim.
    GraphicsPathBuilder& addPath(const GraphicsPath& path, const AffineTransform& transform = {});

    // Room for this many elements in all, for a caller that knows how many it will add.
    void reserve(std::size_t elements);

    bool isEmpty() const { return m_elements.empty(); }
    std::optional<Point> currentPoint() const;
    std::span<const PathElement> elements() const { return m_elements; }

    // The path built so far; the builder keeps its elements and may go on.
    GraphicsPath build() const;

private:
    void append(const PathElement& element);
    void appendArcSegments(
        Point center, double radius, double startAngle, double sweep, const AffineTransform& transform);

    std::vector<PathElement> m_elements;
    std::optional<Point> m_currentPoint;
    std::optional<Point> m_subpathStart;
    bool m_lastWasClose = false;
};

} // namespace platform
