/*
 * Checks, through a whole open document, that the view model's drawing attributes pick up the
 * style of selected shapes. Selection changes go through the engine and style changes through the
 * controller, and the tests read the result from viewModel->drawingAttributes() without calling
 * the adopting code themselves. The three shapes have stroke widths 3 and 5 and a default, so the
 * width tells which shape was adopted last.
 */
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"
#include "OrvaneCore/Shape/ShapeModel.h"

namespace OrvaneAppKit {
namespace {

using OrvaneCore::Paint;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::StrokeStyle;
using platform::Rect;

Paint paintOf(OrvaneCore::MonoAssignment monochrome)
{
    Paint paint;
    paint.monochrome = monochrome;
    return paint;
}

// Starts from the default stroke, so strokes made here differ in width alone.
StrokeStyle strokeOfWidth(double width)
{
    StrokeStyle stroke = ShapeModel::defaultStroke();
    stroke.setWidth(OrvaneCore::Weighted<double>(width));
    return stroke;
}

// The drawing attributes of an open document follow what the user selects and how the selected
// shapes are restyled.
class DrawingAttributeSeedSelectionTest : public Testing::EditCommandTest {
protected:
    // Default member initializers run after the base fixture is built, so the controller and layer
    // already exist, and the shapes are stored before a test calls open().
    std::shared_ptr<ShapeModel> rectangle = addShape(Rect::make(0, 0, 10, 10), 1, [](ShapeModel& shape) {
        shape.setFill(paintOf(OrvaneCore::MonoAssignment::solid));
        shape.setStroke(strokeOfWidth(3));
    });
    std::shared_ptr<ShapeModel> line = addShape(Rect::make(0, 0, 1, 1), 2, [](ShapeModel& shape) {
        shape.setGeometry(ShapeGeometry::line({0, 20}, {30, 20}));
        shape.setFill(paintOf(OrvaneCore::MonoAssignment::none));
        shape.setStroke(strokeOfWidth(5));
    });
    std::shared_ptr<ShapeModel> other = addShape(Rect::make(40, 0, 10, 10), 3);

    const ShapeModel& attributes() const { return *viewModel->drawingAttributes(); }
    double strokeWidth() const { return attributes().stroke().width().regular; }
    // The edit is one change group inside one undo group. Draining the queue afterwards lets
    // deferred work finish before the expectations read the attributes.
    void restyle(const std::function<void()>& edit)
    {
        asOneEvent([&] { controller().performChangeGroup([&] { edit(); }); });
        document.queue->runUntilIdle();
    }
};

TEST_F(DrawingAttributeSeedSelectionTest, SelectingAShapeMakesItsStyleTheDrawingStyleButALineKeepsTheFill)
{
    open();
    // This fill differs from that of both shapes, as the two assertions confirm. Without that, an
    // unchanged fill could not be told from an adopted one.
    viewModel->drawingAttributes()->setFill(Paint::eraseEverywhere());
    const Paint initialFill = attributes().fill();
    ASSERT_NE(initialFill, rectangle->fill());
    ASSERT_NE(initialFill, line->fill());

    select({line->id()});
    EXPECT_EQ(strokeWidth(), 5);
    EXPECT_EQ(attributes().fill(), initialFill) << "a line gives no fill";

    select({rectangle->id()});
    EXPECT_EQ(strokeWidth(), 3);
    EXPECT_EQ(attributes().fill(), rectangle->fill());

    // Selection order decides, not stacking: other has the highest z-order, 3, yet rectangle comes
    // last in the list and its width 3 is taken.
    select({line->id(), other->id(), rectangle->id()});
    EXPECT_EQ(strokeWidth(), 3) << "the last selected shape wins";
    // With the line last, the width goes from 3 to 5 while the fill adopted from the rectangle
    // stays, so stroke and fill can come from different shapes.
    select({rectangle->id(), line->id()});
    EXPECT_EQ(strokeWidth(), 5);
    EXPECT_EQ(attributes().fill(), rectangle->fill());

    engine().selection().deselectAll();
    EXPECT_EQ(strokeWidth(), 5) << "an empty selection leaves the attributes as they are";
}

TEST_F(DrawingAttributeSeedSelectionTest, OnlyStyleChangesOfSelectedShapesAreAdopted)
{
    open();
    select({rectangle->id()});
    ASSERT_EQ(strokeWidth(), 3);

    restyle([&] { rectangle->setStroke(strokeOfWidth(7)); });
    EXPECT_EQ(strokeWidth(), 7) << "restyling the selected shape";
    restyle([&] { rectangle->setFill(paintOf(OrvaneCore::MonoAssignment::erase)); });
    EXPECT_EQ(attributes().fill(), rectangle->fill());

    // other is stored in the same collection but not selected, so its width 9 must not replace 7.
    restyle([&] { other->setStroke(strokeOfWidth(9)); });
    EXPECT_EQ(strokeWidth(), 7) << "an unselected shape is not followed";

    const Paint fill = attributes().fill();
    // A rename and a new geometry arrive as changes to the selected shape too, but touch neither
    // fill nor stroke.
    restyle([&] {
        rectangle->setName("Renamed");
        rectangle->setGeometry(ShapeGeometry::rectangle(Rect::make(0, 0, 12, 12)));
    });
    EXPECT_EQ(strokeWidth(), 7);
    EXPECT_EQ(attributes().fill(), fill);
}

} // namespace
} // namespace OrvaneAppKit
