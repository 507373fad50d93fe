// The move command from JavaScript: canvas items into containers and next to each other, layers
// into variants, each one "Move" step; moves into themselves and moves that would make a proxy
// show its own variant are refused and change nothing.

#include "OrvaneAppKit/Scripting/ScriptingDictionary.h"
#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"
#include "OrvaneAppKit/ScriptingCommands/ScriptingCommandVerbs.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptEngine.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/VariantEnumerations.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"

namespace OrvaneAppKitScriptingTests {
namespace {

// Sets up three rectangles A, B and C in one layer and gives the script variables of the same
// names, so that a test can move them by script and check the result in the models. Each move
// under test must be the sole step in the undo history, so whatever a test prepares is followed by
// forgetUndo().
class MoveCommandTest : public ScriptingTest {
protected:
    std::unique_ptr<OrvaneAppKitWidgets::ScriptEngine> engine;
    std::shared_ptr<OrvaneCore::ShapeModel> a;
    std::shared_ptr<OrvaneCore::ShapeModel> b;
    std::shared_ptr<OrvaneCore::ShapeModel> c;

    void SetUp() override
    {
        ScriptingTest::SetUp();
        engine = std::make_unique<OrvaneAppKitWidgets::ScriptEngine>(
            *kernel, OrvaneAppKit::ScriptingDictionary::shared(), OrvaneAppKit::ScriptingCommandVerbs::all());
        // The last argument is the z order. The highest is in front and is listed first, so 2, 1,
        // 0 reads as A, B, C.
        a = addRectangle(platform::Rect::make(0, 0, 5, 5), 2);
        b = addRectangle(platform::Rect::make(0, 0, 5, 5), 1);
        c = addRectangle(platform::Rect::make(0, 0, 5, 5), 0);
        a->setName("A");
        b->setName("B");
        c->setName("C");
        layer->setName("Base");
        // Clears the steps left by the set-up; otherwise expectOneMoveStep() would still find
        // something to undo after the move.
        forgetUndo();
        // The items are looked up by the names given above. The variables stay available to later
        // scripts in the same engine.
        run("var layer = document.variants.item(1).alternates.item(1).layers.named('Base');"
            "var a = layer.canvasItems.named('A'), b = layer.canvasItems.named('B'), c = "
            "layer.canvasItems.named('C');");
    }
    std::string run(const std::string& source)
    {
        const auto outcome = engine->evaluate(source);
        EXPECT_TRUE(outcome.succeeded) << source << "\n"
                                       << outcome.errorNumber << " " << outcome.errorMessage;
        return outcome.result;
    }
    // Lists the layer's items from front to back, as a script sees them.
    std::string names()
    {
        return run("layer.canvasItems.all().map(function (item) { return item.name; }).join()");
    }
    // Undoes the move as part of the check. Callers must look at the moved state before calling
    // it, and can look at the restored state afterwards.
    void expectOneMoveStep()
    {
        ASSERT_TRUE(undo->canUndo());
        EXPECT_EQ(undo->undoActionName(), "Move");
        undo->undo();
        EXPECT_FALSE(undo->canUndo()) << "one step";
    }
};

TEST_F(MoveCommandTest, ItemsMoveNextToEachOtherAndIntoContainers)
{
    // The command returns a reference to the moved item, so its name can be read straight away.
    EXPECT_EQ(run("a.move({position: 'after', to: b}).name"), "A");
    EXPECT_EQ(names(), "B,A,C");
    // The z orders 2, 1, 0 are dealt out anew in the new order, so B takes the 2 that A had.
    EXPECT_EQ((std::vector<std::int64_t> {b->zOrder(), a->zOrder(), c->zOrder()}),
        (std::vector<std::int64_t> {2, 1, 0}));
    expectOneMoveStep();
    EXPECT_EQ(names(), "A,B,C");

    auto group = addGroup(-5);
    group->setName("G");
    // Making and naming the group would otherwise count as steps before the move.
    forgetUndo();
    run("var g = layer.canvasItems.named('G'); c.move({to: g, position: 'beginning'});");
    EXPECT_EQ(c->parentGroupID(), group->id());
    // An item has one parent at a time: entering the group clears its link to the layer.
    EXPECT_FALSE(c->parentLayerID());
    // C started at 0, behind A at 2. The beginning of the group puts it in front of A as well,
    // although A is not in the group.
    EXPECT_GT(c->zOrder(), a->zOrder()) << "the front of the document's order";
    expectOneMoveStep();
    EXPECT_EQ(c->parentLayerID(), layer->id());
}

TEST_F(MoveCommandTest, RefusedMovesReportTheirNumbersAndChangeNothing)
{
    // Built in one change, so that no group is ever empty: the editor clears away empty ones.
    std::shared_ptr<OrvaneCore::GroupModel> outer;
    // Nests a rectangle in an inner group in an outer one, so neither group is empty when the
    // change ends. The outer group is made first because the inner one needs its ID.
    controller->performChangeGroup([&] {
        outer = controller->groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& made) {
            made.setParentLayerID(layer->id());
            made.setZOrder(3);
            made.setName("Outer");
        });
        auto inner = controller->groups()->newObject(
            std::nullopt, [&](OrvaneCore::GroupModel& made) { made.setParentGroupID(outer->id()); });
        controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& made) {
            made.setGeometry(OrvaneCore::ShapeGeometry::rectangle(platform::Rect::make(0, 0, 2, 2)));
            made.setParentGroupID(inner->id());
        });
    });
    forgetUndo();
    // Outer has z order 3 and so comes before A at 2. The test stops here if the start is wrong,
    // as the same list is compared at the end.
    ASSERT_EQ(names(), "Outer,A,B,C");
    // A second variant, which a proxy in the base layer shows.
    auto second = controller->variants()->newObject(std::nullopt, [&](OrvaneCore::VariantModel& made) {
        made.setRole(OrvaneCore::VariantRole::separate);
        made.setZOrder(5);
    });
    OrvaneCore::SampleSymbol::makePrimaryAlternate(*controller, *second);
    controller->proxies()->newObject(std::nullopt, [&](OrvaneCore::ProxyModel& made) {
        // The proxy sits in the base layer and shows the second variant. Moving that layer into
        // the second variant would therefore put the proxy inside what it shows.
        made.setParentLayerID(layer->id());
        made.setTargetID(second->id());
    });
    forgetUndo();
    run("var outer = layer.canvasItems.named('Outer');");
    // Depends on the variable outer from the run before; the inner group is its first item.
    run("var inner = outer.canvasItems.item(1);");
    run("var second = document.variants.item(2);");
    struct Case {
        const char* send;
        int number;
        const char* message;
    };
    // The cases cover a group moved into its own content, the proxy's loop, a target of the wrong
    // kind for an item and for a layer, an unknown position, no parameters at all, and an object
    // that cannot be moved. A missing or unknown place shares -1715, while a wrong kind of target
    // gives -10024.
    const Case cases[] = {
        {"outer.move({to: inner})", -10024, "A group or clip mask can't move into itself."},
        {"layer.move({to: second, position: 'beginning'})", -10006,
            "That move would make a proxy show its own variant."},
        {"a.move({to: second})", -10024, "Canvas items move into a layer, group, or clip mask."},
        {"layer.move({to: a})", -10024, "Layers move into a variant."},
        {"a.move({position: 'beside', to: layer})", -1715, "Say where to move it: e.g. 'to end of layer 2'."},
        {"a.move()", -1715, "Say where to move it: e.g. 'to end of layer 2'."},
        {"document.variants.item(1).alternates.item(1).move({to: layer})", -10010,
            "Only canvas items, layers, and variants can be moved."},
    };
    // Taken before the refused moves, to be compared with the parents afterwards.
    const auto outerParent = outer->parentLayerID();
    const auto homeAlternate = layer->alternateID();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.send);
        const auto refused = engine->evaluate(each.send);
        EXPECT_EQ(refused.errorNumber, each.number);
        EXPECT_EQ(refused.errorMessage, each.message);
    }
    EXPECT_EQ(outer->parentLayerID(), outerParent);
    EXPECT_EQ(layer->alternateID(), homeAlternate);
    // The proxy added to the layer does not appear among these names, so the list equals the one
    // from before it was made.
    EXPECT_EQ(names(), "Outer,A,B,C");
}

TEST_F(MoveCommandTest, ALayerMovesToTheTopOrTheBottomOfAVariant)
{
    const auto alternate = layer->alternate();
    auto other = controller->layers()->newObject(std::nullopt, [&](OrvaneCore::LayerModel& made) {
        made.setName("Other");
        made.setAlternateID(alternate->id());
        // Other starts one above the layer, so moving the layer to the beginning has to change the
        // order.
        made.setZOrder(layer->zOrder() + 1);
    });
    forgetUndo();
    run("layer.move({to: document.variants.item(1), position: 'beginning'});");
    EXPECT_GT(layer->zOrder(), other->zOrder());
    // The undo puts Other back on top, which is the starting point the second move needs.
    expectOneMoveStep();
    run("alternate = document.variants.item(1).alternates.item(1);"
        "alternate.layers.named('Other').move({to: document.variants.item(1)});");
    // Without a position the layer goes to the end, which is the bottom: Other drops from above
    // the base layer to below it.
    EXPECT_LT(other->zOrder(), layer->zOrder());
}

} // namespace
} // namespace OrvaneAppKitScriptingTests
