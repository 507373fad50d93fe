/*
 * Checks the commands that swap the fill and stroke paints and that reset both to the defaults, on
 * selected shapes, on the drawing attributes when nothing is selected, and on a selection holding
 * only text. A test adds its shapes to the skeleton layer, calls open() and then selects, since
 * selecting goes through the view model. Commands on a selection run inside grouped(), so that one
 * undo() takes back the whole command.
 */
#include "OrvaneAppKit/Commands/WholeStylePaintCommands.h"
#include "OrvaneAppKit/StructureCommands/tests/StructureCommandsTestSupport.h"

namespace OrvaneAppKit {
namespace {

using OrvaneCore::Paint;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::StrokeStyle;
using OrvaneCore::Weighted;
using platform::Rect;

// Sets the monochrome, tier and colour assignments together, so one equality check after a swap
// covers all three.
Paint strokePaint()
{
    return Paint {OrvaneCore::MonoAssignment::solid, OrvaneCore::TierAssignment::secondary,
        OrvaneCore::MultiAssignment::colour({1, 0, 0, 1})};
}

// Width, cap, join, miter limit and dash all differ from the default stroke, so a reset has to
// change each of them for its test to pass.
StrokeStyle dashedStroke()
{
    return StrokeStyle(strokePaint(), Weighted<double>(true, 2, 2, 2), OrvaneCore::StrokeCap::butt,
        OrvaneCore::StrokeJoin::bevel, 4,
        OrvaneCore::DashPattern({OrvaneCore::DashSegment(3, Weighted<double>(0.5))}, 1),
        OrvaneCore::StrokeAlignment::center, Weighted<double>(1), false);
}

class WholeStylePaintCommandsTest : public Testing::StructureCommandTest {
protected:
    // Makes a new command object from the view model on each call, so no state is carried from one
    // command to the next.
    WholeStylePaintCommands commands() { return WholeStylePaintCommands(*viewModel); }
    // Turns model IDs into the layout items that the engine's selection works with.
    void select(const std::vector<KQFile::ModelID>& ids)
    {
        KQCanvasCore::LayoutItems items;
        for (const auto& id : ids)
            items.push_back(viewModel->items().item(id));
        viewModel->engine()->selection().select(items, false);
    }
    // A line is the shape that the two commands treat differently: swapping skips it, resetting
    // includes it.
    std::shared_ptr<OrvaneCore::ShapeModel> addLine()
    {
        return controller().shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& made) {
            made.setParentLayerID(skeleton.layer->id());
            made.setGeometry(ShapeGeometry::line({0, 0}, {30, 30}));
            made.setStroke(dashedStroke());
        });
    }
    // Opens and closes the undo group by hand, so that all the changes a command makes form a
    // single step.
    void grouped(const std::function<void()>& command)
    {
        document.undo->beginUndoGrouping();
        command();
        document.undo->endUndoGrouping();
    }
};

TEST_F(WholeStylePaintCommandsTest, SwappingTradesThePaintsOfSelectedShapesButLeavesLinesAlone)
{
    const auto box = addBox(*skeleton.layer, Rect::make(0, 0, 10, 10));
    box->setStroke(dashedStroke());
    // Copied before the command runs, because the swap overwrites the box's fill.
    const Paint oldFill = box->fill();
    const auto line = addLine();
    const auto lineStroke = line->stroke();
    open();
    select({box->id(), line->id()});

    grouped([&] { commands().swapFillAndStroke(); });
    EXPECT_EQ(box->fill(), strokePaint());
    EXPECT_EQ(box->stroke().paint, oldFill);
    // Everything of the stroke but its paint stays.
    EXPECT_TRUE(box->stroke().dash().has_value());
    EXPECT_EQ(box->stroke().width(), Weighted<double>(true, 2, 2, 2));
    EXPECT_EQ(box->stroke().cap, OrvaneCore::StrokeCap::butt);
    EXPECT_EQ(line->stroke(), lineStroke);
    EXPECT_EQ(document.undo->undoActionName(), WholeStylePaintCommands::swapActionName);

    // A single undo has to restore both the fill and the stroke paint.
    document.undo->undo();
    EXPECT_EQ(box->fill(), oldFill);
    EXPECT_EQ(box->stroke().paint, strokePaint());
}

TEST_F(WholeStylePaintCommandsTest, ResettingGivesNoFillAndTheDefaultStrokeToLinesToo)
{
    const auto box = addBox(*skeleton.layer, Rect::make(0, 0, 10, 10));
    box->setStroke(dashedStroke());
    const auto line = addLine();
    open();
    select({box->id(), line->id()});

    grouped([&] { commands().resetToDefaultPaints(); });
    for (const auto& shape : {box, line}) {
        const auto stroke = shape->stroke();
        EXPECT_EQ(shape->fill(), Paint::noneEverywhere());
        EXPECT_EQ(stroke.paint, Paint::defaultPaint());
        // The default width varies by weight around 7.5: half of it is 3.75 and 1.75 times it is
        // 13.125.
        EXPECT_EQ(stroke.width(), Weighted<double>(true, 3.75, 7.5, 13.125));
        EXPECT_EQ(stroke.cap, OrvaneCore::StrokeCap::round);
        EXPECT_EQ(stroke.join, OrvaneCore::StrokeJoin::round);
        EXPECT_EQ(stroke.miterLimit(), 10);
        EXPECT_FALSE(stroke.dash().has_value());
        EXPECT_FALSE(stroke.minimumInnerRadius().has_value());
    }
    EXPECT_EQ(document.undo->undoActionName(), WholeStylePaintCommands::resetActionName);
    document.undo->undo();
    EXPECT_TRUE(box->stroke().dash().has_value());
}

TEST_F(WholeStylePaintCommandsTest, WithNothingSelectedTheDrawingAttributesChange)
{
    const auto box = addBox(*skeleton.layer, Rect::make(0, 0, 10, 10));
    open();
    // The selection is emptied explicitly, as this is the state that sends the commands to the
    // drawing attributes.
    viewModel->engine()->selection().select(KQCanvasCore::LayoutItems {}, false);
    const auto attributes = viewModel->drawingAttributes();
    attributes->setFill(strokePaint());
    attributes->setStroke(dashedStroke());
    const Paint boxFill = box->fill();

    commands().swapFillAndStroke();
    EXPECT_EQ(attributes->stroke().paint, strokePaint());
    commands().resetToDefaultPaints();
    EXPECT_EQ(attributes->fill(), Paint::noneEverywhere());
    EXPECT_EQ(attributes->stroke().paint, Paint::defaultPaint());
    // The box is in the document but not selected, so neither command may touch it.
    EXPECT_EQ(box->fill(), boxFill);
}

TEST_F(WholeStylePaintCommandsTest, ASelectionWithoutPlainShapesChangesNothingAndResetRecordsNoStep)
{
    OrvaneCore::TextGeometry text;
    text.string = "Ab";
    text.fontSize = 20;
    const auto typed = controller().shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& made) {
        made.setParentLayerID(skeleton.layer->id());
        made.setGeometry(ShapeGeometry::text(text));
    });
    open();
    select({typed->id()});
    const Paint fill = typed->fill();
    // Text has a fill but is no stroke target, so the selection isn't empty and yet leaves the
    // commands nothing to work on.
    EXPECT_TRUE(commands().strokeTargets().empty());
    // Clears the steps recorded so far, so that canUndo() below answers for the reset alone,
    // including the empty group around it.
    document.undo->removeAllActions();
    grouped([&] { commands().resetToDefaultPaints(); });
    EXPECT_FALSE(document.undo->canUndo());
    // After the swap only the fill is compared; the check for no recorded step covers the reset
    // alone.
    grouped([&] { commands().swapFillAndStroke(); });
    EXPECT_EQ(typed->fill(), fill);
}

} // namespace
} // namespace OrvaneAppKit
