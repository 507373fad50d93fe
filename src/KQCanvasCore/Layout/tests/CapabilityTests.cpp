#include "LayoutTestSupport.h"

#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "KQCanvasCore/Layout/PathRepresentable.h"

#include <gtest/gtest.h>
#include <numbers>

namespace KQCanvasCore {
namespace {

using namespace LayoutTestSupport;

class CapableItem : public LayoutItem,
                    public Movable,
                    public Resizable,
                    public Rotatable,
                    public Shearable,
                    public Flippable {
public:
    CapableItem(const Rect& frame, const UUID& parent)
        : LayoutItem(UUID::random(), frame, parent)
    {
    }
    SelectionID selectionID() const override { return LayoutItem::selectionID(); }
};

// A non-item adopter with its own origin: the default revert must go through it.
class PointMovable : public Movable {
public:
    SelectionID selectionID() const override { return SelectionID::item(m_id); }
    Point moveOrigin() const override { return origin; }
    void applyMove(Point offset) override
    {
        origin.x += offset.x;
        origin.y += offset.y;
        ++applied;
    }

    Point origin {3, 3};
    int applied = 0;

private:
    UUID m_id = UUID::random();
};

// A unit square outline in render space.
class SquareItem : public LayoutItem, public PathRepresentable {
public:
    SquareItem(const Rect& frame, const UUID& parent, PathConversion conversion = PathConversion::free)
        : LayoutItem(UUID::random(), frame, parent)
        , m_conversion(conversion)
    {
    }
    PathConversion pathConversion() const override { return m_conversion; }
    Path path() const override
    {
        const Rect f = frame();
        const Point a {0, 0}, b {f.width(), 0}, c {f.width(), f.height()}, d {0, f.height()};
        return Path(
            {Subpath {{CubicSegment::line(a, b), CubicSegment::line(b, c), CubicSegment::line(c, d)}, true}},
            FillRule::evenOdd);
    }

private:
    PathConversion m_conversion;
};

void expectNear(Point a, Point b)
{
    EXPECT_NEAR(a.x, b.x, 1e-9) << a << " vs " << b;
    EXPECT_NEAR(a.y, b.y, 1e-9) << a << " vs " << b;
}

TEST(ItemCapabilities, ShearProposalsRefuseFlatteningShears)
{
    BaseLayoutEngine engine;
    CapableItem item(rect(0, 0, 10, 10), engine.defaultLayer()->id());
    EXPECT_EQ(item.proposeShear({2, 0.5}, engine), std::nullopt);
    EXPECT_EQ(item.proposeShear({0.5, 0.5}, engine), (ShearFactors {0.5, 0.5}));
    item.revertShear({0.25, 0}, engine);
    EXPECT_EQ(item.shear(), (ShearFactors {0.25, 0}));
}

TEST(ItemCapabilities, DefaultProposalsPassChangesThrough)
{
    BaseLayoutEngine engine;
    CapableItem item(rect(0, 0, 10, 10), engine.defaultLayer()->id());
    EXPECT_EQ(item.proposeMove({1, 2}, engine), (Point {1, 2}));
    EXPECT_EQ(item.proposeMoveTo({5, 6}, engine), (Point {5, 6}));
    EXPECT_EQ(item.proposeResize(rect(1, 2, 3, 4), ResizeHandle::left, engine), rect(1, 2, 3, 4));
    EXPECT_EQ(item.proposeRotation(0.5, engine), 0.5);
    EXPECT_TRUE(item.commitMove(engine) && item.commitResize(engine) && item.commitRotation(engine)
        && item.commitShear(engine));
    EXPECT_EQ(item.supportedResizeHandles().size(), 8u);
    item.revertRotation(0.75, engine);
    EXPECT_DOUBLE_EQ(item.rotation(), 0.75);
}

TEST(ItemCapabilities, RevertMoveCarriesAPinnedPivot)
{
    BaseLayoutEngine engine;
    CapableItem item(rect(10, 10, 20, 20), engine.defaultLayer()->id());
    item.setRotation(0.3);
    const Point pivot = item.rotationCenter();
    item.revertMove({4, 6}, engine);
    EXPECT_EQ(item.frame().origin, (Point {4, 6}));
    expectNear(item.rotationCenter(), {pivot.x - 6, pivot.y - 4});
}

TEST(ItemCapabilities, RevertMoveUsesTheAdoptersOwnOrigin)
{
    BaseLayoutEngine engine;
    PointMovable point;
    point.revertMove({1, 7}, engine);
    EXPECT_EQ(point.origin, (Point {1, 7}));
    EXPECT_EQ(point.applied, 1);
}

TEST(ItemCapabilities, ItemDefaultsRefuseNonItemAdopters)
{
    class Bare : public Resizable { };
    BaseLayoutEngine engine;
    Bare bare;
    EXPECT_DEATH(bare.revertResize(rect(0, 0, 1, 1), engine), "not a layout item");
}

TEST(ItemCapabilities, RevertResizeEstablishesGeometryForFlatBounds)
{
    BaseLayoutEngine engine;
    CapableItem item(rect(0, 0, 0, 10), engine.defaultLayer()->id());
    item.revertResize(rect(2, 3, 8, 10), engine);
    EXPECT_EQ(item.frame(), rect(2, 3, 8, 10));
    EXPECT_EQ(item.localBounds().size, (platform::Size {8, 10}));
}

TEST(ItemCapabilities, FlipSelectionOfOnlyNonFlippableItemsDoesNothing)
{
    Fixture f;
    auto plain = makeItem(rect(0, 0, 10, 10), f.layerID());
    f.engine.add({plain});
    f.engine.selection().select(LayoutItems {plain}, false);
    f.recorder->clear();
    f.engine.flipSelection(true);
    EXPECT_TRUE(f.recorder->posted.empty());
    EXPECT_EQ(plain->placement(), makeItem(rect(0, 0, 10, 10), f.layerID())->placement());
}

TEST(ItemCapabilities, FlipSelectionOfOneItemFlipsInPlace)
{
    Fixture f;
    auto item = std::make_shared<CapableItem>(rect(10, 20, 30, 40), f.layerID());
    f.engine.add({item});
    f.engine.selection().select(LayoutItems {item}, false);
    f.recorder->clear();
    f.engine.flipSelection(true);
    EXPECT_EQ(item->frame(), rect(10, 20, 30, 40));
    EXPECT_LT(item->placement().scale.width, 0);
    EXPECT_GT(item->placement().scale.height, 0);
    EXPECT_EQ(f.recorder->posted.size(), 1u);
}

TEST(ItemCapabilities, FlipSelectionMirrorsItemsAboutTheirJointCentre)
{
    Fixture f;
    auto left = std::make_shared<CapableItem>(rect(0, 0, 10, 10), f.layerID());
    auto right = std::make_shared<CapableItem>(rect(30, 5, 10, 20), f.layerID());
    auto bystander = makeItem(rect(100, 100, 5, 5), f.layerID());
    f.engine.add({left, right, bystander});
    f.engine.selection().select(LayoutItems {left, right, bystander}, false);
    f.engine.flipSelection(false);
    // Joint bounds (0, 0, 40, 25): the horizontal axis is y = 12.5.
    EXPECT_EQ(f.engine.canvasVisualBounds(*left), rect(0, 15, 10, 10));
    EXPECT_EQ(f.engine.canvasVisualBounds(*right), rect(30, 0, 10, 20));
    EXPECT_EQ(bystander->frame(), rect(100, 100, 5, 5));
}

TEST(ItemCapabilities, PathConversionRawValuesAndOrder)
{
    EXPECT_EQ(pathConversionFromRawValue(4), std::nullopt);
    EXPECT_EQ(pathConversionFromRawValue(-1), std::nullopt);
    EXPECT_EQ(pathConversionFromRawValue(2), PathConversion::lossy);
    EXPECT_GT(PathConversion::lossy, PathConversion::semanticLoss);
    EXPECT_LT(PathConversion::free, PathConversion::unsupported);
}

TEST(CanvasPaths, ItemPathMapsFromRenderSpaceAndKeepsItsFillRule)
{
    BaseLayoutEngine engine;
    auto group = makeGroup(engine.defaultLayer()->id());
    engine.add({group});
    auto square = std::make_shared<SquareItem>(rect(10, 20, 4, 2), group->id());
    engine.add({square});
    group->updateLocalBounds(engine);
    group->setLayout(Point {100, 0}, platform::Size {1, 1});

    const Path path = engine.canvasPath(*square);
    EXPECT_EQ(path.fillRule, FillRule::evenOdd);
    ASSERT_EQ(path.subpaths.size(), 1u);
    EXPECT_TRUE(path.subpaths[0].isClosed);
    const auto& segments = path.subpaths[0].segments;
    ASSERT_EQ(segments.size(), 3u);
    const Rect frame = engine.canvasVisualBounds(*square);
    expectNear(segments[0].start, frame.origin);
    expectNear(segments[1].end, {frame.maxX(), frame.maxY()});
}

TEST(CanvasPaths, UnionPathCollectsChildrenUnderNonZero)
{
    BaseLayoutEngine engine;
    auto group = makeGroup(engine.defaultLayer()->id());
    engine.add({group});
    auto a = std::make_shared<SquareItem>(rect(0, 0, 2, 2), group->id());
    auto b = std::make_shared<SquareItem>(rect(5, 0, 2, 2), group->id(), PathConversion::lossy);
    engine.add({a, b});

    const std::optional<Path> united = engine.canvasUnionPath(*group);
    ASSERT_TRUE(united);
    EXPECT_EQ(united->fillRule, FillRule::nonZero);
    ASSERT_EQ(united->subpaths.size(), 2u);
    for (const Subpath& subpath : united->subpaths) {
        EXPECT_TRUE(subpath.isClosed);
        // The open corner of each square gains a closing edge.
        ASSERT_EQ(subpath.segments.size(), 4u);
        EXPECT_EQ(subpath.segments.back().end, subpath.segments.front().start);
    }
    EXPECT_EQ(engine.canvasUnionPath(*makeGroup(engine.defaultLayer()->id())), std::nullopt);
}

TEST(CanvasPaths, UnionPathIsNoneWhenAnyDescendantHasNoOutline)
{
    BaseLayoutEngine engine;
    auto outer = makeGroup(engine.defaultLayer()->id());
    engine.add({outer});
    auto inner = makeGroup(outer->id());
    engine.add({inner});
    auto shape = std::make_shared<SquareItem>(rect(0, 0, 2, 2), outer->id());
    auto unsupported
        = std::make_shared<SquareItem>(rect(0, 0, 2, 2), inner->id(), PathConversion::unsupported);
    engine.add({shape, unsupported});
    EXPECT_EQ(engine.canvasUnionPath(*unsupported), std::nullopt);
    EXPECT_EQ(engine.canvasUnionPath(*outer), std::nullopt);
    EXPECT_EQ(engine.canvasUnionPath(*makeItem(rect(0, 0, 1, 1), outer->id())), std::nullopt);
}

} // namespace
} // namespace KQCanvasCore
