#include "platform/graphics/PathElement.h"

#include "platform/graphics/HashCombine.h"

#include <algorithm>

namespace platform {

std::size_t PathElement::pointCount(Type type)
{
    switch (type) {
    case Type::moveTo:
    case Type::lineTo:
        return 1;
    case Type::quadCurveTo:
        return 2;
    case Type::curveTo:
        return 3;
    case Type::closeSubpath:
        return 0;
    }
    return 0;
}

std::optional<Point> PathElement::endPoint() const
{
    const std::size_t count = pointCount(type);
    if (count == 0)
        return std::nullopt;
    return points[count - 1];
}

bool operator==(const PathElement& a, const PathElement& b)
{
    if (a.type != b.type)
        return false;
    const auto pa = a.usedPoints();
    const auto pb = b.usedPoints();
    return std::equal(pa.begin(), pa.end(), pb.begin());
}

} // namespace platform

std::size_t std::hash<platform::PathElement>::operator()(const platform::PathElement& element) const noexcept
{
    std::size_t seed = static_cast<std::size_t>(element.type);
    for (const platform::Point& point : element.usedPoints())
        platform::hashCombine(seed, std::hash<platform::Point> {}(point));
    return seed;
}
