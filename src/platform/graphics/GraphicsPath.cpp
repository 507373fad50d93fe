#include "platform/graphics/GraphicsPath.h"

#include "platform/graphics/NumberFormatting.h"
#include "platform/graphics/PathSegments.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

const std::vector<PathElement>& emptyElements()
{
    static const std::vector<PathElement> empty;
    return empty;
}

struct BoxAccumulator {
    double x0 = std::numeric_limits<double>::infinity();
    double y0 = std::numeric_limits<double>::infinity();
    double x1 = -std::numeric_limits<double>::infinity();
    double y1 = -std::numeric_limits<double>::infinity();
    bool any = false;

    void add(Point p)
    {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
        any = true;
    }
    Rect rect() const { return any ? Rect {{x0, y0}, {x1 - x0, y1 - y0}} : Rect::null(); }
};

struct TightBoundsVisitor {
    BoxAccumulator box;

    void beginSubpath(Point start) { box.add(start); }
    void segment(const detail::Segment& segment)
    {
        box.add(segment.end());
        std::array<double, 2> parameters {};
        for (int axis = 0; axis < 2; ++axis) {
            const int count = detail::extremaParameters(segment, axis, parameters);
            for (int i = 0; i < count; ++i)
                box.add(detail::evaluate(segment, parameters[static_cast<std::size_t>(i)]));
        }
    }
    void endSubpath(bool, Point, Point) { }
};

} // namespace

GraphicsPath::GraphicsPath() = default;

GraphicsPath::GraphicsPath(std::shared_ptr<const std::vector<PathElement>> elements)
    : m_elements(std::move(elements))
{
}

std::span<const PathElement> GraphicsPath::elements() const
{
    return m_elements ? std::span<const PathElement>(*m_elements)
                      : std::span<const PathElement>(emptyElements());
}

GraphicsPath GraphicsPath::transformed(const AffineTransform& transform) const
{
    if (transform.isIdentity())
        return *this;
    auto elements
        = std::make_shared<std::vector<PathElement>>(this->elements().begin(), this->elements().end());
    for (PathElement& element : *elements) {
        const std::size_t count = PathElement::pointCount(element.type);
        for (std::size_t i = 0; i < count; ++i)
            element.points[i] = transform.apply(element.points[i]);
    }
    return GraphicsPath(std::move(elements));
}

Rect GraphicsPath::boundingBox() const
{
    BoxAccumulator box;
    for (const PathElement& element : elements()) {
        for (const Point& point : element.usedPoints())
            box.add(point);
    }
    return box.rect();
}

Rect GraphicsPath::pathBoundingBox() const
{
    TightBoundsVisitor visitor;
    detail::walkSubpaths(elements(), visitor);
    return visitor.box.rect();
}

bool GraphicsPath::contains(Point point, FillRule rule) const
{
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return false;
    detail::WindingVisitor visitor {point};
    detail::walkSubpaths(elements(), visitor);
    return rule == FillRule::nonZero ? visitor.winding != 0 : (visitor.crossings % 2) != 0;
}

std::string GraphicsPath::description() const
{
    std::string text;
    for (const PathElement& element : elements()) {
        if (!text.empty())
            text += ' ';
        switch (element.type) {
        case PathElement::Type::moveTo:
            text += 'M';
            break;
        case PathElement::Type::lineTo:
            text += 'L';
            break;
        case PathElement::Type::quadCurveTo:
            text += 'Q';
            break;
        case PathElement::Type::curveTo:
            text += 'C';
            break;
        case PathElement::Type::closeSubpath:
            text += 'Z';
            break;
        }
        for (const Point& point : element.usedPoints()) {
            text += ' ';
            detail::appendNumber(text, point.x);
            text += ' ';
            detail::appendNumber(text, point.y);
        }
    }
    return text;
}

bool operator==(const GraphicsPath& a, const GraphicsPath& b)
{
    if (a.m_elements == b.m_elements)
        return true;
    const auto ea = a.elements();
    const auto eb = b.elements();
    return std::equal(ea.begin(), ea.end(), eb.begin(), eb.end());
}

std::size_t GraphicsPath::hash() const
{
    std::size_t seed = elements().size();
    for (const PathElement& element : elements())
        hashCombine(seed, std::hash<PathElement> {}(element));
    return seed;
}

} // namespace platform
