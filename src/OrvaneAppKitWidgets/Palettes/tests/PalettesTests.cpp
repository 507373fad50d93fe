/*
 * Drives the tool icons, the tools and align palettes, the paint wells and the controller that
 * owns the palettes, against real widgets and small documents. The panels get a lambda that reads
 * a tracker, so a test switches documents, or takes them away, by changing the tracker. The colour
 * tests share one process-wide colour panel, which sends its colours to one requester at a time;
 * they close it at the end so that the next test starts without it. The controller tests keep
 * their settings in a scratch file, which can be filled before the controller is made.
 */
#include "ui/UiTestDriver.h"

#include "OrvaneAppKit/Inspection/PaintEditing.h"
#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKitWidgets/Controls/ColourPanelSession.h"
#include "OrvaneAppKitWidgets/Controls/WindowPalettes.h"
#include "OrvaneAppKitWidgets/Inspector/ColourMenu.h"
#include "OrvaneAppKitWidgets/Palettes/AlignPanel.h"
#include "OrvaneAppKitWidgets/Palettes/LayersPanel.h"
#include "OrvaneAppKitWidgets/Palettes/OrvanePanelController.h"
#include "OrvaneAppKitWidgets/Palettes/PaintWellsControl.h"
#include "OrvaneAppKitWidgets/Palettes/SharedColourPanel.h"
#include "OrvaneAppKitWidgets/Palettes/ToolIconLibrary.h"
#include "OrvaneAppKitWidgets/Palettes/ToolsPanel.h"
#include "OrvaneAppKitWidgets/Palettes/tests/PanelsTestSupport.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/WindowFrameAutosave.h"

#include <QAccessible>
#include <QColorDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace OrvaneAppKitWidgets {
namespace {

using OrvaneTestSupport::UiTestDriver;

// How much of the bitmap the icon covers, and the box of its coverage.
struct Coverage {
    int pixels = 0;
    QRect box;
};
// Pixels with an alpha of 16 or less count as empty, so faint smoothing at the edges does not
// widen the box. An empty picture gives a count of 0 and a null box.
Coverage coverageOf(const QImage& image)
{
    Coverage coverage;
    for (int row = 0; row < image.height(); ++row)
        for (int column = 0; column < image.width(); ++column)
            if (qAlpha(image.pixel(column, row)) > 16) {
                ++coverage.pixels;
                // Uniting a null rectangle with another gives the other one, so the first inked
                // pixel starts the box without a special case.
                coverage.box = coverage.box.united(QRect(column, row, 1, 1));
            }
    return coverage;
}

TEST(ToolIconLibraryTest, EveryToolIconIsDrawnFromItsDocumentCentredInTheBitmap)
{
    Testing::application();
    ASSERT_TRUE(ToolIconLibrary::toolIconsFolder()) << "the resource bundle beside the tests";
    for (const auto& row : ToolsPanel::rows)
        for (const ToolKind tool : row) {
            const auto& icon = ToolIconLibrary::icon(tool);
            EXPECT_TRUE(icon.rendered) << rawValue(tool);
            EXPECT_EQ(icon.mask.size(), QSize(44, 44));
            // Pixel columns run from 0 to 43, so the middle is 21.5. Ink 38 pixels wide leaves a
            // margin of 3 on both sides and covers 3 to 40, whose QRect centre is 21 after integer
            // division; the tolerances take that in. The longer side is measured because a narrow
            // icon fills the 38 pixels in one direction alone.
            const auto coverage = coverageOf(icon.mask);
            EXPECT_GT(coverage.pixels, 40) << rawValue(tool) << " draws something";
            // The ink fitted into 38 pixels and centred.
            EXPECT_NEAR(coverage.box.center().x(), 21.5, 2) << rawValue(tool);
            EXPECT_NEAR(coverage.box.center().y(), 21.5, 2) << rawValue(tool);
            EXPECT_NEAR(std::max(coverage.box.width(), coverage.box.height()), 38, 3) << rawValue(tool);
            // Asked again, the same cached picture.
            EXPECT_EQ(&ToolIconLibrary::icon(tool), &icon);
        }
}

TEST(ToolIconLibraryTest, ADocumentThatDrawsNothingOrIsMissingGivesNoPicture)
{
    EXPECT_FALSE(ToolIconLibrary::renderDocument("/nonexistent/star.orv"));
    // The process id keeps runs at the same time from sharing the folder.
    const auto folder
        = std::filesystem::temp_directory_path() / ("orvane-empty-icon-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto junk = folder / "junk.orv";
    {
        // The file is closed, and with that flushed, before the renderer opens it. Otherwise the
        // renderer could see an empty file, and the case of wrong content would go untested.
        std::FILE* file = std::fopen(junk.c_str(), "wb");
        std::fputs("not a document", file);
        std::fclose(file);
    }
    EXPECT_FALSE(ToolIconLibrary::renderDocument(junk));
    std::filesystem::remove_all(folder);
}

// The panel over a real document, with no services for the paint wells. The lambda reads the
// tracker at the time of the call, so a test can take the document away later. It captures this,
// so the object must not be copied or moved.
struct ToolsPalette : Testing::PaletteDocument {
    std::unique_ptr<ToolsPanel> panel;
    ToolsPalette()
    {
        PaintWellsControl::Services wells;
        panel = std::make_unique<ToolsPanel>([this] { return tracker.currentViewModel(); }, wells);
        panel->show();
        f.settle();
    }
    // Collects the marked tools in grid order instead of stopping at the first, so a comparison
    // with a list of one fails both when no button is marked and when two are.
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

TEST(ToolsPanelTest, ButtonsPickTheDocumentsToolAndShowOneSelection)
{
    ToolsPalette p;
    EXPECT_EQ(p.panel->windowTitle(), "Tools");
    EXPECT_EQ(p.selected(), std::vector<ToolKind> {ToolKind::select});
    EXPECT_EQ(p.panel->button(ToolKind::roundedRectangle)->toolTip().toStdString(), "Rounded Rectangle (U)");
    EXPECT_EQ(p.panel->button(ToolKind::select)->toolTip().toStdString(), "Select (V)");
    // The click has to reach the view model as well as the mark, and the select button has to give
    // up its own mark.
    UiTestDriver::click(*p.panel->button(ToolKind::star), {19, 17});
    EXPECT_EQ(p.f.viewModel->tools().currentTool(), ToolKind::star);
    EXPECT_EQ(p.selected(), std::vector<ToolKind> {ToolKind::star});
    // Without a document a click only moves the mark.
    p.tracker.setCurrentViewModel(nullptr);
    // The tracker has no model now, so the pen reaches no document: the mark moves while the
    // earlier document keeps the star.
    UiTestDriver::click(*p.panel->button(ToolKind::pen), {19, 17});
    EXPECT_EQ(p.selected(), std::vector<ToolKind> {ToolKind::pen});
    EXPECT_EQ(p.f.viewModel->tools().currentTool(), ToolKind::star);
    // The paint wells sit under the grid at their size, centred.
    auto* wells = p.panel->paintWells();
    EXPECT_EQ(wells->size(), QSize(56, 48));
    EXPECT_NEAR(wells->geometry().center().x(), p.panel->width() / 2, 2);
    EXPECT_GT(wells->geometry().top(), p.panel->button(ToolKind::text)->geometry().bottom());
}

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
    // The point {30, 23} lies in both wells and answers as the fill, while {50, 40} lies in the
    // stroke well alone. {2, 2} is left of the fill well and above the defaults button, so its tip
    // is empty.
    for (const auto& [at, tip] : std::vector<Case> {{{30, 23}, "Fill"}, {{50, 40}, "Stroke"},
             {{45, 5}, "Swap Fill and Stroke (\u21E7X)"}, {{3, 45}, "Default Fill and Stroke (D)"},
             {{2, 2}, ""}})
        EXPECT_EQ(wells.toolTip(at), tip) << at.x() << "," << at.y();
    // Nothing bound: both disabled, values "Mixed", no menu anywhere.
    EXPECT_EQ(wells.accessibilityValue(wells.fillSelectedIndex), "Mixed");
    EXPECT_FALSE(wells.menuSide({20, 10}));
    wells.tooltips = {"Primary", "Secondary"};
    wells.fillEnabled = true;
    EXPECT_EQ(wells.menuSide({30, 23}), PaintWellsControl::Side::fill);
    EXPECT_FALSE(wells.menuSide({50, 40})) << "the stroke is disabled";
    EXPECT_FALSE(wells.menuSide({45, 5})) << "the swap control has no menu";
    // The indexes -2 and -1 are the fixed paints, and those from 0 up look up the names. With two
    // names, 2 is past the end and reads as mixed, as does -7.
    for (const auto& [index, value] : std::vector<std::pair<std::int64_t, std::string>> {
             {-2, "None"}, {-1, "Erase"}, {0, "Primary"}, {1, "Secondary"}, {2, "Mixed"}, {-7, "Mixed"}})
        EXPECT_EQ(wells.accessibilityValue(index), value);
}

TEST(PaintWellsTest, ThePaintMenuListsTheSwatchesThenEraseAndNone)
{
    Testing::application();
    PaintWellsControl wells({});
    const auto titles = [](QMenu& menu) {
        std::vector<std::string> found;
        for (auto* action : menu.actions())
            found.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        return found;
    };
    EXPECT_EQ(titles(*wells.paintMenu(PaintWellsControl::Side::fill)),
        (std::vector<std::string> {"-", "Erase", "None"}));
    // Three swatches with two names: the third still gets an entry, with an empty title. That puts
    // the separator at 3 and Erase at 4, the entry that the index -1 checks.
    wells.fillSwatches = {Qt::black, Qt::gray, Qt::red};
    wells.tooltips = {"Primary", "Secondary"};
    wells.fillSelectedIndex = -1;
    auto menu = wells.paintMenu(PaintWellsControl::Side::fill);
    EXPECT_EQ(titles(*menu), (std::vector<std::string> {"Primary", "Secondary", "", "-", "Erase", "None"}));
    EXPECT_TRUE(menu->actions()[4]->isChecked());
    // Setting a disclosure index leaves the first swatch at the head of the menu.
    wells.fillDisclosureIndex = 1;
    EXPECT_EQ(titles(*wells.paintMenu(PaintWellsControl::Side::fill)).front(), "Primary");
    EXPECT_EQ(titles(*wells.contextMenu(PaintWellsControl::Side::fill)).back(), "Paste Style");
}

TEST(PaintWellsTest, DisabledWellsDrawFaintAndEnabledOnesShowTheirPaint)
{
    Testing::application();
    PaintWellsControl wells({});
    wells.show();
    const QImage faint = UiTestDriver::screenshot(wells);
    wells.fillSwatches = {QColor(255, 0, 0)};
    wells.fillSelectedIndex = 0;
    wells.fillEnabled = true;
    wells.update();
    const QImage red = UiTestDriver::screenshot(wells);
    // The grab may have more pixels than the widget has units, so the point is scaled from the 56
    // by 48 layout. {20, 12} lies in the fill well and left of the stroke well, which starts at
    // 26, so the stroke's paint cannot be read by mistake.
    const QColor inside = red.pixelColor(red.width() * 20 / 56, red.height() * 12 / 48);
    EXPECT_GT(inside.red(), 200);
    EXPECT_LT(inside.green(), 60);
    // The fill well measures 30 by 30, or 900 units, so its change from faint to red leaves the
    // limit of 300 well within reach.
    EXPECT_GT(UiTestDriver::differingPixels(faint, red), 300);
}

// The wells over a real selection proxy of the palettes' document, in the multicolour form.
struct BoundWells : Testing::PaletteDocument {
    // Declared before the wells and so destroyed after them, since their services hold its
    // address.
    SelectionProxy proxy {tracker};
    // A pointer, so that a test can destroy the control while the shared colour panel lives on.
    std::unique_ptr<PaintWellsControl> wells;
    BoundWells()
    {
        PaintWellsControl::Services services;
        services.proxy = &proxy;
        services.currentViewModel = [this] { return tracker.currentViewModel(); };
        services.applyPaint = [this](const OrvaneCore::MultiAssignment& assignment,
                                  const std::string& target) { proxy.applyPaint(assignment, target); };
        // Multicolour rendering: the wells show the accent and the colour choices.
        auto presentation = f.viewModel->presentation().presentation();
        presentation.renderMode = OrvaneCore::RenderMode::multicolour;
        // The presentation is a copy, so the changed value has to be handed back as a whole. It is
        // settled before the wells are built, so that they start in the multicolour form.
        f.viewModel->presentation().setPresentation(presentation);
        f.settle();
        wells = std::make_unique<PaintWellsControl>(std::move(services));
    }
    void fillWith(const std::vector<OrvaneCore::MultiAssignment>& paints)
    {
        // Writes the paints straight to the models, past the wells, so that a menu is tested
        // against known fills. The list takes at most two paints, one for each shape, and both
        // shapes end up selected even when fewer are given.
        const std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> shapes {compound, groupedA};
        for (std::size_t index = 0; index < paints.size(); ++index) {
            auto paint = shapes[index]->fill();
            paint.multicolour = paints[index];
            shapes[index]->setFill(paint);
        }
        f.settle();
        select({compound, groupedA});
    }
    QAction* action(QMenu& menu, const QString& title) const
    {
        // Finds an entry by its exact title, or gives null. Callers use the result straight away,
        // so a title has to be spelled as the menu shows it, with the single ellipsis character in
        // "Custom…".
        for (auto* action : menu.actions())
            if (action->text() == title)
                return action;
        return nullptr;
    }
    std::vector<std::string> checked(QMenu& menu) const
    {
        std::vector<std::string> found;
        for (auto* action : menu.actions())
            if (action->isChecked())
                found.push_back(action->text().toStdString());
        return found;
    }
};

TEST(PaintWellsTest, TheMulticolourMenuOffersTheSystemColoursAndCustomMarkingWhatTheSelectionShares)
{
    using OrvaneCore::MultiAssignment;
    using OrvaneCore::SystemColor;
    BoundWells w;
    // The positions checked below hold for this form alone, so the test stops here if the wells
    // did not take it.
    ASSERT_GE(w.wells->fillDisclosureIndex, 0) << "the multicolour form";
    auto menu = w.wells->paintMenu(PaintWellsControl::Side::fill);
    std::vector<std::string> titles;
    for (auto* action : menu->actions())
        titles.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    // The accent, then the nineteen system colours with the label colours last, then "Custom…",
    // then erase and none.
    ASSERT_EQ(titles.size(), 1U + 1 + 19 + 1 + 3);
    // There are 25 entries. The colours fill 2 to 20: fifteen plain ones up to 16, then the four
    // label colours from 17. "Custom…" follows at 21 and None is the last, at 24. The accent bears
    // the first tooltip's name when there is one.
    EXPECT_EQ(titles[0], w.wells->tooltips.empty() ? "Accent (tint)" : w.wells->tooltips.front());
    EXPECT_EQ(titles[2], "Red");
    EXPECT_EQ(titles[16], "Black");
    EXPECT_EQ(titles[17], "Primary (label)");
    EXPECT_EQ(titles[20], "Quaternary (label)");
    EXPECT_EQ(titles[21], "Custom\u2026");
    EXPECT_EQ(titles.back(), "None");

    const MultiAssignment pinkish = MultiAssignment::colour({0.9, 0.3, 0.5, 1});
    struct Case {
        const char* what;
        std::vector<MultiAssignment> fills;
        std::vector<std::string> checked;
    };
    for (const auto& c : std::vector<Case> {
             {"one system colour",
                 {MultiAssignment::system(SystemColor::teal), MultiAssignment::system(SystemColor::teal)},
                 {"Teal"}},
             {"two system colours",
                 {MultiAssignment::system(SystemColor::teal), MultiAssignment::system(SystemColor::red)}, {}},
             {"one custom colour", {pinkish, pinkish}, {"Custom\u2026"}},
             {"tints", {MultiAssignment::tint(), MultiAssignment::tint()}, {}},
         }) {
        w.fillWith(c.fills);
        // The mixed index names no entry, so a check mark has to come from comparing the paints of
        // the selected shapes. Two teals check Teal, teal with red checks nothing, and two equal
        // custom colours check "Custom…".
        w.wells->fillSelectedIndex = PaintWellsControl::mixedIndex;
        auto shown = w.wells->paintMenu(PaintWellsControl::Side::fill);
        EXPECT_EQ(w.checked(*shown), c.checked) << c.what;
    }

    // A system colour is one edit of the selection's fill.
    w.fillWith({MultiAssignment::tint(), MultiAssignment::tint()});
    // Empties the undo stack after the preparation, so that the single step counted below is the
    // menu's. Two shapes change under that one step.
    w.f.document.undo->removeAllActions();
    auto shown = w.wells->paintMenu(PaintWellsControl::Side::fill);
    w.asOneEvent([&] { w.action(*shown, "Indigo")->trigger(); });
    EXPECT_EQ(w.compound->fill().multicolour, MultiAssignment::system(SystemColor::indigo));
    EXPECT_EQ(w.groupedA->fill().multicolour, MultiAssignment::system(SystemColor::indigo));
    EXPECT_EQ(w.undoNames().size(), 1U);
}

TEST(PaintWellsTest, SystemColoursShowTheirDarkFormsOnADarkCanvas)
{
    using OrvaneCore::SystemColor;
    BoundWells w;
    // Makes the menu anew on each call, so the icon reflects the scheme just set, and reads the
    // middle of the 16 by 16 picture, away from its border.
    const auto swatchOf = [&] {
        auto menu = w.wells->paintMenu(PaintWellsControl::Side::stroke);
        return w.action(*menu, "Blue")->icon().pixmap(16, 16).toImage().pixelColor(8, 8);
    };
    const auto expected = [](bool dark) {
        const auto rgba = OrvaneCore::rgba(SystemColor::blue, dark);
        return QColor::fromRgbF(float(rgba.red), float(rgba.green), float(rgba.blue));
    };
    struct Case {
        OrvaneCore::CanvasColorScheme scheme;
        double background;
        bool dark;
    };
    // The named schemes win over the background: dark stays dark on a white one. Under the custom
    // scheme the background's brightness decides, with 0.2 giving the dark forms and 0.8 the light
    // ones.
    for (const auto& c : {Case {OrvaneCore::CanvasColorScheme::light, 1, false},
             Case {OrvaneCore::CanvasColorScheme::dark, 1, true},
             Case {OrvaneCore::CanvasColorScheme::custom, 0.2, true},
             Case {OrvaneCore::CanvasColorScheme::custom, 0.8, false}}) {
        auto presentation = w.f.viewModel->presentation().presentation();
        presentation.canvasColourScheme = c.scheme;
        presentation.canvasCustomBackground = {c.background, c.background, c.background, 1};
        w.f.viewModel->presentation().setPresentation(presentation);
        EXPECT_EQ(w.wells->showsDarkColours(), c.dark) << c.background;
        const QColor shown = swatchOf();
        // A picture stores whole steps from 0 to 255, so rounding may move a colour slightly from
        // the computed one.
        EXPECT_NEAR(shown.red(), expected(c.dark).red(), 2) << c.background;
        EXPECT_NEAR(shown.blue(), expected(c.dark).blue(), 2) << c.background;
    }
}

TEST(PaintWellsTest, CustomPutsEveryColourPickedInThePanelIntoThatSide)
{
    using OrvaneCore::MultiAssignment;
    BoundWells w;
    w.select({w.compound});
    auto menu = w.wells->paintMenu(PaintWellsControl::Side::stroke);
    w.action(*menu, "Custom\u2026")->trigger();
    EXPECT_EQ(w.wells->customColourSide(), PaintWellsControl::Side::stroke);
    auto& panel = SharedColourPanel::shared();
    // The menu entry makes this control the panel's target and sets the side, so the picks that
    // follow need no menu.
    EXPECT_EQ(panel.target(), w.wells.get());
    const auto strokeColour
        = [&] { return PaintEditing::shownPaints(*w.f.viewModel, PaintEditing::Side::stroke); };
    const auto fillBefore = w.compound->fill();
    // Two picks in a row show that the control stays the target after the first colour, as when a
    // user tries several colours in an open panel.
    for (const QColor& picked : {QColor(255, 0, 0), QColor(0, 0, 255)}) {
        panel.pick(picked);
        const auto strokes = strokeColour();
        ASSERT_FALSE(strokes.empty());
        const auto colour = strokes.front().multicolour.colourValue();
        ASSERT_TRUE(colour);
        EXPECT_NEAR(colour->red, picked.redF(), 1e-3);
        EXPECT_NEAR(colour->blue, picked.blueF(), 1e-3);
        EXPECT_NEAR(colour->alpha, picked.alphaF(), 1e-3);
    }
    EXPECT_EQ(w.compound->fill(), fillBefore) << "the other side is left alone";
    // A control that has gone leaves the panel without a target.
    w.wells.reset();
    EXPECT_EQ(panel.target(), nullptr);
    panel.pick(QColor(0, 255, 0));
    // The panel belongs to the whole process, so it is closed for the tests that come after.
    panel.close();
}

TEST(PaintWellsTest, TheWellsAndTheInspectorShareOneColourPanelAndNameTheirColourEdits)
{
    using OrvaneCore::MultiAssignment;
    using OrvaneCore::SystemColor;
    BoundWells w;
    w.select({w.compound});
    auto& wellsPanel = SharedColourPanel::shared();
    ASSERT_EQ(&wellsPanel.dialog(), ColourPanelSession::shared().panel()) << "one dialog for the process";
    // Gives nothing when the selection shows no paint on that side. An empty optional differs from
    // every colour, so an equality check fails then, while an inequality check would pass.
    const auto multicolour = [&](PaintEditing::Side side) {
        const auto shown = PaintEditing::shownPaints(*w.f.viewModel, side);
        return shown.empty() ? std::nullopt : std::optional(shown.front().multicolour);
    };

    // The wells' system colour and their custom colour, each one named step.
    auto menu = w.wells->paintMenu(PaintWellsControl::Side::stroke);
    w.asOneEvent([&] { w.action(*menu, "Teal")->trigger(); });
    // Opening the panel is an event of its own but leaves no undo step; the pick after it does.
    w.asOneEvent([&] { w.action(*menu, "Custom\u2026")->trigger(); });
    w.asOneEvent([&] { wellsPanel.pick(QColor(255, 0, 0)); });
    EXPECT_EQ(multicolour(PaintEditing::Side::stroke), MultiAssignment::colour({1, 0, 0, 1}));

    // The inspector's "Custom…" takes the same panel over: its colours go to the fill alone.
    std::unique_ptr<QMenu> inspectorMenu(ColourMenu::make(w.proxy, QStringLiteral("fill"), nullptr));
    // The last entry asks for the panel on behalf of the inspector. With one dialog for both, the
    // wells have to be let go at this moment, or the next colour would reach the stroke as well as
    // the fill.
    w.asOneEvent([&] { inspectorMenu->actions().back()->trigger(); });
    EXPECT_EQ(wellsPanel.target(), nullptr) << "the wells no longer receive the panel's colours";
    auto* dialog = ColourPanelSession::shared().panel();
    EXPECT_TRUE(dialog->isVisible());
    // The colour is set on the dialog itself and not through the wells' pick(), so it takes the
    // path that a user's choice in the dialog takes to the inspector.
    w.asOneEvent([&] { dialog->setCurrentColor(QColor(0, 0, 255)); });
    EXPECT_EQ(multicolour(PaintEditing::Side::fill), MultiAssignment::colour({0, 0, 1, 1}));
    EXPECT_EQ(multicolour(PaintEditing::Side::stroke), MultiAssignment::colour({1, 0, 0, 1}));
    w.asOneEvent([&] { inspectorMenu->actions().front()->trigger(); });

    // Back to the wells: the inspector's requester hears nothing more.
    w.asOneEvent([&] { w.action(*menu, "Custom\u2026")->trigger(); });
    // The handover works in the other direction too: the stroke turns green, while the fill keeps
    // what the inspector's first entry gave it.
    w.asOneEvent([&] { wellsPanel.pick(QColor(0, 255, 0)); });
    EXPECT_EQ(multicolour(PaintEditing::Side::stroke), MultiAssignment::colour({0, 1, 0, 1}));
    EXPECT_NE(multicolour(PaintEditing::Side::fill), MultiAssignment::colour({0, 1, 0, 1}));

    // Eight events ran, but five of them changed a paint: Teal, red, blue, the inspector's first
    // entry and green. The three that opened the panel left no step. Read backwards, that gives
    // stroke, fill, fill, stroke, stroke.
    const std::vector<std::string> names {
        "Stroke Colour", "Fill Colour", "Fill Colour", "Stroke Colour", "Stroke Colour"};
    EXPECT_EQ(w.undoNames(), names) << "newest first: wells, inspector menu, inspector panel, wells";
    wellsPanel.close();
}

TEST(PaintWellsTest, ScreenReadersSeeAGroupOfFourButtonsThatPressAsClicksDo)
{
    BoundWells w;
    // Set by hand so that the spoken values are known: -2 reads as None, and 0 looks up Primary,
    // the sole name.
    w.wells->tooltips = {"Primary"};
    w.wells->fillSelectedIndex = -2;
    w.wells->strokeSelectedIndex = 0;
    w.wells->show();
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(w.wells.get());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Name), "Fill and Stroke");
    ASSERT_EQ(group->childCount(), 4);
    struct Case {
        const char* name;
        const char* value;
        PaintWellsControl::Region region;
    };
    // Listed in the order of the children, since the loop uses one index for both.
    const std::vector<Case> cases {{"Fill", "None", PaintWellsControl::Region::fill},
        {"Stroke", "Primary", PaintWellsControl::Region::stroke},
        {"Swap Fill and Stroke", "", PaintWellsControl::Region::swap},
        {"Default Fill and Stroke", "", PaintWellsControl::Region::defaults}};
    for (int index = 0; index < 4; ++index) {
        const auto& c = cases[static_cast<std::size_t>(index)];
        QAccessibleInterface* child = group->child(index);
        ASSERT_TRUE(child) << c.name;
        EXPECT_EQ(child->role(), QAccessible::Button) << c.name;
        EXPECT_EQ(child->text(QAccessible::Name), c.name);
        EXPECT_EQ(child->text(QAccessible::Value), c.value) << c.name;
        EXPECT_EQ(child->parent(), group);
        EXPECT_EQ(group->indexOfChild(child), index);
        // Regions are in the control's own coordinates, while accessibility rectangles are in
        // screen coordinates, so the corner is mapped and the size is kept.
        const QRect region = w.wells->regionRect(c.region);
        EXPECT_EQ(child->rect(), QRect(w.wells->mapToGlobal(region.topLeft()), region.size())) << c.name;
        const QPoint inside = w.wells->mapToGlobal(region.center());
        if (index >= 2) {
            EXPECT_EQ(group->childAt(inside.x(), inside.y()), child) << c.name;
        }
    }
    // Pressing the fill well pops up its paint menu; the swap button swaps the selection's paints.
    auto* fill = group->child(0)->actionInterface();
    ASSERT_TRUE(fill);
    // The press returns while the menu is still open. The test can therefore look at the menu, and
    // has to close it before going on.
    fill->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(w.wells->shownMenu());
    EXPECT_EQ(w.wells->shownMenu()->objectName(), "paintMenu");
    w.wells->shownMenu()->close();
    w.select({w.compound});
    const auto fillBefore = w.compound->fill();
    // Read before the swap, which puts another paint on the stroke. After one press the fill has
    // to equal this paint.
    const auto strokeBefore = PaintEditing::shownPaints(*w.f.viewModel, PaintEditing::Side::stroke).front();
    w.asOneEvent(
        [&] { group->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); });
    w.f.settle();
    EXPECT_EQ(w.compound->fill(), strokeBefore);
    (void)fillBefore;
    // With both wells disabled nothing presses.
    w.wells->fillEnabled = w.wells->strokeEnabled = false;
    const auto swapped = w.compound->fill();
    group->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(w.compound->fill(), swapped);
    EXPECT_TRUE(group->child(2)->state().disabled);
}

TEST(AlignPanelTest, ButtonsFollowWhatTheSelectionAllowsAndRunTheirCommand)
{
    Testing::PaletteDocument d;
    // The panel stands alone here, with no controller to refresh it, so the test calls
    // updateEnabling() itself after a change of selection or document.
    AlignPanel panel([&] { return d.tracker.currentViewModel(); });
    // The sizes are asserted first because all_of and none_of are both true for an empty list,
    // which would let the checks below pass without a button.
    ASSERT_EQ(panel.alignButtons().size(), 6U);
    ASSERT_EQ(panel.distributeButtons().size(), 4U);
    EXPECT_EQ(panel.alignButtons()[0]->toolTip(), "Align Left");
    EXPECT_EQ(panel.distributeButtons()[3]->toolTip(), "Distribute Gaps Vertically");
    const auto enabled = [](const std::vector<QToolButton*>& buttons) {
        return std::all_of(buttons.begin(), buttons.end(), [](auto* button) { return button->isEnabled(); });
    };
    // Not the opposite of the check above: a row with some buttons on and some off meets neither.
    const auto disabled = [](const std::vector<QToolButton*>& buttons) {
        return std::none_of(buttons.begin(), buttons.end(), [](auto* button) { return button->isEnabled(); });
    };
    panel.updateEnabling();
    EXPECT_TRUE(disabled(panel.alignButtons()));
    EXPECT_TRUE(disabled(panel.distributeButtons()));
    // Two objects are enough for aligning, and a shape may be mixed with a group.
    d.select({d.compound, d.group});
    panel.updateEnabling();
    EXPECT_TRUE(enabled(panel.alignButtons()));
    d.asOneEvent([&] { panel.alignButtons()[0]->click(); });
    d.f.settle();
    EXPECT_EQ(d.f.document.undo->undoActionName(), "Align");
    // Each icon is drawn: some ink in its 22 × 16 box.
    for (std::size_t tag = 0; tag < AlignPanel::commands().size(); ++tag) {
        // The tag is the command's position and ties the icon to its tool tip. Counting pixels
        // above half opacity leaves out soft edges; more than 30 of the 352 in the box tells a
        // drawing from an empty picture.
        const QImage icon = AlignPanel::icon(tag);
        int ink = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                ink += qAlpha(icon.pixel(x, y)) > 128;
        EXPECT_GT(ink, 30) << AlignPanel::commands()[tag].toolTip;
    }
    // The shapes stay selected in their document, but with no current document the panel has
    // nothing to act on.
    d.tracker.setCurrentViewModel(nullptr);
    panel.updateEnabling();
    EXPECT_TRUE(disabled(panel.alignButtons()));
}

// Settings in a file of the test's own.
struct ScratchDefaults {
    // The process id keeps files apart between test processes, and the counter between two objects
    // in one process. The path is declared before the settings because they are built from it.
    std::filesystem::path file = std::filesystem::temp_directory_path()
        / ("orvane-panels-tests-" + std::to_string(getpid()) + "-" + std::to_string(counter()++) + ".json");
    platform::UserDefaults defaults {file};
    ~ScratchDefaults()
    {
        // The overload with an error code reports a failure instead of throwing, which matters in
        // a destructor.
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
    // A static inside a function is set up on its first call, so the number is ready whenever an
    // initialiser above asks for it, and all objects share it.
    static int& counter()
    {
        static int value = 0;
        return value;
    }
};

// A document window, scratch settings and the controller, with the application's part played by
// two flags and a counter. The callbacks read the flags when they are called, so a test can start
// quitting or hide-all after make(). The controller is declared last and so destroyed first, while
// the settings and the tracker still exist.
struct Controller : Testing::PaletteDocument {
    ScratchDefaults scratch;
    bool terminating = false;
    bool hideAllActive = false;
    int abandoned = 0;
    std::unique_ptr<OrvanePanelController> controller;

    Controller()
    {
        // Starting at 150 leaves room for the tools on the left, which need 104 + 12 = 116 at the
        // default width.
        f.controller->window()->setGeometry(150, 100, 350, 300);
        f.controller->present();
        f.settle();
    }
    // Kept apart from the constructor so that a test can put frames into the settings before the
    // controller is there to read them.
    void make()
    {
        OrvanePanelController::Services services;
        services.tracker = &tracker;
        services.defaults = &scratch.defaults;
        services.isTerminating = [this] { return terminating; };
        services.frontmostDocumentWindow = [this]() -> QWidget* { return f.controller->window(); };
        services.currentWindowController = [this]() -> platform::Responder* { return f.controller.get(); };
        services.isHideAllActive = [this] { return hideAllActive; };
        // Turns the flag off as well as counting, so that the controller sees the mode as ended
        // from then on.
        services.abandonHideAll = [this] {
            hideAllActive = false;
            ++abandoned;
        };
        controller = std::make_unique<OrvanePanelController>(std::move(services));
    }
};

TEST(OrvanePanelControllerTest, PalettesGoBesideTheDocumentUnlessAFrameWasSaved)
{
    Controller c;
    const QRect saved(40, 60, 200, 300);
    // Saved before make(), and for the align palette alone. The tools and layers have no frame, so
    // one run shows both the default placement and the saved one.
    platform::WindowFrameAutosave::save(c.scratch.defaults, "Orvane.AlignPalette",
        platform::Rect::make(saved.x(), saved.y(), saved.width(), saved.height()));
    c.make();
    c.controller->showPanels();
    c.f.settle();
    const QRect document = c.f.controller->window()->frameGeometry();
    const QRect tools = c.controller->toolsPanel()->frameGeometry();
    const QRect layers = c.controller->layersPanel()->frameGeometry();
    // QRect::right() is the last pixel inside the rectangle, so 1 is added to get the edge. The
    // palette then has to end 12 before the document starts.
    EXPECT_NEAR(tools.right() + 1, document.left() - 12, 5) << "the tools to the left";
    EXPECT_NEAR(tools.top(), document.top(), 2);
    // To the right, where the screen has room for it there; else wherever it keeps off the
    // document window, whole on the screen.
    const QRect screen = c.f.controller->window()->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(layers));
    EXPECT_FALSE(layers.intersects(document));
    // The palette fits when the document's right edge, the gap and its own width stay on the
    // screen: with a document ending at 500 and a palette 280 wide, the screen has to reach 792.
    // On a smaller one the two checks above still hold.
    if (document.right() + 1 + 12 + layers.width() <= screen.right() + 1) {
        EXPECT_NEAR(layers.left(), document.right() + 1 + 12, 5) << "the layers to the right";
        EXPECT_NEAR(layers.top(), document.top(), 2);
    }
    EXPECT_NEAR(c.controller->alignPanel()->frameGeometry().left(), saved.left(), 2) << "the saved frame";
    // The tools and layers show; the align palette waits to be asked for.
    EXPECT_TRUE(c.controller->toolsPanel()->isVisible());
    EXPECT_TRUE(c.controller->layersPanel()->isVisible());
    EXPECT_FALSE(c.controller->alignPanel()->isVisible());
    // A new inspector goes 12 points under the layers palette, kept on the screen.
    const auto corner = c.controller->inspectorTopLeft({280, 300});
    ASSERT_TRUE(corner);
    // Worked out in toolkit coordinates, with y downward. On a screen 875 high, a layers palette
    // ending at 600 would put the inspector at 612, but its height of 300 allows 575 at most, so
    // it moves up.
    EXPECT_NEAR(corner->x(), std::min(layers.left(), screen.right() + 1 - 280), 2);
    EXPECT_NEAR(corner->y(), std::min(layers.bottom() + 1 + 12, screen.bottom() + 1 - 300), 2);
}

// A drop writes the moved shape back, which reloads the outline and reveals the selection in it;
// the notices of the drag's end and of the hover that follow reveal nothing more. A press on a
// shape not yet selected shows the new selection, and a drag of it still ends with it shown.
TEST(OrvanePanelControllerTest, TheEndOfADragRevealsTheSelectionOnlyOnce)
{
    Controller c;
    c.make();
    c.controller->showPanels();
    c.f.settle();
    const auto plain = c.shape("Plain", platform::Rect::make(200, 0, 40, 40), [](OrvaneCore::ShapeModel&) {});
    const auto other = c.shape("Other", platform::Rect::make(300, 0, 40, 40), [](OrvaneCore::ShapeModel&) {});
    // The canvas items are looked up by shape id below, so the new shapes must have reached the
    // canvas first.
    c.f.settle();
    auto* layers = c.controller->layersPanel();
    ASSERT_NE(layers, nullptr);
    auto& engine = *c.f.viewModel->engine();
    const auto centreOf = [&](const std::shared_ptr<OrvaneCore::ShapeModel>& shape) {
        const auto frame = c.f.viewModel->items().item(shape->id())->frame();
        return platform::Point {frame.midX(), frame.midY()};
    };
    // A press, a half step, a full step and the drop. The count is taken just before the release,
    // so reveals caused by the press or the steps are left out and the result tells what followed
    // from the drop alone.
    const auto dragBy = [&](platform::Point from, double dx) {
        engine.mouseDown(from, {}, 1);
        engine.mouseDragged({from.x + dx / 2, from.y}, {});
        engine.mouseDragged({from.x + dx, from.y}, {});
        const int beforeDrop = layers->selectionReveals();
        engine.mouseUp({from.x + dx, from.y}, {});
        c.f.settle();
        return layers->selectionReveals() - beforeDrop;
    };

    c.select({plain});
    const double before = c.f.viewModel->items().item(plain->id())->frame().minX();
    EXPECT_EQ(dragBy(centreOf(plain), 12), 1);
    EXPECT_NEAR(c.f.viewModel->items().item(plain->id())->frame().minX(), before + 12, 0.5)
        << "the drop moved it";
    EXPECT_EQ(c.selectedModelIDs(), std::vector<KQFile::ModelID> {plain->id()});
    EXPECT_EQ(layers->selectedRows(), std::vector<int> {*layers->rowOf(PaletteNode(plain))});

    // The press selects the other shape before the drag begins; the drop still shows it.
    dragBy(centreOf(other), 12);
    // The number of reveals is left open for this drag; what counts is that the selection and the
    // marked row agree at the end.
    EXPECT_EQ(c.selectedModelIDs(), std::vector<KQFile::ModelID> {other->id()});
    EXPECT_EQ(layers->selectedRows(), std::vector<int> {*layers->rowOf(PaletteNode(other))});
}

TEST(OrvanePanelControllerTest, ArrangementsMoveThePreviewPalettesAndPositioningOpensThePreview)
{
    Controller c;
    QWidget preview(nullptr, Qt::Tool);
    QWidget animation(nullptr, Qt::Tool);
    preview.resize(300, 200);
    animation.resize(200, 300);
    preview.show();
    animation.show();
    int previewShown = 0;
    // The services are put together here and not by make(), which sets no callbacks for the
    // preview windows.
    OrvanePanelController::Services services;
    services.tracker = &c.tracker;
    services.defaults = &c.scratch.defaults;
    services.frontmostDocumentWindow = [&]() -> QWidget* { return c.f.controller->window(); };
    services.currentWindowController = [&]() -> platform::Responder* { return c.f.controller.get(); };
    services.previewWindow = [&]() -> QWidget* { return &preview; };
    services.animationPreviewWindow = [&]() -> QWidget* { return &animation; };
    services.showPreview = [&] { ++previewShown; };
    c.controller = std::make_unique<OrvanePanelController>(std::move(services));
    c.controller->showPanels();
    c.f.settle();

    // Measured before the move, because the layout depends on the sizes the palettes have now and
    // the expected layout below is computed from the same ones.
    const auto sizes = c.controller->currentPaletteSizes();
    EXPECT_EQ(sizes.preview.width, preview.frameGeometry().width());
    EXPECT_EQ(sizes.animationPreview.height, animation.frameGeometry().height());
    QWidget* document = c.f.controller->window();
    const auto visible = screenFrame(document->screen()->availableGeometry());
    // Repeats the two steps between a layout and a window: fit the frame into the screen's free
    // area, then turn it from upward to toolkit coordinates.
    const auto expectAt = [&](const QWidget& window, const platform::Rect& frame, const char* what) {
        const QRect wanted = toolkitFrame(PaletteArranger::fit(frame, visible));
        const QRect shown = window.frameGeometry();
        EXPECT_NEAR(shown.left(), wanted.left(), 2) << what;
        EXPECT_NEAR(shown.top(), wanted.top(), 2) << what;
        EXPECT_NEAR(shown.width(), wanted.width(), 2) << what;
        EXPECT_NEAR(shown.height(), wanted.height(), 2) << what;
    };

    c.controller->arrangeAroundFrontmostDocument();
    c.f.settle();
    // The document is the fixed point of this arrangement, so its frame can be read after the
    // palettes have moved.
    const auto around = PaletteArranger::layoutAround(screenFrame(document->frameGeometry()), sizes);
    expectAt(preview, around.preview, "preview below the document");
    expectAt(animation, around.animationPreview, "animation preview beside it");
    EXPECT_EQ(previewShown, 0) << "arranging shows nothing";

    c.controller->positionFrontmostDocumentAndPalettes();
    c.f.settle();
    EXPECT_EQ(previewShown, 1);
    // The sizes are asked for again, because the first arrangement may have changed them.
    const auto edge = PaletteArranger::edgeLayout(c.controller->currentPaletteSizes(), visible);
    expectAt(preview, edge.preview, "preview along the bottom edge");
    expectAt(animation, edge.animationPreview, "animation preview at the bottom left");
    // The document window goes into the free area, as far as its smallest size lets it.
    const QRect free = toolkitFrame(PaletteArranger::fit(edge.document, visible));
    EXPECT_NEAR(document->frameGeometry().left(), free.left(), 2);
    EXPECT_NEAR(document->frameGeometry().top(), free.top(), 2);
}

TEST(PaletteArrangerTest, AFirstRunIsOneWithoutAToolsLayersOrDocumentFrame)
{
    struct Case {
        const char* saved;
        bool hasFrames;
    };
    for (const auto& c :
        {Case {nullptr, false}, Case {"Orvane.ToolsPalette", true}, Case {"Orvane.LayersPalette", true},
            Case {"OrvaneMainWindow", true}, Case {"Orvane.AlignPalette", false}}) {
        // New settings for each case, so that a frame saved for one does not count in the next.
        ScratchDefaults scratch;
        if (c.saved)
            platform::WindowFrameAutosave::save(
                scratch.defaults, c.saved, platform::Rect::make(10, 20, 200, 100));
        // The align palette has no place in the layouts, so a frame for it alone still leaves a
        // first run.
        EXPECT_EQ(PaletteArranger::hasSavedFrames(scratch.defaults), c.hasFrames)
            << (c.saved ? c.saved : "none");
    }
}

// Frames left by a larger or another screen call for a new arrangement; frames that lie on this
// screen, or nothing saved, do not.
TEST(PaletteArrangerTest, FramesSavedOffTheseScreensAreNoticed)
{
    using platform::Rect;
    const std::vector<Rect> small {Rect::make(0, 0, 1280, 800)};
    // The second screen starts where the first one ends, at 1280, and reaches 2880.
    const std::vector<Rect> sideBySide {Rect::make(0, 0, 1280, 800), Rect::make(1280, 0, 1600, 1000)};
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, Rect>> saved;
        std::vector<Rect> screens;
        bool offScreens;
    };
    // A frame has to lie whole on one screen. 1000 + 280 = 1280 meets the edge exactly and still
    // counts as inside, while 100 + 1400 = 1500 and 1310 + 280 = 1590 go past it. The second
    // screen takes the latter in, but a window from 1000 to 1800 crosses the border at 1280 and
    // lies whole on neither. With no screens there is nothing to judge by, and the answer is
    // false.
    const std::vector<Case> cases {
        {"nothing saved", {}, small, false},
        {"all on this screen",
            {{"OrvaneMainWindow", Rect::make(116, 0, 872, 508)},
                {"Orvane.LayersPalette", Rect::make(1000, 0, 280, 328)}},
            small, false},
        {"a document window from a larger screen", {{"OrvaneMainWindow", Rect::make(100, 50, 1400, 900)}},
            small, true},
        {"a layers palette past the right edge",
            {{"OrvaneMainWindow", Rect::make(116, 0, 872, 508)},
                {"Orvane.LayersPalette", Rect::make(1310, 60, 280, 420)}},
            small, true},
        {"on the second screen", {{"Orvane.LayersPalette", Rect::make(1310, 60, 280, 420)}}, sideBySide,
            false},
        {"across both screens", {{"OrvaneMainWindow", Rect::make(1000, 50, 800, 600)}}, sideBySide, true},
        // Only the document window and the palettes laid out beside it count.
        {"another window", {{"OrvaneSettings", Rect::make(1500, 900, 600, 400)}}, small, false},
        {"the align palette", {{"Orvane.AlignPalette", Rect::make(1310, 60, 280, 200)}}, small, false},
        {"no screen known", {{"OrvaneMainWindow", Rect::make(100, 50, 1400, 900)}}, {}, false},
    };
    for (const auto& c : cases) {
        ScratchDefaults scratch;
        for (const auto& [name, frame] : c.saved)
            platform::WindowFrameAutosave::save(scratch.defaults, name, frame);
        EXPECT_EQ(PaletteArranger::hasFramesOffScreens(scratch.defaults, c.screens), c.offScreens) << c.what;
    }
}

TEST(OrvanePanelControllerTest, VisibilityIsStoredExceptForTheToolsAndWhileQuitting)
{
    Controller c;
    c.make();
    c.controller->showPanels();
    int announced = 0;
    auto token = WindowPalettes::shared().layersVisibilityDidChange().connect([&] { ++announced; });
    c.controller->setAlignVisible(true);
    // Reset so that the count checked further down covers the toggle alone.
    c.abandoned = 0;
    EXPECT_EQ(c.scratch.defaults.boolValue("Orvane.align.shown"), true);
    c.controller->setToolsVisible(false);
    // This expects no stored value at all, not a stored false. For the layers below, the
    // comparison with false needs a value to be there.
    EXPECT_FALSE(c.scratch.defaults.boolValue("Orvane.tools.shown"));
    // Closing the layers palette stores false and tells the windows' toggles.
    c.controller->layersPanel()->close();
    EXPECT_FALSE(c.controller->isLayersVisible());
    EXPECT_EQ(c.scratch.defaults.boolValue("Orvane.layers.shown"), false);
    EXPECT_GT(announced, 0);
    EXPECT_FALSE(WindowPalettes::shared().isLayersVisible());
    // The document window's toggle brings it back, ending hide-all first.
    c.hideAllActive = true;
    // The request goes through the shared object that document windows use and has to reach this
    // controller, which ends hide-all before it shows the palette.
    WindowPalettes::shared().setLayersVisible(true);
    EXPECT_TRUE(c.controller->layersPanel()->isVisible());
    EXPECT_EQ(c.abandoned, 1);
    // While quitting nothing is stored.
    c.terminating = true;
    // The palette closes, but the true stored earlier stays, so windows that close during quitting
    // are not taken for the user's choice.
    c.controller->alignPanel()->close();
    EXPECT_EQ(c.scratch.defaults.boolValue("Orvane.align.shown"), true);
}

TEST(OrvanePanelControllerTest, ThePalettesFollowTheFrontmostDocumentOnly)
{
    Controller c;
    c.make();
    c.controller->showPanels();
    Testing::PaletteDocument other;
    auto* layers = c.controller->layersPanel();
    const int rowsOfFirst = layers->rowCount();
    // The tracker alone is changed; the controller has to notice, let go of the first document and
    // bind the second.
    c.tracker.setCurrentViewModel(other.f.viewModel);
    EXPECT_EQ(c.controller->boundViewModel(), other.f.viewModel);
    other.f.viewModel->tools().setCurrentTool(ToolKind::pen);
    EXPECT_TRUE(c.controller->toolsPanel()->button(ToolKind::pen)->isSelectedTool());
    // The document behind changes nothing in the palettes.
    c.f.viewModel->tools().setCurrentTool(ToolKind::star);
    EXPECT_FALSE(c.controller->toolsPanel()->button(ToolKind::star)->isSelectedTool());
    other.select({other.compound});
    EXPECT_EQ(layers->selectedRows(), std::vector<int> {*layers->rowOf(PaletteNode(other.compound))});
    c.tracker.setCurrentViewModel(nullptr);
    // With no document the tools fall back to select and the outline is empty, so nothing of the
    // last document stays on show.
    EXPECT_TRUE(c.controller->toolsPanel()->button(ToolKind::select)->isSelectedTool());
    EXPECT_EQ(layers->rowCount(), 0);
    c.tracker.setCurrentViewModel(c.f.viewModel);
    EXPECT_EQ(layers->rowCount(), rowsOfFirst);
}

// Each step of a drag that keeps the selection leaves the align palette as it was: a move keeps
// what can be aligned, and the palette catches up once the press ends.
TEST(OrvanePanelControllerTest, DragStepsLeaveTheAlignPaletteUntilThePressEnds)
{
    Controller c;
    c.make();
    c.controller->showPanels();
    c.select({c.compound, c.group});
    c.f.settle();
    QToolButton* first = c.controller->alignPanel()->alignButtons().front();
    ASSERT_TRUE(first->isEnabled());
    auto& engine = *c.f.viewModel->engine();
    // The press lands on a shape inside the selected group, so it takes hold of the selection
    // instead of replacing it. A press that changed the selection would be another case, which is
    // why the count of 2 is asserted below.
    const auto grabbed = c.f.viewModel->items().item(c.groupedA->id());
    ASSERT_TRUE(grabbed);
    const platform::Rect box = engine.canvasVisualBounds(*grabbed);
    const platform::Point grab {box.midX(), box.midY()};
    engine.mouseDown(grab, {}, 1);
    // This step starts the drag. A refresh that the start may cause is settled before the button
    // is turned off, so it cannot disturb the check.
    engine.mouseDragged({grab.x + 10, grab.y}, {});
    c.f.settle();
    ASSERT_TRUE(engine.hasActiveDrag());
    ASSERT_EQ(engine.selection().selectedItems().size(), 2U);
    // Turned off behind the palette's back: only a refresh turns it on again.
    first->setEnabled(false);
    // If one of these steps refreshed the palette, the button would come on again, since the
    // selection still allows aligning.
    for (const double step : {20.0, 30.0})
        engine.mouseDragged({grab.x + step, grab.y + 5}, {});
    c.f.settle();
    EXPECT_FALSE(first->isEnabled());
    // The release ends the press, and the refresh held back until then turns the button on.
    engine.mouseUp({grab.x + 30, grab.y + 5}, {});
    c.f.settle();
    EXPECT_TRUE(first->isEnabled());
}

// The application commits the edits before each save of a document and at quit.
TEST(OrvanePanelControllerTest, ALayerColourBeingPickedIsWrittenWhenThePendingEditsAreCommitted)
{
    Controller c;
    c.make();
    c.controller->showPanels();
    auto& colours = SharedColourPanel::shared();
    c.controller->layersPanel()->beginColourEditing(c.backLayer);
    colours.pick(QColor(0, 0, 255));
    // The model is read right after this call, with no settling in between, so the commit has to
    // write the picked colour at once and end the edit.
    c.controller->commitPendingEdits();
    EXPECT_FALSE(c.controller->layersPanel()->isEditingColour());
    EXPECT_NEAR(c.backLayer->paletteColour().blue, 1.0, 1e-6);
    // A second round on another layer shows that the commit ended the first edit fully and that a
    // new one can begin.
    c.controller->layersPanel()->beginColourEditing(c.badgeLayer);
    colours.pick(QColor(0, 255, 0));
    c.controller->commitPendingEdits();
    EXPECT_NEAR(c.badgeLayer->paletteColour().green, 1.0, 1e-6);
    colours.close();
}

} // namespace
} // namespace OrvaneAppKitWidgets
