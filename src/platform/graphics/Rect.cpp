#include "platform/graphics/Rect.h"

#include "platform/graphics/AffineTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double largest = std::numeric_limits<double>::max();

} // namespace

Rect Rect::null()
{
    return Rect {{infinity, infinity}, {0, 0}};
}

Rect Rect::infinite()
{
    return Rect {{-largest / 2, -largest / 2}, {largest, largest}};
}

bool Rect::isInfinite() const
{
    const Rect reference = infinite();
    return origin == reference.origin && size == reference.size;
}

Rect Rect::standardized() const
{
    if (isNull())
        return null();
    return Rect {{minX(), minY()}, {width(), height()}};
}

Rect Rect::insetBy(double dx, double dy) const
{
    if (isNull())
        return null();
    Rect result = standardized();
    result.origin.x += dx;
    result.origin.y += dy;
    result.size.width -= 2 * dx;
    result.size.height -= 2 * dy;
    if (result.size.width < 0 || result.size.height < 0)
        return null();
    return result;
}

Rect Rect::offsetBy(double dx, double dy) const
{
    if (isNull())
        return null();
    Rect result = standardized();
    result.origin.x += dx;
    result.origin.y += dy;
    return result;
}

Rect Rect::unionWith(const Rect& other) const
{
    if (isNull())
        return other.standardized();
    if (other.isNull())
        return standardized();
    const double x0 = std::min(minX(), other.minX());
    const double y0 = std::min(minY(), other.minY());
    const double x1 = std::max(maxX(), other.maxX());
    const double y1 = std::max(maxY(), other.maxY());
    return Rect {{x0, y0}, {x1 - x0, y1 - y0}};
}

Rect Rect::intersection(const Rect& other) const
{
    if (isNull() || other.isNull())
        return null();
    const double x0 = std::max(minX(), other.minX());
    const double y0 = std::max(minY(), other.minY());
    const double x1 = std::min(maxX(), other.maxX());
    const double y1 = std::min(maxY(), other.maxY());
    if (!(x1 >= x0) || !(y1 >= y0))
        return null();
    return Rect {{x0, y0}, {x1 - x0, y1 - y0}};
}

bool Rect::intersects(const Rect& other) const
{
    return !intersection(other).isNull();
}

bool Rect::contains(Point point) const
{
    if (isEmpty())
        return false;
    return point.x >= minX() && point.x < maxX() && point.y >= minY() && point.y < maxY();
}

bool Rect::contains(const Rect& other) const
{
    return unionWith(other) == *this;
}

Rect Rect::applying(const AffineTransform& transform) const
{
    if (isNull() || isInfinite())
        return *this;
    const Point corners[] = {
        transform.apply(Point {minX(), minY()}),
        transform.apply(Point {maxX(), minY()}),
        transform.apply(Point {maxX(), maxY()}),
        transform.apply(Point {minX(), maxY()}),
    };
    double x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Point& corner : corners) {
        x0 = std::min(x0, corner.x);
        x1 = std::max(x1, corner.x);
        y0 = std::min(y0, corner.y);
        y1 = std::max(y1, corner.y);
    }
    return Rect {{x0, y0}, {x1 - x0, y1 - y0}};
}

Rect Rect::integral() const
{
    if (isNull())
        return null();
    const double x0 = std::floor(minX());
    const double y0 = std::floor(minY());
    return Rect {{x0, y0}, {std::ceil(maxX()) - x0, std::ceil(maxY()) - y0}};
}

bool operator==(const Rect& a, const Rect& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const Rect sa = a.standardized();
    const Rect sb = b.standardized();
    return sa.origin == sb.origin && sa.size == sb.size;
}

} // namespace platform

std::size_t std::hash<platform::Rect>::operator()(const platform::Rect& rect) const noexcept
{
    if (rect.isNull())
        return 0x6e756c6cU;
    const platform::Rect standard = rect.standardized();
    std::size_t seed = 0;
    platform::hashCombine(seed, std::hash<platform::Point> {}(standard.origin));
    platform::hashCombine(seed, std::hash<platform::Size> {}(standard.size));
    return seed;
}
