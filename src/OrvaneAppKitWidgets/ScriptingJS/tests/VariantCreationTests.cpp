// Variants made from JavaScript: a plain one on the primary variant's metrics with the next free
// suffix and z order, kind-based ones through the editor with their presets, and every refused
// kind or preset reported before anything is made; each made one is one "Create" step.

#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/ScriptingJS/tests/ScriptVerbTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"

namespace OrvaneAppKitScriptingTests {
namespace {

// The helpers read and write the model through the controller, so what a script reports is checked
// against the document itself.
class VariantCreationTest : public ScriptVerbTest {
protected:
    // The first variant with the primary role, or null without one. The tests use the result
    // unchecked, so the fixture's document has to hold a primary variant.
    std::shared_ptr<OrvaneCore::VariantModel> primary() const
    {
        for (const auto& each : controller->variants()->all())
            if (each->role() == OrvaneCore::VariantRole::primary)
                return each;
        return nullptr;
    }
    // Adds a variant with a chosen suffix and z order, bypassing the scripting command. The undo
    // history is cleared afterwards, so a later undo can only reach what the test itself does.
    std::shared_ptr<OrvaneCore::VariantModel> addVariant(std::string suffix, std::int64_t zOrder)
    {
        auto made = controller->variants()->newObject(std::nullopt, [&](OrvaneCore::VariantModel& variant) {
            variant.setRole(OrvaneCore::VariantRole::separate);
            variant.setNameSuffix(std::move(suffix));
            variant.setZOrder(zOrder);
        });
        OrvaneCore::SampleSymbol::makePrimaryAlternate(*controller, *made);
        forgetUndo();
        return made;
    }
    // Finds the variant with the highest z order, which is the one just made as long as new
    // variants go above all others. On a tie the earlier one stays; with no variants the result is
    // null.
    std::shared_ptr<OrvaneCore::VariantModel> newest() const
    {
        std::shared_ptr<OrvaneCore::VariantModel> found;
        for (const auto& each : controller->variants()->all())
            if (!found || each->zOrder() > found->zOrder())
                found = each;
        return found;
    }
};

TEST_F(VariantCreationTest, APlainVariantTakesTheNextZOrderAndFreeSuffixAndThePrimaryMetrics)
{
    auto source = primary()->primaryAlternate();
    // The metrics are set explicitly so that a variant made with default values would not pass for
    // one that copied them.
    source->setBaseline(61);
    source->setCapline(12);
    source->setLeftMargin(OrvaneCore::Weighted<double>(true, 2, 3, 4));
    // Z orders 1 and 5 leave a gap, which tells "highest plus one" (6) apart from a number taken
    // from the count of variants.
    auto first = addVariant(".variant", 1);
    addVariant(".variant-2", 5);
    struct Case {
        const char* renameFirst;
        const char* expected;
    };
    // The suffix is the first free one, whatever the order the others were named in.
    const Case cases[] = {{nullptr, ".variant-3"}, {".other", ".variant"}};
    // In the first pass .variant and .variant-2 are taken, which gives .variant-3. In the second
    // the first variant has become .other, so .variant is free again although .variant-2 is still
    // in use.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.expected);
        if (each.renameFirst) {
            first->setNameSuffix(each.renameFirst);
            // The rename must not stay in the history, or canUndo() would still be true after the
            // single undo at the end of the pass.
            forgetUndo();
        }
        const auto before = controller->variants()->count();
        EXPECT_EQ(run("document.variants.make().suffix"), each.expected);
        ASSERT_EQ(controller->variants()->count(), before + 1);
        const auto made = newest();
        // 5 + 1 in both passes, because the variant made in the first pass is undone before the
        // second begins.
        EXPECT_EQ(made->zOrder(), 6);
        EXPECT_EQ(made->role(), OrvaneCore::VariantRole::separate);
        const auto alternate = made->primaryAlternate();
        ASSERT_TRUE(alternate);
        EXPECT_EQ(alternate->baseline(), 61);
        EXPECT_EQ(alternate->capline(), 12);
        EXPECT_EQ(alternate->leftMargin(), source->leftMargin());

        ASSERT_TRUE(undo->canUndo());
        EXPECT_EQ(undo->undoActionName(), "Create");
        undo->undo();
        EXPECT_EQ(controller->variants()->count(), before) << "one step takes the variant away";
        // Nothing is left to undo, so making the variant, its alternate and its metrics was a
        // single step.
        EXPECT_FALSE(undo->canUndo());
    }
}

TEST_F(VariantCreationTest, ALayerMadeInANewVariantIsItsFirst)
{
    run("var made = document.variants.make(); var first = made.layers.make();");
    forgetUndo();
    EXPECT_EQ(run("first.name"), "Layer 1");
    const auto layers = newest()->primaryAlternate()->orderedLayers();
    ASSERT_EQ(layers.size(), 1u);
    // Z orders count from 0 while the names count from 1: "Layer 1" has z order 0 and "Layer 2"
    // has 1.
    EXPECT_EQ(layers.front()->zOrder(), 0);
    // Goes through the alternate instead of the variant. The name "Layer 2" shows that both routes
    // lead to the same list of layers.
    EXPECT_EQ(run("made.alternates.item(1).layers.make().name"), "Layer 2");
    EXPECT_EQ(newest()->primaryAlternate()->orderedLayers().back()->zOrder(), 1);
}

TEST_F(VariantCreationTest, KindsAndPresetsThatCannotBeMadeAreRefusedBeforeAnythingIsMade)
{
    struct Case {
        const char* properties;
        int number;
        const char* message;
    };
    // A preset without a kind gets the message about the kind. An enclosure without a preset is
    // the one case with -1715; the others, where a given value does not fit, have -1700. A preset
    // must also belong to its kind: 'badge.plus' is refused for an enclosure.
    const Case cases[] = {
        {"{preset: 'badge.plus'}", -1700, "variant kind must be blank, custom, badge, enclosure, or slash."},
        {"{variantKind: 12345}", -1700, "variant kind must be blank, custom, badge, enclosure, or slash."},
        {"{variantKind: Orvane.enums.variantKind.slash, preset: 'badge.plus'}", -1700,
            "Only badge and enclosure variants take a preset."},
        {"{variantKind: Orvane.enums.variantKind.enclosure}", -1715,
            "An enclosure variant needs a preset (see the application's enclosure preset names)."},
        {"{variantKind: Orvane.enums.variantKind.badge, preset: 'plus'}", -1700,
            "No badge preset named \"plus\" \u2014 see the application's badge preset names."},
        {"{variantKind: Orvane.enums.variantKind.enclosure, preset: 'badge.plus'}", -1700,
            "No enclosure preset named \"badge.plus\" \u2014 see the application's enclosure preset names."},
    };
    // Both counts are taken once, before the loop, so anything left behind by one case also fails
    // the cases after it. Counting shapes catches artwork that stays even when the variant does
    // not.
    const auto before = controller->variants()->count();
    const auto shapes = controller->shapes()->count();
    for (const auto& each : cases) {
        expectFailure(
            std::string("document.variants.make(") + each.properties + ")", each.number, each.message);
        EXPECT_EQ(controller->variants()->count(), before) << each.properties;
        EXPECT_EQ(controller->shapes()->count(), shapes) << each.properties;
    }
}

TEST_F(VariantCreationTest, AKindMakesTheEditorsVariantWithoutShowingItAndTakesTheOtherProperties)
{
    struct Case {
        const char* properties;
        bool adorned;
    };
    const Case cases[] = {
        {"{variantKind: Orvane.enums.variantKind.badge}", true},
        {"{variantKind: Orvane.enums.variantKind.enclosure, preset: 'enclosure.circle', suffix: '.ring'}",
            true},
        {"{variantKind: Orvane.enums.variantKind.blank}", false},
    };
    auto* editor = dynamic_cast<OrvaneAppKit::ViewModelEditor*>(document->editor().get());
    ASSERT_TRUE(editor);
    // Read once for all cases: neither making a variant nor undoing it may change which alternate
    // is shown.
    const auto shown = editor->viewModel()->activeAlternate();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.properties);
        const auto before = controller->variants()->count();
        run(std::string("var made = document.variants.make(") + each.properties + ");");
        ASSERT_EQ(controller->variants()->count(), before + 1);
        EXPECT_EQ(editor->viewModel()->activeAlternate(), shown) << "the new variant is not shown";
        // Only the enclosure case contains "ring", in its suffix, so only there is the given
        // suffix compared.
        if (std::string(each.properties).find("ring") != std::string::npos) {
            EXPECT_EQ(run("made.suffix"), ".ring");
        }
        // The comparison is made in the script and comes back as text. A blank variant reports the
        // custom kind, hence "false", while badge and enclosure variants report something else.
        EXPECT_EQ(
            run("made.variantKind !== Orvane.enums.variantKind.custom"), each.adorned ? "true" : "false");
        EXPECT_EQ(undo->undoActionName(), "Create");
        undo->undo();
        EXPECT_EQ(controller->variants()->count(), before);
        // Each case starts with an empty history, so the "Create" name it checks comes from its
        // own variant.
        forgetUndo();
    }
}

} // namespace
} // namespace OrvaneAppKitScriptingTests
