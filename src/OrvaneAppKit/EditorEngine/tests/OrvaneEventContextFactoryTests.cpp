/*
 * Drives one context factory through a real view model and layout engine built over a test
 * document. open() joins the three; a test then sets activeTool and either calls the factory
 * directly or sends mouse events to the engine, which reach it as the view model's context
 * factory. Results are read back from cursors, returned contexts, the selection and the document's
 * models. Timed messages run on the document's queue, so tests advance that clock by hand instead
 * of waiting. The last test stands apart and gives the duplicator an engine of its own.
 */
#include "KQCanvasCore/Layout/VertexCornerRadiusHandle.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/Interaction/OrvaneEventContextFactory.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Shape/SampleSymbol.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using KQCanvasCore::CursorType;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using platform::Rect;
using Kind = CursorType::Kind;

class OrvaneEventContextFactoryTest : public ::testing::Test {
protected:
    // Must stay declared before skeleton: members are initialised in declaration order, and the
    // skeleton's initialiser already uses document.controller.
    Testing::TestDocument document;
    OrvaneCore::SampleSymbol::Skeleton skeleton
        = OrvaneCore::SampleSymbol::populateEmpty(*document.controller, "s");
    std::shared_ptr<OrvaneLayoutEngine> editorEngine = std::make_shared<OrvaneLayoutEngine>();
    std::shared_ptr<OrvaneEventContextFactory> factory = std::make_shared<OrvaneEventContextFactory>();
    std::shared_ptr<OrvaneViewModel> viewModel;

    // viewModel is null until this runs, so a test must call it before touching viewModel. Keeping
    // it out of the constructor lets a test put shapes and groups in the document first and have
    // the view model built over them.
    void open()
    {
        OrvaneViewModel::Services services;
        services.engine = editorEngine;
        services.contextFactory = factory;
        services.preferences = std::make_shared<FixedCanvasPreferences>(CanvasPreferenceValues {});
        viewModel = OrvaneViewModel::make(document.controller, services);
        // The factory is handed to the services before the view model exists, so the link back to
        // the view model can be made no earlier than here.
        factory->setViewModel(viewModel);
    }
    // Works before or after open(). Geometry and parent are both set inside the creation callback,
    // and the parent is the skeleton's layer, which is why locking skeleton.layer affects the
    // shapes made here.
    std::shared_ptr<ShapeModel> addShape(const ShapeGeometry& geometry)
    {
        return document.controller->shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
            shape.setGeometry(geometry);
            shape.setParentLayerID(skeleton.layer->id());
        });
    }
};

TEST_F(OrvaneEventContextFactoryTest, ToolFlagsAndCursorsFollowTheTool)
{
    open();
    // One row for each tool under test. The two flags are independent: select shows handles
    // without using a control at press time, pen is the reverse, pencil has neither and rectangle
    // has both.
    struct Case {
        ToolKind tool;
        bool handles;
        bool controlAtPress;
        Kind cursor;
    };
    const std::vector<Case> cases {{ToolKind::select, true, false, Kind::arrow},
        {ToolKind::pen, false, true, Kind::pen}, {ToolKind::pencil, false, false, Kind::pencil},
        {ToolKind::cut, false, false, Kind::crosshair}, {ToolKind::rectangle, true, true, Kind::crosshair},
        {ToolKind::star, true, true, Kind::crosshair}, {ToolKind::wave, true, true, Kind::crosshair},
        {ToolKind::text, true, false, Kind::textInsert}};
    for (const auto& each : cases) {
        factory->activeTool = each.tool;
        EXPECT_EQ(factory->showsSelectionHandles(), each.handles) << static_cast<int>(each.tool);
        EXPECT_EQ(factory->usesControlAtPressTime(), each.controlAtPress) << static_cast<int>(each.tool);
        // This test adds no shapes, so the expected cursor depends on the tool and not on a shape
        // under the point. The tool's number is streamed so that a failure names its row.
        EXPECT_EQ(factory->toolCursor({500, 500}, *editorEngine), CursorType::make(each.cursor))
            << static_cast<int>(each.tool);
    }
}

TEST_F(OrvaneEventContextFactoryTest, ALockedLayerForbidsAddingButTextStillShowsTheBeamOverText)
{
    OrvaneCore::TextGeometry text;
    text.string = "Hi";
    text.fontSize = 40;
    // With this baseline and size the two letters stay near the canvas origin, far from (500,
    // 500), which serves below as the point away from the text.
    text.baseline = {10, 40};
    addShape(ShapeGeometry::text(text));
    open();
    skeleton.layer->setLocked(true);
    factory->activeTool = ToolKind::rectangle;
    EXPECT_EQ(factory->toolCursor({500, 500}, *editorEngine), CursorType::make(Kind::operationNotAllowed));
    factory->activeTool = ToolKind::text;
    EXPECT_EQ(factory->toolCursor({500, 500}, *editorEngine), CursorType::make(Kind::operationNotAllowed));
    skeleton.layer->setLocked(false);
    // The layer is unlocked while the item's bounds are read and locked again before the cursor is
    // asked for, so the beam is still checked under the lock.
    const auto textItem = viewModel->items().textItemsByID().begin()->second;
    const auto frame = editorEngine->canvasVisualBounds(*textItem);
    skeleton.layer->setLocked(true);
    // Tool and lock are the same as in the refusal at (500, 500); the pointer now being at the
    // centre of the text is what turns the refusal into a beam.
    EXPECT_EQ(
        factory->toolCursor({frame.midX(), frame.midY()}, *editorEngine), CursorType::make(Kind::iBeam));
}

TEST_F(OrvaneEventContextFactoryTest, DoubleClickEntersGroupsPathsAndTextButNotOtherShapes)
{
    const auto group = document.controller->groups()->newObject(
        std::nullopt, [&](OrvaneCore::GroupModel& g) { g.setParentLayerID(skeleton.layer->id()); });
    // Converted to an editable path so that it differs from the next shape in kind of geometry:
    // both are 10 by 10, yet this one can be entered and the plain rectangle can't.
    const auto path = addShape(*ShapeGeometry::rectangle(Rect::make(0, 0, 10, 10))
                                    .asEditablePath(OrvaneCore::CornerStyle::circular));
    const auto rectangle = addShape(ShapeGeometry::rectangle(Rect::make(20, 0, 10, 10)));
    open();
    EXPECT_TRUE(factory->enterScopeOnDoubleClick(
        viewModel->items().groupItemsByID()[group->id()], {}, *editorEngine));
    EXPECT_EQ(editorEngine->scopes().currentEditingScope(), viewModel->items().groupItemsByID()[group->id()]);
    // Leaves the group again, so the double clicks that follow don't start inside its scope.
    editorEngine->scopes().exitAllEditingScopes();

    EXPECT_FALSE(factory->enterScopeOnDoubleClick(viewModel->items().item(*rectangle), {}, *editorEngine));
    // Checked before the path is tried, so the host found afterwards can have come from the path
    // alone.
    EXPECT_FALSE(editorEngine->selection().activeElementHost());
    EXPECT_TRUE(factory->enterScopeOnDoubleClick(viewModel->items().item(*path), {}, *editorEngine));
    EXPECT_EQ(editorEngine->selection().activeElementHost(), viewModel->items().item(*path));
    // A double click over no item is an accepted input and reports that nothing was entered.
    EXPECT_FALSE(factory->enterScopeOnDoubleClick(nullptr, {}, *editorEngine));
}

TEST_F(OrvaneEventContextFactoryTest, DeleteKeyDeletesOnceAndIgnoresRepeats)
{
    const auto a = addShape(ShapeGeometry::rectangle(Rect::make(0, 0, 10, 10)));
    const auto b = addShape(ShapeGeometry::rectangle(Rect::make(20, 0, 10, 10)));
    open();
    editorEngine->selection().select(KQCanvasCore::LayoutItems {viewModel->items().item(*a)}, false);
    auto context = factory->deleteKeyContext(*editorEngine);
    ASSERT_TRUE(context);
    // The third argument marks a key repeat. The repeat is sent first, while the selected shape
    // still exists; after the real deletion, ignoring it would not be visible. The same context
    // then handles the real press.
    context->keyDown(51, {}, true, *editorEngine);
    EXPECT_TRUE(document.controller->shapes()->objectWithID(a->id())) << "a repeat does nothing";
    context->keyDown(51, {}, false, *editorEngine);
    EXPECT_FALSE(document.controller->shapes()->objectWithID(a->id()));
    // b was never selected, so its survival shows that the deletion is limited to the selection.
    EXPECT_TRUE(document.controller->shapes()->objectWithID(b->id()));
}

TEST_F(OrvaneEventContextFactoryTest, ANewerMessageOutlivesTheScheduleOfAnOlderOne)
{
    open();
    factory->showTransientMessage("first", {1, 1}, *editorEngine);
    document.queue->advance(1.0);
    factory->showTransientMessage("second", {2, 2}, *editorEngine);
    document.queue->advance(0.7);
    // The clock stands at 1.7 s, so the first message would be 1.7 s old and the second is 0.7 s
    // old. The older message's scheduled removal has to notice that a different message is showing
    // and leave it alone.
    ASSERT_TRUE(factory->transientMessage());
    EXPECT_EQ(factory->transientMessage()->text, "second") << "the first schedule no longer matches";
    document.queue->advance(0.8);
    EXPECT_TRUE(factory->transientMessage()) << "1.5 s after it appeared";
    // Brings the second message to 1.7 s of age. As it was still there at 1.5 s, the display time
    // must be above 1.5 s and no more than 1.7 s; changing transientMessageSeconds beyond that
    // range breaks this test.
    document.queue->advance(0.2);
    EXPECT_FALSE(factory->transientMessage());
}

TEST_F(OrvaneEventContextFactoryTest, MarginGuidesAreDraggedFromAMissUnlessGuidesAreLocked)
{
    open();
    const auto guides = viewModel->presentation().currentGuides();
    ASSERT_TRUE(guides);
    // Takes x from the document's current guides, so the press lands exactly on the margin
    // wherever the document puts it.
    const platform::Point onMargin {guides->leftX, 30};
    auto routing = factory->selectMissContext(onMargin, 1, *editorEngine);
    EXPECT_TRUE(routing.handled);
    EXPECT_TRUE(routing.context);
    // A second click is still consumed but returns no context: it selects the margin and leaves
    // nothing to drag. The single press above returns a context for the drag.
    routing = factory->selectMissContext(onMargin, 2, *editorEngine);
    EXPECT_TRUE(routing.handled);
    EXPECT_FALSE(routing.context);
    EXPECT_EQ(viewModel->presentation().selectedGuide(), CanvasPresentation::GuideSelection::leftMargin());
    // Locking wins even though the left margin is still selected from the double click: the same
    // press is now reported as unhandled.
    editorEngine->guidesLocked = true;
    EXPECT_FALSE(factory->selectMissContext(onMargin, 1, *editorEngine).handled);
}

// A double click on a margin selects it and leaves the selected shape's handles showing; the
// press on a corner handle that follows is a press off every guide, so it ends the margin
// selection before the corner drag rounds the shape in the model.
TEST_F(OrvaneEventContextFactoryTest, ACornerDragEndsAMarginSelectionAndRoundsTheModel)
{
    open();
    const auto guides = viewModel->presentation().currentGuides();
    ASSERT_TRUE(guides);
    // Placed 100 to the right of the margin and starting at y 300, so the press at (leftX, 30) is
    // well away from the shape. It is added after open(), and its item is available straight away.
    const auto model = addShape(ShapeGeometry::rectangle(Rect::make(guides->leftX + 100, 300, 200, 200)));
    const auto item = std::dynamic_pointer_cast<ShapeItem>(viewModel->items().item(*model));
    ASSERT_TRUE(item);
    editorEngine->setViewScale(1);
    editorEngine->selection().select(KQCanvasCore::LayoutItems {item}, false);
    const platform::Point onMargin {guides->leftX, 30};
    editorEngine->mouseDown(onMargin, {}, 2);
    editorEngine->mouseUp(onMargin, {});
    ASSERT_EQ(viewModel->presentation().selectedGuide(), CanvasPresentation::GuideSelection::leftMargin());
    // The double click on the margin must not clear the item selection, since the corner handle
    // used next belongs to the selected shape.
    ASSERT_EQ(editorEngine->selection().selectedItems().size(), 1u);

    std::optional<platform::Point> corner;
    for (const auto& handle : item->handles(*editorEngine)) {
        if (dynamic_cast<const KQCanvasCore::VertexCornerRadiusHandle*>(handle.get())) {
            // Handle positions are in the item's own space, while mouseDown takes canvas points,
            // so the position goes through the item's effective transform first.
            corner = editorEngine->effectiveTransform(*item).apply(handle->position());
            break;
        }
    }
    ASSERT_TRUE(corner);
    const ShapeGeometry before = model->geometry();
    // Adding 20 on both axes leads into the shape from its corner of lowest x and y, so the drag
    // relies on the first radius handle found being that one.
    const platform::Point inward {corner->x + 20, corner->y + 20};
    // One group spans press, drag and release, and it is closed before the undo action name is
    // read.
    document.undo->beginUndoGrouping();
    editorEngine->mouseDown(*corner, {}, 1);
    // Tested between press and drag: the press itself must end the margin selection, without
    // waiting for any movement.
    EXPECT_FALSE(viewModel->presentation().selectedGuide());
    editorEngine->mouseDragged(inward, {});
    editorEngine->mouseUp(inward, {});
    document.undo->endUndoGrouping();
    EXPECT_NE(model->geometry(), before);
    EXPECT_EQ(document.undo->undoActionName(), "Round Corners");
}

TEST_F(OrvaneEventContextFactoryTest, TheCutToolShowsItsRefusalBesideThePointer)
{
    KQCanvasPaths::PathGeometry path;
    path.subpaths.emplace_back();
    path.subpaths[0].id = platform::UUID::random();
    // Three nodes on a straight line from x 0 to 100, each with its own ID. The cut below is aimed
    // at (100, 0), the last node, where there is nothing beyond to split off.
    for (const platform::Point point :
        {platform::Point {0, 0}, platform::Point {50, 0}, platform::Point {100, 0}}) {
        KQCanvasPaths::PathNode node;
        node.id = platform::UUID::random();
        node.point = point;
        path.subpaths[0].nodes.push_back(node);
    }
    const auto shape = addShape(ShapeGeometry::path(path));
    open();
    factory->activeTool = ToolKind::cut;
    auto context = factory->toolMouseContext({100, 0}, nullptr, {}, 1, *editorEngine);
    ASSERT_TRUE(context);
    context->mouseDown({100, 0}, {}, 1, *editorEngine);
    ASSERT_TRUE(factory->transientMessage());
    EXPECT_EQ(factory->transientMessage()->text, "Can't cut at an endpoint");
    // A refused cut must leave the model equal to the path it was created from.
    EXPECT_EQ(shape->geometry(), ShapeGeometry::path(path));
    // Advancing by exactly the display time is enough; the message doesn't outlast it.
    document.queue->advance(OrvaneEventContextFactory::transientMessageSeconds);
    EXPECT_FALSE(factory->transientMessage());
}

TEST(OrvaneItemDuplicatorTest, ItemsThatCannotBeDuplicatedAreLeftOut)
{
    OrvaneLayoutEngine engine;
    // A bare LayoutItem with no document model, and never added to the engine. Such an item yields
    // an empty result instead of an error or a null entry.
    const auto plain = std::make_shared<KQCanvasCore::LayoutItem>(
        platform::UUID::random(), Rect::make(0, 0, 1, 1), engine.defaultLayer()->id());
    EXPECT_TRUE(OrvaneItemDuplicator {}.duplicate({plain}, engine).empty());
}

} // namespace
} // namespace OrvaneAppKit
