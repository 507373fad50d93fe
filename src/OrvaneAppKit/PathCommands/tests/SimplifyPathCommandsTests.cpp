/*
 * Follows a simplify session from start to finish: begin, preview a fraction of the planned
 * removals, then apply or cancel. A preview is put on the canvas item while the model stays as it
 * was, and applying is what carries the removal to the weights as one undo step. The session also
 * records whether it had to enter node editing, because ending it must restore the state found at
 * the start. Items are looked up afresh from the shape, since a rebuild replaces them.
 */
#include "OrvaneAppKit/PathCommands/SimplifyPathCommands.h"
#include "OrvaneAppKit/PathCommands/tests/PathCommandTestSupport.h"

#include <cmath>
#include <numbers>

namespace OrvaneAppKit {
namespace {

using KQCanvasPaths::PathGeometry;
using KQCanvasPaths::PathNode;
using KQCanvasPaths::PathSubpath;
using OrvaneCore::Weight;
using platform::Point;
using platform::Rect;
using Testing::incompatibility;
using Testing::modelSnapshot;
using Testing::pathAt;

// A closed ring of corner nodes on a circle: most of them can go.
PathGeometry ring(int nodes)
{
    PathGeometry path;
    PathSubpath subpath;
    subpath.id = platform::UUID::random();
    // Closing the subpath joins the last node to the first, so the loop below stops one short of a
    // full turn and does not repeat the starting point.
    subpath.isClosed = true;
    for (int index = 0; index < nodes; ++index) {
        // With 40 nodes the step is 360 / 40 = 9 degrees, so index 10 sits at 90 degrees, at the
        // point (50, 90).
        const double angle = 2 * std::numbers::pi * index / nodes;
        PathNode node;
        node.id = platform::UUID::random();
        node.point = {50 + 40 * std::cos(angle), 50 + 40 * std::sin(angle)};
        subpath.nodes.push_back(node);
    }
    path.subpaths.push_back(subpath);
    return path;
}

class SimplifyPathCommandsTest : public Testing::PathCommandTest {
protected:
    SimplifyPathCommands commands() { return SimplifyPathCommands(*viewModel); }
    std::shared_ptr<OrvaneCore::ShapeModel> shape;

    void selectRing()
    {
        shape = addPath(ring(40), {-1, 0}, {2, 0});
        open();
        // Clears what the set-up recorded, so a later check that nothing can be undone speaks
        // about the session alone.
        document.undo->removeAllActions();
        select({shape->id()});
    }
    // Looks the item up on each call; a stored pointer would still name the old item after a
    // rebuild.
    std::shared_ptr<ShapeItem> item() { return viewModel->items().item(*shape); }
    // The geometry currently on the canvas item, which may be a preview and differ from the model.
    // The item must exist and hold a path, as neither pointer is checked.
    const PathGeometry& shown() { return *item()->baseGeometry().as<PathGeometry>(); }
};

TEST_F(SimplifyPathCommandsTest, PreviewRemovesThatShareOfThePlanAndIgnoresTheSameStep)
{
    selectRing();
    ASSERT_TRUE(commands().canSimplifyPath());
    const auto session = commands().beginSimplifyPath();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->originalNodeCount(), 40);
    const auto planned = static_cast<double>(session->plan().removals.size());
    // A reasonably long plan is needed for half of it to be a meaningful share.
    ASSERT_GE(planned, 10);
    const auto preview = session->preview(0.5);
    ASSERT_TRUE(preview);
    // The fraction is turned into a whole count by rounding: a plan of 30 gives 15 removals and
    // leaves 25 nodes, and a plan of 11 gives 5.5, rounded to 6.
    EXPECT_EQ(session->removed().size(), static_cast<std::size_t>(std::lround(planned * 0.5)));
    EXPECT_EQ(preview->nodeCount(), 40 - session->removed().size());
    // Adding 0.1 / planned raises the product by just 0.1. For a plan of 30 that is 15.1, which
    // still rounds to 15, so the session returns nothing and the caller has no redraw to do.
    EXPECT_FALSE(session->preview(0.5 + 0.1 / planned)) << "the same rounding step";
    // Fractions outside 0 to 1 are clamped: -3 acts as 0 and removes nothing, and 7 acts as 1 and
    // removes the entire plan.
    session->preview(-3);
    EXPECT_TRUE(session->removed().empty());
    session->preview(7);
    EXPECT_EQ(session->removed().size(), session->plan().removals.size());
}

TEST_F(SimplifyPathCommandsTest, ApplyRemovesTheSameNodesAtEveryWeightAsOneStep)
{
    selectRing();
    const auto before = modelSnapshot(controller());
    const auto session = commands().beginSimplifyPath();
    ASSERT_TRUE(session);
    // The ring was selected as a whole item, so the session had to enter its node scope and is
    // responsible for leaving it again.
    EXPECT_TRUE(session->enteredScope());
    EXPECT_EQ(engine().selection().activeElementHost(), item());
    const auto preview = session->preview(0.5);
    // Puts the preview on the item first, as a caller would, so the apply step runs with the
    // canvas already ahead of the model.
    item()->replacePathGeometry(*preview);
    asOneEvent([&] { commands().applySimplifyPath(*session); });

    EXPECT_EQ(document.undo->undoActionName(), "Simplify Path");
    // Equal node counts across the weights are what keeps them able to correspond; removing nodes
    // at Regular alone would break that.
    for (const Weight weight : OrvaneCore::allWeights)
        EXPECT_EQ(pathAt(*shape, weight).nodeCount(), preview->nodeCount()) << int(weight);
    EXPECT_EQ(incompatibility(*shape), "");
    EXPECT_FALSE(engine().selection().activeElementHost()) << "the scope it entered is left";
    document.undo->undo();
    EXPECT_EQ(modelSnapshot(controller()), before);
}

TEST_F(SimplifyPathCommandsTest, CancelPutsTheStartingPathBackWithoutTouchingTheModel)
{
    selectRing();
    // Node editing is turned on before the session begins, so the session does not enter the scope
    // itself and cancelling must not leave it.
    editPath(shape);
    const auto before = modelSnapshot(controller());
    const auto session = commands().beginSimplifyPath();
    ASSERT_TRUE(session);
    EXPECT_FALSE(session->enteredScope());
    // A copy, not a reference, because the next line replaces the geometry on the item.
    const PathGeometry original = shown();
    item()->replacePathGeometry(*session->preview(0.8));
    EXPECT_TRUE(commands().showSimplifyPreview(*session));
    commands().cancelSimplifyPath(*session);
    EXPECT_EQ(shown(), original);
    EXPECT_EQ(modelSnapshot(controller()), before);
    EXPECT_FALSE(document.undo->canUndo());
    EXPECT_EQ(engine().selection().activeElementHost(), item()) << "node editing that was on stays on";
}

TEST_F(SimplifyPathCommandsTest, ASessionFollowsTheItemARebuildMakes)
{
    selectRing();
    const auto session = commands().beginSimplifyPath();
    ASSERT_TRUE(session);
    const auto preview = session->preview(0.5);
    item()->replacePathGeometry(*preview);
    // Holding the old item keeps it alive, so the new one cannot reuse its address and the
    // comparison after the rebuild means what it says.
    const auto before = item();
    viewModel->rebuild();
    ASSERT_NE(item(), before);
    // Showing the preview again moves the session to the new item and restores the simplified path
    // there. Applying afterwards must still reach the model, as the Black node count confirms.
    ASSERT_TRUE(commands().showSimplifyPreview(*session));
    EXPECT_EQ(session->host(), item());
    EXPECT_EQ(shown().nodeCount(), preview->nodeCount());
    asOneEvent([&] { commands().applySimplifyPath(*session); });
    EXPECT_EQ(document.undo->undoActionName(), "Simplify Path");
    EXPECT_EQ(pathAt(*shape, Weight::black).nodeCount(), preview->nodeCount());
}

TEST_F(SimplifyPathCommandsTest, TwoSelectedPathsOrALockedOneCannotBeSimplified)
{
    shape = addPath(ring(12));
    const auto other = addPath(ring(12), {0, 0}, {0, 0}, 1);
    open();
    select({shape->id(), other->id()});
    EXPECT_FALSE(commands().canSimplifyPath());
    EXPECT_FALSE(commands().beginSimplifyPath());
    // Now a single path is selected, so the lock is the one remaining reason to refuse.
    shape->setLocked(true);
    select({shape->id()});
    EXPECT_FALSE(commands().canSimplifyPath());
}

} // namespace
} // namespace OrvaneAppKit
