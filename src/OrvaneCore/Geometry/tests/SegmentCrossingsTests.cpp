#include "OrvaneCore/Compile/tests/WindingTestSupport.h"
#include "OrvaneCore/Geometry/SegmentCrossings.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace OrvaneCore {
namespace {

using namespace WindingTestSupport;

Subpath open(Subpath subpath)
{
    subpath.isClosed = false;
    return subpath;
}

// A five-pointed star drawn in one stroke: every side crosses the two sides it does not touch.
Subpath pentagram(Point centre, double radius)
{
    std::vector<Point> points;
    for (int i = 0; i < 5; ++i) {
        const double angle = std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
        points.push_back(centre + Point {std::cos(angle), std::sin(angle)} * radius);
    }
    return polygon(points);
}

TEST(SegmentCrossingSurvey, JointsOfNeighbouringSegmentsAreNoCrossings)
{
    const Subpath square = polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    EXPECT_EQ(segmentCrossings({square}), CrossingSurvey {});
    // The last segment ends where the first starts: they are neighbours even on an open subpath.
    EXPECT_EQ(segmentCrossings({open(polygon({{0, 0}, {4, 0}, {2, 3}}))}), CrossingSurvey {});
    EXPECT_EQ(segmentCrossings({circle({0, 0}, 5)}), CrossingSurvey {});
    EXPECT_EQ(segmentCrossings({}), CrossingSurvey {});
}

TEST(SegmentCrossingSurvey, TouchOfSegmentsThatAreNotNeighboursIsRecorded)
{
    // The third side ends on the first one, in its middle.
    const Subpath subpath = polygon({{0, 0}, {2, 0}, {1, 1}, {1, 0}});
    const CrossingSurvey survey = segmentCrossings({subpath});
    ASSERT_EQ(survey.crossings.size(), 1u);
    EXPECT_NEAR(survey.crossings[0].point.x, 1, 1e-12);
    EXPECT_NEAR(survey.crossings[0].point.y, 0, 1e-12);
    EXPECT_EQ(survey.crossings[0].directionA, (Point {1, 0}));
    EXPECT_EQ(survey.crossings[0].directionB, (Point {0, -1}));
    EXPECT_EQ(survey.selfCrossingSubpaths, (std::set<std::size_t> {0}));
    EXPECT_FALSE(survey.hasRunAlong);
}

TEST(SegmentCrossingSurvey, FindsEveryCrossingOfAStarAndOfAFigureEight)
{
    const CrossingSurvey star = segmentCrossings({pentagram({0, 0}, 10)});
    EXPECT_EQ(star.crossings.size(), 5u);
    EXPECT_EQ(star.selfCrossingSubpaths, (std::set<std::size_t> {0}));

    const CrossingSurvey eight = segmentCrossings({figureEight({3, 4}, 10)});
    ASSERT_FALSE(eight.crossings.empty());
    for (const SegmentCrossing& crossing : eight.crossings) {
        EXPECT_NEAR(crossing.point.x, 3, 1e-6);
        EXPECT_NEAR(crossing.point.y, 4, 1e-6);
        EXPECT_NEAR(std::hypot(crossing.directionA.x, crossing.directionA.y), 1, 1e-12);
        EXPECT_NEAR(std::hypot(crossing.directionB.x, crossing.directionB.y), 1, 1e-12);
    }
    EXPECT_EQ(eight.selfCrossingSubpaths, (std::set<std::size_t> {0}));
}

TEST(SegmentCrossingSurvey, NeighbouringCurvesAreSearchedWhereTheyMayMeetAwayFromTheirJoint)
{
    struct Case {
        const char* name;
        Subpath subpath;
        std::size_t crossings;
    };
    // Leaving the joint at (10, 0) into opposite quadrants, the two curves of an S meet nowhere else.
    const CubicSegment lowerBend {{0, -6}, {4, -6}, {10, -4}, {10, 0}};
    const CubicSegment upperBend {{10, 0}, {10, 4}, {16, 6}, {20, 6}};
    // The first curve swings right past the joint and back: its controls straddle the joint, and
    // the second curve, rising from the joint, crosses it once on the way up.
    const CubicSegment hook {{0, 0}, {5, 10}, {15, 10}, {10, 0}};
    const CubicSegment riser {{10, 0}, {9, 4}, {11, 8}, {10, 12}};
    // Here the two leave the joint more than a right angle apart, but the first swings out past
    // the joint before coming back to it from below, and crosses the second on the way out.
    const CubicSegment swing {{0, 0}, {30, 10}, {8, -2}, {10, 0}};
    const CubicSegment climb {{10, 0}, {12, 2}, {12, 6}, {10, 10}};
    // The second curve runs back along the first, a hair above it: neighbours that double back
    // are spared their crossings, and running along is only recorded for curves that are not.
    const CubicSegment out {{0, 0}, {3, 2}, {7, 2}, {10, 0}};
    const CubicSegment back {{10, 0}, {7, 2.0004}, {3, 2.0004}, {0, 0.0005}};
    // Two curves closing a lens share both ends.
    const CubicSegment lensTop {{0, 0}, {3, 4}, {7, 4}, {10, 0}};
    const CubicSegment lensBottom {{10, 0}, {7, -4}, {3, -4}, {0, 0}};
    const Case cases[] = {
        {"S", Subpath {{lowerBend, upperBend}, false}, 0},
        {"hook", Subpath {{hook, riser}, false}, 1},
        {"swing", Subpath {{swing, climb}, false}, 1},
        {"doubling back", Subpath {{out, back}, false}, 0},
        {"lens", Subpath {{lensTop, lensBottom}, true}, 0},
    };
    for (const Case& c : cases) {
        const CrossingSurvey survey = segmentCrossings({c.subpath});
        EXPECT_EQ(survey.crossings.size(), c.crossings) << c.name;
        EXPECT_EQ(survey.selfCrossingSubpaths.size(), c.crossings == 0 ? 0u : 1u) << c.name;
        EXPECT_FALSE(survey.hasRunAlong) << c.name;
    }
    const CrossingSurvey hooked = segmentCrossings({cases[1].subpath});
    ASSERT_EQ(hooked.crossings.size(), 1u);
    EXPECT_NEAR(hooked.crossings[0].point.x, 10.13, 0.05);
    EXPECT_NEAR(hooked.crossings[0].point.y, 7.17, 0.05);
    const CrossingSurvey swung = segmentCrossings({cases[2].subpath});
    ASSERT_EQ(swung.crossings.size(), 1u);
    EXPECT_NEAR(swung.crossings[0].point.x, 11.46, 0.05);
    EXPECT_NEAR(swung.crossings[0].point.y, 3.44, 0.05);
}

TEST(SegmentCrossingSurvey, CrossingsBetweenSubpathsAreNotSelfCrossings)
{
    const CrossingSurvey survey = segmentCrossings({circle({0, 0}, 5), circle({6, 0}, 5)});
    EXPECT_EQ(survey.crossings.size(), 2u);
    EXPECT_TRUE(survey.selfCrossingSubpaths.empty());
    EXPECT_FALSE(survey.hasRunAlong);
}

TEST(SegmentCrossingSurvey, IdenticalCurvesRunAlongWithoutCrossing)
{
    const CubicSegment curve {{0, 0}, {1, 3}, {3, 3}, {4, 0}};
    const CrossingSurvey survey = segmentCrossings({Subpath {{curve}, false}, Subpath {{curve}, false}});
    EXPECT_TRUE(survey.hasRunAlong);
    EXPECT_TRUE(survey.crossings.empty());
    EXPECT_TRUE(survey.selfCrossingSubpaths.empty());
}

TEST(SegmentPairCrossings, StraightSegments)
{
    const auto line = CubicSegment::line;
    struct Case {
        const char* name;
        CubicSegment a;
        CubicSegment b;
        std::size_t count;
    };
    const Case cases[] = {
        {"crossing", line({0, 0}, {2, 2}), line({0, 2}, {2, 0}), 1},
        {"parallel", line({0, 0}, {2, 0}), line({0, 1}, {2, 1}), 0},
        {"collinear overlap", line({0, 0}, {2, 0}), line({1, 0}, {3, 0}), 0},
        {"zero length on the other", line({1, 1}, {1, 1}), line({0, 0}, {2, 2}), 0},
        {"apart", line({0, 0}, {1, 1}), line({3, 0}, {4, -1}), 0},
        {"end on end", line({0, 0}, {1, 1}), line({1, 1}, {2, 0}), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pairCrossings(c.a, c.b, false).size(), c.count) << c.name;

    const auto crossing = pairCrossings(line({0, 0}, {2, 2}), line({0, 2}, {2, 0}), false).front();
    EXPECT_NEAR(crossing.point.x, 1, 1e-12);
    EXPECT_NEAR(crossing.point.y, 1, 1e-12);
    EXPECT_NEAR(crossing.directionA.x, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(crossing.directionB.y, -std::sqrt(0.5), 1e-12);
}

TEST(SegmentPairCrossings, StraightAgainstCurveKeepsTheOrderOfTheSegments)
{
    const CubicSegment curve {{0, 0}, {0, 4}, {4, 4}, {4, 0}};
    const CubicSegment line = CubicSegment::line({-1, 1}, {5, 1});
    const auto lineFirst = pairCrossings(line, curve, false);
    const auto curveFirst = pairCrossings(curve, line, false);
    ASSERT_EQ(lineFirst.size(), 2u);
    ASSERT_EQ(curveFirst.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(lineFirst[i].point, curveFirst[i].point);
        EXPECT_EQ(lineFirst[i].directionA, (Point {1, 0}));
        EXPECT_EQ(curveFirst[i].directionB, (Point {1, 0}));
        EXPECT_EQ(lineFirst[i].directionB, curveFirst[i].directionA);
        EXPECT_NEAR(lineFirst[i].point.y, 1, 1e-9);
    }
    // Rising on the way up, falling on the way down.
    EXPECT_GT(lineFirst[0].directionB.y, 0);
    EXPECT_LT(lineFirst[1].directionB.y, 0);
}

TEST(SegmentPairCrossings, CurvesThatOverlapHaveNoCrossing)
{
    const CubicSegment a {{0, 0}, {1, 3}, {3, -3}, {4, 0}};
    const CubicSegment b {{0, 1}, {1, -3}, {3, 3}, {4, 1}};
    const auto crossings = pairCrossings(a, b, false);
    EXPECT_FALSE(crossings.empty());
    for (const auto& crossing : crossings) {
        EXPECT_NEAR(std::hypot(crossing.directionA.x, crossing.directionA.y), 1, 1e-12);
        EXPECT_NEAR(std::hypot(crossing.directionB.x, crossing.directionB.y), 1, 1e-12);
    }
    EXPECT_TRUE(pairCrossings(a, b, true).empty());
}

TEST(LineCurveCrossings, TangentLineGivesOneHit)
{
    // The curve's highest point, (2, 1) at t = 0.5, touches the line.
    const CubicSegment curve {{0, 0}, {0, 4.0 / 3}, {4, 4.0 / 3}, {4, 0}};
    const auto hits = lineCurveCrossings(CubicSegment::line({-2, 1}, {6, 1}), curve);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].point.x, 2, 1e-9);
    EXPECT_NEAR(hits[0].curveParameter, 0.5, 1e-9);
    EXPECT_NEAR(hits[0].lineParameter, 0.5, 1e-9);
}

TEST(LineCurveCrossings, HitsOutsideTheLineOrOfADegenerateLineAreDropped)
{
    const CubicSegment curve {{0, 0}, {0, 4}, {4, 4}, {4, 0}};
    // The curve crosses y = 1 near x = 0.2 and x = 3.8; the line reaches only x = 2.
    const auto hits = lineCurveCrossings(CubicSegment::line({-1, 1}, {2, 1}), curve);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_LT(hits[0].point.x, 1);
    EXPECT_NEAR(hits[0].lineParameter, (hits[0].point.x + 1) / 3, 1e-9);
    EXPECT_TRUE(lineCurveCrossings(CubicSegment::line({1, 1}, {1, 1}), curve).empty());
    // A curve ending on the line: the root at the breakpoint is found once.
    EXPECT_EQ(lineCurveCrossings(CubicSegment::line({-1, 0}, {5, 0}), curve).size(), 2u);
}

TEST(LineCurveCrossings, CurveWithTwoTurningPointsCrossesThrice)
{
    // y = 0 at three parameters between the turning points and ends; x runs evenly from 0 to 3.
    const CubicSegment curve {{0, -1}, {1, 3}, {2, -3}, {3, 1}};
    const auto hits = lineCurveCrossings(CubicSegment::line({-1, 0}, {4, 0}), curve);
    ASSERT_EQ(hits.size(), 3u);
    for (std::size_t i = 0; i < hits.size(); ++i) {
        EXPECT_NEAR(hits[i].point.y, 0, 1e-9);
        EXPECT_NEAR(hits[i].point.x, 3 * hits[i].curveParameter, 1e-9);
        if (i > 0) {
            EXPECT_LT(hits[i - 1].curveParameter, hits[i].curveParameter);
        }
    }
}

TEST(CurveRunsAlong, NeedsThreeNearbySamples)
{
    const CubicSegment curve {{0, 0}, {1, 3}, {3, 3}, {4, 0}};
    const auto [firstHalf, secondHalf] = curve.split(0.5);
    EXPECT_TRUE(curveRunsAlong(curve, curve));
    EXPECT_TRUE(curveRunsAlong(firstHalf, curve));
    // Only the first half of the whole curve lies along the piece.
    EXPECT_TRUE(curveRunsAlong(curve, firstHalf));
    const CubicSegment shifted {{0, 0.01}, {1, 3.01}, {3, 3.01}, {4, 0.01}};
    EXPECT_FALSE(curveRunsAlong(shifted, curve));
    // The halves meet at one point only.
    EXPECT_FALSE(curveRunsAlong(firstHalf, secondHalf));
}

TEST(CurveRunsAlong, DecidesByDistanceJustInsideAndOutsideTheReach)
{
    // A diagonal's control box holds every shifted copy, so only the distance can decide; a flat
    // curve's box is left behind by a copy shifted further than the reach.
    const CubicSegment diagonal {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    const CubicSegment flat {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    const CubicSegment bend {{0, 0}, {0, 3}, {0, 3}, {3, 3}};
    const double across = 1 / std::sqrt(2.0);
    const auto shifted = [](const CubicSegment& s, double dx, double dy) {
        const platform::Point by {dx, dy};
        return CubicSegment {s.start + by, s.control1 + by, s.control2 + by, s.end + by};
    };
    struct Case {
        CubicSegment a;
        const CubicSegment& b;
        bool runsAlong;
    };
    const Case cases[] {
        {shifted(diagonal, -0.00099 * across, 0.00099 * across), diagonal, true},
        {shifted(diagonal, -0.00101 * across, 0.00101 * across), diagonal, false},
        {shifted(flat, 0, 0.00099), flat, true},
        {shifted(flat, 0, -0.00099), flat, true},
        {shifted(flat, 0, 0.00101), flat, false},
        {shifted(flat, 0, 0.0019), flat, false},
        // A bend's control hull leaves the corner of its box empty: a line across that corner lies
        // in the box but far from the curve, while a copy of the bend moved by less than the reach
        // still runs along it.
        {CubicSegment::line({0.5, 0}, {3, 2.5}), bend, false},
        {shifted(bend, 0.0009, 0), bend, true},
        // A sliver just beyond an end, as neighbours leave at a joint: near enough to the end
        // itself, or not near enough to any point of the curve.
        {CubicSegment::line({-0.00095, 0.0001}, {-0.00005, 0.0001}), flat, true},
        {CubicSegment::line({3.0009, -0.0003}, {3.0001, 0.0003}), flat, true},
        {CubicSegment::line({-0.0019, 0.0002}, {-0.00105, 0.0002}), flat, false},
        {CubicSegment::line({-0.0002, 0.00102}, {-0.0002, 0.0019}), flat, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(curveRunsAlong(c.a, c.b), c.runsAlong) << c.a.start.x << ", " << c.a.start.y;
}

} // namespace
} // namespace OrvaneCore
