// The duplicate command from JavaScript: canvas items, layers and variants are copied in one
// "Duplicate" step to their fixed places; other objects are refused with their numbers.

#include "OrvaneAppKit/Scripting/ScriptingDictionary.h"
#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"
#include "OrvaneAppKit/ScriptingCommands/ScriptingCommandVerbs.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptEngine.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"

namespace OrvaneAppKitScriptingTests {
namespace {

class DuplicateCommandTest : public ScriptingTest {
protected:
    std::unique_ptr<OrvaneAppKitWidgets::ScriptEngine> engine;

    // The engine also gets the dictionary and the command verbs, which is what lets scripts here
    // call `duplicate()`. `alternate` and `layer` are defined after the layer is named, since the
    // lookup is by name, and remain for later scripts.
    void SetUp() override
    {
        ScriptingTest::SetUp();
        engine = std::make_unique<OrvaneAppKitWidgets::ScriptEngine>(
            *kernel, OrvaneAppKit::ScriptingDictionary::shared(), OrvaneAppKit::ScriptingCommandVerbs::all());
        layer->setName("Base");
        forgetUndo();
        run("var alternate = document.variants.item(1).alternates.item(1);"
            "var layer = alternate.layers.named('Base');");
    }
    // Used where the script must succeed; the refusals below are evaluated directly so that their
    // numbers can be read.
    std::string run(const std::string& source)
    {
        const auto outcome = engine->evaluate(source);
        EXPECT_TRUE(outcome.succeeded) << source << "\n"
                                       << outcome.errorNumber << " " << outcome.errorMessage;
        return outcome.result;
    }
    // Call it last, after the copy has been checked, because it undoes the copy; `afterUndo` then
    // checks the restored document. It needs an undo history that was empty before the command, or
    // the check for a single step fails. A failed assertion returns from this helper only, so
    // `afterUndo` is skipped while the calling test goes on.
    void expectOneDuplicateStep(const std::function<void()>& afterUndo)
    {
        ASSERT_TRUE(undo->canUndo());
        EXPECT_EQ(undo->undoActionName(), "Duplicate");
        undo->undo();
        EXPECT_FALSE(undo->canUndo()) << "one step";
        afterUndo();
    }
};

TEST_F(DuplicateCommandTest, ACanvasItemIsCopiedWithWhatItHoldsToTheTopOfItsContainer)
{
    auto group = addGroup(0);
    group->setName("Pair");
    // The z orders are chosen to tell the two rules apart: the copied group must land above
    // `other`, at 7, while the shape inside it must stay at 4.
    auto inner = addRectangle(platform::Rect::make(0, 0, 5, 5), 4);
    auto other = addRectangle(platform::Rect::make(10, 0, 5, 5), 7);
    // The shape is moved from the layer into the group by clearing the one parent and setting the
    // other.
    inner->setParentLayerID(std::nullopt);
    inner->setParentGroupID(group->id());
    forgetUndo();
    const auto shapesBefore = controller->shapes()->count();
    EXPECT_EQ(run("var copy = layer.canvasItems.named('Pair').duplicate(); copy.__class"), "ORVGroup");
    EXPECT_EQ(controller->groups()->count(), 2u);
    EXPECT_EQ(controller->shapes()->count(), shapesBefore + 1) << "the group's shape is copied with it";
    std::shared_ptr<OrvaneCore::GroupModel> copied;
    // The script returns its own reference, so the copy's model is found as the group that is not
    // the source. The count of 2 checked above makes that unambiguous.
    for (const auto& each : controller->groups()->all())
        if (each != group)
            copied = each;
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->parentLayerID(), group->parentLayerID()) << "beside its source";
    EXPECT_GT(copied->zOrder(), other->zOrder()) << "above every other object";
    ASSERT_EQ(copied->childShapes().size(), 1u);
    EXPECT_EQ(copied->childShapes().front()->zOrder(), 4) << "what it holds keeps its order";
    expectOneDuplicateStep([&] {
        EXPECT_EQ(controller->groups()->count(), 1u);
        EXPECT_EQ(controller->shapes()->count(), shapesBefore);
    });
}

TEST_F(DuplicateCommandTest, ALayerIsCopiedJustAboveItselfAndHiddenOrLockedOnesAreRefused)
{
    const auto alternate = layer->alternate();
    // Placed directly above the source at z + 1, which is the very place the copy needs, so `Top`
    // has to make room.
    auto top = controller->layers()->newObject(std::nullopt, [&](OrvaneCore::LayerModel& made) {
        made.setName("Top");
        made.setAlternateID(alternate->id());
        made.setZOrder(layer->zOrder() + 1);
    });
    addRectangle(platform::Rect::make(0, 0, 5, 5));
    forgetUndo();
    const auto z = layer->zOrder();
    EXPECT_EQ(run("layer.duplicate().name"), "Base copy");
    // With the source at z, `Top` moves from z + 1 to z + 2, leaving z + 1 free for the copy.
    // Undoing must move it back as well as remove the copy, all in the same step.
    EXPECT_EQ(top->zOrder(), z + 2);
    EXPECT_EQ(run("alternate.layers.named('Base copy').canvasItems.length"), "1");
    expectOneDuplicateStep([&] {
        EXPECT_EQ(controller->layers()->count(), 2u);
        EXPECT_EQ(top->zOrder(), z + 1);
    });

    for (const char* setting : {"layer.visible = false", "layer.locked = true"}) {
        SCOPED_TRACE(setting);
        run(std::string(setting) + ";");
        // The setting is itself a change to the document, so its step is cleared first; otherwise
        // `canUndo` would be true even though the duplicate was refused.
        forgetUndo();
        const auto refused = engine->evaluate("layer.duplicate()");
        EXPECT_EQ(refused.errorNumber, 1018);
        EXPECT_EQ(refused.errorMessage, "A hidden or locked layer can't be duplicated.");
        EXPECT_FALSE(undo->canUndo());
        // Puts both settings back, so the second case tests a layer that is locked but visible.
        run("layer.visible = true; layer.locked = false;");
    }
}

TEST_F(DuplicateCommandTest, AVariantIsCopiedByTheEditorsOwnCommandAndOtherObjectsAreRefused)
{
    // No clearing is needed before this command, as the set-up left the undo history empty.
    EXPECT_EQ(run("document.variants.item(1).duplicate().__class"), "ORVVariant");
    EXPECT_EQ(controller->variants()->count(), 2u);
    expectOneDuplicateStep([&] { EXPECT_EQ(controller->variants()->count(), 1u); });

    run("var guide = document.variants.item(1).guides.make({position: 3});");
    forgetUndo();
    struct Case {
        const char* send;
        int number;
        const char* message;
    };
    // Both kinds of object are refused, but with different numbers and messages: an alternate
    // gives -10010 and a guide -10014. A script can therefore tell the two apart, and the cases
    // must not be merged.
    const Case cases[] = {
        {"alternate.duplicate()", -10010, "Only canvas items, layers, and variants can be duplicated."},
        {"guide.duplicate()", -10014, "Only a single canvas item, layer, or variant can be duplicated."},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.send);
        const auto refused = engine->evaluate(each.send);
        EXPECT_EQ(refused.errorNumber, each.number);
        EXPECT_EQ(refused.errorMessage, each.message);
        EXPECT_FALSE(undo->canUndo());
    }
}

} // namespace
} // namespace OrvaneAppKitScriptingTests
