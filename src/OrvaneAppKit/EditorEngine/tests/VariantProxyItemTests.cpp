/*
 * Checks how a proxy showing a variant's compiled content is placed, edited and written back. The
 * fixture creates a model with one placement for all weights, adds an item to the engine and bakes
 * the content at one weight. Moves, resizes and turns act on the item, and writeBack turns them
 * into scale, flip, offset and rotation in the model. Other tests cover hit testing, dimming,
 * duplicates and the ink for a given weight.
 */
#include "OrvaneAppKit/CanvasItems/CompiledContentDescription.h"
#include "OrvaneAppKit/CanvasItems/VariantProxyItem.h"
#include "OrvaneAppKit/EditorEngine/tests/EditorTestSupport.h"
#include "OrvaneAppKit/EditorEngine/tests/PlacedContentTestSupport.h"
#include "OrvaneCore/Document/ProxyModel.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

using namespace OrvaneAppKit;
using namespace KQCanvasCore;
using OrvaneCore::InstancePlacement;
using OrvaneCore::ProxyModel;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;
using platform::Point;
using platform::Rect;

class VariantProxyItemTest : public Testing::EditorTest {
protected:
    // The default centre of (10, 5) is the middle of the 20 by 10 box used when no layers are
    // given. Rotation turns about this point, so other content needs a centre of its own.
    std::shared_ptr<VariantProxyItem> proxy(InstancePlacement placement = {}, bool linked = true,
        Weight weight = Weight::regular, std::vector<OrvaneCore::CompiledSFLayer> layers = {},
        Point centre = {10, 5})
    {
        if (layers.empty())
            layers = {Testing::boxLayer(Rect::make(0, 0, 20, 10))};
        model = controller->proxies()->newObject(std::nullopt, [&](ProxyModel& proxy) {
            proxy.setPlacement(Weighted<InstancePlacement>(placement));
            proxy.setLinkedAcrossWeights(linked);
        });
        auto item = std::make_shared<VariantProxyItem>(model, layerID());
        engine->add({item});
        item->setContent(layers, {}, weight, centre, std::nullopt);
        return item;
    }

    // Holds the model from the latest call of proxy() only.
    std::shared_ptr<ProxyModel> model;
};

void expectNear(Point actual, Point expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST_F(VariantProxyItemTest, BakingShowsThePlacementOfTheWeight)
{
    // A scale of 2 makes the box 40 by 20, and the offset puts its corner at (1, 3). The rotation
    // of 1e-13 has to come out as exactly 0.
    auto plain = proxy({2, false, 1, 3, 1e-13});
    EXPECT_EQ(plain->frame(), Rect::make(1, 3, 40, 20));
    EXPECT_EQ(plain->rotation(), 0);

    auto turned = proxy({1, false, 0, 0, 0.5});
    EXPECT_DOUBLE_EQ(turned->rotation(), 0.5);
    expectNear(turned->rotationCenter(), {10, 5});

    auto mirrored = proxy({1, true, 0, 0, 0});
    // A flip appears as a negative horizontal factor in the transform. The frame stays where it
    // was, so the content is mirrored about its own centre.
    EXPECT_LT(mirrored->bakedTransform().a, 0);
    EXPECT_EQ(mirrored->frame(), Rect::make(0, 0, 20, 10));
}

TEST_F(VariantProxyItemTest, MoveOfAnUnlinkedProxyChangesOnlyTheBakedWeight)
{
    // Unlinked and baked at black, so the move may reach black only; regular must remain exactly
    // the identity and not merely close to it.
    auto item = proxy({}, false, Weight::black);
    item->applyMove({10, 0});
    item->writeBack(*engine);
    const auto placement = model->placement();
    EXPECT_TRUE(placement.isVariable());
    EXPECT_NEAR(placement.black.offsetX, 10, 1e-9);
    EXPECT_NEAR(placement.black.scale, 1, 1e-12);
    EXPECT_FALSE(placement.black.flippedH);
    EXPECT_NEAR(placement.black.rotation, 0, 1e-12);
    EXPECT_EQ(placement.regular, InstancePlacement::identity());
}

TEST_F(VariantProxyItemTest, CornerResizeDoublesTheScaleAboutTheFixedCorner)
{
    auto item = proxy();
    // The width asks for a scale of 2 and the height for 1. The larger one wins, and the height
    // follows to 20 to keep the proportions.
    const auto proposed = item->proposeResize(Rect::make(0, 0, 40, 10), ResizeHandle::bottomRight, *engine);
    ASSERT_TRUE(proposed);
    EXPECT_EQ(*proposed, Rect::make(0, 0, 40, 20));
    item->setFrame(*proposed);
    item->writeBack(*engine);
    const InstancePlacement placement = model->placement().regular;
    EXPECT_NEAR(placement.scale, 2, 1e-9);
    // The top left corner lies opposite the dragged handle, so the written placement must still
    // map it onto itself.
    expectNear(placement.transform(item->referenceCentre()).apply(Point {0, 0}), {0, 0});
}

TEST_F(VariantProxyItemTest, QuarterTurnKeepsTheContentCentre)
{
    auto item = proxy();
    item->setRotation(std::numbers::pi / 2);
    item->writeBack(*engine);
    const InstancePlacement placement = model->placement().regular;
    EXPECT_NEAR(placement.rotation, std::numbers::pi / 2, 1e-9);
    // Turning about the content's centre must leave that point in place, whatever offset is stored
    // along with the rotation.
    expectNear(placement.transform(item->referenceCentre()).apply(Point {10, 5}), {10, 5});
}

TEST_F(VariantProxyItemTest, WriteBackRightAfterABakeOnlyFixesTheZOrder)
{
    auto item = proxy({1, false, 4, 4, 0.25});
    const auto before = model->placement();
    // Only the stacking changes. The placement is compared exactly, so it must not be derived
    // again from the frame, where rounding could alter it.
    item->setZIndex(3);
    item->writeBack(*engine);
    EXPECT_EQ(model->zOrder(), 3);
    EXPECT_EQ(model->placement(), before);
}

TEST_F(VariantProxyItemTest, ZeroWidthContentStillWritesItsMovesBack)
{
    // With a width of 0 a ratio of widths would be 0/0. The move must still be stored, with the
    // scale staying at 1.
    auto item = proxy({}, true, Weight::regular, {Testing::boxLayer(Rect::make(5, 0, 0, 20))}, {5, 10});
    ASSERT_EQ(item->frame().width(), 0);
    item->applyMove({3, 0});
    item->writeBack(*engine);
    EXPECT_NEAR(model->placement().regular.offsetX, 3, 1e-9);
    EXPECT_NEAR(model->placement().regular.scale, 1, 1e-9);
}

TEST_F(VariantProxyItemTest, HolesMiss)
{
    // The hole covers 5 to 15 on both axes, so (10, 10) misses although it is the middle of the
    // frame.
    auto item = proxy({}, true, Weight::regular,
        {Testing::boxWithHole(Rect::make(0, 0, 20, 20), Rect::make(5, 5, 10, 10))}, {10, 10});
    EXPECT_TRUE(item->contains({2, 2}, *engine));
    EXPECT_FALSE(item->contains({10, 10}, *engine));
}

TEST_F(VariantProxyItemTest, DimmedContentStillHits)
{
    auto dimmed = Testing::boxLayer(Rect::make(0, 0, 20, 10));
    dimmed.variableStepID = KQFile::ModelID::random(KQFile::ModelType("ShapeModel"));
    // The threshold of 0.9 is above the presentation's value of 0.1, so the layer is dimmed and
    // drawn at an alpha of 0.3. It must still accept hits.
    engine->variableThresholdsByShape[*dimmed.variableStepID] = 0.9;
    // This is a copy, so the changed value has no effect until it is handed back to the engine.
    auto presentation = engine->presentation();
    presentation.vdsValue = 0.1;
    engine->setPresentation(presentation);
    auto item = proxy({}, true, Weight::regular, {dimmed});
    EXPECT_TRUE(item->contains({5, 5}, *engine));
    const auto description
        = std::dynamic_pointer_cast<const CompiledContentDescription>(item->renderDescription(*engine));
    ASSERT_TRUE(description);
    ASSERT_EQ(description->entries().size(), 1u);
    EXPECT_DOUBLE_EQ(std::get<CompiledContentDescription::Simple>(description->entries()[0]).alpha, 0.3);
}

TEST_F(VariantProxyItemTest, NaturalSizeAndPosition)
{
    auto item = proxy({2, false, 0, 0, 0}, true, Weight::regular, {}, {10, 10});
    EXPECT_FALSE(item->isAtNaturalSize());
    item->resetToNaturalSize();
    // The reset keeps the visible centre. At a scale of 2 the reference centre (10, 10) lands on
    // (20, 20), and at a scale of 1 it takes an offset of 10 on each axis to land there again.
    EXPECT_EQ(model->placement().regular, (InstancePlacement {1, false, 10, 10, 0}));
    EXPECT_TRUE(item->isAtNaturalSize());

    // An offset of 0.00005 still counts as the natural position, whereas a rotation of only 1e-8
    // does not, so the two have different tolerances.
    model->setPlacement(Weighted<InstancePlacement>(InstancePlacement {1, false, 0.00005, 0, 0}));
    EXPECT_TRUE(item->isAtNaturalPosition());
    model->setPlacement(Weighted<InstancePlacement>(InstancePlacement {1, false, 0, 0, 1e-8}));
    EXPECT_FALSE(item->isAtNaturalPosition());
    item->resetToNaturalPosition();
    EXPECT_TRUE(item->isAtNaturalPosition());
}

TEST_F(VariantProxyItemTest, DuplicateOwnsAClone)
{
    auto item = proxy({1, false, 0, 0, 0.5});
    const auto copy = std::dynamic_pointer_cast<VariantProxyItem>(item->duplicate(*engine));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isProvisional());
    EXPECT_EQ(copy->frame(), item->frame());
    EXPECT_DOUBLE_EQ(copy->rotation(), item->rotation());
    EXPECT_EQ(copy->zIndex(), 1);
    ASSERT_TRUE(copy->ownedClone());
    // The clone belongs to the copy alone, and the controller can't find it by ID while the copy
    // is provisional.
    EXPECT_FALSE(controller->proxies()->objectWithID(copy->ownedClone()->id()));
}

TEST_F(VariantProxyItemTest, SealedInkIsPlacedAtTheWeight)
{
    auto item = proxy({2, false, 0, 0, 0});
    const SealedInk ink = item->sealedOnionInk(Weight::black, OrvaneCore::RenderMode::monochrome);
    ASSERT_EQ(ink.size(), 1u);
    // The item was baked at regular, but the placement is the same at black: a scale of 2 takes
    // the 20 by 10 box to 40 by 20, with its corner still at the origin.
    EXPECT_EQ(ink[0].path.pathBoundingBox(), Rect::make(0, 0, 40, 20));
}

} // namespace
