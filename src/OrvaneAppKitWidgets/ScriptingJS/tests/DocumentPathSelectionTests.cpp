// The document's visibility and the path points and subpaths selected in the path being edited,
// as scripts set and read them: shown once and never hidden again, points read in path order,
// points of two paths refused, and the path's variant brought forward before it is entered.

#include "KQCanvasPaths/PathGeometry.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Scripting/tests/ScriptingTestSupport.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/ScriptingJS/ScriptEngine.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantEnumerations.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"

namespace OrvaneAppKitScriptingTests {
namespace {

using KQCanvasPaths::PathGeometry;

// Each subpath has three points, and each subpath lies 100 further right: subpath 0 has x 0, 10,
// 20 and subpath 1 has x 100, 110, 120. Within one path x therefore identifies a point, which is
// how the tests tell what was selected. All ids are random, so two paths built here do not share
// any.
PathGeometry pathSelectionPath(int subpaths)
{
    PathGeometry path;
    for (int index = 0; index < subpaths; ++index) {
        KQCanvasPaths::PathSubpath subpath {platform::UUID::random(), {}, false};
        for (const double x : {0.0, 10.0, 20.0}) {
            KQCanvasPaths::PathNode node;
            node.id = platform::UUID::random();
            node.point = {x + 100 * index, x / 2};
            subpath.nodes.push_back(node);
        }
        path.subpaths.push_back(subpath);
    }
    return path;
}

class DocumentPathSelectionTest : public ScriptingTest {
protected:
    std::unique_ptr<OrvaneAppKitWidgets::ScriptEngine> engine;

    // The base set-up comes first because the engine needs its kernel and the name goes on its
    // layer. The undo history is cleared after the renaming, so later `canUndo` checks see only
    // what a test does. The script variable `layer` stays defined for later scripts, since they
    // all run in the same engine.
    void SetUp() override
    {
        ScriptingTest::SetUp();
        engine = std::make_unique<OrvaneAppKitWidgets::ScriptEngine>(*kernel);
        layer->setName("Base");
        forgetUndo();
        run("var layer = document.variants.item(1).alternates.item(1).layers.named('Base');");
    }
    // For scripts that must succeed: a script error is recorded as a test failure, yet the test
    // carries on with whatever result there is. Scripts meant to be refused go to
    // `engine->evaluate` directly, so their error number and message can be compared.
    std::string run(const std::string& source)
    {
        const auto outcome = engine->evaluate(source);
        EXPECT_TRUE(outcome.succeeded) << source << "\n"
                                       << outcome.errorNumber << " " << outcome.errorMessage;
        return outcome.result;
    }
    // The cast is to a reference, so an editor of another type throws `std::bad_cast` instead of
    // giving null.
    OrvaneAppKit::OrvaneViewModel& viewModel()
    {
        return *dynamic_cast<OrvaneAppKit::ViewModelEditor&>(*document->editor()).viewModel();
    }
    // Clears the undo history after both the adding and the naming, so a path added here leaves no
    // step behind.
    std::shared_ptr<OrvaneCore::ShapeModel> addPath(const char* name, int subpaths)
    {
        auto shape = addShape(OrvaneCore::ShapeGeometry::path(pathSelectionPath(subpaths)));
        shape->setName(name);
        forgetUndo();
        return shape;
    }
    // Null when no item is being edited or the edited one is not a `ShapeItem`. The tests assert
    // it before reading its model.
    std::shared_ptr<OrvaneAppKit::ShapeItem> editedHost()
    {
        return std::dynamic_pointer_cast<OrvaneAppKit::ShapeItem>(
            viewModel().engine()->selection().activeElementHost());
    }
    // Counts the elements selected inside the edited item, not the selected canvas items.
    std::size_t selectedElementCount()
    {
        return viewModel().engine()->selection().selectedSelectionIDs().size();
    }
};

TEST_F(DocumentPathSelectionTest, ADocumentIsShownOnceAndNotHiddenAgain)
{
    EXPECT_EQ(run("String(document.visible)"), "false");
    run("document.visible = true");
    EXPECT_EQ(window->presented, 1);
    EXPECT_EQ(run("String(document.visible)"), "true");
    run("document.visible = true");
    EXPECT_EQ(window->presented, 1) << "already shown";
    // Evaluated directly because the refusal is the expected outcome. The last check shows that
    // the failed assignment left the document visible.
    const auto hidden = engine->evaluate("document.visible = false");
    EXPECT_EQ(hidden.errorNumber, -10006);
    EXPECT_EQ(hidden.errorMessage,
        "Can't hide a document that is already showing. Close and reopen it without showing instead.");
    EXPECT_EQ(run("String(document.visible)"), "true");
}

TEST_F(DocumentPathSelectionTest, PointsAreSelectedInTheEditedPathAndReadInPathOrder)
{
    auto shape = addPath("P", 2);
    addPath("Q", 1);
    EXPECT_EQ(run("document.selectedPathPoints.length"), "0") << "nothing edited";
    // The points are given in reverse: the third point of the second subpath, at x 20 + 100 = 120,
    // then the second point of the first, at x 10. Read back, they come as 10,120. Nothing was
    // being edited before, so the assignment also has to put P into edit mode.
    run("var p = layer.canvasItems.named('P');"
        "document.selectedPathPoints = [p.subpaths.item(2).pathPoints.item(3), "
        "p.subpaths.item(1).pathPoints.item(2)];");
    ASSERT_TRUE(editedHost());
    EXPECT_EQ(editedHost()->model(), shape);
    EXPECT_EQ(
        run("document.selectedPathPoints.map(function (point) { return point.xPosition; }).join()"), "10,120")
        << "path order, not the order given";
    // One selected point is enough for its subpath to be listed here. Each subpath is recognised
    // by its first point, at x 0 and 100.
    EXPECT_EQ(
        run("document.selectedSubpaths.map(function (s) { return s.pathPoints.item(1).xPosition; }).join()"),
        "0,100");

    // Replaces the earlier selection instead of adding to it: the first subpath, which held a
    // selected point, is no longer listed.
    run("document.selectedSubpaths = [p.subpaths.item(2)]");
    EXPECT_EQ(run("document.selectedSubpaths.length"), "1");
    EXPECT_EQ(run("document.selectedSubpaths[0].pathPoints.item(1).xPosition"), "100");

    // Both points exist and could be selected alone; what is refused is the mixture of P and Q.
    // The variable `q` is assigned before the error, so the next script can use it.
    const auto twoPaths
        = engine->evaluate("var q = layer.canvasItems.named('Q');"
                           "document.selectedPathPoints = [p.subpaths.item(1).pathPoints.item(1),"
                           "    q.subpaths.item(1).pathPoints.item(1)];");
    EXPECT_EQ(twoPaths.errorNumber, 1013);
    EXPECT_EQ(twoPaths.errorMessage, "Selected path points must all belong to one path item.");
    const auto twoPathSubpaths
        = engine->evaluate("document.selectedSubpaths = [p.subpaths.item(1), q.subpaths.item(1)];");
    EXPECT_EQ(twoPathSubpaths.errorMessage, "Selected subpaths must all belong to one path item.");
    // The count is still 1, from the single subpath selected before the two refused lists, so
    // neither was applied in part.
    EXPECT_EQ(run("document.selectedSubpaths.length"), "1") << "the refused lists changed nothing";

    // An empty list clears the selected elements but does not leave the path: the host is still
    // the one for P.
    run("document.selectedPathPoints = []");
    EXPECT_EQ(selectedElementCount(), 0u);
    EXPECT_EQ(editedHost()->model(), shape) << "the path stays in edit mode";
    // The history was last cleared when Q was added, so this covers all the selections made in
    // this test, the refused ones included.
    EXPECT_FALSE(undo->canUndo()) << "selecting is no edit";
}

TEST_F(DocumentPathSelectionTest, PointsOfAPathGoneOrInAnotherVariantAreHandled)
{
    // A second variant whose primary alternate holds the path.
    auto second = controller->variants()->newObject(std::nullopt, [&](OrvaneCore::VariantModel& made) {
        made.setRole(OrvaneCore::VariantRole::separate);
        made.setZOrder(5);
    });
    auto alternate = OrvaneCore::SampleSymbol::makePrimaryAlternate(*controller, *second);
    auto other = controller->layers()->newObject(std::nullopt, [&](OrvaneCore::LayerModel& made) {
        made.setAlternateID(alternate->id());
        made.setName("Other");
    });
    auto shape = controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& made) {
        made.setGeometry(OrvaneCore::ShapeGeometry::path(pathSelectionPath(1)));
        made.setParentLayerID(other->id());
        made.setName("Far");
    });
    forgetUndo();
    // A precondition: were the new alternate already active, the check after the script would
    // prove nothing about switching.
    ASSERT_NE(viewModel().activeAlternate(), alternate);
    // `point` is a script variable that outlives this call, so the same reference can be used
    // again once its path is deleted.
    run("var far = "
        "document.variants.item(2).alternates.item(1).layers.named('Other').canvasItems.named('Far');"
        "var point = far.subpaths.item(1).pathPoints.item(2);"
        "document.selectedPathPoints = [point];");
    EXPECT_EQ(viewModel().activeAlternate(), alternate) << "the path's variant is shown first";
    ASSERT_TRUE(editedHost());
    EXPECT_EQ(editedHost()->model(), shape);
    EXPECT_EQ(selectedElementCount(), 1u);

    // Deletes the whole shape while the script still holds a reference to one of its points. Using
    // that reference must give -1728, not an empty selection.
    controller->shapes()->deleteObject(shape);
    forgetUndo();
    const auto gone = engine->evaluate("document.selectedPathPoints = [point]");
    EXPECT_EQ(gone.errorNumber, -1728);
    EXPECT_EQ(gone.errorMessage, "Can't get one of those path points \u2014 it no longer exists.");
}

} // namespace
} // namespace OrvaneAppKitScriptingTests
