/*
 * Runs the document window through clicks, menu actions and drops, and checks that the view model,
 * the engine, the stored defaults and the window's own displays agree afterwards. The window tests
 * build a WindowFixture, change one side and read the other, in places after settling or waiting
 * so that queued updates and timers can run. Palettes and user defaults are shared by the whole
 * process, so what one test leaves in them can reach the next. The simplify popover and the side
 * drawer are tested here on their own, without a document window.
 */
#include "support/TemporaryDirectory.h"
#include "ui/UiTestDriver.h"

#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQCanvasCore/Layout/TextEditable.h"
#include "KQCanvasPaths/tests/PenTestSupport.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/Settings/OnionSkinPreferences.h"
#include "OrvaneAppKit/ViewModel/ActiveLayer.h"
#include "OrvaneAppKit/ViewModel/CanvasPresentation.h"
#include "OrvaneAppKitWidgets/DocumentWindow/MainToolbarLayout.h"
#include "OrvaneAppKitWidgets/DocumentWindow/PaneView.h"
#include "OrvaneAppKitWidgets/DocumentWindow/tests/WindowTestSupport.h"
#include "OrvaneAppKitWidgets/Sidebar/RenameCommittingCollectionView.h"
#include "OrvaneAppKitWidgets/Sidebar/VariantsSidebarController.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PasteboardType.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace OrvaneAppKitWidgets;
using OrvaneAppKitWidgets::Testing::WindowFixture;
using OrvaneTestSupport::UiTestDriver;

// Sleeps in short steps and runs the event loop between them, so that timers and animations go on;
// one long sleep would hold them up. The time is a minimum, and a slow event handler can stretch
// it, so checks that depend on a delay need a margin around it.
void waitFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(5);
    }
}

// Clicks the button itself rather than setting the index, so the whole path from mouse event to
// view model is run. A missing segment fails the test but leaves only this helper.
void clickSegment(SegmentedControl& control, int index)
{
    QToolButton* button = control.segment(index);
    ASSERT_TRUE(button);
    UiTestDriver::click(*button, button->rect().center());
}

TEST(OrvaneWindowController, SplitsTheSidebarFromTheCanvasPane)
{
    WindowFixture f;
    QSplitter* split = f.controller->splitView();
    ASSERT_EQ(split->count(), 2);
    auto* sidebar = dynamic_cast<PaneView*>(split->widget(0));
    auto* canvas = dynamic_cast<PaneView*>(split->widget(1));
    ASSERT_TRUE(sidebar && canvas);
    // The sidebar's limit is read from the pane's own minWidth() and the canvas's from QWidget's
    // minimumWidth(): they are two different properties.
    EXPECT_EQ(sidebar->minWidth(), 180);
    EXPECT_EQ(canvas->minimumWidth(), 320);
    EXPECT_TRUE(split->isCollapsible(0));
    EXPECT_TRUE(canvas->isAncestorOf(&f.controller->scrollView()));
    EXPECT_EQ(f.controller->window()->windowTitle(), QStringLiteral("Orvane"));
    EXPECT_EQ(f.controller->window()->size(), QSize(1000, 680));
    EXPECT_EQ(f.controller->scrollView().engine(), f.viewModel->engine());
    EXPECT_TRUE(f.controller->scrollView().showsRulers());
}

TEST(OrvaneWindowController, ToolbarHoldsTheControlsInTheirOrderWithTheirTips)
{
    WindowFixture f;
    for (const auto& identifier : MainToolbarLayout::windowItemIdentifiers())
        EXPECT_TRUE(f.controller->toolbarItem(identifier)) << identifier;
    // An identifier that is not in the layout gives null.
    EXPECT_FALSE(f.controller->toolbarItem("orv.stale"));
    EXPECT_EQ(f.controller->toolbarItem("orv.weight"), &f.controller->weightControl());
    EXPECT_FALSE(f.controller->toolbar()->isMovable());
    EXPECT_EQ(f.controller->sizeControl().segment(2)->toolTip(), QStringLiteral("Large (0)"));
    EXPECT_EQ(f.controller->weightControl().segmentCount(), 3);
    EXPECT_EQ(f.controller->modeControl().segmentCount(), 4);
    EXPECT_EQ(f.controller->animationToggle()->toolTip(), QStringLiteral("Animation Preview"));
    EXPECT_EQ(f.controller->weightControl().selectedSegment(), 1) << "regular";
}

// Segment indexes stand for fixed choices: weight 0 is ultralight, 1 regular and 2 black; size 1
// is medium and 2 large; mode 1 is hierarchical and 3 multicolour. Adding or moving a segment
// breaks the clicks here and the menu tags, which use the same numbers for weight and size.
TEST(OrvaneWindowController, SegmentsSwitchThePresentationAndFollowIt)
{
    WindowFixture f;
    clickSegment(f.controller->weightControl(), 2);
    EXPECT_EQ(f.viewModel->presentation().presentation().weight, OrvaneCore::Weight::black);
    clickSegment(f.controller->modeControl(), 3);
    EXPECT_EQ(f.viewModel->presentation().presentation().renderMode, OrvaneCore::RenderMode::multicolour);
    clickSegment(f.controller->sizeControl(), 1);
    EXPECT_EQ(f.viewModel->presentation().presentation().scale, OrvaneCore::Scale::medium);

    // Now the other way round: the presentation changes without a click, and the controls must
    // follow with no refresh asked for.
    f.viewModel->presentation().modifyPresentation([](OrvaneCore::PresentationContext& p) {
        p.weight = OrvaneCore::Weight::ultralight;
        p.scale = OrvaneCore::Scale::large;
    });
    EXPECT_EQ(f.controller->weightControl().selectedSegment(), 0);
    EXPECT_EQ(f.controller->sizeControl().selectedSegment(), 2);
}

// A pen that has placed its first node, on the view model's engine.
struct DrawingPen final : ToolContextFactory {
    // Declared before the pen, whose initialiser uses it: members are set up in the order of their
    // declaration.
    std::shared_ptr<KQCanvasPaths::pentest::RecordingDelegate> delegate
        = std::make_shared<KQCanvasPaths::pentest::RecordingDelegate>();
    std::unique_ptr<KQCanvasPaths::PenToolContext> pen
        = std::make_unique<KQCanvasPaths::PenToolContext>(delegate, 3, 10, 10, true);
    // The factory keeps the pen; callers only borrow the pointer, so the factory has to outlive
    // their use of it.
    KQCanvasPaths::PenToolContext* penTool() const override { return pen.get(); }
};

TEST(OrvaneWindowController, AWeightChangeWhileThePenDrawsIsRefusedAndKeepsTheDrawing)
{
    auto factory = std::make_shared<DrawingPen>();
    WindowFixture f({}, factory);
    f.viewModel->tools().setCurrentTool(ToolKind::pen);
    factory->activeTool = ToolKind::pen;
    auto& engine = *f.viewModel->engine();
    // Snapping could move the pressed points, so it is off while the nodes are placed.
    engine.snapping().setSnappingEnabled(false);
    // Two presses and releases place two nodes and leave the path unfinished, which is the state
    // that must block a weight change.
    factory->pen->mouseDown({10, 10}, {}, 1, engine);
    factory->pen->mouseUp({10, 10}, {}, engine);
    factory->pen->mouseDown({40, 10}, {}, 1, engine);
    factory->pen->mouseUp({40, 10}, {}, engine);
    ASSERT_TRUE(f.viewModel->tools().penDrawingInProgress());
    const auto drawn = factory->delegate->created;

    // The click lands on the segment for black, so the control has to go back to regular as well
    // as the view model keeping its weight.
    clickSegment(f.controller->weightControl(), 2);
    EXPECT_EQ(f.viewModel->presentation().presentation().weight, OrvaneCore::Weight::regular);
    EXPECT_EQ(f.controller->weightControl().selectedSegment(), 1);
    EXPECT_TRUE(factory->pen->isDrawing());
    EXPECT_EQ(engine.findItem(drawn->id()), drawn);
    EXPECT_EQ(drawn->geometry->subpaths.at(0).nodes.size(), 2U);

    platform::MenuItem black("Black", "changeWeight:");
    black.setTag(2);
    EXPECT_FALSE(f.controller->validateMenuItem(black));
    // Called although validation has just refused the item: the action must turn the change down
    // by itself, not rely on the menu being disabled.
    f.controller->performAction("changeWeight:", &black);
    EXPECT_EQ(f.viewModel->presentation().presentation().weight, OrvaneCore::Weight::regular);

    // Modes do not rebuild the canvas: they go through while the pen draws.
    clickSegment(f.controller->modeControl(), 1);
    EXPECT_EQ(f.viewModel->presentation().presentation().renderMode, OrvaneCore::RenderMode::hierarchical);
    EXPECT_TRUE(factory->pen->isDrawing());
    EXPECT_EQ(engine.findItem(drawn->id()), drawn);

    // While the pen draws, the window offers the undo manager of the pen's session, so that undo
    // works on the nodes. Focus in a text field brings the document's own back, even with the
    // drawing unfinished.
    EXPECT_EQ(f.controller->undoManager(), factory->pen->sessionUndoManager());
    // Made after the fixture, so it is destroyed first and leaves its parent. In the other order
    // the window would try to delete an object on the stack.
    QLineEdit field(f.controller->window()->centralWidget());
    f.controller->present();
    field.setFocus();
    QApplication::processEvents();
    // Whether the field gets the focus depends on the platform activating the window, so the check
    // runs only if it did.
    if (QApplication::focusWidget() == &field) {
        EXPECT_EQ(f.controller->undoManager(), f.document.undo.get()) << "a text field edits the document";
    }
}

TEST(OrvaneWindowController, TogglesFollowTheSharedPalettes)
{
    WindowFixture f;
    f.controller->present();
    auto& palettes = WindowPalettes::shared();
    EXPECT_TRUE(f.controller->layersToggle()->isChecked());
    EXPECT_FALSE(f.controller->inspectorToggle()->isChecked()) << "no inspector open";
    UiTestDriver::click(*f.controller->layersToggle(), {5, 5});
    EXPECT_FALSE(palettes.isLayersVisible());
    EXPECT_FALSE(f.controller->layersToggle()->isChecked());
    palettes.setHideAllActive(true);
    // The layers palette is off at this point. Two plain toggles would turn it on and off again;
    // with hide-all active it must be on after both clicks.
    UiTestDriver::click(*f.controller->layersToggle(), {5, 5});
    UiTestDriver::click(*f.controller->layersToggle(), {5, 5});
    EXPECT_TRUE(palettes.isLayersVisible()) << "hide-all brings the palette back whatever its state";
    palettes.setHideAllActive(false);

    UiTestDriver::click(*f.controller->inspectorToggle(), {5, 5});
    EXPECT_EQ(palettes.inspectorCount(), 1);
    EXPECT_TRUE(f.controller->inspectorToggle()->isChecked());
    UiTestDriver::click(*f.controller->inspectorToggle(), {5, 5});
    EXPECT_EQ(palettes.inspectorCount(), 0);
    EXPECT_FALSE(f.controller->inspectorToggle()->isChecked());

    palettes.togglePreview();
    EXPECT_TRUE(f.controller->previewToggle()->isChecked()) << "told by the palettes";
    UiTestDriver::click(*f.controller->animationToggle(), {5, 5});
    EXPECT_TRUE(palettes.isAnimationPreviewOpen());
    EXPECT_EQ(palettes.frontmostDocument(), f.viewModel.get());

    // The stored setting may start either way, so the test compares with the value it finds.
    const bool onion = OnionSkinPreferences::isEnabled();
    UiTestDriver::click(*f.controller->onionToggle(), {5, 5});
    EXPECT_EQ(OnionSkinPreferences::isEnabled(), !onion);
    EXPECT_EQ(f.controller->onionToggle()->isChecked(), !onion);
}

TEST(OrvaneWindowController, WarningsGoToTheWarningsPanelOnceThereAreAny)
{
    WindowFixture f;
    f.controller->present();
    // An empty list must not make the panel: it comes into being with the first real warnings,
    // which the view model raises below.
    f.controller->showWarnings({});
    EXPECT_FALSE(f.controller->warningsPanel());
    f.viewModel->raiseWarnings({"Font missing", "Image unreadable"});
    f.settle();
    ASSERT_TRUE(f.controller->warningsPanel());
    EXPECT_TRUE(f.controller->warningsPanel()->isVisible());
    EXPECT_EQ(f.controller->warningsPanel()->list()->count(), 2);
    EXPECT_EQ(f.controller->warningsPanel()->warnings()[0].title, "Font missing");
}

// The first activity starts at 0 ms and the second at about 150. At 300 the HUD must still be
// hidden, being only 150 ms into the second, and at 550, some 400 ms into it, it must show. A
// first reveal left running would show by the check at 300 if its delay were shorter than that. A
// reveal delay outside these limits needs new waits here.
TEST(OrvaneWindowController, ASecondActivityCancelsTheFirstReveal)
{
    WindowFixture f;
    f.controller->present();
    auto& progress = f.controller->progressHUD();
    EXPECT_FALSE(progress.isVisible());
    f.controller->beginActivity(false);
    waitFor(150);
    f.controller->beginActivity(true);
    waitFor(150);
    EXPECT_FALSE(progress.isVisible()) << "the first reveal was cancelled";
    waitFor(250);
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.titleLabel()->text(), QStringLiteral("Syncing…"));
    EXPECT_EQ(progress.percentLabel()->text(), QStringLiteral("0%"));
    const int titleWidth = progress.titleLabel()->width();
    const int percentWidth = progress.percentLabel()->width();
    f.controller->setProgress(0.125);
    // 0.125 is 12.5 %, which rounds up to 13 in both the label and the bar.
    EXPECT_EQ(progress.percentLabel()->text(), QStringLiteral("13%"));
    EXPECT_EQ(progress.bar()->value(), 13);
    // A value above 1 is held at 100 %.
    f.controller->setProgress(1.7);
    EXPECT_EQ(progress.percentLabel()->text(), QStringLiteral("100%"));
    EXPECT_EQ(progress.bar()->value(), 100);
    // The labels keep their widths when the text changes, so the HUD does not jump between jobs or
    // as the digits grow.
    progress.setActivity(ProgressHUD::Activity::exporting);
    EXPECT_EQ(progress.titleLabel()->width(), titleWidth);
    EXPECT_EQ(progress.percentLabel()->width(), percentWidth);

    // An empty list still gives 4, so the width has a fixed part besides the widest text.
    EXPECT_EQ(ProgressHUD::widestTextWidth({}, progress.titleLabel()->font()), 4);
    EXPECT_GE(progress.titleLabel()->width(),
        ProgressHUD::widestTextWidth(
            {QStringLiteral("Exporting…"), QStringLiteral("Syncing…")}, progress.titleLabel()->font()));
    f.controller->endActivity();
    EXPECT_FALSE(progress.isVisible());
    // Ending the job has to cancel the reveal that is still waiting, or the HUD would come up with
    // nothing running.
    f.controller->beginActivity(false);
    f.controller->endActivity();
    waitFor(300);
    EXPECT_FALSE(progress.isVisible()) << "a job that ends quickly never shows";
}

TEST(OrvaneWindowController, TheZoomReadoutWaitsForPresentAndHidesOnItsTimers)
{
    WindowFixture f;
    auto& scroll = f.controller->scrollView();
    // This zoom comes before present(), as the window's own first fitting does, and must leave no
    // readout behind.
    scroll.setMagnification(2);
    EXPECT_FALSE(f.controller->showsZoomHUD()) << "not armed before present";
    f.controller->present();
    EXPECT_FALSE(f.controller->showsZoomHUD()) << "the initial zoom shows no readout";
    f.controller->showZoomReadout(12.5, true);
    EXPECT_TRUE(f.controller->showsZoomHUD());
    // The percentage is relative to actual size, which is a magnification of 5 here: 12.5 / 5
    // gives 250 %, and the later 5 / 5 gives 100 %.
    EXPECT_EQ(f.controller->zoomLabel()->text(), QStringLiteral("250%"));
    EXPECT_EQ(f.controller->zoomDismissInterval(), 3000);
    EXPECT_TRUE(f.controller->zoomHUD().isVisibleTo(f.controller->window()));
    // The readout takes the place of the other bottom displays while it is up.
    EXPECT_FALSE(f.controller->marginHUD().isVisibleTo(f.controller->window()));
    scroll.onMagnifyGestureEnded();
    EXPECT_FALSE(f.controller->showsZoomHUD()) << "the end of a pinch hides it at once";
    // A zoom set by a call is not a live gesture, so it gets the shorter time of 2 seconds.
    scroll.setMagnification(5);
    EXPECT_EQ(f.controller->zoomLabel()->text(), QStringLiteral("100%"));
    EXPECT_EQ(f.controller->zoomDismissInterval(), 2000);
}

TEST(OrvaneWindowController, ScopeBarShowsTheLayerAndTheSelection)
{
    WindowFixture f;
    ScopeBar& bar = *f.controller->scopeBar();
    const auto layer = f.viewModel->activeLayer();
    ASSERT_TRUE(layer);
    ASSERT_FALSE(bar.crumbs().empty());
    EXPECT_EQ(bar.crumbs().front().title, layer->name());
    EXPECT_EQ(bar.crumbs().front().target, ScopeBarCrumb::Target::layer);
    EXPECT_EQ(bar.crumbButtons().size(), bar.crumbs().size());

    auto& engine = *f.viewModel->engine();
    ASSERT_FALSE(f.viewModel->items().shapeItemsByID().isEmpty());
    const auto item = f.viewModel->items().shapeItemsByID().begin()->second;
    engine.selection().select(KQCanvasCore::LayoutItems {item}, false);
    f.settle();
    // The layer's crumb stays in front and the selection adds one behind it.
    ASSERT_EQ(bar.crumbs().size(), 2U);
    EXPECT_EQ(bar.crumbs().back().target, ScopeBarCrumb::Target::selection);
    ASSERT_TRUE(item->model());
    EXPECT_EQ(bar.crumbs().back().title, item->model()->name()) << "the one selected object by its name";
    // A change that leaves the crumbs as they are (a step of a drag) keeps their buttons.
    const std::vector<QToolButton*> buttons = bar.crumbButtons();
    engine.itemsDidChange();
    f.settle();
    // The same pointers mean that the buttons were not made again. New buttons in the middle of a
    // drag would cost time and lose a press on one of them.
    EXPECT_EQ(bar.crumbButtons(), buttons);
    bar.crumbClicked(1);
    // Index 7 is past the last crumb and must be ignored, just as the selection crumb at index 1
    // does nothing.
    bar.crumbClicked(7);
    EXPECT_EQ(engine.selection().selectedItems().size(), 1U) << "the selection crumb does nothing";
    EXPECT_FALSE(bar.syncDot()->isVisible());
}

// A new active layer or variant reaches the window only as the view model's own announcement: the
// canvas does not change for a new layer, and the sidebar's collection stays as it is.
TEST(OrvaneWindowController, TheScopeBarAndTheSidebarFollowTheActiveLayerAndVariant)
{
    WindowFixture f;
    const auto alternate = f.viewModel->activeAlternate();
    ASSERT_TRUE(alternate);
    const auto second
        = f.document.controller->layers()->newObject(std::nullopt, [&](OrvaneCore::LayerModel& layer) {
              layer.setName("Second");
              layer.setAlternateID(alternate->id());
              layer.setZOrder(1);
          });
    f.settle();
    ScopeBar& bar = *f.controller->scopeBar();
    ASSERT_FALSE(bar.crumbs().empty());
    // The new layer is not active yet. If the bar named it already, the check after the switch
    // would prove nothing.
    ASSERT_NE(bar.crumbs().front().title, "Second");
    OrvaneAppKit::ActiveLayer(*f.viewModel).setActiveLayer(*second);
    f.settle();
    ASSERT_FALSE(bar.crumbs().empty());
    EXPECT_EQ(bar.crumbs().front().title, "Second");

    const auto added = f.viewModel->addVariant(OrvaneViewModel::NewVariantKind::badge, false);
    ASSERT_TRUE(added);
    f.settle();
    RenameCommittingCollectionView& list = *f.controller->variantsSidebarController()->collection();
    ASSERT_EQ(list.numberOfSections(), 2);
    // Adding the variant does not make it the edited one: the mark is still on section 0 and must
    // move only with setActiveVariant().
    ASSERT_TRUE(list.item({0, 0})->isSelected());
    f.viewModel->setActiveVariant(*added);
    f.settle();
    EXPECT_TRUE(list.item({1, 0})->isSelected()) << "the edited alternate is marked";
    EXPECT_FALSE(list.item({0, 0})->isSelected());
}

TEST(OrvaneWindowController, SyncDotShowsOnlyForUnsyncedLinkedDocuments)
{
    // Declared before the fixture, because the window's callback refers to it for as long as the
    // window lives.
    bool needsSync = false;
    OrvaneWindowController::Options options;
    options.needsAssetCatalogSync = [&needsSync] { return needsSync; };
    WindowFixture f(options);
    f.controller->present();
    EXPECT_FALSE(f.controller->scopeBar()->syncDot()->isVisible());
    needsSync = true;
    // Changing the flag tells nobody; the dot follows when the refresh asks the callback again.
    f.controller->refreshSyncStatusDot();
    EXPECT_TRUE(f.controller->scopeBar()->syncDot()->isVisible());
}

// Text typed into a canvas item: a plain string with a selection.
class EditedText final : public KQCanvasCore::LayoutItem, public KQCanvasCore::TextEditable {
public:
    // In the initialiser the inner `text` is the parameter, which hides the member of the same
    // name.
    EditedText(const platform::UUID& parent, std::string text)
        : LayoutItem(platform::UUID::random(), platform::Rect::make(0, 0, 100, 20), parent)
        , text(std::move(text))
    {
    }
    std::size_t length() const override { return text.size(); }
    platform::TextRange selectedRange() const override { return selection; }
    void setSelectedRange(platform::TextRange range) override { selection = range; }
    std::optional<platform::TextRange> markedRange() const override { return std::nullopt; }
    bool acceptsNewlines() const override { return false; }
    std::optional<std::string> attributedSubstring(platform::TextRange range) const override
    {
        // substr() cuts a length that runs past the end but throws when the start lies beyond it,
        // so the range must begin inside the text.
        return text.substr(range.location, range.length);
    }
    // Replaces the given range, or the selection if there is none, and leaves an empty selection
    // behind the new text. With "Hello World" and the range {6, 5}, inserting an empty string
    // leaves "Hello " and the caret at 6.
    void insertText(const std::string& inserted, std::optional<platform::TextRange> range) override
    {
        const auto at = range.value_or(selection);
        text.replace(at.location, at.length, inserted);
        selection = {at.location + inserted.size(), 0};
    }
    // Marked text, deletion and caret movement do nothing in this class: cutting and pasting have
    // to get by with the selection, the substring and insertText().
    void setMarkedText(const std::string&, platform::TextRange, std::optional<platform::TextRange>) override
    {
    }
    void unmarkText() override { }
    void deleteBackward() override { }
    void deleteForward() override { }
    void deleteWordBackward() override { }
    void deleteWordForward() override { }
    void deleteToBeginningOfLine() override { }
    void deleteToEndOfLine() override { }
    void moveCaret(KQCanvasCore::TextMovement, bool) override { }
    platform::Rect caretRect(std::size_t) const override { return platform::Rect::make(0, 0, 1, 20); }
    std::vector<platform::Rect> selectionRects() const override { return {}; }
    std::size_t characterOffset(platform::Point) const override { return 0; }
    platform::TextRange wordRange(std::size_t offset) const override { return {offset, 0}; }
    platform::TextRange paragraphRange(std::size_t) const override { return {0, text.size()}; }

    std::string text;
    platform::TextRange selection;
};

TEST(OrvaneWindowController, CutInsideEditedTextTakesOnlyTheSelectedCharacters)
{
    WindowFixture f;
    platform::MemoryPasteboard pasteboard;
    // Sends cut and paste to a pasteboard in memory, so the system's own is neither read nor
    // overwritten.
    f.controller->generalPasteboard = [&pasteboard]() -> platform::Pasteboard& { return pasteboard; };
    auto& engine = *f.viewModel->engine();
    auto text = std::make_shared<EditedText>(engine.defaultLayer()->id(), "Hello World");
    engine.add({text});
    engine.textEditing().beginTextEditing(text);
    ASSERT_EQ(engine.textEditing().activeTextEditor(), text);

    platform::MenuItem cut("Cut", "cut:");
    EXPECT_FALSE(f.controller->validateMenuItem(cut)) << "nothing selected in the text";
    // Six characters in and five long: "World".
    text->selection = {6, 5};
    EXPECT_TRUE(f.controller->validateMenuItem(cut));
    f.controller->performAction("cut:", &cut);
    // Only insertText() changes the string in this class, so the cut must take its range out
    // through it and not through a delete method.
    EXPECT_EQ(text->text, "Hello ");
    EXPECT_EQ(pasteboard.string(platform::PasteboardType::utf8PlainText), "World");

    platform::MenuItem paste("Paste", "paste:");
    EXPECT_TRUE(f.controller->validateMenuItem(paste));
    // The cut left the caret at 6, the end of "Hello ", so the paste puts the word back where it
    // was.
    f.controller->performAction("paste:", &paste);
    EXPECT_EQ(text->text, "Hello World");
    platform::MenuItem deselect("Deselect All", "deselectAll:");
    EXPECT_FALSE(f.controller->validateMenuItem(deselect));
    platform::MenuItem weight("Black", "changeWeight:");
    weight.setTag(2);
    EXPECT_FALSE(f.controller->validateMenuItem(weight)) << "text input is active";
}

TEST(OrvaneWindowController, MenuItemsTogglesCarryTheirChecksAndWriteTheDefaults)
{
    WindowFixture f;
    auto& engine = *f.viewModel->engine();
    platform::MenuItem grid("Show Grid", "toggleGridVisible:");
    // The grid's visibility is a stored setting and may start either way, so everything below is
    // compared with this value.
    const bool before = engine.isGridVisible();
    EXPECT_TRUE(f.controller->validateMenuItem(grid));
    EXPECT_EQ(grid.state(), before ? platform::ControlState::on : platform::ControlState::off);
    f.controller->performAction("toggleGridVisible:", &grid);
    EXPECT_EQ(engine.isGridVisible(), !before);
    EXPECT_EQ(platform::UserDefaults::standard().boolValue("Orvane.grid.visible"), !before);
    // Validation also writes the item's check mark, so it has to run again after the action before
    // the state is read.
    f.controller->validateMenuItem(grid);
    EXPECT_EQ(grid.state(), before ? platform::ControlState::off : platform::ControlState::on);

    platform::MenuItem lockGuides("Lock Guides", "toggleLockGuides:");
    f.controller->performAction("toggleLockGuides:", &lockGuides);
    // The later window shares the engine with the first, so a set-up that put the grid back to a
    // fixed default would show in the check below. Its guides lock must likewise survive the
    // second window.
    auto later = OrvaneWindowController::make(f.viewModel);
    EXPECT_EQ(engine.isGridVisible(), !before) << "a later window starts from the stored choice";
    f.controller->validateMenuItem(lockGuides);
    EXPECT_EQ(lockGuides.state(), platform::ControlState::on);
    // Toggled a second time, which stores false again and leaves the guides unlocked.
    f.controller->performAction("toggleLockGuides:", &lockGuides);
    EXPECT_EQ(platform::UserDefaults::standard().boolValue("Orvane.guides.locked"), false);

    platform::MenuItem large("Large", "changeSizeMode:");
    large.setTag(2);
    f.controller->performAction("changeSizeMode:", &large);
    EXPECT_EQ(f.viewModel->presentation().presentation().scale, OrvaneCore::Scale::large);
    EXPECT_TRUE(f.controller->validateMenuItem(large));
    EXPECT_EQ(large.state(), platform::ControlState::on);
    // No size has the number 9, so the action must leave the scale at large.
    large.setTag(9);
    f.controller->performAction("changeSizeMode:", &large);
    EXPECT_EQ(f.viewModel->presentation().presentation().scale, OrvaneCore::Scale::large) << "out of range";

    platform::MenuItem lock("Lock", "lockSelection:");
    EXPECT_TRUE(f.controller->respondsToAction("lockSelection:"));
    EXPECT_FALSE(f.controller->validateMenuItem(lock)) << "nothing selected";
    // Validation rewrites the title as well, from "Lock" to "Lock Object", even though the item
    // stays disabled.
    EXPECT_EQ(lock.title(), "Lock Object");
}

} // namespace

#include "OrvaneAppKitWidgets/DocumentWindow/SimplifyPathPopover.h"

namespace {

TEST(SimplifyPathPopover, EscapeCancelsAndIsTakenApplyAndSliderReport)
{
    OrvaneAppKitWidgets::Testing::application();
    // Declared before the popover, because its callbacks write into this list.
    std::vector<std::string> calls;
    OrvaneAppKitWidgets::SimplifyPathPopover popover(
        5, [&](double fraction) { calls.push_back(std::string("change ").append(std::to_string(fraction))); },
        [&] { calls.emplace_back("apply"); }, [&] { calls.emplace_back("cancel"); });
    EXPECT_EQ(popover.readout()->text(), QStringLiteral("5 nodes"));
    popover.setRemainingNodes(1);
    EXPECT_EQ(popover.readout()->text(), QStringLiteral("1 node"));
    // The slider counts in thousandths: 500 is reported as 0.5, which std::to_string() writes as
    // 0.500000.
    popover.slider()->setValue(500);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent() delivers at once and leaves the event with the caller, so an event on the stack
    // will do and its accepted flag can be read straight after.
    QApplication::sendEvent(&popover, &escape);
    EXPECT_TRUE(escape.isAccepted()) << "Escape goes no further";
    popover.applyButton()->click();
    // The order matters: one entry for each step shows that nothing is reported twice and that
    // setting the node count reports nothing.
    EXPECT_EQ(calls, (std::vector<std::string> {"change 0.500000", "cancel", "apply"}));
}

} // namespace

#include "OrvaneAppKitWidgets/Inspector/SideDrawer.h"

namespace {

TEST(SideDrawer, OpensBesideItsParentFollowsItAndClosesWhenDraggedBelowTheMinimum)
{
    OrvaneAppKitWidgets::Testing::application();
    using OrvaneAppKitWidgets::SideDrawer;
    QWidget parent;
    parent.setGeometry(200, 150, 500, 400);
    parent.show();
    auto* content = new QWidget;
    // As the checks below show, 220 is the width of the content on opening and 600 the widest it
    // may get.
    SideDrawer drawer(
        content, OrvaneAppKitWidgets::SideDrawerGeometry::Edge::maxX, &parent, 220, 150, 600, 6, 12, 4);
    EXPECT_EQ(drawer.state(), SideDrawer::State::closed);
    drawer.open(false);
    // The drawer is open already, so this call must not send it back to the opening state.
    drawer.open(true);
    ASSERT_EQ(drawer.state(), SideDrawer::State::open) << "opening twice opens once";
    const auto frame = [&] {
        const QRect g = drawer.drawerWindow()->geometry();
        return platform::Rect::make(g.x(), g.y(), g.width(), g.height());
    };
    const auto parentFrame = [&] {
        const QRect g = parent.geometry();
        return platform::Rect::make(g.x(), g.y(), g.width(), g.height());
    };
    EXPECT_EQ(frame(), drawer.geometry().openFrame(parentFrame(), drawer.edge(), 220));
    parent.resize(520, 300);
    // The parent's resize must be handled before the drawer can take its new frame.
    QApplication::processEvents();
    EXPECT_EQ(frame(), drawer.geometry().openFrame(parentFrame(), drawer.edge(), 220))
        << "follows the parent";
    EXPECT_EQ(content->width(), 220);

    // The edge is read back from the drawer, which need not have opened on the side asked for.
    // QRect::right() is the last pixel inside, so + 1 gives the real border: a left of 200 and a
    // width of 520 end at 720. `outward` is the direction in which the drawer grows.
    const double outer = drawer.edge() == OrvaneAppKitWidgets::SideDrawerGeometry::Edge::maxX
        ? parent.geometry().right() + 1
        : parent.geometry().left();
    const double outward = drawer.edge() == OrvaneAppKitWidgets::SideDrawerGeometry::Edge::maxX ? 1 : -1;
    drawer.beginResize();
    // 2000 pixels out is far past the maximum, so the width stops at 600.
    drawer.resizeTo(outer + outward * 2000);
    drawer.endResize(outer + outward * 2000);
    EXPECT_EQ(drawer.openContentWidth(), 600) << "held at the maximum";
    drawer.beginResize();
    // 40 pixels is under the minimum: letting go there closes the drawer instead of leaving a
    // sliver, and the 600 from the last drag stays as the width to open with.
    drawer.resizeTo(outer + outward * 40);
    drawer.endResize(outer + outward * 40);
    EXPECT_EQ(drawer.state(), SideDrawer::State::closing);
    // Closing takes time, so the state is `closing` first and `closed` only once the event loop
    // has run for a while.
    waitFor(400);
    EXPECT_EQ(drawer.state(), SideDrawer::State::closed);
    EXPECT_FALSE(drawer.drawerWindow()->isVisible());
    EXPECT_EQ(drawer.openContentWidth(), 600) << "the last width at least the minimum stays";
    // No events are run between these toggles, so each one meets a drawer still on its way and
    // must turn it round rather than wait for the end.
    drawer.toggle();
    EXPECT_EQ(drawer.state(), SideDrawer::State::opening);
    drawer.toggle();
    EXPECT_EQ(drawer.state(), SideDrawer::State::closing);
    drawer.toggle();
    EXPECT_EQ(drawer.state(), SideDrawer::State::opening) << "toggling while closing reopens";
}

} // namespace

#include "OrvaneAppKit/Settings/OutputPreferences.h"
#include "OrvaneCore/Template/SFMasterSet.h"

#include <fstream>

namespace {

TEST(OrvaneWindowController, TheApproximateSizeNoticeShowsTheIndicatorForMediumAndLarge)
{
    WindowFixture f;
    f.controller->present();
    // With this master set and the warning on, medium gives a notice and small gives none. Both
    // are shared preferences, not settings of the window.
    OutputPreferences::setMasterSet(OrvaneCore::SFMasterSet::threeSmallWeights);
    OutputPreferences::setApproximateSizesWarningEnabled(true);
    auto& bubble = f.controller->compatibilityBubble();
    EXPECT_FALSE(bubble.isVisible()) << "small is exact";
    EXPECT_TRUE(f.controller->compatibilityIndicator()->toolTip().isEmpty());
    f.viewModel->presentation().modifyPresentation(
        [](OrvaneCore::PresentationContext& p) { p.scale = OrvaneCore::Scale::medium; });
    ASSERT_TRUE(bubble.isVisible());
    const auto notice = OutputPreferences::warnsApproximateSizes(OrvaneCore::Scale::medium);
    ASSERT_TRUE(notice);
    EXPECT_EQ(f.controller->compatibilityIndicator()->toolTip(),
        QString::fromStdString(notice->title) + QStringLiteral(" — click for details"));
    // The click is the "click for details" of the tip: it opens the warnings panel with the one
    // notice in it.
    UiTestDriver::click(*f.controller->compatibilityIndicator(), {8, 8});
    ASSERT_TRUE(f.controller->warningsPanel());
    EXPECT_EQ(f.controller->warningsPanel()->warnings().size(), 1U);
    f.viewModel->presentation().modifyPresentation(
        [](OrvaneCore::PresentationContext& p) { p.scale = OrvaneCore::Scale::small; });
    EXPECT_FALSE(bubble.isVisible());
    // The preference outlives the test, so it is set to all weights for the tests that follow.
    OutputPreferences::setMasterSet(OrvaneCore::SFMasterSet::allWeights);
}

// Records what the canvas hands over and answers differently for each kind: false for a library
// icon, 2 for a vector file and true for an image. The false lets the test see that the target's
// answer comes back through performDrop().
class RecordingDrops final : public CanvasDropTarget {
public:
    std::vector<std::string> placed;
    bool placeLibraryIcon(const SymbolLibraryDrop& icon, platform::Point) override
    {
        placed.push_back(std::string("icon ").append(icon.iconIdentifier));
        return false;
    }
    int placeVectorFile(const std::string&, platform::Point) override
    {
        placed.emplace_back("svg");
        return 2;
    }
    bool placeImage(const std::string&, const std::string& name, platform::Point) override
    {
        placed.push_back(std::string("image ").append(name));
        return true;
    }
};

TEST(OrvaneWindowController, AMixedDropOfDataAndFilesPlacesTheFiles)
{
    auto drops = std::make_shared<RecordingDrops>();
    OrvaneWindowController::Options options;
    options.dropTarget = drops;
    WindowFixture f(options);
    OrvaneTestSupport::TemporaryDirectory folder;
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete on disk before the drop.
    std::ofstream(folder.path() / "badge.svg") << "<svg xmlns='http://www.w3.org/2000/svg'/>";
    // The files are told apart by their names: this one holds only the text "png" and has its
    // extension in capitals, yet it must arrive as an image called "photo". readme.txt is of
    // neither kind and is passed over.
    std::ofstream(folder.path() / "photo.PNG") << "png";
    std::ofstream(folder.path() / "readme.txt") << "text";
    auto& canvas = f.controller->scrollView().canvasView();
    platform::MemoryPasteboard pasteboard;
    // A drag can carry text along with its files. Here the words must be left alone and the files
    // placed.
    pasteboard.setString(std::string(platform::PasteboardType::utf8PlainText), "dragged words");
    const std::vector<std::filesystem::path> files {
        folder.path() / "badge.svg", folder.path() / "photo.PNG", folder.path() / "readme.txt"};
    ASSERT_TRUE(canvas.acceptsDrop(pasteboard, files));
    EXPECT_TRUE(canvas.performDrop(pasteboard, files, {20, 20}));
    EXPECT_EQ(drops->placed, (std::vector<std::string> {"svg", "image photo"}));

    drops->placed.clear();
    platform::MemoryPasteboard icon;
    // An icon needs both an iconID and a title; the further key is ignored.
    icon.setString("com.orvane.symbol-library-icon", R"({"iconID":"star.fill","title":"Star","extra":1})");
    EXPECT_FALSE(canvas.performDrop(icon, {}, {0, 0})) << "no icon source placed it";
    EXPECT_EQ(drops->placed, (std::vector<std::string> {"icon star.fill"}));

    // Payloads that do not read back name no icon.
    drops->placed.clear();
    // Plain text, an object without a title and an iconID that is a number: each fails at a
    // different point of the reading, and none may reach the target.
    for (const char* foreign :
        {"star.fill\nStar", R"({"iconID":"star.fill"})", R"({"iconID":3,"title":"x"})"}) {
        platform::MemoryPasteboard other;
        other.setString("com.orvane.symbol-library-icon", foreign);
        (void)canvas.performDrop(other, {}, {0, 0});
    }
    EXPECT_TRUE(drops->placed.empty());
}

} // namespace

namespace {

TEST(OrvaneWindowController, TheFirstWindowPresentedRestoresThePalettesOnce)
{
    auto& defaults = platform::UserDefaults::standard();
    // Stored before the window is built, but they must take effect only when it is presented.
    defaults.set("Orvane.preview.shown", true);
    defaults.set("Orvane.inspector.shown", true);
    WindowFixture first;
    auto& palettes = WindowPalettes::shared();
    EXPECT_FALSE(palettes.isPreviewOpen()) << "not before a window is presented";
    first.controller->present();
    EXPECT_TRUE(palettes.isPreviewOpen());
    EXPECT_EQ(palettes.inspectorCount(), 1);
    EXPECT_TRUE(first.controller->previewToggle()->isChecked());
    // Closes the restored preview. A second restore by the next window could then be seen as the
    // preview opening again.
    palettes.togglePreview();
    auto second = OrvaneWindowController::make(first.viewModel);
    second->present();
    EXPECT_FALSE(palettes.isPreviewOpen()) << "a closed palette stays closed for the second window";
    EXPECT_FALSE(second->previewToggle()->isChecked());
    // The defaults are shared with later tests, whose windows should not open these palettes.
    defaults.set("Orvane.preview.shown", false);
    defaults.set("Orvane.inspector.shown", false);
}

} // namespace

#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/Settings/GeneralPreferences.h"

namespace {

TEST(OrvaneWindowController, ThePathHintShowsWhileAShapesNodesAreEditedAndHintsAreOn)
{
    WindowFixture f;
    f.controller->present();
    auto& engine = *f.viewModel->engine();
    ASSERT_FALSE(f.viewModel->items().shapeItemsByID().isEmpty());
    std::shared_ptr<ShapeItem> shape = f.viewModel->items().shapeItemsByID().begin()->second;
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(GeneralPreferences::showModifierKeyHintsKey, true);
    engine.selection().select(KQCanvasCore::LayoutItems {shape}, false);
    // Selecting the shape is not enough for the hint: its nodes are being edited only once it is
    // the active element host.
    engine.selection().enterElementHost(shape);
    f.controller->refreshBottomHUDs();
    ASSERT_EQ(engine.selection().activeElementHost(), shape);
    EXPECT_TRUE(f.controller->pathScopeHUD().isVisibleTo(f.controller->window()));

    f.controller->showZoomReadout(5, false);
    EXPECT_FALSE(f.controller->pathScopeHUD().isVisibleTo(f.controller->window()))
        << "the readout shows alone";
    // No refresh of the bottom displays is asked for after this, so hiding the readout must itself
    // lay them out again and bring the hint back.
    f.controller->hideZoomHUD();
    EXPECT_TRUE(f.controller->pathScopeHUD().isVisibleTo(f.controller->window())) << "back after the readout";

    defaults.set(GeneralPreferences::showModifierKeyHintsKey, false);
    // The new default is picked up by this refresh: the hint depends on the setting as well as on
    // the edited shape.
    f.controller->refreshBottomHUDs();
    EXPECT_FALSE(f.controller->pathScopeHUD().isVisibleTo(f.controller->window()));
    engine.selection().exitElementHost();
}

TEST(OrvaneWindowController, TheLinkSwitchKeepsToItsObjectAsTheViewChanges)
{
    WindowFixture f;
    f.controller->window()->resize(1000, 700);
    f.controller->present();
    waitFor(50);
    auto& engine = *f.viewModel->engine();
    ASSERT_FALSE(f.viewModel->items().shapeItemsByID().isEmpty());
    const std::shared_ptr<ShapeItem> shape = f.viewModel->items().shapeItemsByID().begin()->second;
    engine.selection().select(KQCanvasCore::LayoutItems {shape}, false);
    ASSERT_TRUE(f.controller->linkHUDShown());
    auto& scroll = f.controller->scrollView();
    struct Change {
        const char* name;
        std::function<void()> make;
    };
    // The changes run in this order on one window, each starting from the view the last one left,
    // so the final scroll to the corner also happens at a larger zoom and window size.
    const std::vector<Change> changes {
        {"a scroll by a call",
            [&] {
                scroll.scrollClipTo({scroll.clipOrigin().x + 60, scroll.clipOrigin().y + 40});
            }},
        {"a zoom", [&] { scroll.setMagnification(scroll.magnification() * 1.5); }},
        {"a smaller window", [&] { f.controller->window()->resize(640, 460); }},
        {"a larger window", [&] { f.controller->window()->resize(1200, 860); }},
        {"a scroll back to the corner",
            [&] {
                scroll.scrollClipTo({0, 0});
            }},
    };
    for (const Change& change : changes) {
        // Names the change in a failure message, since all of them share the one check.
        SCOPED_TRACE(change.name);
        change.make();
        // Gives resizes and queued layout the time to run before the position is read.
        waitFor(50);
        const QPoint shown = f.controller->linkHUD().pos();
        // Placed afresh from where the object now is: it must already be there.
        f.controller->refreshLinkHUD();
        EXPECT_EQ(shown, f.controller->linkHUD().pos());
    }
}

TEST(OrvaneWindowController, TheMarginHintAndLinkFollowTheSelectedGuideAtOnce)
{
    WindowFixture f;
    f.controller->present();
    // The margin hint is shown only with the modifier key hints on, so they are switched on first;
    // with no guide selected there is still nothing to show.
    platform::UserDefaults::standard().set(GeneralPreferences::showModifierKeyHintsKey, true);
    auto& presentation = f.viewModel->presentation();
    ASSERT_FALSE(f.controller->marginHUD().isVisibleTo(f.controller->window()));

    // Selected as a double click on the margin does, with no change of the canvas after it.
    presentation.selectGuide(CanvasPresentation::GuideSelection::leftMargin());
    // Nothing is settled or refreshed between the selection and this check, so the window must
    // react within the call itself.
    EXPECT_TRUE(f.controller->marginHUD().isVisibleTo(f.controller->window()));
    // Without a message the comparison is with an empty text, so a HUD with stray words fails here
    // instead of the test reading an empty optional.
    EXPECT_EQ(f.controller->marginHUD().findChild<QLabel*>()->text().toStdString(),
        presentation.marginGuideStatusMessage().value_or(""));
    EXPECT_TRUE(f.controller->linkHUDShown()) << "the margin's link switch waits for a canvas change";
    presentation.selectGuide(std::nullopt);
    EXPECT_FALSE(f.controller->marginHUD().isVisibleTo(f.controller->window()));
    EXPECT_FALSE(f.controller->linkHUDShown());
}

} // namespace
