#include "OrvaneCore/Geometry/RectSides.h"

#include <gtest/gtest.h>
#include <limits>

namespace OrvaneCore {
namespace {

using platform::Point;
using platform::Rect;

// The sides stand in for Rect::contains in the crossing survey and the winding analysis, so they
// must answer alike on edges, corners, empty and null rectangles and points that are not numbers.
TEST(RectSides, ContainsAsTheRectangleDoes)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Rect rects[] {Rect::make(0, 0, 2, 1), Rect::make(2, 1, -2, -1), Rect::make(0, 0, 0, 1),
        Rect::make(0, 0, 2, 0), Rect::null(), Rect::make(-1e-9, -1e-9, 2e-9, 2e-9)};
    const Point points[] {{0, 0}, {2, 1}, {1, 0.5}, {2, 0.5}, {1, 1}, {0, 1}, {-1e-12, 0.5}, {1, -1e-12},
        {0, 0.5}, {1e-9, 1e-9}, {nan, 0.5}, {1, nan}, {5, 5}};
    for (const Rect& rect : rects) {
        const RectSides sides = RectSides::of(rect);
        for (const Point p : points)
            EXPECT_EQ(sides.contains(p), rect.contains(p))
                << rect.origin.x << ", " << rect.origin.y << " size " << rect.size.width << " x "
                << rect.size.height << " at " << p.x << ", " << p.y;
    }
}

} // namespace
} // namespace OrvaneCore
