#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <unordered_set>

using namespace platform;

TEST(GraphicsPath, ElementsAreKeptVerbatimWithATextForm)
{
    const GraphicsPath path = GraphicsPathBuilder()
                                  .moveTo({10, 10})
                                  .lineTo({20, 20})
                                  .quadTo({30, 30}, {40, 40})
                                  .curveTo({50, 50}, {60, 60}, {10, 10})
                                  .close()
                                  .build();
    EXPECT_EQ(path.description(), "M 10 10 L 20 20 Q 30 30 40 40 C 50 50 60 60 10 10 Z");
    ASSERT_EQ(path.elementCount(), 5U);
    EXPECT_EQ(path.elements()[2].type, PathElement::Type::quadCurveTo);
    EXPECT_EQ(path.elements()[2].points[0], (Point {30, 30}));
    EXPECT_EQ(path.elements()[2].points[1], (Point {40, 40}));
    EXPECT_EQ(GraphicsPathBuilder().moveTo({0.1, -2.5e-7}).lineTo({-0.0, 1e300}).build().description(),
        "M 0.1 -2.5e-07 L 0 1e+300");
}

TEST(GraphicsPath, BuilderFollowsThePlatformRules)
{
    // Drawing without a current point is ignored; a close continues from the subpath start.
    GraphicsPathBuilder builder;
    builder.lineTo({5, 5}).close();
    EXPECT_TRUE(builder.isEmpty());
    EXPECT_FALSE(builder.currentPoint());
    builder.moveTo({1, 1}).lineTo({4, 1}).lineTo({4, 4}).close();
    EXPECT_EQ(builder.currentPoint(), (Point {1, 1}));
    builder.close(); // a second close adds nothing
    builder.lineTo({0, 8});
    EXPECT_EQ(builder.build().description(), "M 1 1 L 4 1 L 4 4 Z L 0 8");
    EXPECT_EQ(builder.build().currentPoint(), (Point {0, 8}));
    // Two moves in a row are both kept.
    EXPECT_EQ(GraphicsPathBuilder().moveTo({1, 2}).moveTo({3, 4}).build().elementCount(), 2U);
    // A lone move is not an empty path.
    EXPECT_FALSE(GraphicsPathBuilder().moveTo({1, 2}).build().isEmpty());
    EXPECT_TRUE(GraphicsPath().isEmpty());
    EXPECT_FALSE(GraphicsPath().currentPoint());
}

TEST(GraphicsPath, AddedElementsKeepOnlyTheirOwnPoints)
{
    // Elements handed in whole go through the same rules as the drawing calls, and the points an
    // element does not use are stored as (0, 0) whatever the caller left there.
    const Point junk {7, -7};
    GraphicsPathBuilder builder;
    builder.addElement({PathElement::Type::lineTo, {Point {1, 1}, junk, junk}});
    EXPECT_TRUE(builder.isEmpty());
    builder.addElement({PathElement::Type::moveTo, {Point {1, 2}, junk, junk}})
        .addElement({PathElement::Type::lineTo, {Point {3, 4}, junk, junk}})
        .addElement({PathElement::Type::quadCurveTo, {Point {5, 6}, Point {7, 8}, junk}})
        .addElement({PathElement::Type::curveTo, {Point {9, 1}, Point {2, 3}, Point {4, 5}}})
        .addElement({PathElement::Type::closeSubpath, {junk, junk, junk}})
        .addElement({PathElement::Type::closeSubpath, {junk, junk, junk}});
    const GraphicsPath expected = GraphicsPathBuilder()
                                      .moveTo({1, 2})
                                      .lineTo({3, 4})
                                      .quadTo({5, 6}, {7, 8})
                                      .curveTo({9, 1}, {2, 3}, {4, 5})
                                      .close()
                                      .build();
    EXPECT_EQ(builder.build(), expected);
    EXPECT_EQ(builder.currentPoint(), (Point {1, 2}));
    for (const PathElement& element : builder.elements()) {
        for (std::size_t i = PathElement::pointCount(element.type); i < element.points.size(); ++i)
            EXPECT_EQ(element.points[i], (Point {0, 0})) << builder.build().description();
    }
    // Many small paths added one by one keep every element, in order.
    GraphicsPathBuilder many;
    for (int i = 0; i < 300; ++i)
        many.addPath(GraphicsPath::rect(Rect::make(i, 0, 1, 1)));
    EXPECT_EQ(many.elements().size(), 1500U);
    EXPECT_EQ(many.elements()[1495].points[0], (Point {299, 0}));
}

TEST(GraphicsPath, ShapeConstructors)
{
    EXPECT_EQ(GraphicsPath::rect(Rect::make(1, 2, 3, 4)).description(), "M 1 2 L 4 2 L 4 6 L 1 6 Z");
    EXPECT_EQ(GraphicsPath::rect(Rect::make(4, 6, -3, -4)).description(), "M 1 2 L 4 2 L 4 6 L 1 6 Z");
    EXPECT_TRUE(GraphicsPath::rect(Rect::null()).isEmpty());

    const GraphicsPath ellipse = GraphicsPath::ellipse(Rect::make(0, 0, 20, 10));
    ASSERT_EQ(ellipse.elementCount(), 6U);
    EXPECT_EQ(ellipse.elements()[0].points[0], (Point {20, 5}));
    // Counter-clockwise in a y-up space: the first quarter ends at the top.
    EXPECT_EQ(ellipse.elements()[1].points[2], (Point {10, 10}));
    EXPECT_NEAR(ellipse.elements()[1].points[0].y, 5 + 5 * 0.5522847498307936, 1e-12);
    EXPECT_EQ(ellipse.elements()[5].type, PathElement::Type::closeSubpath);

    const GraphicsPath rounded = GraphicsPath::roundedRect(Rect::make(0, 0, 10, 10), 2, 3);
    EXPECT_EQ(rounded.elements()[0].points[0], (Point {2, 0}));
    EXPECT_EQ(rounded.elements()[1].points[0], (Point {8, 0}));
    EXPECT_EQ(rounded.elements()[2].points[2], (Point {10, 3}));
    EXPECT_EQ(rounded.elementCount(), 10U);
    // Corners larger than half a side are clamped, so the straight edges vanish.
    EXPECT_EQ(GraphicsPath::roundedRect(Rect::make(0, 0, 10, 10), 50, 50),
        GraphicsPath::roundedRect(Rect::make(0, 0, 10, 10), 5, 5));
    EXPECT_EQ(GraphicsPath::roundedRect(Rect::make(0, 0, 10, 10), 5, 5).elementCount(), 6U);
    EXPECT_EQ(GraphicsPath::roundedRect(Rect::make(0, 0, 10, 10), 0, 3),
        GraphicsPath::rect(Rect::make(0, 0, 10, 10)));
}

TEST(GraphicsPath, ArcsEndWhereTheyShould)
{
    const double pi = std::numbers::pi;
    struct Case {
        double start, end;
        ArcDirection direction;
        std::size_t curves;
        Point last;
    };
    const Case cases[] = {
        {0, pi / 2, ArcDirection::counterClockwise, 1, {0, 1}},
        {0, pi / 2, ArcDirection::clockwise, 3, {0, 1}},
        {0, -pi / 2, ArcDirection::clockwise, 1, {0, -1}},
        {0, 2 * pi, ArcDirection::counterClockwise, 4, {1, 0}},
        {0, 0, ArcDirection::counterClockwise, 0, {1, 0}},
        {pi, 0, ArcDirection::counterClockwise, 2, {1, 0}},
    };
    for (const Case& c : cases) {
        const GraphicsPath arc = GraphicsPathBuilder().addArc({0, 0}, 1, c.start, c.end, c.direction).build();
        EXPECT_EQ(arc.elements()[0].type, PathElement::Type::moveTo);
        EXPECT_EQ(arc.elementCount(), c.curves + 1) << c.start << " " << c.end;
        const Point last = *arc.currentPoint();
        EXPECT_NEAR(last.x, c.last.x, 1e-12);
        EXPECT_NEAR(last.y, c.last.y, 1e-12);
        // Each cubic ends on the circle.
        arc.forEach([](const PathElement& e) {
            if (e.type == PathElement::Type::curveTo) {
                EXPECT_NEAR(std::hypot(e.points[2].x, e.points[2].y), 1, 1e-12);
            }
        });
    }
    // With a current point, the arc is joined by a line.
    const GraphicsPath joined = GraphicsPathBuilder()
                                    .moveTo({5, 5})
                                    .addArc({0, 0}, 1, 0, pi, ArcDirection::counterClockwise)
                                    .build();
    EXPECT_EQ(joined.elements()[1].type, PathElement::Type::lineTo);
    EXPECT_EQ(joined.elements()[1].points[0], (Point {1, 0}));
}

TEST(GraphicsPath, ArcToPointRoundsTheCorner)
{
    const GraphicsPath path
        = GraphicsPathBuilder().moveTo({0, 0}).addArcToPoint({10, 0}, {10, 10}, 2).lineTo({10, 10}).build();
    ASSERT_GE(path.elementCount(), 4U);
    EXPECT_EQ(path.elements()[1].type, PathElement::Type::lineTo);
    EXPECT_NEAR(path.elements()[1].points[0].x, 8, 1e-12);
    EXPECT_NEAR(path.elements()[1].points[0].y, 0, 1e-12);
    const Point arcEnd = path.elements()[2].points[2];
    EXPECT_NEAR(arcEnd.x, 10, 1e-12);
    EXPECT_NEAR(arcEnd.y, 2, 1e-12);
    // Collinear points or a zero radius give a line to the first tangent point.
    EXPECT_EQ(GraphicsPathBuilder().moveTo({0, 0}).addArcToPoint({5, 0}, {10, 0}, 2).build().description(),
        "M 0 0 L 5 0");
    EXPECT_EQ(GraphicsPathBuilder().moveTo({0, 0}).addArcToPoint({5, 0}, {5, 5}, 0).build().description(),
        "M 0 0 L 5 0");
    EXPECT_TRUE(GraphicsPathBuilder().addArcToPoint({5, 0}, {5, 5}, 1).isEmpty());
}

TEST(GraphicsPath, TransformsAndAddPath)
{
    const GraphicsPath square = GraphicsPath::rect(Rect::make(0, 0, 1, 1));
    const GraphicsPath moved = square.transformed(AffineTransform::translation(2, 3));
    EXPECT_EQ(moved.description(), "M 2 3 L 3 3 L 3 4 L 2 4 Z");
    EXPECT_EQ(square.transformed(AffineTransform::identity()), square);
    const GraphicsPath both
        = GraphicsPathBuilder(square).addPath(square, AffineTransform::scale(2, 2)).build();
    EXPECT_EQ(both.description(), "M 0 0 L 1 0 L 1 1 L 0 1 Z M 0 0 L 2 0 L 2 2 L 0 2 Z");
    EXPECT_EQ(GraphicsPath::rect(Rect::make(0, 0, 1, 1), AffineTransform::translation(2, 3)), moved);
}

TEST(GraphicsPath, BoundingBoxes)
{
    EXPECT_TRUE(GraphicsPath().boundingBox().isNull());
    EXPECT_TRUE(GraphicsPath().pathBoundingBox().isNull());
    const GraphicsPath curve
        = GraphicsPathBuilder().moveTo({0, 0}).curveTo({0, 10}, {10, 10}, {10, 0}).build();
    EXPECT_EQ(curve.boundingBox(), Rect::make(0, 0, 10, 10));
    const Rect tight = curve.pathBoundingBox();
    EXPECT_EQ(tight.minX(), 0);
    EXPECT_EQ(tight.maxX(), 10);
    EXPECT_NEAR(tight.maxY(), 7.5, 1e-12);
    const GraphicsPath quad = GraphicsPathBuilder().moveTo({0, 0}).quadTo({3, 3}, {6, 0}).build();
    EXPECT_NEAR(quad.pathBoundingBox().maxY(), 1.5, 1e-12);
    EXPECT_EQ(quad.boundingBox().maxY(), 3);
    // A single move has a zero-size box at that point.
    EXPECT_EQ(GraphicsPathBuilder().moveTo({4, 5}).build().boundingBox(), Rect::make(4, 5, 0, 0));
}

TEST(GraphicsPath, EqualityAndHashingByElements)
{
    const GraphicsPath a = GraphicsPathBuilder().moveTo({0, 0}).lineTo({1, 1}).close().build();
    const GraphicsPath b = GraphicsPathBuilder().moveTo({0, 0}).lineTo({1, 1}).close().build();
    const GraphicsPath c = GraphicsPathBuilder().moveTo({0, 0}).lineTo({1, 1}).build();
    const GraphicsPath d = GraphicsPathBuilder().moveTo({0, 0}).quadTo({1, 1}, {1, 1}).close().build();
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(a, d);
    EXPECT_EQ(std::hash<GraphicsPath> {}(a), std::hash<GraphicsPath> {}(b));
    const std::unordered_set<GraphicsPath> set {a, b, c, d, GraphicsPath(), GraphicsPath()};
    EXPECT_EQ(set.size(), 4U);
    // Copies share storage and stay equal.
    const GraphicsPath copy = a;
    EXPECT_EQ(copy.elements().data(), a.elements().data());
}
