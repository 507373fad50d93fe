/*
 * Drives ClipboardCommands against a document built by the test fixture and checks the models,
 * stacking order, undo names and selection that result. A typical test adds models, calls open(),
 * selects by identifier, copies to an in-memory pasteboard, snapshots the existing objects and
 * pastes, so that the pasted ones are found by difference. Other tests write an archive or raw
 * strings to the pasteboard directly, which lets them reach payloads that a copied selection would
 * not give. Destination rules are tested by entering editing scopes and by locking or hiding
 * containers before the command runs. The last test needs no document and checks how strings are
 * recognised as SVG.
 */
#include "KQFile/ModelSubtreeArchive.h"
#include "OrvaneAppKit/Commands/ClipboardCommands.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"
#include "OrvaneAppKit/StructureCommands/LayerCommands.h"
#include "platform/graphics/Image.h"
#include "platform/ui/PasteboardType.h"

#include <algorithm>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::ShapeModel;
using platform::Rect;
using Testing::EditCommandTest;
using Testing::modelSnapshot;

class ClipboardCommandsTest : public EditCommandTest {
protected:
    // Held by the fixture and passed to the commands explicitly, so copies made here do not go
    // through the general pasteboard, which the duplicate test expects to find empty.
    platform::MemoryPasteboard pasteboard;

    // Builds a new command object per call. Whatever has to last from one command to the next,
    // such as the transform to repeat, must therefore live in the view model or the engine and not
    // in ClipboardCommands.
    ClipboardCommands commands() { return ClipboardCommands(*viewModel); }

    // The shapes created since the snapshot of identifiers was taken.
    std::vector<std::shared_ptr<ShapeModel>> newShapes(const std::vector<std::shared_ptr<ShapeModel>>& old)
    {
        // Shapes are compared by pointer, not by value, so a pasted copy with the same geometry as
        // its source still counts as new. The snapshot must be taken right before the command
        // under test, or shapes from an earlier paste are counted too.
        std::vector<std::shared_ptr<ShapeModel>> created;
        for (const auto& shape : controller().shapes()->all()) {
            if (std::ranges::find(old, shape) == old.end())
                created.push_back(shape);
        }
        // Sorting from bottom to top gives the tests stable indexes: created[0] is the lowest new
        // shape whatever order the controller lists them in.
        std::ranges::sort(created, [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); });
        return created;
    }

    // Archives the given models without going through the selection or copySelection. Every model
    // is entered both as an object and as a root, so each one is pasted in its own right and none
    // is treated as the child of another.
    void copyModels(const std::vector<std::shared_ptr<KQFile::ModelObjectCoding>>& models)
    {
        KQFile::ModelSubtreeArchive::Objects objects;
        std::unordered_set<KQFile::ModelID> roots;
        for (const auto& model : models) {
            objects.emplace(model->id(), model);
            roots.insert(model->id());
        }
        pasteboard.setData(
            ClipboardCommands::nativeTypeName(), *KQFile::ModelSubtreeArchive::encode(objects, roots));
    }
};

TEST_F(ClipboardCommandsTest, CopyWritesNativeSVGPDFAndPNGAndNothingWithoutASelection)
{
    const auto shape = addShape(Rect::make(0, 0, 10, 10));
    open();
    // A marker of a type that copying does not write. If copying with an empty selection cleared
    // or rewrote the pasteboard, the marker would be gone.
    pasteboard.setString(std::string(platform::PasteboardType::utf8PlainText), "kept");
    commands().copySelection(pasteboard);
    EXPECT_EQ(pasteboard.string(platform::PasteboardType::utf8PlainText), "kept") << "nothing selected";
    EXPECT_FALSE(commands().canCopyToClipboard());

    select({shape->id()});
    commands().copySelection(pasteboard);
    ASSERT_EQ(pasteboard.pasteboardItems().size(), 1u);
    // The vector comparison fixes the order as well as the set of types, with the native archive
    // first. It also shows that a real copy replaces the old contents, since the plain text marker
    // is no longer listed.
    EXPECT_EQ(pasteboard.types(),
        (std::vector<std::string> {ClipboardCommands::nativeTypeName(),
            std::string(platform::PasteboardType::svg), std::string(platform::PasteboardType::pdf),
            std::string(platform::PasteboardType::png)}));
    // The picture for programs that take only images, at twice the shape's size.
    const auto png = pasteboard.data(platform::PasteboardType::png);
    ASSERT_TRUE(png);
    const auto picture = platform::Image::decode(*png);
    ASSERT_TRUE(picture);
    // The 10 by 10 shape at double size gives 20 by 20 pixels. The check is a lower bound, so a
    // margin around the picture does not fail it.
    EXPECT_GE(picture->width(), 20);
    EXPECT_GE(picture->height(), 20);
    const auto svg = pasteboard.string(platform::PasteboardType::svg);
    ASSERT_TRUE(svg);
    EXPECT_NE(svg->find("<svg"), std::string::npos);
    EXPECT_EQ(platform::stringView(*pasteboard.data(platform::PasteboardType::pdf)).substr(0, 5), "%PDF-");
    // The same item also offers SVG, PDF and PNG, yet the native archive is the one reported.
    EXPECT_EQ(commands().pasteAvailability(pasteboard), PasteAvailability::native);
}

// Pasted roots are renumbered from the next free z-order while keeping their relative order. The
// sources have 7, 2 and 5, so b, c and a become 40, 41 and 42.
TEST_F(ClipboardCommandsTest, PastedRootsStackOnTopByTheirArchivedOrder)
{
    const auto a = addShape(Rect::make(0, 0, 4, 4), 7);
    const auto b = addShape(Rect::make(10, 0, 4, 4), 2);
    const auto c = addShape(Rect::make(20, 0, 4, 4), 5);
    // Not selected and so not copied. Its z-order of 39 puts the next free position at 40, far
    // from the copied values, so a paste that kept the archived numbers would show.
    addShape(Rect::make(40, 0, 4, 4), 39);
    open();
    const auto old = controller().shapes()->all();
    select({a->id(), b->id(), c->id()});
    commands().copySelection(pasteboard);
    ASSERT_EQ(controller().nextTopZOrder(), 40);
    asOneEvent([&] { EXPECT_TRUE(commands().paste(PastePlacement::inPlace(), {}, pasteboard)); });

    EXPECT_EQ(document.undo->undoActionName(), "Paste in Place");
    const auto created = newShapes(old);
    ASSERT_EQ(created.size(), 3u);
    EXPECT_EQ(created[0]->zOrder(), 40);
    EXPECT_EQ(created[0]->geometry(), b->geometry()) << "archived 2";
    EXPECT_EQ(created[1]->geometry(), c->geometry()) << "archived 5";
    EXPECT_EQ(created[2]->geometry(), a->geometry()) << "archived 7";
    EXPECT_EQ(created[2]->zOrder(), 42);
    for (const auto& shape : created)
        EXPECT_EQ(shape->parentLayerID(), layer->id());
    EXPECT_EQ(viewModel->tools().currentTool(), ToolKind::select);
    EXPECT_EQ(engine().selection().selectedItems().size(), 3u) << "the pasted roots are the selection";
}

// The parent of a pasted root comes from the open editing scope and not from the archive: the
// source shape lies directly on the layer, yet its copies end up in the group and then in the clip
// slot.
TEST_F(ClipboardCommandsTest, PasteGoesIntoTheEditedGroupOrClipSlot)
{
    const auto group = addGroup();
    const auto member
        = addShape(Rect::make(0, 0, 4, 4), 0, [&](ShapeModel& s) { s.setParentGroupID(group->id()); });
    const auto clip = controller().clipMasks()->newObject(
        std::nullopt, [&](OrvaneCore::ClipMaskModel& c) { c.setParentLayerID(layer->id()); });
    // Puts a shape with clip role 0 into the mask. The paste into the mask slot further down is
    // expected to give its shape the same role.
    controller().shapes()->newObject(std::nullopt, [&](ShapeModel& s) {
        s.setGeometry(OrvaneCore::ShapeGeometry::rectangle(Rect::make(0, 0, 8, 8)));
        s.setClipMaskID(clip->id());
        s.setClipRole(0);
    });
    const auto source = addShape(Rect::make(30, 30, 4, 4));
    const auto proxy = controller().proxies()->newObject(
        std::nullopt, [&](OrvaneCore::ProxyModel& p) { p.setParentLayerID(layer->id()); });
    open();
    // Both models are roots of one archive, which is pasted twice. The two pastes differ in the
    // open scope alone.
    copyModels({source, proxy});

    engine().scopes().enterEditingScope(viewModel->items().groupItemsByID()[group->id()]);
    auto old = controller().shapes()->all();
    ASSERT_TRUE(commands().paste(PastePlacement::inPlace(), {}, pasteboard));
    auto created = newShapes(old);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]->parentGroupID(), group->id());
    (void)member;

    // The group scope is left first, so that the clip mask's slot is entered from the top level
    // and the group can no longer be the destination.
    engine().scopes().exitAllEditingScopes();
    const auto clipItem = viewModel->items().clipItemsByID()[clip->id()];
    engine().scopes().enterEditingScope(
        std::dynamic_pointer_cast<KQCanvasCore::ContainerItem>(engine().findItem(clipItem->maskSlotID())));
    ASSERT_TRUE(viewModel->currentClipSlotScope());
    // Taken again because the first paste has already added a shape. With the earlier snapshot,
    // two shapes would count as new here.
    old = controller().shapes()->all();
    const auto oldProxies = controller().proxies()->all();
    ASSERT_TRUE(commands().paste(PastePlacement::inPlace(), {}, pasteboard));
    created = newShapes(old);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]->clipMaskID(), clip->id());
    EXPECT_EQ(created[0]->clipRole(), 0);
    std::shared_ptr<OrvaneCore::ProxyModel> pastedProxy;
    for (const auto& each : controller().proxies()->all()) {
        if (std::ranges::find(oldProxies, each) == oldProxies.end())
            pastedProxy = each;
    }
    // Stays null if the paste added no proxy, and the assertion then stops the test before the
    // pointer is used.
    ASSERT_TRUE(pastedProxy);
    EXPECT_EQ(pastedProxy->parentLayerID(), layer->id()) << "a proxy goes to the clip mask's layer";
}

// A proxy is placed by layer even when a clip slot is being edited. This clip mask has a parent
// group and no parent layer to take over, so the paste has to fall back to the active layer.
TEST_F(ClipboardCommandsTest, PasteIntoTheSlotOfALayerlessClipMaskPutsProxiesOnTheActiveLayer)
{
    const auto group = addGroup();
    const auto clip = controller().clipMasks()->newObject(
        std::nullopt, [&](OrvaneCore::ClipMaskModel& c) { c.setParentGroupID(group->id()); });
    const auto proxy = controller().proxies()->newObject(
        std::nullopt, [&](OrvaneCore::ProxyModel& p) { p.setParentLayerID(layer->id()); });
    open();
    copyModels({proxy});
    const auto clipItem = viewModel->items().clipItemsByID()[clip->id()];
    ASSERT_TRUE(clipItem);
    // Enters the content slot, where the previous test used the mask slot, so both kinds of slot
    // are covered as paste destinations.
    engine().scopes().enterEditingScope(
        std::dynamic_pointer_cast<KQCanvasCore::ContainerItem>(engine().findItem(clipItem->contentSlotID())));
    const auto old = controller().proxies()->all();
    commands().paste(PastePlacement::inPlace(), {}, pasteboard);
    // Guards the loop below, which would pass without checking anything if no proxy had been
    // added.
    ASSERT_EQ(controller().proxies()->count(), old.size() + 1);
    for (const auto& each : controller().proxies()->all()) {
        if (std::ranges::find(old, each) == old.end()) {
            EXPECT_EQ(each->parentLayerID(), layer->id());
        }
    }
}

TEST_F(ClipboardCommandsTest,
    PastedClipMaskGetsNewSlotsAndASelectedChildOfASelectedGroupIsPastedOnceAtTheDestination)
{
    const auto clip = controller().clipMasks()->newObject(
        std::nullopt, [&](OrvaneCore::ClipMaskModel& c) { c.setParentLayerID(layer->id()); });
    const auto group = addGroup();
    const auto child
        = addShape(Rect::make(0, 0, 4, 4), 0, [&](ShapeModel& s) { s.setParentGroupID(group->id()); });
    open();
    // Selects the child together with the group that holds it, so the child could reach the
    // archive by two routes: as part of the group and as a selected item itself.
    select({clip->id(), group->id(), child->id()});
    commands().copySelection(pasteboard);
    const auto oldClips = controller().clipMasks()->all();
    const auto oldShapes = controller().shapes()->all();
    ASSERT_TRUE(commands().paste(PastePlacement::inPlace(), {}, pasteboard));
    ASSERT_EQ(controller().clipMasks()->count(), 2u);
    for (const auto& each : controller().clipMasks()->all()) {
        if (each == clip)
            continue;
        // The slot identifiers are what scopes are looked up by, as the tests above do with
        // findItem. A copy that kept them would share its slots with the original mask.
        EXPECT_NE(each->maskSlotIDString(), clip->maskSlotIDString());
        EXPECT_NE(each->contentSlotIDString(), clip->contentSlotIDString());
    }
    const auto created = newShapes(oldShapes);
    ASSERT_EQ(created.size(), 1u) << "the child is copied once, as a root";
    EXPECT_EQ(created[0]->parentGroupID(), std::nullopt)
        << "it lands at the destination, not in the pasted group";
    EXPECT_EQ(created[0]->parentLayerID(), layer->id());
}

// The same archive is pasted with both placements and the same target point, so any difference in
// position comes from the placement.
TEST_F(ClipboardCommandsTest, ViewportCenteredPasteCentresAndPasteInPlaceStaysOverTheSource)
{
    const auto shape = addShape(Rect::make(0, 0, 10, 20));
    open();
    select({shape->id()});
    commands().copySelection(pasteboard);
    auto old = controller().shapes()->all();
    asOneEvent([&] { commands().paste(PastePlacement::viewportCentered(), {100, 200}, pasteboard); });
    EXPECT_EQ(document.undo->undoActionName(), "Paste");
    auto created = newShapes(old);
    ASSERT_EQ(created.size(), 1u);
    // The shape is 10 wide and 20 high, so centring it on (100, 200) puts its origin at (100 - 5,
    // 200 - 10) = (95, 190).
    EXPECT_EQ(
        engine().canvasVisualBounds(*viewModel->items().item(created[0]->id())), Rect::make(95, 190, 10, 20));

    old = controller().shapes()->all();
    // The point (100, 200) is passed again but has no effect with this placement: the copy keeps
    // the geometry of its source.
    commands().paste(PastePlacement::inPlace(), {100, 200}, pasteboard);
    created = newShapes(old);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]->geometry(), shape->geometry());
}

// Duplicating a shape and an image together shows three things at once: the shape copy moves by
// (10, 10), the image copy stays where its source is, and one undo removes both.
TEST_F(ClipboardCommandsTest, DuplicateOffsetsRecordsTheRepeatAndUndoesToTheSameModel)
{
    const auto shape = addShape(Rect::make(0, 0, 10, 10));
    const auto image = controller().images()->newObject(std::nullopt, [&](OrvaneCore::ImageModel& i) {
        i.setParentLayerID(layer->id());
        i.setFrame(Rect::make(50, 50, 20, 20));
    });
    open();
    const auto before = modelSnapshot(controller());
    select({shape->id(), image->id()});
    const auto old = controller().shapes()->all();
    asOneEvent([&] { EXPECT_TRUE(commands().duplicateSelection()); });
    EXPECT_EQ(document.undo->undoActionName(), "Duplicate");
    const auto created = newShapes(old);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(
        engine().canvasVisualBounds(*viewModel->items().item(created[0]->id())), Rect::make(10, 10, 10, 10));
    ASSERT_EQ(controller().images()->count(), 2u);
    for (const auto& each : controller().images()->all())
        EXPECT_EQ(each->frame(), Rect::make(50, 50, 20, 20)) << "image items are not moved";
    // The offset is recorded although the image did not move. This record is what a later
    // Transform Again works from, so a duplicate that failed to record it would leave nothing to
    // repeat.
    EXPECT_EQ(engine().lastRecordedTransform(), KQCanvasCore::RecordedTransform::translate({10, 10}, true));
    EXPECT_TRUE(commands().canTransformAgain());
    EXPECT_TRUE(platform::Pasteboard::general().pasteboardItems().empty())
        << "the general pasteboard is untouched";

    // A single undo must bring back the whole earlier model. If the copying and the offset were
    // separate steps, the snapshots would still differ here.
    document.undo->undo();
    EXPECT_EQ(modelSnapshot(controller()), before);
}

// Repeating a duplicate makes another copy and does not just move the last one. The source is at
// (0, 0), the first copy at (10, 10) and the repeated one at (20, 20).
TEST_F(ClipboardCommandsTest, TransformAgainRepeatsTheDuplicate)
{
    const auto shape = addShape(Rect::make(0, 0, 10, 10));
    open();
    select({shape->id()});
    // Taken before both commands, so the two copies are found together. The later one stacks
    // higher and is therefore created[1].
    const auto old = controller().shapes()->all();
    commands().duplicateSelection();
    asOneEvent([&] { commands().transformAgain(); });
    EXPECT_EQ(document.undo->undoActionName(), "Transform Again");
    const auto created = newShapes(old);
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(
        engine().canvasVisualBounds(*viewModel->items().item(created[1]->id())), Rect::make(20, 20, 10, 10));
}

// Paste in Front and Paste Behind insert the copy next to the selected shape, not at the top of
// the stack. Going in front of the lowest shape and going behind the middle one reach the same
// gap, so both expect the same order.
TEST_F(ClipboardCommandsTest, PasteInFrontAndBehindRestackAgainstTheSelection)
{
    const auto low = addShape(Rect::make(0, 0, 4, 4), 0);
    const auto mid = addShape(Rect::make(10, 0, 4, 4), 1);
    const auto high = addShape(Rect::make(20, 0, 4, 4), 2);
    open();
    select({high->id()});
    commands().copySelection(pasteboard);
    // Describes the stack from bottom to top by bounds. The three shapes have different x
    // positions, so their bounds identify them, and a copy pasted in place shows up as a second
    // entry equal to its source.
    auto zOrders = [&] {
        auto shapes = controller().shapes()->all();
        std::ranges::sort(shapes, [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); });
        std::vector<Rect> order;
        for (const auto& shape : shapes)
            order.push_back(shape->geometry().bounds());
        return order;
    };
    select({low->id()});
    asOneEvent([&] { EXPECT_TRUE(commands().pasteRelative(true, {}, pasteboard)); });
    EXPECT_EQ(document.undo->undoActionName(), "Paste in Front");
    const Rect l = Rect::make(0, 0, 4, 4), m = Rect::make(10, 0, 4, 4), h = Rect::make(20, 0, 4, 4);
    EXPECT_EQ(zOrders(), (std::vector {l, h, m, h}));
    EXPECT_EQ(engine().selection().selectedItems().size(), 1u);

    // Removes the first copy, so that the second paste also starts from three shapes and ends with
    // four.
    document.undo->undo();
    select({mid->id()});
    asOneEvent([&] { EXPECT_TRUE(commands().pasteRelative(false, {}, pasteboard)); });
    EXPECT_EQ(document.undo->undoActionName(), "Paste Behind");
    EXPECT_EQ(zOrders(), (std::vector {l, h, m, h}));

    engine().selection().deselectAll();
    EXPECT_TRUE(commands().pasteRelative(true, {}, pasteboard)) << "nothing selected still pastes in place";
}

// Native data that cannot be decoded ends the paste. The SVG in the same item is not used as a
// fallback, and the model stays as it was.
TEST_F(ClipboardCommandsTest, UndecodableNativeDataPastesNothingEvenWithSVGBesideIt)
{
    addShape(Rect::make(0, 0, 4, 4));
    open();
    platform::PasteboardItem item;
    item.setString(ClipboardCommands::nativeTypeName(), "not an archive");
    item.setString(std::string(platform::PasteboardType::svg), "<svg xmlns='http://www.w3.org/2000/svg'/>");
    pasteboard.writeObjects({item});
    const auto before = modelSnapshot(controller());
    EXPECT_FALSE(commands().paste(PastePlacement::inPlace(), {}, pasteboard));
    EXPECT_EQ(modelSnapshot(controller()), before);
    // The failed paste must not leave a change group open, or later edits would be held inside it.
    EXPECT_EQ(controller().changeGroupDepth(), 0);
}

TEST_F(ClipboardCommandsTest, CutCopiesThenDeletesAsOneStep)
{
    const auto shape = addShape(Rect::make(0, 0, 4, 4));
    open();
    const auto before = modelSnapshot(controller());
    select({shape->id()});
    asOneEvent([&] { commands().cutSelection(pasteboard); });
    EXPECT_EQ(document.undo->undoActionName(), "Cut");
    // Both halves of the cut are checked before the undo: the shape has left the model and its
    // archive is on the pasteboard.
    EXPECT_FALSE(controller().shapes()->objectWithID(shape->id()));
    EXPECT_TRUE(pasteboard.data(ClipboardCommands::nativeTypeName()));
    document.undo->undo();
    EXPECT_EQ(modelSnapshot(controller()), before);
}

TEST_F(ClipboardCommandsTest, LockedLayerTakesNoPaste)
{
    const auto shape = addShape(Rect::make(0, 0, 4, 4));
    open();
    select({shape->id()});
    commands().copySelection(pasteboard);
    // Locked after the copy, so the pasteboard does hold a shape and the refusal can come from the
    // destination alone.
    layer->setLocked(true);
    EXPECT_FALSE(commands().paste(PastePlacement::inPlace(), {}, pasteboard));
    EXPECT_FALSE(commands().duplicateSelection());
    EXPECT_EQ(controller().shapes()->count(), 1u);
}

// A layer's lock counts while no scope is open. Once a group is being edited, the group's own
// visibility decides, although its layer is still locked.
TEST_F(ClipboardCommandsTest, InsideAnEditingScopeOnlyTheScopesVisibilityDecidesWhetherItemsMayBeAdded)
{
    const auto group = addGroup();
    const auto inside
        = addShape(Rect::make(0, 0, 4, 4), 0, [&](ShapeModel& s) { s.setParentGroupID(group->id()); });
    open();
    select({inside->id()});
    commands().copySelection(pasteboard);
    layer->setLocked(true);
    EXPECT_FALSE(commands().canAddItems()) << "outside a scope the locked layer refuses";

    engine().scopes().enterEditingScope(viewModel->items().groupItemsByID()[group->id()]);
    EXPECT_TRUE(commands().canAddItems()) << "the scope's content is shown";
    // LayerCommands has to give the same answer as the clipboard commands in both states, so a
    // change to the rule in one must be matched in the other.
    EXPECT_TRUE(LayerCommands(*viewModel).canAddItems());
    EXPECT_TRUE(commands().paste(PastePlacement::inPlace(), {}, pasteboard));
    EXPECT_EQ(controller().shapes()->count(), 2u);

    // The scope stays open while its group is hidden, so the answer has to follow the current
    // visibility and not the state on entry.
    group->setVisible(false);
    EXPECT_FALSE(commands().canAddItems()) << "the scope's content is hidden";
    EXPECT_FALSE(LayerCommands(*viewModel).canAddItems());
}

TEST_F(ClipboardCommandsTest, SelectAllInAGroupSelectsOnlyItsChildren)
{
    const auto group = addGroup();
    const auto inside
        = addShape(Rect::make(0, 0, 4, 4), 0, [&](ShapeModel& s) { s.setParentGroupID(group->id()); });
    const auto outside = addShape(Rect::make(10, 0, 4, 4));
    open();
    commands().selectAllInScope();
    // The shape inside the group is not counted separately: at the top level it is represented by
    // its group.
    EXPECT_EQ(engine().selection().selectedItems().size(), 2u) << "the group and the outside shape";
    engine().scopes().enterEditingScope(viewModel->items().groupItemsByID()[group->id()]);
    commands().selectAllInScope();
    EXPECT_EQ(engine().selection().selectedItems(),
        KQCanvasCore::LayoutItems {viewModel->items().item(inside->id())});
    (void)outside;
}

TEST(CanvasClipboardTest, StringsCountAsSVGOnlyWhenTheyStartWithMarkupNamingSVGEarly)
{
    struct Case {
        std::string text;
        bool isSVG;
    };
    // Leading white space and an XML declaration are accepted, while text before the first tag is
    // not. In the last case 1 + 1100 characters come before "<svg", which is too late to count
    // although the string starts with "<".
    const std::vector<Case> cases {{"  \n<svg width='1'/>", true}, {"<?xml version='1.0'?><svg/>", true},
        {"hello <svg", false}, {"", false}, {"<" + std::string(1100, 'x') + "<svg", false}};
    for (const auto& each : cases)
        EXPECT_EQ(KQCanvasAppKit::CanvasClipboard::looksLikeSVG(each.text), each.isSVG)
            << each.text.substr(0, 30);
}

} // namespace
} // namespace OrvaneAppKit
