/*
 * Checks copy, cut, paste and duplicate while a path is being edited, when the commands act on
 * subpaths instead of whole objects. The fixture puts a path into the document, opens it and
 * enters its item, and the tests then select elements and run the commands against a pasteboard in
 * memory. Results are read from the model, and in places from the item on the canvas and the undo
 * stack as well, since all of them have to agree.
 */
#include "KQFile/ModelSubtreeArchive.h"
#include "OrvaneAppKit/Commands/ClipboardCommands.h"
#include "OrvaneAppKit/Commands/SubpathClipboard.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"
#include "OrvaneCore/Package/OrvaneModelController.h"

namespace OrvaneAppKit {
namespace {

using KQCanvasPaths::PathGeometry;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using platform::Rect;
using Testing::EditCommandTest;
using Testing::modelSnapshot;

// The squares are 10 wide and start every 20, so they never touch and each one is a subpath of its
// own.
PathGeometry squares(int count)
{
    PathGeometry path;
    for (int index = 0; index < count; ++index) {
        const auto square = ShapeGeometry::rectangle(Rect::make(index * 20.0, 0, 10, 10))
                                .asEditablePath(OrvaneCore::CornerStyle::circular);
        path.subpaths.push_back(square->as<PathGeometry>()->subpaths.front());
    }
    return path;
}

class SubpathClipboardTest : public EditCommandTest {
protected:
    platform::MemoryPasteboard pasteboard;
    std::shared_ptr<ShapeModel> shape;
    std::shared_ptr<ShapeItem> host;

    // Order matters: the shape is added before the document opens, its item is looked up in the
    // view model that opening provides, and only then can that item be entered for editing. The
    // small rectangle is a placeholder whose geometry is replaced by the squares.
    void editPath(int subpaths)
    {
        shape = addShape(Rect::make(0, 0, 1, 1), 0,
            [&](ShapeModel& s) { s.setGeometry(ShapeGeometry::path(squares(subpaths))); });
        open();
        host = viewModel->items().item(*shape);
        engine().selection().enterElementHost(host);
    }
    // Takes identifiers of subpaths and of nodes alike; each is paired with the item being edited.
    // The new selection replaces the old one.
    void selectElements(const std::vector<platform::UUID>& elements)
    {
        std::vector<KQCanvasCore::SelectionID> ids;
        for (const auto& element : elements)
            ids.push_back(KQCanvasCore::SelectionID::makeElement(host->id(), element));
        engine().selection().select(ids, false);
    }
    // Returns a copy read from the model at each call, so a value taken before a command can be
    // compared with the path after it.
    PathGeometry modelPath() { return *shape->geometry().as<PathGeometry>(); }
    ClipboardCommands commands() { return ClipboardCommands(*viewModel); }
};

TEST_F(SubpathClipboardTest, OneSelectedNodeCopiesItsWholeSubpathOnly)
{
    editPath(2);
    // A single node of the second square stands for its whole subpath; the first square must not
    // come along.
    selectElements({modelPath().subpaths[1].nodes[2].id});
    EXPECT_EQ(
        SubpathClipboard(*viewModel).selectedSubpathIDs(*host), std::vector {modelPath().subpaths[1].id});
    ASSERT_TRUE(commands().canCopyToClipboard());
    commands().copySelection(pasteboard);
    EXPECT_EQ(pasteboard.types(), std::vector {ClipboardCommands::nativeTypeName()}) << "no SVG or PDF";
    const auto decoded
        = KQFile::ModelSubtreeArchive::decode(*pasteboard.data(ClipboardCommands::nativeTypeName()));
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), 1u);
    // Rebuilds the copied shape from the archived fields alone, outside any document, to show that
    // the pasteboard carries a complete shape holding just the one subpath.
    ShapeModel copy((*decoded)[0].id);
    ASSERT_TRUE(copy.decode((*decoded)[0].fields));
    ASSERT_TRUE(copy.geometry().as<PathGeometry>());
    EXPECT_EQ(copy.geometry().as<PathGeometry>()->subpaths, std::vector {modelPath().subpaths[1]});
}

TEST_F(SubpathClipboardTest, CuttingSomeSubpathsKeepsTheRestAndCuttingAllDeletesTheShape)
{
    editPath(3);
    const auto kept = modelPath().subpaths[1];
    // The first subpath is chosen by its own identifier and the third through one of its nodes;
    // both count as selected and the middle one remains.
    selectElements({modelPath().subpaths[0].id, modelPath().subpaths[2].nodes[0].id});
    commands().cutSelection(pasteboard);
    EXPECT_EQ(modelPath().subpaths, std::vector {kept});
    // The item on the canvas must follow the model, or editing would go on with subpaths that are
    // gone.
    EXPECT_EQ(host->editablePathGeometry()->subpaths.size(), 1u);
    EXPECT_TRUE(engine().selection().selectedSelectionIDs().empty());
    EXPECT_EQ(engine().selection().activeElementHost(), host) << "still editing the path";

    // This is the last subpath. A path without any would be an empty shape, so the shape itself is
    // deleted, editing ends and the undo step is named after the deletion.
    selectElements({kept.id});
    asOneEvent([&] { commands().cutSelection(pasteboard); });
    EXPECT_FALSE(controller().shapes()->objectWithID(shape->id()));
    EXPECT_FALSE(engine().selection().activeElementHost());
    EXPECT_EQ(document.undo->undoActionName(), "Delete");
}

TEST_F(SubpathClipboardTest, PastingAShapeIntoTheEditedPathAddsItsOutlineWithFreshIdentifiers)
{
    const auto rectangle = addShape(Rect::make(100, 100, 10, 10));
    editPath(1);
    // Encodes the rectangle directly, as if it had been copied as an object, because the selection
    // is already inside the path.
    KQFile::ModelSubtreeArchive::Objects objects {{rectangle->id(), rectangle}};
    pasteboard.setData(ClipboardCommands::nativeTypeName(),
        *KQFile::ModelSubtreeArchive::encode(objects, {rectangle->id()}));
    // Taken after the setup, so that undoing must bring back exactly the state before the paste.
    const auto before = modelSnapshot(controller());
    const auto shapeCount = controller().shapes()->count();

    asOneEvent([&] { EXPECT_TRUE(commands().paste(PastePlacement::inPlace(), {}, pasteboard)); });
    EXPECT_EQ(document.undo->undoActionName(), "Paste in Place");
    EXPECT_EQ(controller().shapes()->count(), shapeCount) << "no object was pasted";
    ASSERT_EQ(modelPath().subpaths.size(), 2u);
    const auto added = modelPath().subpaths[1];
    // Pasting in place keeps the position: the outline still spans 100 to 110 both ways, though it
    // now belongs to another shape.
    EXPECT_EQ(ShapeGeometry::path(PathGeometry {{added}}).bounds(), Rect::make(100, 100, 10, 10));
    EXPECT_NE(added.id, modelPath().subpaths[0].id);
    EXPECT_EQ(host->editablePathGeometry()->subpaths.size(), 2u);
    // The new subpath alone is selected afterwards, as an element of the edited path.
    EXPECT_EQ(engine().selection().selectedSelectionIDs(),
        std::vector {KQCanvasCore::SelectionID::makeElement(host->id(), added.id)});

    // One undo has to take back the whole paste.
    document.undo->undo();
    EXPECT_EQ(modelSnapshot(controller()), before);
}

// Subpaths that would pass what the document may hold are refused, once, with the figures, and
// nothing changes.
TEST_F(SubpathClipboardTest, SubpathsPastTheContentBudgetAreRefusedWithTheFigures)
{
    const auto copied = [](int subpaths) {
        // The large shape is built in a separate model, so its subpaths count towards the document
        // only when they are pasted.
        auto other = OrvaneCore::OrvaneModelController::create();
        const auto big = other->shapes()->newObject(std::nullopt,
            [&](ShapeModel& made) { made.setGeometry(ShapeGeometry::path(squares(subpaths))); });
        KQFile::ModelSubtreeArchive::Objects objects {{big->id(), big}};
        return *KQFile::ModelSubtreeArchive::encode(objects, {big->id()});
    };
    editPath(1);
    std::vector<std::string> warnings;
    const auto observer = viewModel->warningsRaised().connect([&](const std::vector<OrvaneWarning>& list) {
        for (const auto& warning : list)
            warnings.push_back(warning.title + ": " + warning.detail);
    });
    const auto before = modelSnapshot(controller());
    // The pasted 20,000 would be within the limit by themselves; the one subpath already in the
    // path brings the total to 20,001.
    pasteboard.setData(ClipboardCommands::nativeTypeName(), copied(20'000));
    asOneEvent([&] { EXPECT_FALSE(commands().paste(PastePlacement::inPlace(), {}, pasteboard)); });
    // Comparing the whole list also proves that the warning was raised only once.
    EXPECT_EQ(warnings,
        std::vector<std::string> {"The artwork couldn\u2019t be pasted: It is too complex: with what the "
                                  "document holds, its outlines have 20,001 subpaths, more than the 20,000 a "
                                  "document may hold."});
    EXPECT_EQ(modelSnapshot(controller()), before);
}

TEST_F(SubpathClipboardTest, DuplicateWhileEditingAPathAddsTheSubpathsWithoutAnOffset)
{
    editPath(1);
    const auto original = modelPath().subpaths[0];
    selectElements({original.id});
    const auto shapeCount = controller().shapes()->count();
    asOneEvent([&] { EXPECT_TRUE(commands().duplicateSelection()); });
    EXPECT_EQ(document.undo->undoActionName(), "Duplicate");
    EXPECT_EQ(controller().shapes()->count(), shapeCount);
    ASSERT_EQ(modelPath().subpaths.size(), 2u);
    // Equal bounds mean that the copy lies exactly over the original.
    EXPECT_EQ(ShapeGeometry::path(PathGeometry {{modelPath().subpaths[1]}}).bounds(),
        ShapeGeometry::path(PathGeometry {{original}}).bounds());
}

TEST_F(SubpathClipboardTest, AGroupPastedWhileEditingAPathIsPastedAsAnObject)
{
    const auto group = addGroup();
    editPath(1);
    KQFile::ModelSubtreeArchive::Objects objects {{group->id(), group}};
    pasteboard.setData(
        ClipboardCommands::nativeTypeName(), *KQFile::ModelSubtreeArchive::encode(objects, {group->id()}));
    // A group has no outline to add to the path, so the paste falls back to objects: the groups go
    // from one to two and the path keeps its single subpath.
    EXPECT_TRUE(commands().paste(PastePlacement::inPlace(), {}, pasteboard));
    EXPECT_EQ(controller().groups()->count(), 2u);
    EXPECT_EQ(modelPath().subpaths.size(), 1u);
}

} // namespace
} // namespace OrvaneAppKit
