/*
 * Runs a document window's menu commands by their action names and checks the effect on the
 * selection, the model, the undo names and the small displays over the canvas. Tests select
 * through the engine, let the window settle, ask whether a command is enabled, choose it, and then
 * read the model back. Each choice is wrapped in one undo group, which is why a single undo() is
 * expected to take back a whole command. The second fixture builds on the first and adds handles
 * to two shapes, so that tests can select them by name.
 */
#include "ui/UiTestDriver.h"

#include "OrvaneAppKit/Application/CanvasContextMenus.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKitWidgets/DocumentWindow/MenuValidation.h"
#include "OrvaneAppKitWidgets/DocumentWindow/tests/WindowTestSupport.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Pasteboard.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKitWidgets;
using OrvaneAppKitWidgets::Testing::WindowFixture;

// The two pasteboards are separate objects held by the fixture, so a test can tell which of them a
// command wrote to, and each test starts with both of its own.
struct EditingWindow : WindowFixture {
    platform::MemoryPasteboard general;
    platform::MemoryPasteboard style;

    EditingWindow()
    {
        // The explicit reference return type matters: without it the lambda would return by value,
        // and what a command wrote would not reach the member the tests inspect. The capture of
        // this ties both getters to the fixture's address, so the fixture must stay where it was
        // built.
        controller->generalPasteboard = [this]() -> platform::Pasteboard& { return general; };
        controller->stylePasteboard = [this]() -> platform::Pasteboard& { return style; };
        settle();
    }

    // Only asks for validation and performs nothing. The action name doubles as the title, because
    // a yes or no answer does not depend on it; validation() in the later fixture is the one that
    // looks at titles. An empty represented value stands for a menu item that carries no target.
    bool enabled(const char* action, std::any represented = {})
    {
        platform::MenuItem item(action, action);
        item.setRepresentedObject(std::move(represented));
        return controller->validateMenuItem(item);
    }

    // One menu choice, as one undo step, the way a person's click is.
    void choose(const char* action, std::any represented = {})
    {
        // Nothing here checks that the command is enabled, so tests assert that first wherever it
        // matters.
        platform::MenuItem item(action, action);
        item.setRepresentedObject(std::move(represented));
        // The group must be closed before settle(), so that the window catches up with a finished
        // step. Everything the action changes between the two calls is undone together.
        document.undo->beginUndoGrouping();
        controller->performAction(action, &item);
        document.undo->endUndoGrouping();
        settle();
    }

    // Keeps the event loop turning for 300 ms of real time, in slices of at most 20 ms. A plain
    // sleep would not do, as timers and animations advance only while events are processed. Tests
    // that use this rely on a fade being over within that time.
    void waitForFade()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 300)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        settle();
    }

    std::size_t shapeCount() const { return document.controller->shapes()->all().size(); }
    std::size_t groupCount() const { return document.controller->groups()->all().size(); }
    // Counts selected items, not shapes: a selected group counts as one, however many shapes it
    // holds.
    std::size_t selectionCount() const { return viewModel->engine()->selection().selectedItems().size(); }
};

TEST(WindowEditingCommands, SelectAllCopyPasteGroupUngroupAndDeleteGoThroughTheViewModel)
{
    EditingWindow f;
    // Counts are compared with this starting value and not with fixed numbers, so the test does
    // not depend on how many shapes the fixture's document has, provided there are at least two to
    // group.
    const std::size_t shapes = f.shapeCount();
    ASSERT_GE(shapes, 2U);

    for (const char* action : {"copy:", "cut:", "duplicateSelection:", "delete:", "groupSelection:",
             "ungroupSelection:", "deselectAll:", "pasteInPlace:", "paste:"})
        EXPECT_FALSE(f.enabled(action)) << action << " with nothing selected and nothing copied";
    ASSERT_TRUE(f.enabled("selectAll:"));
    f.choose("selectAll:");
    EXPECT_EQ(f.selectionCount(), shapes);
    EXPECT_TRUE(f.enabled("copy:"));
    EXPECT_TRUE(f.enabled("groupSelection:"));
    EXPECT_FALSE(f.enabled("ungroupSelection:"));

    f.choose("copy:");
    EXPECT_TRUE(f.enabled("paste:"));
    EXPECT_TRUE(f.enabled("pasteInPlace:")) << "the canvas's own objects are on the pasteboard";
    f.choose("pasteInPlace:");
    // With two shapes at the start this reads 4 after the paste, with 2 selected, and the undo
    // below brings it back to 2.
    EXPECT_EQ(f.shapeCount(), 2 * shapes);
    EXPECT_EQ(f.selectionCount(), shapes) << "the pasted objects are selected";
    f.document.undo->undo();
    f.settle();
    EXPECT_EQ(f.shapeCount(), shapes);

    // The pasted objects were the selection and the undo took them away, so the originals are
    // selected again before grouping.
    f.choose("selectAll:");
    const std::size_t groups = f.groupCount();
    f.choose("groupSelection:");
    EXPECT_EQ(f.groupCount(), groups + 1);
    EXPECT_EQ(f.selectionCount(), 1U);
    EXPECT_EQ(f.document.undo->undoActionName(), "Group");
    ASSERT_TRUE(f.enabled("ungroupSelection:"));
    // Ungrouping must leave the former members selected, because the duplicate command further
    // down works on that selection without a new Select All.
    f.choose("ungroupSelection:");
    EXPECT_EQ(f.groupCount(), groups);
    EXPECT_EQ(f.selectionCount(), shapes);

    f.choose("duplicateSelection:");
    EXPECT_EQ(f.shapeCount(), 2 * shapes);
    f.choose("delete:");
    EXPECT_EQ(f.shapeCount(), shapes) << "only the duplicates were selected";
    EXPECT_EQ(f.document.undo->undoActionName(), "Delete");

    f.choose("selectAll:");
    ASSERT_TRUE(f.enabled("deselectAll:"));
    f.choose("deselectAll:");
    EXPECT_EQ(f.selectionCount(), 0U);
}

TEST(WindowEditingCommands, ArrangeRestacksTheSelectionAmongItsSiblingsAsOneNamedStep)
{
    EditingWindow f;
    auto& engine = *f.viewModel->engine();
    for (const char* action : {"bringToFront:", "bringForward:", "sendBackward:", "sendToBack:"})
        EXPECT_FALSE(f.enabled(action)) << action << " with nothing selected";
    // This is simply the first entry of the map, so nothing is known about its place in the stack.
    // That is why the test sends it to the back before it starts counting steps.
    const KQCanvasCore::LayoutItemRef first = f.viewModel->items().shapeItemsByID().begin()->second;
    // Asks the engine again on every call. A list kept from before a command would still show the
    // old stacking order.
    const auto siblings = [&] { return engine.children(first->parentContainerID()); };
    ASSERT_GE(siblings().size(), 2U);
    // Index 0 is the back and the highest index is the front. The result is signed because it is a
    // difference of iterators, hence the cast for the last index below.
    const auto position = [&] {
        const auto items = siblings();
        return std::ranges::find(items, first) - items.begin();
    };
    const auto last = static_cast<std::ptrdiff_t>(siblings().size()) - 1;
    engine.selection().select(KQCanvasCore::LayoutItems {first}, false);

    // Each step moves the item, so that each is an undo step of its own.
    if (position() != 0)
        f.choose("sendToBack:");
    ASSERT_EQ(position(), 0);
    // The rows run in order and each expected index builds on the one before. With three siblings
    // the item goes from 0 to 2, 1, 2 and back to 0. Changing the order of the rows means working
    // out the indexes again.
    const struct {
        const char* action;
        const char* name;
        std::ptrdiff_t to;
    } steps[] = {
        {"bringToFront:", "Bring to Front", last},
        {"sendBackward:", "Send Backward", last - 1},
        {"bringForward:", "Bring Forward", last},
        {"sendToBack:", "Send to Back", 0},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(f.enabled(step.action)) << step.action;
        f.choose(step.action);
        EXPECT_EQ(position(), step.to) << step.action;
        EXPECT_EQ(f.document.undo->undoActionName(), step.name);
    }
    // Takes back only the last row of the table, so the item returns to the front, where Bring
    // Forward had left it.
    f.document.undo->undo();
    f.settle();
    EXPECT_EQ(position(), last) << "undoing Send to Back";
}

TEST(WindowEditingCommands, CopyStyleNeedsOneShapeAndPasteStyleFollowsTheStylePasteboard)
{
    EditingWindow f;
    auto& engine = *f.viewModel->engine();
    EXPECT_FALSE(f.enabled("copyStyle:"));
    EXPECT_FALSE(f.enabled("pasteStyle:"));
    const auto first = f.viewModel->items().shapeItemsByID().begin()->second;
    engine.selection().select(KQCanvasCore::LayoutItems {first}, false);
    ASSERT_TRUE(f.enabled("copyStyle:"));
    f.choose("copyStyle:");
    EXPECT_TRUE(f.general.types().empty()) << "the style goes to its own pasteboard";
    EXPECT_FALSE(f.style.types().empty());

    // Copying needs a single source, but pasting may have many targets: Paste Style depends on the
    // style pasteboard filled above and stays enabled with everything selected.
    f.choose("selectAll:");
    EXPECT_FALSE(f.enabled("copyStyle:")) << "several shapes have no one style";
    ASSERT_TRUE(f.enabled("pasteStyle:"));
    f.choose("pasteStyle:");
    EXPECT_EQ(f.document.undo->undoActionName(), "Paste Style");
}

TEST(WindowEditingCommands, ProxyItemsAreEnabledOnlyForTargetsThatDoNotLeadBack)
{
    EditingWindow f;
    ASSERT_FALSE(f.viewModel->canInsertProxy(*f.variant));
    EXPECT_FALSE(f.enabled("insertProxyOfVariant:", f.variant)) << "a symbol cannot show itself";
    EXPECT_FALSE(f.enabled("insertProxyOfVariant:")) << "an item without its variant";

    // The proxy goes into the active alternate, so the new variant must not have become the active
    // one, or it would be asked to show itself. The assertion on the active alternate's parent
    // pins this down.
    const auto other = f.viewModel->addVariant(OrvaneViewModel::NewVariantKind::blank, false);
    f.settle();
    ASSERT_EQ(f.viewModel->activeAlternate()->parentVariant(), f.variant);
    ASSERT_TRUE(f.enabled("insertProxyOfVariant:", other));
    f.choose("insertProxyOfVariant:", other);
    EXPECT_EQ(f.document.controller->proxies()->all().size(), 1U);
    EXPECT_EQ(f.document.undo->undoActionName(), "Insert Proxy");
}

TEST(WindowEditingCommands, TheWeightEditDisplayShowsWhileAnUnlinkedShapeIsSelected)
{
    EditingWindow f;
    // isHidden() is used and not isVisible(), because a child of a window that is not on screen is
    // never visible in Qt. isHidden() tells whether the widget itself has been hidden, whatever
    // its window does.
    EXPECT_TRUE(f.controller->weightEditHUD().isHidden());
    EXPECT_TRUE(f.controller->variableHUD().isHidden());
    EXPECT_FALSE(f.enabled("resetPositionAcrossWeights:"));

    const auto item = f.viewModel->items().shapeItemsByID().begin()->second;
    const auto shape = item->model();
    ASSERT_TRUE(shape);
    f.viewModel->engine()->selection().select(KQCanvasCore::LayoutItems {item}, false);
    // The link is broken directly on the model, inside a change group, so this test does not
    // depend on the link switch that the next test covers.
    f.document.controller->performChangeGroup([&] { shape->setLinkGeometryAcrossWeights(false); });
    f.settle();
    f.controller->refreshBottomHUDs();
    EXPECT_FALSE(f.controller->weightEditHUD().isHidden());
    EXPECT_TRUE(f.enabled("resetPositionAcrossWeights:"));

    // Resetting the position also links the geometry again, and the display goes away because its
    // reason, an unlinked shape, is gone.
    f.choose("resetPositionAcrossWeights:");
    EXPECT_TRUE(shape->linkGeometryAcrossWeights());
    f.controller->refreshBottomHUDs();
    EXPECT_TRUE(f.controller->weightEditHUD().isHidden());
}

TEST(WindowEditingCommands, TheLinkSwitchFollowsTheSelectedShapeAndUnlinksIt)
{
    EditingWindow f;
    EXPECT_TRUE(f.controller->linkHUD().isHidden()) << "nothing selected";
    const auto item = f.viewModel->items().shapeItemsByID().begin()->second;
    const auto shape = item->model();
    ASSERT_TRUE(shape);
    ASSERT_TRUE(shape->linkGeometryAcrossWeights());
    f.viewModel->engine()->selection().select(KQCanvasCore::LayoutItems {item}, false);
    f.settle();
    ASSERT_FALSE(f.controller->linkHUD().isHidden());
    // Segment 0 stands for linked and segment 1 for unlinked, as the check after the click shows.
    EXPECT_EQ(f.controller->linkControl().selectedSegment(), 0);

    QToolButton* unlink = f.controller->linkControl().segment(1);
    ASSERT_TRUE(unlink);
    // The click goes to the real button and not through choose(), so the test has to open and
    // close the undo group itself.
    f.document.undo->beginUndoGrouping();
    OrvaneTestSupport::UiTestDriver::click(*unlink, unlink->rect().center());
    f.document.undo->endUndoGrouping();
    f.settle();
    EXPECT_FALSE(shape->linkGeometryAcrossWeights());
    EXPECT_EQ(f.document.undo->undoActionName(), "Unlink Weights");
    EXPECT_EQ(f.controller->linkControl().selectedSegment(), 1);

    f.viewModel->engine()->selection().select(KQCanvasCore::LayoutItems {}, false);
    f.settle();
    // linkHUDShown() changes as soon as the selection is gone, while the widget stays unhidden
    // until the fade has run. The two are therefore checked on either side of the wait.
    EXPECT_FALSE(f.controller->linkHUDShown());
    f.waitForFade();
    EXPECT_TRUE(f.controller->linkHUD().isHidden());
}

TEST(WindowEditingCommands, TheLinkSwitchFadesAndAShowDuringTheFadeOutKeepsIt)
{
    EditingWindow f;
    const auto item = f.viewModel->items().shapeItemsByID().begin()->second;
    f.viewModel->engine()->selection().select(KQCanvasCore::LayoutItems {item}, false);
    f.settle();
    ASSERT_TRUE(f.controller->linkHUDShown());
    // Lets the fade-in finish, so that the deselection below begins a fade-out from a fully shown
    // switch.
    f.waitForFade();

    f.viewModel->engine()->selection().select(KQCanvasCore::LayoutItems {}, false);
    f.settle();
    EXPECT_FALSE(f.controller->linkHUDShown());
    EXPECT_FALSE(f.controller->linkHUD().isHidden()) << "still fading out";
    // The shape is selected again while the fade-out is still running. The wait that follows lasts
    // past the moment when that fade-out would have ended, so a leftover hide would be caught.
    f.viewModel->engine()->selection().select(KQCanvasCore::LayoutItems {item}, false);
    f.settle();
    f.waitForFade();
    EXPECT_TRUE(f.controller->linkHUDShown());
    EXPECT_FALSE(f.controller->linkHUD().isHidden()) << "the late end of the fade-out must not hide it";
}

TEST(WindowEditingCommands, TheLinkSwitchStaysClearOfTheSelectedShapesGrips)
{
    EditingWindow f;
    // The window gets a size and is really shown, because the check below compares widget
    // positions, which mean little before the layout has been done.
    f.controller->window()->resize(900, 700);
    f.controller->window()->show();
    f.settle();
    auto& engine = *f.viewModel->engine();
    auto& canvas = f.controller->scrollView().canvasView();
    // A widget's geometry() is given in its parent's coordinates, so the grips are mapped into
    // this same parent before the two are compared.
    QWidget* container = f.controller->linkHUD().parentWidget();
    ASSERT_TRUE(container);
    for (const auto& [id, item] : f.viewModel->items().shapeItemsByID()) {
        engine.selection().select(KQCanvasCore::LayoutItems {item}, false);
        f.settle();
        ASSERT_TRUE(f.controller->linkHUDShown());
        const QRect hud = f.controller->linkHUD().geometry();
        const auto frame = item->frame();
        const auto toCanvas = engine.effectiveTransform(*item);
        // Three values each way give nine points: the corners, the middles of the edges and the
        // centre. A frame 100 wide and 40 high is tried at 0, 50 and 100 across and at 0, 20 and
        // 40 down.
        for (const double x : {0.0, frame.width() / 2, frame.width()})
            for (const double y : {0.0, frame.height() / 2, frame.height()}) {
                // Each point passes through the item's transform into the canvas, then into the
                // view, the canvas widget and at last the switch's parent. Leaving out the
                // transform would put the grips of a moved or turned item in the wrong place.
                const auto point = toCanvas.apply(platform::Point {frame.minX() + x, frame.minY() + y});
                const auto inWidget = canvas.widgetPoint(canvas.viewPoint(point));
                const QPoint at = canvas.mapTo(container, QPoint(int(inWidget.x), int(inWidget.y)));
                // A square of 16 pixels centred on the point: a grip at 100,60 covers the square
                // that starts at 92,52.
                const QRect grip(at.x() - 8, at.y() - 8, 16, 16);
                EXPECT_FALSE(hud.intersects(grip)) << "grip at " << at.x() << "," << at.y();
            }
    }
    f.controller->window()->hide();
}

} // namespace

namespace {

// Keeps the two shapes as models and not as canvas items. The matching item is looked up when it
// is needed, so a test never holds on to one from before a command.
struct StructureWindow : EditingWindow {
    std::shared_ptr<OrvaneCore::ShapeModel> frame;
    std::shared_ptr<OrvaneCore::ShapeModel> dot;

    StructureWindow()
    {
        // The conditional picks which member is assigned. Any shape not named "Frame" lands in
        // dot, and a later one replaces an earlier one, so this counts on a document with one
        // "Frame" and one other shape. A member stays null if its shape is absent.
        for (const auto& shape : document.controller->shapes()->all())
            (shape->name() == "Frame" ? frame : dot) = shape;
    }

    // Compares model addresses, not names or IDs, and gives null when no item on the canvas shows
    // the shape.
    KQCanvasCore::LayoutItemRef itemOf(const OrvaneCore::ShapeModel& shape) const
    {
        for (const auto& [id, item] : viewModel->items().shapeItemsByID())
            if (item->model().get() == &shape)
                return item;
        return nullptr;
    }

    void select(std::initializer_list<std::shared_ptr<OrvaneCore::ShapeModel>> shapes)
    {
        KQCanvasCore::LayoutItems items;
        for (const auto& shape : shapes)
            items.push_back(itemOf(*shape));
        // The false makes this replace the selection and not add to it, so a test can call
        // select() repeatedly without clearing first.
        viewModel->engine()->selection().select(items, false);
        settle();
    }

    MenuItemValidation validation(const char* action, std::any represented = {})
    {
        // The title starts empty, so any text found afterwards was put there by the validation. An
        // expected title of "" therefore means the command leaves the item's title alone.
        platform::MenuItem item("", action);
        item.setRepresentedObject(std::move(represented));
        // Validation writes the state and title into the item, so it has to run before either of
        // them is read.
        const bool enabled = controller->validateMenuItem(item);
        // A mixed state leaves this without a value, so it equals neither a checked nor an
        // unchecked expectation.
        std::optional<bool> checked;
        if (item.state() != platform::ControlState::mixed)
            checked = item.state() == platform::ControlState::on;
        return {enabled, checked, item.title()};
    }
};

TEST(WindowStructureCommands, LockAndHideNameTheirCountAndUnlockAllAndShowAllBringThemBack)
{
    StructureWindow f;
    ASSERT_TRUE(f.frame && f.dot);
    // The title is filled in even while the command is disabled. It is singular for none or one
    // and plural from two on, as the checks below go through.
    EXPECT_EQ(f.validation("lockSelection:").title, "Lock Object");
    EXPECT_FALSE(f.enabled("lockSelection:"));
    EXPECT_FALSE(f.enabled("unlockAllItems:"));

    f.select({f.frame, f.dot});
    EXPECT_EQ(f.validation("lockSelection:").title, "Lock Objects");
    EXPECT_EQ(f.validation("hideSelection:").title, "Hide Objects");
    f.select({f.dot});
    EXPECT_EQ(f.validation("hideSelection:").title, "Hide Object");
    ASSERT_TRUE(f.enabled("lockSelection:"));
    f.choose("lockSelection:");
    EXPECT_TRUE(f.dot->isLocked());
    EXPECT_TRUE(f.enabled("unlockAllItems:"));
    // std::any gives back a value only under the exact type that was stored. The conversion to the
    // base class pointer is therefore part of the request: storing the ShapeModel pointer as it is
    // would make it a different type.
    EXPECT_TRUE(f.enabled("unlockObject:", std::shared_ptr<KQFile::CollectableModelObject>(f.dot)));
    EXPECT_FALSE(f.enabled("unlockObject:", std::shared_ptr<KQFile::CollectableModelObject>(f.frame)));
    f.choose("unlockAllItems:");
    EXPECT_FALSE(f.dot->isLocked());

    f.select({f.frame});
    f.choose("hideSelection:");
    EXPECT_FALSE(f.frame->isVisible());
    ASSERT_TRUE(f.enabled("showAllItems:"));
    f.choose("showAllItems:");
    EXPECT_TRUE(f.frame->isVisible());
}

TEST(WindowStructureCommands, SendToLayerMovesTheSelectionAndChecksTheLayerHoldingIt)
{
    StructureWindow f;
    const auto first = f.frame->owningLayer();
    ASSERT_TRUE(first);
    // Created straight through the document, on the same alternate as the layer that already holds
    // the shapes, so both layers are possible targets for one selection.
    const auto top
        = f.document.controller->layers()->newObject(std::nullopt, [&](OrvaneCore::LayerModel& layer) {
              layer.setName("Top");
              layer.setAlternateID(first->alternateID());
              layer.setZOrder(1);
          });
    f.settle();
    EXPECT_FALSE(f.enabled("sendSelectionToLayer:", top)) << "nothing selected";

    f.select({f.frame, f.dot});
    // The fields are enabled, checked and title. The layer that already holds the whole selection
    // is checked but disabled, since sending there would change nothing; the other layer is the
    // reverse.
    EXPECT_EQ(f.validation("sendSelectionToLayer:", first), (MenuItemValidation {false, true, ""}));
    EXPECT_EQ(f.validation("sendSelectionToLayer:", top), (MenuItemValidation {true, false, ""}));
    f.choose("sendSelectionToLayer:", top);
    ASSERT_TRUE(f.frame->owningLayer());
    EXPECT_EQ(f.frame->owningLayer()->id(), top->id());
    EXPECT_EQ(f.dot->owningLayer()->id(), top->id());
    EXPECT_EQ(f.document.undo->undoActionName(), "Send to Layer");

    f.select({f.frame});
    EXPECT_EQ(f.validation("sendSelectionToLayer:", top), (MenuItemValidation {false, true, ""}));
    // The selection now sits in the other layer, so the first one would be a valid target again.
    // Locking it is the only reason left for the command to be disabled.
    f.document.controller->performChangeGroup([&] { first->setLocked(true); });
    EXPECT_EQ(f.validation("sendSelectionToLayer:", first), (MenuItemValidation {false, false, ""}))
        << "a locked layer takes nothing";
}

TEST(WindowStructureCommands, BooleansClipMasksAndSelectionCommandsActOnTheSelection)
{
    StructureWindow f;
    const std::size_t shapes = f.shapeCount();
    for (const char* action : {"booleanUnite:", "makeClippingMask:", "alignLeft:",
             "distributeGapsVertically:", "detachSelectedObject:", "flipHorizontal:"})
        EXPECT_FALSE(f.enabled(action)) << action << " with nothing selected";

    f.select({f.dot});
    ASSERT_TRUE(f.enabled("invertSelection:"));
    // With only two shapes, inverting a selection of one leaves exactly the other, which is why
    // the count is asserted before the front item is compared.
    f.choose("invertSelection:");
    ASSERT_EQ(f.selectionCount(), 1U);
    EXPECT_EQ(f.viewModel->engine()->selection().selectedItems().front(), f.itemOf(*f.frame));
    EXPECT_EQ(f.validation("detachSelectedObject:").title, "Detach");

    f.select({f.frame, f.dot});
    EXPECT_TRUE(f.enabled("alignLeft:"));
    EXPECT_FALSE(f.enabled("distributeGapsVertically:")) << "two objects leave no gap to share";
    ASSERT_TRUE(f.enabled("makeClippingMask:"));
    f.choose("makeClippingMask:");
    EXPECT_EQ(f.document.controller->clipMasks()->all().size(), 1U);
    // Takes the mask away again, so that the union below starts from two plain shapes. The
    // selection is then made anew and not assumed to have survived the undo.
    f.document.undo->undo();
    f.settle();
    EXPECT_TRUE(f.document.controller->clipMasks()->all().empty());

    f.select({f.frame, f.dot});
    ASSERT_TRUE(f.enabled("booleanUnite:"));
    f.choose("booleanUnite:");
    // Two shapes become one, so a document that began with two ends with one.
    EXPECT_EQ(f.shapeCount(), shapes - 1);
    EXPECT_EQ(f.document.undo->undoActionName(), "Unite");
}

TEST(WindowStructureCommands, SkewTurnsShearModeOnAndOffWithItsCheckMark)
{
    StructureWindow f;
    EXPECT_FALSE(f.enabled("toggleSkew:")) << "nothing to skew";
    f.select({f.frame});
    // The check mark is read before and after each change next to the mode itself, so the menu and
    // the view model have to agree.
    ASSERT_EQ(f.validation("toggleSkew:"), (MenuItemValidation {true, false, ""}));
    f.choose("toggleSkew:");
    EXPECT_TRUE(f.viewModel->isShearMode());
    EXPECT_EQ(f.validation("toggleSkew:"), (MenuItemValidation {true, true, ""}));
    f.choose("toggleSkew:");
    EXPECT_FALSE(f.viewModel->isShearMode());
}

TEST(WindowStructureCommands, ConvertToPathsThenSimplifyOpensThePopoverAndEscapeLeavesThePathAsItWas)
{
    StructureWindow f;
    f.select({f.frame});
    EXPECT_FALSE(f.enabled("simplifyPath:")) << "a rounded rectangle is not a path yet";
    ASSERT_TRUE(f.enabled("convertToPaths:"));
    f.choose("convertToPaths:");
    EXPECT_EQ(f.frame->geometry().kind(), OrvaneCore::ShapeGeometry::Kind::path);
    // These are copies taken after the conversion and before the session, since the conversion
    // itself changes the geometry and adds an undo step. Cancelling has to return to this point,
    // not to the rounded rectangle.
    const auto converted = f.frame->geometry();
    const std::string undoName = f.document.undo->undoActionName();

    if (!f.enabled("simplifyPath:"))
        GTEST_SKIP() << "the converted frame has no node worth removing";
    f.choose("simplifyPath:");
    ASSERT_TRUE(f.controller->simplifySessionRunning());
    auto* popover = f.controller->simplifyPopover();
    ASSERT_TRUE(popover);
    EXPECT_TRUE(popover->readout()->text().endsWith(" nodes")) << popover->readout()->text().toStdString();
    EXPECT_FALSE(f.enabled("simplifyPath:")) << "one session at a time";

    // The slider is moved first so that Escape has something to discard. Without it, an unchanged
    // shape would say little about cancelling.
    popover->slider()->setValue(popover->slider()->maximum());
    f.settle();
    // The key goes to the slider and not to the popover, so cancelling must also work from a
    // control inside it.
    OrvaneTestSupport::UiTestDriver::pressKey(*popover->slider(), Qt::Key_Escape);
    f.settle();
    EXPECT_FALSE(f.controller->simplifySessionRunning());
    EXPECT_EQ(f.frame->geometry(), converted) << "cancelled: the model is untouched";
    EXPECT_EQ(f.document.undo->undoActionName(), undoName) << "and no step was recorded";
}

// The session's observers, its queued selection check and its application-wide event filter all
// reach the window's Simplify Path; a window closed mid-session must leave none of them behind.
TEST(WindowStructureCommands, AWindowClosedWhileSimplifyRunsLeavesNothingThatStillReachesIt)
{
    StructureWindow f;
    f.select({f.frame});
    f.choose("convertToPaths:");
    if (!f.enabled("simplifyPath:"))
        GTEST_SKIP() << "the converted frame has no node worth removing";
    f.choose("simplifyPath:");
    ASSERT_TRUE(f.controller->simplifySessionRunning());
    // A QPointer turns null by itself when its object is destroyed, so it can be tested after the
    // window has gone.
    const QPointer<SimplifyPathPopover> popover = f.controller->simplifyPopover();
    ASSERT_TRUE(popover);

    // A selection change queues the session's check for a later turn; the window goes before it runs.
    f.viewModel->engine()->selection().select({f.itemOf(*f.dot)}, false);
    // Watches the controller without owning it. If anything else still held a strong reference,
    // the reset below would not destroy it and expired() would be false.
    const std::weak_ptr<OrvaneWindowController> closed = f.controller;
    // From here on enabled(), choose() and validation() must not be called, as they all go through
    // the controller.
    f.controller.reset();
    EXPECT_TRUE(closed.expired());
    EXPECT_FALSE(popover) << "the popover went with its window";

    // Gives the queued check its turn, now that the window it was meant for no longer exists. The
    // selection change after it does the same for any observer still listening.
    f.settle();
    f.viewModel->engine()->selection().select({f.itemOf(*f.frame)}, false);
    f.settle();
    // An application-wide event filter sees events for every widget, so a key press and a click on
    // an unrelated one are enough to reach a filter left installed.
    QWidget elsewhere;
    elsewhere.show();
    OrvaneTestSupport::UiTestDriver::pressKey(elsewhere, Qt::Key_Escape);
    OrvaneTestSupport::UiTestDriver::click(elsewhere, QPoint(2, 2));
    f.settle();
    EXPECT_EQ(f.selectionCount(), 1U) << "the document goes on without the window";
}

TEST(WindowStructureCommands, RulerMenuAddsAGuideWhereAskedAndClearAllGuidesRemovesThem)
{
    StructureWindow f;
    const auto alternate = f.viewModel->activeAlternate();
    ASSERT_TRUE(alternate);
    // The alternate may already have guides, so the additions are counted from here.
    const std::size_t before = alternate->customGuides().size();
    EXPECT_FALSE(f.enabled("addGuideHere:")) << "without a ruler's request";
    // The request travels as the item's represented object, and without it the command has no axis
    // or position to use and stays disabled.
    const RulerGuideRequest request {OrvaneCore::GuideLine::Axis::vertical, 12.5};
    ASSERT_TRUE(f.enabled("addGuideHere:", request));
    f.choose("addGuideHere:", request);
    f.settle();
    ASSERT_EQ(alternate->customGuides().size(), before + 1);

    ASSERT_TRUE(f.enabled("clearAllGuides:"));
    f.choose("clearAllGuides:");
    f.settle();
    EXPECT_TRUE(alternate->customGuides().empty());
    EXPECT_FALSE(f.enabled("clearAllGuides:")) << "nothing left to clear";
    // Clearing is one step whatever the number of guides. Starting from none, the count goes 0, 1,
    // 0 and back to 1, so the undo restores the added guide and does not also take back its
    // adding.
    f.document.undo->undo();
    f.settle();
    EXPECT_EQ(alternate->customGuides().size(), before + 1) << "one step brings them back";
}

} // namespace
