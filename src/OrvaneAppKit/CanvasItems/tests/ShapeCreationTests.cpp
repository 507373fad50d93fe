/*
 * Checks the items that the drawing tools make before any model exists: their starting geometry,
 * frame, paint and clamped counts. Such an item is provisional and carries its own fill, stroke
 * and unit-sized geometry, while the frame says where it lies and how big it is. The provisional
 * setters rebuild that geometry from new parameters and leave the frame alone. No engine or
 * controller is needed for this.
 */
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneCore/Geometry/StarGeometry.h"
#include "OrvaneCore/Geometry/WaveGeometry.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::ShapeGeometry;
using OrvaneCore::WavePhase;
using platform::Rect;
using platform::UUID;

// A random ID is enough as the container, because nothing in these tests looks it up.
const UUID parent = UUID::random();

// The same count goes to each of the three count arguments, so a test can name a tool and a number
// without caring which argument that tool reads. The last two values are the star's inner ratio
// and curvature.
std::shared_ptr<ShapeItem> create(ToolKind tool, std::int64_t count = 5, platform::Point at = {30, 40})
{
    return std::make_shared<ShapeItem>(tool, at, parent, count, count, WavePhase::trough, count, 0.3, 0.2);
}

TEST(ShapeCreationTest, CountsAreClampedToTheirRanges)
{
    struct Case {
        ToolKind tool;
        std::int64_t asked;
        std::int64_t expected;
    };
    // Polygons and stars take 3 to 100 and waves take 1 to 400 quarter cycles. The rows go past
    // both ends, and the 12 shows that a value in range is left as it is.
    const Case cases[] = {
        {ToolKind::polygon, 2, 3},
        {ToolKind::polygon, 500, 100},
        {ToolKind::star, 2, 3},
        {ToolKind::star, 500, 100},
        {ToolKind::wave, 0, 1},
        {ToolKind::wave, 1000, 400},
        {ToolKind::wave, 12, 12},
    };
    for (const auto& test : cases) {
        const auto item = create(test.tool, test.asked);
        const auto& geometry = item->baseGeometry();
        // Stays 0 if the geometry is none of the three kinds, and that fails the check below since
        // no row expects 0.
        std::int64_t count = 0;
        if (const auto* polygon = geometry.as<ShapeGeometry::RegularPolygon>())
            count = polygon->sides;
        else if (const auto* star = geometry.as<OrvaneCore::StarGeometry>())
            count = star->points;
        else if (const auto* wave = geometry.as<OrvaneCore::WaveGeometry>())
            count = wave->quarterCycles;
        EXPECT_EQ(count, test.expected) << static_cast<int>(test.tool) << " asked " << test.asked;
        EXPECT_TRUE(item->isProvisional());
        EXPECT_FALSE(item->model());
        EXPECT_EQ(item->creationKind(), test.tool);
    }
    const auto starItem = create(ToolKind::star);
    // A named copy, so the pointer taken from it on the next line stays valid.
    const auto starGeometry = starItem->baseGeometry();
    const auto* star = starGeometry.as<OrvaneCore::StarGeometry>();
    EXPECT_DOUBLE_EQ(star->innerRatio, 0.3);
    EXPECT_DOUBLE_EQ(star->curvature, 0.2);
    EXPECT_EQ(
        create(ToolKind::wave)->baseGeometry().as<OrvaneCore::WaveGeometry>()->phase, WavePhase::trough);
}

TEST(ShapeCreationTest, EachToolStartsWithItsUnitGeometryFrameAndCorners)
{
    // A fresh item has a frame of zero size at the starting point, so both ends of a line fall on
    // (30, 40).
    const auto line = create(ToolKind::line);
    EXPECT_EQ(line->frame(), Rect::make(30, 40, 0, 0));
    EXPECT_EQ(line->lineStart(), (platform::Point {30, 40}));
    EXPECT_EQ(line->lineEnd(), (platform::Point {30, 40}));
    EXPECT_FALSE(line->cornersLinked());

    // The item's radii are 8, while the geometry inside is a unit square with radii of 0.2; the
    // two are kept separately.
    const auto rounded = create(ToolKind::roundedRectangle);
    EXPECT_EQ(rounded->cornerRadii(), OrvaneCore::CornerRadii::uniform(8));
    EXPECT_EQ(rounded->baseGeometry(),
        ShapeGeometry::roundedRectangle(Rect::make(0, 0, 1, 1), OrvaneCore::CornerRadii::uniform(0.2)));
    EXPECT_TRUE(rounded->cornersLinked());
    EXPECT_EQ(rounded->baseBounds(), Rect::make(0, 0, 1, 1));

    // The select tool draws no shape of its own and falls back to the unit rectangle.
    EXPECT_EQ(create(ToolKind::select)->baseGeometry(), ShapeGeometry::rectangle(Rect::make(0, 0, 1, 1)));
    EXPECT_EQ(create(ToolKind::ellipse)->baseGeometry(), ShapeGeometry::ellipse(Rect::make(0, 0, 1, 1)));

    // The pen has its own constructor. It starts an open path with a single node at the given
    // point, ready for more nodes to follow.
    const auto pen = std::make_shared<ShapeItem>(ShapeItem::PenPathStart {{7, 9}}, parent);
    EXPECT_FALSE(pen->cornersLinked());
    EXPECT_TRUE(pen->isProvisional());
    EXPECT_EQ(pen->creationKind(), ToolKind::pen);
    const auto path = pen->editablePathGeometry();
    ASSERT_TRUE(path);
    ASSERT_EQ(path->subpaths.size(), 1u);
    EXPECT_FALSE(path->subpaths[0].isClosed);
    ASSERT_EQ(path->subpaths[0].nodes.size(), 1u);
    EXPECT_EQ(path->subpaths[0].nodes[0].point, (platform::Point {7, 9}));
    EXPECT_FALSE(pen->provisionalFill());
    EXPECT_EQ(pen->provisionalStroke(), ShapeItem::defaultStroke(ToolKind::pen));
}

// Fill and stroke exclude each other in these defaults: the nine drawing tools get a stroke and no
// fill, and the three others tested get a fill and no stroke.
TEST(ShapeCreationTest, DrawingToolsStrokeAndTheOthersFill)
{
    const ToolKind drawing[]
        = {ToolKind::pen, ToolKind::pencil, ToolKind::rectangle, ToolKind::roundedRectangle,
            ToolKind::ellipse, ToolKind::line, ToolKind::polygon, ToolKind::star, ToolKind::wave};
    for (const auto tool : drawing) {
        EXPECT_FALSE(ShapeItem::defaultFill(tool));
        const auto stroke = ShapeItem::defaultStroke(tool);
        ASSERT_TRUE(stroke);
        EXPECT_EQ(stroke->paint, OrvaneCore::Paint::defaultPaint());
        EXPECT_EQ(stroke->width(), OrvaneCore::StrokeStyle::defaultWidths());
        EXPECT_EQ(stroke->cap, OrvaneCore::StrokeCap::round);
        EXPECT_EQ(stroke->join, OrvaneCore::StrokeJoin::round);
        EXPECT_EQ(stroke->miterLimit(), 10);
        EXPECT_FALSE(stroke->dash());
        EXPECT_FALSE(stroke->minimumInnerRadius());
        EXPECT_TRUE(stroke->minimumInnerRadiusLinked);
    }
    for (const auto tool : {ToolKind::select, ToolKind::cut, ToolKind::text}) {
        EXPECT_EQ(ShapeItem::defaultFill(tool), OrvaneCore::Paint::defaultPaint());
        EXPECT_FALSE(ShapeItem::defaultStroke(tool));
        // The item takes over the same defaults that the static functions return for its tool.
        const auto item = create(tool);
        EXPECT_EQ(item->provisionalFill(), OrvaneCore::Paint::defaultPaint());
        EXPECT_FALSE(item->provisionalStroke());
    }
}

TEST(ShapeCreationTest, ProvisionalSettersRebuildOnlyTheirKindAndKeepTheFrame)
{
    const auto polygon = create(ToolKind::polygon, 5);
    // A frame unlike the unit geometry, so the later check would notice if rebuilding the polygon
    // reset it.
    polygon->setFrame(Rect::make(10, 10, 80, 60));
    polygon->setProvisionalPolygonSides(8);
    EXPECT_EQ(polygon->baseGeometry().as<ShapeGeometry::RegularPolygon>()->sides, 8);
    EXPECT_EQ(polygon->frame(), Rect::make(10, 10, 80, 60));
    // An empty value leaves the count as it is, and a star setter does nothing to a polygon, so
    // the sides stay at 8 after both calls.
    polygon->setProvisionalPolygonSides(std::nullopt);
    polygon->setProvisionalStarPoints(7);
    EXPECT_EQ(polygon->baseGeometry().as<ShapeGeometry::RegularPolygon>()->sides, 8);

    const auto star = create(ToolKind::star, 5);
    star->setProvisionalStarPoints(1);
    // Taken after the setter, because the setter replaces the geometry that an earlier pointer
    // would refer to. The 1 asked for is raised to 3.
    const auto* rebuilt = star->baseGeometry().as<OrvaneCore::StarGeometry>();
    EXPECT_EQ(rebuilt->points, 3);
    EXPECT_DOUBLE_EQ(rebuilt->innerRatio, 0.3) << "the inner ratio and curvature stay";
    EXPECT_DOUBLE_EQ(rebuilt->curvature, 0.2);

    const auto wave = create(ToolKind::wave, 5);
    // 2000 is cut to 400, and the phase given at creation survives the rebuild.
    wave->setProvisionalWaveQuarterCycles(2000);
    EXPECT_EQ(wave->baseGeometry().as<OrvaneCore::WaveGeometry>()->quarterCycles, 400);
    EXPECT_EQ(wave->baseGeometry().as<OrvaneCore::WaveGeometry>()->phase, WavePhase::trough);
}

} // namespace
} // namespace OrvaneAppKit
