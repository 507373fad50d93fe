/*
 * Drives the palettes as real widgets: tool icons, the tools panel, the paint wells, the align
 * panel, and the controller that shows, places and binds them. The panels ask a tracker for the
 * current view model, so the tests change documents, or take the document away, by setting the
 * tracker. The wells are tested alone by assigning their values directly. Controller tests keep
 * settings in a temporary file and must put any saved values there before creating the controller.
 */
#include "ui/UiTestDriver.h"

#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Panels/AlignPanel.h"
#include "OrvaneAppKit/Panels/LayersPanel.h"
#include "OrvaneAppKit/Panels/OrvanePanelController.h"
#include "OrvaneAppKit/Panels/PaintWellsControl.h"
#include "OrvaneAppKit/Panels/SharedColourPanel.h"
#include "OrvaneAppKit/Panels/ToolIconLibrary.h"
#include "OrvaneAppKit/Panels/ToolsPanel.h"
#include "OrvaneAppKit/Panels/tests/PanelsTestSupport.h"
#include "OrvaneAppKit/Window/WindowPalettes.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/WindowFrameAutosave.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace OrvaneAppKit {
namespace {

using OrvaneTestSupport::UiTestDriver;

// How much of the bitmap the icon covers, and the box of its coverage.
struct Coverage {
    int pixels = 0;
    QRect box;
};
// Alpha runs to 255 and counts only above 16, which keeps the faintest edge pixels from widening
// the box. An image with no such pixel gives a count of 0 and a null box.
Coverage coverageOf(const QImage& image)
{
    Coverage coverage;
    for (int row = 0; row < image.height(); ++row)
        for (int column = 0; column < image.width(); ++column)
            if (qAlpha(image.pixel(column, row)) > 16) {
                ++coverage.pixels;
                // Uniting with a null rectangle gives the other one, so the box starts at the
                // first covered pixel instead of stretching from the origin.
                coverage.box = coverage.box.united(QRect(column, row, 1, 1));
            }
    return coverage;
}

TEST(ToolIconLibraryTest, EveryToolIconIsDrawnFromItsDocumentCentredInTheBitmap)
{
    Testing::application();
    // Without the folder each icon would fail for the same reason, so the test stops at once.
    ASSERT_TRUE(ToolIconLibrary::toolIconsFolder()) << "the resource bundle beside the tests";
    for (const auto& row : ToolsPanel::rows)
        for (const ToolKind tool : row) {
            const auto& icon = ToolIconLibrary::icon(tool);
            EXPECT_TRUE(icon.rendered) << rawValue(tool);
            EXPECT_EQ(icon.mask.size(), QSize(44, 44));
            // Columns and rows run from 0 to 43, so the middle is 21.5. Ink 38 pixels long in a 44
            // pixel bitmap leaves 3 on either side.
            const auto coverage = coverageOf(icon.mask);
            EXPECT_GT(coverage.pixels, 40) << rawValue(tool) << " draws something";
            // The ink fitted into 38 pixels and centred.
            EXPECT_NEAR(coverage.box.center().x(), 21.5, 2) << rawValue(tool);
            EXPECT_NEAR(coverage.box.center().y(), 21.5, 2) << rawValue(tool);
            // Only the longer side has to fill the space; a narrow icon keeps its proportions and
            // is smaller the other way.
            EXPECT_NEAR(std::max(coverage.box.width(), coverage.box.height()), 38, 3) << rawValue(tool);
            // Asked again, the same cached picture.
            EXPECT_EQ(&ToolIconLibrary::icon(tool), &icon);
        }
}

// Two ways of failing lead to the same empty result: a path with no file, and a file that exists
// but cannot be read as a document.
TEST(ToolIconLibraryTest, ADocumentThatDrawsNothingOrIsMissingGivesNoPicture)
{
    EXPECT_FALSE(ToolIconLibrary::renderDocument("/nonexistent/star.orv"));
    // The process ID keeps test runs going on side by side out of each other's folder.
    const auto folder
        = std::filesystem::temp_directory_path() / ("orvane-empty-icon-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto junk = folder / "junk.orv";
    {
        std::FILE* file = std::fopen(junk.c_str(), "wb");
        std::fputs("not a document", file);
        // Closing flushes the text to disk; before that the renderer could find an empty file.
        std::fclose(file);
    }
    // An expectation that does not end the test, so the folder is removed even when it fails.
    EXPECT_FALSE(ToolIconLibrary::renderDocument(junk));
    std::filesystem::remove_all(folder);
}

// The panel looks up the view model through a lambda, so a change of tracker reaches it without a
// new panel. The lambda holds this object's address, so the object must stay where it is. The
// panel is destroyed before the base class that owns the tracker.
struct ToolsPalette : Testing::PaletteDocument {
    std::unique_ptr<ToolsPanel> panel;
    ToolsPalette()
    {
        PaintWellsControl::Services wells;
        panel = std::make_unique<ToolsPanel>([this] { return tracker.currentViewModel(); }, wells);
        panel->show();
        // Showing and settling come before any test clicks a button or measures the layout.
        f.settle();
    }
    // Collects each marked button instead of stopping at the first, so two buttons marked at once
    // show up as a longer list.
    std::vector<ToolKind> selected() const
    {
        std::vector<ToolKind> tools;
        for (const auto& row : ToolsPanel::rows)
            for (const ToolKind tool : row)
                if (panel->button(tool)->isSelectedTool())
                    tools.push_back(tool);
        return tools;
    }
};

// Follows a click through to the document's tool, then repeats it with no current document, where
// the mark and the tool part ways.
TEST(ToolsPanelTest, ButtonsPickTheDocumentsToolAndShowOneSelection)
{
    ToolsPalette p;
    EXPECT_EQ(p.panel->windowTitle(), "Tools");
    EXPECT_EQ(p.selected(), std::vector<ToolKind> {ToolKind::select});
    EXPECT_EQ(p.panel->button(ToolKind::roundedRectangle)->toolTip().toStdString(), "Rounded Rectangle (U)");
    EXPECT_EQ(p.panel->button(ToolKind::select)->toolTip().toStdString(), "Select (V)");
    UiTestDriver::click(*p.panel->button(ToolKind::star), {19, 17});
    EXPECT_EQ(p.f.viewModel->currentTool(), ToolKind::star);
    EXPECT_EQ(p.selected(), std::vector<ToolKind> {ToolKind::star});
    // Without a document a click only moves the mark.
    p.tracker.setCurrentViewModel(nullptr);
    UiTestDriver::click(*p.panel->button(ToolKind::pen), {19, 17});
    EXPECT_EQ(p.selected(), std::vector<ToolKind> {ToolKind::pen});
    // The view model still exists but is no longer the tracker's, so it keeps the star while the
    // panel marks the pen.
    EXPECT_EQ(p.f.viewModel->currentTool(), ToolKind::star);
    // The paint wells sit under the grid at their size, centred.
    auto* wells = p.panel->paintWells();
    EXPECT_EQ(wells->size(), QSize(56, 48));
    // Halving the width rounds down, and so may the centre of a rectangle, hence the tolerance.
    EXPECT_NEAR(wells->geometry().center().x(), p.panel->width() / 2, 2);
    EXPECT_GT(wells->geometry().top(), p.panel->button(ToolKind::text)->geometry().bottom());
}

// Covers hit testing first, then which wells offer a menu, then the spoken value for a swatch
// index.
TEST(PaintWellsTest, RegionsToolTipsAndAccessibilityValues)
{
    Testing::application();
    PaintWellsControl wells({});
    // At 56 × 48 (origin top left here): the fill well overlaps the stroke well and is tested first.
    EXPECT_EQ(wells.regionRect(PaintWellsControl::Region::fill), QRect(8, 0, 30, 30));
    EXPECT_EQ(wells.regionRect(PaintWellsControl::Region::stroke), QRect(26, 18, 30, 30));
    EXPECT_EQ(wells.regionRect(PaintWellsControl::Region::swap), QRect(41, 1, 14, 14));
    EXPECT_EQ(wells.regionRect(PaintWellsControl::Region::defaults), QRect(0, 33, 15, 15));
    struct Case {
        QPoint at;
        std::string tip;
    };
    // The point (30, 23) lies in both wells, as the fill spans x 8 to 37 and y 0 to 29 and the
    // stroke begins at (26, 18); the fill wins. The point (2, 2) is left of the fill and above the
    // defaults control, which begins at y 33, so it has no tip.
    for (const auto& [at, tip] : std::vector<Case> {{{30, 23}, "Fill"}, {{50, 40}, "Stroke"},
             {{45, 5}, "Swap Fill and Stroke (\u21E7X)"}, {{3, 45}, "Default Fill and Stroke (D)"},
             {{2, 2}, ""}})
        EXPECT_EQ(wells.toolTip(at), tip) << at.x() << "," << at.y();
    // Nothing bound: both disabled, values "Mixed", no menu anywhere.
    EXPECT_EQ(wells.accessibilityValue(wells.fillSelectedIndex), "Mixed");
    // The result is empty both for a disabled well and for a region that never has a menu.
    EXPECT_FALSE(wells.menuSide({20, 10}));
    wells.tooltips = {"Primary", "Secondary"};
    wells.fillEnabled = true;
    // The overlap again goes to the fill, now that it is enabled.
    EXPECT_EQ(wells.menuSide({30, 23}), PaintWellsControl::Side::fill);
    EXPECT_FALSE(wells.menuSide({50, 40})) << "the stroke is disabled";
    EXPECT_FALSE(wells.menuSide({45, 5})) << "the swap control has no menu";
    // Indexes from 0 up are looked up among the tool tips, -1 and -2 have fixed meanings, and the
    // rest read as mixed. With two names, 2 is already past the end, and -7 matches nothing.
    for (const auto& [index, value] : std::vector<std::pair<std::int64_t, std::string>> {
             {-2, "None"}, {-1, "Erase"}, {0, "Primary"}, {1, "Secondary"}, {2, "Mixed"}, {-7, "Mixed"}})
        EXPECT_EQ(wells.accessibilityValue(index), value);
}

TEST(PaintWellsTest, ThePaintMenuListsTheSwatchesThenEraseAndNone)
{
    Testing::application();
    PaintWellsControl wells({});
    // Writes a separator as a dash, so the entries and their grouping can be compared as one list.
    const auto titles = [](QMenu& menu) {
        std::vector<std::string> found;
        for (auto* action : menu.actions())
            found.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        return found;
    };
    // Even with no swatches the separator stays in front of the two fixed entries.
    EXPECT_EQ(titles(*wells.paintMenu(PaintWellsControl::Side::fill)),
        (std::vector<std::string> {"-", "Erase", "None"}));
    // Three colours but two names: the third swatch is still listed, with an empty title, and is
    // not dropped.
    wells.fillSwatches = {Qt::black, Qt::gray, Qt::red};
    wells.tooltips = {"Primary", "Secondary"};
    wells.fillSelectedIndex = -1;
    auto menu = wells.paintMenu(PaintWellsControl::Side::fill);
    EXPECT_EQ(titles(*menu), (std::vector<std::string> {"Primary", "Secondary", "", "-", "Erase", "None"}));
    // The selected index is -1, which is Erase. In the menu it comes after three swatches and the
    // separator, so it is action 4.
    EXPECT_TRUE(menu->actions()[4]->isChecked());
    wells.fillDisclosureIndex = 1;
    // With the disclosure index set to 1 the list still begins with the first swatch.
    EXPECT_EQ(titles(*wells.paintMenu(PaintWellsControl::Side::fill)).front(), "Primary");
    EXPECT_EQ(titles(*wells.contextMenu(PaintWellsControl::Side::fill)).back(), "Paste Style");
}

// Compares two pictures of one control, first as constructed and then with a red fill enabled, so
// the difference comes from the values set in between.
TEST(PaintWellsTest, DisabledWellsDrawFaintAndEnabledOnesShowTheirPaint)
{
    Testing::application();
    PaintWellsControl wells({});
    wells.show();
    const QImage faint = UiTestDriver::screenshot(wells);
    wells.fillSwatches = {QColor(255, 0, 0)};
    wells.fillSelectedIndex = 0;
    wells.fillEnabled = true;
    // Asks for a repaint after the values were assigned, before the second picture is taken.
    wells.update();
    const QImage red = UiTestDriver::screenshot(wells);
    // A screenshot can have more pixels than the control has points, so the point (20, 12) is
    // scaled: at twice the density, 112 × 96, it becomes (40, 24). It lies in the fill well, clear
    // of the stroke well that begins at (26, 18).
    const QColor inside = red.pixelColor(red.width() * 20 / 56, red.height() * 12 / 48);
    EXPECT_GT(inside.red(), 200);
    EXPECT_LT(inside.green(), 60);
    EXPECT_GT(UiTestDriver::differingPixels(faint, red), 300);
}

// Enabling is refreshed by calling updateEnabling() after each change of selection or document, so
// the expectations do not depend on when the panel would do so itself.
TEST(AlignPanelTest, ButtonsFollowWhatTheSelectionAllowsAndRunTheirCommand)
{
    Testing::PaletteDocument d;
    AlignPanel panel([&] { return d.tracker.currentViewModel(); });
    // Both sizes are settled first, because the lines below index into the lists.
    ASSERT_EQ(panel.alignButtons().size(), 6U);
    ASSERT_EQ(panel.distributeButtons().size(), 4U);
    EXPECT_EQ(panel.alignButtons()[0]->toolTip(), "Align Left");
    EXPECT_EQ(panel.distributeButtons()[3]->toolTip(), "Distribute Gaps Vertically");
    const auto enabled = [](const std::vector<QToolButton*>& buttons) {
        return std::all_of(buttons.begin(), buttons.end(), [](auto* button) { return button->isEnabled(); });
    };
    // Not the opposite of the check above: a row with some buttons on and some off satisfies
    // neither.
    const auto disabled = [](const std::vector<QToolButton*>& buttons) {
        return std::none_of(buttons.begin(), buttons.end(), [](auto* button) { return button->isEnabled(); });
    };
    panel.updateEnabling();
    EXPECT_TRUE(disabled(panel.alignButtons()));
    EXPECT_TRUE(disabled(panel.distributeButtons()));
    // Two objects are enough for aligning; what they mean for distributing is left open here.
    d.select({d.compound, d.group});
    panel.updateEnabling();
    EXPECT_TRUE(enabled(panel.alignButtons()));
    // The click runs as one event, like a user's, before the undo action's name is read.
    d.asOneEvent([&] { panel.alignButtons()[0]->click(); });
    d.f.settle();
    EXPECT_EQ(d.f.document.undo->undoActionName(), "Align");
    // Each icon is drawn: some ink in its 22 × 16 box.
    for (std::size_t tag = 0; tag < AlignPanel::commands().size(); ++tag) {
        // The same number picks the icon and the command, so a failure can be reported with that
        // command's tool tip.
        const QImage icon = AlignPanel::icon(tag);
        int ink = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                ink += qAlpha(icon.pixel(x, y)) > 128;
        EXPECT_GT(ink, 30) << AlignPanel::commands()[tag].toolTip;
    }
    // The selection still exists in the document, but the panel can no longer reach it, so the
    // buttons must go off.
    d.tracker.setCurrentViewModel(nullptr);
    panel.updateEnabling();
    EXPECT_TRUE(disabled(panel.alignButtons()));
}

// Settings in a file of the test's own.
struct ScratchDefaults {
    // The process ID separates runs and the counter separates objects within one run, so no two
    // share a file. The path is declared before the settings because their initialiser reads it.
    std::filesystem::path file = std::filesystem::temp_directory_path()
        / ("orvane-panels-tests-" + std::to_string(getpid()) + "-" + std::to_string(counter()++) + ".json");
    platform::UserDefaults defaults {file};
    ~ScratchDefaults()
    {
        // Taking the error by reference keeps the removal from throwing, which in a destructor
        // would end the program.
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
    // The static sits inside a function so that it needs no definition outside the struct. It is
    // not reset, so each object gets a higher number.
    static int& counter()
    {
        static int value = 0;
        return value;
    }
};

// The controller is made in a separate step so that a test can store settings first. It is
// declared last and so destroyed first, while the settings, the flags and the base's tracker that
// it points to are still alive.
struct Controller : Testing::PaletteDocument {
    ScratchDefaults scratch;
    bool terminating = false;
    bool hideAllActive = false;
    int abandoned = 0;
    std::unique_ptr<OrvanePanelController> controller;

    Controller()
    {
        // Palettes are placed relative to this window, so it gets a fixed frame and is on screen
        // before a controller exists.
        f.controller->window()->setGeometry(150, 100, 350, 300);
        f.controller->present();
        f.settle();
    }
    void make()
    {
        OrvanePanelController::Services services;
        services.tracker = &tracker;
        services.defaults = &scratch.defaults;
        // The lambdas read the flags at each call, so a test can change them after make() and the
        // controller sees the new state.
        services.isTerminating = [this] { return terminating; };
        services.frontmostDocumentWindow = [this]() -> QWidget* { return f.controller->window(); };
        services.currentWindowController = [this]() -> platform::Responder* { return f.controller.get(); };
        services.isHideAllActive = [this] { return hideAllActive; };
        // Clears the flag and counts the call, so a test can tell both that hide-all ended and how
        // often.
        services.abandonHideAll = [this] {
            hideAllActive = false;
            ++abandoned;
        };
        controller = std::make_unique<OrvanePanelController>(std::move(services));
    }
};

// The align palette has a saved frame and the other two have none, so one run covers both ways of
// placing.
TEST(OrvanePanelControllerTest, PalettesGoBesideTheDocumentUnlessAFrameWasSaved)
{
    Controller c;
    const QRect saved(40, 60, 200, 300);
    // Saved before make(), so that the frame is there when the controller first looks for it.
    platform::WindowFrameAutosave::save(c.scratch.defaults, "Orvane.AlignPalette",
        platform::Rect::make(saved.x(), saved.y(), saved.width(), saved.height()));
    c.make();
    c.controller->showPanels();
    c.f.settle();
    const QRect document = c.f.controller->window()->frameGeometry();
    const QRect tools = c.controller->toolsPanel()->frameGeometry();
    const QRect layers = c.controller->layersPanel()->frameGeometry();
    // A QRect's right() is its last column, one less than the true edge, hence the + 1. If the
    // document's frame starts at x 150, the tools should end at 138.
    EXPECT_NEAR(tools.right() + 1, document.left() - 12, 5) << "the tools to the left";
    EXPECT_NEAR(tools.top(), document.top(), 2);
    // To the right, pulled onto the screen where it would stick out.
    const QRect screen = c.f.controller->window()->screen()->availableGeometry();
    // The smaller value wins: 12 points past the document's edge, or the place where the palette
    // just touches the screen's right edge. A document ending at x 500 gives 512 as long as the
    // palette fits there.
    EXPECT_NEAR(layers.left(), std::min(document.right() + 1 + 12, screen.right() + 1 - layers.width()), 5)
        << "the layers to the right";
    EXPECT_NEAR(layers.top(), document.top(), 2);
    // The frame is checked although the palette is still hidden, so it has to be applied before
    // the first showing.
    EXPECT_NEAR(c.controller->alignPanel()->frameGeometry().left(), saved.left(), 2) << "the saved frame";
    // The tools and layers show; the align palette waits to be asked for.
    EXPECT_TRUE(c.controller->toolsPanel()->isVisible());
    EXPECT_TRUE(c.controller->layersPanel()->isVisible());
    EXPECT_FALSE(c.controller->alignPanel()->isVisible());
    // A new inspector goes 12 points under the layers palette.
    const auto corner = c.controller->inspectorTopLeft({280, 300});
    // The corner is optional and is dereferenced next.
    ASSERT_TRUE(corner);
    EXPECT_NEAR(corner->x(), layers.left(), 2);
    EXPECT_NEAR(corner->y(), layers.bottom() + 1 + 12, 2);
}

// Goes through one controller's life in order; later steps rely on the values stored by earlier
// ones, above all on the align palette being stored as shown.
TEST(OrvanePanelControllerTest, VisibilityIsStoredExceptForTheToolsAndWhileQuitting)
{
    Controller c;
    c.make();
    c.controller->showPanels();
    std::vector<std::string> posted;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        std::string(WindowPalettes::layersVisibilityNotification), nullptr,
        [&](const platform::Notification& note) { posted.push_back(note.name); });
    c.controller->setAlignVisible(true);
    // Starts the count afresh, so the single call expected below belongs to the toggle there and
    // not to what was shown before it.
    c.abandoned = 0;
    EXPECT_EQ(c.scratch.defaults.boolValue("Orvane.align.shown"), true);
    c.controller->setToolsVisible(false);
    EXPECT_FALSE(c.scratch.defaults.boolValue("Orvane.tools.shown"));
    // Closing the layers palette stores false and tells the windows' toggles.
    c.controller->layersPanel()->close();
    EXPECT_FALSE(c.controller->isLayersVisible());
    EXPECT_EQ(c.scratch.defaults.boolValue("Orvane.layers.shown"), false);
    EXPECT_FALSE(posted.empty());
    // The shared state that the windows read must agree with the controller after the palette was
    // closed directly.
    EXPECT_FALSE(WindowPalettes::shared().isLayersVisible());
    // The document window's toggle brings it back, ending hide-all first.
    c.hideAllActive = true;
    // Goes through the shared object instead of the controller, as a window's toggle would, and
    // must still reach the palette.
    WindowPalettes::shared().setLayersVisible(true);
    EXPECT_TRUE(c.controller->layersPanel()->isVisible());
    EXPECT_EQ(c.abandoned, 1);
    // While quitting nothing is stored.
    c.terminating = true;
    // The stored value is still true from above. Writing false now would record the palette as
    // hidden merely because quitting closed it.
    c.controller->alignPanel()->close();
    EXPECT_EQ(c.scratch.defaults.boolValue("Orvane.align.shown"), true);
}

// Switches one tracker between two documents and none, and checks tools and layers after each
// switch.
TEST(OrvanePanelControllerTest, ThePalettesFollowTheFrontmostDocumentOnly)
{
    Controller c;
    c.make();
    c.controller->showPanels();
    Testing::PaletteDocument other;
    auto* layers = c.controller->layersPanel();
    // Kept so that the return to the first document can be checked against its own number of rows.
    const int rowsOfFirst = layers->rowCount();
    // The other fixture has a tracker of its own, but the controller was given the first one's, so
    // that is the one to set.
    c.tracker.setCurrentViewModel(other.f.viewModel);
    EXPECT_EQ(c.controller->boundViewModel(), other.f.viewModel);
    other.f.viewModel->setCurrentTool(ToolKind::pen);
    EXPECT_TRUE(c.controller->toolsPanel()->button(ToolKind::pen)->isSelectedTool());
    // The document behind changes nothing in the palettes.
    c.f.viewModel->setCurrentTool(ToolKind::star);
    EXPECT_FALSE(c.controller->toolsPanel()->button(ToolKind::star)->isSelectedTool());
    other.select({other.compound});
    // The row is looked up by its model instead of a fixed number, so the order of the sample's
    // rows does not matter.
    EXPECT_EQ(layers->selectedRows(), std::vector<int> {*layers->rowOf(PaletteNode(other.compound))});
    c.tracker.setCurrentViewModel(nullptr);
    // With no document the tools fall back to the select tool and the layers list is empty.
    EXPECT_TRUE(c.controller->toolsPanel()->button(ToolKind::select)->isSelectedTool());
    EXPECT_EQ(layers->rowCount(), 0);
    c.tracker.setCurrentViewModel(c.f.viewModel);
    EXPECT_EQ(layers->rowCount(), rowsOfFirst);
}

// An unfinished colour edit can be written in two ways, by the notification sent before a save and
// by a direct call for quitting. Each is tried on a different layer, so the second check cannot
// pass on the first one's result.
TEST(OrvanePanelControllerTest, ALayerColourBeingPickedIsWrittenBeforeADocumentSavesAndAtQuit)
{
    Controller c;
    c.make();
    c.controller->showPanels();
    auto& colours = SharedColourPanel::shared();
    c.controller->layersPanel()->beginColourEditing(c.backLayer);
    colours.pick(QColor(0, 0, 255));
    // The notification is posted by hand, so the edit is seen to be written without saving
    // anything.
    platform::NotificationCenter::defaultCenter().post(
        std::string(OrvaneDocument::willSaveNotification), nullptr);
    EXPECT_FALSE(c.controller->layersPanel()->isEditingColour());
    EXPECT_NEAR(c.backLayer->paletteColour().blue, 1.0, 1e-6);
    c.controller->layersPanel()->beginColourEditing(c.badgeLayer);
    colours.pick(QColor(0, 255, 0));
    // No notification this time: the controller is asked directly to finish what is pending.
    c.controller->commitPendingEdits();
    EXPECT_NEAR(c.badgeLayer->paletteColour().green, 1.0, 1e-6);
    // The colour panel is shared by the whole process and would otherwise stay open for the tests
    // that follow.
    colours.close();
}

} // namespace
} // namespace OrvaneAppKit
