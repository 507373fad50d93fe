// Outline contours are matched across the masters, cut into line, arc and free edges and grouped
// into regions of an outer contour with the contours directly inside it.
#include "OrvaneCore/StrokeInference/StrokeGeometry.h"
#include "OrvaneCore/StrokeInference/StrokeRegion.h"
#include "OrvaneCore/StrokeInference/tests/StrokeInferenceTestSupport.h"

#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

using namespace StrokeInferenceTesting;

// A full turn from angle 0, with a negative sweep for clockwise. The closed flag is set by hand,
// since the arc helper is also used for open arcs.
Subpath circle(Point centre, double radius, bool clockwise = false)
{
    Subpath subpath = arcSubpath(centre, radius, 0, clockwise ? -2 * std::numbers::pi : 2 * std::numbers::pi);
    subpath.isClosed = true;
    return subpath;
}

// Uses one set of contours for all three masters, so they correspond by construction and a test
// sees just the grouping.
std::optional<std::vector<StrokeRegion>> regionsOf(const std::vector<Subpath>& subpaths)
{
    return StrokeRegion::regions(subpaths, subpaths, subpaths);
}

std::vector<std::vector<int>> indicesOf(const std::vector<StrokeRegion>& regions)
{
    std::vector<std::vector<int>> result;
    for (const auto& region : regions)
        result.push_back(region.subpathIndices);
    return result;
}

TEST(RegionAnalysis, ContainmentGroupsOuterContoursWithTheirDirectHoles)
{
    struct Case {
        const char* name;
        std::vector<Subpath> subpaths;
        std::vector<std::vector<int>> regions;
    };
    // The hole runs against the outer contour, as in a drawn ring.
    const Subpath outer = circle({50, 50}, 40);
    const Subpath hole = circle({50, 50}, 30, true);
    const Subpath island = circle({50, 50}, 10);
    // The outer contour leads its region's list even when it comes second in the input, hence {1,
    // 0}. The island lies inside the hole, not directly inside the outer contour, so it opens a
    // region of its own. In the last case the bar spans x = 60 to 90 while the circle ends at x =
    // 70, so about a third of it is inside.
    for (const Case& example : {Case {"ring, hole listed first", {hole, outer}, {{1, 0}}},
             Case {"two dots", {circle({10, 10}, 5), circle({40, 10}, 5)}, {{0}, {1}}},
             Case {"hole holding an island", {outer, hole, island}, {{0, 1}, {2}}},
             // Fewer than three quarters of the bar's samples lie inside the circle.
             Case {"partly inside",
                 {circle({50, 50}, 20),
                     polyline({{60, 45}, {90, 45}, {90, 55}, {60, 55}}, true).subpaths.front()},
                 {{0}, {1}}}}) {
        SCOPED_TRACE(example.name);
        const auto regions = regionsOf(example.subpaths);
        ASSERT_TRUE(regions);
        EXPECT_EQ(indicesOf(*regions), example.regions);
    }
}

TEST(RegionAnalysis, MastersThatDoNotCorrespondGiveNoRegions)
{
    const Subpath four = polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true).subpaths.front();
    // The same square with one extra point on its top side. The drawing is identical, so what
    // rules out the match is the segment count.
    const Subpath five = polyline({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, true).subpaths.front();
    EXPECT_FALSE(StrokeRegion::regions({four}, {four}, {five}));
    // Here the segments agree but one master has an additional contour.
    EXPECT_FALSE(StrokeRegion::regions({four}, {four, four}, {four}));
    // Empty input gives no value at all, not an empty list of regions.
    EXPECT_FALSE(StrokeRegion::regions({}, {}, {}));
}

TEST(RegionAnalysis, SegmentsAreClassifiedByTheirDistanceFromTheChord)
{
    struct Case {
        double offset;
        StrokeEdge::Kind kind;
    };
    for (const Case& example : {Case {0.05, StrokeEdge::Kind::line}, Case {0.07, StrokeEdge::Kind::arc}}) {
        // With both controls offset by d the curve rises 0.75 * d at its middle: 0.0375 for 0.05
        // and 0.0525 for 0.07. The two cases bracket the limit between a line and an arc.
        const CubicSegment segment {{0, 0}, {3, example.offset}, {7, example.offset}, {10, 0}};
        EXPECT_EQ(StrokeEdge::classify(segment, 4).kind, example.kind) << example.offset;
    }
    const CubicSegment quarter = arcSubpath({0, 0}, 10, 0, std::numbers::pi / 2).segments.front();
    const StrokeEdge arc = StrokeEdge::classify(quarter, 2);
    EXPECT_EQ(arc.kind, StrokeEdge::Kind::arc);
    EXPECT_NEAR(arc.radius, 10, 0.01);
    EXPECT_NEAR(arc.sweep, std::numbers::pi / 2, 0.01);
    // The second argument of classify is the segment's index in its contour; the edge keeps it so
    // that the same segment can be looked up in other masters.
    EXPECT_EQ(arc.segmentIndices, std::vector<int> {2});
    // Ten samples are nine steps with both ends included; the sample counts in the tests below
    // build on this.
    EXPECT_EQ(arc.samples.size(), 10u);
}

TEST(RegionAnalysis, FullCircleOfFourCubicsIsOneArc)
{
    const AnalysedSubpath analysed = AnalysedSubpath::analyse(circle({0, 0}, 10, true).segments, true);
    ASSERT_EQ(analysed.edges.size(), 1u);
    EXPECT_EQ(analysed.edges[0].kind, StrokeEdge::Kind::arc);
    EXPECT_NEAR(analysed.edges[0].sweep, -2 * std::numbers::pi, 0.01);
    // Four cubics of nine steps plus the closing point: 4 * 9 + 1 = 37. The points where two
    // cubics meet are stored once.
    EXPECT_EQ(analysed.samples.size(), 37u);
    // The clockwise circle shows in two signs, a negative sweep and a negative area.
    EXPECT_LT(analysed.signedArea, 0);
}

TEST(RegionAnalysis, NeighbouringLinesMergeOnlyWhenNearlyStraight)
{
    // The turns are in radians: 0.01 is about 0.6 degrees and still merges, 0.03 is about 1.7
    // degrees and does not.
    for (const auto& [turn, merges] : {std::pair {0.01, true}, std::pair {0.03, false}}) {
        const Point corner {10, 0};
        const Point end = corner + Point {std::cos(turn), std::sin(turn)} * 10;
        const auto edges
            = StrokeEdge::mergeAdjacent({StrokeEdge::classify(CubicSegment::line({0, 0}, corner), 0),
                                            StrokeEdge::classify(CubicSegment::line(corner, end), 1)},
                false);
        EXPECT_EQ(edges.size(), merges ? 1u : 2u) << turn;
    }
    // A line and a tangent arc never merge.
    const Subpath arc = arcSubpath({10, 10}, 10, -std::numbers::pi / 2, std::numbers::pi / 2);
    EXPECT_FALSE(StrokeEdge::merged(StrokeEdge::classify(CubicSegment::line({0, 0}, {10, 0}), 0),
        StrokeEdge::classify(arc.segments.front(), 1)));
}

TEST(RegionAnalysis, ClosedContourStartingInsideACornerArcMergesItAcrossTheSeam)
{
    // A rounded square that starts halfway round its first corner.
    const double r = 5;
    // The square spans 0 to 30 with corner radius 5. Its nine segments are half a corner, then
    // line and corner in turn, and the other half corner last. Joining the first and last leaves
    // four arcs and four lines, the eight edges expected below.
    std::vector<CubicSegment> segments;
    auto arc = [&](Point centre, double start, double sweep) {
        for (const auto& segment : arcSubpath(centre, r, start, sweep).segments)
            segments.push_back(segment);
    };
    const double quarter = std::numbers::pi / 2;
    arc({25, 5}, -quarter / 2, quarter / 2);
    segments.push_back(CubicSegment::line({30, 5}, {30, 25}));
    arc({25, 25}, 0, quarter);
    segments.push_back(CubicSegment::line({25, 30}, {5, 30}));
    arc({5, 25}, quarter, quarter);
    segments.push_back(CubicSegment::line({0, 25}, {0, 5}));
    arc({5, 5}, 2 * quarter, quarter);
    segments.push_back(CubicSegment::line({5, 0}, {25, 0}));
    arc({25, 5}, -quarter, quarter / 2);
    const AnalysedSubpath analysed = AnalysedSubpath::analyse(segments, true);
    ASSERT_EQ(analysed.edges.size(), 8u);
    EXPECT_EQ(analysed.edges.front().kind, StrokeEdge::Kind::arc);
    // Segment 8 comes before segment 0, so the indices follow the direction of the contour across
    // its seam. The two half corners add up to one quarter turn.
    EXPECT_EQ(analysed.edges.front().segmentIndices, (std::vector<int> {8, 0}));
    EXPECT_NEAR(analysed.edges.front().sweep, quarter, 0.01);
}

TEST(RegionAnalysis, EdgeSamplesFollowTheOtherMastersSegments)
{
    const Subpath regular = polyline({{0, 0}, {10, 0}, {10, 10}}, false).subpaths.front();
    const Subpath black = polyline({{0, 0}, {20, 0}, {20, 20}}, false).subpaths.front();
    const auto regions = StrokeRegion::regions({regular}, {regular}, {black});
    ASSERT_TRUE(regions);
    const auto& region = regions->front();
    StrokeEdge edge = region.analysed[0].edges[0];
    // Widened by hand to cover both segments, to test how samples of several segments are joined.
    edge.segmentIndices = {0, 1};
    auto samples = region.edgeSamples(edge, 0, 2);
    // Master 2 is the black one, so the points come from the contour of side 20. Two segments give
    // 2 * 9 + 1 = 19 samples, and the shared corner sits once, at index 9.
    ASSERT_EQ(samples.size(), 19u);
    EXPECT_EQ(samples.front(), (Point {0, 0}));
    EXPECT_EQ(samples[9], (Point {20, 0}));
    EXPECT_EQ(samples.back(), (Point {20, 20}));
    // An index past the master's segments is skipped.
    edge.segmentIndices = {1, 7};
    samples = region.edgeSamples(edge, 0, 2);
    // Just segment 1 contributes, starting at (20, 0).
    EXPECT_EQ(samples.size(), 9u);
    EXPECT_EQ(samples.front(), (Point {20, 0}));
}

TEST(RegionAnalysis, CircleFitNeedsThreePointsOffOneLine)
{
    EXPECT_FALSE(StrokeGeometry::fitCircle({{0, 0}, {1, 1}}));
    // Three points on one line have no finite circle through them, so the fit must report failure
    // instead of returning an enormous radius.
    EXPECT_FALSE(StrokeGeometry::fitCircle({{0, 0}, {1, 1}, {2, 2}}));
    const auto circle = StrokeGeometry::fitCircle({{10, 0}, {0, 10}, {-10, 0}, {0, -10}});
    ASSERT_TRUE(circle);
    EXPECT_NEAR(circle->radius, 10, 1e-9);
    EXPECT_NEAR(circle->centre.x, 0, 1e-9);
}

} // namespace
} // namespace OrvaneCore
