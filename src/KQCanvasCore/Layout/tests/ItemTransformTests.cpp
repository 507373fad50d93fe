/*
 * Checks how the layout engine composes coordinate spaces, from an item's own rotation or shear
 * through its parent groups up to the layer. The tests build small trees with the shared
 * factories, add them to a bare engine and compare transforms, points and bounds with values
 * worked out by hand. The last two close the parent links into loops and check that the walks
 * still return, with the default layer as the answer when the chain reaches no layer.
 */
#include "LayoutTestSupport.h"

#include <gtest/gtest.h>
#include <numbers>

namespace KQCanvasCore {
namespace {

using namespace LayoutTestSupport;
using platform::AffineTransform;

// Reports a fixed outset, so that render bounds can be told apart from visual bounds.
class OutsetItem : public LayoutItem {
public:
    OutsetItem(const Rect& frame, const UUID& parent, double outset)
        : LayoutItem(UUID::random(), frame, parent)
        , m_outset(outset)
    {
    }
    double renderOutset(const BaseLayoutEngine&) const override { return m_outset; }

private:
    double m_outset;
};

// Sine and cosine of a quarter turn leave rounding residue, so edges that are whole numbers on
// paper need a tolerance.
void expectRectNear(const Rect& a, const Rect& b)
{
    EXPECT_NEAR(a.minX(), b.minX(), 1e-9) << a << " vs " << b;
    EXPECT_NEAR(a.minY(), b.minY(), 1e-9) << a << " vs " << b;
    EXPECT_NEAR(a.width(), b.width(), 1e-9) << a << " vs " << b;
    EXPECT_NEAR(a.height(), b.height(), 1e-9) << a << " vs " << b;
}

TEST(ItemTransforms, PlainAndRotatedItems)
{
    BaseLayoutEngine engine;
    auto item = std::make_shared<OutsetItem>(rect(10, 20, 30, 40), engine.defaultLayer()->id(), 2);
    engine.add({item});
    EXPECT_TRUE(engine.parentTransform(*item).isIdentity());
    EXPECT_EQ(engine.canvasVisualBounds(*item), rect(10, 20, 30, 40));
    EXPECT_EQ(engine.renderTransform(*item), AffineTransform::translation(10, 20));
    // Without rotation a canvas point maps to itself: item-local space keeps the frame's
    // coordinates and does not start at the frame's origin.
    EXPECT_EQ(engine.itemLocalPoint({3, 4}, *item), (Point {3, 4}));

    item->setRotation(std::numbers::pi / 2);
    const AffineTransform effective = engine.effectiveTransform(*item);
    // The turn pivots on the frame's centre (25, 40). The corner lies at (-15, -20) from it, a
    // quarter turn makes that (20, -15), and it lands on (45, 25).
    const Point corner = effective.apply(Point {10, 20});
    EXPECT_NEAR(corner.x, 45, 1e-9);
    EXPECT_NEAR(corner.y, 25, 1e-9);
    expectRectNear(engine.canvasVisualBounds(*item), rect(5, 25, 40, 30));
    // The outset of 2 applies to all four sides of the turned bounds: 5 - 2 = 3 and 25 - 2 = 23,
    // then 40 + 4 = 44 and 30 + 4 = 34.
    expectRectNear(engine.canvasRenderBounds(*item), rect(3, 23, 44, 34));
    const AffineTransform roundTrip = engine.transform(*item, *item);
    EXPECT_NEAR(roundTrip.a, 1, 1e-9);
    EXPECT_NEAR(roundTrip.tx, 0, 1e-9);
}

TEST(ItemTransforms, NestedChainsAndLayers)
{
    BaseLayoutEngine engine;
    auto layer = std::make_shared<CanvasLayer>(
        UUID::random(), "L", true, false, AffineCoordinateSpace::translated({0, 7}));
    engine.addLayer(layer);
    auto group = makeGroup(layer->id());
    group->setLayout(Point {100, 0}, {2, 2});
    auto child = makeItem(rect(0, 0, 10, 10), group->id());
    engine.add({group, child});
    // Scaling comes first, so the group's 100 and the layer's 7 are not doubled.
    const AffineTransform expected
        = AffineTransform::scale(2, 2).concatenating(AffineTransform::translation(100, 7));
    EXPECT_EQ(engine.parentTransform(*child), expected);
    EXPECT_EQ(engine.contentTransform(*group), expected);
    EXPECT_EQ(engine.canvasVisualBounds(*child), rect(100, 7, 20, 20));
    EXPECT_EQ(engine.canvasDeltaToFrameSpace({4, 4}, *child), (Point {2, 2})) << "translations play no part";

    auto orphan = makeItem(rect(0, 0, 1, 1), UUID::random());
    EXPECT_TRUE(engine.parentTransform(*orphan).isIdentity());

    auto plain = makeItem(rect(0, 0, 5, 5), group->id());
    // The group above plain is scaled and shifted, so an identity here shows that the walk stops
    // at plain.
    auto underPlain = makeItem(rect(0, 0, 1, 1), plain->id());
    engine.add({plain, underPlain});
    EXPECT_TRUE(engine.parentTransform(*underPlain).isIdentity())
        << "a non-container ends the chain, no layer";
}

TEST(ItemTransforms, SingularTransformsAreUsedUnchanged)
{
    BaseLayoutEngine engine;
    auto item = makeItem(rect(0, 0, 10, 10), engine.defaultLayer()->id());
    // Shearing by 2 and 0.5 gives the determinant 1 - 2 * 0.5 = 0. No inverse exists, and the
    // point conversion falls back to the forward transform.
    item->setShear({2, 0.5});
    engine.add({item});
    const AffineTransform effective = engine.effectiveTransform(*item);
    EXPECT_EQ(effective.determinant(), 0);
    EXPECT_EQ(engine.itemLocalPoint({1, 1}, *item), effective.apply(Point {1, 1}));
}

// A document whose parent links loop must not hang any walk up the tree.
TEST(ItemTransforms, ParentCyclesEndTheWalks)
{
    BaseLayoutEngine engine;
    // The random parent is a placeholder until second has an identifier to link back to.
    auto first = makeGroup(UUID::random());
    auto second = makeGroup(first->id());
    first->setParentContainerID(second->id());
    first->setLayout(Point {1, 0}, {1, 1});
    auto leaf = makeItem(rect(0, 0, 1, 1), first->id());
    engine.add({first, second, leaf});
    // The shift of first counts once; another round of the loop would make it 2.
    EXPECT_EQ(engine.parentTransform(*leaf), AffineTransform::translation(1, 0));
    EXPECT_EQ(engine.ancestors(*leaf).size(), 2u);
    EXPECT_EQ(engine.scopes().ancestorContainers(*leaf).size(), 2u);
    EXPECT_EQ(engine.layer(*leaf), engine.defaultLayer());
    EXPECT_FALSE(engine.isEffectivelyHidden(*leaf));
    // These are second and leaf; first is not its own descendant, although the loop leads back to
    // it.
    EXPECT_EQ(engine.descendants(*first).size(), 2u);
    engine.itemsDidChange();
    engine.itemIDsIntersecting(rect(0, 0, 1, 1));
    engine.selection().select(LayoutItems {leaf}, false);
    EXPECT_TRUE(leaf->selected());
    engine.scopes().enterScopePath(*leaf);
    EXPECT_EQ(engine.scopes().entered().size(), 2u);
}

TEST(ItemTransforms, LongParentCyclesEndTheWalks)
{
    BaseLayoutEngine engine;
    std::vector<std::shared_ptr<BaseContainerItem>> chain;
    LayoutItems all;
    for (int i = 0; i < 30; ++i) {
        chain.push_back(makeGroup(i == 0 ? UUID::random() : chain.back()->id()));
        all.push_back(chain.back());
    }
    chain.front()->setParentContainerID(chain.back()->id());
    auto leaf = makeItem(rect(0, 0, 1, 1), chain.back()->id());
    all.push_back(leaf);
    engine.add(all);
    EXPECT_EQ(engine.ancestors(*leaf).size(), 30u);
    EXPECT_TRUE(engine.parentTransform(*leaf).isIdentity());
    EXPECT_EQ(engine.layer(*leaf), engine.defaultLayer());
    // The cycle check concerns the moved item only: leaf is not above its target, so the move goes
    // through.
    engine.reparent({leaf}, chain.front()->id());
    EXPECT_EQ(leaf->parentContainerID(), chain.front()->id()) << "a loop elsewhere does not block the move";
}

} // namespace
} // namespace KQCanvasCore
