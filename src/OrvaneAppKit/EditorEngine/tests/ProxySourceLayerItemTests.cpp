/*
 * Checks how the canvas item for one source layer of a proxy takes in an outer transform, and how
 * moves and flips made on it end up as layer overrides in the proxy's model. The fixture builds a
 * variant, an alternate and a layer, a proxy aimed at them, and a scope item that holds the layer
 * items. sourceLayer() puts an item with a box into that scope, and storedOverride() reads back
 * what the model holds. A move is followed by writeBack() before the model is read, while a flip
 * reaches the model by itself.
 */
#include "OrvaneAppKit/CanvasItems/ProxyScopeItem.h"
#include "OrvaneAppKit/CanvasItems/ProxySourceLayerItem.h"
#include "OrvaneAppKit/EditorEngine/tests/EditorTestSupport.h"
#include "OrvaneAppKit/EditorEngine/tests/PlacedContentTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKit;
using namespace KQCanvasCore;
using OrvaneCore::ProxyLayerOverride;
using OrvaneCore::ProxyModel;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;
using platform::AffineTransform;
using platform::Point;
using platform::Rect;

class ProxySourceLayerItemTest : public Testing::EditorTest {
protected:
    // Goes from the outside in, because every object needs the ID of one made before it: the
    // alternate names the variant, the layer names the alternate, and the proxy names both of its
    // targets.
    ProxySourceLayerItemTest()
    {
        auto variant = controller->variants()->newObject();
        auto alternate = controller->alternates()->newObject(std::nullopt,
            [&](OrvaneCore::AlternateModel& model) { model.setParentVariantID(variant->id()); });
        layer = controller->layers()->newObject(
            std::nullopt, [&](OrvaneCore::LayerModel& model) { model.setAlternateID(alternate->id()); });
        model = controller->proxies()->newObject(std::nullopt, [&](ProxyModel& proxy) {
            proxy.setTargetID(variant->id());
            proxy.setTargetAlternateID(alternate->id());
        });
        // The scope sits in the editor's own layer, given by layerID(). The member called layer is
        // the source layer behind the proxy, a different thing.
        scope = std::make_shared<ProxyScopeItem>(model->id(), layerID());
        engine->add({scope});
    }

    // Adds an item showing a 20 by 10 box at the origin, with the same outer transform at every
    // weight. The weight argument only chooses which one is shown.
    std::shared_ptr<ProxySourceLayerItem> sourceLayer(AffineTransform outer, Weight weight = Weight::regular)
    {
        auto item = std::make_shared<ProxySourceLayerItem>(model, layer->id(), scope->id());
        engine->add({item});
        ProxySourceLayerItem::OuterTransforms outers;
        for (Weight each : OrvaneCore::allWeights)
            outers[each] = outer;
        item->setContent({Testing::boxLayer(Rect::make(0, 0, 20, 10))}, outers, weight, std::nullopt);
        return item;
    }

    // Overrides are keyed by the layer ID's string. A missing entry reads as identity, just like a
    // stored identity would, so tests that care about the difference look at whether the map is
    // empty.
    ProxyLayerOverride storedOverride(Weight weight) const
    {
        const auto overrides = model->layerOverrides();
        const auto found = overrides.find(layer->id().stringValue());
        return found == overrides.end() ? ProxyLayerOverride::identity() : found->second.value(weight);
    }

    std::shared_ptr<OrvaneCore::LayerModel> layer;
    std::shared_ptr<ProxyModel> model;
    std::shared_ptr<ProxyScopeItem> scope;
};

TEST_F(ProxySourceLayerItemTest, OuterRotationBecomesTheItemRotation)
{
    auto item = sourceLayer(AffineTransform::rotation(0.3));
    EXPECT_NEAR(item->rotation(), 0.3, 1e-12);
    // The box runs from (0, 0) to (20, 10), so its centre is (10, 5). The item turns about the
    // place where the outer transform puts that centre.
    const Point pivot = AffineTransform::rotation(0.3).apply(Point {10, 5});
    EXPECT_NEAR(item->rotationCenter().x, pivot.x, 1e-9);
    EXPECT_NEAR(item->rotationCenter().y, pivot.y, 1e-9);
    EXPECT_TRUE(item->isAtNaturalPosition());
}

// A mirror has a negative determinant and cannot be expressed as a rotation. The rotation
// therefore stays 0, the baked transform keeps the negative x scale, and the box from 0 to 20
// comes out from -20 to 0.
TEST_F(ProxySourceLayerItemTest, MirroredOuterKeepsTheMirrorInTheBakedTransform)
{
    auto item = sourceLayer(AffineTransform::scale(-1, 1));
    EXPECT_NEAR(item->rotation(), 0, 1e-12);
    EXPECT_LT(item->bakedTransform().a, 0);
    EXPECT_EQ(item->frame(), Rect::make(-20, 0, 20, 10));
}

TEST_F(ProxySourceLayerItemTest, MovesAreWrittenInTheContentsOwnUnits)
{
    // With the weights unlinked the move belongs to the shown weight alone, so black changes,
    // regular stays at identity and the stored value varies by weight.
    model->setLinkedAcrossWeights(false);
    auto item = sourceLayer(AffineTransform::scale(2, 2), Weight::black);
    item->applyMove({5, 0});
    item->writeBack(*engine);
    // The outer transform doubles the content, so 5 units on the canvas are 5 / 2 = 2.5 in the
    // layer's own units.
    EXPECT_NEAR(storedOverride(Weight::black).offsetX, 2.5, 1e-9);
    EXPECT_EQ(storedOverride(Weight::regular), ProxyLayerOverride::identity());
    EXPECT_TRUE(model->layerOverrides().begin()->second.isVariable());
    EXPECT_FALSE(item->isAtNaturalPosition());
    item->resetToNaturalPosition();
    // Resetting removes the layer's entry altogether instead of leaving an identity behind.
    EXPECT_TRUE(model->layerOverrides().empty());
}

// The axis at x = 3 is not the middle of the box, so one flip also shifts it: 0 to 20 becomes -14
// to 6. The second flip about the same axis brings it back, and the entry must then disappear from
// the model.
TEST_F(ProxySourceLayerItemTest, FlipsAreImmediateAndTwoCancelOut)
{
    auto item = sourceLayer(AffineTransform::identity());
    item->flip(true, {3, 0}, *engine);
    EXPECT_TRUE(storedOverride(Weight::regular).flippedH);
    item->flip(true, {3, 0}, *engine);
    EXPECT_TRUE(model->layerOverrides().empty());
}

TEST_F(ProxySourceLayerItemTest, OverridesOfLayersThatAreGoneAreDropped)
{
    auto overrides = model->layerOverrides();
    // Plants an override under a key that is not the fixture layer's. Writing the move back has to
    // leave only the entry of the layer that exists.
    overrides["LayerModel/00000000-0000-0000-0000-000000000000"]
        = Weighted<ProxyLayerOverride>({4, 0, 0, false, false});
    model->setLayerOverrides(overrides);
    auto item = sourceLayer(AffineTransform::identity());
    item->applyMove({1, 1});
    item->writeBack(*engine);
    const auto stored = model->layerOverrides();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.begin()->first, layer->id().stringValue());
}

TEST_F(ProxySourceLayerItemTest, ZeroWidthLayerStillWritesItsMovesBack)
{
    auto item = std::make_shared<ProxySourceLayerItem>(model, layer->id(), scope->id());
    engine->add({item});
    // The box is 0 wide and 20 high, so no scale can be worked out from its width. The map of
    // outer transforms is left empty, and the move of 4 is stored unchanged.
    item->setContent({Testing::boxLayer(Rect::make(5, 0, 0, 20))}, {}, Weight::regular, std::nullopt);
    item->applyMove({0, 4});
    item->writeBack(*engine);
    EXPECT_NEAR(storedOverride(Weight::regular).offsetY, 4, 1e-9);
}

// Turning and resizing are told apart by interface: the item offers four corner handles for
// rotation, has no ordinary handles and is not a Resizable.
TEST_F(ProxySourceLayerItemTest, TurnsByCornerHandlesAndDoesNotResize)
{
    auto item = sourceLayer(AffineTransform::identity());
    EXPECT_FALSE(dynamic_cast<Resizable*>(item.get()));
    EXPECT_EQ(item->cornerRotationHandles().size(), 4u);
    EXPECT_TRUE(item->handles(*engine).empty());
}

} // namespace
