// The crossings of the ray from a point towards increasing x with lines and cubic curves, counted
// as GraphicsPath::contains counts those of its segments (half-open ends, chords for curves wholly
// to the right, bisection on y-monotone pieces), so that an index which asks only some of a path's
// segments about a point answers exactly as the whole path does.
#pragma once

#include "platform/graphics/Point.h"

#include <array>

namespace platform {

class RayCrossings {
public:
    explicit RayCrossings(Point point)
        : m_point(point)
    {
    }

    void line(Point from, Point to);
    // The cubic Bézier curve from points[0] through the controls points[1] and points[2] to
    // points[3].
    void cubic(const std::array<Point, 4>& points);

    // +1 for each crossing upwards, -1 for each downwards.
    int winding() const { return m_winding; }
    int crossings() const { return m_crossings; }

private:
    Point m_point;
    int m_winding = 0;
    int m_crossings = 0;
};

} // namespace platform
