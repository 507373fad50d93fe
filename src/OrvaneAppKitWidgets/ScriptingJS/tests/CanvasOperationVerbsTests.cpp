// The canvas-operation verbs sent from JavaScript to a real document: each runs the editor's own
// command as one undo step named by it, gives back what is selected afterwards and leaves the
// user's selection as it was; refused sends report their numbers and change nothing.

#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Scripting/ScriptingDictionary.h"
#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"
#include "OrvaneAppKit/ScriptingCommands/ScriptingCommandVerbs.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/SelectedModels.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptEngine.h"

#include <map>

namespace OrvaneAppKitScriptingTests {
namespace {

using OrvaneAppKitWidgets::ScriptEngine;

class CanvasOperationVerbsTest : public ScriptingTest {
protected:
    std::unique_ptr<ScriptEngine> engine;
    std::shared_ptr<OrvaneCore::ShapeModel> left;
    std::shared_ptr<OrvaneCore::ShapeModel> middle;
    std::shared_ptr<OrvaneCore::ShapeModel> right;

    void SetUp() override
    {
        ScriptingTest::SetUp();
        engine = std::make_unique<ScriptEngine>(
            *kernel, OrvaneAppKit::ScriptingDictionary::shared(), OrvaneAppKit::ScriptingCommandVerbs::all());
        left = addRectangle(platform::Rect::make(0, 0, 10, 10), 0);
        middle = addRectangle(platform::Rect::make(5, 5, 10, 10), 1);
        right = addRectangle(platform::Rect::make(40, 20, 10, 10), 2);
        left->setName("Left");
        middle->setName("Middle");
        right->setName("Right");
        forgetUndo();
        run("var layer = document.variants.item(1).alternates.item(1).layers.item(1);"
            "var left = layer.canvasItems.named('Left'), middle = layer.canvasItems.named('Middle'),"
            "    right = layer.canvasItems.named('Right');");
    }

    OrvaneAppKit::OrvaneViewModel& viewModel()
    {
        return *dynamic_cast<OrvaneAppKit::ViewModelEditor&>(*document->editor()).viewModel();
    }
    std::vector<std::string> selectedNames()
    {
        std::vector<std::string> names;
        for (const auto& item : viewModel().engine()->selection().selectedItems()) {
            if (auto model
                = std::dynamic_pointer_cast<OrvaneCore::ShapeModel>(OrvaneAppKit::backingModel(*item)))
                names.push_back(model->name());
            else
                names.push_back("?");
        }
        return names;
    }
    void selectOnCanvas(const std::shared_ptr<OrvaneCore::ShapeModel>& shape)
    {
        viewModel().engine()->selection().select({viewModel().items().item(shape->id())}, false);
    }

    std::string run(const std::string& source)
    {
        const auto outcome = engine->evaluate(source);
        EXPECT_TRUE(outcome.succeeded) << source << "\n"
                                       << outcome.errorNumber << " " << outcome.errorMessage;
        return outcome.result;
    }
    // The shapes by identifier: an undo may bring objects back in another order of the collection.
    using Encoded = decltype(std::declval<const OrvaneCore::ShapeModel&>().encode());
    std::map<std::string, Encoded> shapesNow()
    {
        std::map<std::string, Encoded> encoded;
        for (const auto& shape : controller->shapes()->all())
            encoded.emplace(shape->id().stringValue(), shape->encode());
        return encoded;
    }
};

TEST_F(CanvasOperationVerbsTest, ListVerbsAreOneNamedStepAndGiveBackWhatTheyMade)
{
    struct Case {
        const char* send;
        const char* undoName;
        const char* resultClass;
    };
    const Case cases[] = {
        {"document.group({items: [left, middle]})", "Group", "ORVGroup"},
        {"document.makeClippingMask({items: [left, middle]})", "Make Clipping Mask", "ORVClipMask"},
        {"document.unite({items: [left, middle]})", "Unite", "ORVPathItem"},
        {"document.minusFront({items: [left, middle]})", "Minus Front", "ORVPathItem"},
        {"document.intersect({items: [left, middle]})", "Intersect", "ORVPathItem"},
        {"document.exclude({items: [left, middle]})", "Exclude", "ORVPathItem"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.send);
        const auto before = shapesNow();
        selectOnCanvas(right);
        EXPECT_EQ(run(std::string("var made = ") + each.send + "; made.__class"), each.resultClass);
        EXPECT_EQ(selectedNames(), std::vector<std::string> {"Right"}) << "the user's selection is back";
        ASSERT_TRUE(undo->canUndo());
        EXPECT_EQ(undo->undoActionName(), each.undoName);
        undo->undo();
        EXPECT_FALSE(undo->canUndo()) << "one step";
        EXPECT_EQ(shapesNow(), before);
        EXPECT_EQ(controller->groups()->count() + controller->clipMasks()->count(), 0u);
    }
}

TEST_F(CanvasOperationVerbsTest, AlignDistributeAndFlipReadTheirCodes)
{
    run("document.align({items: [left, right], toEdge: Orvane.enums.alignEdge.left})");
    EXPECT_EQ(run("[left.xPosition, right.xPosition].join()"), "0,0");
    EXPECT_EQ(undo->undoActionName(), "Align");
    undo->undo();
    EXPECT_FALSE(undo->canUndo());

    run("document.distribute({items: [left, middle, right], axis: Orvane.enums.distributeAxis.horizontal,"
        "    spacing: Orvane.enums.distributeSpacing.gaps})");
    EXPECT_EQ(undo->undoActionName(), "Distribute");
    EXPECT_EQ(run("middle.xPosition"), "20") << "gaps of 10 between 0-10 and 40-50";
    undo->undo();

    // A slanted line, which a flip changes (a rectangle would flip onto itself).
    auto slanted = addShape(OrvaneCore::ShapeGeometry::line({0, 0}, {10, 5}), 3);
    slanted->setName("Slanted");
    forgetUndo();
    const auto before = shapesNow();
    run("layer.canvasItems.named('Slanted').flip({overAxis: Orvane.enums.flipAxis.horizontal})");
    EXPECT_EQ(undo->undoActionName(), "Flip");
    EXPECT_NE(shapesNow(), before);
    undo->undo();
    EXPECT_EQ(shapesNow(), before);
}

TEST_F(CanvasOperationVerbsTest, OneItemCommandsGiveBackTheItemsSelectedAfterwards)
{
    run("var group = document.group({items: [left, middle]});");
    forgetUndo();
    EXPECT_EQ(
        run("var members = group.ungroup(); members.length + ' ' + members[0].__class"), "2 ORVRectangle");
    EXPECT_EQ(undo->undoActionName(), "Ungroup");
    EXPECT_EQ(controller->groups()->count(), 0u);
    run("var path = right.convertToPath();");
    EXPECT_EQ(undo->undoActionName(), "Convert to Path");
    EXPECT_EQ(run("path.name"), "Right");
    EXPECT_EQ(right->geometry().kind(), OrvaneCore::ShapeGeometry::Kind::path);
}

TEST_F(CanvasOperationVerbsTest, RefusedSendsReportTheirNumbersAndChangeNothing)
{
    struct Case {
        const char* send;
        int number;
        const char* message;
    };
    const Case cases[] = {
        {"document.group()", -1715,
            "Pass the canvas items to operate on: e.g. 'items {oval 1 of layer 1 of variant 1 of document "
            "1}'."},
        {"document.group({items: [layer]})", -1715,
            "Pass the canvas items to operate on: e.g. 'items {oval 1 of layer 1 of variant 1 of document "
            "1}'."},
        {"document.group({items: [left]})", 1007, "This command needs at least 2 canvas items."},
        {"document.distribute({items: [left, right], axis: Orvane.enums.distributeAxis.vertical})", 1007,
            "This command needs at least 3 canvas items."},
        {"document.align({items: [left, right]})", -1715, "Say which edge: e.g. 'to left edge'."},
        {"document.align({items: [left, right], toEdge: Orvane.enums.distributeAxis.vertical})", -10023,
            "That isn't an alignment edge: e.g. 'to left edge'."},
        {"document.distribute({items: [left, middle, right]})", -1715,
            "Say which way: e.g. 'along horizontal axis'."},
        {"document.distribute({items: [left, middle, right], axis: Orvane.enums.distributeAxis.vertical, "
         "spacing: 5})",
            -10023, "That isn't a spacing kind: e.g. 'spacing by gaps'."},
        {"right.flip()", -1715, "Say which way: e.g. 'over horizontal axis'."},
        {"right.flip({overAxis: 1})", -10023, "That isn't a flip axis: e.g. 'over horizontal axis'."},
    };
    const auto before = shapesNow();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.send);
        const auto outcome = engine->evaluate(each.send);
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_EQ(outcome.errorNumber, each.number);
        EXPECT_EQ(outcome.errorMessage, each.message);
        EXPECT_FALSE(undo->canUndo());
        EXPECT_EQ(shapesNow(), before);
    }
    // An item deleted since the script took its reference is no longer there to operate on.
    run("var gone = right;");
    controller->shapes()->deleteObject(right);
    const auto deleted = engine->evaluate("document.group({items: [left, gone]})");
    EXPECT_EQ(deleted.errorNumber, -1715) << deleted.errorMessage;
}

} // namespace
} // namespace OrvaneAppKitScriptingTests
