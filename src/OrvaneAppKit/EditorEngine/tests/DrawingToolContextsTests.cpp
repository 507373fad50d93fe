/*
 * Sends made-up mouse and key events to the layout engine and checks what the drawing tools,
 * option-drag copies, the hover context and the star's notch handle leave behind. A gesture runs
 * from the engine to a context that works on a temporary item, and a successful release or Escape
 * turns that into model objects, which the tests read back from the document's controller and undo
 * manager. The view model, engine and context factory are shared by a fixture, so a tool chosen on
 * the view model governs the next press. Shapes put straight into the model need a rebuild before
 * the canvas has an item for them.
 */
#include "KQCanvasCore/Layout/InkCapturing.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/CanvasItems/StarInnerRadiusContext.h"
#include "OrvaneAppKit/CanvasItems/StarInnerRadiusHandle.h"
#include "OrvaneAppKit/Commands/ProvisionalCommit.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/Interaction/OrvaneEventContextFactory.h"
#include "OrvaneAppKit/Interaction/OrvaneHoverContext.h"
#include "OrvaneAppKit/Settings/GeneralPreferences.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Geometry/StarGeometry.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/foundation/UserDefaults.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace OrvaneAppKit {
namespace {

using KQCanvasCore::EventModifiers;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using platform::Point;

// Virtual key codes as macOS reports them. The engine is handed these raw numbers, not characters.
constexpr std::uint16_t downArrow = 125;
constexpr std::uint16_t upArrow = 126;
constexpr std::uint16_t escapeKey = 53;

// Wires one engine and one context factory into a view model and keeps its own pointers to both,
// so a test can send events in at one end and inspect the state at the other.
class DrawingToolContextsTest : public ::testing::Test {
protected:
    // Must stay declared before the skeleton, whose initialiser fills this document through its
    // controller.
    Testing::TestDocument document;
    OrvaneCore::SampleSymbol::Skeleton skeleton
        = OrvaneCore::SampleSymbol::populateEmpty(*document.controller, "s");
    std::shared_ptr<OrvaneLayoutEngine> engine = std::make_shared<OrvaneLayoutEngine>();
    std::shared_ptr<OrvaneEventContextFactory> factory = std::make_shared<OrvaneEventContextFactory>();
    std::shared_ptr<OrvaneViewModel> viewModel;

    DrawingToolContextsTest()
    {
        // The view model gets the very engine and factory the tests hold. With separate instances,
        // the events sent below would never meet the chosen tool.
        OrvaneViewModel::Services services;
        services.engine = engine;
        services.contextFactory = factory;
        services.preferences = std::make_shared<FixedCanvasPreferences>(CanvasPreferenceValues {});
        viewModel = OrvaneViewModel::make(document.controller, services);
        // Whatever the setup registered is dropped, so that canUndo() and undo() in a test speak
        // of the gesture alone.
        document.undo->removeAllActions();
    }

    // Puts a shape on top of the skeleton's layer without a gesture. It clears the undo stack on
    // the way out, which also discards steps a test made earlier, and it does not rebuild the view
    // model: call rebuild() before asking for the shape's item or hitting it with the mouse.
    std::shared_ptr<ShapeModel> addShape(const ShapeGeometry& geometry, const std::string& name)
    {
        auto shape = document.controller->shapes()->newObject(std::nullopt, [&](ShapeModel& model) {
            model.setGeometry(geometry);
            model.setName(name);
            model.setZOrder(document.controller->nextTopZOrder());
            model.setParentLayerID(skeleton.layer->id());
        });
        document.undo->removeAllActions();
        return shape;
    }

    // One press, drag and release as one event of the window.
    void drag(Point from, Point to, EventModifiers modifiers = {})
    {
        // The explicit group ties everything registered between press and release into one step,
        // which is why a single undo() in the tests takes back a whole drag.
        document.undo->beginUndoGrouping();
        engine->mouseDown(from, modifiers, 1);
        // A stop halfway makes the context handle more than one drag event. From (100, 100) to
        // (180, 140) it passes (140, 120) first, so a result that added up the moves instead of
        // measuring from the press would show.
        engine->mouseDragged({(from.x + to.x) / 2, (from.y + to.y) / 2}, modifiers);
        engine->mouseDragged(to, modifiers);
        engine->mouseUp(to, modifiers);
        document.undo->endUndoGrouping();
    }

    // The result follows the order of the controller's list, which the tests do not rely on: where
    // two shapes share a name, they tell the copy from the original by comparing pointers.
    std::vector<std::shared_ptr<ShapeModel>> shapesNamed(const std::string& name) const
    {
        std::vector<std::shared_ptr<ShapeModel>> found;
        for (const auto& shape : document.controller->shapes()->all()) {
            if (shape->name() == name)
                found.push_back(shape);
        }
        return found;
    }
};

TEST_F(DrawingToolContextsTest, ARectangleDraggedOutIsOneUndoStepOnTopOfTheActiveLayer)
{
    addShape(ShapeGeometry::rectangle(platform::Rect::make(0, 0, 10, 10)), "Below");
    // Taken after "Below" exists and before the drag, so it is the lowest order that still lies
    // above that shape. The drawn rectangle must reach at least this value.
    const std::int64_t top = document.controller->nextTopZOrder();
    viewModel->tools().setCurrentTool(ToolKind::rectangle);
    drag({100, 100}, {180, 140});

    const auto drawn = shapesNamed("Rectangle");
    ASSERT_EQ(drawn.size(), 1u);
    const auto& shape = drawn.front();
    // The frame spans press and release: 180 - 100 gives the width 80, and 140 - 100 the height
    // 40.
    EXPECT_EQ(shape->geometry(), ShapeGeometry::rectangle(platform::Rect::make(100, 100, 80, 40)));
    EXPECT_EQ(shape->parentLayerID(), std::optional(skeleton.layer->id()));
    EXPECT_FALSE(shape->parentGroupID());
    EXPECT_GE(shape->zOrder(), top);
    EXPECT_FALSE(shape->transform(OrvaneCore::Weight::regular).center)
        << "no rotation or shear, no pinned centre";
    EXPECT_EQ(document.undo->undoActionName(), "Add Rectangle");
    // A committed shape ends the tool's turn: the select tool is back and the new shape is
    // selected, ready to be moved.
    EXPECT_EQ(viewModel->tools().currentTool(), ToolKind::select);
    const auto item = viewModel->items().item(shape->id());
    ASSERT_TRUE(item);
    EXPECT_TRUE(engine->selection().isSelected(KQCanvasCore::SelectionID::item(item->id())));
    EXPECT_TRUE(engine->provisionalItems().empty()) << "the temporary item has left the engine";

    // One undo must remove the drawn rectangle and nothing else, so the single shape left is
    // "Below".
    document.undo->undo();
    EXPECT_TRUE(shapesNamed("Rectangle").empty());
    EXPECT_EQ(document.controller->shapes()->all().size(), 1u);
}

TEST_F(DrawingToolContextsTest, AShapeDrawnWhileAGroupIsEditedGoesIntoTheGroup)
{
    const auto member = addShape(ShapeGeometry::rectangle(platform::Rect::make(0, 0, 10, 10)), "Member");
    const auto group = document.controller->groups()->newObject(
        std::nullopt, [&](OrvaneCore::GroupModel& model) { model.setParentLayerID(skeleton.layer->id()); });
    // addShape() has already placed the member in the layer. The layer is cleared once the group
    // is set, so the member ends with one container, and the rebuild then makes the group's item
    // from that state.
    member->setParentGroupID(group->id());
    member->setParentLayerID(std::nullopt);
    viewModel->rebuild();
    const auto groupItem = viewModel->items().item(group->id());
    ASSERT_TRUE(groupItem);
    // From here the group is the innermost scope being edited, and that scope, not the active
    // layer, decides the parent of the next drawn shape.
    engine->scopes().enterEditingScope(std::dynamic_pointer_cast<KQCanvasCore::ContainerItem>(groupItem));

    viewModel->tools().setCurrentTool(ToolKind::ellipse);
    drag({300, 100}, {340, 160});
    const auto drawn = shapesNamed("Ellipse");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn.front()->parentGroupID(), std::optional(group->id()));
    // A shape has one container. With the group set, a layer ID left beside it would claim the
    // shape twice.
    EXPECT_FALSE(drawn.front()->parentLayerID());
}

TEST_F(DrawingToolContextsTest, AShapeDrawnWhileAClipContentIsEditedGoesIntoThatSlot)
{
    const auto clip
        = document.controller->clipMasks()->newObject(std::nullopt, [&](OrvaneCore::ClipMaskModel& model) {
              model.setZOrder(document.controller->nextTopZOrder());
              model.setParentLayerID(skeleton.layer->id());
          });
    // Role 0 is the mask and role 1 the content. Both squares cover (50, 50), so the double click
    // below lands on either, and the check for role 1 at the end tells which slot was entered.
    for (const auto& [name, role] : {std::pair {"Mask", 0}, std::pair {"Content", 1}}) {
        const auto member = addShape(ShapeGeometry::rectangle(platform::Rect::make(0, 0, 200, 200)), name);
        member->setParentLayerID(std::nullopt);
        member->setClipMaskID(clip->id());
        member->setClipRole(role);
    }
    // The members were moved into the clip after addShape() had cleared the stack, so it is
    // cleared once more.
    document.undo->removeAllActions();
    viewModel->rebuild();
    const auto clipItem = viewModel->items().item(clip->id());
    ASSERT_TRUE(clipItem);
    // Goes through the factory's double-click path instead of entering a scope directly, because
    // that path picks the slot from the point that was hit.
    ASSERT_TRUE(factory->enterScopeOnDoubleClick(clipItem, {50, 50}, *engine));
    ASSERT_TRUE(viewModel->currentClipSlotScope());

    viewModel->tools().setCurrentTool(ToolKind::rectangle);
    drag({40, 40}, {120, 90});
    const auto drawn = shapesNamed("Rectangle");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn.front()->clipMaskID(), std::optional(clip->id()));
    EXPECT_EQ(drawn.front()->clipRole(), 1);
    EXPECT_FALSE(drawn.front()->parentLayerID());
}

TEST_F(DrawingToolContextsTest, ATooSmallDragAndALockedLayerDrawNothing)
{
    viewModel->tools().setCurrentTool(ToolKind::rectangle);
    // One unit each way is too short to count as a drawn shape. The undo group that drag() opens
    // and closes around it must not leave an empty step either.
    drag({100, 100}, {101, 101});
    EXPECT_TRUE(document.controller->shapes()->all().empty());
    EXPECT_FALSE(document.undo->canUndo());

    // The lock is itself a change to the model, so the stack is cleared before the second drag.
    // That drag is 100 units long, which leaves the lock as the reason nothing is drawn.
    skeleton.layer->setLocked(true);
    document.undo->removeAllActions();
    drag({100, 100}, {200, 200});
    EXPECT_TRUE(document.controller->shapes()->all().empty());
    // A refused press must not leave a temporary item in the engine, where it would go on being
    // shown without a gesture to remove it.
    EXPECT_TRUE(engine->provisionalItems().empty());
}

TEST_F(DrawingToolContextsTest, ArrowKeysStepThePolygonSidesAndTheToolDefault)
{
    // Starting at 4 leaves exactly one step down before the limit of 3, so the three presses below
    // are one real change and two that must do nothing.
    viewModel->tools().setDefaultPolygonSides(4);
    viewModel->tools().setCurrentTool(ToolKind::polygon);
    // Created after the default is set to 4 and the tool is chosen, so neither of those changes
    // enters the count at the end.
    Testing::PostedNames posted(viewModel.get());
    document.undo->beginUndoGrouping();
    engine->mouseDown({100, 100}, {}, 1);
    engine->mouseDragged({160, 160}, {});
    // The sides go 4, 3, 3, 3. The two presses at the limit must neither lower the default nor
    // post a notification.
    for (int press = 0; press < 3; ++press) {
        engine->keyDown(downArrow, {}, false);
        engine->keyUp(downArrow, {});
    }
    EXPECT_EQ(viewModel->tools().defaultPolygonSides(), 3) << "never below a triangle";
    engine->keyDown(upArrow, {}, false);
    EXPECT_EQ(viewModel->tools().defaultPolygonSides(), 4);
    engine->keyDown(downArrow, {}, false);
    // The button is still down during the key presses above. The release commits the polygon with
    // the side count of the last press, 3, though the pointer has not moved since.
    engine->mouseUp({160, 160}, {});
    document.undo->endUndoGrouping();

    // 4 to 3, 3 to 4, 4 to 3: the default changed three times.
    const auto names = posted.names;
    EXPECT_EQ(std::count(names.begin(), names.end(), Testing::PostedNames::toolDefaultsDidChange), 3);
    const auto drawn = shapesNamed("Polygon");
    ASSERT_EQ(drawn.size(), 1u);
    // Held in a local because as() yields a pointer, and the geometry has to stay alive while that
    // pointer is read.
    const ShapeGeometry geometry = drawn.front()->geometry();
    const auto* polygon = geometry.as<ShapeGeometry::RegularPolygon>();
    ASSERT_TRUE(polygon);
    EXPECT_EQ(polygon->sides, 3);
}

TEST_F(DrawingToolContextsTest, TheUpArrowIsNotUsedWhileDraggingARectangle)
{
    // A rectangle has no side count, so the key must pass through the drag without touching the
    // temporary item or a tool default.
    viewModel->tools().setCurrentTool(ToolKind::rectangle);
    engine->mouseDown({100, 100}, {}, 1);
    engine->mouseDragged({160, 160}, {});
    const auto frame = engine->provisionalItems().front()->frame();
    // Listens from the middle of the drag, after the tool change, so an empty list means the key
    // itself posted nothing.
    Testing::PostedNames posted(viewModel.get());
    engine->keyDown(upArrow, {}, false);
    EXPECT_EQ(engine->provisionalItems().front()->frame(), frame);
    EXPECT_TRUE(posted.names.empty());
    engine->mouseUp({160, 160}, {});
}

TEST_F(DrawingToolContextsTest, AFreshShapeWithoutAStyleGetsAnInvisibleRoundStroke)
{
    viewModel->tools().setCurrentTool(ToolKind::line);
    document.undo->beginUndoGrouping();
    engine->mouseDown({10, 10}, {}, 1);
    // A borrowed pointer to an item the engine holds for the length of the gesture. It must not be
    // used after the release, when the temporary item leaves the engine.
    auto* item = dynamic_cast<ShapeItem*>(engine->provisionalItems().front().get());
    ASSERT_TRUE(item);
    // Removed between press and drag, so the release finds no style to copy and has to fall back:
    // no paint for stroke and fill, but a stroke that still has the default widths and round ends.
    // Giving it a colour later then shows a sensible line.
    item->setProvisionalStroke(std::nullopt);
    item->setProvisionalFill(std::nullopt);
    engine->mouseDragged({90, 50}, {});
    engine->mouseUp({90, 50}, {});
    document.undo->endUndoGrouping();
    const auto drawn = shapesNamed("Line");
    ASSERT_EQ(drawn.size(), 1u);
    const auto stroke = drawn.front()->stroke();
    EXPECT_EQ(stroke.paint, OrvaneCore::Paint::noneEverywhere());
    EXPECT_EQ(stroke.width(), OrvaneCore::StrokeStyle::defaultWidths());
    EXPECT_EQ(stroke.cap, OrvaneCore::StrokeCap::round);
    EXPECT_EQ(stroke.join, OrvaneCore::StrokeJoin::round);
    EXPECT_EQ(drawn.front()->fill(), OrvaneCore::Paint::noneEverywhere());
    EXPECT_EQ(drawn.front()->geometry(), ShapeGeometry::line({10, 10}, {90, 50}));
}

TEST_F(DrawingToolContextsTest, AnOptionDragCopyIsCommittedAsADuplicate)
{
    const auto original = addShape(ShapeGeometry::rectangle(platform::Rect::make(100, 100, 40, 40)), "Box");
    viewModel->rebuild();
    // The press lands in the middle of the square and moves it 100 to the right. With Option held,
    // that offset goes to a copy, so x turns from 100 into 200 for the copy while the original
    // stays put.
    drag({120, 120}, {220, 120}, EventModifiers::option);
    const auto boxes = shapesNamed("Box");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(original->geometry(), ShapeGeometry::rectangle(platform::Rect::make(100, 100, 40, 40)));
    const auto& copy = boxes[0] == original ? boxes[1] : boxes[0];
    EXPECT_EQ(copy->geometry(), ShapeGeometry::rectangle(platform::Rect::make(200, 100, 40, 40)));
    EXPECT_EQ(copy->parentLayerID(), std::optional(skeleton.layer->id()));
    // The copy goes above its original, otherwise it would be hidden where the two overlap.
    EXPECT_GT(copy->zOrder(), original->zOrder());
    EXPECT_EQ(document.undo->undoActionName(), "Duplicate");
    document.undo->undo();
    EXPECT_EQ(shapesNamed("Box").size(), 1u);
}

TEST_F(DrawingToolContextsTest, AnOptionDraggedGroupBringsItsMembersAlong)
{
    const auto member = addShape(ShapeGeometry::rectangle(platform::Rect::make(100, 100, 40, 40)), "Member");
    const auto group
        = document.controller->groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& model) {
              // The group gets a top z order of its own, since it is the group, not its member,
              // that takes part in the layer's stacking.
              model.setName("Group");
              model.setZOrder(document.controller->nextTopZOrder());
              model.setParentLayerID(skeleton.layer->id());
          });
    member->setParentGroupID(group->id());
    member->setParentLayerID(std::nullopt);
    document.undo->removeAllActions();
    viewModel->rebuild();
    // The point lies on the member, but the group is not being edited, so the drag takes hold of
    // the group as a whole.
    drag({120, 120}, {220, 120}, EventModifiers::option);

    ASSERT_EQ(document.controller->groups()->count(), 2u);
    std::shared_ptr<OrvaneCore::GroupModel> copy;
    for (const auto& each : document.controller->groups()->all())
        if (each != group)
            copy = each;
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->parentLayerID(), std::optional(skeleton.layer->id()));
    const auto members = shapesNamed("Member");
    ASSERT_EQ(members.size(), 2u);
    const auto& copied = members[0] == member ? members[1] : members[0];
    // The copied member must point at the copied group. Had it kept the old parent ID, the
    // original group would hold two members and the copy none.
    EXPECT_EQ(copied->parentGroupID(), std::optional(copy->id()));
    EXPECT_FALSE(copied->parentLayerID());
    EXPECT_EQ(copied->zOrder(), member->zOrder()) << "members keep their place inside the group";
    // The copied group and the copied member are taken back by the same single undo.
    document.undo->undo();
    EXPECT_EQ(document.controller->groups()->count(), 1u);
    EXPECT_EQ(shapesNamed("Member").size(), 1u);
}

TEST_F(DrawingToolContextsTest, ACloneOfAGroupHasFreshIdentifiersNoParentAndSlotsOfItsOwn)
{
    const auto group
        = document.controller->groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& model) {
              model.setName("Definition");
              model.setParentLayerID(skeleton.layer->id());
          });
    // Builds three levels, a group holding a clip mask holding a shape, so the clone has to follow
    // children through both kinds of container and rewrite the parent ID at each level.
    const auto clip = document.controller->clipMasks()->newObject(
        std::nullopt, [&](OrvaneCore::ClipMaskModel& model) { model.setParentGroupID(group->id()); });
    const auto masked = addShape(ShapeGeometry::rectangle(platform::Rect::make(0, 0, 10, 10)), "Masked");
    masked->setParentLayerID(std::nullopt);
    masked->setClipMaskID(clip->id());
    masked->setClipRole(1);

    // The clone's objects are inserted inside an open change group, which is closed before the
    // test reads the copy's children.
    auto changeGroup = document.controller->openChangeGroup();
    const auto copy = ProvisionalCommit(*viewModel).cloneSubtree(*group);
    changeGroup.close();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->id(), group->id());
    EXPECT_EQ(copy->name(), "Definition");
    // The clone comes back without a parent, even though its source sits in a layer. Placing it is
    // left to the caller.
    EXPECT_FALSE(copy->parentLayerID());
    EXPECT_FALSE(copy->parentGroupID());
    ASSERT_EQ(copy->childClips().size(), 1u);
    const auto copiedClip = copy->childClips().front();
    EXPECT_NE(copiedClip->id(), clip->id());
    // The mask and content slots carry identifiers of their own beside the clip's. If a copy
    // shared them, a lookup by slot could not tell the two clips apart.
    EXPECT_NE(copiedClip->maskSlotIDString(), clip->maskSlotIDString());
    EXPECT_NE(copiedClip->contentSlotIDString(), clip->contentSlotIDString());
    const auto copiedShapes = copiedClip->childShapes();
    ASSERT_EQ(copiedShapes.size(), 1u);
    EXPECT_EQ(copiedShapes.front()->name(), "Masked");
    EXPECT_NE(copiedShapes.front()->id(), masked->id());
}

TEST_F(DrawingToolContextsTest, AnOptionClickOnAnEditedPathInsertsANode)
{
    KQCanvasPaths::PathGeometry path;
    // One open subpath with two nodes, a straight line from x = 100 to x = 300 at y = 100, so that
    // (200, 100) is the middle of its single segment.
    KQCanvasPaths::PathSubpath subpath {platform::UUID::random(), {}, false};
    for (const Point at : {Point {100, 100}, Point {300, 100}}) {
        KQCanvasPaths::PathNode node;
        node.id = platform::UUID::random();
        node.point = at;
        subpath.nodes.push_back(node);
    }
    path.subpaths.push_back(subpath);
    const auto shape = addShape(ShapeGeometry::path(path), "Path");
    viewModel->rebuild();
    const auto item = viewModel->items().item(shape->id());
    ASSERT_TRUE(item);
    ASSERT_TRUE(factory->enterScopeOnDoubleClick(item, {200, 100}, *engine));
    // The path's item must be the host of the selected elements before the click. The cast
    // compares it as an ElementHost, the type the selection hands out.
    ASSERT_EQ(
        engine->selection().activeElementHost().get(), dynamic_cast<KQCanvasCore::ElementHost*>(item.get()));

    document.undo->beginUndoGrouping();
    // A press and release without a drag between them. On a path being edited, Option makes this
    // insert a node into the segment under the pointer, so 2 nodes become 3.
    engine->mouseDown({200, 100}, EventModifiers::option, 1);
    engine->mouseUp({200, 100}, EventModifiers::option);
    document.undo->endUndoGrouping();
    const ShapeGeometry edited = shape->geometry();
    const auto* editedPath = edited.as<KQCanvasPaths::PathGeometry>();
    ASSERT_TRUE(editedPath);
    EXPECT_EQ(editedPath->nodeCount(), 3);
}

TEST_F(DrawingToolContextsTest, ThePenDrawsAPathThatEscapeFinishes)
{
    viewModel->tools().setCurrentTool(ToolKind::pen);
    // Each click adds one corner node. The pen's path outlives the mouse-up, unlike the drag
    // tools, which finish on release, so no shape is expected yet.
    for (const Point at : {Point {100, 100}, Point {200, 100}, Point {200, 200}}) {
        engine->mouseDown(at, {}, 1);
        engine->mouseUp(at, {});
    }
    EXPECT_TRUE(factory->toolGestureInProgress());
    // While the path is growing, selection handles stay hidden, so the next click cannot land on
    // one of them in place of adding a node.
    EXPECT_FALSE(factory->showsSelectionHandles());
    // The undo group surrounds Escape alone, because that key, not the clicks, puts the finished
    // path into the document.
    document.undo->beginUndoGrouping();
    engine->keyDown(escapeKey, {}, false);
    document.undo->endUndoGrouping();
    EXPECT_FALSE(factory->toolGestureInProgress());
    // Named after the tool, like every drawn shape; the undo step says what was added.
    const auto paths = shapesNamed("Pen");
    ASSERT_EQ(paths.size(), 1u);
    const ShapeGeometry geometry = paths.front()->geometry();
    const auto* path = geometry.as<KQCanvasPaths::PathGeometry>();
    ASSERT_TRUE(path);
    EXPECT_EQ(path->nodeCount(), 3);
    EXPECT_EQ(document.undo->undoActionName(), "Add Path");

    // Without a path in progress Escape is the base factory's again: nothing is finished.
    document.undo->removeAllActions();
    // With the gesture over, a second Escape must not commit the same path again, so the count
    // stays at one.
    engine->keyDown(escapeKey, {}, false);
    EXPECT_EQ(shapesNamed("Pen").size(), 1u);
}

TEST_F(DrawingToolContextsTest, ThePencilTurnsAStrokeIntoOneShape)
{
    // As the canvas view does: a sample after the press and after each drag, and one before the
    // release.
    double time = 0;
    const auto sample = [&](Point at) {
        // Looked up afresh for each sample, as the mouse context belongs to one press and a later
        // press has another. A failed ASSERT here leaves the lambda, not the test.
        auto* ink = dynamic_cast<KQCanvasCore::InkCapturing*>(engine->currentMouseContext());
        ASSERT_TRUE(ink);
        // The time grows by 0.01 with each sample and is shared across calls, so the samples are
        // strictly ordered.
        ink->captureInkSample({at, 1, {}, 0, time += 0.01}, *engine);
    };
    viewModel->tools().setCurrentTool(ToolKind::pencil);
    document.undo->beginUndoGrouping();
    engine->mouseDown({10, 10}, {}, 1);
    sample({10, 10});
    for (int step = 1; step <= 10; ++step) {
        // x runs from 18 to 90 in steps of 8 while y cycles through 14, 18 and 10, which gives the
        // stroke some shape. Step 10 ends at (90, 14), the point where the button is released.
        const Point at {10.0 + step * 8, 10.0 + (step % 3) * 4};
        engine->mouseDragged(at, {});
        sample(at);
    }
    sample({90, 14});
    engine->mouseUp({90, 14}, {});
    document.undo->endUndoGrouping();
    const auto strokes = shapesNamed("Pencil");
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes.front()->geometry().kind(), ShapeGeometry::Kind::retainedInk);
    // One sample after the press, ten after the drags and one before the release make 12. A lost
    // or doubled sample at either end shows up here.
    EXPECT_EQ(strokes.front()->geometry().as<OrvaneCore::RetainedInkGeometry>()->ink.samples.size(), 12u);
    EXPECT_EQ(document.undo->undoActionName(), "Add Freehand Stroke");
    EXPECT_EQ(viewModel->tools().currentTool(), ToolKind::select);

    // A click without movement draws nothing.
    viewModel->tools().setCurrentTool(ToolKind::pencil);
    engine->mouseDown({300, 300}, {}, 1);
    // Two samples at one point give the context ink but no movement, so it has to judge by
    // distance and not by the number of samples.
    sample({300, 300});
    sample({300, 300});
    engine->mouseUp({300, 300}, {});
    EXPECT_EQ(shapesNamed("Pencil").size(), 1u);
    // Nothing was committed, so the pencil stays chosen, in contrast to the finished stroke above,
    // which gave the turn back to the select tool.
    EXPECT_EQ(viewModel->tools().currentTool(), ToolKind::pencil);
}

TEST_F(DrawingToolContextsTest, HoveringWithAShapeToolOverALockedLayerSnapsNothing)
{
    addShape(ShapeGeometry::rectangle(platform::Rect::make(100, 100, 40, 40)), "Box");
    viewModel->rebuild();
    auto hover = factory->createHoverContext(*engine);
    ASSERT_TRUE(hover);
    // Set directly on the factory, so the hover context is tested without a tool change in the
    // view model.
    factory->activeTool = ToolKind::rectangle;
    // The point is about 1.4 units from the corner at (100, 100), close enough to snap to it.
    hover->mouseMoved({101, 101}, {}, *engine);
    EXPECT_NE(factory->hoverSnapResult, KQCanvasCore::SnapResult::none()) << "the corner is a snap target";
    skeleton.layer->setLocked(true);
    // The pointer has not moved, so the lock alone has to clear the result. A stale one would
    // promise a snap for a shape that cannot be drawn.
    hover->mouseMoved({101, 101}, {}, *engine);
    EXPECT_EQ(factory->hoverSnapResult, KQCanvasCore::SnapResult::none());
}

TEST_F(DrawingToolContextsTest, HoveringEmptyCanvasWithTheSelectToolRedrawsNothing)
{
    // The setting lives in defaults shared by the whole process. It is removed again at the end,
    // so later tests do not inherit it.
    platform::UserDefaults::standard().set(GeneralPreferences::highlightPathsOnHoverKey, false);
    auto hover = factory->createHoverContext(*engine);
    int changes = 0;
    const auto token = engine->didChange().connect([&](const auto&) { ++changes; });
    // Ten moves over empty canvas. Each redraw they caused would raise the count, so zero shows
    // that a hover that changes nothing announces nothing.
    for (double x = 500; x < 600; x += 10)
        hover->mouseMoved({x, 300}, {}, *engine);
    EXPECT_EQ(changes, 0);
    platform::UserDefaults::standard().remove(GeneralPreferences::highlightPathsOnHoverKey);
}

TEST_F(DrawingToolContextsTest, ThePenHoveringNearAnotherPathsOpenEndShowsTheJoinRing)
{
    KQCanvasPaths::PathGeometry path;
    KQCanvasPaths::PathSubpath subpath {platform::UUID::random(), {}, false};
    for (const Point at : {Point {100, 100}, Point {300, 100}}) {
        KQCanvasPaths::PathNode node;
        node.id = platform::UUID::random();
        node.point = at;
        subpath.nodes.push_back(node);
    }
    path.subpaths.push_back(subpath);
    addShape(ShapeGeometry::path(path), "Open");
    viewModel->rebuild();
    viewModel->tools().setCurrentTool(ToolKind::pen);
    auto hover = factory->createHoverContext(*engine);
    auto* pen = dynamic_cast<OrvaneHoverContext*>(hover.get());
    ASSERT_TRUE(pen);
    // About 3.6 units from the end at (300, 100). The ghost must sit on the node itself, not under
    // the pointer, as it marks where the paths would join.
    hover->mouseMoved({303, 102}, {}, *engine);
    EXPECT_EQ(pen->penJoinGhost(), std::optional(Point {300, 100}));
    EXPECT_TRUE(hover->toolFeedback(*engine)) << "the ring is drawn";
    // Far from both ends, the same hover context has to drop the ghost it showed a moment ago.
    hover->mouseMoved({200, 300}, {}, *engine);
    EXPECT_FALSE(pen->penJoinGhost());
}

TEST_F(DrawingToolContextsTest, TheTransientMessageIsTheFirstHoverLabel)
{
    auto hover = factory->createHoverContext(*engine);
    // The anchor is a canvas point, while the offset checked below is kept apart from it as a
    // screen distance.
    factory->showTransientMessage("Can't cut here", {40, 50}, *engine);
    const auto labels = hover->statusLabels(*engine);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front().text, "Can't cut here");
    EXPECT_EQ(labels.front().anchor, (Point {40, 50}));
    EXPECT_EQ(labels.front().screenOffset, (platform::Size {14, -34}));
}

// Adds a star to the fixture. The tests look at two states: the item's geometry, which follows the
// drag as it happens, and the model in the star field, which shows what was committed.
class StarInnerRadiusTest : public DrawingToolContextsTest {
protected:
    // Adds a new star around (200, 200) with an inner ratio of 0.5 on each call and makes the star
    // field point to it. Earlier stars stay in the document; the tests are not disturbed by them,
    // since they hand the item straight to the context without hit testing.
    std::shared_ptr<ShapeItem> starItem(platform::Size radii, int points = 5)
    {
        star = addShape(
            ShapeGeometry::star(OrvaneCore::StarGeometry::make({200, 200}, radii, points, 0.5, 0)), "Star");
        viewModel->rebuild();
        return std::dynamic_pointer_cast<ShapeItem>(viewModel->items().item(star->id()));
    }
    std::shared_ptr<ShapeModel> star;
    // Reads the item, not the model, so a drag in progress is visible. The item must hold a star,
    // because the result of as() is used unchecked.
    static double ratio(const ShapeItem& item)
    {
        return item.baseGeometry().as<OrvaneCore::StarGeometry>()->innerRatio;
    }
};

TEST_F(StarInnerRadiusTest, TheRatioFollowsThePointerAlongTheNotchAndStaysInRange)
{
    // The expected ratio is the distance divided by the outer radius, held between 0.05 and 0.95:
    // 30 of 100 gives 0.3, 400 would give 4 and stops at 0.95, and -50, on the far side of the
    // centre, stops at 0.05.
    struct Case {
        platform::Size radii;
        int points;
        double distance;
        double expected;
    };
    // Notch 1 of a star lies at pi / n after the top point.
    const std::vector<Case> cases {{{100, 100}, 5, 30, 0.3}, {{100, 100}, 5, 400, 0.95},
        {{100, 100}, 5, -50, 0.05}, {{100, 50}, 5, 0.4, 0.4}, {{100, 100}, 3, 60, 0.6}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.expected);
        const auto item = starItem(each.radii, each.points);
        ASSERT_TRUE(item);
        const int n = std::max(each.points, 3);
        // For five points this is 36 - 90 = -54 degrees. A distance of 30 then puts the target
        // near (217.6, 175.7).
        const double angle = std::numbers::pi / n - std::numbers::pi / 2;
        // For unequal radii the distance is a fraction of the outer radius along the notch.
        const bool fraction = each.radii.width != each.radii.height;
        // With radii 100 and 50 and a fraction of 0.4, each axis is scaled by its own radius,
        // giving a target near (223.5, 183.8).
        const Point target = fraction
            ? Point {200 + std::cos(angle) * each.radii.width * each.distance,
                200 + std::sin(angle) * each.radii.height * each.distance}
            : Point {200 + std::cos(angle) * each.distance, 200 + std::sin(angle) * each.distance};
        StarInnerRadiusContext context(item, 1);
        context.mouseDown(target, {}, 1, *engine);
        context.mouseDragged(target, {}, *engine);
        EXPECT_NEAR(ratio(*item), each.expected, 1e-9);
        // Ends the drag before the context goes out of scope at the end of this pass.
        context.cancel(*engine);
    }
}

TEST_F(StarInnerRadiusTest, TheLabelRoundsHalvesAwayAndCancelRestoresWithoutAStep)
{
    const auto item = starItem({100, 100});
    ASSERT_TRUE(item);
    StarInnerRadiusContext context(item, 1);
    context.mouseDown({0, 0}, {}, 1, *engine);
    item->setStarInnerRatio(0.382);
    EXPECT_EQ(context.statusLabels(*engine).front().text, "38%");
    // 12.5 percent is exactly halfway. Rounding halves to the even number would give 12%, so this
    // value tells the two rules apart.
    item->setStarInnerRatio(0.125);
    EXPECT_EQ(context.statusLabels(*engine).front().text, "13%");
    // Back to the ratio the star was made with, so the check after cancel holds for the value at
    // the press.
    item->setStarInnerRatio(0.5);
    context.mouseDragged({200, 120}, {}, *engine);
    EXPECT_NE(ratio(*item), 0.5);
    context.cancel(*engine);
    // Compared exactly, because cancel has to bring back a remembered value and not compute it
    // from the pointer again.
    EXPECT_EQ(ratio(*item), 0.5);
    EXPECT_FALSE(document.undo->canUndo());
}

TEST_F(StarInnerRadiusTest, ReleasingADraggedNotchCommitsTheRatioToEveryNotch)
{
    const auto item = starItem({100, 100});
    ASSERT_TRUE(item);
    const auto handles = item->handles(*engine);
    // The item offers handles of several kinds, so the notch is picked by its type and not by a
    // position in the list.
    const auto notch = std::find_if(handles.begin(), handles.end(),
        [](const auto& handle) { return dynamic_cast<const StarInnerRadiusHandle*>(handle.get()); });
    ASSERT_NE(notch, handles.end());
    EXPECT_EQ((*notch)->style(), KQCanvasCore::HandleStyle::hollowSquare);
    // Asks the item for the context, the way a real press on the handle gets one, which also
    // checks that this handle leads to the inner radius drag.
    auto context = item->dragContext(**notch, *engine);
    ASSERT_TRUE(dynamic_cast<StarInnerRadiusContext*>(context.get()));
    const double angle = std::numbers::pi / 5 - std::numbers::pi / 2;
    document.undo->beginUndoGrouping();
    context->mouseDown((*notch)->position(), {}, 1, *engine);
    // 70 units along the notch at -54 degrees, over an outer radius of 100, make the ratio 0.7.
    context->mouseDragged({200 + std::cos(angle) * 70, 200 + std::sin(angle) * 70}, {}, *engine);
    context->mouseUp({200 + std::cos(angle) * 70, 200 + std::sin(angle) * 70}, {}, *engine);
    document.undo->endUndoGrouping();
    // Read from the model, since the release must carry the ratio there. The star stores one inner
    // ratio for its notches together, so dragging one moves them all.
    const ShapeGeometry after = star->geometry();
    ASSERT_TRUE(after.as<OrvaneCore::StarGeometry>());
    EXPECT_NEAR(after.as<OrvaneCore::StarGeometry>()->innerRatio, 0.7, 1e-9);
    document.undo->undo();
    const ShapeGeometry undone = star->geometry();
    EXPECT_NEAR(undone.as<OrvaneCore::StarGeometry>()->innerRatio, 0.5, 1e-9);
}

} // namespace
} // namespace OrvaneAppKit
