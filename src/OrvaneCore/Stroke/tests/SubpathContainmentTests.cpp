/*
 * Checks the analysis of how subpaths wind and nest: which ones to reverse, where to sample
 * coverage, which contours pair up, and when a combined fill equals a union. Expected results are
 * mostly written out by hand as one flag or group entry per subpath. The containment and
 * combined-fill tables are also run through a raster oracle over a fixed square, so the analysis
 * and the table have to agree with an independent measurement.
 */
#include "OrvaneCore/Compile/tests/WindingTestSupport.h"
#include "OrvaneCore/Stroke/PerWeightPathUtilities.h"
#include "OrvaneCore/Stroke/SubpathContainment.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>

namespace OrvaneCore {
namespace {

using namespace WindingTestSupport;
using Flags = std::optional<std::vector<bool>>;

constexpr Turn ccw = Turn::counterClockwise;
constexpr Turn cw = Turn::clockwise;

// Spans -12 to 12 on both axes. Shapes given to the raster oracle have to fit inside; the circles
// in its tables reach 10 from the origin at the farthest.
const platform::Rect world = platform::Rect::make(-12, -12, 24, 24);

Subpath pentagram(Point centre, double radius)
{
    std::vector<Point> points;
    for (int i = 0; i < 5; ++i) {
        // Each step turns 144 degrees, so five steps make 720 degrees: the outline goes round
        // counter-clockwise twice and the middle has winding 2, while the points of the star have
        // 1.
        const double angle = std::numbers::pi / 2 + i * 4 * std::numbers::pi / 5;
        points.push_back(centre + Point {std::cos(angle), std::sin(angle)} * radius);
    }
    return polygon(points);
}

// The expected value holds one flag per subpath, true meaning that it is to be reversed. It is
// nullopt when no choice of flags works, as with a figure-eight: its lobes share one subpath, so
// reversing it swaps their signs and still leaves one negative.
struct ContainmentCase {
    const char* name;
    std::vector<Subpath> subpaths;
    Flags expected;
};

std::vector<ContainmentCase> containmentCases()
{
    return {
        {"circle counter-clockwise", {circle({0, 0}, 8, ccw)}, std::vector {false}},
        {"circle clockwise", {circle({0, 0}, 8, cw)}, std::vector {true}},
        {"figure-eight with opposite lobes", {figureEight({0, 0}, 9)}, std::nullopt},
        {"star winding twice in its centre", {pentagram({0, 0}, 10)}, std::vector {false}},
        {"star drawn clockwise", {reversed(pentagram({0, 0}, 10))}, std::vector {true}},
        {"ring, outer positive", {circle({0, 0}, 9, ccw), circle({0, 0}, 5, cw)}, std::vector {false, false}},
        {"ring, both reversed", {circle({0, 0}, 9, cw), circle({0, 0}, 5, ccw)}, std::vector {true, true}},
        {"nested circles of one direction, negative", {circle({0, 0}, 9, cw), circle({0, 0}, 5, cw)},
            std::vector {true, true}},
        {"ring with an island", {circle({0, 0}, 10, ccw), circle({0, 0}, 7, cw), circle({0, 0}, 3, ccw)},
            std::vector {false, false, false}},
        {"separate circles of both directions", {circle({-6, 0}, 4, ccw), circle({6, 0}, 4, cw)},
            std::vector {false, true}},
        {"overlapping circles of opposite direction", {circle({-3, 0}, 6, ccw), circle({3, 0}, 6, cw)},
            std::nullopt},
        {"overlapping circles, both negative", {circle({-3, 0}, 6, cw), circle({3, 0}, 6, cw)},
            std::vector {true, true}},
    };
}

// Every assignment of flags to at most four subpaths.
std::vector<std::vector<bool>> everyAssignment(std::size_t count)
{
    std::vector<std::vector<bool>> result;
    // Bit i of the counter is the flag of subpath i, so a count of 2 gives {false, false}, {true,
    // false}, {false, true}, {true, true}. A count of 0 gives a single empty assignment.
    for (unsigned bits = 0; bits < (1u << count); ++bits) {
        std::vector<bool> flags;
        for (std::size_t i = 0; i < count; ++i)
            flags.push_back((bits >> i) & 1);
        result.push_back(flags);
    }
    return result;
}

TEST(SubpathContainment, NoSubpathsGiveAnEmptyListNotNothing)
{
    // An engaged optional holding an empty list differs from nullopt, which is the answer for
    // shapes that no reversal can put right.
    EXPECT_EQ(subpathContainment({}), Flags {std::vector<bool> {}});
}

TEST(SubpathContainment, TableAgreesWithTheRasterOracle)
{
    for (const ContainmentCase& c : containmentCases()) {
        SCOPED_TRACE(c.name);
        const Flags flags = subpathContainment(c.subpaths);
        EXPECT_EQ(flags, c.expected);
        if (flags) {
            // Tests the returned flags by their effect, so a wrong entry in the table cannot pass
            // merely because the analysis makes the same mistake.
            EXPECT_TRUE(rewindingKeepsCoverage(c.subpaths, *flags, world));
        } else {
            // Nothing is the right answer only when no rewinding at all would do.
            for (const auto& candidate : everyAssignment(c.subpaths.size()))
                EXPECT_FALSE(rewindingKeepsCoverage(c.subpaths, candidate, world));
        }
    }
}

TEST(SubpathContainment, OracleSeesTheFaultsTheAnalysisAvoids)
{
    // Guards the oracle itself: the plain ring as drawn is fine, turning only its hole fills it,
    // and a lone clockwise circle winds negatively.
    const std::vector<Subpath> ring {circle({0, 0}, 9, ccw), circle({0, 0}, 5, cw)};
    EXPECT_TRUE(rewindingKeepsCoverage(ring, {false, false}, world));
    // With the hole turned as well, its area has winding 1 + 1 = 2 where the drawn ring has 1 - 1
    // = 0.
    EXPECT_FALSE(rewindingKeepsCoverage(ring, {false, true}, world));
    EXPECT_FALSE(rewindingKeepsCoverage({circle({0, 0}, 8, cw)}, {false}, world));
}

TEST(DepthParityReversals, AlternateTheDirectionByNestingDepth)
{
    EXPECT_TRUE(depthParityReversals({}).empty());
    EXPECT_EQ(
        depthParityReversals({circle({-6, 0}, 4, ccw), circle({6, 0}, 4, cw)}), (std::vector {false, true}));
    // The inner circle lies at depth 1 and has to run against the outer one, so it is flagged
    // although both start out counter-clockwise.
    EXPECT_EQ(
        depthParityReversals({circle({0, 0}, 9, ccw), circle({0, 0}, 5, ccw)}), (std::vector {false, true}));
    // The empty subpath keeps its place with a false flag, so flags still line up with subpath
    // indices. The inner circle is already clockwise, as depth 1 requires, and only the outer one
    // is turned.
    EXPECT_EQ(depthParityReversals({circle({0, 0}, 9, cw), Subpath {}, circle({0, 0}, 5, cw)}),
        (std::vector {true, false, false}));
}

TEST(WindingSums, NegateTheFlaggedSubpaths)
{
    // Each sample lists the subpaths that contribute winding there, as index and amount. A sample
    // without hits sums to 0.
    const std::vector<std::vector<SubpathHit>> samples {{{0, 1}, {1, -1}}, {}, {{1, 2}}, {{0, -1}}};
    EXPECT_EQ(windingSums({false, false}, samples), (std::vector {0, 0, 2, -1}));
    // Flagging subpath 1 turns the first sample from 1 - 1 = 0 into 1 + 1 = 2, and the third from
    // 2 into -2.
    EXPECT_EQ(windingSums({false, true}, samples), (std::vector {2, 0, -2, -1}));
    // The flag list may be shorter than the subpaths: subpath 1 has no flag here and counts as
    // drawn, giving -1 - 1 = -2 for the first sample.
    EXPECT_EQ(windingSums({true}, samples), (std::vector {-2, 0, 2, 1}));
}

TEST(CoverageSamples, SimpleDenseAndAroundCrossings)
{
    // Two sides of equal length tie: the earlier one is sampled.
    const Subpath rectangle = polygon({{0, 0}, {4, 0}, {4, 2}, {0, 2}});
    const auto simple = coverageSamples({rectangle, Subpath {}}, {}, false);
    // The simple mode takes one pair for the rectangle, 0.01 to either side of the middle of its
    // bottom edge, and nothing for the empty subpath.
    ASSERT_EQ(simple.size(), 2u);
    EXPECT_NEAR(simple[0].x, 2, 1e-12);
    EXPECT_NEAR(simple[0].y, 0.01, 1e-12);
    EXPECT_NEAR(simple[1].y, -0.01, 1e-12);

    // Dense mode takes three places on each of the four sides, with a sample on both sides of the
    // line at each place.
    EXPECT_EQ(coverageSamples({rectangle}, {}, true).size(), 4u * 3 * 2);

    // A segment of zero length gives no samples.
    const Subpath withPoint {{CubicSegment::line({0, 0}, {0, 0}), CubicSegment::line({0, 0}, {1, 0})}, true};
    EXPECT_EQ(coverageSamples({withPoint}, {}, true).size(), 6u);

    // A crossing point and the directions of the two segments through it. The four samples step
    // 0.01 forwards or backwards along both, which puts one in each sector around the crossing.
    const SegmentCrossing crossing {{1, 1}, {1, 0}, {0, 1}};
    const auto around = coverageSamples({}, {crossing}, false);
    ASSERT_EQ(around.size(), 4u);
    const std::vector<Point> expected {{1.01, 1.01}, {1.01, 0.99}, {0.99, 1.01}, {0.99, 0.99}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(around[i].x, expected[i].x, 1e-12);
        EXPECT_NEAR(around[i].y, expected[i].y, 1e-12);
    }
}

TEST(OppositeWindingNesting, PairsAnOuterContourWithTheHoleAfterIt)
{
    using Groups = std::vector<std::vector<std::size_t>>;
    EXPECT_EQ(oppositeWindingNesting({}), Groups {});
    EXPECT_EQ(
        oppositeWindingNesting({circle({0, 0}, 9, ccw), circle({0, 0}, 5, cw), circle({20, 0}, 3, ccw)}),
        (Groups {{0, 1}, {2}}));
    // Same direction, or the hole first: no pair.
    EXPECT_EQ(oppositeWindingNesting({circle({0, 0}, 9, ccw), circle({0, 0}, 5, ccw)}), (Groups {{0}, {1}}));
    EXPECT_EQ(oppositeWindingNesting({circle({0, 0}, 5, cw), circle({0, 0}, 9, ccw)}), (Groups {{0}, {1}}));
    // Only neighbours pair: the hole after a separate circle stays alone.
    EXPECT_EQ(
        oppositeWindingNesting({circle({0, 0}, 9, ccw), circle({20, 0}, 3, ccw), circle({0, 0}, 5, cw)}),
        (Groups {{0}, {1}, {2}}));
    // An empty subpath forms a group of its own and does not act as an outer contour for what
    // follows.
    EXPECT_EQ(oppositeWindingNesting({Subpath {}, circle({0, 0}, 5, cw)}), (Groups {{0}, {1}}));
}

TEST(OppositeWindingNesting, HolePokingOutByOneSegmentMiddleIsNotPaired)
{
    const Subpath outer = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // A clockwise hole, first wholly inside.
    Subpath hole = reversed(polygon({{2, 2}, {8, 2}, {8, 8}, {2, 8}}));
    EXPECT_EQ(oppositeWindingNesting({outer, hole}), (std::vector<std::vector<std::size_t>> {{0, 1}}));
    // Its right side, from (8, 8) down to (8, 2), bows out to x = 12.5 in the middle.
    hole.segments[2] = {{8, 8}, {14, 7}, {14, 3}, {8, 2}};
    // All four corners of the hole are still inside the square, so only a check that looks along
    // the segment can notice the bulge. This makes sure that the curve really leaves the outer
    // contour.
    ASSERT_GT(hole.segments[2].point(0.5).x, 10);
    EXPECT_EQ(oppositeWindingNesting({outer, hole}), (std::vector<std::vector<std::size_t>> {{0}, {1}}));
}

TEST(CombinedFillMatchesUnion, AgreesWithTheRasterOracle)
{
    const auto asPath = [](Subpath s) { return Path {{std::move(s)}, KQCanvasCore::FillRule::nonZero}; };
    struct Case {
        const char* name;
        std::vector<Path> paths;
        bool expected;
    };
    // The combined fill differs from the union where windings cancel. The reversed disc of radius
    // 7 meets the ring between radius 5 and 7, where 1 - 1 = 0 loses coverage; circles that lie
    // apart never cancel, whatever their directions.
    const Case cases[] = {
        {"overlap of one direction", {asPath(circle({-3, 0}, 6, ccw)), asPath(circle({3, 0}, 6, ccw))}, true},
        {"overlap of opposite directions", {asPath(circle({-3, 0}, 6, ccw)), asPath(circle({3, 0}, 6, cw))},
            false},
        {"apart, opposite directions", {asPath(circle({-6, 0}, 4, ccw)), asPath(circle({6, 0}, 4, cw))},
            true},
        {"ring and a disc in its hole",
            {Path {{circle({0, 0}, 9, ccw), circle({0, 0}, 5, cw)}, KQCanvasCore::FillRule::nonZero},
                asPath(circle({0, 0}, 3, ccw))},
            true},
        {"ring and a reversed disc over its rim",
            {Path {{circle({0, 0}, 9, ccw), circle({0, 0}, 5, cw)}, KQCanvasCore::FillRule::nonZero},
                asPath(circle({0, 0}, 7, cw))},
            false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(combinedFillMatchesUnion(c.paths), c.expected);
        std::vector<Subpath> all;
        std::vector<Coverage> each;
        for (const Path& path : c.paths) {
            all.insert(all.end(), path.subpaths.begin(), path.subpaths.end());
            each.push_back(rasterCoverage(path.subpaths, world));
        }
        // The left side rasterises all subpaths together, so their windings add up; the right side
        // rasterises each path alone and merges the results. No difference has to mean exactly
        // what the table expects.
        EXPECT_EQ(solidDifferences(rasterCoverage(all, world), unionCoverage(each)) == 0, c.expected);
    }
    EXPECT_TRUE(combinedFillMatchesUnion({}));
    EXPECT_TRUE(combinedFillMatchesUnion({Path {}, Path {}}));
}

} // namespace
} // namespace OrvaneCore
