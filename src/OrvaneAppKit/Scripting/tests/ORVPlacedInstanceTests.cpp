/*
 * Checks scripted access to proxies, slashes and adornments that sit in a layer, by setting,
 * reading and removing them through string keys. The fixture's helpers create each object through
 * the document controller and then forget the undo history, so that a later undo check sees only
 * the scripted edit. Most checks compare the script's answer with the model's own state, because
 * the two can differ: angles, for instance, are degrees for scripts and radians in the model.
 */
#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"
#include "OrvaneCore/Document/AdornmentKind.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"

#include <cmath>
#include <numbers>

namespace OrvaneAppKitScriptingTests {

using OrvaneCore::Weight;

namespace {

class ORVPlacedInstanceTest : public ScriptingTest {
protected:
    // The parent layer is set inside the creation callback, so the proxy already belongs to the
    // fixture's layer when newObject returns. forgetUndo then keeps its creation out of the undo
    // history.
    std::shared_ptr<OrvaneCore::ProxyModel> addProxy()
    {
        auto proxy = controller->proxies()->newObject(
            std::nullopt, [&](OrvaneCore::ProxyModel& made) { made.setParentLayerID(layer->id()); });
        forgetUndo();
        return proxy;
    }
    std::shared_ptr<OrvaneCore::SlashModel> addSlash(std::int64_t zOrder = 0)
    {
        auto slash = controller->slashes()->newObject(std::nullopt, [&](OrvaneCore::SlashModel& made) {
            made.setParentLayerID(layer->id());
            made.setZOrder(zOrder);
            // This is a local value, so the width reaches the slash only when setStroke hands it
            // back.
            auto stroke = made.stroke();
            stroke.setWidth(OrvaneCore::Weighted<double>(1.0));
            made.setStroke(stroke);
        });
        forgetUndo();
        return slash;
    }
};

} // namespace

TEST_F(ORVPlacedInstanceTest, ProxyRotationAtEveryWeightAndItsTarget)
{
    auto proxy = addProxy();
    auto placement = proxy->placement();
    // The leading true marks the placement as varying by weight, so that black can get its own
    // scale below while the other two keep theirs.
    placement = OrvaneCore::Weighted<OrvaneCore::InstancePlacement>(
        true, placement.ultralight, placement.regular, placement.black);
    placement.black.scale = 2;
    proxy->setPlacement(placement);
    forgetUndo();

    // 90 degrees is stored as pi / 2. Although the placement varies, the rotation goes to all
    // three weights, unlike the slash's plain stroke width, which changes regular alone.
    ASSERT_TRUE(set(proxy, "scriptingRotation", 90.0).succeeded());
    for (auto weight : {Weight::ultralight, Weight::regular, Weight::black})
        EXPECT_DOUBLE_EQ(proxy->placement().value(weight).rotation, std::numbers::pi / 2);
    EXPECT_EQ(proxy->placement().black.scale, 2) << "each weight keeps its scale";
    EXPECT_NEAR(*get(proxy, "scriptingRotation").number(), 90, 1e-9);
    EXPECT_EQ(set(proxy, "scriptingRotation", std::nan("")).errorNumber, -1700) << "never a NaN rotation";

    // Its own variant is no target; a text is no variant at all.
    const auto ownVariant = ScriptKernel::byIndex(ScriptValue {}, "scriptingVariants", 1);
    // Index 1 is the variant that holds the fixture's layer, and so this proxy; pointing the proxy
    // at it would make the variant contain itself.
    EXPECT_EQ(set(proxy, "scriptingTarget", ownVariant).errorMessage,
        "A proxy can't mirror its own variant, or a variant whose proxies lead back into it (a cycle).");
    EXPECT_EQ(set(proxy, "scriptingTarget", "badge").errorMessage,
        "The target must be a variant of this document.");

    auto other = OrvaneCore::SampleSymbol::populate(*controller, "other");
    forgetUndo();
    const auto otherRef
        = ScriptKernel::byUniqueID(ScriptValue {}, "scriptingVariants", other->id().uuid.uuidString());
    ASSERT_TRUE(set(proxy, "scriptingTarget", otherRef).succeeded());
    EXPECT_EQ(proxy->targetID(), other->id());
    EXPECT_FALSE(proxy->targetAlternateID());
    // The target comes back as a reference that the kernel can follow, so the suffix is read
    // through it.
    EXPECT_EQ(kernel->get(get(proxy, "scriptingTarget"), "scriptingSuffix").value,
        ScriptValue(other->nameSuffix()));
}

// The two groups are each other's parent, so a walk up from the proxy goes first, second, first
// and reaches no layer. The search has to notice the loop and give up.
TEST_F(ORVPlacedInstanceTest, AGroupChainThatLoopsEndsTheTargetSearch)
{
    auto first = addGroup();
    auto second = addGroup();
    first->setParentLayerID(std::nullopt);
    first->setParentGroupID(second->id());
    second->setParentLayerID(std::nullopt);
    second->setParentGroupID(first->id());
    auto proxy = controller->proxies()->newObject(
        std::nullopt, [&](OrvaneCore::ProxyModel& made) { made.setParentGroupID(first->id()); });
    forgetUndo();
    auto facade = registry->facade(proxy);
    const auto result
        = setDirect(facade, "scriptingTarget", ScriptKernel::byIndex(ScriptValue {}, "scriptingVariants", 1));
    EXPECT_EQ(result.errorNumber, -10006) << "no containing variant: refused, not hung";
    EXPECT_FALSE(registry->containingVariant(std::nullopt, first->id()));
}

TEST_F(ORVPlacedInstanceTest, SlashWidthsAndRemovalByIndex)
{
    auto slash = addSlash(1);
    ASSERT_TRUE(set(slash, "scriptingStrokeWidth", 2.0).succeeded());
    // For a slash the plain width key writes regular alone and marks the width as varying: 1, 1, 1
    // becomes 1, 2, 1.
    EXPECT_EQ(slash->stroke().width(), OrvaneCore::Weighted<double>(true, 1, 2, 1));
    EXPECT_EQ(get(slash, "scriptingStrokeWidthVaries"), ScriptValue(true));
    set(slash, "scriptingStrokeWidth", 1.0);
    EXPECT_EQ(get(slash, "scriptingStrokeWidthVaries"), ScriptValue(false))
        << "compares the values, not the mark";
    ASSERT_TRUE(set(slash, "scriptingBlackKnockoutWidth", -4.0).succeeded());
    // A negative knockout width is accepted and raised to 0, whereas the infinite stroke width
    // below is refused.
    EXPECT_EQ(slash->knockout().width().black, 0);
    EXPECT_EQ(set(slash, "scriptingUltralightStrokeWidth", INFINITY).errorNumber, -1700);

    auto adornment = controller->adornments()->newObject(std::nullopt, [&](OrvaneCore::AdornmentModel& made) {
        made.setParentLayerID(layer->id());
        made.setKind(OrvaneCore::AdornmentKind::badgePlate);
    });
    forgetUndo();
    EXPECT_EQ(get(adornment, "scriptingAdornmentKind"), code("OLr1"));
    ASSERT_TRUE(set(adornment, "scriptingRotation", 30.0).succeeded());
    EXPECT_DOUBLE_EQ(adornment->placement().black.rotation, std::numbers::pi / 6);

    const auto layerRef = ref(layer);
    // Indices start at 1 and the layer holds one slash, so 0, -3 and 3 all miss.
    for (std::int64_t index : {0, -3, 3}) {
        const auto result = kernel->remove(layerRef, "scriptingSlashes", index);
        EXPECT_EQ(result.errorMessage, "Can't get that slash \u2014 it no longer exists.") << index;
    }
    EXPECT_EQ(kernel->remove(layerRef, "scriptingAdornments", 2).errorMessage,
        "Can't get that adornment \u2014 it no longer exists.");
    // -1 is not taken as the last item: the single adornment stays and is still counted at the
    // end.
    EXPECT_EQ(kernel->remove(layerRef, "scriptingAdornments", -1).errorNumber, -1728) << "a negative index";
    // Leaves the removal as the only step that the undo below can take back.
    forgetUndo();
    ASSERT_TRUE(kernel->remove(layerRef, "scriptingSlashes", 1).succeeded());
    EXPECT_EQ(controller->slashes()->count(), 0u);
    EXPECT_EQ(undo->undoActionName(), "Script Edit");
    undo->undo();
    EXPECT_EQ(controller->slashes()->count(), 1u);
    EXPECT_EQ(kernel->count(layerRef, "scriptingAdornments").value, ScriptValue(std::int64_t {1}));
    EXPECT_EQ(ref(slash).objectRef()->specifier->key(), "scriptingSlashes");
}

} // namespace OrvaneAppKitScriptingTests
