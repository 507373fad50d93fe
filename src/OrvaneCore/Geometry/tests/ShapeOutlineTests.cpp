#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "OrvaneCore/Geometry/tests/GeometryTestSupport.h"

#include <gtest/gtest.h>

namespace OrvaneCore {
namespace {

using GeometryTesting::elementTypes;
using GeometryTesting::sharpNode;
using platform::GraphicsPath;
using platform::Point;
using platform::Rect;

bool sameStorage(const GraphicsPath& a, const GraphicsPath& b)
{
    return a.elements().data() == b.elements().data();
}

TEST(ShapeOutlineTests, bounds)
{
    EXPECT_EQ(ShapeGeometry::path({}).bounds(), Rect::zero());
    EXPECT_FALSE(ShapeGeometry::path({}).bounds().isNull());
    const auto wave = WaveGeometry::make(Rect::make(10, 0, -8, 4));
    EXPECT_EQ(ShapeGeometry::wave(wave).bounds().size.width, -8);
    const TextGeometry text {"whatever", std::nullopt, 12, {10, 40}, 1, 1, std::nullopt, std::nullopt};
    EXPECT_EQ(ShapeGeometry::text(text).bounds(), Rect::make(10, 28, 12, 12));
    EXPECT_TRUE(ShapeGeometry::text(text).graphicsPath().isEmpty());
    // The curve's extent, not its control points.
    EXPECT_EQ(ShapeGeometry::ellipse(Rect::make(0, 0, 10, 20)).bounds(), Rect::make(0, 0, 10, 20));
    const auto star = ShapeGeometry::star(StarGeometry::make({0, 0}, {10, 10}));
    EXPECT_NEAR(star.bounds().minY(), -10, 1e-9);
}

TEST(ShapeOutlineTests, fillAndStrokeSupport)
{
    EXPECT_FALSE(ShapeGeometry::line({}, {}).supportsFill());
    EXPECT_FALSE(ShapeGeometry::wave({}).supportsFill());
    EXPECT_TRUE(ShapeGeometry::text({}).supportsFill());
    EXPECT_FALSE(ShapeGeometry::text({}).supportsStroke());
    EXPECT_TRUE(ShapeGeometry::wave({}).supportsStroke());
}

TEST(ShapeOutlineTests, perCaseOutlines)
{
    const auto rect = Rect::make(0, 0, 20, 10);
    EXPECT_EQ(ShapeGeometry::rectangle(rect).graphicsPath(), GraphicsPath::rect(rect));
    EXPECT_EQ(ShapeGeometry::ellipse(rect).graphicsPath(), GraphicsPath::ellipse(rect));
    EXPECT_EQ(elementTypes(ShapeGeometry::line({0, 0}, {1, 1}).graphicsPath()), "ML");

    // Circular, uniform radii: the platform rounded rectangle with the radius limited to half the
    // shorter side; no radius gives the plain rectangle.
    EXPECT_EQ(ShapeGeometry::roundedRectangle(rect, CornerRadii::uniform(30)).graphicsPath(),
        GraphicsPath::roundedRect(rect, 5, 5));
    EXPECT_EQ(ShapeGeometry::roundedRectangle(rect, CornerRadii::uniform(-1)).graphicsPath(),
        GraphicsPath::rect(rect));
    EXPECT_EQ(ShapeGeometry::roundedRectangle(rect, CornerRadii::uniform(0)).graphicsPath(),
        GraphicsPath::rect(rect));

    const auto mixed
        = ShapeGeometry::roundedRectangle(rect, CornerRadii {4, 0, 2, 0, std::nullopt}).graphicsPath();
    EXPECT_EQ(mixed.elements()[0].points[0], (Point {4, 0}));
    EXPECT_EQ(mixed.elements().back().type, platform::PathElement::Type::closeSubpath);
    EXPECT_NEAR(mixed.pathBoundingBox().width(), 20, 1e-9);

    const auto continuous = ShapeGeometry::roundedRectangle(rect, CornerRadii::uniform(3))
                                .graphicsPath(CornerStyle::continuous);
    EXPECT_NE(elementTypes(continuous).find('C'), std::string::npos);
    EXPECT_NEAR(continuous.pathBoundingBox().height(), 10, 1e-9);

    // A polygon stored with two sides is drawn as a triangle.
    const auto triangle = ShapeGeometry::regularPolygon({0, 0}, {10, 10}, 2, 0).graphicsPath();
    EXPECT_EQ(elementTypes(triangle), "MLLLZ");

    const auto star = ShapeGeometry::star(StarGeometry::make({0, 0}, {10, 10})).graphicsPath();
    EXPECT_EQ(elementTypes(star), "MCCCCCCCCCCZ");
}

TEST(ShapeOutlineTests, hugeStoredSideCountsAreDrawnWithBoundedVertices)
{
    // A hostile or damaged document may store any side count; drawing and flipping must not try
    // to allocate one vertex per stored side.
    const auto polygon = ShapeGeometry::regularPolygon({0, 0}, {10, 10}, 1'000'000'000'000, 0, {1});
    const auto outline = polygon.graphicsPath();
    EXPECT_LE(outline.elements().size(), std::size_t(ShapeGeometry::maxDrawnPolygonVertices) + 2);
    EXPECT_NEAR(outline.pathBoundingBox().width(), 20, 1e-6);

    const auto flipped = polygon.applying(platform::AffineTransform::scale(-1, 1));
    ASSERT_EQ(flipped.kind(), ShapeGeometry::Kind::regularPolygon);
    EXPECT_EQ(flipped.as<ShapeGeometry::RegularPolygon>()->sides, 1'000'000'000'000);
}

TEST(ShapeOutlineTests, pathOutlinesRoundOnlySharpNodes)
{
    PathGeometry path {{GeometryTesting::square(0, 0, 10, 4)}};
    const auto rounded = ShapeGeometry::path(path).graphicsPath();
    EXPECT_GT(rounded.elementCount(), 6u);

    PathGeometry handled = path;
    for (auto& node : handled.subpaths[0].nodes) {
        node.controlIn = node.point + Point {0.001, 0.001};
    }
    PathGeometry plain = handled;
    for (auto& node : plain.subpaths[0].nodes) {
        node.cornerRadius = 0;
    }
    EXPECT_EQ(ShapeGeometry::path(handled).graphicsPath(), ShapeGeometry::path(plain).graphicsPath());

    EXPECT_FALSE(renderedOutline(path, platform::UUID::random(), CornerStyle::circular));
    const PathGeometry lonely {{GeometryTesting::subpath({sharpNode({0, 0})}, true)}};
    EXPECT_FALSE(renderedOutline(lonely, lonely.subpaths[0].id, CornerStyle::circular));
    const auto outline = renderedOutline(path, path.subpaths[0].id, CornerStyle::circular);
    ASSERT_TRUE(outline.has_value());
    EXPECT_EQ(outline->subpaths.size(), 1u);
    EXPECT_EQ(outline->graphicsPath().elementCount(),
        KQCanvasCore::Path(rounded, KQCanvasCore::FillRule::nonZero).graphicsPath().elementCount());
}

TEST(ShapeOutlineTests, editablePaths)
{
    EXPECT_FALSE(ShapeGeometry::text({}).asEditablePath(CornerStyle::circular));
    const auto path = ShapeGeometry::path({{GeometryTesting::square(0, 0, 10, 4)}});
    EXPECT_EQ(path.asEditablePath(CornerStyle::circular), path);

    const auto line
        = *ShapeGeometry::line({0, 0}, {10, 5}).asEditablePath(CornerStyle::circular)->as<PathGeometry>();
    ASSERT_EQ(line.subpaths.size(), 1u);
    EXPECT_FALSE(line.subpaths[0].isClosed);
    ASSERT_EQ(line.subpaths[0].nodes.size(), 2u);
    for (const auto& node : line.subpaths[0].nodes) {
        EXPECT_TRUE(node.isSharpCorner());
    }

    const auto ellipse = ShapeGeometry::ellipse(Rect::make(0, 0, 10, 10));
    const auto first = *ellipse.asEditablePath(CornerStyle::circular)->as<PathGeometry>();
    const auto second = *ellipse.asEditablePath(CornerStyle::circular)->as<PathGeometry>();
    ASSERT_EQ(first.subpaths.at(0).nodes.size(), 4u);
    EXPECT_TRUE(first.subpaths[0].isClosed);
    for (const auto& node : first.subpaths[0].nodes) {
        EXPECT_EQ(node.handleMode, KQCanvasPaths::PathHandleMode::corner);
        EXPECT_EQ(node.cornerRadius, 0);
        EXPECT_TRUE(node.controlIn && node.controlOut);
    }
    EXPECT_NE(first.subpaths[0].nodes[0].id, second.subpaths[0].nodes[0].id);
    EXPECT_EQ(first, second);

    const auto rounded = *ShapeGeometry::roundedRectangle(
        Rect::make(0, 0, 10, 10), CornerRadii::uniform(2, CornerQuad::uniform(1)))
                              .asEditablePath(CornerStyle::circular)
                              ->as<PathGeometry>();
    for (const auto& node : rounded.subpaths.at(0).nodes) {
        EXPECT_FALSE(node.minimumInnerRadius.has_value());
    }
}

TEST(ShapeOutlineTests, convertingCubicPaths)
{
    using KQCanvasCore::CubicSegment;
    const KQCanvasCore::Path source(
        {KQCanvasCore::Subpath {{CubicSegment::line({0, 0}, {10, 0}),
                                    CubicSegment {{10, 0}, {10 + 0.5e-6, 0.5e-6}, {20, 2e-6}, {20, 0}}},
            false}},
        KQCanvasCore::FillRule::evenOdd);
    const PathGeometry geometry = pathGeometryFromKQPath(source);
    ASSERT_EQ(geometry.subpaths.size(), 1u);
    const auto& nodes = geometry.subpaths[0].nodes;
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_TRUE(nodes[0].isSharpCorner());
    EXPECT_FALSE(nodes[1].controlIn.has_value());
    EXPECT_FALSE(nodes[1].controlOut.has_value());
    ASSERT_TRUE(nodes[2].controlIn.has_value());
    EXPECT_EQ(*nodes[2].controlIn, (Point {20, 2e-6}));
    EXPECT_FALSE(nodes[2].controlOut.has_value());

    KQCanvasCore::Path closed = source;
    closed.subpaths[0].isClosed = true;
    closed.subpaths.push_back({});
    const PathGeometry closedGeometry = pathGeometryFromKQPath(closed);
    ASSERT_EQ(closedGeometry.subpaths.size(), 1u);
    EXPECT_EQ(closedGeometry.subpaths[0].nodes.size(), 2u);
    EXPECT_EQ(closedGeometry.subpaths[0].nodes[0].controlIn, (Point {20, 2e-6}));
}

TEST(ShapeOutlineTests, pointCompatiblePathsShareEqualGeometry)
{
    EXPECT_TRUE(ShapeGeometry::pointCompatiblePaths({}, CornerStyle::circular).empty());

    const auto rect = ShapeGeometry::rectangle(Rect::make(0, 0, 10, 10));
    const auto single = ShapeGeometry::pointCompatiblePaths({{Weight::black, rect}}, CornerStyle::circular);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single.at(Weight::black), rect.graphicsPath());

    const auto equal = ShapeGeometry::pointCompatiblePaths(
        {{Weight::ultralight, rect},
            {Weight::regular, ShapeGeometry::rectangle(Rect::make(10, 10, -10, -10))}, {Weight::black, rect}},
        CornerStyle::circular);
    ASSERT_EQ(equal.size(), 3u);
    EXPECT_TRUE(sameStorage(equal.at(Weight::ultralight), equal.at(Weight::regular)));
    EXPECT_TRUE(sameStorage(equal.at(Weight::ultralight), equal.at(Weight::black)));
}

TEST(ShapeOutlineTests, pointCompatibleRectangles)
{
    for (CornerStyle style : KQCanvasCore::CornerRounding::allStyles) {
        const auto outlines = ShapeGeometry::pointCompatiblePaths(
            {{Weight::ultralight, ShapeGeometry::rectangle(Rect::make(0, 0, 10, 10))},
                {Weight::regular,
                    ShapeGeometry::roundedRectangle(
                        Rect::make(0, 0, 12, 12), CornerRadii {3, 0, 2, 0, std::nullopt})},
                {Weight::black,
                    ShapeGeometry::roundedRectangle(Rect::make(0, 0, 14, 14), CornerRadii::uniform(40))}},
            style);
        ASSERT_EQ(outlines.size(), 3u);
        const std::string types = elementTypes(outlines.at(Weight::ultralight));
        EXPECT_EQ(types.find('L'), std::string::npos) << types;
        EXPECT_GT(types.size(), 6u);
        EXPECT_EQ(elementTypes(outlines.at(Weight::regular)), types);
        EXPECT_EQ(elementTypes(outlines.at(Weight::black)), types);
        EXPECT_NEAR(outlines.at(Weight::ultralight).pathBoundingBox().width(), 10, 1e-9);
    }

    // With no rounding anywhere each weight keeps its own plain rectangle.
    const auto plain = ShapeGeometry::pointCompatiblePaths(
        {{Weight::regular, ShapeGeometry::rectangle(Rect::make(0, 0, 10, 10))},
            {Weight::black,
                ShapeGeometry::roundedRectangle(Rect::make(0, 0, 12, 12), CornerRadii::uniform(-2))}},
        CornerStyle::circular);
    EXPECT_EQ(plain.at(Weight::regular), GraphicsPath::rect(Rect::make(0, 0, 10, 10)));
    EXPECT_EQ(plain.at(Weight::black), GraphicsPath::rect(Rect::make(0, 0, 12, 12)));
}

TEST(ShapeOutlineTests, pointCompatiblePolygonsStarsAndPaths)
{
    const auto rounded = ShapeGeometry::pointCompatiblePaths(
        {{Weight::ultralight, ShapeGeometry::regularPolygon({0, 0}, {10, 10}, 6, 0, {2})},
            {Weight::regular, ShapeGeometry::regularPolygon({0, 0}, {12, 12}, 6, 0, {0, 3})},
            {Weight::black, ShapeGeometry::regularPolygon({0, 0}, {14, 14}, 6, 0)}},
        CornerStyle::continuous);
    EXPECT_EQ(elementTypes(rounded.at(Weight::ultralight)), elementTypes(rounded.at(Weight::black)));
    EXPECT_EQ(elementTypes(rounded.at(Weight::regular)), elementTypes(rounded.at(Weight::black)));

    const auto differentSides = ShapeGeometry::pointCompatiblePaths(
        {{Weight::regular, ShapeGeometry::regularPolygon({0, 0}, {10, 10}, 5, 0, {2})},
            {Weight::black, ShapeGeometry::regularPolygon({0, 0}, {10, 10}, 6, 0, {2})}},
        CornerStyle::circular);
    EXPECT_EQ(differentSides.at(Weight::regular),
        ShapeGeometry::regularPolygon({0, 0}, {10, 10}, 5, 0, {2}).graphicsPath());

    auto starA = StarGeometry::make({0, 0}, {10, 10}, 5, 0.45, 0, 0, 1, 0);
    auto starB = StarGeometry::make({0, 0}, {14, 14}, 5, 0.5, 0.2, 0, 0, 2);
    const auto stars = ShapeGeometry::pointCompatiblePaths(
        {{Weight::regular, ShapeGeometry::star(starA)}, {Weight::black, ShapeGeometry::star(starB)}},
        CornerStyle::circular);
    EXPECT_EQ(elementTypes(stars.at(Weight::regular)), elementTypes(stars.at(Weight::black)));
    starB.points = 6;
    const auto otherStars = ShapeGeometry::pointCompatiblePaths(
        {{Weight::regular, ShapeGeometry::star(starA)}, {Weight::black, ShapeGeometry::star(starB)}},
        CornerStyle::circular);
    EXPECT_EQ(otherStars.at(Weight::black), ShapeGeometry::star(starB).graphicsPath());

    // Paths: one weight rounds a corner the others leave sharp, all get the same elements.
    PathGeometry regular {{GeometryTesting::square(0, 0, 10, 0),
        GeometryTesting::subpath({sharpNode({20, 0}), sharpNode({30, 0}), sharpNode({30, 10})}, false)}};
    PathGeometry black = regular;
    black.subpaths[0].nodes[1].cornerRadius = 3;
    black.subpaths[1].nodes[1].point = {31, -2};
    black.subpaths[1].nodes[1].cornerRadius = 2;
    const auto paths = ShapeGeometry::pointCompatiblePaths(
        {{Weight::regular, ShapeGeometry::path(regular)}, {Weight::black, ShapeGeometry::path(black)}},
        CornerStyle::circular);
    EXPECT_EQ(elementTypes(paths.at(Weight::regular)), elementTypes(paths.at(Weight::black)));
    EXPECT_EQ(elementTypes(paths.at(Weight::regular)).find('L'), std::string::npos);

    PathGeometry fewer = black;
    fewer.subpaths[1].nodes.pop_back();
    const auto independent = ShapeGeometry::pointCompatiblePaths(
        {{Weight::regular, ShapeGeometry::path(regular)}, {Weight::black, ShapeGeometry::path(fewer)}},
        CornerStyle::circular);
    EXPECT_EQ(independent.at(Weight::black), ShapeGeometry::path(fewer).graphicsPath());
    EXPECT_EQ(independent.at(Weight::regular), ShapeGeometry::path(regular).graphicsPath());

    // Kinds without a builder are drawn on their own.
    const auto ellipses = ShapeGeometry::pointCompatiblePaths(
        {{Weight::regular, ShapeGeometry::ellipse(Rect::make(0, 0, 1, 1))},
            {Weight::black, ShapeGeometry::rectangle(Rect::make(0, 0, 2, 2))}},
        CornerStyle::circular);
    EXPECT_EQ(ellipses.at(Weight::black), GraphicsPath::rect(Rect::make(0, 0, 2, 2)));
}

// Unrounded paths of one node structure whose segment is straight at one weight and bowed at
// another (an outline whose inner side closes onto a line at the widest weight): the segment is a
// curve at every weight, so that the weights still correspond element for element, while one
// straight at every weight stays a line. Where the weights agree each is drawn as it is.
TEST(ShapeOutlineTests, pointCompatiblePathsCurveASegmentBowedAtAnyWeight)
{
    PathGeometry regular {{GeometryTesting::subpath(
        {sharpNode({0, 0}), sharpNode({10, 0}), sharpNode({10, 10}), sharpNode({0, 10})}, true)}};
    PathGeometry black = regular;
    black.subpaths[0].nodes[1].controlOut = Point {12, 3};
    black.subpaths[0].nodes[2].controlIn = Point {12, 7};
    const auto paths = ShapeGeometry::pointCompatiblePaths(
        {{Weight::ultralight, ShapeGeometry::path(regular)}, {Weight::regular, ShapeGeometry::path(regular)},
            {Weight::black, ShapeGeometry::path(black)}},
        CornerStyle::circular);
    EXPECT_EQ(elementTypes(ShapeGeometry::path(regular).graphicsPath()), "MLLLLZ");
    for (const Weight weight : allWeights)
        EXPECT_EQ(elementTypes(paths.at(weight)), "MLCLLZ") << rawValue(weight);
    // The bowed weight keeps its handles, the straight ones draw their straight side as before.
    EXPECT_EQ(paths.at(Weight::black), ShapeGeometry::path(black).graphicsPath());

    PathGeometry wider = regular;
    wider.subpaths[0].nodes[1].point = {14, 0};
    wider.subpaths[0].nodes[2].point = {14, 10};
    const auto agreeing = ShapeGeometry::pointCompatiblePaths(
        {{Weight::regular, ShapeGeometry::path(regular)}, {Weight::black, ShapeGeometry::path(wider)}},
        CornerStyle::circular);
    EXPECT_EQ(agreeing.at(Weight::black), ShapeGeometry::path(wider).graphicsPath());
    EXPECT_EQ(elementTypes(agreeing.at(Weight::regular)), "MLLLLZ");
}

} // namespace
} // namespace OrvaneCore
