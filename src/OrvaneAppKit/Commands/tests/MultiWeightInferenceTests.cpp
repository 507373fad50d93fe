/*
 * Checks the two steps that group drawings by weight: reading a weight out of a file name, and
 * matching shapes and outlines across weights. The small builders at the top make nodes, closed
 * contours and filled snapshots, which the tests pass to the ink score, the shape correspondence,
 * the alignment of outlines to a reference weight, and interpolation. Builders give each node a
 * random identifier, so a test that expects equal identifiers proves they were carried over and
 * not equal by chance.
 */
#include "OrvaneAppKit/Commands/MultiWeightInference.h"
#include "OrvaneAppKit/Commands/WeightFilenameHint.h"

#include <cmath>
#include <gtest/gtest.h>

namespace OrvaneAppKit::MultiWeightInference {
namespace {

using KQCanvasPaths::PathNode;
using KQCanvasPaths::PathSubpath;
using platform::Point;

// A weight word or number counts only when a separator sets it apart, so "IconBold" and
// "blackboard" give nothing. The first match wins and only its own text goes: "Light-Bold" reads
// 300 and leaves "-Bold", while "arrow_wght100_Bold" loses the middle part and keeps "arrow_Bold".
// A bare number is held to a stricter rule than a tagged one: "icon-750" is refused but
// "arrow_wght950" is read as 950.
TEST(WeightFilenameHintTest, ReadsTheWeightAndStripsItsText)
{
    struct Case {
        const char* name;
        std::optional<WeightFilenameHint> hint;
    };
    const Case cases[] {
        {"icon_wght700", WeightFilenameHint {700, "icon"}},
        {"icon-Bold", WeightFilenameHint {700, "icon"}},
        {"IconBold", std::nullopt},
        {"icon-semibold", WeightFilenameHint {600, "icon"}},
        {"icon semi-bold", WeightFilenameHint {600, "icon"}},
        {"icon-ultralight", WeightFilenameHint {100, "icon"}},
        {"icon_thin", WeightFilenameHint {200, "icon"}},
        {"icon-700", WeightFilenameHint {700, "icon"}},
        {"icon-750", std::nullopt},
        {"icon 2000", std::nullopt},
        {"Light-Bold", WeightFilenameHint {300, "-Bold"}},
        {"arrow_wght100_Bold", WeightFilenameHint {100, "arrow_Bold"}},
        {"arrow_wght0700", std::nullopt},
        // The first of the three digits is 1 to 9.
        {"arrow_wght070", std::nullopt},
        {"arrow_wght950", WeightFilenameHint {950, "arrow"}},
        {"arrow.black.fill", WeightFilenameHint {900, "arrow.fill"}},
        {"blackboard", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WeightFilenameHint::from(c.name), c.hint) << c.name;
}

PathNode node(Point at, std::optional<Point> in = std::nullopt, std::optional<Point> out = std::nullopt)
{
    PathNode made;
    made.id = platform::UUID::random();
    made.point = at;
    made.controlIn = in;
    made.controlOut = out;
    return made;
}

// The first corner is not repeated at the end; isClosed alone stands for the last edge, so a
// square has four nodes.
PathSubpath closed(std::vector<Point> corners)
{
    PathSubpath subpath;
    for (auto corner : corners)
        subpath.nodes.push_back(node(corner));
    subpath.isClosed = true;
    return subpath;
}

// Corners run in the same direction for every square, which lets a contour listed the other way
// round act as a hole.
PathGeometry square(Point origin, double side)
{
    return PathGeometry {{closed({origin, {origin.x + side, origin.y}, {origin.x + side, origin.y + side},
        {origin.x, origin.y + side}})}};
}

// The two flags are fill and then stroke; a filled shape has no stroke width.
ShapeSnapshot filled(PathGeometry geometry)
{
    return {std::move(geometry), true, false, std::nullopt};
}

TEST(MultiWeightInferenceTest, InkCountsFilledAreaWithHolesAndStrokedLength)
{
    PathGeometry holed = square({0, 0}, 4);
    // Listed against the direction of the outer square, so its signed area of 4 is taken from 16.
    holed.subpaths.push_back(closed({{1, 1}, {1, 3}, {3, 3}, {3, 1}}));
    PathSubpath line;
    line.nodes = {node({0, 0}), node({10, 0})};
    const ShapeSnapshot stroked {PathGeometry {{line}}, false, true, 2.0};

    EXPECT_DOUBLE_EQ(inkScore({filled(square({5, 5}, 1))}), 1);
    EXPECT_DOUBLE_EQ(inkScore({filled(holed)}), 16 - 4);
    // Length 10 times width 2. The next check adds the 12 of the holed square to these 20.
    EXPECT_DOUBLE_EQ(inkScore({stroked}), 20);
    EXPECT_DOUBLE_EQ(inkScore({filled(holed), stroked}), 32);

    // A curved edge is sampled, so a quarter bulge adds area.
    PathGeometry bulged = square({0, 0}, 4);
    // The edge from (4, 0) to (4, 4) now bows out to the right. The exact curve adds 4.2 to the
    // area of 16, so the limit of 16.5 leaves wide room for sampling error.
    bulged.subpaths[0].nodes[1].controlOut = Point {6, 1};
    bulged.subpaths[0].nodes[2].controlIn = Point {6, 3};
    EXPECT_GT(inkScore({filled(bulged)}), 16.5);
    // The starting node, one point for each of the three straight edges, and 16 samples for the
    // curved one; the closing edge is counted as well.
    EXPECT_EQ(polyline(bulged.subpaths[0]).size(), 1u + 1 + 16 + 1 + 1);
}

// Entry i of the result is the index in the second list of the partner of shape i in the first.
// Matching {line, round, left} with {round, left, line} therefore gives {2, 0, 1}.
TEST(MultiWeightInferenceTest, ShapesCorrespondByOrderThenSignatureThenCoarseShapeNearestFirst)
{
    PathGeometry curved = square({0, 0}, 4);
    curved.subpaths[0].nodes[0].controlOut = Point {1, -1};
    const ShapeSnapshot left = filled(square({0, 0}, 2));
    const ShapeSnapshot right = filled(square({50, 0}, 2));
    const ShapeSnapshot round = filled(curved);
    const ShapeSnapshot line {PathGeometry {{closed({{0, 0}, {1, 0}, {1, 1}})}}, false, true, 1.0};

    // Left and right lie 50 apart, yet they pair up because the signatures agree at every index;
    // distance is not consulted in that case.
    EXPECT_EQ(correspondence({left, round, line}, {right, round, line}), (Correspondence {0, 1, 2}))
        << "same signatures in order";
    EXPECT_EQ(correspondence({line, round, left}, {round, left, line}), (Correspondence {2, 0, 1}));
    // Two squares in each file: the nearest centroid decides, not the order.
    EXPECT_EQ(correspondence({left, round, right}, {right, left, round}), (Correspondence {1, 2, 0}))
        << "identity is only for equal signatures";
    // The centroid of right is (51, 1), close to (50, 2) and far from (2, 2), so it takes index 1
    // and left takes index 0.
    EXPECT_EQ(exactCorrespondence({right, left}, {filled(square({1, 1}, 2)), filled(square({49, 1}, 2))}),
        (Correspondence {1, 0}));
    // The handles differ but fill, stroke and subpath count agree.
    EXPECT_EQ(correspondence({round, line}, {line, left}), (Correspondence {1, 0}));
    EXPECT_EQ(exactCorrespondence({round, line}, {line, left}), std::nullopt);
    // Lists of different length have no correspondence, and neither do lists where a stroked shape
    // could only be paired with a filled one.
    EXPECT_EQ(correspondence({left}, {left, right}), std::nullopt);
    EXPECT_EQ(correspondence({left, line}, {left, left}), std::nullopt);
}

TEST(MultiWeightInferenceTest, CompatibleGeometriesShareTheReferenceStructure)
{
    const PathGeometry thin = square({10, 10}, 2);
    const PathGeometry bold = square({8, 8}, 6);
    const auto sameNodes
        = compatibleGeometries({{Weight::ultralight, thin}, {Weight::regular, bold}}, Weight::regular);
    ASSERT_TRUE(sameNodes);
    EXPECT_EQ(sameNodes->at(Weight::regular), bold);
    // This holds together with the next check only because comparing geometries ignores
    // identifiers: the points are those of thin, the identifiers those of bold.
    EXPECT_EQ(sameNodes->at(Weight::ultralight), thin);
    EXPECT_EQ(sameNodes->at(Weight::ultralight).subpaths[0].nodes[0].id, bold.subpaths[0].nodes[0].id)
        << "every weight keeps the reference's identifiers";

    const auto single = compatibleGeometries({{Weight::black, bold}}, Weight::black);
    ASSERT_TRUE(single);
    EXPECT_EQ(*single, (std::map<Weight, PathGeometry> {{Weight::black, bold}}));
    // The reference weight must be among the inputs; without it there is nothing to align to.
    EXPECT_EQ(compatibleGeometries({{Weight::black, bold}}, Weight::regular), std::nullopt);

    // A triangle and a square are aligned to one node structure.
    const PathGeometry triangle {{closed({{0, 0}, {10, 0}, {5, 10}})}};
    const auto aligned
        = compatibleGeometries({{Weight::regular, triangle}, {Weight::black, bold}}, Weight::regular);
    ASSERT_TRUE(aligned);
    EXPECT_TRUE(haveSameStructure(aligned->at(Weight::regular), aligned->at(Weight::black)));
    // The alignment decides how many nodes there are, so both levels are checked before they are
    // indexed.
    ASSERT_FALSE(aligned->at(Weight::regular).subpaths.empty());
    ASSERT_FALSE(aligned->at(Weight::regular).subpaths[0].nodes.empty());
    EXPECT_EQ(aligned->at(Weight::black).subpaths[0].nodes[0].id,
        aligned->at(Weight::regular).subpaths[0].nodes[0].id);
}

TEST(MultiWeightInferenceTest, InterpolationAndDeviationFollowTheControls)
{
    PathSubpath a;
    a.nodes = {node({0, 0}, std::nullopt, Point {1, 1}), node({10, 0}, Point {9, 1}), node({5, 5})};
    PathSubpath b;
    b.nodes = {node({0, 10}, std::nullopt, Point {3, 3}), node({20, 0}), node({5, 5}, Point {4, 4})};
    const PathGeometry ga {{a}};
    const PathGeometry gb {{b}};

    // Position 0 gives the first geometry and 1 the second; the identifiers come from the first.
    const PathGeometry start = interpolate(ga, gb, 0);
    EXPECT_EQ(start.subpaths[0].nodes[0].point, (Point {0, 0}));
    EXPECT_EQ(start.subpaths[0].nodes[0].controlOut, (Point {1, 1}));
    EXPECT_EQ(start.subpaths[0].nodes[0].id, a.nodes[0].id);

    const PathGeometry end = interpolate(ga, gb, 1);
    EXPECT_EQ(end.subpaths[0].nodes[0].point, (Point {0, 10}));
    EXPECT_EQ(end.subpaths[0].nodes[0].controlOut, (Point {3, 3}));
    EXPECT_EQ(end.subpaths[0].nodes[1].controlIn, (Point {9, 1})) << "only a has it: a's stays";
    EXPECT_EQ(end.subpaths[0].nodes[2].controlIn, (Point {4, 4})) << "only b has it: b's";
    EXPECT_EQ(end.subpaths[0].nodes[2].controlOut, std::nullopt);
    EXPECT_EQ(interpolate(ga, gb, 0.5).subpaths[0].nodes[1].point, (Point {15, 0}));

    // A control that only one side has makes the deviation infinite, although interpolate accepts
    // the same pair by taking the control that exists.
    EXPECT_TRUE(std::isinf(maximumDeviation(ga, gb))) << "controls present on one side only";
    PathGeometry moved = ga;
    moved.subpaths[0].nodes[0].controlOut = Point {1, 4};
    moved.subpaths[0].nodes[2].point = Point {6, 5};
    // The control moved by 3 and the point by 1; the largest single distance counts, not the sum.
    EXPECT_DOUBLE_EQ(maximumDeviation(ga, moved), 3);
    // Three nodes against four cannot be compared, which is infinite as well, while two empty
    // geometries deviate by 0.
    EXPECT_TRUE(std::isinf(maximumDeviation(ga, square({0, 0}, 1))));
    EXPECT_DOUBLE_EQ(maximumDeviation(PathGeometry {}, PathGeometry {}), 0);
}

} // namespace
} // namespace OrvaneAppKit::MultiWeightInference
