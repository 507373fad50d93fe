#include "HandleTestSupport.h"

#include <gtest/gtest.h>
#include <numbers>

namespace KQCanvasCore {
namespace {

using namespace HandleTestSupport;
using Kind = CursorType::Kind;
constexpr double pi = std::numbers::pi;

TEST(SelectToolCursor, BoxHandlesKeepTheUnturnedCursor)
{
    Fixture f;
    auto a = addBox(f.engine, rect(0, 0, 10, 10));
    auto b = addBox(f.engine, rect(20, 0, 10, 10));
    f.engine.selection().select(LayoutItems {a, b}, false);
    f.engine.selection().setSelectionBoxRotation(pi / 4);
    const Point top = f.engine.selection().activeTransformBox()->handlePosition(ResizeHandle::top);
    EXPECT_EQ(f.engine.handleCursor(top, false), CursorType::make(Kind::resizeNorthSouth));
    const OrientedBox box = *f.engine.selection().activeTransformBox();
    const Point outward {top.x - box.center.x, top.y - box.center.y};
    const double length = std::hypot(outward.x, outward.y);
    // Beyond the square resize zone but inside the rotation disc.
    const Point zone {top.x + outward.x / length * 14, top.y + outward.y / length * 14};
    EXPECT_EQ(f.engine.handleCursor(zone, false), CursorType::rotate(ResizeHandle::top));
}

TEST(SelectToolCursor, ItemHandlesFollowTheItemsTransform)
{
    Fixture f;
    auto item = addBox(f.engine, rect(0, 0, 100, 100));
    item->setRotation(pi / 4);
    f.engine.selection().select(LayoutItems {item}, false);
    const Point top = f.engine.effectiveTransform(*item).apply(Point {50, 0});
    EXPECT_EQ(f.engine.handleCursor(top, false), CursorType::make(Kind::resizeNorthEastSouthWest));
    EXPECT_EQ(f.engine.handleCursor(top, true), CursorType::make(Kind::move))
        << "shear mode on a shearable item";

    // The rotation zone beyond the turned top handle faces top-right on screen.
    const Point outward {std::sin(pi / 4) * 14, -std::cos(pi / 4) * 14};
    EXPECT_EQ(f.engine.handleCursor({top.x + outward.x, top.y + outward.y}, false),
        CursorType::rotate(ResizeHandle::topRight));

    EXPECT_FALSE(f.engine.handleCursor({50, 50}, false));
    EXPECT_EQ(f.engine.selectToolCursor({50, 50}, false), CursorType::make(Kind::arrow));
}

TEST(SelectToolCursor, ShearModeAndOtherHandles)
{
    Fixture f;
    auto plain = std::make_shared<PlainBoxItem>(rect(0, 0, 100, 100), f.layerID());
    f.engine.add({plain});
    f.engine.selection().select(LayoutItems {plain}, false);
    EXPECT_EQ(f.engine.handleCursor({0, 0}, true), CursorType::make(Kind::resizeNorthWestSouthEast))
        << "an item that cannot be sheared keeps its resize cursor";
    EXPECT_FALSE(f.engine.handleCursor({-10, -10}, false))
        << "no rotation zones on an item that cannot rotate";

    auto item = addBox(f.engine, rect(200, 0, 100, 100));
    item->extra = {cornerHandle({250, 50})};
    f.engine.selection().select(LayoutItems {item}, false);
    EXPECT_EQ(f.engine.handleCursor({250, 50}, true), CursorType::make(Kind::arrow))
        << "a corner-radius handle without a cursor of its own";
    EXPECT_EQ(f.engine.handleCursor({190, -10}, false), CursorType::rotate(ResizeHandle::topLeft));
}

} // namespace
} // namespace KQCanvasCore
