/*
 * Drives the preview palette through its own widgets and checks the outcome in three places: the
 * cell store, the grid's frames and pixels, and the clipboard. Edits go from a popover, menu, key
 * or drop into the store, and the panel follows the store's changes. Pictures are made on an
 * executor, so a test must settle before it looks at them. Where that in-between time is itself
 * the subject, a fixture blocks the single drawing thread and releases it on demand. The last test
 * uses the popover alone and collects what it commits.
 */
#include "ui/UiTestDriver.h"

#include "OrvaneAppKit/PreviewControl/PreviewCellRules.h"
#include "OrvaneAppKitWidgets/Previews/PreviewConfigPopover.h"
#include "OrvaneAppKitWidgets/Previews/PreviewGrid.h"
#include "OrvaneAppKitWidgets/Previews/tests/PreviewWindowTestSupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <memory>

namespace OrvaneAppKitWidgets {
namespace {

using OrvaneTestSupport::UiTestDriver;
using Testing::PanelFixture;

// Gives a point in the grid's own coordinates for clicks and drops. It reads the present layout,
// so the grid must be laid out first; an index without a frame throws.
QPoint centre(const PreviewGrid& grid, int index)
{
    return grid.frames().at(static_cast<std::size_t>(index)).center().toPoint();
}

// Titles stand in for whole cells when a test compares their order.
std::vector<std::string> titles(const std::vector<PreviewConfig>& configs)
{
    std::vector<std::string> result;
    for (const auto& config : configs)
        result.push_back(config.title);
    return result;
}

// Separators are shown as "-", so one comparison covers both the entries and their grouping.
QStringList menuTitles(const QMenu& menu)
{
    QStringList result;
    for (auto* action : menu.actions())
        result << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
}

TEST(PreviewPanelTest, TheSeventeenDefaultCellsAreSquareWithoutASymbolAndFitTheirSymbolWithOne)
{
    PanelFixture f;
    f.panel.show();
    f.settle();
    ASSERT_EQ(f.panel.displayedConfigs().size(), 17u);
    ASSERT_EQ(f.panel.grid().frames().size(), 17u);
    for (const auto& frame : f.panel.grid().frames())
        EXPECT_EQ(frame.size(), QSizeF(120, 120));

    f.showSample();
    // The room a row offers is the grid's width less the inset on both sides. A cell may fill it,
    // but not go beyond, unless the row is narrower than the least cell width of 72.
    const double row = f.panel.grid().width() - 2 * PreviewCellRules::sectionInset;
    // The widest cell without text is compared with the widest of them all, so the last check
    // holds only if a cell with text alongside is the widest.
    double bare = 0, widest = 0;
    for (std::size_t index = 0; index < 17; ++index) {
        const auto& frame = f.panel.grid().frames()[index];
        EXPECT_EQ(frame.height(), 120);
        EXPECT_GE(frame.width(), 72);
        EXPECT_LE(frame.width(), std::max(row, 72.0));
        if (!f.panel.displayedConfigs()[index].textAlongside)
            bare = std::max(bare, frame.width());
        widest = std::max(widest, frame.width());
    }
    EXPECT_GT(widest, bare) << "text alongside widens its cells";
}

// A panel whose pictures are drawn on a queue of one thread that the test can hold up.
struct HeldQueueFixture {
    QApplication& app = Testing::application();
    OrvaneTestSupport::TemporaryDirectory directory;
    platform::UserDefaults defaults {directory.path() / "defaults.json"};
    PreviewConfigStore store {defaults};
    CompileExecutor executor {1};
    PreviewPanel panel {store, PreviewPanel::Services {{}, &defaults}, &executor};
    std::shared_ptr<std::promise<void>> gate;

    HeldQueueFixture()
    {
        panel.resize(380, 480);
        panel.show();
    }
    ~HeldQueueFixture() { letGo(); }
    // Occupies the only thread with a job that waits for the gate, so drawing queued afterwards
    // stays behind it. It must come before the change whose drawing is to be held. The future is
    // shared because a plain one would make the lambda move-only.
    void hold()
    {
        gate = std::make_shared<std::promise<void>>();
        executor.enqueue(
            WorkPriority::userInitiated, [opened = gate->get_future().share()] { opened.wait(); });
    }
    // Without a gate this does nothing. The reset matters because the destructor calls it again,
    // and a promise throws when its value is set twice.
    void letGo()
    {
        if (gate)
            gate->set_value();
        gate.reset();
    }
    void settle() { Testing::settle(panel); }
    // Another symbol that draws as the sample does.
    static LoadedSymbolRef sampleCopy()
    {
        return std::make_shared<const LoadedSymbol>(*Testing::sampleSymbol().symbol);
    }
    void show(LoadedSymbolRef symbol)
    {
        panel.setContent({std::move(symbol), "custom.bell", OrvaneCore::PresentationContext {},
            PreviewPanelController::leftOverhangFraction(Testing::sampleSymbol().masters)});
    }
    LoadedSymbolRef shownSymbol() const { return panel.pictures().symbol(); }
    QImage grid() const { return panel.grid().grab().toImage().convertToFormat(QImage::Format_ARGB32); }
};

TEST(PreviewPanelTest, TheCellsKeepTheirPicturesDimmedUntilTheNewestSymbolsAreThere)
{
    HeldQueueFixture f;
    const auto first = HeldQueueFixture::sampleCopy();
    f.show(first);
    f.settle();
    ASSERT_FALSE(f.panel.pictures().isMaking());
    // Taken while nothing is being drawn, as the state that the cells have to keep during the next
    // build.
    const auto frames = f.panel.grid().frames();
    const QImage shown = f.grid();

    // Held before the new symbol is given, so that its drawing cannot finish before the checks
    // that follow.
    f.hold();
    const auto overtaken = HeldQueueFixture::sampleCopy();
    f.show(overtaken);
    ASSERT_TRUE(f.panel.pictures().isMaking()) << "the symbols are drawn off the main thread";
    EXPECT_TRUE(f.panel.showsBuilding());
    EXPECT_EQ(f.shownSymbol(), first);
    EXPECT_EQ(f.panel.grid().frames(), frames) << "the cells keep their widths meanwhile";
    // Two comparisons are needed: differing from the earlier picture shows the dimming, and
    // differing from a plain background shows that the cells were not simply emptied.
    const QImage dimmed = f.grid();
    EXPECT_GT(UiTestDriver::differingPixels(dimmed, shown, 16), 200) << "the old pictures show dimmed";
    QImage blank(dimmed.size(), dimmed.format());
    blank.fill(dimmed.pixel(1, 1));
    EXPECT_GT(UiTestDriver::differingPixels(dimmed, blank, 16), 2000) << "and are still there";

    // A newer symbol overtakes the one on its way, which is never shown.
    const auto newest = HeldQueueFixture::sampleCopy();
    // Both symbols are waiting when the gate opens. The one shown in the end must be the last one
    // given.
    f.show(newest);
    f.letGo();
    f.settle();
    EXPECT_FALSE(f.panel.showsBuilding());
    EXPECT_EQ(f.shownSymbol(), newest);
    // The copies look alike, so a fully drawn and undimmed grid must match the first one to the
    // pixel.
    EXPECT_EQ(UiTestDriver::differingPixels(f.grid(), shown, 0), 0) << "the same look, drawn anew";

    // Hidden before they are there, the pictures are dropped and made again when it shows.
    f.hold();
    const auto afterClosing = HeldQueueFixture::sampleCopy();
    f.show(afterClosing);
    f.panel.hide();
    f.letGo();
    f.settle();
    // Gives a late result one more chance to arrive. The panel is hidden, so it must still hold
    // the earlier symbol when asked below.
    QApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(f.shownSymbol(), newest);
    f.panel.show();
    f.settle();
    EXPECT_EQ(f.shownSymbol(), afterClosing);

    // Without a symbol there is nothing to wait for.
    f.hold();
    // The thread is still held, so not making anything proves that the pending work was dropped
    // and not finished.
    f.panel.setContent({});
    EXPECT_FALSE(f.panel.pictures().isMaking());
    EXPECT_EQ(f.panel.pictures().picture(f.panel.displayedConfigs().front().id), nullptr);
}

TEST(PreviewPanelTest, ALookThatIsAlreadyDrawnIsTakenAtOnceAndOnlyChangedLooksAreDrawnAgain)
{
    HeldQueueFixture f;
    f.show(HeldQueueFixture::sampleCopy());
    f.settle();
    const auto& pictures = f.panel.pictures();
    const auto id = f.store.configs()[0].id;
    // Kept as the picture to compare with: a cell that was not drawn again must still hold this
    // image.
    const auto raster = pictures.picture(id)->raster;
    ASSERT_TRUE(raster);

    // A new title draws nothing: typing it never waits for the queue.
    f.hold();
    PreviewConfig cell = f.store.configs()[0];
    cell.title = "Renamed";
    f.store.update(cell);
    EXPECT_FALSE(pictures.isMaking());
    ASSERT_TRUE(pictures.picture(id)->raster);
    EXPECT_TRUE(pictures.picture(id)->raster->image.isSameImage(raster->image));

    // A weight another cell shows is drawn already.
    cell.weight = PreviewWeight::black;
    f.store.update(cell);
    EXPECT_FALSE(pictures.isMaking());
    EXPECT_EQ(pictures.picture(id)->drawing.config.weight, PreviewWeight::black);
    EXPECT_GT(pictures.picture(id)->raster->image.width(), raster->image.width()) << "black ink is wider";

    // A colour no cell shows is drawn on the queue; the cell keeps its picture until then.
    const auto black = pictures.picture(id)->raster;
    cell.colourSource = PreviewColourSource::custom;
    cell.customPrimary = OrvaneCore::RGBAColor {1, 0, 0, 1};
    f.store.update(cell);
    EXPECT_TRUE(pictures.isMaking());
    EXPECT_TRUE(pictures.picture(id)->raster->image.isSameImage(black->image));
    f.letGo();
    f.settle();
    ASSERT_TRUE(pictures.picture(id)->raster);
    EXPECT_FALSE(pictures.picture(id)->raster->image.isSameImage(black->image));
    // The whole configuration is compared, so the finished drawing must belong to the latest edit,
    // title included.
    EXPECT_EQ(pictures.picture(id)->drawing.config, cell);
}

TEST(PreviewPanelTest, TheFirstBuildShowsWhereTheSymbolsWillBe)
{
    HeldQueueFixture f;
    f.settle();
    // The cells without a symbol or a build, as the look to which the grid must return when
    // building ends.
    const QImage titlesOnly = f.grid();
    f.panel.setBuilding(true);
    const QImage building = f.grid();
    const QRect firstCell = f.panel.grid().frames().front().toRect();
    // Just the first cell's area is compared, so a change elsewhere in the grid cannot pass for
    // its placeholder.
    EXPECT_GT(UiTestDriver::differingPixels(building.copy(firstCell), titlesOnly.copy(firstCell), 8), 100)
        << "each cell shows a placeholder";
    f.panel.setBuilding(false);
    EXPECT_EQ(UiTestDriver::differingPixels(f.grid(), titlesOnly, 0), 0);
}

TEST(PreviewPanelTest, AddingCommitsOnlyOnAddAndEditingFollowsEveryKeystroke)
{
    PanelFixture f;
    f.panel.show();
    int changes = 0;
    // Counts the store's change reports. The subscription is held in a variable that lives as long
    // as the test.
    auto counting = f.store.configsChanges().subscribe([&](const auto&) { ++changes; });

    f.panel.showAddPopover();
    auto* adding = f.panel.openPopover();
    ASSERT_TRUE(adding);
    // The index is set and the signal raised separately, because setCurrentIndex does not emit
    // activated. The store must not hear of the choice until Add is clicked.
    adding->weightPicker()->setCurrentIndex(8);
    emit adding->weightPicker()->activated(8);
    EXPECT_EQ(changes, 0);
    adding->addButton()->click();
    f.settle();
    // The 17 default cells and the new one, added at the end in a single change.
    ASSERT_EQ(f.store.configs().size(), 18u);
    EXPECT_EQ(f.store.configs().back().title, "New Preview");
    EXPECT_EQ(f.store.configs().back().weight, PreviewWeight::black);
    EXPECT_EQ(changes, 1);

    changes = 0;
    const auto id = f.store.configs()[0].id;
    f.panel.editCell(0);
    auto* editing = f.panel.openPopover();
    ASSERT_TRUE(editing);
    editing->titleField()->setFocus();
    editing->titleField()->end(false);
    UiTestDriver::typeText(*editing->titleField(), QStringLiteral("abc"));
    // Three letters give three store changes: editing has no confirming step, and each keystroke
    // is written straight away. The cell keeps its ID through them.
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(f.store.configs()[0].title.ends_with("abc"));
    EXPECT_EQ(f.store.configs()[0].id, id);
    EXPECT_EQ(f.panel.displayedConfigs()[0].title, f.store.configs()[0].title);

    // Only one popover at a time.
    f.panel.showAddPopover();
    f.settle();
    // Just the addresses are compared, as the earlier popover may be gone by now and must not be
    // used.
    EXPECT_NE(f.panel.openPopover(), editing);
    EXPECT_EQ(f.store.configs().size(), 18u) << "closing the add popover adds nothing";
}

TEST(PreviewPanelTest, DuplicateDeleteAndResetGoThroughTheStore)
{
    PanelFixture f;
    f.panel.show();
    f.settle();
    auto& grid = f.panel.grid();
    const auto originalTitles = titles(f.store.configs());

    // Asking for the menu is what makes cell 16 the one the next command acts on, so the menu
    // itself can be deleted unopened. The copy lands right behind it, at 17, and becomes the
    // selection.
    delete f.panel.cellMenu(16);
    f.panel.duplicateContextItem();
    ASSERT_EQ(f.store.configs().size(), 18u);
    EXPECT_EQ(grid.selection(), (std::set<int> {17}));
    delete f.panel.cellMenu(3);
    f.panel.duplicateContextItem();
    EXPECT_EQ(grid.selection(), (std::set<int> {4}));
    EXPECT_EQ(f.store.configs()[4].title, f.store.configs()[3].title);
    // The copy needs an ID of its own, since updates to the store find their cell by it.
    EXPECT_NE(f.store.configs()[4].id, f.store.configs()[3].id);

    // A right click outside the selection selects only that cell; inside it keeps the selection.
    UiTestDriver::click(grid, centre(grid, 0));
    UiTestDriver::click(grid, centre(grid, 2), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(grid.selection(), (std::set<int> {0, 2}));
    delete f.panel.cellMenu(2);
    EXPECT_EQ(grid.selection(), (std::set<int> {0, 2}));
    // There are 19 cells now. Removing 0 and 2 leaves 17 and moves the cell at index 3 to index 1,
    // because two cells before it are gone.
    const auto third = f.store.configs()[3].id;
    f.panel.deleteSelectedCells();
    ASSERT_EQ(f.store.configs().size(), 17u);
    EXPECT_EQ(f.store.configs()[1].id, third);
    grid.selectOnly(0);
    UiTestDriver::pressKey(grid, Qt::Key_Delete);
    EXPECT_EQ(f.store.configs().size(), 16u);

    // Cancel comes first and must leave the 16 cells alone, so that Reset still has something to
    // undo when it restores 17.
    for (const auto& [answer, expected] : {std::pair {"Cancel", 16u}, std::pair {"Reset", 17u}}) {
        f.panel.confirmResetToDefaults();
        f.settle();
        auto* alert = f.panel.findChild<QMessageBox*>(QStringLiteral("PreviewResetAlert"));
        ASSERT_TRUE(alert);
        // With Cancel as the default button, pressing Return by habit does not throw the user's
        // cells away.
        EXPECT_EQ(alert->defaultButton()->text(), "Cancel");
        for (auto* button : alert->buttons())
            if (button->text() == answer)
                button->click();
        f.settle();
        EXPECT_EQ(f.store.configs().size(), expected) << answer;
    }
    EXPECT_EQ(titles(f.store.configs()), originalTitles);
}

TEST(PreviewPanelTest, CellMenusOfferCopyingOnlyWithASymbol)
{
    PanelFixture f;
    // The caller owns the menu it is given, hence the unique_ptr here and the plain deletes in the
    // test before.
    std::unique_ptr<QMenu> menu(f.panel.cellMenu(0));
    EXPECT_EQ(menuTitles(*menu), (QStringList {"Edit…", "Duplicate", "Delete"}));
    f.showSample();
    menu.reset(f.panel.cellMenu(0));
    EXPECT_EQ(
        menuTitles(*menu), (QStringList {"Edit…", "Duplicate", "Delete", "-", "Copy Image", "Copy Code"}));
    // The code entry is a submenu with one item for each framework, and sits last in the cell's
    // menu.
    auto* code = menu->actions().back()->menu();
    ASSERT_TRUE(code);
    EXPECT_EQ(menuTitles(*code), (QStringList {"SwiftUI", "AppKit", "UIKit"}));
    menu.reset(f.panel.backgroundMenu());
    EXPECT_EQ(menuTitles(*menu), (QStringList {"Add Cell…", "-", "Reset Preview Cells to Defaults…"}));
}

TEST(PreviewPanelTest, CopiesTheCellAsAnImageAndAsCode)
{
    PanelFixture f;
    f.showSample();
    auto& clipboard = *QGuiApplication::clipboard();
    // Text on the clipboard first means that an image found there afterwards came from the copy.
    clipboard.setText(QStringLiteral("before"));
    f.panel.copyImage(0, clipboard);
    const QImage image = clipboard.image();
    ASSERT_FALSE(image.isNull());
    // The panel was not shown in this test, so there is no screen to take a scale from.
    EXPECT_EQ(f.panel.imageScale(), 2) << "a panel on no screen copies at twice the size";
    EXPECT_GT(image.width(), 40);

    // Weight, scale and mode are all set, so that each has to leave its mark in the code below.
    PreviewConfig cell = f.store.configs()[0];
    cell.weight = PreviewWeight::bold;
    cell.scale = PreviewScale::small;
    cell.mode = PreviewMode::palette;
    f.store.update(cell);
    f.panel.copyCode(0, SnippetFramework::uiKit, clipboard);
    // The UIKit text is spelled out in full. The other two frameworks are compared with what a
    // request built from the same cell gives, which shows that the panel passes its settings on.
    EXPECT_EQ(clipboard.text().toStdString(),
        "import UIKit\n\n"
        "// \"custom.bell\" is the symbol in your asset catalog.\n"
        "let configuration = UIImage.SymbolConfiguration(pointSize: 34, weight: .bold, scale: .small)\n"
        "  .applying(UIImage.SymbolConfiguration(paletteColors: [.tintColor, .secondaryLabel]))\n"
        "let imageView = UIImageView(image: UIImage(named: \"custom.bell\"))\n"
        "imageView.preferredSymbolConfiguration = configuration");
    for (auto framework : {SnippetFramework::swiftUI, SnippetFramework::appKit}) {
        f.panel.copyCode(0, framework, clipboard);
        SymbolSnippetRequest request {
            "custom.bell", cell.weight, cell.scale, cell.mode, std::nullopt, std::nullopt};
        EXPECT_EQ(clipboard.text().toStdString(), request.code(framework));
    }
    // Without a name there is no code to copy.
    f.showSample(std::nullopt);
    clipboard.setText(QStringLiteral("kept"));
    f.panel.copyCode(0, SnippetFramework::swiftUI, clipboard);
    EXPECT_EQ(clipboard.text(), "kept");
}

TEST(PreviewPanelTest, DroppedCellsMoveBeforeTheCellTheyAreDroppedOn)
{
    PanelFixture f;
    // Five cells titled with their own starting index, so the titles read as the order they have
    // been moved into.
    auto configs = PreviewConfig::defaultSet();
    configs.resize(5);
    for (int index = 0; index < 5; ++index)
        configs[static_cast<std::size_t>(index)].title = std::to_string(index);
    f.store.setConfigs(configs);
    f.panel.show();
    f.settle();
    auto& grid = f.panel.grid();
    // Cells 0 and 2 are taken out, leaving 1, 3, 4, and go in before 4 in their old order: 1, 3,
    // 0, 2, 4.
    EXPECT_TRUE(grid.acceptDrop(PreviewGrid::dragPayload({0, 2}), centre(grid, 4)));
    EXPECT_EQ(titles(f.store.configs()), (std::vector<std::string> {"1", "3", "0", "2", "4"}));
    // A payload with no usable number is refused, and the order stays as it was.
    EXPECT_FALSE(grid.acceptDrop("x\n", centre(grid, 0)));
    // "+1" reads as index 1 and the 9 is passed over, as there are five cells. The corner lies
    // past the last cell, so the cell at index 1, titled 3, goes to the end.
    EXPECT_TRUE(grid.acceptDrop("+1\n9", QPointF(grid.width() - 2, grid.height() - 2)));
    EXPECT_EQ(titles(f.store.configs()), (std::vector<std::string> {"1", "0", "2", "4", "3"}));
    // What was saved comes back.
    EXPECT_EQ(titles(PreviewConfigStore::loadConfigs(f.defaults)), titles(f.store.configs()));
}

TEST(PreviewPanelTest, TheSliderAndTheStoresCellSizeFollowEachOther)
{
    PanelFixture f;
    f.panel.show();
    f.store.setCellSize(200);
    EXPECT_EQ(f.panel.sizeSlider().value(), 200);
    EXPECT_EQ(f.panel.grid().frames()[0].size(), QSizeF(200, 200));
    int writes = 0;
    auto counting = f.store.cellSizeChanges().subscribe([&](double) { ++writes; });
    // Setting the value it already has writes nothing back, which keeps the slider and the store
    // from calling each other in circles.
    f.panel.sizeSlider().setValue(200);
    EXPECT_EQ(writes, 0);
    // A value below the range is brought up to 70 and reaches the store as a single write.
    f.panel.sizeSlider().setValue(10);
    EXPECT_EQ(f.store.cellSize(), 70);
    EXPECT_EQ(writes, 1);
}

TEST(PreviewPanelTest, ClosingRunsOnCloseOnceAndKeepsTheCells)
{
    PanelFixture f;
    int closes = 0;
    f.panel.onClose = [&] { ++closes; };
    f.panel.show();
    f.settle();
    f.panel.close();
    // Checked before the panel is shown again; the cells and the saved frame must then still be
    // there.
    EXPECT_EQ(closes, 1);
    f.panel.show();
    EXPECT_EQ(f.panel.grid().frames().size(), 17u);
    EXPECT_TRUE(f.panel.hasFrameAutosave());
    EXPECT_TRUE(f.defaults.stringValue(PreviewPanel::autosaveName));
}

// The palette stays out of sight while another program is in front, and comes back where it was
// unless it was put away meanwhile.
TEST(PreviewPanelTest, HidesWhileTheApplicationIsInactive)
{
    // The state change is emitted by hand and then waited out, since the panel goes away only
    // after a settling time. Returning needs no wait.
    const auto deactivate = [] {
        Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
        Testing::waitPastTheAwayMoment();
    };
    const auto activate = [] { Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive); };
    struct Case {
        const char* name;
        std::function<void(PreviewPanel&)> whileAway;
        bool backOnReturn;
    };
    // Each case gets a panel of its own, so a wish to stay hidden in one cannot leak into the
    // next. A call made while away must decide what the return does, even though the panel is
    // already out of sight.
    for (const Case& c : std::vector<Case> {
             {"nothing happens meanwhile", [](PreviewPanel&) {}, true},
             {"hidden by its controller", [](PreviewPanel& panel) { panel.hide(); }, false},
             {"closed", [](PreviewPanel& panel) { panel.close(); }, false},
             {"shown again", [](PreviewPanel& panel) { panel.show(); }, true},
         }) {
        PanelFixture f;
        int closes = 0;
        f.panel.onClose = [&] { ++closes; };
        EXPECT_TRUE(f.panel.testAttribute(Qt::WA_ShowWithoutActivating)) << "showing it keeps the keyboard";
        f.panel.show();
        f.settle();
        f.panel.setGeometry(60, 70, 300, 400);
        f.settle();
        // Read back after settling, so the return is compared with the place the panel really took
        // and not with the one requested.
        const QRect frame = f.panel.geometry();
        deactivate();
        EXPECT_FALSE(f.panel.isVisible()) << c.name;
        c.whileAway(f.panel);
        activate();
        f.settle();
        EXPECT_EQ(f.panel.isVisible(), c.backOnReturn) << c.name;
        if (c.backOnReturn) {
            EXPECT_EQ(f.panel.geometry(), frame) << c.name;
        }
        // The callback belongs to a real close. The hiding on deactivation must not trigger it, so
        // the count stays 0 in the other three cases.
        EXPECT_EQ(closes, std::string_view(c.name) == "closed" ? 1 : 0)
            << c.name << ": going away is not closing";
    }

    // Without having been shown, the palette has nothing to come back to, and the return must not
    // open it.
    PanelFixture hidden;
    deactivate();
    activate();
    EXPECT_FALSE(hidden.panel.isVisible()) << "a palette that was not shown stays away";
}

TEST(PreviewConfigPopoverTest, TheFormShowsOnlyTheRowsThatApply)
{
    // No fixture creates the application here, and a widget cannot be built without one.
    Testing::application();
    PreviewConfig config;
    config.mode = PreviewMode::palette;
    config.colourSource = PreviewColourSource::custom;
    std::vector<PreviewConfig> commits;
    // False opens the form for editing an existing cell, so there is no Add button and changes go
    // straight to the callback.
    PreviewConfigPopover popover(config, false, [&](const PreviewConfig& c) { commits.push_back(c); });
    popover.show();
    EXPECT_FALSE(popover.addButton()->isVisible());
    EXPECT_FALSE(popover.noteLabel()->isVisible());
    EXPECT_EQ(popover.shownColourButtons().size(), 3u);
    // Text alongside rules out the palette mode. The form moves to hierarchical by itself and
    // shows a note saying why, and the colour buttons drop from three to one, as that mode takes a
    // single colour.
    popover.textToggle()->click();
    EXPECT_TRUE(popover.noteLabel()->isVisible());
    EXPECT_EQ(popover.noteLabel()->text(), "Note: Palette mode is incompatible with text alongside.");
    EXPECT_EQ(popover.modePicker()->currentText(), "Hierarchical");
    EXPECT_TRUE(popover.textField()->isVisible());
    EXPECT_EQ(popover.textField()->text(), "Aa");
    EXPECT_EQ(popover.shownColourButtons().size(), 1u);
    // Sets the colour without opening a dialog. The channels are scaled from 0–255 to 0–1, so 255
    // is committed as 1, and the secondary colour stays unset.
    popover.pickColour(PreviewConfigForm::ColourRole::primary, QColor(255, 0, 0));
    ASSERT_FALSE(commits.empty());
    EXPECT_EQ(commits.back().customPrimary, (OrvaneCore::RGBAColor {1, 0, 0, 1}));
    EXPECT_FALSE(commits.back().customSecondary);
    // A name this system cannot draw is not kept.
    popover.symbolToggle()->click();
    popover.symbolField()->setText(QStringLiteral("square.and.arrow.up"));
    EXPECT_FALSE(popover.form().config().alongsideSymbol);
}

} // namespace
} // namespace OrvaneAppKitWidgets
