/*
 * Checks turning shapes into paths and splitting paths by subpath. Apart from the naming test,
 * which calls a static function on a lone shape, each test adds its shapes, calls open(), sets the
 * selection and runs the command as one event. Expectations cover the model, the selection and the
 * undo name. Where nothing may change, either the model snapshot must match or the undo stack must
 * stay empty.
 */
#include "OrvaneAppKit/CompileStore/OrvaneWarning.h"
#include "OrvaneAppKit/PathCommands/PathConversionCommands.h"
#include "OrvaneAppKit/PathCommands/tests/PathCommandTestSupport.h"

namespace OrvaneAppKit {
namespace {

using KQCanvasPaths::PathGeometry;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::TextGeometry;
using OrvaneCore::Weight;
using platform::Rect;
using Testing::incompatibility;
using Testing::modelSnapshot;
using Testing::pathAt;
using Testing::squarePath;

TextGeometry text(std::string string, double size = 40)
{
    TextGeometry geometry;
    geometry.string = std::move(string);
    geometry.fontSize = size;
    geometry.baseline = {10, 60};
    return geometry;
}

class PathConversionCommandsTest : public Testing::PathCommandTest {
protected:
    // Dereferences viewModel, so open() has to run first.
    PathConversionCommands commands() { return PathConversionCommands(*viewModel); }

    // The shape is named Label, so that a test can tell whether a conversion renamed it.
    std::shared_ptr<ShapeModel> addText(const TextGeometry& geometry, std::int64_t zOrder = 0)
    {
        return addShape(Rect::make(0, 0, 1, 1), zOrder, [&](ShapeModel& s) {
            s.setGeometry(ShapeGeometry::text(geometry));
            s.setName("Label");
        });
    }
    // Null when nothing was added; a second newcomer fails the test and replaces the first.
    std::shared_ptr<ShapeModel> onlyShapeOtherThan(const std::vector<std::shared_ptr<ShapeModel>>& known)
    {
        std::shared_ptr<ShapeModel> found;
        for (const auto& shape : controller().shapes()->all()) {
            if (std::ranges::find(known, shape) == known.end()) {
                EXPECT_FALSE(found) << "more than one new shape";
                found = shape;
            }
        }
        return found;
    }
};

TEST_F(PathConversionCommandsTest, NamesComeFromTheWordsOfTheText)
{
    // Runs of blanks, tabs and line breaks become one space and the ends are trimmed; text with
    // nothing else in it falls back to the shape's own name, Label.
    const struct {
        const char* string;
        const char* name;
    } cases[] = {{"  Sale\nnow  ", "Sale now"}, {"one", "one"}, {"a\t\tb  c", "a b c"}, {"   \n ", "Label"}};
    for (const auto& each : cases) {
        ShapeModel shape(KQFile::ModelID::random(ShapeModel::modelType()));
        shape.setName("Label");
        shape.setGeometry(ShapeGeometry::text(text(each.string)));
        EXPECT_EQ(PathConversionCommands::nameFromText(shape), each.name) << each.string;
    }
}

TEST_F(PathConversionCommandsTest, ARectangleAndATextConvertTogetherWithTheTextsOwnOutlinePerWeight)
{
    const auto rectangle = addShape(Rect::make(0, 0, 20, 10), 0);
    const auto label = addText(text("Hi ho"), 3);
    // Unlinked first, so that the text set for Black can differ from the other weights.
    label->setLinkGeometryAcrossWeights(false);
    label->setGeometry(ShapeGeometry::text(text("Hi ho", 60)), Weight::black);
    open();
    const auto before = modelSnapshot(controller());
    select({rectangle->id(), label->id()});
    ASSERT_TRUE(commands().canConvertSelectionToPaths());

    asOneEvent([&] { commands().convertSelectionToPaths(); });

    EXPECT_EQ(document.undo->undoActionName(), "Convert to Path");
    EXPECT_EQ(rectangle->geometry().kind(), ShapeGeometry::Kind::path)
        << "the rectangle keeps its identifier";
    // The text shape is replaced by a new one, whereas the rectangle is converted in place; label
    // still holds the removed object, so its id can be asked for.
    EXPECT_FALSE(controller().shapes()->objectWithID(label->id()));
    const auto made = onlyShapeOtherThan({rectangle});
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name(), "Hi ho");
    EXPECT_EQ(made->zOrder(), 3);
    EXPECT_EQ(incompatibility(*made), "");
    const Rect regular = made->geometry(Weight::regular).bounds();
    const Rect black = made->geometry(Weight::black).bounds();
    // Font size 60 against 40 should widen the outline about 1.5 times; 1.3 leaves a margin.
    EXPECT_GT(black.width(), regular.width() * 1.3) << "Black carries its own, larger glyphs";
    EXPECT_EQ(engine().selection().selectedItems(),
        (KQCanvasCore::LayoutItems {
            viewModel->items().item(rectangle->id()), viewModel->items().item(made->id())}));

    document.undo->undo();
    EXPECT_EQ(modelSnapshot(controller()), before);
}

TEST_F(PathConversionCommandsTest, TextWhoseWeightsWouldNotPairStaysTextWithAWarning)
{
    const auto label = addText(text("I"));
    label->setLinkGeometryAcrossWeights(false);
    // One letter against three gives outlines with different numbers of subpaths, which cannot
    // pair.
    label->setGeometry(ShapeGeometry::text(text("III")), Weight::black);
    open();
    const auto before = modelSnapshot(controller());
    select({label->id()});
    std::vector<OrvaneWarning> warnings;
    const auto token = viewModel->warningsRaised().connect(
        [&](const std::vector<OrvaneWarning>& list) { warnings = list; });

    asOneEvent([&] { commands().convertSelectionToPaths(); });

    EXPECT_EQ(modelSnapshot(controller()), before);
    ASSERT_EQ(warnings.size(), 1u);
    // The title uses the old name, as a refused conversion must not rename the shape to its text.
    EXPECT_EQ(warnings[0].title, "“Label” stays text");
}

TEST_F(PathConversionCommandsTest, NothingToConvertChangesNothing)
{
    const auto path = addPath(squarePath(1));
    // An empty text has no outline and the path is a path already, so neither gives the command
    // work.
    const auto empty = addText(text(""));
    open();
    document.undo->removeAllActions();
    select({path->id(), empty->id()});
    EXPECT_FALSE(commands().canConvertSelectionToPaths());
    Testing::PostedNames posted(viewModel.get());
    asOneEvent([&] { commands().convertSelectionToPaths(); });
    EXPECT_FALSE(document.undo->canUndo());
    // Selection notices are left out of the check; another posted name would mean the command
    // acted.
    EXPECT_TRUE(posted.without(Testing::PostedNames::canvasSelectionDidChange).empty());
}

TEST_F(PathConversionCommandsTest, BreakApartMakesOneShapePerSubpathAtEveryWeight)
{
    // With a single subpath there is nothing to split, so this shape is selected only to show that
    // it is passed over.
    const auto single = addPath(squarePath(1, 10, {0, 40}));
    const auto source = addPath(squarePath(3), {-1, 0}, {2, 0}, 5);
    open();
    document.undo->removeAllActions();
    // Copies, so the expected subpaths survive the command changing source.
    std::map<Weight, PathGeometry> before;
    for (const Weight weight : {Weight::ultralight, Weight::regular, Weight::black})
        before[weight] = pathAt(*source, weight);
    select({single->id(), source->id()});
    ASSERT_TRUE(commands().canBreakApartSelectedPaths());

    asOneEvent([&] { commands().breakApartSelectedPaths(); });

    EXPECT_EQ(document.undo->undoActionName(), "Break Apart Paths");
    EXPECT_EQ(pathAt(*single, Weight::regular).subpaths.size(), 1u);
    std::vector<std::shared_ptr<ShapeModel>> pieces;
    for (const auto& shape : controller().shapes()->all()) {
        if (shape != single && shape != source)
            pieces.push_back(shape);
    }
    ASSERT_EQ(pieces.size(), 2u);
    // The source keeps its first subpath, and the pieces take the second and third in rising
    // zOrder, at each weight.
    std::ranges::sort(pieces, {}, [](const auto& shape) { return shape->zOrder(); });
    for (const Weight weight : {Weight::ultralight, Weight::regular, Weight::black}) {
        EXPECT_EQ(pathAt(*source, weight).subpaths, std::vector {before[weight].subpaths[0]});
        EXPECT_EQ(pathAt(*pieces[0], weight).subpaths, std::vector {before[weight].subpaths[1]});
        EXPECT_EQ(pathAt(*pieces[1], weight).subpaths, std::vector {before[weight].subpaths[2]});
    }
    EXPECT_EQ(engine().selection().selectedItems().size(), 3u);
    select({single->id()});
    EXPECT_FALSE(commands().canBreakApartSelectedPaths());
}

} // namespace
} // namespace OrvaneAppKit
