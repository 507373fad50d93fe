// What scripts read and set of where the editor stands and where the icon came from: the
// attribution record, the active variant and layer (view state, no undo), and a text item's
// scale, one unnamed undo step, refused unless a finite number above 0.

#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptEngine.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/ImportAttribution.h"
#include "OrvaneCore/Document/VariantEnumerations.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Geometry/TextGeometry.h"
#include "OrvaneCore/Shape/SampleSymbol.h"

namespace OrvaneAppKitScriptingTests {
namespace {

class DocumentViewStateTest : public ScriptingTest {
protected:
    std::unique_ptr<OrvaneAppKitWidgets::ScriptEngine> engine;

    // The suffix ".main" marks the variant that is active at the start, so a script can tell which
    // one it reads. The renaming steps are then cleared from the undo history.
    void SetUp() override
    {
        ScriptingTest::SetUp();
        engine = std::make_unique<OrvaneAppKitWidgets::ScriptEngine>(*kernel);
        controller->variants()->all().front()->setNameSuffix(".main");
        layer->setName("Base");
        forgetUndo();
    }
    // Reports a failing script as a test failure and still returns its result. Scripts that should
    // be refused are given to `engine->evaluate` instead.
    std::string run(const std::string& source)
    {
        const auto outcome = engine->evaluate(source);
        EXPECT_TRUE(outcome.succeeded) << source << "\n"
                                       << outcome.errorNumber << " " << outcome.errorMessage;
        return outcome.result;
    }
    OrvaneAppKit::OrvaneViewModel& viewModel()
    {
        return *dynamic_cast<OrvaneAppKit::ViewModelEditor&>(*document->editor()).viewModel();
    }
    // The z order grows with the number of variants, so scripts reach the added ones as `item(2)`,
    // `item(3)` in the order they were added. Without an alternate the variant has nothing for the
    // editor to show, which is a case of its own below.
    std::shared_ptr<OrvaneCore::VariantModel> addVariant(const char* name, bool withAlternate)
    {
        auto made = controller->variants()->newObject(std::nullopt, [&](OrvaneCore::VariantModel& variant) {
            variant.setRole(OrvaneCore::VariantRole::separate);
            variant.setZOrder(static_cast<std::int64_t>(controller->variants()->count()) + 1);
            variant.setNameSuffix(name);
        });
        if (withAlternate)
            OrvaneCore::SampleSymbol::makePrimaryAlternate(*controller, *made);
        forgetUndo();
        return made;
    }
};

TEST_F(DocumentViewStateTest, TheAttributionIsARecordOfTheFieldsThatAreSet)
{
    EXPECT_EQ(run("String(document.attribution)"), "undefined");
    OrvaneCore::ImportAttribution attribution;
    attribution.sourceName = "Feather";
    attribution.iconIdentifier = "feather:star";
    controller->document()->setAttribution(attribution);
    // Fields that are unset leave no key at all, not an empty one. The identifier is set here to
    // prove that it stays out of the record even when it has a value.
    EXPECT_EQ(run("JSON.stringify(document.attribution)"), R"({"source name":"Feather"})")
        << "the icon identifier is not shown";
    attribution.author = "Cole";
    attribution.licenseSPDX = "MIT";
    controller->document()->setAttribution(attribution);
    EXPECT_EQ(run("JSON.stringify(document.attribution)"),
        R"({"source name":"Feather","author":"Cole","license SPDX":"MIT"})");
    // The assignment fails with -10006 instead of being ignored.
    EXPECT_EQ(engine->evaluate("document.attribution = null").errorNumber, -10006) << "read only";
}

TEST_F(DocumentViewStateTest, TheActiveVariantAndLayerAreTheEditorsAndSetWithoutUndo)
{
    auto second = addVariant(".second", true);
    auto bare = addVariant(".bare", false);
    EXPECT_EQ(run("document.activeVariant.suffix"), ".main");

    // The editor holds an active alternate, not a variant, so setting the variant has to show up
    // as that variant's primary alternate.
    run("document.activeVariant = document.variants.item(2)");
    EXPECT_EQ(viewModel().activeAlternate(), second->primaryAlternate());
    EXPECT_EQ(run("document.activeVariant.suffix"), ".second");
    // This goes through `run`, so it must succeed: choosing the variant without an alternate is no
    // error, and the second variant simply stays active.
    run("document.activeVariant = document.variants.item(3)");
    EXPECT_EQ(viewModel().activeAlternate(), second->primaryAlternate())
        << "a variant without a primary alternate changes nothing";

    // The reference has to be taken before the deletion; afterwards it names a variant that is
    // gone, which gives -1728.
    run("var doomed = document.variants.item(3);");
    controller->variants()->deleteObject(bare);
    const auto gone = engine->evaluate("document.activeVariant = doomed");
    EXPECT_EQ(gone.errorNumber, -1728);
    EXPECT_EQ(gone.errorMessage, "Can't get that variant \u2014 it no longer exists.");

    // The layers of the shown alternate.
    auto upper = controller->layers()->newObject(std::nullopt, [&](OrvaneCore::LayerModel& made) {
        made.setAlternateID(second->primaryAlternate()->id());
        made.setName("Upper");
        made.setZOrder(9);
    });
    // Drops the steps left by deleting a variant and adding a layer, so that the final check
    // concerns the layer assignments alone.
    forgetUndo();
    run("document.activeLayer = document.variants.item(2).alternates.item(1).layers.named('Upper')");
    EXPECT_EQ(viewModel().activeLayer(), upper);
    EXPECT_EQ(run("document.activeLayer.name"), "Upper");
    // An object of the wrong kind, here a variant that does exist, gets the same message as a
    // layer that was deleted, and the active layer is kept.
    const auto notALayer = engine->evaluate("document.activeLayer = document.variants.item(1)");
    EXPECT_EQ(notALayer.errorMessage, "Can't get that layer \u2014 it no longer exists.");
    EXPECT_EQ(viewModel().activeLayer(), upper);
    EXPECT_FALSE(undo->canUndo()) << "view state only";
}

TEST_F(DocumentViewStateTest, TheTextScaleIsOneUndoStepAndOnlyAFinitePositiveNumber)
{
    OrvaneCore::TextGeometry text;
    text.string = "Ab";
    text.fontSize = 12;
    auto shape = addShape(OrvaneCore::ShapeGeometry::text(text));
    shape->setName("T");
    forgetUndo();
    // `t` stays defined in the engine, so the later scripts all act on this one text item.
    run("var t = document.variants.item(1).alternates.item(1).layers.named('Base').canvasItems.named('T');");
    EXPECT_EQ(run("t.xScale + ',' + t.yScale"), "1,1");
    run("t.xScale = 1.5");
    EXPECT_EQ(shape->geometry().as<OrvaneCore::TextGeometry>()->scaleX, 1.5);
    EXPECT_EQ(run("t.xScale"), "1.5");
    ASSERT_TRUE(undo->canUndo());
    // After one undo the history is empty and the scale is back at 1, so the assignment recorded
    // exactly one step.
    undo->undo();
    EXPECT_FALSE(undo->canUndo()) << "one step";
    EXPECT_EQ(shape->geometry().as<OrvaneCore::TextGeometry>()->scaleX, 1);

    // Each entry is pasted into the script as source text, which is why 'wide' carries its own
    // quotes. Zero and -2 are finite but not above 0, Infinity and NaN are not finite, and null
    // and the string are not numbers; all get the same error.
    for (const char* bad : {"0", "-2", "Infinity", "NaN", "null", "'wide'"}) {
        SCOPED_TRACE(bad);
        const auto refused = engine->evaluate(std::string("t.yScale = ") + bad);
        EXPECT_EQ(refused.errorNumber, 1016);
        EXPECT_EQ(refused.errorMessage, "Scale must be a positive number.");
    }
    // Checked once after the loop: `yScale` was never validly set, so any refused value that
    // slipped through would show here, as would an undo step.
    EXPECT_EQ(shape->geometry().as<OrvaneCore::TextGeometry>()->scaleY, 1);
    EXPECT_FALSE(undo->canUndo());
}

} // namespace
} // namespace OrvaneAppKitScriptingTests
