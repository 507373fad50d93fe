#include "LayoutTestSupport.h"

#include "KQCanvasCore/Layout/CanvasLayer.h"
#include "KQCanvasCore/Layout/LayoutContext.h"
#include "KQCanvasCore/Layout/SelectionState.h"

#include <gtest/gtest.h>
#include <numbers>

namespace KQCanvasCore {
namespace {

using LayoutTestSupport::rect;
using platform::Point;
using platform::UUID;

TEST(SelectionState, SelectExtendsWithoutTogglingOrMoving)
{
    const auto a = SelectionID::item(UUID::random());
    const auto b = SelectionID::item(UUID::random());
    const auto c = SelectionID::item(UUID::random());
    SelectionState state;
    state.select({a, b, a}, false);
    EXPECT_EQ(state.orderedIDs, (std::vector {a, b}));
    state.select({b, c}, true);
    EXPECT_EQ(state.orderedIDs, (std::vector {a, b, c}));
    state.select({b}, true);
    EXPECT_EQ(state.orderedIDs, (std::vector {a, b, c}));
    state.select({}, true);
    EXPECT_EQ(state.orderedIDs.size(), 3u);
    state.deselect({b, SelectionID::item(UUID::random())});
    EXPECT_EQ(state.orderedIDs, (std::vector {a, c}));
    EXPECT_EQ(state.idSet.size(), 2u);
    state.select({}, false);
    EXPECT_TRUE(state.orderedIDs.empty());
    EXPECT_TRUE(state.idSet.empty());
    state.deselectAll();
    EXPECT_TRUE(state.orderedIDs.empty());
}

TEST(SelectionState, ItemAndElementKeysAreDistinct)
{
    const UUID u = UUID::random();
    const UUID v = UUID::random();
    EXPECT_NE(SelectionID::item(u), SelectionID::makeElement(u, u));
    EXPECT_NE(SelectionID::makeElement(u, v), SelectionID::makeElement(v, u));
    EXPECT_EQ(std::hash<SelectionID> {}(SelectionID::makeElement(u, v)),
        std::hash<SelectionID> {}(SelectionID::makeElement(u, v)));
    SelectionState state;
    state.select({SelectionID::makeElement(u, v)}, false);
    EXPECT_FALSE(state.contains(SelectionID::item(u)));
    state.select({SelectionID::item(u)}, false);
    EXPECT_FALSE(state.contains(SelectionID::makeElement(u, v)));
}

TEST(LayoutContext, MergeKeepsTheFirstOrigin)
{
    LayoutContext withA;
    withA.itemsAdded = true;
    withA.origin = LayoutChangeOrigin {"a"};
    LayoutContext withB;
    withB.selectionChanged = true;
    withB.origin = LayoutChangeOrigin {"b"};
    withB.customReasons = {LayoutChangeReason {"r"}};

    EXPECT_EQ(LayoutContext::empty.merging(withB), withB);
    const LayoutContext merged = withA.merging(withB);
    EXPECT_EQ(merged.origin, withA.origin);
    EXPECT_TRUE(merged.itemsAdded && merged.selectionChanged);
    EXPECT_EQ(merged.customReasons, withB.customReasons);
    LayoutContext plain;
    plain.merge(withB);
    EXPECT_EQ(plain.origin, withB.origin);
    EXPECT_FALSE(withA.selectionChanged);
}

TEST(LayoutContext, Equality)
{
    LayoutContext first;
    first.customReasons = {LayoutChangeReason {"x"}, LayoutChangeReason {"y"}};
    LayoutContext second;
    second.customReasons = {LayoutChangeReason {"y"}, LayoutChangeReason {"x"}};
    EXPECT_EQ(first, second);
    second.origin = LayoutChangeOrigin {"orvane.onionMaintenance"};
    EXPECT_NE(first, second);
    EXPECT_EQ(LayoutChangeReason::textSelection().rawValue, "kqcanvas.textSelection");
    EXPECT_EQ(
        std::hash<LayoutChangeReason> {}(LayoutChangeReason {"q"}), std::hash<LayoutChangeReason> {}({"q"}));
    static_assert(!std::is_convertible_v<LayoutChangeReason, LayoutChangeOrigin>);
}

TEST(CanvasLayer, ReportsOnlyRealChanges)
{
    CanvasLayer layer(UUID::random(), "L", true, false, AffineCoordinateSpace::identity());
    EXPECT_FALSE(layer.tintColor());
    EXPECT_FALSE(layer.isolatesCompositing());
    EXPECT_EQ(layer.opacity(), 1.0);
    int reports = 0;
    layer.setOnPropertiesChanged([&] { ++reports; });

    layer.setVisible(true);
    layer.setName("L");
    layer.setTintColor(std::nullopt);
    EXPECT_EQ(reports, 0);
    layer.setVisible(false);
    EXPECT_EQ(reports, 1);
    layer.setCoordinateSpace(AffineCoordinateSpace::identity());
    EXPECT_EQ(reports, 2);
    const platform::Color red = platform::Color::sRGB(1, 0, 0, 1);
    layer.setTintColor(red);
    layer.setTintColor(red);
    EXPECT_EQ(reports, 3);
    layer.setTintColor(std::nullopt);
    EXPECT_EQ(reports, 4);
    layer.setOpacity(NAN);
    layer.setOpacity(NAN);
    EXPECT_EQ(reports, 6);
    layer.setOnPropertiesChanged(nullptr);
    layer.setLocked(true);
    EXPECT_EQ(reports, 6);
}

TEST(AffineCoordinateSpace, MappingsAndDegenerateInverse)
{
    EXPECT_TRUE(AffineCoordinateSpace::identity().asTransform().isIdentity());
    const auto translated = AffineCoordinateSpace::translated({10, 5});
    EXPECT_EQ(translated.canvasPoint({1, 1}), (Point {11, 6}));
    EXPECT_EQ(translated.localPoint({11, 6}), (Point {1, 1}));
    EXPECT_EQ(translated.asTransform(), translated.transform());
    const auto flat = AffineCoordinateSpace::scaled(0);
    EXPECT_EQ(flat.inverse(), flat.transform());
    const auto turned = AffineCoordinateSpace::rotated(std::numbers::pi / 2);
    const platform::Rect bounds = turned.canvasRect(rect(0, 0, 10, 20));
    EXPECT_NEAR(bounds.minX(), -20, 1e-9);
    EXPECT_NEAR(bounds.minY(), 0, 1e-9);
    EXPECT_NEAR(bounds.width(), 20, 1e-9);
    EXPECT_NEAR(bounds.height(), 10, 1e-9);
}

} // namespace
} // namespace KQCanvasCore
