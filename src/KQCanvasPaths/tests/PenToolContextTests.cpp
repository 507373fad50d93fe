#include "PenTestSupport.h"

#include <gtest/gtest.h>
#include <numbers>

namespace KQCanvasPaths {
namespace {

using namespace pentest;

constexpr EventModifiers none {};

struct PenFixture {
    BaseLayoutEngine engine;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    PenToolContext pen {delegate, 3, 10, 10, true};

    PenFixture() { engine.snapping().setSnappingEnabled(false); }

    void click(Point at, EventModifiers modifiers = none, int clickCount = 1)
    {
        pen.mouseDown(at, modifiers, clickCount, engine);
        pen.mouseUp(at, modifiers, engine);
    }
    void drag(Point from, Point to, EventModifiers modifiers = none)
    {
        pen.mouseDown(from, modifiers, 1, engine);
        pen.mouseDragged(to, modifiers, engine);
        pen.mouseUp(to, modifiers, engine);
    }
    const PathGeometry& drawn() const { return *delegate->created->geometry; }
};

TEST(PenTool, ClicksPlaceCornersAndDragsPullSmoothHandles)
{
    PenFixture f;
    f.click({0, 0});
    ASSERT_TRUE(f.pen.isDrawing());
    EXPECT_TRUE(f.delegate->created->isProvisional());
    EXPECT_EQ(f.engine.findItem(f.delegate->created->id()), f.delegate->created);
    f.click({100, 0});
    f.drag({100, 100}, {130, 100});
    ASSERT_EQ(points(f.drawn()), (std::vector<Point> {{0, 0}, {100, 0}, {100, 100}}));
    const PathNode& corner = f.drawn().subpaths[0].nodes[1];
    EXPECT_TRUE(corner.isSharpCorner());
    const PathNode& smooth = f.drawn().subpaths[0].nodes[2];
    EXPECT_EQ(smooth.controlOut, (Point {130, 100}));
    EXPECT_EQ(smooth.controlIn, (Point {70, 100}));
    EXPECT_EQ(smooth.handleMode, PathHandleMode::symmetric);
}

TEST(PenTool, DragsBelowTheThresholdAreClicks)
{
    PenFixture f;
    f.click({0, 0});
    f.drag({100, 0}, {102.9, 0});
    EXPECT_TRUE(f.drawn().subpaths[0].nodes[1].isSharpCorner());
    f.engine.setViewScale(2);
    f.drag({200, 0}, {201.5, 0});
    EXPECT_FALSE(f.drawn().subpaths[0].nodes[2].isSharpCorner()) << "1.5 canvas units are 3 screen points";
}

TEST(PenTool, ClickNearTheFirstAnchorClosesAndCommits)
{
    PenFixture f;
    f.click({0, 0});
    f.click({100, 0});
    f.click({100, 100});
    f.click({9.9, 0});
    EXPECT_FALSE(f.pen.isDrawing());
    EXPECT_TRUE(f.drawn().subpaths[0].isClosed);
    EXPECT_EQ(f.drawn().nodeCount(), 3u);
    EXPECT_EQ(f.delegate->events, (std::vector<std::string> {"commit"}));
}

TEST(PenTool, ControlNeverClosesAndASingleNodeIsGrabbed)
{
    PenFixture f;
    f.click({0, 0});
    f.click({5, 0});
    EXPECT_EQ(f.drawn().nodeCount(), 1u) << "with one node the click grabs it as the drawing end";
    f.click({100, 0});
    f.click({5, 0}, EventModifiers::control);
    EXPECT_TRUE(f.pen.isDrawing());
    EXPECT_EQ(f.drawn().nodeCount(), 3u);
}

TEST(PenTool, DoubleClickFinishesAndALoneNodeIsRemoved)
{
    PenFixture f;
    f.click({0, 0});
    const auto lonely = f.delegate->created;
    f.click({0, 0}, none, 2);
    EXPECT_FALSE(f.pen.isDrawing());
    EXPECT_FALSE(f.engine.findItem(lonely->id()));
    EXPECT_TRUE(f.delegate->events.empty());
}

TEST(PenTool, PressOnAnOpenStartContinuesTheReversedPath)
{
    PenFixture f;
    const PathGeometry before = geometry({openSubpath({sharp(0, 0), sharp(50, 0), sharp(50, 50)})});
    auto existing = addPath(f.engine, before);
    f.click({1, 1});
    ASSERT_TRUE(f.pen.isDrawing());
    EXPECT_EQ(f.pen.path(), existing);
    EXPECT_EQ(points(*existing->geometry), (std::vector<Point> {{50, 50}, {50, 0}, {0, 0}}));
    f.click({-50, 0});
    EXPECT_EQ(points(*existing->geometry).back(), (Point {-50, 0}));
    platform::UndoManager* undo = f.pen.sessionUndoManager();
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->undoActionName(), "Add Point");
    undo->undo();
    EXPECT_EQ(undo->undoActionName(), "Draw");
    undo->undo();
    EXPECT_FALSE(f.pen.isDrawing());
    EXPECT_EQ(*existing->geometry, before) << "undoing Draw restores the unreversed geometry";
}

TEST(PenTool, PressOnAnotherOpenEndJoinsItIn)
{
    PenFixture f;
    auto other = addPath(f.engine, geometry({openSubpath({sharp(300, 0), sharp(300, 100)})}));
    f.click({0, 0});
    f.click({100, 0});
    f.click({300, 101});
    EXPECT_FALSE(f.pen.isDrawing());
    EXPECT_EQ(points(f.drawn()), (std::vector<Point> {{0, 0}, {100, 0}, {300, 100}, {300, 0}}));
    EXPECT_FALSE(f.engine.findItem(other->id()));
    EXPECT_EQ(f.delegate->events, (std::vector<std::string> {"edit", "absorb", "commit"}));
}

TEST(PenTool, OptionEditsThePathBeingDrawn)
{
    PenFixture f;
    f.click({0, 0});
    f.click({100, 0});
    f.click({200, 0});
    f.drag({100, 0}, {100, 40}, EventModifiers::option);
    const PathNode& middle = f.drawn().subpaths[0].nodes[1];
    EXPECT_EQ(middle.controlOut, (Point {100, 40}));
    EXPECT_EQ(middle.controlIn, (Point {100, -40}));
    EXPECT_EQ(middle.handleMode, PathHandleMode::symmetric);
    f.drag({200, 0}, {240, 0}, EventModifiers::option);
    const PathNode& last = f.drawn().subpaths[0].nodes[2];
    EXPECT_EQ(last.controlOut, (Point {240, 0}));
    EXPECT_FALSE(last.controlIn);
    EXPECT_EQ(last.handleMode, PathHandleMode::corner);
    f.click({100, 0}, EventModifiers::option);
    EXPECT_TRUE(f.drawn().subpaths[0].nodes[1].isSharpCorner());
    f.click({200, 0});
    EXPECT_FALSE(f.drawn().subpaths[0].nodes[2].controlOut) << "a plain click on the end removes its handle";
    EXPECT_EQ(f.drawn().nodeCount(), 3u);
    f.pen.mouseDown({150, 1}, EventModifiers::option, 1, f.engine);
    f.pen.mouseUp({150, 1}, EventModifiers::option, f.engine);
    EXPECT_EQ(f.drawn().nodeCount(), 4u) << "an option press on a segment inserts a node";
}

TEST(PenTool, UndoWalksBackGestureByGestureAndRedoReplays)
{
    PenFixture f;
    f.click({0, 0});
    f.click({100, 0});
    f.drag({100, 100}, {130, 100});
    platform::UndoManager* undo = f.pen.sessionUndoManager();
    ASSERT_NE(undo, nullptr);
    const PathGeometry full = f.drawn();
    undo->undo();
    EXPECT_EQ(f.drawn().nodeCount(), 2u);
    undo->redo();
    EXPECT_EQ(f.drawn(), full);
    undo->undo();
    undo->undo();
    EXPECT_EQ(f.drawn().nodeCount(), 1u);
    const auto item = f.delegate->created;
    undo->undo();
    EXPECT_FALSE(f.pen.isDrawing());
    EXPECT_FALSE(f.engine.findItem(item->id())) << "undoing the first step removes the new item";
    EXPECT_EQ(f.pen.sessionUndoManager(), nullptr);
}

TEST(PenTool, UnchangedGesturesRecordNothing)
{
    PenFixture f;
    f.click({0, 0});
    f.click({100, 0});
    platform::UndoManager* undo = f.pen.sessionUndoManager();
    undo->undo();
    undo->redo();
    f.click({100, 0}, EventModifiers::option);
    EXPECT_EQ(undo->undoActionName(), "Add Point") << "retracting absent handles changed nothing";
}

TEST(PenTool, SpaceMovesTheAnchorBeingPlaced)
{
    PenFixture f;
    f.click({0, 0});
    f.pen.mouseDown({100, 0}, none, 1, f.engine);
    f.pen.mouseDragged({110, 0}, none, f.engine);
    f.pen.spaceKeyChanged(true, f.engine);
    f.pen.mouseDragged({120, 10}, none, f.engine);
    f.pen.mouseUp({120, 10}, none, f.engine);
    EXPECT_EQ(f.drawn().subpaths[0].nodes[1].point, (Point {110, 10}));
}

TEST(PenTool, ShiftConstrainsToFortyFiveDegrees)
{
    PenFixture f;
    f.click({0, 0});
    f.click({100, 10}, EventModifiers::shift);
    const Point placed = f.drawn().subpaths[0].nodes[1].point;
    EXPECT_NEAR(placed.y, 0, 1e-9);
    EXPECT_NEAR(placed.x, std::hypot(100, 10), 1e-9);
}

} // namespace
} // namespace KQCanvasPaths
