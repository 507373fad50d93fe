// The job the editor is for, done as a designer does it in the running program: draw a star, type
// its points and inner radius into the inspector, choose its stroke's cap and join and a fill
// colour, export the symbol template with Ctrl+E through its panel, sync to a new asset catalog,
// and read both back as another program would. The pointer and the keys go through the X server,
// as a person's do, so the test runs only there. Each pane is held against its stored reference.
#include "EditorEndToEndFixture.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"
#include "support/ui/UiTestDriver.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "OrvaneAppKit/Import/SFSymbolImporter.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Controls/ColourPanelSession.h"
#include "OrvaneAppKitWidgets/Controls/SegmentedControl.h"
#include "OrvaneAppKitWidgets/Controls/SteppableTextField.h"
#include "OrvaneAppKitWidgets/Inspector/ColourChooserControl.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorContentView.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorPaneView.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorWindow.h"
#include "OrvaneAppKitWidgets/Inspector/PaneColourControls.h"
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelStructuralWeights.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>

namespace {

using OrvaneAppKitWidgets::InspectorPane;
using OrvaneAppKitWidgets::InspectorPaneView;
using OrvaneAppKitWidgets::InspectorWindow;
using OrvaneAppKitWidgets::OrvaneApplication;
using OrvaneAppKitWidgets::ShellWindow;
using OrvaneTestSupport::UiTestDriver;

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream stream(path);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

class EditorEndToEndMainJobTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb" || QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "needs an X server and xdotool";
    }

    // A click at a point of the widget, by the pointer in the server.
    static void click(QWidget& widget, QPoint at)
    {
        const QPoint global = widget.mapToGlobal(at);
        runXdotool(
            {"mousemove", "--sync", QString::number(global.x()), QString::number(global.y()), "click", "1"},
            60);
    }

    // Gives the keyboard to the widget's window, as a click on it does where a window manager runs.
    static void focusWindowOf(QWidget& widget)
    {
        QWidget* window = widget.window();
        window->activateWindow();
        for (int attempt = 0; attempt < 50 && !window->isActiveWindow(); ++attempt)
            settle(20);
    }

    // Keys as xdotool names them ("ctrl+a", "Return").
    static void key(const QString& keys) { runXdotool({"key", "--delay", "40", keys}, 60); }
    static void type(const QString& text) { runXdotool({"type", "--delay", "40", text}, 60); }

    // Clicks into the field, selects what it holds and types the text over it, then Return.
    static void typeInto(QLineEdit& field, const QString& text)
    {
        focusWindowOf(field);
        click(field, field.rect().center());
        ASSERT_TRUE(field.hasFocus()) << field.objectName().toStdString();
        key("ctrl+a");
        type(text);
        key("Return");
    }

    // Opens the pop-up with a click and clicks the item with the title in its list.
    static void choose(QComboBox& popup, const QString& title)
    {
        focusWindowOf(popup);
        click(popup, popup.rect().center());
        settle(100);
        const int index = popup.findText(title);
        ASSERT_GE(index, 0) << title.toStdString();
        auto* list = popup.view();
        ASSERT_TRUE(list && list->isVisible()) << "the pop-up's list is open";
        click(*list->viewport(), list->visualRect(popup.model()->index(index, 0)).center());
        settle(100);
    }

    std::shared_ptr<OrvaneCore::ShapeModel> drawStar(OrvaneApplication& application, ShellWindow& window)
    {
        window.viewModel()->tools().setCurrentTool(OrvaneAppKit::ToolKind::star);
        settle(30);
        auto& view = canvasOf(window);
        const auto at = view.widgetPoint(view.viewPoint({20, 20}));
        const QPoint from(static_cast<int>(at.x), static_cast<int>(at.y));
        dragThroughTheServer(view.mapToGlobal(from), view.mapToGlobal(from + QPoint(90, 90)), 8, "0.02");
        settle();
        for (const auto& shape : document(application).modelController()->shapes()->all())
            if (shape->geometry().kind() == OrvaneCore::ShapeGeometry::Kind::star)
                return shape;
        return nullptr;
    }

    static InspectorWindow* openInspector(ShellWindow& window)
    {
        auto* item = OrvaneShellTests::menuItem(*window.mainWindow(), "Window", "New Inspector");
        if (!item)
            return nullptr;
        item->trigger();
        settle();
        for (QWidget* candidate : QApplication::topLevelWidgets())
            if (auto* inspector = dynamic_cast<InspectorWindow*>(candidate);
                inspector && inspector->isVisible())
                return inspector;
        return nullptr;
    }

    static InspectorPaneView& showPane(InspectorWindow& inspector, InspectorPane pane)
    {
        auto& tabs = inspector.content().tabControl();
        auto* tab = tabs.segment(static_cast<int>(OrvaneAppKitWidgets::InspectorPanes::index(pane)));
        click(*tab, tab->rect().center());
        settle();
        return *inspector.content().currentPaneView();
    }

    static QWidget* visibleDialog(const char* name)
    {
        for (int attempt = 0; attempt < 50; ++attempt) {
            for (auto* widget : QApplication::allWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(widget);
                    dialog && dialog->isVisible() && dialog->objectName() == name)
                    return dialog;
            settle(20);
        }
        return nullptr;
    }

    static void waitForBackgroundWork(OrvaneAppKit::OrvaneDocument& document)
    {
        for (int attempt = 0; attempt < 500 && document.hasBackgroundWork(); ++attempt)
            settle(20);
        EXPECT_FALSE(document.hasBackgroundWork());
    }

    // The template read back by the template importer into a document of its own: the shapes of
    // its one variant.
    static std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> importedShapes(const std::string& svg)
    {
        EXPECT_TRUE(OrvaneAppKit::SFSymbolImporter::looksLikeSFSymbol(svg));
        auto controller = OrvaneCore::OrvaneModelController::create();
        std::vector<std::string> warnings;
        const auto variant = OrvaneAppKit::SFSymbolImporter::import(svg, *controller, "imported",
            OrvaneAppKit::SFSymbolImporter::Destination::newPrimary(), warnings);
        EXPECT_TRUE(variant && *variant);
        return controller->shapes()->all();
    }
};

TEST_F(EditorEndToEndMainJobTest, DrawAStarSetItInTheInspectorExportItsTemplateAndSyncItToANewCatalog)
{
    auto application = start({});
    auto& window = shown(*application);
    auto& edited = document(*application);
    const auto star = drawStar(*application, window);
    ASSERT_TRUE(star) << "the star tool drew nothing";
    auto* inspector = openInspector(window);
    ASSERT_TRUE(inspector);
    const auto shown = [&] {
        return *OrvaneCore::star(*star, OrvaneAppKit::SelectionTargets::presentedWeight(*window.viewModel()));
    };

    // Digits typed into the size pane's star fields: they are the fields' own, not shortcuts.
    auto& size = showPane(*inspector, InspectorPane::sizeMetrics);
    auto* points = dynamic_cast<OrvaneAppKitWidgets::SteppableTextField*>(size.control("starPoints"));
    auto* inner = dynamic_cast<OrvaneAppKitWidgets::SteppableTextField*>(size.control("starInnerRadius"));
    ASSERT_TRUE(points && inner);
    ASSERT_TRUE(points->isVisibleTo(&size) && points->isEnabled());
    const auto weightBefore = OrvaneAppKit::SelectionTargets::presentedWeight(*window.viewModel());
    typeInto(*points, "7");
    EXPECT_EQ(shown().points, 7);
    EXPECT_EQ(points->text(), "7");
    typeInto(*inner, "30");
    EXPECT_DOUBLE_EQ(shown().innerRatio, 0.3);
    EXPECT_EQ(inner->text(), "30%");
    EXPECT_EQ(OrvaneAppKit::SelectionTargets::presentedWeight(*window.viewModel()), weightBefore)
        << "a typed digit switched the weight";
    auto* x = dynamic_cast<QLineEdit*>(size.control("geomX"));
    ASSERT_TRUE(x);
    EXPECT_LE(x->text().section(QLatin1Char('.'), 1).size(), 2) << x->text().toStdString();
    EXPECT_TRUE(OrvaneShellTests::matchesReference(UiTestDriver::screenshot(size), "main-job-size-pane"));

    // The stroke's cap and join from their pop-ups.
    auto& stroke = showPane(*inspector, InspectorPane::stroke);
    auto* cap = dynamic_cast<QComboBox*>(stroke.control("strokeEndcapStyle"));
    auto* join = dynamic_cast<QComboBox*>(stroke.control("strokeCornerStyle"));
    ASSERT_TRUE(cap && join);
    ASSERT_TRUE(cap->isEnabled() && join->isEnabled()) << "a drawn star has a visible stroke";
    choose(*cap, "Square");
    EXPECT_EQ(star->stroke().cap, OrvaneCore::StrokeCap::square);
    choose(*join, "Bevel");
    EXPECT_EQ(star->stroke().join, OrvaneCore::StrokeJoin::bevel);
    EXPECT_EQ(edited.undoManager().undoActionName(), "Join Style");
    EXPECT_TRUE(OrvaneShellTests::matchesReference(UiTestDriver::screenshot(stroke), "main-job-stroke-pane"));

    // The fill colour from the menu the Fill Colour well opens.
    auto& colour = showPane(*inspector, InspectorPane::colour);
    auto* row = colour.colourRow(QStringLiteral("fill"));
    ASSERT_TRUE(row);
    auto& well = *row->chooser();
    ASSERT_TRUE(well.isEnabled());
    click(well, well.regionRect(0).center().toPoint());
    settle(100);
    QMenu* menu = row->openColourMenu();
    ASSERT_TRUE(menu) << "the well opened no colour menu";
    QAction* red = nullptr;
    for (auto* action : menu->actions())
        if (action->text() == QStringLiteral("Red"))
            red = action;
    ASSERT_TRUE(red);
    EXPECT_TRUE(OrvaneShellTests::matchesReference(UiTestDriver::screenshot(*menu), "main-job-colour-menu"));
    click(*menu, menu->actionGeometry(red).center());
    settle(100);
    EXPECT_EQ(star->fill().multicolour, OrvaneCore::MultiAssignment::system(OrvaneCore::SystemColor::red));
    EXPECT_TRUE(star->hasFill());
    EXPECT_EQ(edited.undoManager().undoActionName(), "Fill Colour");
    // The document shows monochrome, where the red shows nowhere: the note under the row says why.
    auto* note = row->findChild<QLabel*>(QStringLiteral("fillModeNote"));
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->isVisible()) << "choosing red in monochrome says nothing";
    EXPECT_EQ(note->text(), "Red shows in Multicolor. Monochrome draws this fill in the monochrome colour.");
    EXPECT_TRUE(OrvaneShellTests::matchesReference(
        UiTestDriver::screenshot(colour), "main-job-colour-pane-red-in-monochrome"));

    // "Custom…" opens the colour panel on the fill's red, with OK and Cancel; Cancel puts the red
    // back after a pick.
    click(well, well.regionRect(0).center().toPoint());
    settle(100);
    menu = row->openColourMenu();
    ASSERT_TRUE(menu);
    QAction* custom = menu->actions().back();
    ASSERT_EQ(custom->text(), QStringLiteral("Custom\u2026"));
    click(*menu, menu->actionGeometry(custom).center());
    settle(200);
    auto* colourPanel = OrvaneAppKitWidgets::ColourPanelSession::shared().panel();
    ASSERT_TRUE(colourPanel && colourPanel->isVisible());
    EXPECT_EQ(colourPanel->currentColor().toRgb(), QColor(255, 56, 60))
        << "the panel starts at the fill's colour";
    auto* buttons = colourPanel->findChild<QDialogButtonBox*>();
    ASSERT_TRUE(buttons && buttons->isVisible()) << "no OK or Cancel";
    auto* cancel = buttons->button(QDialogButtonBox::Cancel);
    ASSERT_TRUE(cancel && buttons->button(QDialogButtonBox::Ok));
    colourPanel->setCurrentColor(QColor(0, 160, 0));
    settle(100);
    ASSERT_TRUE(star->fill().multicolour.colourValue());
    EXPECT_NEAR(star->fill().multicolour.colourValue()->green, 160.0 / 255, 1e-3) << "a pick shows at once";
    EXPECT_TRUE(OrvaneShellTests::matchesReference(
        UiTestDriver::screenshot(*colourPanel), "main-job-colour-panel", 48, 0.01));
    click(*cancel, cancel->rect().center());
    settle(100);
    EXPECT_FALSE(colourPanel->isVisible());
    EXPECT_EQ(star->fill().multicolour, OrvaneCore::MultiAssignment::system(OrvaneCore::SystemColor::red))
        << "Cancel keeps the colour the fill had";

    // Previewed in multicolour from the document pane's Appearance sub-tab: the small star's red
    // fill shows at its centre, inside its wide stroke in the tint.
    auto& appearance = showPane(*inspector, InspectorPane::document);
    auto* subTabs = appearance.subTabControl();
    ASSERT_TRUE(subTabs);
    click(*subTabs->segment(1), subTabs->segment(1)->rect().center());
    auto* mode = dynamic_cast<QComboBox*>(appearance.control("previewMode"));
    ASSERT_TRUE(mode && mode->isVisibleTo(&appearance));
    choose(*mode, "Multicolour");
    auto& view = canvasOf(window);
    // Without the selection's own marks over it.
    window.viewModel()->engine()->selection().deselectAll();
    settle(300);
    const auto bounds = star->geometry().bounds();
    const auto corner = [&](double x, double y) {
        const auto at = view.widgetPoint(view.viewPoint({x, y}));
        return QPoint(static_cast<int>(at.x), static_cast<int>(at.y));
    };
    const QRect starArea = QRect(corner(bounds.minX(), bounds.minY()), corner(bounds.maxX(), bounds.maxY()))
                               .normalized()
                               .adjusted(-12, -12, 12, 12);
    const QImage canvasShot = UiTestDriver::screenshot(view).copy(starArea);
    int reddish = 0;
    for (int y = 0; y < canvasShot.height(); ++y)
        for (int x = 0; x < canvasShot.width(); ++x) {
            const QColor pixel = canvasShot.pixelColor(x, y);
            reddish += pixel.red() > 180 && pixel.green() < 110 && pixel.blue() < 110 ? 1 : 0;
        }
    EXPECT_GT(reddish, 3) << "no red fill on the canvas";
    EXPECT_TRUE(OrvaneShellTests::matchesReference(canvasShot, "main-job-red-star"));

    // Ctrl+E in the document window: the template export panel, its folder typed with digits.
    const auto where = folder / "exports 2026";
    std::filesystem::create_directories(where);
    focusWindowOf(canvasOf(window));
    canvasOf(window).setFocus();
    settle();
    key("ctrl+e");
    auto* panel = visibleDialog("exportPanel");
    ASSERT_NE(panel, nullptr) << "Ctrl+E opened no export panel";
    auto* directory = panel->findChild<QLineEdit*>("directoryField");
    ASSERT_NE(directory, nullptr);
    focusWindowOf(*directory);
    click(*directory, directory->rect().center());
    key("ctrl+a");
    type(QString::fromStdString(where.string()));
    EXPECT_EQ(directory->text().toStdString(), where.string()) << "the path lost keys on the way";
    const QString name = panel->findChild<QLineEdit*>("nameField")->text();
    auto* exportButton = panel->findChild<QPushButton*>("exportButton");
    ASSERT_NE(exportButton, nullptr);
    click(*exportButton, exportButton->rect().center());
    waitForBackgroundWork(edited);
    const auto templateFile = where / name.toStdString();
    ASSERT_TRUE(std::filesystem::exists(templateFile)) << templateFile;
    // The star's fill and its stroke, outlined, each a drawable of the template; the fill in the
    // chosen red where the template says what each drawable is painted in.
    const std::string templateSVG = fileText(templateFile);
    EXPECT_EQ(importedShapes(templateSVG).size(), 2u) << "read back by the template importer";
    EXPECT_NE(templateSVG.find(":systemRedColor"), std::string::npos) << "the chosen fill colour";

    // Sync to Asset Catalog: a catalog made anew in the chooser, named with digits.
    ASSERT_TRUE(application->dispatcher().sendAction("syncToAssetCatalog:", nullptr, nullptr));
    settle();
    auto* chooser = qobject_cast<QFileDialog*>(visibleDialog("assetCatalogPanel"));
    ASSERT_NE(chooser, nullptr) << "no asset catalog chooser";
    chooser->setDirectory(QString::fromStdString(folder.path().string()));
    settle();
    auto* catalogName = chooser->findChild<QLineEdit*>("fileNameEdit");
    auto* create = chooser->findChild<QPushButton*>("newAssetCatalogButton");
    ASSERT_TRUE(catalogName && create);
    focusWindowOf(*catalogName);
    click(*catalogName, catalogName->rect().center());
    key("ctrl+a");
    type("Icons 2");
    click(*create, create->rect().center());
    waitForBackgroundWork(edited);
    const auto catalog = folder / "Icons 2.xcassets";
    EXPECT_EQ(edited.resolvedAssetCatalogURL(), catalog);

    // The catalog read back: its manifest, the set's manifest and the template each names.
    ASSERT_TRUE(std::filesystem::exists(catalog / "Contents.json"));
    EXPECT_TRUE(nlohmann::json::accept(fileText(catalog / "Contents.json")));
    std::vector<std::filesystem::path> sets;
    for (const auto& entry : std::filesystem::directory_iterator(catalog))
        if (entry.path().extension() == ".symbolset")
            sets.push_back(entry.path());
    ASSERT_EQ(sets.size(), 1u) << "one variant, one set";
    const auto manifest = nlohmann::json::parse(fileText(sets[0] / "Contents.json"));
    ASSERT_TRUE(manifest.contains("symbols") && !manifest["symbols"].empty());
    const std::string synced = manifest["symbols"][0]["filename"].get<std::string>();
    const std::string syncedSVG = fileText(sets[0] / synced);
    EXPECT_EQ(importedShapes(syncedSVG).size(), 2u);
    EXPECT_EQ(syncedSVG, templateSVG) << "the catalog holds the template the export wrote";
}

} // namespace
