/*
 * Drives the scripting keys and element lists of layers, groups, clip masks, alternates and
 * variants, then compares each answer or error with the model underneath. Most calls go through
 * the kernel on references, while a few keep a facade so that it can outlive its layer or
 * document. The cases share the fixture's controller, layer, registry and undo manager. Where undo
 * steps matter, setup ends by forgetting undo, so that what remains comes from the scripted edits.
 */
#include "OrvaneAppKit/Scripting/ORVGroup.h"
#include "OrvaneAppKit/Scripting/ORVLayer.h"
#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerRole.h"
#include "OrvaneCore/Document/VariantEnumerations.h"
#include "OrvaneCore/Document/VariantModel.h"

namespace OrvaneAppKitScriptingTests {

using OrvaneCore::Paint;

namespace {

class ORVContainerScriptingTest : public ScriptingTest {
protected:
    std::vector<std::string> names(const ScriptValue& container, const char* key)
    {
        const auto list = kernel->elements(container, key);
        EXPECT_TRUE(list.succeeded()) << list.errorMessage;
        std::vector<std::string> result;
        if (!list.value.list())
            return result;
        for (const auto& each : *list.value.list()) {
            const auto name = kernel->get(each, "scriptingName");
            result.push_back(name.value.text() ? *name.value.text() : "<none>");
        }
        return result;
    }
    // Puts the mask directly in the fixture's layer. Parent and order are set inside the creation
    // callback, and undo is forgotten afterwards so the mask's own creation is not mistaken for a
    // scripted step.
    std::shared_ptr<OrvaneCore::ClipMaskModel> addClipMask(std::int64_t zOrder)
    {
        auto clip = controller->clipMasks()->newObject(std::nullopt, [&](OrvaneCore::ClipMaskModel& made) {
            made.setParentLayerID(layer->id());
            made.setZOrder(zOrder);
        });
        forgetUndo();
        return clip;
    }
};

} // namespace

TEST_F(ORVContainerScriptingTest, GroupsAnswerTheBaseKeysOverTheirOverrideAndUnit)
{
    auto group = addGroup();
    EXPECT_EQ(get(group, "scriptingMulticolorFillKind"), ScriptValue {}) << "no override yet";
    EXPECT_EQ(get(group, "scriptingStrokeWidth"), ScriptValue {}) << "groups have no stroke";
    // The same key reads quietly as a missing value but is an error to write, so a script can
    // query mixed items without failing.
    const auto refused = set(group, "scriptingStrokeWidth", 3.0);
    EXPECT_EQ(refused.errorNumber, -10006);
    EXPECT_EQ(refused.errorMessage, "This kind of canvas item doesn't have that property.");

    // Writing one part of a paint that does not exist yet has to build the whole paint first. It
    // starts from the default paint and changes the multicolour part; the stroke role stays
    // without an override.
    ASSERT_TRUE(set(group, "scriptingMulticolorFillKind", code("OPk3")).succeeded());
    auto expected = Paint::defaultPaint();
    expected.multicolour = OrvaneCore::MultiAssignment::tint();
    ASSERT_TRUE(group->colourOverride());
    EXPECT_EQ(group->colourOverride()->fill, expected) << "the default paint with the new kind";
    EXPECT_FALSE(group->colourOverride()->stroke);
    EXPECT_EQ(set(group, "scriptingMonochromeStroke", 5).errorMessage,
        "Monochrome stroke must be solid, no paint, or erase.");
    EXPECT_FALSE(group->colourOverride()->stroke) << "a refused value gives the role no paint";

    // Setting the black width alone makes the width differ between weights, so it becomes
    // variable.
    ASSERT_TRUE(set(group, "scriptingKnockoutWidthBlack", 4.0).succeeded());
    EXPECT_TRUE(group->knockout().width().isVariable());
    ASSERT_TRUE(set(group, "scriptingTags", ScriptList {"x"}).succeeded());
    EXPECT_EQ(group->tags(), std::vector<std::string> {"x"});
    EXPECT_EQ(set(group, "scriptingPulseAnimation", ScriptValue {}).errorNumber, -10006);
    ASSERT_TRUE(set(group, "scriptingXPosition", 12.0).succeeded());
    EXPECT_EQ(group->offset().x, 12);
    EXPECT_EQ(set(group, "scriptingXPosition", INFINITY).errorNumber, -10006) << "never a non-finite offset";
    ASSERT_TRUE(set(group, "scriptingXScale", 2.0).succeeded());
    EXPECT_EQ(group->scale().width, 2);

    // Every one of those sets was one step of its own.
    int steps = 0;
    // Five sets succeeded: fill kind, black knockout width, tags, x position and x scale. The four
    // refused ones (stroke width, monochrome stroke, pulse animation and the infinite position)
    // must add no step, so the count is 5 and not 9.
    while (undo->canUndo()) {
        undo->undo();
        ++steps;
    }
    EXPECT_EQ(steps, 5);
    // Undoing the first set takes away the override itself, not just the kind stored in it.
    EXPECT_FALSE(group->colourOverride());
}

TEST_F(ORVContainerScriptingTest, ClipMasksHaveAFixedNameAndTheirContents)
{
    auto clip = addClipMask(0);
    auto inside = addRectangle(platform::Rect::make(0, 0, 1, 1));
    // The rectangle leaves the layer before it joins the mask, so the mask is its one container.
    inside->setParentLayerID(std::nullopt);
    inside->setClipMaskID(clip->id());
    inside->setClipRole(1);
    inside->setName("content");
    forgetUndo();
    EXPECT_EQ(get(clip, "scriptingName"), ScriptValue("clip mask"));
    EXPECT_EQ(set(clip, "scriptingName", "renamed").errorNumber, -10006);
    EXPECT_EQ(names(ref(clip), "scriptingCanvasItems"), std::vector<std::string> {"content"});
    EXPECT_EQ(get(inside, "scriptingClipRole"), code("OCl2"));
    // Role 1 has a script code, but 7 has none. It reads as a missing value, not as an error or a
    // neighbouring role.
    inside->setClipRole(7);
    EXPECT_EQ(get(inside, "scriptingClipRole"), ScriptValue {});
}

TEST_F(ORVContainerScriptingTest, TheDocumentGoneIsReportedAndNothingChanges)
{
    auto group = addGroup();
    // Taken while the document is still open, because the test needs a facade that outlives it.
    auto facade = registry->facade(group);
    registry->documentDidClose();
    EXPECT_EQ(setDirect(facade, "scriptingMonochromeFill", code("OPm2")).errorNumber, -1728);
    EXPECT_EQ(setDirect(facade, "scriptingLocked", true).errorNumber, -1728);
    // Without its model a group has no unit for the knockout keys to work on.
    EXPECT_EQ(setDirect(facade, "scriptingKnockoutEnabled", true).errorNumber, -10006);
    // The fill code was a valid one, so this shows that the missing document is noticed before an
    // override is created on the group.
    EXPECT_FALSE(group->colourOverride());
    // With no document left, the variants answer as an empty list, which a script can still loop
    // over.
    EXPECT_EQ(kernel->elements(ScriptValue {}, "scriptingVariants").value, ScriptValue(ScriptList {}));
}

TEST_F(ORVContainerScriptingTest, LayerPropertiesThroughTheKernel)
{
    // Script channels run from 0 to 65535 and the model's from 0 to 1. So 65535 becomes 1, 32767.5
    // becomes 0.5, and -3 is held at 0.
    ASSERT_TRUE(set(layer, "scriptingAccentColor", ScriptList {65535, 32767.5, -3}).succeeded());
    EXPECT_EQ(layer->colourRed(), 1);
    EXPECT_EQ(layer->colourGreen(), 0.5);
    EXPECT_EQ(layer->colourBlue(), 0);
    // On the way back 0.5 gives 32767.5, which is answered as the whole number 32767. A colour can
    // therefore lose a fraction on a round trip.
    EXPECT_EQ(get(layer, "scriptingAccentColor"), (ScriptList {65535, 32767, 0}));
    const auto badColour = set(layer, "scriptingAccentColor", ScriptList {1, 2});
    EXPECT_EQ(badColour.errorNumber, -10006);
    EXPECT_EQ(badColour.errorMessage,
        "The accent color must be a {red, green, blue} triple (0\u201365535 per channel).");

    ASSERT_TRUE(set(layer, "scriptingRole", code("OLr2")).succeeded());
    EXPECT_EQ(layer->role(), OrvaneCore::LayerRole::slash);
    // The refusal names the accepted roles, so a code outside them never reaches the model.
    EXPECT_EQ(set(layer, "scriptingRole", code("OLr4")).errorMessage,
        "The role must be none, badge, slash, or enclosure.");

    // These keys need no conversion: what is read back must equal what was written.
    for (const auto& [key, value] :
        std::vector<std::pair<const char*, ScriptValue>> {{"scriptingName", "Top"},
            {"scriptingVisible", false}, {"scriptingLocked", true}, {"scriptingAnimatesTogether", true}}) {
        ASSERT_TRUE(set(layer, key, value).succeeded()) << key;
        EXPECT_EQ(get(layer, key), value) << key;
    }

    // A composite key on a layer that does not composite starts from the seed paint.
    EXPECT_EQ(set(layer, "scriptingCompositeHierarchicalPaint", code("OPl9")).errorMessage,
        "Unknown hierarchical paint level.");
    // A refused value must not switch compositing on as a side effect.
    EXPECT_FALSE(layer->compositesAsUnit());
    // A valid paint key switches compositing on by itself. The seed paint has no custom
    // multicolour colour, so that key still reads as a missing value afterwards.
    ASSERT_TRUE(set(layer, "scriptingCompositeMonochromePaint", code("OPm3")).succeeded());
    EXPECT_EQ(get(layer, "scriptingCompositesAsUnit"), ScriptValue(true));
    EXPECT_EQ(layer->compositePaint()->monochrome, OrvaneCore::MonoAssignment::erase);
    EXPECT_EQ(get(layer, "scriptingCompositeMulticolorColor"), ScriptValue {});
    // Writing a colour also changes the multicolour kind to the one that carries a colour, so the
    // script need not set the kind first.
    ASSERT_TRUE(set(layer, "scriptingCompositeMulticolorColor", ScriptList {0, 0, 65535}).succeeded());
    EXPECT_EQ(get(layer, "scriptingCompositeMulticolorKind"), code("OPk1"));
    // Setting true on a layer that already composites must not start again from the seed paint, or
    // the blue just written would be lost.
    ASSERT_TRUE(set(layer, "scriptingCompositesAsUnit", true).succeeded());
    EXPECT_EQ(get(layer, "scriptingCompositeMulticolorColor"), (ScriptList {0, 0, 65535})) << "kept";
    ASSERT_TRUE(set(layer, "scriptingCompositesAsUnit", false).succeeded());
    // Switching compositing off discards the paint instead of keeping it hidden.
    EXPECT_FALSE(layer->compositePaint());
}

TEST_F(ORVContainerScriptingTest, LayerElementsFrontmostFirstByKind)
{
    // The items get z orders 1, 5 and 3 in the order they are made. The expected list runs 5, 3,
    // 1, so it can't pass by following creation order in either direction.
    auto rectangle = addRectangle(platform::Rect::make(0, 0, 1, 1), 1);
    rectangle->setName("rectangle");
    auto group = addGroup(5);
    group->setName("group");
    auto oval = addShape(OrvaneCore::ShapeGeometry::ellipse(platform::Rect::make(0, 0, 1, 1)), 3);
    oval->setName("oval");
    forgetUndo();
    const auto layerRef = ref(layer);
    EXPECT_EQ(
        names(layerRef, "scriptingCanvasItems"), (std::vector<std::string> {"group", "oval", "rectangle"}));
    EXPECT_EQ(names(layerRef, "scriptingRectangles"), std::vector<std::string> {"rectangle"});
    EXPECT_EQ(names(layerRef, "scriptingOvals"), std::vector<std::string> {"oval"});
    EXPECT_EQ(names(layerRef, "scriptingGroups"), std::vector<std::string> {"group"});
    EXPECT_EQ(names(layerRef, "scriptingLines"), std::vector<std::string> {});

    // By unique ID any canvas item of the document is found; a malformed text finds nothing.
    const auto byID
        = ScriptKernel::byUniqueID(layerRef, "scriptingCanvasItems", oval->id().uuid.uuidString());
    EXPECT_EQ(kernel->get(byID, "scriptingName").value, ScriptValue("oval"));
    EXPECT_EQ(kernel->get(ScriptKernel::byUniqueID(layerRef, "scriptingCanvasItems", "nope"), "scriptingName")
                  .errorNumber,
        -1728);

    // Removal counts in the element list; both ends are checked.
    for (std::int64_t index : {0, -1, 4}) {
        // Script indexes start at 1 and the layer holds three items, so 0 and -1 fall before the
        // list and 4 falls just past it.
        const auto result = kernel->remove(layerRef, "scriptingCanvasItems", index);
        EXPECT_EQ(result.errorNumber, -1728) << index;
        EXPECT_EQ(result.errorMessage, "Can't get that canvas item \u2014 it no longer exists.") << index;
    }
    // Index 2 is the oval, between the group at 1 and the rectangle at 3. In creation order it
    // would have been the group.
    ASSERT_TRUE(kernel->remove(layerRef, "scriptingCanvasItems", 2).succeeded());
    EXPECT_FALSE(controller->shapes()->objectWithID(oval->id()));
    EXPECT_EQ(undo->undoActionName(), "Script Edit");
    // The removed shape returns under its old identifier, so references by unique ID can find it
    // again.
    undo->undo();
    EXPECT_TRUE(controller->shapes()->objectWithID(oval->id()));
}

TEST_F(ORVContainerScriptingTest, ADeletedLayerAnswersItsDefaults)
{
    // The facade is fetched first and the layer deleted through the controller, which leaves the
    // facade without a model. Reads then fall back to defaults, while writes report that the
    // object is gone.
    auto facade = registry->facade(layer);
    controller->layers()->deleteObject(layer);
    EXPECT_EQ(getDirect(facade, "scriptingName"), ScriptValue(std::string()));
    EXPECT_EQ(getDirect(facade, "scriptingRole"), code("OLr0"));
    EXPECT_EQ(getDirect(facade, "scriptingCompositeMonochromePaint"), ScriptValue {});
    EXPECT_EQ(setDirect(facade, "scriptingLocked", true).errorMessage, "That object no longer exists.");
    // A deleted layer has no place in the document any more, so no specifier can be built for it.
    EXPECT_EQ(facade->objectSpecifier(), nullptr);
}

TEST_F(ORVContainerScriptingTest, CanvasMetricsAndLayersOfAlternatesAndVariants)
{
    auto variant = controller->variants()->all().front();
    auto alternate = variant->primaryAlternate();
    ASSERT_TRUE(alternate);
    // The alternate's reference is nested in the variant's, so both lead to the primary alternate
    // fetched above and edits through either can be checked on that one model.
    const auto variantRef = ScriptKernel::byIndex(ScriptValue {}, "scriptingVariants", 1);
    const auto alternateRef = ScriptKernel::byIndex(variantRef, "scriptingAlternates", 1);

    // The plain key on a margin that does not vary sets one value for the weights together.
    ASSERT_TRUE(kernel->set(alternateRef, "scriptingLeftMargin", 12.0).succeeded());
    EXPECT_EQ(alternate->leftMargin(), OrvaneCore::Weighted<double>(12.0));
    const auto before = alternate->leftMargin();
    ASSERT_TRUE(kernel->set(alternateRef, "scriptingLeftMarginBlack", 12.0).succeeded());
    EXPECT_EQ(alternate->leftMargin(), before) << "the value it has: still not varying";
    // The variant passes its canvas keys to the primary alternate. Black moves to 20 while regular
    // stays at 12, and the difference makes the margin variable.
    ASSERT_TRUE(kernel->set(variantRef, "scriptingLeftMarginBlack", 20.0).succeeded())
        << "the variant's canvas";
    EXPECT_TRUE(alternate->leftMargin().isVariable());
    EXPECT_EQ(alternate->leftMargin().black, 20);
    EXPECT_EQ(alternate->leftMargin().regular, 12);
    // Ending the variation keeps the regular value, 12, and drops the black 20.
    ASSERT_TRUE(kernel->set(alternateRef, "scriptingLeftMarginVaries", false).succeeded());
    EXPECT_EQ(alternate->leftMargin(), OrvaneCore::Weighted<double>(12.0));

    EXPECT_FALSE(*kernel->get(alternateRef, "scriptingRotationAnchorPlaced").value.flag());
    // Writing a single coordinate at a single weight is enough to place the anchor, and it makes
    // the anchor variable at the same time.
    ASSERT_TRUE(kernel->set(alternateRef, "scriptingRotationAnchorYUltralight", 3.0).succeeded());
    EXPECT_TRUE(*kernel->get(alternateRef, "scriptingRotationAnchorPlaced").value.flag());
    EXPECT_TRUE(alternate->rotationAnchor().isVariable());
    EXPECT_EQ(alternate->rotationAnchor().ultralight.y, 3);

    const auto baseline = alternate->baseline();
    const auto refused = kernel->set(alternateRef, "scriptingBaseline", std::nan(""));
    EXPECT_EQ(refused.errorNumber, -1700) << "a baseline that is not a number would break the template";
    // A stored NaN would fail this comparison even against itself, so equality also proves that
    // none got in.
    EXPECT_EQ(alternate->baseline(), baseline);

    // The name is put together from the document's symbol name and the variant's suffix when it is
    // read.
    EXPECT_EQ(kernel->get(variantRef, "scriptingName").value,
        ScriptValue(controller->document()->symbolName() + variant->nameSuffix()));
    EXPECT_EQ(kernel->get(alternateRef, "scriptingIsPrimary").value, ScriptValue(true));
    EXPECT_EQ(kernel->get(alternateRef, "scriptingDirection").value, code("OAd0"));

    // Layers list the last stored first.
    layer->setName("A");
    auto second = controller->layers()->newObject(std::nullopt, [&](OrvaneCore::LayerModel& made) {
        made.setName("B");
        made.setAlternateID(alternate->id());
        made.setZOrder(layer->zOrder() + 1);
    });
    const auto layers = kernel->elements(alternateRef, "scriptingLayers");
    // Asserted, not just expected, because front() on an empty list below would be undefined.
    ASSERT_EQ(layers.value.list()->size(), 2u);
    EXPECT_EQ(kernel->get(layers.value.list()->front(), "scriptingName").value, ScriptValue("B"));
    EXPECT_EQ(kernel->get(ScriptKernel::byName(alternateRef, "scriptingLayers", "A"), "scriptingName").value,
        ScriptValue("A"));
    (void)second;
}

} // namespace OrvaneAppKitScriptingTests

namespace OrvaneAppKitScriptingTests {

TEST_F(ORVContainerScriptingTest, VariantSuffixDirectionLocalesAndKind)
{
    auto variant = controller->variants()->all().front();
    const auto variantRef = ScriptKernel::byIndex(ScriptValue {}, "scriptingVariants", 1);
    ASSERT_EQ(variant->role(), OrvaneCore::VariantRole::primary);
    // The name of the primary variant is the bare symbol name, so a suffix is refused with an
    // error of its own, 1002, and the name read next is unchanged.
    const auto suffix = kernel->set(variantRef, "scriptingSuffix", ".fill");
    EXPECT_EQ(suffix.errorNumber, 1002);
    EXPECT_EQ(suffix.errorMessage, "The primary variant has no suffix.");
    EXPECT_EQ(
        kernel->get(variantRef, "scriptingName").value, ScriptValue(controller->document()->symbolName()));

    EXPECT_EQ(kernel->get(variantRef, "scriptingVariantKind").value, code("OVk2"));
    // The kind is worked out from the roles of the layers: giving this layer the enclosure role
    // moves the answer from OVk2 to OVk4 without touching the variant.
    layer->setRole(OrvaneCore::LayerRole::enclosure);
    EXPECT_EQ(kernel->get(variantRef, "scriptingVariantKind").value, code("OVk4"));
    EXPECT_EQ(kernel->set(variantRef, "scriptingPreset", 1).errorNumber, -1700);

    EXPECT_EQ(kernel->set(variantRef, "scriptingDirectionSetting", code("ODs9")).errorMessage,
        "That is not a direction setting.");
    // The editor's plans name their step in the group of the event that runs them.
    const auto asOneEvent = [&](const char* key, const ScriptValue& value) {
        // Stands in for the event's own group. It is closed before the result is returned, so the
        // action name read afterwards belongs to a finished step.
        undo->beginUndoGrouping();
        const auto result = kernel->set(variantRef, key, value);
        undo->endUndoGrouping();
        return result;
    };
    ASSERT_TRUE(asOneEvent("scriptingDirectionSetting", code("ODs3")).succeeded());
    EXPECT_EQ(variant->directionSetting(), OrvaneCore::VariantDirectionSetting::both);
    EXPECT_EQ(undo->undoActionName(), "Change Direction");

    EXPECT_EQ(kernel->set(variantRef, "scriptingLocaleSets", 5).errorMessage,
        "That is not a list of locale-code lists.");
    ASSERT_TRUE(asOneEvent("scriptingLocaleSets", ScriptList {ScriptList {"he", "ar"}}).succeeded());
    // The codes went in as he, ar and come back as ar, he: the order inside a set is not kept, so
    // a script should not rely on it.
    EXPECT_EQ(kernel->get(variantRef, "scriptingLocaleSets").value, (ScriptList {ScriptList {"ar", "he"}}));
    EXPECT_EQ(undo->undoActionName(), "Add Locale Set");
    // The key takes the complete list, and the sets missing from it are removed. An empty list
    // therefore clears the one set, and the step is named as a removal.
    ASSERT_TRUE(asOneEvent("scriptingLocaleSets", ScriptList {}).succeeded());
    EXPECT_EQ(kernel->get(variantRef, "scriptingLocaleSets").value, ScriptValue(ScriptList {}));
    EXPECT_EQ(undo->undoActionName(), "Remove Locale Set");
}

} // namespace OrvaneAppKitScriptingTests
