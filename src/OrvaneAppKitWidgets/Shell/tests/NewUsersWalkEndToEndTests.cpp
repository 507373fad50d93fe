// A new user's first session in the running editor, in one go, on a fresh home under a window
// manager: draw a star, rename it with a double click in Layers (the palette stays put), set its
// attributes in the inspector, export its template and its plain SVG, PDF and PNG into one folder
// (answering the question where a name is taken, and confirming a name with Return), open a second
// document and close it, look at the preview, save, revert an edit made after the save (asked
// first: Cancel keeps it), outline a default star's stroke and export its template; then the next
// session on a smaller screen than the windows were last placed on. Pointer and keys go through
// the X server, as a person's do; every file written is read back as another program reads it.
#include "EditorEndToEndFixture.h"
#include "PrivateScreen.h"
#include "RunningEditor.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"
#include "support/PDFRendering.h"
#include "support/ui/UiTestDriver.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "OrvaneAppKit/Import/SFSymbolImporter.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/PaletteNode.h"
#include "OrvaneAppKitWidgets/Controls/SegmentedControl.h"
#include "OrvaneAppKitWidgets/Controls/SteppableTextField.h"
#include "OrvaneAppKitWidgets/Inspector/ColourChooserControl.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorContentView.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorPaneView.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorWindow.h"
#include "OrvaneAppKitWidgets/Inspector/PaneColourControls.h"
#include "OrvaneAppKitWidgets/Palettes/LayersPanel.h"
#include "OrvaneAppKitWidgets/Palettes/OrvanePanelController.h"
#include "OrvaneAppKitWidgets/Palettes/PreviewPaletteShell.h"
#include "OrvaneAppKitWidgets/Previews/PreviewGrid.h"
#include "OrvaneAppKitWidgets/Previews/PreviewPanel.h"
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelStructuralWeights.h"
#include "platform/ui/DocumentContainer.h"
#include "platform/ui/DocumentController.h"
#include "platform/ui/WindowFrameAutosave.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

// Names the folder the walk's first session hands its document and settings over in; set only in
// the process the walk runs that session in.
constexpr const char* walkHandoverVariable = "ORVANE_WALK_HANDOVER";

using OrvaneAppKitWidgets::InspectorPane;
using OrvaneAppKitWidgets::InspectorPaneView;
using OrvaneAppKitWidgets::InspectorWindow;
using OrvaneAppKitWidgets::OrvaneApplication;
using OrvaneAppKitWidgets::ShellWindow;
using OrvaneTestSupport::UiTestDriver;

class EditorEndToEndWalkTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    static std::string fileText(const std::filesystem::path& path)
    {
        std::ifstream stream(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }

    // Pixels drawn in ink: opaque enough and darker than a light background or a grey label.
    static int inkedPixels(const QImage& image, int darkest = 90)
    {
        const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
        int inked = 0;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x) {
                const QColor pixel = pixels.pixelColor(x, y);
                inked += pixel.alpha() > 128 && std::max({pixel.red(), pixel.green(), pixel.blue()}) < darkest
                    ? 1
                    : 0;
            }
        return inked;
    }

    void SetUp() override
    {
        if (QGuiApplication::platformName() != "xcb" || QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "needs an X server and xdotool";
        for (const char* reader : {"rsvg-convert", "pdftoppm"})
            if (QStandardPaths::findExecutable(reader).isEmpty())
                GTEST_SKIP() << "needs " << reader << " to read the exports back";
    }

    template<class Condition> static bool waitFor(Condition condition, int milliseconds = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition() && timer.elapsed() < milliseconds)
            settle(20);
        return condition();
    }

    static void click(QWidget& widget, QPoint at)
    {
        const QPoint global = widget.mapToGlobal(at);
        runXdotool(
            {"mousemove", "--sync", QString::number(global.x()), QString::number(global.y()), "click", "1"},
            60);
    }
    static void click(QWidget& widget) { click(widget, widget.rect().center()); }

    static void focusWindowOf(QWidget& widget)
    {
        QWidget* window = widget.window();
        window->activateWindow();
        for (int attempt = 0; attempt < 50 && !window->isActiveWindow(); ++attempt)
            settle(20);
    }

    static void key(const QString& keys) { runXdotool({"key", "--delay", "40", keys}, 60); }
    static void type(const QString& text) { runXdotool({"type", "--delay", "40", text}, 60); }

    // Clicks into the field, selects what it holds and types the text over it.
    static void typeOver(QLineEdit& field, const QString& text)
    {
        focusWindowOf(field);
        click(field);
        ASSERT_TRUE(field.hasFocus()) << field.objectName().toStdString();
        key("ctrl+a");
        type(text);
        EXPECT_EQ(field.text(), text) << "keys lost on the way";
    }

    static void choose(QComboBox& popup, const QString& title)
    {
        focusWindowOf(popup);
        click(popup);
        settle(100);
        const int index = popup.findText(title);
        ASSERT_GE(index, 0) << title.toStdString();
        auto* list = popup.view();
        ASSERT_TRUE(list && list->isVisible()) << "the pop-up's list is open";
        click(*list->viewport(), list->visualRect(popup.model()->index(index, 0)).center());
        settle(100);
    }

    static QAction* fileExportItem(ShellWindow& window, const QString& item)
    {
        QList<QAction*> actions = window.mainWindow()->menuBar()->actions();
        for (const QString& title : {QStringLiteral("File"), QStringLiteral("Export"), item}) {
            QAction* found = nullptr;
            for (QAction* action : actions)
                if (OrvaneShellTests::shownTitle(action->text()) == title)
                    found = action;
            if (!found)
                return nullptr;
            if (!found->menu())
                return found;
            found->menu()->aboutToShow();
            settle(30);
            actions = found->menu()->actions();
        }
        return nullptr;
    }

    static QDialog* exportPanel()
    {
        for (int attempt = 0; attempt < 50; ++attempt) {
            for (auto* widget : QApplication::allWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(widget);
                    dialog && dialog->isVisible() && dialog->objectName() == "exportPanel")
                    return dialog;
            settle(20);
        }
        return nullptr;
    }

    static QMessageBox* replaceQuestion()
    {
        for (int attempt = 0; attempt < 25; ++attempt) {
            for (auto* widget : QApplication::allWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(widget);
                    box && box->isVisible() && box->objectName() == "replaceExistingAlert")
                    return box;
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

    static InspectorPaneView& showPane(InspectorWindow& inspector, InspectorPane pane)
    {
        auto& tabs = inspector.content().tabControl();
        auto* tab = tabs.segment(static_cast<int>(OrvaneAppKitWidgets::InspectorPanes::index(pane)));
        click(*tab);
        settle();
        return *inspector.content().currentPaneView();
    }

    // The template read back by the template importer: the shapes of its one variant.
    static std::size_t importedShapeCount(const std::string& svg)
    {
        if (!OrvaneAppKit::SFSymbolImporter::looksLikeSFSymbol(svg))
            return 0;
        auto controller = OrvaneCore::OrvaneModelController::create();
        std::vector<std::string> warnings;
        const auto variant = OrvaneAppKit::SFSymbolImporter::import(svg, *controller, "imported",
            OrvaneAppKit::SFSymbolImporter::Destination::newPrimary(), warnings);
        return variant && *variant ? controller->shapes()->all().size() : 0;
    }

    // An image another program made of the file, on white; null when it could not read the file.
    QImage rendered(const std::string& command, const std::filesystem::path& image)
    {
        const auto log = OrvaneTestSupport::runCommand(command);
        EXPECT_EQ(log.find("exit status"), std::string::npos) << log;
        return QImage(QString::fromStdString(image.string()));
    }

    // A shape's outline at each master weight: a path of the same subpaths and node counts as
    // Regular's, so that the weights between interpolate, and not Regular's own.
    static void expectAnOutlineOfItsOwnAtEveryWeight(const OrvaneCore::ShapeModel& shape)
    {
        const auto regularGeometry = shape.geometry(OrvaneCore::Weight::regular);
        const auto* regular = regularGeometry.as<KQCanvasPaths::PathGeometry>();
        ASSERT_TRUE(regular);
        for (const auto weight : {OrvaneCore::Weight::ultralight, OrvaneCore::Weight::black}) {
            const auto geometry = shape.geometry(weight);
            EXPECT_FALSE(geometry == regularGeometry) << rawValue(weight);
            const auto* path = geometry.as<KQCanvasPaths::PathGeometry>();
            ASSERT_TRUE(path) << rawValue(weight);
            ASSERT_EQ(path->subpaths.size(), regular->subpaths.size()) << rawValue(weight);
            for (std::size_t k = 0; k < path->subpaths.size(); ++k)
                EXPECT_EQ(path->subpaths[k].nodes.size(), regular->subpaths[k].nodes.size())
                    << rawValue(weight);
        }
    }

    // The paths of one master's cell in a template, without the cell's own placement.
    static std::string templateCellPaths(const std::string& svg, const std::string& cell)
    {
        const auto start = svg.find("<g id=\"" + cell + "\"");
        if (start == std::string::npos)
            return {};
        const auto body = svg.find('>', start);
        return svg.substr(body + 1, svg.find("</g>", body) - body - 1);
    }
};

// The first session of the walk, on a fresh home: run by the walk below in a process of its own,
// on a larger screen of its own with a window manager, and handing the saved document and the
// settings it left to the walk in the folder that names.
TEST_F(EditorEndToEndWalkTest, FirstSessionOnAFreshHome)
{
    const QString handover = qEnvironmentVariable(walkHandoverVariable);
    if (handover.isEmpty())
        GTEST_SKIP() << "run by the walk, on a screen of its own";
    auto application = start({});
    auto& window = shown(*application);
    auto& edited = document(*application);
    // Where the program placed its windows on this fresh home, with their title bars shown.
    settle(1500);

    // The preview palette open from the start, as the designer watches the symbol grow.
    QAction* showPreview = OrvaneShellTests::menuItem(*window.mainWindow(), "Window", "Show Preview");
    ASSERT_TRUE(showPreview);
    showPreview->trigger();
    settle(300);
    auto& preview = application->previewPalette();
    auto* cells = preview.panel();
    ASSERT_TRUE(cells && cells->isVisible());

    // Draw: a star dragged out on the canvas.
    window.viewModel()->tools().setCurrentTool(OrvaneAppKit::ToolKind::star);
    settle(30);
    auto& view = canvasOf(window);
    focusWindowOf(view);
    const auto origin = view.widgetPoint(view.viewPoint({20, 20}));
    const QPoint from(static_cast<int>(origin.x), static_cast<int>(origin.y));
    dragThroughTheServer(view.mapToGlobal(from), view.mapToGlobal(from + QPoint(90, 90)), 8, "0.02");
    settle();
    std::shared_ptr<OrvaneCore::ShapeModel> star;
    for (const auto& shape : edited.modelController()->shapes()->all())
        if (shape->geometry().kind() == OrvaneCore::ShapeGeometry::Kind::star)
            star = shape;
    ASSERT_TRUE(star) << "the star tool drew nothing";

    // A double click on the star's row in Layers, a new name typed and Return: the palette stays
    // where it is under the clicks, and the row clicked is the one renamed.
    auto* layers = application->palettes().layersPanel();
    ASSERT_TRUE(layers && layers->isVisible());
    ASSERT_EQ(layers->nodeAt(1), std::optional(OrvaneAppKit::PaletteNode(star)))
        << "the star's row is the second";
    const auto layersFrame = [&] {
        for (const auto& shownWindow : OrvaneShellTests::PrivateScreen::windowsOnThisDisplay())
            if (shownWindow.title == "Layers")
                return shownWindow.frame;
        return QRect();
    };
    const QRect layersBefore = layersFrame();
    ASSERT_FALSE(layersBefore.isEmpty()) << "the layers palette is not on the screen";
    const auto nameRect = layers->partRect(1, OrvaneAppKitWidgets::LayersPanel::RowPart::name);
    ASSERT_TRUE(nameRect);
    const QPoint onName = layers->outline()->viewport()->mapToGlobal(nameRect->center());
    runXdotool({"mousemove", "--sync", QString::number(onName.x()), QString::number(onName.y()), "sleep",
                   "0.2", "click", "--repeat", "2", "--delay", "120", "1"},
        600);
    key("ctrl+a");
    type("Renamed");
    key("Return");
    settle(300);
    EXPECT_EQ(layersFrame(), layersBefore) << "the layers palette moved under the double click";
    EXPECT_EQ(star->name(), "Renamed") << "the row clicked is the one renamed";
    ASSERT_TRUE(window.viewModel()->activeLayer());
    EXPECT_EQ(window.viewModel()->activeLayer()->name(), "Layer 1")
        << "the layer's row above it kept its name";

    // Set attributes: points and inner radius typed, the cap chosen, the fill made red.
    auto* openInspector = OrvaneShellTests::menuItem(*window.mainWindow(), "Window", "New Inspector");
    ASSERT_TRUE(openInspector);
    openInspector->trigger();
    settle();
    InspectorWindow* inspector = nullptr;
    for (QWidget* candidate : QApplication::topLevelWidgets())
        if (auto* shown = dynamic_cast<InspectorWindow*>(candidate); shown && shown->isVisible())
            inspector = shown;
    ASSERT_TRUE(inspector);
    auto& size = showPane(*inspector, InspectorPane::sizeMetrics);
    auto* points = dynamic_cast<OrvaneAppKitWidgets::SteppableTextField*>(size.control("starPoints"));
    auto* inner = dynamic_cast<OrvaneAppKitWidgets::SteppableTextField*>(size.control("starInnerRadius"));
    ASSERT_TRUE(points && inner);
    typeOver(*points, "6");
    key("Return");
    typeOver(*inner, "45");
    key("Return");
    const auto shownStar = [&] {
        return *OrvaneCore::star(*star, OrvaneAppKit::SelectionTargets::presentedWeight(*window.viewModel()));
    };
    EXPECT_EQ(shownStar().points, 6);
    EXPECT_DOUBLE_EQ(shownStar().innerRatio, 0.45);
    auto& stroke = showPane(*inspector, InspectorPane::stroke);
    auto* cap = dynamic_cast<QComboBox*>(stroke.control("strokeEndcapStyle"));
    ASSERT_TRUE(cap);
    choose(*cap, "Round");
    EXPECT_EQ(star->stroke().cap, OrvaneCore::StrokeCap::round);
    auto& colour = showPane(*inspector, InspectorPane::colour);
    auto* row = colour.colourRow(QStringLiteral("fill"));
    ASSERT_TRUE(row && row->chooser());
    click(*row->chooser(), row->chooser()->regionRect(0).center().toPoint());
    settle(100);
    QMenu* menu = row->openColourMenu();
    ASSERT_TRUE(menu) << "the well opened no colour menu";
    QAction* red = nullptr;
    for (auto* action : menu->actions())
        if (action->text() == QStringLiteral("Red"))
            red = action;
    ASSERT_TRUE(red);
    click(*menu, menu->actionGeometry(red).center());
    settle(100);
    EXPECT_EQ(star->fill().multicolour, OrvaneCore::MultiAssignment::system(OrvaneCore::SystemColor::red));
    EXPECT_TRUE(star->hasFill());
    EXPECT_EQ(edited.undoManager().undoActionName(), "Fill Colour");

    // Export the template with Ctrl+E into a folder typed in its panel.
    const auto where = folder / "exports 2026";
    std::filesystem::create_directories(where);
    focusWindowOf(view);
    view.setFocus();
    settle();
    key("ctrl+e");
    auto* panel = exportPanel();
    ASSERT_NE(panel, nullptr) << "Ctrl+E opened no export panel";
    typeOver(*panel->findChild<QLineEdit*>("directoryField"), QString::fromStdString(where.string()));
    const std::string templateName = panel->findChild<QLineEdit*>("nameField")->text().toStdString();
    ASSERT_EQ(templateName, "untitled.svg");
    auto* exportButton = panel->findChild<QPushButton*>("exportButton");
    ASSERT_NE(exportButton, nullptr);
    click(*exportButton);
    EXPECT_EQ(replaceQuestion(), nullptr) << "nothing was there to replace";
    waitForBackgroundWork(edited);
    const std::string templateSVG = fileText(where / templateName);
    EXPECT_EQ(importedShapeCount(templateSVG), 2u) << "the fill and the stroke, read back as a template";

    // Plain SVG opens on the same folder with a name of its own, which replaces nothing.
    QAction* plainSVG = fileExportItem(window, QStringLiteral("Plain SVG\u2026"));
    ASSERT_TRUE(plainSVG && plainSVG->isEnabled());
    plainSVG->trigger();
    panel = exportPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->findChild<QLineEdit*>("directoryField")->text().toStdString(), where.string())
        << "the document's last export folder";
    EXPECT_EQ(panel->findChild<QLineEdit*>("nameField")->text().toStdString(), "untitled-plain.svg");
    // The plain SVG's own name confirmed with Return in the name field, which exports; whatever
    // folder chooser it opened instead is counted and closed, so that the walk goes on.
    int choosers = 0;
    QTimer chooserGuard;
    QObject::connect(&chooserGuard, &QTimer::timeout, [&] {
        for (auto* widget : QApplication::topLevelWidgets())
            if (auto* chooser = qobject_cast<QFileDialog*>(widget); chooser && chooser->isVisible()) {
                ++choosers;
                chooser->reject();
            }
    });
    chooserGuard.start(100);
    typeOver(*panel->findChild<QLineEdit*>("nameField"), "untitled plain.svg");
    QPointer<QDialog> confirmed = panel;
    key("Return");
    settle(300);
    EXPECT_EQ(choosers, 0) << "Return in the name field opened the folder chooser";
    if (confirmed && confirmed->isVisible()) {
        ADD_FAILURE() << "Return in the name field did not export";
        click(*panel->findChild<QPushButton*>("exportButton"));
    }
    EXPECT_EQ(replaceQuestion(), nullptr);
    waitForBackgroundWork(edited);

    // PDF and PNG into the same folder under their own names.
    std::vector<std::string> artwork;
    for (const char* item : {"PDF\u2026", "PNG\u2026"}) {
        QAction* command = fileExportItem(window, QString::fromUtf8(item));
        ASSERT_TRUE(command && command->isEnabled()) << item;
        command->trigger();
        panel = exportPanel();
        ASSERT_NE(panel, nullptr) << item;
        EXPECT_EQ(panel->findChild<QLineEdit*>("directoryField")->text().toStdString(), where.string())
            << item;
        artwork.push_back(panel->findChild<QLineEdit*>("nameField")->text().toStdString());
        click(*panel->findChild<QPushButton*>("exportButton"));
        EXPECT_EQ(replaceQuestion(), nullptr) << item;
        waitForBackgroundWork(edited);
    }
    ASSERT_EQ(artwork, (std::vector<std::string> {"untitled.pdf", "untitled.png"}));

    // Ctrl+E once more onto the template: Replace writes it anew.
    focusWindowOf(view);
    view.setFocus();
    settle();
    key("ctrl+e");
    panel = exportPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->findChild<QLineEdit*>("directoryField")->text().toStdString(), where.string());
    click(*panel->findChild<QPushButton*>("exportButton"));
    auto* question = replaceQuestion();
    ASSERT_NE(question, nullptr) << "Ctrl+E onto the template did not ask";
    auto* replace = question->findChild<QPushButton*>("replaceButton");
    ASSERT_NE(replace, nullptr);
    click(*replace);
    settle();
    waitForBackgroundWork(edited);

    // The folder holds the four exports, each read back by another program and none of them blank.
    EXPECT_EQ(OrvaneTestSupport::namesIn(where),
        (std::vector<std::string> {"untitled plain.svg", "untitled.pdf", "untitled.png", "untitled.svg"}));
    EXPECT_EQ(importedShapeCount(fileText(where / "untitled.svg")), 2u) << "the replaced template";
    const std::string plain = fileText(where / "untitled plain.svg");
    EXPECT_FALSE(OrvaneAppKit::SFSymbolImporter::looksLikeSFSymbol(plain)) << "a plain SVG";
    const auto readBack = folder / "read back";
    std::filesystem::create_directories(readBack);
    const QImage svgImage = rendered("rsvg-convert --background-color=white -w 200 -o '"
            + (readBack / "svg.png").string() + "' '" + (where / "untitled plain.svg").string() + "'",
        readBack / "svg.png");
    ASSERT_FALSE(svgImage.isNull()) << "the plain SVG does not parse";
    EXPECT_GT(inkedPixels(svgImage), 200) << "the plain SVG draws nothing";
    const QImage pdfImage = rendered("pdftoppm -r 144 -png -singlefile '" + (where / "untitled.pdf").string()
            + "' '" + (readBack / "pdf").string() + "'",
        readBack / "pdf.png");
    ASSERT_FALSE(pdfImage.isNull()) << "the PDF does not parse";
    EXPECT_GT(inkedPixels(pdfImage), 200) << "the PDF draws nothing";
    const QImage pngImage(QString::fromStdString((where / "untitled.png").string()));
    ASSERT_FALSE(pngImage.isNull()) << "the PNG does not load";
    EXPECT_GT(inkedPixels(pngImage), 50) << "the PNG draws nothing";

    // A second document opened and closed by the keys: the preview draws the first one again.
    focusWindowOf(view);
    view.setFocus();
    settle();
    key("ctrl+n");
    settle(300);
    ASSERT_EQ(application->documentController().documents().size(), 2u) << "Ctrl+N opened no document";
    auto* second = application->frontmostWindow();
    ASSERT_TRUE(second && second != &window);
    ASSERT_TRUE(waitFor(
        [&] { return cells->content().symbol == nullptr || cells->content().symbolName != "untitled"; }));
    settle(500);
    const int blankInk = inkedPixels(cells->grid().grab().toImage());
    focusWindowOf(canvasOf(*second));
    canvasOf(*second).setFocus();
    settle();
    key("ctrl+w");
    settle(300);
    ASSERT_EQ(application->documentController().documents().size(), 1u) << "Ctrl+W closed nothing";
    ASSERT_TRUE(waitFor([&] { return cells->content().symbol != nullptr; }))
        << "the document left in front is not previewed";
    settle(800);
    EXPECT_EQ(preview.currentDocument() ? preview.currentDocument()->identity() : nullptr,
        static_cast<const void*>(window.viewModel().get()));
    const QImage previewShot = cells->grab().toImage();
    EXPECT_GT(inkedPixels(cells->grid().grab().toImage()), blankInk + 500) << "the preview's cells are blank";
    EXPECT_TRUE(OrvaneShellTests::matchesReference(previewShot, "walk-preview-after-second-closed"));

    // Saved with Save As into the walk's folder.
    const auto saved = folder / "Walk.orv";
    ASSERT_TRUE(edited.controller()->saveDocument(edited, saved,
        platform::DocumentContainer::Format::singleFile, platform::Document::SaveOperation::saveAs));
    settle();

    // An ellipse drawn after the save, then File > Revert To > Last Saved: it asks first, Cancel
    // keeps the ellipse, and Revert asked again goes back to the save.
    const auto shapeCount = [&] { return edited.modelController()->shapes()->all().size(); };
    const std::size_t savedShapes = shapeCount();
    window.viewModel()->tools().setCurrentTool(OrvaneAppKit::ToolKind::ellipse);
    focusWindowOf(view);
    dragThroughTheServer(
        view.mapToGlobal(from + QPoint(130, 20)), view.mapToGlobal(from + QPoint(190, 80)), 6, "0.02");
    settle();
    ASSERT_EQ(shapeCount(), savedShapes + 1) << "the ellipse tool drew nothing";
    ASSERT_TRUE(edited.isDocumentEdited());
    const auto revertQuestion = [&]() -> QMessageBox* {
        focusWindowOf(view);
        QList<QAction*> actions = window.mainWindow()->menuBar()->actions();
        QAction* item = nullptr;
        for (const QString& title :
            {QStringLiteral("File"), QStringLiteral("Revert To"), QStringLiteral("Last Saved")}) {
            item = nullptr;
            for (QAction* action : actions)
                if (OrvaneShellTests::shownTitle(action->text()) == title)
                    item = action;
            if (!item)
                return nullptr;
            if (item->menu()) {
                item->menu()->aboutToShow();
                settle(30);
                actions = item->menu()->actions();
            }
        }
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        for (int attempt = 0; attempt < 50; ++attempt) {
            for (auto* widget : QApplication::allWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(widget);
                    box && box->isVisible() && box->text() == "Revert to the last saved version?")
                    return box;
            settle(20);
        }
        return nullptr;
    };
    const auto answer = [&](QMessageBox& box, const QString& title) {
        for (auto* button : box.findChildren<QPushButton*>())
            if (OrvaneShellTests::shownTitle(button->text()) == title) {
                click(*button);
                settle(300);
                return;
            }
        ADD_FAILURE() << "no " << title.toStdString() << " in the question";
    };
    auto* revert = revertQuestion();
    ASSERT_NE(revert, nullptr) << "Revert threw the edit away without asking";
    EXPECT_EQ(revert->informativeText().toStdString(), "Your changes since then will be lost.");
    EXPECT_TRUE(OrvaneShellTests::alertMatchesReference(*revert, "walk-revert-question"));
    answer(*revert, "Cancel");
    EXPECT_EQ(shapeCount(), savedShapes + 1) << "Cancel keeps the ellipse";
    EXPECT_TRUE(edited.isDocumentEdited());
    EXPECT_TRUE(edited.undoManager().canUndo());
    revert = revertQuestion();
    ASSERT_NE(revert, nullptr);
    answer(*revert, "Revert");
    EXPECT_EQ(shapeCount(), savedShapes) << "Revert goes back to the save";
    EXPECT_FALSE(edited.isDocumentEdited());

    // A second star with the tool's defaults (a stroke, the geometry linked across weights), its
    // stroke outlined from the Path menu: every weight keeps an outline of its own, and the
    // template exported from it holds three masters that differ.
    window.viewModel()->tools().setCurrentTool(OrvaneAppKit::ToolKind::star);
    focusWindowOf(view);
    dragThroughTheServer(
        view.mapToGlobal(from + QPoint(0, 130)), view.mapToGlobal(from + QPoint(140, 270)), 8, "0.02");
    settle();
    std::shared_ptr<OrvaneCore::ShapeModel> plainStar;
    for (const auto& shape : edited.modelController()->shapes()->all())
        if (shape != star && shape->geometry().kind() == OrvaneCore::ShapeGeometry::Kind::star)
            plainStar = shape;
    ASSERT_TRUE(plainStar) << "the star tool drew nothing";
    ASSERT_TRUE(plainStar->hasStroke() && plainStar->linkGeometryAcrossWeights());
    QAction* outline = OrvaneShellTests::menuItem(*window.mainWindow(), "Path", "Outline Strokes");
    ASSERT_TRUE(outline && outline->isEnabled()) << "Outline Strokes is not offered for the drawn star";
    outline->trigger();
    settle();
    waitForBackgroundWork(edited);
    EXPECT_EQ(edited.undoManager().undoActionName(), "Outline Strokes");
    EXPECT_FALSE(plainStar->hasStroke());
    ASSERT_EQ(plainStar->geometry().kind(), OrvaneCore::ShapeGeometry::Kind::path);
    expectAnOutlineOfItsOwnAtEveryWeight(*plainStar);
    settle(800);
    const auto outlined = folder / "outlined";
    std::filesystem::create_directories(outlined);
    focusWindowOf(view);
    view.setFocus();
    settle();
    key("ctrl+e");
    panel = exportPanel();
    ASSERT_NE(panel, nullptr) << "Ctrl+E opened no export panel";
    typeOver(*panel->findChild<QLineEdit*>("directoryField"), QString::fromStdString(outlined.string()));
    const std::string outlinedName = panel->findChild<QLineEdit*>("nameField")->text().toStdString();
    click(*panel->findChild<QPushButton*>("exportButton"));
    EXPECT_EQ(replaceQuestion(), nullptr);
    waitForBackgroundWork(edited);
    // The outlined star lies on top, the last path of each master's cell.
    const std::string outlinedTemplate = fileText(outlined / outlinedName);
    const auto lastPath = [&](const char* cell) {
        const std::string paths = templateCellPaths(outlinedTemplate, cell);
        const auto at = paths.rfind("<path");
        return at == std::string::npos ? std::string() : paths.substr(at);
    };
    ASSERT_FALSE(lastPath("Regular-S").empty()) << outlinedTemplate;
    EXPECT_NE(lastPath("Ultralight-S"), lastPath("Regular-S")) << "Ultralight is Regular's outline";
    EXPECT_NE(lastPath("Black-S"), lastPath("Regular-S")) << "Black is Regular's outline";
    EXPECT_NE(lastPath("Black-S"), lastPath("Ultralight-S"));
    EXPECT_TRUE(
        OrvaneShellTests::matchesReference(cells->grab().toImage(), "walk-star-outlined-beside-the-first"));

    // Saved with Ctrl+S and quit: the document and the settings go to the rest of the walk.
    focusWindowOf(view);
    view.setFocus();
    key("ctrl+s");
    ASSERT_TRUE(waitFor([&] { return !edited.isDocumentEdited(); })) << "Ctrl+S did not save";
    application.reset();
    settle(300);
    ASSERT_TRUE(defaults.synchronize());
    const std::filesystem::path into = handover.toStdString();
    std::filesystem::copy_file(saved, into / "Walk.orv", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(
        defaults.file(), into / "defaults.json", std::filesystem::copy_options::overwrite_existing);
}

// A new user's walk: the first session on a fresh home on a 1600 x 1000 screen with a window
// manager, in a process of its own, and the next one on a 1280 x 800 screen, the real program
// started on the saved document with the frames the first session left: no window's frame leaves
// the screen and none covers the document window.
TEST_F(EditorEndToEndWalkTest, FirstSessionOnALargerScreenThenTheNextOnASmallerOne)
{
    if (!qEnvironmentVariableIsEmpty(walkHandoverVariable))
        GTEST_SKIP() << "the walk itself runs this session";
    if (!OrvaneShellTests::PrivateScreen::available() || !OrvaneShellTests::RunningEditor::available())
        GTEST_SKIP() << "needs Xvfb, openbox, xdotool and xclip";
    const auto handover = folder / "handover";
    std::filesystem::create_directories(handover);
    {
        OrvaneShellTests::PrivateScreen screen(QSize(1600, 1000));
        ASSERT_TRUE(screen.running());
        QProcess session;
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(walkHandoverVariable, QString::fromStdString(handover.string()));
        environment.insert("QT_QPA_PLATFORM", "xcb");
        session.setProcessEnvironment(environment);
        session.setProcessChannelMode(QProcess::MergedChannels);
        session.start(QCoreApplication::applicationFilePath(),
            {"--gtest_filter=EditorEndToEndWalkTest.FirstSessionOnAFreshHome"});
        ASSERT_TRUE(session.waitForStarted());
        QElapsedTimer timer;
        timer.start();
        while (session.state() != QProcess::NotRunning && timer.elapsed() < 240000) {
            session.waitForFinished(50);
            settle(10);
        }
        if (session.state() != QProcess::NotRunning) {
            session.kill();
            session.waitForFinished(5000);
        }
        const QString output = QString::fromUtf8(session.readAll());
        ASSERT_EQ(session.exitStatus(), QProcess::NormalExit) << output.toStdString();
        ASSERT_EQ(session.exitCode(), 0) << output.toStdString();
        ASSERT_TRUE(output.contains("[       OK ] EditorEndToEndWalkTest.FirstSessionOnAFreshHome"))
            << output.toStdString();
    }

    const auto home = folder / "home";
    std::filesystem::create_directories(home / "config" / "orvane");
    std::filesystem::copy_file(handover / "defaults.json", home / "config" / "orvane" / "defaults.json");
    OrvaneShellTests::PrivateScreen screen(QSize(1280, 800));
    ASSERT_TRUE(screen.running());
    OrvaneShellTests::RunningEditor later(home, {handover / "Walk.orv"}, {screen.displayEntry()});
    ASSERT_TRUE(later.waitForWindow("Walk")) << later.output().toStdString();
    // The document window, the tools, the layers, the inspector and the preview.
    QElapsedTimer timer;
    timer.start();
    while (screen.shownWindows().size() < 5 && timer.elapsed() < 15000)
        OrvaneShellTests::RunningEditor::wait(100);
    OrvaneShellTests::RunningEditor::wait(1500);
    const auto windows = screen.shownWindows();
    QStringList names;
    std::optional<QRect> documentFrame;
    for (const auto& shown : windows) {
        names << shown.title;
        if (shown.title.contains("Walk"))
            documentFrame = shown.frame;
    }
    EXPECT_GE(windows.size(), 5u) << names.join(", ").toStdString();
    ASSERT_TRUE(documentFrame) << names.join(", ").toStdString();
    for (const auto& shown : windows) {
        EXPECT_TRUE(screen.area().contains(shown.frame))
            << OrvaneShellTests::describedWindow(shown) << " leaves the screen";
        if (shown.frame != *documentFrame) {
            EXPECT_FALSE(shown.frame.intersects(*documentFrame))
                << OrvaneShellTests::describedWindow(shown) << " covers the document";
        }
    }
    // The frames are what this step is about. The document's own view (its zoom and scroll) is fitted
    // to the size the window has as it opens, which depends on how soon the window manager settles
    // it: the window's inside is checked for the drawing and then left out of the comparison.
    QImage shot = screen.grab();
    const QRect inside = documentFrame->adjusted(0, 30, 0, 0).intersected(shot.rect());
    int inked = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            inked += qGray(shot.pixel(x, y)) < 40 ? 1 : 0;
    EXPECT_GT(inked, 5000) << "the document window shows no drawing";
    QPainter(&shot).fillRect(inside, Qt::gray);
    EXPECT_TRUE(OrvaneShellTests::matchesReference(shot, "walk-on-a-smaller-screen", 48, 0.025));
}

// A star dragged out with the Star tool and its stroke outlined from the Path menu: the outline is
// a filled path that still runs from a thin Ultralight to a heavy Black, in the preview's cells
// and in the template's masters.
TEST_F(EditorEndToEndWalkTest, AStarWhoseStrokeIsOutlinedKeepsItsWeights)
{
    auto application = start({});
    auto& window = shown(*application);
    auto& edited = document(*application);
    window.mainWindow()->setGeometry(460, 60, 700, 520);
    settle();
    QAction* showPreview = OrvaneShellTests::menuItem(*window.mainWindow(), "Window", "Show Preview");
    ASSERT_TRUE(showPreview);
    showPreview->trigger();
    settle(300);
    auto* cells = application->previewPalette().panel();
    ASSERT_TRUE(cells && cells->isVisible());

    window.viewModel()->tools().setCurrentTool(OrvaneAppKit::ToolKind::star);
    settle(30);
    auto& view = canvasOf(window);
    focusWindowOf(view);
    const auto origin = view.widgetPoint(view.viewPoint({20, 20}));
    const QPoint from(static_cast<int>(origin.x), static_cast<int>(origin.y));
    dragThroughTheServer(view.mapToGlobal(from), view.mapToGlobal(from + QPoint(140, 140)), 8, "0.02");
    settle();
    std::shared_ptr<OrvaneCore::ShapeModel> star;
    for (const auto& shape : edited.modelController()->shapes()->all())
        if (shape->geometry().kind() == OrvaneCore::ShapeGeometry::Kind::star)
            star = shape;
    ASSERT_TRUE(star) << "the star tool drew nothing";
    ASSERT_TRUE(star->hasStroke() && star->linkGeometryAcrossWeights());

    QAction* outline = OrvaneShellTests::menuItem(*window.mainWindow(), "Path", "Outline Strokes");
    ASSERT_TRUE(outline && outline->isEnabled()) << "Outline Strokes is not offered for the drawn star";
    outline->trigger();
    settle();
    waitForBackgroundWork(edited);
    EXPECT_EQ(edited.undoManager().undoActionName(), "Outline Strokes");
    EXPECT_FALSE(star->hasStroke());
    ASSERT_EQ(star->geometry().kind(), OrvaneCore::ShapeGeometry::Kind::path);
    expectAnOutlineOfItsOwnAtEveryWeight(*star);
    settle(800);
    EXPECT_TRUE(OrvaneShellTests::matchesReference(cells->grab().toImage(), "walk-star-stroke-outlined"));

    const auto where = folder / "outlined";
    std::filesystem::create_directories(where);
    focusWindowOf(view);
    view.setFocus();
    settle();
    key("ctrl+e");
    auto* panel = exportPanel();
    ASSERT_NE(panel, nullptr) << "Ctrl+E opened no export panel";
    typeOver(*panel->findChild<QLineEdit*>("directoryField"), QString::fromStdString(where.string()));
    const std::string name = panel->findChild<QLineEdit*>("nameField")->text().toStdString();
    click(*panel->findChild<QPushButton*>("exportButton"));
    waitForBackgroundWork(edited);
    const std::string written = fileText(where / name);
    const auto masterRegular = templateCellPaths(written, "Regular-S");
    ASSERT_NE(masterRegular.find("<path"), std::string::npos) << written;
    EXPECT_NE(templateCellPaths(written, "Ultralight-S"), masterRegular) << "Ultralight is Regular's outline";
    EXPECT_NE(templateCellPaths(written, "Black-S"), masterRegular) << "Black is Regular's outline";
}

} // namespace
