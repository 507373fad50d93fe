/*
 * Pins down the values that snapping builds on: the weights and labels of feature kinds, how
 * geometry moves, which features a box yields, and how a grid rounds and corrects. Features feed
 * the grid, whose correction looks at their positions and returns the translation that puts one of
 * them on a grid point. Results are compared exactly except where a rotation brings in rounding.
 */
#include "KQCanvasCore/Snapping/GridSnap.h"
#include "KQCanvasCore/Snapping/SnapFeature.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace KQCanvasCore {
namespace {

using platform::AffineTransform;
using platform::Point;
using platform::Rect;
using Kind = SnapFeatureKind::Case;

TEST(SnapFeatures, KindsHaveLabelsAndWeights)
{
    EXPECT_EQ(SnapFeatureKind(Kind::intersection).label(), "intersect");
    EXPECT_EQ(SnapFeatureKind(Kind::grid).weight(), 0.7);
    EXPECT_EQ(SnapFeatureKind::custom("rim").label(), "rim");
    EXPECT_EQ(SnapFeatureKind::custom("rim").weight(), 0.9);
    EXPECT_NE(SnapFeatureKind::custom("rim"), SnapFeatureKind::custom("lip"));
    EXPECT_EQ(SnapFeatureKind::custom("rim"), SnapFeatureKind::custom("rim"));
}

TEST(SnapFeatures, TranslationMovesPositionsButNotDirections)
{
    const Point by {5, -2};
    EXPECT_EQ(SnapGeometry(SnapDirection {0.5}).translated(by), SnapGeometry(SnapDirection {0.5}));
    // The through point goes from (1, 1) to (6, -1), while the direction (0, 3) is kept as it is,
    // without being normalised.
    EXPECT_EQ(
        SnapGeometry(SnapLine {{1, 1}, {0, 3}}).translated(by), SnapGeometry(SnapLine {{6, -1}, {0, 3}}));
    const SnapFeature centre {Point {1, 1}, Kind::center, std::nullopt, Rect::make(0, 0, 2, 2)};
    EXPECT_EQ(centre.translated(by).extent, Rect::make(5, -2, 2, 2));
}

TEST(SnapFeatures, BoundingBoxGivesThirteenFeaturesInOrder)
{
    const SelectionID owner = SelectionID::item(platform::UUID::random());
    // Only the size of the rectangle counts: its origin (50, 50) does not show in the results. The
    // transform alone places a box that starts at (0, 0), so the first corner is (100, 0) and the
    // opposite one (110, 20).
    const auto features = SnapFeature::boundingBoxFeatures(
        Rect::make(50, 50, 10, 20), AffineTransform::translation(100, 0), owner);
    ASSERT_EQ(features.size(), 13u);
    EXPECT_EQ(features[0].geometry, SnapGeometry(Point {100, 0}));
    EXPECT_EQ(features[2].geometry, SnapGeometry(Point {110, 20}));
    EXPECT_EQ(features[4].kind, Kind::midpoint);
    EXPECT_EQ(features[4].geometry, SnapGeometry(Point {105, 0}));
    EXPECT_EQ(features[8].kind, Kind::center);
    EXPECT_EQ(features[8].extent, Rect::make(100, 0, 10, 20));
    // The last edge runs back to the first corner, which closes the outline.
    EXPECT_EQ(features[12].geometry, SnapGeometry(SnapSegment {{100, 20}, {100, 0}}));
    for (const SnapFeature& feature : features) {
        EXPECT_EQ(feature.owner, owner);
        EXPECT_EQ(feature.extent.has_value(), feature.kind == Kind::center);
    }
    // Turned by 45°, the centre's extent is the box of the turned corners.
    const auto turned = SnapFeature::boundingBoxFeatures(
        Rect::make(0, 0, 10, 10), AffineTransform::rotation(std::numbers::pi / 4), std::nullopt);
    EXPECT_NEAR(turned[8].extent->width(), 10 * std::sqrt(2.0), 1e-9);
}

TEST(GridSnaps, SpacingIsClampedAndQuantisingRoundsHalvesAway)
{
    GridSnap grid(0, {0, 0}, GridSnap::OverridePolicy::hardQuantize);
    EXPECT_EQ(grid.spacing, (platform::Size {0.001, 0.001}));
    // Each axis is clamped on its own, so the bad width does not disturb the height.
    grid.setSpacing({-5, 20});
    EXPECT_EQ(grid.spacing, (platform::Size {0.001, 20}));

    const GridSnap offset(10, {3, 3}, GridSnap::OverridePolicy::hardQuantize);
    // With the origin at 3, x gives (7.9 - 3) / 10 = 0.49, which rounds to 0 and lands on 3; y
    // gives exactly 0.5, which rounds up to 13.
    EXPECT_EQ(offset.quantize({7.9, 8}), (Point {3, 13}));
    EXPECT_EQ(offset.quantize({8, 8}), (Point {13, 13}));
    const GridSnap plain(10, {0, 0}, GridSnap::OverridePolicy::hardQuantize);
    EXPECT_EQ(plain.quantize({14.9, 15}), (Point {10, 20}));
    EXPECT_EQ(plain.quantize({-15, 0}), (Point {-20, 0}));
}

TEST(GridSnaps, CorrectionTakesTheNearestPointAndTheEarlierOnATie)
{
    const GridSnap grid(10, {0, 0}, GridSnap::OverridePolicy::hardQuantize);
    const std::vector<SnapFeature> segment {
        {SnapSegment {{1, 1}, {19, 19}}, Kind::edge, std::nullopt, std::nullopt}};
    // The ends would move by (-1, -1) to (0, 0) or by (1, 1) to (20, 20), equally far, so the
    // start wins.
    EXPECT_EQ(grid.correction(segment), (Point {-1, -1}));
    const std::vector<SnapFeature> points {{Point {4, 4}, Kind::anchor, std::nullopt, std::nullopt},
        {Point {12, 21}, Kind::anchor, std::nullopt, std::nullopt}};
    // The first point is about 5.7 from (0, 0), the second about 2.2 from (10, 20), so the later
    // one decides.
    EXPECT_EQ(grid.correction(points), (Point {-2, -1}));
    // A direction has no position to put on the grid, so nothing moves.
    const std::vector<SnapFeature> none {{SnapDirection {1}, Kind::edge, std::nullopt, std::nullopt}};
    EXPECT_EQ(grid.correction(none), (Point {0, 0}));
}

} // namespace
} // namespace KQCanvasCore
