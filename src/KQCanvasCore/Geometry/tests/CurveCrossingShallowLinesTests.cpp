#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/CurveCrossingShallowLines.h"
#include "platform/graphics/Point.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace KQCanvasCore {
namespace {

using platform::Point;

constexpr double lineTolerance = 1e-6;

// A endingStroke of a logo ends on the ringChord of a ring at a sine of 3.8e-4 and parts from it slowly.
const CubicSegment endingStroke
    = CubicSegment::line({59.865625000000009, 34.196874999999999}, {34.587500000000006, 59.456249999999997});
const CubicSegment ringChord
    = CubicSegment::line({50.378125000000004, 43.68437500000001}, {73.370329689218906, 20.692170310781091});

// The stretch from the end on the other line to where they part: both places lie on both
// segments within the lineTolerance, the first at the end, the second about the lineTolerance over the
// sine along, whichever of the two the end belongs to.
TEST(ShallowLinesMeeting, GivesTheStretchFromTheEndOnTheOtherToWhereTheyPart)
{
    for (auto [a, b] : {std::pair {endingStroke, ringChord}, std::pair {ringChord, endingStroke},
             std::pair {endingStroke.reversed(), ringChord}}) {
        const auto meeting = CrossingSearch::shallowLinesMeeting(a, b, lineTolerance);
        ASSERT_TRUE(meeting.has_value());
        ASSERT_EQ(meeting->size(), 2U);
        // The endingStroke's start is the end on the ringChord.
        const Point end = endingStroke.start;
        for (const CurveCrossing& crossing : *meeting) {
            EXPECT_EQ(crossing.point, a.point(crossing.t1));
            EXPECT_LT(platform::distance(a.point(crossing.t1), b.point(crossing.t2)), lineTolerance);
        }
        EXPECT_LT(platform::distance((*meeting)[0].point, end), lineTolerance);
        const double along = platform::distance((*meeting)[1].point, end);
        EXPECT_GT(along, 1.5e-3);
        EXPECT_LT(along, 3e-3);
    }
}

// Every other case is left to the subdivision: no end within the lineTolerance, two ends within it
// (lines running together), an end near the other's end, a shared end, a far end only just clear.
TEST(ShallowLinesMeeting, LeavesEveryOtherCaseToTheSubdivision)
{
    const Point up {0, 0.3 * lineTolerance};
    struct Case {
        const char* name;
        CubicSegment a;
        CubicSegment b;
    };
    const Case cases[] {
        {"no end within the lineTolerance",
            CubicSegment::line({0, 5 * lineTolerance}, {10, 5 * lineTolerance + 1e-4}),
            CubicSegment::line({-1, 0}, {11, 0})},
        {"collinear, overlapping", CubicSegment::line({2, 0}, {8, 0}), CubicSegment::line({0, 0}, {10, 0})},
        {"the end at the other's end", CubicSegment::line(Point {10, 0} + up, {20, 0.01}),
            CubicSegment::line({0, 0}, {10, 0})},
        {"a shared end", CubicSegment::line({5, 0}, {15, 0.01}), CubicSegment::line({5, 0}, {0, 0.001})},
        {"the far end only just clear", CubicSegment::line({5, 0}, {6, 1.5 * lineTolerance}),
            CubicSegment::line({0, 0}, {10, 0})},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(CrossingSearch::shallowLinesMeeting(c.a, c.b, lineTolerance).has_value()) << c.name;
        EXPECT_FALSE(CrossingSearch::shallowLinesMeeting(c.b, c.a, lineTolerance).has_value()) << c.name;
    }
}

} // namespace
} // namespace KQCanvasCore
