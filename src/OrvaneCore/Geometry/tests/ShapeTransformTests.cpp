#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Geometry/tests/GeometryTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace OrvaneCore {
namespace {

using platform::AffineTransform;
using platform::GraphicsPath;
using platform::Point;
using platform::Rect;

const AffineTransform horizontalFlip {-1, 0, 0, 1, 0, 0};
const AffineTransform verticalFlip {1, 0, 0, -1, 0, 0};
const AffineTransform halfTurn {-1, 0, 0, -1, 0, 0};

TEST(ShapeTransformTests, roundedRectangleCornersFollowReflections)
{
    const auto rounded = ShapeGeometry::roundedRectangle(
        Rect::make(0, 0, 20, 10), CornerRadii {1, 2, 3, 4, CornerQuad {5, 6, 7, 8}});
    const auto flipped = *rounded.applying(horizontalFlip).as<ShapeGeometry::RoundedRectangle>();
    EXPECT_EQ(flipped.frame, Rect::make(-20, 0, 20, 10));
    EXPECT_EQ(flipped.corners, (CornerRadii {2, 1, 4, 3, CornerQuad {6, 5, 8, 7}}));

    const auto upsideDown = *rounded.applying(verticalFlip).as<ShapeGeometry::RoundedRectangle>();
    EXPECT_EQ(upsideDown.corners, (CornerRadii {4, 3, 2, 1, CornerQuad {8, 7, 6, 5}}));

    const auto doubled
        = *rounded.applying(AffineTransform::scale(2, 2)).as<ShapeGeometry::RoundedRectangle>();
    EXPECT_EQ(doubled.corners, (CornerRadii {2, 4, 6, 8, CornerQuad {5, 6, 7, 8}}));
    EXPECT_EQ(doubled.frame, Rect::make(0, 0, 40, 20));
}

TEST(ShapeTransformTests, polygonsTakeReflectionsIntoTheirRotationAndVertexOrder)
{
    const double r = 0.3;
    const auto polygon = ShapeGeometry::regularPolygon(
        {10, 10}, {10, 10}, 5, r, {0, 1, 2, 3, 4}, std::vector<double> {9, 8});
    const auto flipped = *polygon.applying(horizontalFlip).as<ShapeGeometry::RegularPolygon>();
    EXPECT_EQ(flipped.center, (Point {-10, 10}));
    EXPECT_EQ(flipped.rotation, -r);
    EXPECT_EQ(flipped.cornerRadii, (std::vector<double> {0, 4, 3, 2, 1}));
    EXPECT_EQ(flipped.cornerMinimums, (std::vector<double> {9, 0, 0, 0, 8}));

    const auto turned = *polygon.applying(halfTurn).as<ShapeGeometry::RegularPolygon>();
    EXPECT_EQ(turned.cornerRadii, (std::vector<double> {0, 1, 2, 3, 4}));
    EXPECT_DOUBLE_EQ(turned.rotation, std::numbers::pi + r);

    const auto stretched
        = *polygon.applying(AffineTransform::scale(2, 1)).as<ShapeGeometry::RegularPolygon>();
    EXPECT_EQ(stretched.radii, (platform::Size {20, 10}));
    EXPECT_EQ(stretched.cornerRadii, (std::vector<double> {0, 1, 2, 3, 4}));

    // The mirrored outline is the outline of the mirrored polygon, vertex for vertex.
    const auto mirroredVertices = regularPolygonSubpath(5, flipped.center, flipped.radii, flipped.rotation);
    const auto vertices = regularPolygonSubpath(5, {10, 10}, {10, 10}, r);
    for (std::size_t j = 0; j < 5; ++j) {
        const Point expected = horizontalFlip.apply(vertices.segments[(5 - j) % 5].start);
        EXPECT_NEAR(mirroredVertices.segments[j].start.x, expected.x, 1e-9) << j;
        EXPECT_NEAR(mirroredVertices.segments[j].start.y, expected.y, 1e-9) << j;
    }
}

TEST(ShapeTransformTests, scalingOtherCases)
{
    const TextGeometry text {"A", std::nullopt, 10, {1, 2}, 1, 1, std::nullopt, std::nullopt};
    const auto scaledText
        = *ShapeGeometry::text(text).applying(AffineTransform::scale(2, 1)).as<TextGeometry>();
    EXPECT_DOUBLE_EQ(scaledText.fontSize, 10 * std::sqrt(2.0));
    EXPECT_EQ(scaledText.baseline, (Point {2, 2}));

    const auto wave = WaveGeometry::make(Rect::make(0, 0, 10, 4), 8, WavePhase::falling);
    const auto wider = *ShapeGeometry::wave(wave).applying(AffineTransform::scale(2, 1)).as<WaveGeometry>();
    EXPECT_EQ(wider.box, Rect::make(0, 0, 20, 4));
    EXPECT_EQ(wider.phase, WavePhase::falling);

    const auto line = ShapeGeometry::line({1, 1}, {2, 3}).applying(AffineTransform::translation(1, -1));
    EXPECT_EQ(line, ShapeGeometry::line({2, 0}, {3, 2}));

    const auto ellipse = ShapeGeometry::ellipse(Rect::make(0, 0, 10, 10))
                             .applying(AffineTransform::rotation(std::numbers::pi / 4));
    EXPECT_NEAR(ellipse.as<ShapeGeometry::Ellipse>()->frame.width(), 10 * std::sqrt(2.0), 1e-9);

    const RetainedInkGeometry ink {
        KQCanvasCore::RetainedInk {{KQCanvasCore::InkSample {{1, 1}, 0.5, {0.2, 0.1}, 3, 4}}}, 0.7};
    const auto movedInk = *ShapeGeometry::retainedInk(ink)
                               .applying(AffineTransform::translation(2, 2))
                               .as<RetainedInkGeometry>();
    EXPECT_EQ(movedInk.ink.samples[0].location, (Point {3, 3}));
    EXPECT_EQ(movedInk.ink.samples[0].tilt, (Point {0.2, 0.1}));
    EXPECT_EQ(movedInk.smoothing, 0.7);

    auto starValue = StarGeometry::make({0, 0}, {10, 10}, 6, 0.4, 0, 0.5, 1, 2, 3.0, std::nullopt);
    const auto star = *ShapeGeometry::star(starValue).applying(halfTurn).as<StarGeometry>();
    EXPECT_DOUBLE_EQ(star.rotation, std::numbers::pi + 0.5);
    EXPECT_EQ(star.pointMinimum, 3.0);

    const PathGeometry path {{GeometryTesting::square(0, 0, 10, 2)}};
    const auto movedPath
        = *ShapeGeometry::path(path).applying(AffineTransform::translation(5, 0)).as<PathGeometry>();
    EXPECT_EQ(movedPath.subpaths[0].id, path.subpaths[0].id);
    EXPECT_EQ(movedPath.subpaths[0].nodes[1].point, (Point {15, 0}));
}

TEST(ShapeTransformTests, wavePhaseUnderFlips)
{
    struct Case {
        int quarterCycles;
        WavePhase phase;
        AffineTransform transform;
        WavePhase expected;
    };
    for (const Case& c : {Case {8, WavePhase::falling, horizontalFlip, WavePhase::rising},
             Case {5, WavePhase::crest, horizontalFlip, WavePhase::rising},
             Case {4, WavePhase::crest, horizontalFlip, WavePhase::crest},
             Case {8, WavePhase::crest, verticalFlip, WavePhase::trough},
             Case {8, WavePhase::rising, verticalFlip, WavePhase::falling}}) {
        const auto wave = WaveGeometry::make(Rect::make(0, 0, 10, 4), c.quarterCycles, c.phase);
        EXPECT_EQ(ShapeGeometry::wave(wave).applying(c.transform).as<WaveGeometry>()->phase, c.expected)
            << c.quarterCycles << " " << rawValue(c.phase);
    }
}

TEST(ShapeTransformTests, flippedWaveTracesTheMirroredCurve)
{
    // The flipped wave's outline, read from its own left edge, is the mirror of the original.
    for (int quarterCycles : {4, 5, 7}) {
        const auto wave = WaveGeometry::make(Rect::make(0, 0, 40, 10), quarterCycles, WavePhase::falling);
        const auto flipped = *ShapeGeometry::wave(wave).applying(horizontalFlip).as<WaveGeometry>();
        const GraphicsPath originalPath = wave.graphicsPath();
        const GraphicsPath mirroredPath = flipped.graphicsPath();
        const auto original = originalPath.elements();
        const auto mirrored = mirroredPath.elements();
        ASSERT_EQ(original.size(), mirrored.size());
        const std::size_t last = original.size() - 1;
        for (std::size_t i = 0; i <= last; ++i) {
            EXPECT_NEAR(mirrored[i].endPoint()->y, original[last - i].endPoint()->y, 1e-9) << quarterCycles;
            EXPECT_NEAR(mirrored[i].endPoint()->x, -original[last - i].endPoint()->x, 1e-9) << quarterCycles;
        }
    }
}

TEST(ShapeTransformTests, regularPolygonSubpathAndSharpRadius)
{
    const auto square = regularPolygonSubpath(4, {0, 0}, {10, 10}, 0);
    ASSERT_EQ(square.segments.size(), 4u);
    EXPECT_TRUE(square.isClosed);
    const Point expected[] {{0, -10}, {10, 0}, {0, 10}, {-10, 0}};
    for (std::size_t j = 0; j < 4; ++j) {
        EXPECT_NEAR(square.segments[j].start.x, expected[j].x, 1e-9);
        EXPECT_NEAR(square.segments[j].start.y, expected[j].y, 1e-9);
        EXPECT_TRUE(square.segments[j].isLinear());
        EXPECT_EQ(square.segments[j].end, square.segments[(j + 1) % 4].start);
    }
    EXPECT_TRUE(regularPolygonSubpath(0, {}, {1, 1}, 0).segments.empty());
    EXPECT_TRUE(regularPolygonSubpath(-2, {}, {1, 1}, 0).segments.empty());

    auto node = GeometryTesting::sharpNode({0, 0}, 5);
    auto subpath = GeometryTesting::subpath({node}, false);
    EXPECT_EQ(sharpCornerRadius(subpath, 0), 5);
    subpath.nodes[0].controlIn = Point {1, 0};
    EXPECT_EQ(sharpCornerRadius(subpath, 0), 0);
}

} // namespace
} // namespace OrvaneCore
