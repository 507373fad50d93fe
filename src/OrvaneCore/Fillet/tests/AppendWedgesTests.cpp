#include "OrvaneCore/Fillet/AppendWedges.h"
#include "OrvaneCore/Fillet/CornerDetection.h"
#include "OrvaneCore/Fillet/tests/FilletTestSupport.h"
#include "OrvaneCore/Geometry/tests/GeometryTestSupport.h"
#include "OrvaneCore/Stroke/StrokeOutlines.h"
#include "OrvaneCore/Values/DashPattern.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <gtest/gtest.h>

namespace OrvaneCore::InnerCornerFillets {
namespace {

using namespace FilletTestSupport;
using KQCanvasCore::FillRule;
using KQCanvasCore::Path;
using platform::AffineTransform;
using platform::GraphicsPath;

const PerWeight<AffineTransform> identities = PerWeight<AffineTransform>::repeating({});
const Weighted<double> widths {true, 1, 2, 3.5};

StrokeStyle stroke(
    Weighted<double> minimum, StrokeAlignment alignment = StrokeAlignment::center, bool linked = true)
{
    return StrokeStyle {Paint::defaultPaint(), widths, StrokeCap::butt, StrokeJoin::miter, 10, std::nullopt,
        alignment, std::move(minimum), linked};
}

FilletShape shapeOf(const ShapeGeometry& geometry, std::string name = "Shape")
{
    return {std::move(name), CornerStyle::circular,
        {{Weight::ultralight, geometry}, {Weight::regular, geometry}, {Weight::black, geometry}}};
}

ShapeGeometry openPolyline(const std::vector<Point>& points)
{
    std::vector<KQCanvasPaths::PathNode> nodes;
    for (Point point : points)
        nodes.push_back(GeometryTesting::sharpNode(point));
    PathGeometry geometry;
    geometry.subpaths.push_back(GeometryTesting::subpath(std::move(nodes), false));
    return ShapeGeometry::path(std::move(geometry));
}

GraphicsPath squarePath(double half, bool counterClockwise)
{
    std::vector<Point> corners {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
    if (!counterClockwise)
        std::reverse(corners.begin(), corners.end());
    return platform::GraphicsPathBuilder().addLines(corners).close().build();
}

std::size_t subpathCount(const GraphicsPath& path)
{
    return Path(path, FillRule::nonZero).subpaths.size();
}

std::string structure(const GraphicsPath& path)
{
    return GeometryTesting::elementTypes(path);
}

const std::vector<Point> lShape {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}};

TEST(FilletAppendWedges, StrokesThatCannotCarryFilletsLeaveTheOutlinesAlone)
{
    const FilletShape shape = shapeOf(polygonPath(lShape));
    const std::map<Weight, GraphicsPath> original {{Weight::regular, squarePath(20, true)}};
    StrokeStyle dashed = stroke(Weighted<double>(2.0));
    dashed.setDash(DashPattern {{DashSegment {4, Weighted<double>(0.5)}}, 0});
    StrokeStyle outside = stroke(Weighted<double>(2.0), StrokeAlignment::outside);
    StrokeStyle without = stroke(Weighted<double>(2.0));
    without.setMinimumInnerRadius(std::nullopt);
    for (const StrokeStyle& style : {dashed, outside, without}) {
        auto outlines = original;
        std::vector<std::string> warnings;
        appendWedges(outlines, style, shape, identities, nullptr, warnings);
        EXPECT_EQ(outlines, original);
        EXPECT_TRUE(warnings.empty());
    }
}

TEST(FilletAppendWedges, AnInsideStrokeSkipsCornersFacingAwayFromTheInk)
{
    const FilletShape shape = shapeOf(polygonPath(lShape));
    const GraphicsPath stand = shape.geometry(Weight::regular).graphicsPath();
    std::map<Weight, GraphicsPath> outlines {
        {Weight::ultralight, stand}, {Weight::regular, stand}, {Weight::black, stand}};
    std::vector<std::string> warnings;
    appendWedges(outlines, stroke(Weighted<double>(2.0), StrokeAlignment::inside), shape, identities, nullptr,
        warnings);
    for (const auto& [weight, outline] : outlines)
        EXPECT_EQ(subpathCount(outline), 1u + 5u) << "the notch gets no wedge";
    EXPECT_TRUE(warnings.empty());
}

TEST(FilletAppendWedges, BandsWindingDifferentWaysDropTheFilletWithOneWarning)
{
    const struct {
        std::vector<Point> points;
        std::string warning;
    } cases[] {
        {{{0, 0}, {10, 0}, {10, 10}, {20, 10}},
            "\u201cZigzag\u201d: at 2 corners the stroke winds one way at some weights and the other way at "
            "others, "
            "so the minimum internal radius can't be filled there at any weight; make the weights' paths run "
            "the "
            "same way."},
        {{{0, 0}, {10, 0}, {10, 10}},
            "\u201cZigzag\u201d: at 1 corner the stroke winds one way at some weights and the other way at "
            "others, "
            "so the minimum internal radius can't be filled there at any weight; make the weights' paths run "
            "the "
            "same way."},
    };
    for (const auto& example : cases) {
        const std::map<Weight, GraphicsPath> original {{Weight::ultralight, squarePath(50, true)},
            {Weight::regular, squarePath(50, true)}, {Weight::black, squarePath(50, false)}};
        auto outlines = original;
        std::vector<std::string> warnings;
        appendWedges(outlines, stroke(Weighted<double>(2.0)), shapeOf(openPolyline(example.points), "Zigzag"),
            identities, nullptr, warnings);
        EXPECT_EQ(outlines, original);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0], example.warning);
    }
}

TEST(FilletAppendWedges, AWeightWithoutAPocketGetsACollapsedWedge)
{
    const FilletShape shape = shapeOf(openPolyline({{0, 0}, {10, 0}, {10, 10}}));
    const std::map<Weight, GraphicsPath> original {{Weight::ultralight, squarePath(50, true)},
        {Weight::regular, squarePath(50, true)}, {Weight::black, squarePath(50, true)}};
    auto outlines = original;
    std::vector<std::string> warnings;
    appendWedges(outlines, stroke(Weighted<double> {true, 0, 2, 0}), shape, identities, nullptr, warnings);
    for (const auto& [weight, outline] : outlines)
        EXPECT_EQ(subpathCount(outline), 2u);
    EXPECT_EQ(structure(outlines.at(Weight::ultralight)), structure(outlines.at(Weight::regular)));
    EXPECT_EQ(structure(outlines.at(Weight::black)), structure(outlines.at(Weight::regular)));
    const auto collapsed = Path(outlines.at(Weight::black), FillRule::nonZero).subpaths.back();
    for (const CubicSegment& segment : collapsed.segments)
        EXPECT_EQ(segment.start, (Point {10, 0}));
    EXPECT_TRUE(warnings.empty());
}

TEST(FilletAppendWedges, OnlyThePresentWeightsGainWedges)
{
    const FilletShape shape = shapeOf(openPolyline({{0, 0}, {10, 0}, {10, 10}}));
    std::map<Weight, GraphicsPath> outlines {{Weight::regular, squarePath(50, true)}};
    std::vector<std::string> warnings;
    appendWedges(outlines, stroke(Weighted<double>(2.0)), shape, identities, nullptr, warnings);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(subpathCount(outlines.at(Weight::regular)), 2u);
}

TEST(FilletAppendWedges, AnOutsetBeyondTheMinimumAsksForNothing)
{
    const FilletShape shape = shapeOf(openPolyline({{0, 0}, {10, 0}, {10, 10}}));
    const std::map<Weight, GraphicsPath> original {{Weight::regular, squarePath(50, true)}};
    auto outlines = original;
    std::vector<std::string> warnings;
    appendWedges(
        outlines, stroke(Weighted<double>(1.0)), shape, identities, [](Weight) { return 1.5; }, nullptr,
        warnings);
    EXPECT_EQ(outlines, original);
}

// Arms wide enough for the minimum at Black: 8 − 3.5 leaves a hollow of 4.5 across.
const std::vector<Point> wideLShape {{0, 0}, {20, 0}, {20, 8}, {8, 8}, {8, 20}, {0, 20}};

struct Example {
    const char* name;
    ShapeGeometry geometry;
    StrokeStyle style;
    double minimum;
};

std::vector<Example> examples()
{
    CornerRadii minimums {};
    minimums.minimums = CornerQuad::uniform(1.5);
    return {
        {"L-shape", polygonPath(wideLShape), stroke(Weighted<double>(1.5)), 1.5},
        {"rectangle", ShapeGeometry::roundedRectangle(platform::Rect::make(0, 0, 12, 8), minimums),
            stroke(Weighted<double>(0.5), StrokeAlignment::center, false), 1.5},
        {"star", ShapeGeometry::star(StarGeometry::make({0, 0}, {10, 10}, 5, 0.5)),
            stroke(Weighted<double>(1.0)), 1.0},
    };
}

std::map<Weight, GraphicsPath> centredOutlines(const Example& example)
{
    const Path centreline(example.geometry.graphicsPath(CornerStyle::circular), FillRule::nonZero);
    return centredStrokeOutlines(
        example.style, PerWeight<Path>::repeating(centreline), FixedSampleStroker(12, 3, 3));
}

TEST(FilletAppendWedges, FilletedOutlinesKeepTheMinimumRadiusAtEveryWeight)
{
    for (const Example& example : examples()) {
        const auto plain = centredOutlines(example);
        auto filleted = plain;
        std::vector<std::string> warnings;
        SeatCache seats;
        appendWedges(filleted, example.style, shapeOf(example.geometry), identities, &seats, warnings);
        EXPECT_TRUE(warnings.empty()) << example.name;
        EXPECT_EQ(structure(filleted.at(Weight::ultralight)), structure(filleted.at(Weight::regular)))
            << example.name;
        EXPECT_EQ(structure(filleted.at(Weight::black)), structure(filleted.at(Weight::regular)))
            << example.name;
        EXPECT_GT(subpathCount(filleted.at(Weight::regular)), subpathCount(plain.at(Weight::regular)))
            << example.name;

        bool plainTooTight = false;
        for (const Corner& corner : corners(example.geometry, CornerStyle::circular)) {
            if (!corner.isCorner)
                continue;
            for (Weight weight : allWeights) {
                const auto measured = largestHollowDisc(filleted.at(weight), corner, 20, 2 * example.minimum);
                if (measured) {
                    EXPECT_GE(*measured, 0.95 * example.minimum)
                        << example.name << " " << rawValue(weight) << " at " << corner.point.x << ","
                        << corner.point.y;
                }
                if (auto before = largestHollowDisc(plain.at(weight), corner, 20, 2 * example.minimum))
                    plainTooTight = plainTooTight || *before < 0.5 * example.minimum;
            }
        }
        EXPECT_TRUE(plainTooTight) << example.name << ": the measure sees the sharp corners without wedges";
    }
}

} // namespace
} // namespace OrvaneCore::InnerCornerFillets
