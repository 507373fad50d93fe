/*
 * Sends presses, drags and releases to the layout engine with the text tool current, then checks
 * what reached the document, the canvas and the undo stack. The fixture joins an engine, a context
 * factory and a view model around one test document. A test usually presses on the canvas, picks
 * up the item being typed into with editedText(), inserts characters and ends text editing. Only
 * after editing ends does a new text count among the document's shapes, so texts() is read after
 * that step. Undo groups are opened and closed by the tests themselves, around the whole gesture.
 */
#include "OrvaneAppKit/CanvasItems/OrvaneGroupItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/Interaction/OrvaneEventContextFactory.h"
#include "OrvaneAppKit/Interaction/OrvaneTextTool.h"
#include "OrvaneAppKit/ViewModel/EditSelectionTitle.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/text/tests/TestFonts.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::TextGeometry;
using OrvaneCore::Weight;

// Members are initialised in the order they are declared, and the constructor body runs after all
// of them, so it can already use the engine, the factory and the filled document.
class OrvaneTextToolTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so that the shared font database is set to the
    // test fonts before any text is laid out. The caret and frame checks depend on measured text.
    static void SetUpTestSuite()
    {
        (void)platform::FontDatabase::useConfigurationFileForShared(platform::testFontConfiguration());
    }

    OrvaneTextToolTest()
    {
        OrvaneViewModel::Services services;
        services.engine = engine;
        services.contextFactory = factory;
        services.preferences = std::make_shared<FixedCanvasPreferences>(CanvasPreferenceValues {});
        viewModel = OrvaneViewModel::make(document.controller, services);
        // The factory goes into the services before the view model exists, so it can only be given
        // the view model here, after make() has returned.
        factory->setViewModel(viewModel);
        viewModel->tools().setCurrentTool(ToolKind::text);
        // Drops whatever the setup registered. Tests that read undoActionName() or expect
        // canUndo() to be false would otherwise see steps they did not make.
        document.undo->removeAllActions();
    }

    // Puts a text straight into the document, in the skeleton's layer, without going through the
    // tool. Tests use it for texts that have to exist before the first press.
    std::shared_ptr<ShapeModel> addText(const std::string& string, platform::Point baseline)
    {
        TextGeometry text;
        text.string = string;
        text.fontSize = 40;
        text.baseline = baseline;
        return document.controller->shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
            shape.setGeometry(ShapeGeometry::text(text));
            shape.setParentLayerID(skeleton.layer->id());
        });
    }

    // Filters by the kind of geometry, so paths, rectangles and other shapes are left out. The
    // result holds the same shared pointers as the document, which lets tests compare models by
    // identity.
    std::vector<std::shared_ptr<ShapeModel>> texts() const
    {
        std::vector<std::shared_ptr<ShapeModel>> found;
        for (const auto& shape : document.controller->shapes()->all()) {
            if (shape->geometry().as<TextGeometry>())
                found.push_back(shape);
        }
        return found;
    }

    // Null when nothing is being edited, and also when the active editor is some other kind of
    // item, so callers assert the result before using it.
    std::shared_ptr<OrvaneTextItem> editedText() const
    {
        return std::dynamic_pointer_cast<OrvaneTextItem>(engine->textEditing().activeTextEditor());
    }

    // The shape has to be a text, because the result of as() is dereferenced without a check. The
    // geometry is kept in a local so that it outlives the look into it.
    static std::string stringAt(const ShapeModel& shape, Weight weight)
    {
        const ShapeGeometry geometry = shape.geometry(weight);
        return geometry.as<TextGeometry>()->string;
    }

    // Has to stay the first member: the skeleton is filled through its controller and the undo
    // reference is bound to its manager.
    Testing::TestDocument document;
    OrvaneCore::SampleSymbol::Skeleton skeleton
        = OrvaneCore::SampleSymbol::populateEmpty(*document.controller, "s");
    std::shared_ptr<OrvaneLayoutEngine> engine = std::make_shared<OrvaneLayoutEngine>();
    std::shared_ptr<OrvaneEventContextFactory> factory = std::make_shared<OrvaneEventContextFactory>();
    std::shared_ptr<OrvaneViewModel> viewModel;
    platform::UndoManager& undo = *document.undo;
};

// Follows one new text from press to commit, then through undo and redo. Until the commit the text
// is a provisional item in the default layer; afterwards a shape in the skeleton's layer stands
// for it, shown by another item.
TEST_F(OrvaneTextToolTest, AClickOnEmptyCanvasMakesATextThatCommitsAsOneAddTextStep)
{
    const auto below = addText("Below", {300, 300});
    // The default layer is drawn above the document's layers; a new text stacks on top of it too.
    const auto loose = std::make_shared<ShapeModel>(KQFile::ModelID::random(ShapeModel::modelType()));
    // This model is not created through the document's shapes, so texts() does not count it. It
    // borrows a geometry only to have something to show.
    loose->setGeometry(below->geometry());
    const auto onTop = std::make_shared<OrvaneTextItem>(loose, engine->defaultLayer()->id(), Weight::regular);
    onTop->setZIndex(5);
    engine->add({onTop});

    // The group stays open from the press until editing has ended, so the single undo() further
    // down takes back everything the gesture registered.
    undo.beginUndoGrouping();
    engine->mouseDown({100, 200}, {}, 1);
    const auto text = editedText();
    ASSERT_TRUE(text) << "the press starts typing into a new text";
    EXPECT_TRUE(text->isProvisional());
    EXPECT_TRUE(text->isFreshCreation());
    EXPECT_DOUBLE_EQ(text->frame().origin.x, 100);
    // A text without characters still has a frame one unit wide, starting at the pressed x of 100.
    EXPECT_DOUBLE_EQ(text->frame().size.width, 1);
    EXPECT_EQ(text->textGeometry(Weight::regular).baseline, (platform::Point {100, 200}));
    EXPECT_EQ(text->parentContainerID(), engine->defaultLayer()->id());
    // One above the highest item there: 5 + 1 = 6.
    EXPECT_EQ(text->zIndex(), 6);
    engine->mouseUp({100, 200}, {});
    EXPECT_EQ(editedText(), text) << "releasing keeps the text in editing";

    engine->remove({onTop});
    text->insertText("Hi", std::nullopt);
    engine->textEditing().endTextEditing();
    undo.endUndoGrouping();

    EXPECT_EQ(undo.undoActionName(), "Add Text");
    ASSERT_EQ(texts().size(), 2u);
    std::shared_ptr<ShapeModel> added;
    // The new shape is found by being a different object from the earlier one, so the test does
    // not rely on the order in which the document lists its shapes.
    for (const auto& each : texts()) {
        if (each != below)
            added = each;
    }
    ASSERT_TRUE(added);
    EXPECT_EQ(added->parentLayer(), skeleton.layer);
    EXPECT_EQ(added->name(), "Text");
    for (const Weight weight : OrvaneCore::allWeights)
        EXPECT_EQ(stringAt(*added, weight), "Hi");
    // The committed shape has an ID of its own. Looking up the typed item's ID finds nothing,
    // while the added shape's ID leads to the item now on the canvas.
    EXPECT_FALSE(engine->findItem(text->id())) << "the temporary item has left the canvas";
    const auto shown = std::dynamic_pointer_cast<OrvaneTextItem>(viewModel->items().item(added->id()));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->textEngine().attributedString().string(), u"Hi");

    undo.undo();
    // Compares pointers: the earlier text must be the same object as before, not an equal copy.
    EXPECT_EQ(texts(), std::vector {below});
    EXPECT_FALSE(viewModel->items().item(added->id()));
    undo.redo();
    ASSERT_EQ(texts().size(), 2u);
    EXPECT_TRUE(viewModel->items().item(added->id()));
}

// Ranges are written as start and length, so {5, 0} is a caret after the fifth letter and {0, 5}
// is the whole of "Hello". The press fixes the anchor, and the drags that follow select between it
// and the pointer.
TEST_F(OrvaneTextToolTest, APressInTextPlacesTheCaretAndADragSelectsFromIt)
{
    const auto model = addText("Hello", {10, 100});
    const auto item = std::dynamic_pointer_cast<OrvaneTextItem>(viewModel->items().item(model->id()));
    ASSERT_TRUE(item);
    const platform::Rect frame = item->frame();
    const double middle = frame.origin.y + frame.size.height / 2;
    // Half a unit inside the right edge: still within the frame, so the press hits the text, yet
    // close enough to the end for the caret to land at 5.
    const platform::Point end {frame.origin.x + frame.size.width - 0.5, middle};

    undo.beginUndoGrouping();
    engine->mouseDown(end, {}, 1);
    // The press takes up the existing item for editing instead of making a new one.
    ASSERT_EQ(editedText(), item);
    EXPECT_EQ(item->selectedRange(), (platform::TextRange {5, 0}));
    engine->mouseDragged({frame.origin.x + 0.5, middle}, {});
    EXPECT_EQ(item->selectedRange(), (platform::TextRange {0, 5}))
        << "leftwards, from the pointer to the anchor";
    engine->mouseDragged(end, {});
    EXPECT_EQ(item->selectedRange(), (platform::TextRange {5, 0}))
        << "back on the anchor: an empty selection";
    // Selects the word again, since the drag before left the selection empty. With {0, 5} selected
    // at the release, the insertion replaces all five letters instead of adding to them.
    engine->mouseDragged({frame.origin.x + 0.5, middle}, {});
    engine->mouseUp({frame.origin.x + 0.5, middle}, {});

    item->insertText("Bye", std::nullopt);
    engine->textEditing().endTextEditing();
    undo.endUndoGrouping();
    EXPECT_EQ(undo.undoActionName(), "Edit Text");
    for (const Weight weight : OrvaneCore::allWeights)
        EXPECT_EQ(stringAt(*model, weight), "Bye");
    EXPECT_EQ(texts().size(), 1u) << "editing made no new text";

    undo.undo();
    EXPECT_EQ(stringAt(*model, Weight::regular), "Hello");
}

// Calls the tool directly, not through the engine. A release and a drag that no press came before
// must have no effect, and a press on empty canvas with a null creator must start neither a drag
// nor an editor.
TEST_F(OrvaneTextToolTest, WithoutAPressOrACreatorTheToolDoesNothing)
{
    OrvaneTextTool tool(nullptr);
    tool.mouseUp({0, 0}, {}, *engine);
    tool.mouseDragged({10, 10}, {}, *engine);
    tool.mouseDown({500, 500}, {}, 1, *engine);
    EXPECT_FALSE(tool.isDragging());
    EXPECT_FALSE(engine->textEditing().activeTextEditor());
    tool.mouseUp({500, 500}, {}, *engine);
    EXPECT_FALSE(tool.isDragging());
}

// The item count is compared as well as the editor, so a provisional item left on the canvas would
// be noticed even if nobody was editing it.
TEST_F(OrvaneTextToolTest, ALockedLayerGetsNoNewText)
{
    skeleton.layer->setLocked(true);
    const auto before = engine->items().size();
    engine->mouseDown({100, 200}, {}, 1);
    engine->mouseUp({100, 200}, {});
    EXPECT_FALSE(engine->textEditing().activeTextEditor());
    EXPECT_EQ(engine->items().size(), before);
}

// Ending the editing without a character typed takes the provisional item off the canvas and
// registers nothing, so even the closed undo group leaves no step behind.
TEST_F(OrvaneTextToolTest, ANewTextLeftEmptyIsDropped)
{
    const auto before = engine->items().size();
    undo.beginUndoGrouping();
    engine->mouseDown({100, 200}, {}, 1);
    engine->mouseUp({100, 200}, {});
    ASSERT_TRUE(editedText());
    engine->textEditing().endTextEditing();
    undo.endUndoGrouping();
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(engine->items().size(), before);
    EXPECT_FALSE(undo.canUndo()) << "nothing was added, so there is nothing to undo";
}

// Runs a table of selections against their titles. One group, text or path has a title of its own;
// a rectangle, an empty selection and two items together have none, even when both of the two
// would have a title alone.
TEST_F(OrvaneTextToolTest, TheEditCommandIsTitledForTheOneSelectedItem)
{
    const auto text = addText("Hi", {10, 40});
    const auto path = document.controller->shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
        KQCanvasPaths::PathGeometry geometry;
        geometry.subpaths.emplace_back();
        geometry.subpaths[0].id = platform::UUID::random();
        for (const platform::Point point :
            {platform::Point {0, 0}, platform::Point {10, 0}, platform::Point {10, 10}}) {
            KQCanvasPaths::PathNode node;
            node.id = platform::UUID::random();
            node.point = point;
            geometry.subpaths[0].nodes.push_back(node);
        }
        shape.setGeometry(ShapeGeometry::path(geometry));
        shape.setParentLayerID(skeleton.layer->id());
    });
    const auto rectangle = document.controller->shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
        shape.setGeometry(ShapeGeometry::rectangle(platform::Rect::make(50, 50, 10, 10)));
        shape.setParentLayerID(skeleton.layer->id());
    });
    const auto group = document.controller->groups()->newObject(
        std::nullopt, [&](OrvaneCore::GroupModel& model) { model.setParentLayerID(skeleton.layer->id()); });
    // Gives the group a child, so that it is not empty when its title is asked for.
    document.controller->shapes()->newObject(std::nullopt, [&](ShapeModel& shape) {
        shape.setGeometry(ShapeGeometry::rectangle(platform::Rect::make(80, 80, 10, 10)));
        shape.setParentGroupID(group->id());
    });
    const std::vector<std::pair<std::vector<KQFile::ModelID>, std::optional<std::string>>> cases {
        {{group->id()}, "Edit Group Contents"},
        {{}, std::nullopt},
        {{text->id()}, "Edit Text"},
        {{path->id()}, "Edit Path"},
        {{rectangle->id()}, std::nullopt},
        {{text->id(), path->id()}, std::nullopt},
    };
    for (const auto& [ids, title] : cases) {
        KQCanvasCore::LayoutItems items;
        for (const auto& id : ids) {
            items.push_back(viewModel->items().item(id));
            // Stops at an ID without an item on the canvas, before a null pointer could get into
            // the selection.
            ASSERT_TRUE(items.back());
        }
        // The new selection has to replace the old one: the empty case comes right after the group
        // and expects no title.
        engine->selection().select(items, false);
        EXPECT_EQ(editSelectionTitle(*viewModel), title) << ids.size();
    }
}

// No call ends the editing between the two clicks, so it must be the second press that commits "A"
// before it starts the next text.
TEST_F(OrvaneTextToolTest, ClickingElsewhereCommitsTheTextBeingTypedAndStartsAnother)
{
    engine->mouseDown({100, 200}, {}, 1);
    engine->mouseUp({100, 200}, {});
    ASSERT_TRUE(editedText());
    editedText()->insertText("A", std::nullopt);

    engine->mouseDown({400, 500}, {}, 1);
    engine->mouseUp({400, 500}, {});
    const auto second = editedText();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isFreshCreation());
    // The second text is still provisional and is not counted. It becomes the second shape once
    // its own editing ends.
    ASSERT_EQ(texts().size(), 1u) << "the first text is in the document";
    EXPECT_EQ(stringAt(*texts().front(), Weight::regular), "A");

    second->insertText("B", std::nullopt);
    engine->textEditing().endTextEditing();
    ASSERT_EQ(texts().size(), 2u);
}

} // namespace
} // namespace OrvaneAppKit
