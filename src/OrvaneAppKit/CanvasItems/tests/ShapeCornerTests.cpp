/*
 * Covers which corners of a shape can be rounded, where their handles appear, how radii are stored
 * while editing, and which points a shape offers for snapping. Every test adds an item at regular
 * weight and questions it through the engine, whose view scale and selection change the answer.
 * Handles are placed by screen distance, so a test sets the scale before it asks for them. Radius
 * edits go to the item's working geometry and leave the model alone.
 */
#include "KQCanvasCore/Layout/VertexCornerRadiusHandle.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/CanvasItems/StarInnerRadiusHandle.h"
#include "OrvaneCore/Geometry/StarGeometry.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"

#include <cmath>
#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using KQCanvasCore::CornerID;
using KQCanvasCore::VertexCornerRadiusHandle;
using KQCanvasPaths::PathGeometry;
using KQCanvasPaths::PathNode;
using KQCanvasPaths::PathSubpath;
using OrvaneCore::ShapeGeometry;
using platform::Rect;
using platform::UUID;

// Sets up a controller and an engine under a manual main queue. It also owns the handles last
// asked for, so that tests can work with plain pointers to them.
class ShapeCornerTest : public ::testing::Test {
protected:
    // The member order matters: queue has to be constructed before this initializer passes it to
    // install.
    ShapeCornerTest()
        : previousQueue(platform::MainQueue::install(queue))
    {
    }
    ~ShapeCornerTest() override { platform::MainQueue::install(previousQueue); }

    // The item is always built at regular weight, whatever the engine presents.
    std::shared_ptr<ShapeItem> add(ShapeGeometry geometry)
    {
        auto shape = controller->shapes()->newObject(
            std::nullopt, [&](OrvaneCore::ShapeModel& model) { model.setGeometry(std::move(geometry)); });
        auto item
            = std::make_shared<ShapeItem>(shape, engine->defaultLayer()->id(), OrvaneCore::Weight::regular);
        engine->add({item});
        return item;
    }
    // Picks the corner handles out of all the item's handles, keeping their order. The pointers
    // returned belong to the handles member, so they are valid just until the next call, which
    // replaces its contents.
    std::vector<const VertexCornerRadiusHandle*> cornerHandles(const ShapeItem& item) const
    {
        handles = item.handles(*engine);
        std::vector<const VertexCornerRadiusHandle*> corners;
        for (const auto& handle : handles) {
            if (const auto* corner = dynamic_cast<const VertexCornerRadiusHandle*>(handle.get()))
                corners.push_back(corner);
        }
        return corners;
    }

    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previousQueue;
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create();
    std::shared_ptr<PresentingEngine> engine = std::make_shared<PresentingEngine>();
    // Mutable because the const cornerHandles refills it; without this owner the returned pointers
    // would dangle as soon as that method ended.
    mutable std::vector<KQCanvasCore::HandleRef> handles;
};

TEST_F(ShapeCornerTest, ARectangleShowsCornerHandlesOnlyWhenLargeEnoughOnScreen)
{
    const auto item = add(ShapeGeometry::rectangle(Rect::make(0, 0, 100, 60)));
    engine->setViewScale(1);
    const auto corners = cornerHandles(*item);
    ASSERT_EQ(corners.size(), 4u);
    // The bisector of a right angle runs at 45 degrees, so 16 along it is 16 / √2, about 11.31, on
    // each axis. The corner opposite, at x = 100, gets 100 - 11.31 = 88.69.
    const double inside = 16 / std::sqrt(2.0);
    EXPECT_NEAR(corners[0]->position().x, inside, 1e-9) << "16 screen points in along the bisector";
    EXPECT_NEAR(corners[0]->position().y, inside, 1e-9);
    EXPECT_EQ(corners[2]->corner, CornerID::index(2));
    EXPECT_NEAR(corners[2]->position().x, 100 - inside, 1e-9);

    // The smaller side is 60, which gives 66 screen points at scale 1.1 and 54.5 at 1 / 1.1.
    // Handles show at 60 and above and are gone at 54.5, so the limit lies between those two.
    engine->setViewScale(1.1);
    EXPECT_EQ(cornerHandles(*item).size(), 4u);
    engine->setViewScale(1.0 / 1.1);
    EXPECT_TRUE(cornerHandles(*item).empty()) << "54.5 screen points on the smaller side";
    // At scale 4 the same 16 screen points are 4 units of the shape, about 2.83 on each axis.
    engine->setViewScale(4);
    const auto zoomed = cornerHandles(*item);
    ASSERT_EQ(zoomed.size(), 4u);
    EXPECT_NEAR(zoomed[0]->position().x, 4 / std::sqrt(2.0), 1e-9);

    // A corner that has a radius shows its handle at that radius, 10 / √2 or about 7.07 on each
    // axis, instead of at the 4-unit resting distance.
    item->setCornerRadius(10, CornerID::index(0));
    EXPECT_NEAR(cornerHandles(*item)[0]->position().x, 10 / std::sqrt(2.0), 1e-9) << "at the radius";
}

TEST_F(ShapeCornerTest, ACornerHandleStopsAtTheMaximumRadius)
{
    const auto item = add(ShapeGeometry::regularPolygon({10, 10}, {5, 5}, 5, 0));
    engine->setViewScale(1);
    const auto corners = cornerHandles(*item);
    ASSERT_EQ(corners.size(), 5u);
    const auto vertex = item->roundableVertices()[0];
    const double maximum = item->maxCornerRadius(vertex.id);
    // Makes sure the shape is small enough for the limit to matter. With a maximum of 16 or more
    // the handle would rest at 16 and the checks below would test something else.
    ASSERT_LT(maximum, 16);
    EXPECT_NEAR(corners[0]->position().x, vertex.position.x + vertex.inwardDirection.x * maximum, 1e-9);
    EXPECT_NEAR(corners[0]->position().y, vertex.position.y + vertex.inwardDirection.y * maximum, 1e-9);
}

TEST_F(ShapeCornerTest, RadiiAreWrittenToTheWorkingGeometryOnly)
{
    const auto polygon = add(ShapeGeometry::regularPolygon({50, 50}, {40, 40}, 5, 0, {1, 2}));
    // The list held two radii for five corners. Writing the last one fills the gap with zeros, so
    // {1, 2} becomes {1, 2, 0, 0, 3}.
    polygon->setCornerRadius(3, CornerID::index(4));
    EXPECT_EQ(polygon->baseGeometry().as<ShapeGeometry::RegularPolygon>()->cornerRadii,
        (std::vector<double> {1, 2, 0, 0, 3}));
    // A pentagon has corners 0 to 4, so index 7 is ignored and the list does not grow.
    polygon->setCornerRadius(9, CornerID::index(7));
    EXPECT_EQ(polygon->baseGeometry().as<ShapeGeometry::RegularPolygon>()->cornerRadii,
        (std::vector<double> {1, 2, 0, 0, 3}));
    // A negative radius is stored as 0.
    polygon->setCornerRadius(-4, CornerID::index(1));
    EXPECT_EQ(polygon->cornerRadius(CornerID::index(1)), 0);
    EXPECT_EQ(polygon->model()->geometry().as<ShapeGeometry::RegularPolygon>()->cornerRadii,
        (std::vector<double> {1, 2}))
        << "the model waits for write back";

    const auto rectangle = add(ShapeGeometry::rectangle(Rect::make(0, 0, 100, 100)));
    // A rectangle's radii are read from the item's cornerRadii, where index 2 is the bottom right.
    // An ID made from a path node names no rectangle corner and reads as 0.
    rectangle->setCornerRadius(12, CornerID::index(2));
    EXPECT_EQ(rectangle->cornerRadii().bottomRight, 12);
    EXPECT_EQ(rectangle->cornerRadius(CornerID::index(2)), 12);
    EXPECT_EQ(rectangle->cornerRadius(CornerID::node(UUID::random())), 0);

    const auto star = add(ShapeGeometry::star(OrvaneCore::StarGeometry::make({50, 50}, {40, 40}, 5)));
    // A star keeps one radius for its points and one for its notches: index 0 writes the first and
    // index 1 the second.
    star->setCornerRadius(2, CornerID::index(0));
    star->setCornerRadius(3, CornerID::index(1));
    EXPECT_EQ(star->baseGeometry().as<OrvaneCore::StarGeometry>()->pointRadius, 2);
    EXPECT_EQ(star->baseGeometry().as<OrvaneCore::StarGeometry>()->notchRadius, 3);
    // A ratio of 2 is cut down to the largest one allowed.
    star->setStarInnerRatio(2);
    EXPECT_EQ(star->baseGeometry().as<OrvaneCore::StarGeometry>()->innerRatio,
        OrvaneCore::StarGeometry::maxInnerRatio);
    // The five-pointed star has five inner radius handles.
    std::size_t inner = 0;
    for (const auto& handle : star->handles(*engine))
        inner += dynamic_cast<const StarInnerRadiusHandle*>(handle.get()) ? 1 : 0;
    EXPECT_EQ(inner, 5u);
}

// A corner needs a segment on both sides. Four nodes therefore give two roundable vertices when
// the path is open and four when it is closed.
TEST_F(ShapeCornerTest, TheEndsOfAnOpenPathAreNeverCorners)
{
    PathSubpath open {UUID::random(), {}, false};
    for (const platform::Point point : {platform::Point {0, 0}, {50, 0}, {50, 50}, {0, 50}}) {
        PathNode node;
        node.id = UUID::random();
        node.point = point;
        open.nodes.push_back(node);
    }
    // The copy keeps the node IDs and coordinates, so the two paths differ just in being closed
    // and in the subpath ID.
    auto closed = open;
    closed.id = UUID::random();
    closed.isClosed = true;
    EXPECT_EQ(add(ShapeGeometry::path(PathGeometry {{open}}))->roundableVertices().size(), 2u);
    EXPECT_EQ(add(ShapeGeometry::path(PathGeometry {{closed}}))->roundableVertices().size(), 4u);

    const auto item = add(ShapeGeometry::path(PathGeometry {{open}}));
    // Individual nodes are selected inside the item that hosts them, so the item is entered first.
    // Node 0 is an end and node 1 an inner corner, which leaves one handle from the two selected
    // nodes.
    engine->selection().enterElementHost(item);
    engine->selection().select(
        std::vector {KQCanvasCore::SelectionID::makeElement(item->id(), open.nodes[0].id),
            KQCanvasCore::SelectionID::makeElement(item->id(), open.nodes[1].id)},
        false);
    const auto corners = cornerHandles(*item);
    ASSERT_EQ(corners.size(), 1u) << "the selected sharp inner node only";
    EXPECT_EQ(corners[0]->corner, CornerID::node(open.nodes[1].id));
    EXPECT_EQ(corners[0]->visibility(), KQCanvasCore::HandleVisibility::always);
}

// The tests read features by index, so they also fix the order in which a shape lists them.
TEST_F(ShapeCornerTest, SnapFeaturesFollowTheKindOfGeometry)
{
    using Kind = KQCanvasCore::SnapFeatureKind::Case;
    const auto rectangle = add(ShapeGeometry::rectangle(Rect::make(0, 0, 10, 20)));
    EXPECT_EQ(rectangle->snapFeatures(*engine).size(), 13u);

    const auto line = add(ShapeGeometry::line({0, 0}, {10, 4}));
    const auto lineFeatures = line->snapFeatures(*engine);
    ASSERT_EQ(lineFeatures.size(), 4u) << "no edge for a line";
    // Halfway between (0, 0) and (10, 4).
    EXPECT_EQ(*lineFeatures[2].geometry.point(), (platform::Point {5, 2}));
    EXPECT_EQ(lineFeatures[3].kind, KQCanvasCore::SnapFeatureKind(Kind::center));
    EXPECT_EQ(lineFeatures[3].extent, Rect::make(0, 0, 10, 4));

    PathSubpath triangle {UUID::random(), {}, true};
    for (const platform::Point point : {platform::Point {0, 0}, {10, 0}, {10, 10}}) {
        PathNode node;
        node.id = UUID::random();
        node.point = point;
        triangle.nodes.push_back(node);
    }
    // Node 1 is at (10, 0), and its control point bends the segment to (10, 10). The other two
    // segments stay straight, so the count is 1 centre + 3 nodes + 2 segments = 6.
    triangle.nodes[1].controlOut = platform::Point {12, 5};
    const auto path = add(ShapeGeometry::path(PathGeometry {{triangle}}));
    const auto pathFeatures = path->snapFeatures(*engine);
    ASSERT_EQ(pathFeatures.size(), 6u) << "centre, three nodes, two straight segments";
    EXPECT_EQ(pathFeatures[1].owner, KQCanvasCore::SelectionID::item(path->id()));
    // The closing segment runs from (10, 10) back to (0, 0), so its middle is (5, 5).
    EXPECT_EQ(*pathFeatures[5].geometry.point(), (platform::Point {5, 5})) << "the closing segment";
    engine->selection().enterElementHost(path);
    EXPECT_EQ(path->snapFeatures(*engine)[1].owner,
        KQCanvasCore::SelectionID::makeElement(path->id(), triangle.nodes[0].id))
        << "nodes belong to themselves while edited";
}

} // namespace
} // namespace OrvaneAppKit
