/*
 * Calls the inspector's edit functions directly on model objects and checks both the changed state
 * and the undo step name that some of them return. The functions take the model object itself, so
 * the tests need neither a selection nor an opened document. They cover lock and visibility
 * toggles, layer roles chosen by index, rotation anchors across weights and the retargeting of
 * proxies.
 */
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"
#include "OrvaneAppKit/ViewModel/InspectorEdits.h"
#include "OrvaneCore/Document/LayerRole.h"

namespace OrvaneAppKit {
namespace {

using OrvaneCore::Weight;
using platform::Rect;
using Testing::EditCommandTest;

class InspectorEditsTest : public EditCommandTest { };

TEST_F(InspectorEditsTest, TogglesNameTheStepByTheStateTheyLeave)
{
    const auto shape = addShape(Rect::make(0, 0, 4, 4));
    // Starts hidden so that the visibility toggle below has to show it.
    shape->setVisible(false);
    // The caller passes the current state, and the name describes the result: an unlocked shape
    // becomes locked, so the step is "Lock Object".
    EXPECT_EQ(InspectorEdits::toggleLock(*shape, shape->isLocked()), "Lock Object");
    EXPECT_TRUE(shape->isLocked());
    EXPECT_EQ(InspectorEdits::toggleLock(*shape, shape->isLocked()), "Unlock Object");
    EXPECT_EQ(InspectorEdits::toggleVisibility(*shape, shape->isVisible()), "Show Object");
    EXPECT_TRUE(shape->isVisible());
    EXPECT_EQ(InspectorEdits::toggleLayerVisibility(*layer), "Hide Layer");
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(InspectorEdits::toggleLayerVisibility(*layer), "Show Layer");
    EXPECT_EQ(InspectorEdits::toggleLayerLock(*layer), "Lock Layer");
    // For a proxy the name still comes back, but the lock state does not change.
    const auto proxy = controller().proxies()->newObject();
    EXPECT_EQ(InspectorEdits::toggleLock(*proxy, false), "Lock Object");
    EXPECT_FALSE(proxy->isLocked()) << "proxies are not toggled here";
}

TEST_F(InspectorEditsTest, ALayerRoleIndexOutsideTheRolesChangesNothing)
{
    // The indexes lie just below the range, at 4 just past its end, and at 2^40, which does not
    // fit in 32 bits.
    for (const std::int64_t index : {std::int64_t {-1}, std::int64_t {4}, std::int64_t {1} << 40}) {
        InspectorEdits::setLayerRole(*layer, index);
        EXPECT_EQ(layer->role(), OrvaneCore::LayerRole::none) << index;
    }
    // A valid index does change the role, which shows that the loop's calls had no effect because
    // of their indexes.
    InspectorEdits::setLayerRole(*layer, 2);
    EXPECT_EQ(layer->role(), OrvaneCore::LayerRole::slash);
}

TEST_F(InspectorEditsTest, ResettingTheAnchorAcrossWeightsCopiesTheChosenWeight)
{
    const auto alternate = layer->alternate();
    // Each weight gets its own anchor, so finding (3, 3) everywhere proves that the black one was
    // copied.
    alternate->setRotationAnchor(OrvaneCore::Weighted<platform::Point>(true, {1, 1}, {2, 2}, {3, 3}));
    // Unlinked first, so the check that the anchor ends up linked tests the reset and not the
    // starting state.
    alternate->setRotationAnchorLinkedAcrossWeights(false);
    InspectorEdits::resetRotationAnchorAcrossWeights(*alternate, Weight::black);
    for (const Weight weight : OrvaneCore::allWeights)
        EXPECT_EQ(alternate->rotationAnchor()[weight], (platform::Point {3, 3}));
    EXPECT_TRUE(alternate->rotationAnchorLinkedAcrossWeights());
    EXPECT_EQ(InspectorEdits::linkRotationAnchor(*alternate, false), "Unlink Weights");
}

TEST_F(InspectorEditsTest, RetargetingAProxyForgetsItsPinnedAlternate)
{
    // The proxy starts pinned to an alternate of its own choosing. Keeping that pin after a move
    // to another target would leave it pointing at an alternate of something else.
    const auto proxy = controller().proxies()->newObject(
        std::nullopt, [&](OrvaneCore::ProxyModel& p) { p.setTargetAlternateID(layer->alternate()->id()); });
    const auto other = controller().variants()->newObject();
    InspectorEdits::retargetProxy(*proxy, *other);
    EXPECT_EQ(proxy->targetID(), other->id());
    EXPECT_EQ(proxy->targetAlternateID(), std::nullopt);
}

} // namespace
} // namespace OrvaneAppKit
