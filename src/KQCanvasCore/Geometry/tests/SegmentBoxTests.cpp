// The kit's box: overlap closed on every side (in the scalar form and in the crossing search's form
// that compares both axes at once), containment leaving out the upper edges, and the boxes of a
// segment holding its points.
#include "KQCanvasCore/Geometry/CurveCrossingPieces.h"
#include "KQCanvasCore/Geometry/SegmentBox.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <unordered_set>

namespace KQCanvasCore {
namespace {

TEST(SegmentBox, OverlapIsClosedAndBothFormsAgree)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const SegmentBox unit {0, 0, 1, 1};
    struct Case {
        SegmentBox other;
        bool overlaps;
    } cases[] {
        {{0.5, 0.5, 2, 2}, true},
        {{1, 0, 2, 1}, true}, // touching along an edge
        {{1, 1, 2, 2}, true}, // touching at a corner
        {{0.5, -1, 0.5, 2}, true}, // zero width, across
        {{1.0000001, 0, 2, 1}, false},
        {{0, 1.5, 1, 2}, false},
        {{-inf, -inf, inf, inf}, true},
        {{nan, 0, 1, 1}, false},
        {{0, 0, 1, nan}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unit.intersects(c.other), c.overlaps) << c.other.minX << " " << c.other.maxX;
        EXPECT_EQ(c.other.intersects(unit), c.overlaps);
        EXPECT_EQ(CrossingSearch::boxesOverlap(unit, c.other), c.overlaps);
        EXPECT_EQ(CrossingSearch::boxesOverlap(c.other, unit), c.overlaps);
    }
}

TEST(SegmentBox, ContainmentLeavesOutTheUpperEdges)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const SegmentBox box {0, 0, 2, 1};
    struct Case {
        platform::Point point;
        bool inside;
    } cases[] {
        {{0, 0}, true},
        {{1, 0.5}, true},
        {{2, 0.5}, false},
        {{1, 1}, false},
        {{-1e-12, 0.5}, false},
        {{nan, 0.5}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(box.contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
    EXPECT_TRUE(box.grown(0.5).contains({2, 1}));
    EXPECT_EQ(box.largestSide(), 2);
}

TEST(SegmentBox, BoxesOfASegmentHoldItsPoints)
{
    // A curve whose controls overshoot its ends: the exact box is smaller than the controls' box.
    const CubicSegment curve {{0, 0}, {-2, 3}, {5, 3}, {3, 0}};
    const SegmentBox exact = SegmentBox::of(curve);
    const SegmentBox controls = SegmentBox::ofControls(curve);
    EXPECT_EQ(controls, (SegmentBox {-2, 0, 5, 3}));
    EXPECT_GT(exact.minX, controls.minX);
    EXPECT_LT(exact.maxY, controls.maxY);
    for (int i = 0; i <= 64; ++i) {
        const platform::Point p = curve.point(i / 64.0);
        for (const SegmentBox& box : {exact.grown(1e-12), controls}) {
            EXPECT_GE(p.x, box.minX);
            EXPECT_LE(p.x, box.maxX);
            EXPECT_GE(p.y, box.minY);
            EXPECT_LE(p.y, box.maxY);
        }
    }
    // The crossing search's box of a piece is the same box, by its shortcut or by the bounds.
    EXPECT_EQ(CrossingSearch::boxOf(curve), exact);
    const CubicSegment flat {{0, 0}, {1, 0.1}, {2, 0.2}, {3, 0.3}};
    EXPECT_EQ(CrossingSearch::boxOf(flat), SegmentBox::of(flat));
    EXPECT_EQ(std::unordered_set<SegmentBox>({exact, exact, controls}).size(), 2u);
}

} // namespace
} // namespace KQCanvasCore
