#include "platform/graphics/GraphicsPathBuilder.h"

#include "platform/graphics/PointMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

// Control-point distance of a cubic quarter circle of radius 1: 4/3 · (√2 − 1).
constexpr double kappa = 0.5522847498307936;
constexpr double twoPi = 2 * std::numbers::pi;

PathElement element(PathElement::Type type, Point p0 = {}, Point p1 = {}, Point p2 = {})
{
    return PathElement {type, {p0, p1, p2}};
}

using platform::PointMath::cross;
using platform::PointMath::length;

} // namespace

GraphicsPathBuilder::GraphicsPathBuilder(const GraphicsPath& path)
{
    reserve(path.elements().size());
    for (const PathElement& e : path.elements())
        append(e);
}

void GraphicsPathBuilder::reserve(std::size_t elements)
{
    m_elements.reserve(elements);
}

void GraphicsPathBuilder::append(const PathElement& e)
{
    const std::array<Point, 3>& p = e.points;
    switch (e.type) {
    case PathElement::Type::moveTo:
        moveTo(p[0]);
        break;
    case PathElement::Type::lineTo:
        lineTo(p[0]);
        break;
    case PathElement::Type::quadCurveTo:
        quadTo(p[0], p[1]);
        break;
    case PathElement::Type::curveTo:
        curveTo(p[0], p[1], p[2]);
        break;
    case PathElement::Type::closeSubpath:
        close();
        break;
    }
}

// Each element is stored with its unused points (0, 0), whatever the caller's element held there.
GraphicsPathBuilder& GraphicsPathBuilder::moveTo(Point point)
{
    m_elements.push_back(element(PathElement::Type::moveTo, point));
    m_currentPoint = point;
    m_subpathStart = point;
    m_lastWasClose = false;
    return *this;
}

GraphicsPathBuilder& GraphicsPathBuilder::lineTo(Point point)
{
    if (!m_currentPoint)
        return *this;
    m_elements.push_back(element(PathElement::Type::lineTo, point));
    m_currentPoint = point;
    m_lastWasClose = false;
    return *this;
}

GraphicsPathBuilder& GraphicsPathBuilder::quadTo(Point control, Point end)
{
    if (!m_currentPoint)
        return *this;
    m_elements.push_back(element(PathElement::Type::quadCurveTo, control, end));
    m_currentPoint = end;
    m_lastWasClose = false;
    return *this;
}

GraphicsPathBuilder& GraphicsPathBuilder::curveTo(Point control1, Point control2, Point end)
{
    if (!m_currentPoint)
        return *this;
    m_elements.push_back(element(PathElement::Type::curveTo, control1, control2, end));
    m_currentPoint = end;
    m_lastWasClose = false;
    return *this;
}

GraphicsPathBuilder& GraphicsPathBuilder::close()
{
    if (!m_currentPoint || m_lastWasClose)
        return *this;
    m_elements.push_back(element(PathElement::Type::closeSubpath));
    m_currentPoint = m_subpathStart;
    m_lastWasClose = true;
    return *this;
}

GraphicsPathBuilder& GraphicsPathBuilder::addElement(const PathElement& e)
{
    append(e);
    return *this;
}

GraphicsPathBuilder& GraphicsPathBuilder::addRect(const Rect& rect, const AffineTransform& t)
{
    if (rect.isNull())
        return *this;
    moveTo(t.apply(Point {rect.minX(), rect.minY()}));
    lineTo(t.apply(Point {rect.maxX(), rect.minY()}));
    lineTo(t.apply(Point {rect.maxX(), rect.maxY()}));
    lineTo(t.apply(Point {rect.minX(), rect.maxY()}));
    return close();
}

GraphicsPathBuilder& GraphicsPathBuilder::addEllipse(const Rect& rect, const AffineTransform& t)
{
    if (rect.isNull())
        return *this;
    const double x0 = rect.minX(), x1 = rect.maxX(), cx = rect.midX();
    const double y0 = rect.minY(), y1 = rect.maxY(), cy = rect.midY();
    const double kx = kappa * rect.width() / 2;
    const double ky = kappa * rect.height() / 2;
    auto p = [&](double x, double y) { return t.apply(Point {x, y}); };
    moveTo(p(x1, cy));
    curveTo(p(x1, cy + ky), p(cx + kx, y1), p(cx, y1));
    curveTo(p(cx - kx, y1), p(x0, cy + ky), p(x0, cy));
    curveTo(p(x0, cy - ky), p(cx - kx, y0), p(cx, y0));
    curveTo(p(cx + kx, y0), p(x1, cy - ky), p(x1, cy));
    return close();
}

GraphicsPathBuilder& GraphicsPathBuilder::addRoundedRect(
    const Rect& rect, double cornerWidth, double cornerHeight, const AffineTransform& t)
{
    if (rect.isNull())
        return *this;
    const double w = std::clamp(std::isnan(cornerWidth) ? 0.0 : cornerWidth, 0.0, rect.width() / 2);
    const double h = std::clamp(std::isnan(cornerHeight) ? 0.0 : cornerHeight, 0.0, rect.height() / 2);
    if (w == 0 || h == 0)
        return addRect(rect, t);
    const double x0 = rect.minX(), x1 = rect.maxX(), y0 = rect.minY(), y1 = rect.maxY();
    const double kx = kappa * w, ky = kappa * h;
    auto p = [&](double x, double y) { return t.apply(Point {x, y}); };
    auto edge = [&](double x, double y) {
        const Point target = p(x, y);
        if (m_currentPoint != target)
            lineTo(target);
    };
    moveTo(p(x0 + w, y0));
    edge(x1 - w, y0);
    curveTo(p(x1 - w + kx, y0), p(x1, y0 + h - ky), p(x1, y0 + h));
    edge(x1, y1 - h);
    curveTo(p(x1, y1 - h + ky), p(x1 - w + kx, y1), p(x1 - w, y1));
    edge(x0 + w, y1);
    curveTo(p(x0 + w - kx, y1), p(x0, y1 - h + ky), p(x0, y1 - h));
    edge(x0, y0 + h);
    curveTo(p(x0, y0 + h - ky), p(x0 + w - kx, y0), p(x0 + w, y0));
    return close();
}

GraphicsPathBuilder& GraphicsPathBuilder::addLines(std::span<const Point> points, const AffineTransform& t)
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0)
            moveTo(t.apply(points[i]));
        else
            lineTo(t.apply(points[i]));
    }
    return *this;
}

void GraphicsPathBuilder::appendArcSegments(
    Point center, double radius, double startAngle, double sweep, const AffineTransform& t)
{
    auto onCircle = [&](double angle) {
        return Point {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
    };
    const Point start = t.apply(onCircle(startAngle));
    if (m_currentPoint)
        lineTo(start);
    else
        moveTo(start);
    if (sweep == 0)
        return;
    const int pieces
        = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (std::numbers::pi / 2) - 1e-12)));
    const double step = sweep / pieces;
    const double handle = 4.0 / 3.0 * std::tan(step / 4) * radius;
    double angle = startAngle;
    for (int i = 0; i < pieces; ++i) {
        const double next = i == pieces - 1 ? startAngle + sweep : angle + step;
        const Point from = onCircle(angle);
        const Point to = onCircle(next);
        const Point control1 {from.x - handle * std::sin(angle), from.y + handle * std::cos(angle)};
        const Point control2 {to.x + handle * std::sin(next), to.y - handle * std::cos(next)};
        curveTo(t.apply(control1), t.apply(control2), t.apply(to));
        angle = next;
    }
}

GraphicsPathBuilder& GraphicsPathBuilder::addArc(Point center, double radius, double startAngle,
    double endAngle, ArcDirection direction, const AffineTransform& t)
{
    if (!(radius >= 0) || !std::isfinite(startAngle) || !std::isfinite(endAngle))
        return *this;
    double sweep = endAngle - startAngle;
    if (direction == ArcDirection::counterClockwise) {
        if (sweep >= twoPi) {
            sweep = twoPi;
        } else if (sweep < 0) {
            sweep = std::fmod(sweep, twoPi);
            if (sweep < 0)
                sweep += twoPi;
        }
    } else {
        if (sweep <= -twoPi) {
            sweep = -twoPi;
        } else if (sweep > 0) {
            sweep = std::fmod(sweep, twoPi);
            if (sweep > 0)
                sweep -= twoPi;
        }
    }
    appendArcSegments(center, radius, startAngle, sweep, t);
    return *this;
}

GraphicsPathBuilder& GraphicsPathBuilder::addRelativeArc(
    Point center, double radius, double startAngle, double delta, const AffineTransform& t)
{
    if (!(radius >= 0) || !std::isfinite(startAngle) || !std::isfinite(delta))
        return *this;
    appendArcSegments(center, radius, startAngle, std::clamp(delta, -twoPi, twoPi), t);
    return *this;
}

GraphicsPathBuilder& GraphicsPathBuilder::addArcToPoint(
    Point tangent1End, Point tangent2End, double radius, const AffineTransform& t)
{
    if (!m_currentPoint)
        return *this;
    // The current point is already in path space; the tangent points are mapped by t.
    const AffineTransform inverse = t.inverted();
    const Point p0 = inverse.apply(*m_currentPoint);
    const Point p1 = tangent1End;
    const Point p2 = tangent2End;
    const Point v1 = p0 - p1;
    const Point v2 = p2 - p1;
    const double length1 = length(v1);
    const double length2 = length(v2);
    const double sine = length1 > 0 && length2 > 0 ? cross(v1, v2) / (length1 * length2) : 0;
    if (!(radius > 0) || std::abs(sine) < 1e-12 || t.determinant() == 0) {
        lineTo(t.apply(p1));
        return *this;
    }
    const Point u1 = v1 / length1;
    const Point u2 = v2 / length2;
    const double cosine = u1.x * u2.x + u1.y * u2.y;
    const double halfAngle = std::acos(std::clamp(cosine, -1.0, 1.0)) / 2;
    const double tangentDistance = radius / std::tan(halfAngle);
    const Point tangentPoint1 = p1 + u1 * tangentDistance;
    const Point tangentPoint2 = p1 + u2 * tangentDistance;
    Point bisector = u1 + u2;
    bisector = bisector / length(bisector);
    const Point center = p1 + bisector * (radius / std::sin(halfAngle));
    const double start = std::atan2(tangentPoint1.y - center.y, tangentPoint1.x - center.x);
    const double end = std::atan2(tangentPoint2.y - center.y, tangentPoint2.x - center.x);
    double sweep = std::remainder(end - start, twoPi);
    appendArcSegments(center, radius, start, sweep, t);
    return *this;
}

GraphicsPathBuilder& GraphicsPathBuilder::addPath(const GraphicsPath& path, const AffineTransform& t)
{
    // Grown as push_back grows, so that many small paths added one by one stay linear.
    const std::size_t needed = m_elements.size() + path.elements().size();
    if (needed > m_elements.capacity())
        m_elements.reserve(std::max(needed, 2 * m_elements.capacity()));
    for (PathElement e : path.elements()) {
        const std::size_t count = PathElement::pointCount(e.type);
        for (std::size_t i = 0; i < count; ++i)
            e.points[i] = t.apply(e.points[i]);
        append(e);
    }
    return *this;
}

std::optional<Point> GraphicsPathBuilder::currentPoint() const
{
    return m_currentPoint;
}

GraphicsPath GraphicsPathBuilder::build() const
{
    return GraphicsPath(std::make_shared<const std::vector<PathElement>>(m_elements));
}

} // namespace platform
