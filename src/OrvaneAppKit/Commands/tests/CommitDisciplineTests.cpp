/*
 * Checks that edits made through CommitDiscipline reach the model as one published batch and one
 * named undo step. The fixture connects the three parties involved: the engine's finished-edit
 * signal triggers a write-back into the models, the shapes' change publisher is counted in
 * batches, and the undo manager is inspected for names and steps. Tests open and close undo groups
 * by hand where the name or the number of steps matters. Nested commits, inspector edits, resets
 * to natural size or position and live smoothness drags are covered in that order.
 */
#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "OrvaneAppKit/CanvasItems/ModelWritingItem.h"
#include "OrvaneAppKit/CanvasItems/NaturallyPositionable.h"
#include "OrvaneAppKit/EditorEngine/tests/EditorTestSupport.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKit;
using namespace KQCanvasCore;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using platform::Rect;

// An item whose natural size is a name on its model: resetting renames the model at once, and the
// write-back of the commit renames it once more, so both are seen inside the one step.
class NaturalItem : public LayoutItem,
                    public NaturalSizable,
                    public NaturallyPositionable,
                    public ModelWritingItem {
public:
    NaturalItem(std::shared_ptr<ShapeModel> model, platform::UUID parent, bool natural)
        : LayoutItem(platform::UUID::random(), Rect::make(0, 0, 10, 10), parent)
        , m_model(std::move(model))
        , m_natural(natural)
    {
    }

    // One flag answers for both size and position, so resetting either makes the item natural in
    // both respects.
    bool isAtNaturalSize() const override { return m_natural; }
    void resetToNaturalSize() override
    {
        m_natural = true;
        m_model->setName("natural");
    }
    bool isAtNaturalPosition() const override { return m_natural; }
    void resetToNaturalPosition() override { resetToNaturalSize(); }
    void writeBack(BaseLayoutEngine&) override
    {
        ++writeBacks;
        // Raises the z-order by one per write-back, so the model itself shows how often it was
        // written: a new shape at 0 that ends at 1 was written once.
        m_model->setZOrder(m_model->zOrder() + 1);
    }

    int writeBacks = 0;

private:
    std::shared_ptr<ShapeModel> m_model;
    bool m_natural;
};

// The constructor body uses members of this class, such as commit and batches. That works because
// members are initialised before the body runs.
class CommitDisciplineTest : public Testing::EditorTest {
protected:
    CommitDisciplineTest()
    {
        // Stands in for the view model's commit of modified items: write-back in a nested group.
        m_finishedModifying = engine->didFinishEdit().connect([this](const KQCanvasCore::FinishedEdit& edit) {
            controller->performChangeGroup([&] {
                // Plain layout items fail the cast and are skipped, so a selection may mix items
                // with and without a model.
                for (const LayoutItemRef& item : edit.items) {
                    if (auto* backed = dynamic_cast<ModelWritingItem*>(item.get()))
                        backed->writeBack(*engine);
                }
            });
            // A competing name, set from inside the commit. The reset test expects the command's
            // own name to win over it.
            nameUndoStep("Move");
        });
        // Counts publications and not single property changes, so several writes within one change
        // group add one.
        m_batches = controller->shapes()->changePublisher().subscribe([this](const auto&) { ++batches; });
    }

    void nameUndoStep(std::string_view name) { commit.nameUndoStep(name); }

    std::shared_ptr<ShapeModel> newShape(
        ShapeGeometry geometry = ShapeGeometry::rectangle(Rect::make(0, 0, 4, 4)))
    {
        return controller->shapes()->newObject(
            std::nullopt, [&](ShapeModel& shape) { shape.setGeometry(geometry); });
    }

    static ShapeGeometry ink(double smoothing)
    {
        OrvaneCore::RetainedInkGeometry geometry;
        for (const platform::Point location : {platform::Point {0, 0}, {10, 5}, {20, 0}}) {
            KQCanvasCore::InkSample sample;
            sample.location = location;
            geometry.ink.samples.push_back(sample);
        }
        geometry.smoothing = smoothing;
        return ShapeGeometry::retainedInk(geometry);
    }

    // Only for shapes that hold ink: the geometry pointer is used without a test for null.
    static double smoothing(const ShapeModel& shape)
    {
        return shape.geometry().as<OrvaneCore::RetainedInkGeometry>()->smoothing;
    }

    // Must stay above commit, whose initialiser takes it; members are initialised in the order of
    // their declaration.
    platform::Signal<> modelChanges;
    CommitDiscipline commit {controller, engine, modelChanges};
    int batches = 0;

private:
    // Declared last so that the connections are destroyed before commit and batches, which their
    // callbacks use.
    platform::Cancellable m_finishedModifying;
    platform::Cancellable m_batches;
};

// An inner commit joins the outer one: three writes give one batch, and the step carries the outer
// name.
TEST_F(CommitDisciplineTest, NestedCommitsPublishOneBatchAndNameOnlyWhileGrouping)
{
    auto shape = newShape();
    // Creating the shape may have published a batch of its own, so counting starts after it.
    batches = 0;
    int modelDidChange = 0;
    auto token = modelChanges.connect([&] { ++modelDidChange; });

    undo.beginUndoGrouping();
    commit.commitModelFirst(
        "Outer",
        [&] {
            shape->setName("one");
            commit.commitModelFirst(
                "Inner", [&] { shape->setZOrder(7); }, CommitDiscipline::PostsModelChange::no);
            // Written after the inner commit has ended. If that commit closed the outer change
            // group, this write would be published separately and the batch count would be 2.
            shape->setName("two");
        },
        CommitDiscipline::PostsModelChange::yes);
    undo.endUndoGrouping();

    EXPECT_EQ(batches, 1);
    EXPECT_EQ(modelDidChange, 1);
    EXPECT_EQ(controller->changeGroupDepth(), 0);
    EXPECT_EQ(undo.undoActionName(), "Outer");

    // Outside any undo group the earlier name stays where it was.
    commit.commitModelFirst(
        "Stray", [&] { shape->setName("three"); }, CommitDiscipline::PostsModelChange::no);
    EXPECT_EQ(batches, 2);
    EXPECT_NE(undo.undoActionName(), "Stray");

    // The first undo takes back "three" and the second the whole outer commit, including the
    // z-order set by the inner one.
    undo.undo();
    undo.undo();
    EXPECT_EQ(shape->name(), "Shape");
    EXPECT_EQ(shape->zOrder(), 0);
}

// Without a selection, an inspector edit changes the attributes for the next drawing, so the
// engine announces that reason and the provisional items are updated. With an item selected
// neither happens.
TEST_F(CommitDisciplineTest, InspectorEditWithNothingSelectedAnnouncesTheDrawingAttributes)
{
    auto shape = newShape();
    int seeded = 0;
    commit.applyDrawingAttributesToProvisionalItems = [&] { ++seeded; };
    std::vector<LayoutContext> changes;
    auto token
        = engine->didChange().connect([&](const LayoutContext& context) { changes.push_back(context); });

    commit.applyInspectorEdit("Fill", [&] { shape->setName("filled"); });

    LayoutContext expected;
    expected.customReasons = {drawingAttributesReason()};
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], expected);
    EXPECT_EQ(seeded, 1);

    auto item = std::make_shared<LayoutItem>(platform::UUID::random(), Rect::make(0, 0, 5, 5), layerID());
    engine->add({item});
    engine->selection().select({item}, false);
    // Discards whatever adding and selecting the item announced, so that the inspector edit alone
    // is measured.
    changes.clear();
    commit.applyInspectorEdit("Fill", [&] { shape->setName("again"); });
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(seeded, 1);
}

TEST_F(CommitDisciplineTest, ResetToNaturalSizeResetsOnlyWhatIsNotNaturalAsOneStep)
{
    auto first = newShape();
    auto second = newShape();
    auto natural = std::make_shared<NaturalItem>(first, layerID(), true);
    auto scaled = std::make_shared<NaturalItem>(second, layerID(), false);
    engine->add({natural, scaled});
    engine->selection().select({natural, scaled}, false);
    batches = 0;
    // One item that is not at its natural size is enough to make the command available.
    EXPECT_TRUE(commit.canResetToNaturalSize());

    undo.beginUndoGrouping();
    commit.resetSelectedToNaturalSize();
    undo.endUndoGrouping();

    EXPECT_EQ(natural->writeBacks, 0);
    EXPECT_EQ(scaled->writeBacks, 1);
    // The reset renames the model at once and the write-back changes its z-order later, yet both
    // arrive in a single batch.
    EXPECT_EQ(batches, 1);
    EXPECT_EQ(second->name(), "natural");
    EXPECT_EQ(second->zOrder(), 1);
    EXPECT_EQ(undo.undoActionName(), "Reset to Natural Size");
    EXPECT_FALSE(commit.canResetToNaturalSize());

    undo.undo();
    EXPECT_EQ(second->name(), "Shape");
    EXPECT_EQ(second->zOrder(), 0);
}

TEST_F(CommitDisciplineTest, ResetWithEverythingNaturalDoesNothing)
{
    auto shape = newShape();
    auto natural = std::make_shared<NaturalItem>(shape, layerID(), true);
    engine->add({natural});
    engine->selection().select({natural}, false);
    batches = 0;
    // Drops the steps left by creating the shape, so that canUndo() below speaks of the reset
    // alone. A reset with nothing to do must not even leave an empty step.
    undo.removeAllActions();
    EXPECT_FALSE(commit.canResetToNaturalPosition());
    undo.beginUndoGrouping();
    commit.resetSelectedToNaturalPosition();
    undo.endUndoGrouping();
    EXPECT_EQ(batches, 0);
    EXPECT_FALSE(undo.canUndo());
}

// A drag changes the shape live without leaving undo steps, and the end of the drag registers one
// step from the value before the drag to the final one.
TEST_F(CommitDisciplineTest, SmoothnessDragIsOneUndoStep)
{
    auto stroke = newShape(ink(0.4));
    auto box = newShape();
    undo.removeAllActions();

    // Runs from 0.05 to 1.0, with an undo group per step as separate events would have. None of
    // these groups may leave anything to undo.
    for (int step = 1; step <= 20; ++step) {
        undo.beginUndoGrouping();
        commit.setInkSmoothing(step / 20.0, {stroke, box}, LiveEditPhase::dragging);
        undo.endUndoGrouping();
        EXPECT_FALSE(undo.canUndo());
    }
    EXPECT_TRUE(commit.isSmoothingDragInProgress());
    undo.beginUndoGrouping();
    // 1.5 is clamped to 1, which is also the last dragged value. The undo step must therefore be
    // based on the remembered 0.4, since compared with the live value nothing has changed. The
    // rectangle is in the list but has no smoothing and is left alone.
    commit.setInkSmoothing(1.5, {stroke, box}, LiveEditPhase::ended);
    undo.endUndoGrouping();

    EXPECT_FALSE(commit.isSmoothingDragInProgress());
    EXPECT_DOUBLE_EQ(smoothing(*stroke), 1);
    EXPECT_EQ(box->geometry().kind(), ShapeGeometry::Kind::rectangle);
    EXPECT_EQ(undo.undoActionName(), "Smoothness");
    undo.undo();
    EXPECT_DOUBLE_EQ(smoothing(*stroke), 0.4);
    EXPECT_FALSE(undo.canUndo());
    undo.redo();
    EXPECT_DOUBLE_EQ(smoothing(*stroke), 1);
}

TEST_F(CommitDisciplineTest, SmoothnessDragListingAShapeTwiceKeepsItsFirstBaseline)
{
    auto stroke = newShape(ink(0.4));
    undo.removeAllActions();
    // When the second entry is handled, the shape may already be at 0.7. Recording the baseline
    // again would then replace 0.4, and the undo below would stop at the wrong value.
    commit.setInkSmoothing(0.7, {stroke, stroke}, LiveEditPhase::dragging);
    commit.setInkSmoothing(0.9, {stroke, stroke}, LiveEditPhase::ended);
    undo.undo();
    EXPECT_DOUBLE_EQ(smoothing(*stroke), 0.4);
    EXPECT_FALSE(undo.canUndo());
}

TEST_F(CommitDisciplineTest, TypedSmoothnessIsAnOrdinaryEditAndClamps)
{
    auto stroke = newShape(ink(0.4));
    batches = 0;
    // A discrete value starts no drag: it is clamped from -0.2 to 0 and published as one batch.
    commit.setInkSmoothing(-0.2, {stroke}, LiveEditPhase::discrete);
    EXPECT_DOUBLE_EQ(smoothing(*stroke), 0);
    EXPECT_EQ(batches, 1);
    EXPECT_FALSE(commit.isSmoothingDragInProgress());
}

} // namespace
