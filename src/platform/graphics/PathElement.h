// One element of a path (a move, line, quadratic, cubic or close) with the points it uses.
#pragma once

#include "platform/graphics/Point.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>

namespace platform {

struct PathElement {
    enum class Type { moveTo, lineTo, quadCurveTo, curveTo, closeSubpath };

    Type type = Type::moveTo;
    // moveTo, lineTo: points[0] is the end. quadCurveTo: points[0] control, points[1] end.
    // curveTo: points[0], points[1] controls, points[2] end. closeSubpath: none. Unused points
    // are (0, 0).
    std::array<Point, 3> points {};

    static std::size_t pointCount(Type type);
    std::span<const Point> usedPoints() const { return {points.data(), pointCount(type)}; }
    // The element's end point; none for closeSubpath.
    std::optional<Point> endPoint() const;

    friend bool operator==(const PathElement& a, const PathElement& b);
};

} // namespace platform

template<> struct std::hash<platform::PathElement> {
    std::size_t operator()(const platform::PathElement& element) const noexcept;
};
