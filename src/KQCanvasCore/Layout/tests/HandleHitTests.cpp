#include "HandleTestSupport.h"

#include <gtest/gtest.h>
#include <numbers>

namespace KQCanvasCore {
namespace {

using namespace HandleTestSupport;

// The box handle of a hit, kept alive with it.
std::shared_ptr<const BoundingBoxHandle> boxHandle(const std::optional<HandleHit>& hit)
{
    return hit ? std::dynamic_pointer_cast<const BoundingBoxHandle>(hit->handle) : nullptr;
}

// At every zoom the handle keeps its on-screen size: 8 points plus 4 on each side for hitting, and
// a rotation disc of radius 8 points whose centre lies 8 points beyond the handle.
TEST(HandleHits, HandlesAndRotationZonesAtEveryZoom)
{
    for (double zoom : {0.25, 1.0, 8.0}) {
        SCOPED_TRACE(zoom);
        Fixture f;
        // The item keeps its on-screen size too, so its handles never overlap.
        const double side = 100 / zoom;
        auto item = addBox(f.engine, rect(0, 0, side, side));
        f.engine.selection().select(LayoutItems {item}, false);
        f.engine.setViewScale(zoom);
        const double reach = 8 / zoom;

        const auto first = boxHandle(f.engine.handleHit({side - reach, side - reach}));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->resizePosition, ResizeHandle::bottomRight);
        EXPECT_EQ(first->position(), (Point {side, side})) << "the provider's own handle, in frame space";
        EXPECT_FALSE(f.engine.handleHit({side + reach, side})) << "upper edges are outside";
        EXPECT_TRUE(f.engine.handleHit({side + reach * 0.99, side + reach * 0.99}));

        const double unit = std::numbers::sqrt2 / 2;
        const Point zoneCentre {-unit * reach, -unit * reach};
        const auto rotation = f.engine.rotationHandleHit(zoneCentre);
        ASSERT_TRUE(rotation);
        EXPECT_EQ(rotation->handle, ResizeHandle::topLeft);
        EXPECT_EQ(rotation->item, std::dynamic_pointer_cast<Rotatable>(item));
        EXPECT_TRUE(f.engine.rotationHandleHit(
            {zoneCentre.x - unit * reach * 0.99, zoneCentre.y - unit * reach * 0.99}));
        EXPECT_FALSE(f.engine.rotationHandleHit(
            {zoneCentre.x - unit * reach * 1.1, zoneCentre.y - unit * reach * 1.1}));
        // Edge positions have zones too: above the middle of the upper edge.
        const auto above = f.engine.rotationHandleHit({side / 2, -reach});
        ASSERT_TRUE(above);
        EXPECT_EQ(above->handle, ResizeHandle::top);
    }
}

TEST(HandleHits, ResizeSquareAndRotationZoneAtScaleOne)
{
    Fixture f;
    auto item = addBox(f.engine, rect(0, 0, 100, 100));
    f.engine.selection().select(LayoutItems {item}, false);
    EXPECT_EQ(f.engine.rotationHandleHit({-10, -10})->handle, ResizeHandle::topLeft);
    EXPECT_FALSE(f.engine.handleHit({-10, -10}));
    EXPECT_FALSE(f.engine.rotationHandleHit({3, 3}));
    EXPECT_EQ(boxHandle(f.engine.handleHit({3, 3}))->resizePosition, ResizeHandle::topLeft);
    EXPECT_TRUE(f.engine.handleHit({92, 92}));
    EXPECT_FALSE(f.engine.handleHit({108, 100}));

    f.engine.setViewScale(2);
    EXPECT_TRUE(f.engine.handleHit({96, 96}));
    EXPECT_FALSE(f.engine.handleHit({95.9, 96}));
    EXPECT_FALSE(f.engine.handleHit({104, 100}));
}

TEST(HandleHits, RotatedItemsMapTheirHandlesToTheCanvas)
{
    Fixture f;
    auto item = addBox(f.engine, rect(0, 0, 100, 100));
    item->setRotation(std::numbers::pi / 2);
    f.engine.selection().select(LayoutItems {item}, false);
    // A quarter turn about the centre puts the top-left corner at the top right.
    const auto hit = boxHandle(f.engine.handleHit({100, 0}));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->resizePosition, ResizeHandle::topLeft);
    const auto zone = f.engine.rotationHandleHit({100 + 5.657, -5.657});
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->handle, ResizeHandle::topLeft);
}

TEST(HandleHits, FiltersAndOrderOfProviders)
{
    Fixture f;
    auto item = addBox(f.engine, rect(0, 0, 100, 100));
    const HandleRef early = cornerHandle({50, 50});
    const HandleRef late = cornerHandle({52, 50});
    item->extra = {early, late};
    f.engine.selection().select(LayoutItems {item}, false);
    EXPECT_EQ(f.engine.handleHit({51, 50})->handle, early) << "the earlier handle of one provider wins";

    // The element host, listed after the item, is tried first.
    auto host = std::make_shared<HostItem>(rect(0, 0, 100, 100), f.layerID());
    f.engine.add({host});
    host->hostHandles = {cornerHandle({50, 50})};
    f.engine.selection().enterElementHost(host);
    f.engine.selection().select(std::vector {item->selectionID()}, false);
    EXPECT_EQ(f.engine.handleHit({51, 50})->item, std::dynamic_pointer_cast<HandleProvider>(host));
    EXPECT_FALSE(f.engine.rotationHandleHit({-10, -10})->item == nullptr);
    f.engine.selection().exitElementHost();
    f.engine.selection().select(LayoutItems {item}, false);

    item->setLocked(true);
    EXPECT_FALSE(f.engine.handleHit({0, 0}));
    EXPECT_FALSE(f.engine.rotationHandleHit({-10, -10}));
    item->setLocked(false);
    f.engine.defaultLayer()->setLocked(true);
    EXPECT_FALSE(f.engine.handleHit({0, 0}));
    f.engine.defaultLayer()->setLocked(false);
    f.engine.defaultLayer()->setVisible(false);
    EXPECT_FALSE(f.engine.handleHit({0, 0})) << "a hidden layer hides a visible item's handles";
    f.engine.defaultLayer()->setVisible(true);
    EXPECT_TRUE(f.engine.handleHit({0, 0}));

    auto group = makeGroup(f.layerID());
    f.engine.add({group});
    f.engine.reparent({item}, group->id());
    f.engine.selection().select(std::vector {item->selectionID()}, false);
    EXPECT_TRUE(f.engine.handleHit({0, 0}));
    group->setHidden(true);
    EXPECT_FALSE(f.engine.handleHit({0, 0})) << "inside a hidden group";
}

TEST(HandleHits, SelectionBoxHandlesAndRotationZones)
{
    Fixture f;
    auto a = addBox(f.engine, rect(0, 0, 10, 10));
    auto b = addBox(f.engine, rect(20, 0, 10, 10));
    EXPECT_FALSE(f.engine.selectionBoxHandleHit({0, 0}));
    f.engine.selection().select(LayoutItems {a, b}, false);
    EXPECT_EQ(f.engine.selectionBoxHandleHit({-8, -8}), ResizeHandle::topLeft) << "the square zone's corner";
    EXPECT_FALSE(f.engine.selectionBoxHandleHit({-8.01, 0}));
    EXPECT_EQ(f.engine.selectionBoxHandleHit({30, 5}), ResizeHandle::topRight)
        << "the first position in order wins";
    EXPECT_EQ(f.engine.selectionBoxHandleHit({30, 4}), ResizeHandle::topRight);
    EXPECT_EQ(f.engine.selectionBoxHandleHit({38, 9}), ResizeHandle::right);
    EXPECT_FALSE(f.engine.handleHit({0, 0})) << "no item handles under a multi-item box";

    // The outward direction of a box corner runs from the centre through it.
    const double length = std::hypot(15.0, 5.0);
    const Point zone {-15 / length * 8, -5 / length * 8};
    EXPECT_EQ(f.engine.selectionBoxRotationHandleHit(zone), ResizeHandle::topLeft);
    EXPECT_EQ(f.engine.selectionBoxRotationHandleHit({15, -8}), ResizeHandle::top);
    EXPECT_FALSE(f.engine.selectionBoxRotationHandleHit({15, 5}));

    f.engine.setViewScale(8);
    EXPECT_EQ(f.engine.selectionBoxHandleHit({-1, -1}), ResizeHandle::topLeft);
    EXPECT_FALSE(f.engine.selectionBoxHandleHit({-1.01, -1}));
}

TEST(HandleHits, ZeroSizedSelectionBox)
{
    Fixture f;
    auto a = addBox(f.engine, rect(5, 5, 0, 0));
    auto b = addBox(f.engine, rect(5, 5, 0, 0));
    f.engine.selection().select(LayoutItems {a, b}, false);
    ASSERT_TRUE(f.engine.selection().activeTransformBox());
    EXPECT_EQ(f.engine.selectionBoxHandleHit({12, 5}), ResizeHandle::topLeft);
    EXPECT_FALSE(f.engine.selectionBoxRotationHandleHit({5, 5}));
    EXPECT_FALSE(f.engine.selectionBoxRotationHandleHit({13, 5}));
}

// Without a floor a view scale of 0 divides the handle size into infinity, and every comparison
// with the infinite or NaN sizes fails; the floor keeps the sizes finite and the hits consistent.
TEST(HandleHits, ViewScaleAtOrBelowZeroIsFloored)
{
    for (double zoom : {0.0, -2.0}) {
        Fixture f;
        auto item = addBox(f.engine, rect(0, 0, 100, 100));
        f.engine.selection().select(LayoutItems {item}, false);
        f.engine.setViewScale(zoom);
        const auto hit = boxHandle(f.engine.handleHit({0, 0}));
        ASSERT_NE(hit, nullptr) << zoom;
        EXPECT_EQ(hit->resizePosition, ResizeHandle::topLeft);
        EXPECT_TRUE(f.engine.rotationHandleHit({-80000, -80000}));
        EXPECT_FALSE(f.engine.handleHit({200000, 0}));
    }
}

} // namespace
} // namespace KQCanvasCore
