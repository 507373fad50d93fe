// A new user's first session in the running editor, in one go: draw a star, set its attributes in
// the inspector, export its template and its plain SVG, PDF and PNG into one folder (answering the
// question where a name is taken, and confirming a name with Return), open a second document and
// close it, look at the preview, save, revert an edit made after the save (asked first), and come
// back on a smaller screen than the windows were last placed on. Pointer and keys go through
// the X server, as a person's do; every file written is read back as another program reads it.
#include "EditorEndToEndFixture.h"
#include "RunningEditor.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"
#include "support/PDFRendering.h"
#include "support/ui/UiTestDriver.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "OrvaneAppKit/Import/SFSymbolImporter.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Controls/SegmentedControl.h"
#include "OrvaneAppKitWidgets/Controls/SteppableTextField.h"
#include "OrvaneAppKitWidgets/Inspector/ColourChooserControl.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorContentView.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorPaneView.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorWindow.h"
#include "OrvaneAppKitWidgets/Inspector/PaneColourControls.h"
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
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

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

    // The settings this run left, moved into the home of a later run, with every frame in them
    // rewritten as a larger screen (1600 x 1000 against this 1280 x 800 one) would have left it: the
    // same place and size in that screen's proportions, so that what sat at the right or the
    // bottom now starts past this screen's edges. The layers palette was kept at that screen's
    // right edge.
    void moveSettingsToALargerScreensHome(const std::filesystem::path& home)
    {
        ASSERT_TRUE(defaults.synchronize());
        const auto settings = home / "config" / "orvane" / "defaults.json";
        std::filesystem::create_directories(settings.parent_path());
        std::filesystem::copy_file(defaults.file(), settings);
        const auto stored = nlohmann::json::parse(fileText(settings), nullptr, false);
        ASSERT_TRUE(stored.is_object()) << fileText(settings);
        platform::UserDefaults later(settings);
        const double scale = 1.25;
        int frames = 0;
        for (const auto& [name, value] : stored.items()) {
            if (name.rfind("WindowFrame ", 0) == 0 && value.is_object() && value.contains("x")) {
                platform::DefaultsValue::Dictionary frame;
                for (const char* side : {"x", "y", "width", "height"})
                    frame.emplace(
                        side, platform::DefaultsValue(std::round(value.at(side).get<double>() * scale)));
                later.set(name, platform::DefaultsValue(frame));
                ++frames;
            } else if (name == OrvaneAppKitWidgets::PreviewPanel::autosaveName && value.is_string()) {
                std::istringstream numbers(value.get<std::string>());
                double x = 0, y = 0, width = 0, height = 0;
                ASSERT_TRUE(numbers >> x >> y >> width >> height) << value.get<std::string>();
                later.set(name,
                    platform::DefaultsValue(std::to_string(std::lround(x * scale)) + " "
                        + std::to_string(std::lround(y * scale)) + " "
                        + std::to_string(std::lround(width * scale)) + " "
                        + std::to_string(std::lround(height * scale))));
                ++frames;
            }
        }
        EXPECT_EQ(frames, 2) << "the document window and the preview keep their frames: " << stored.dump();
        platform::WindowFrameAutosave::save(
            later, "Orvane.LayersPalette", platform::Rect::make(1310, 60, 280, 420));
        later.set("Orvane.layers.shown", true);
        ASSERT_TRUE(later.synchronize());
    }

    // The top-level windows shown on the X server, as its own tools list them: name and frame.
    static std::vector<std::pair<QString, QRect>> shownWindows()
    {
        std::vector<std::pair<QString, QRect>> shown;
        const QString tree
            = QString::fromUtf8(OrvaneShellTests::RunningEditor::run("xwininfo", {"-root", "-children"}));
        for (const QString& line : tree.split('\n')) {
            const QString entry = line.trimmed();
            if (!entry.startsWith("0x"))
                continue;
            const QString id = entry.section(' ', 0, 0);
            const QString info
                = QString::fromUtf8(OrvaneShellTests::RunningEditor::run("xwininfo", {"-id", id}));
            if (!info.contains("Map State: IsViewable"))
                continue;
            const auto field = [&](const QString& label) {
                const int at = info.indexOf(label);
                return at < 0 ? 0 : info.mid(at + label.size()).section('\n', 0, 0).trimmed().toInt();
            };
            const QRect frame(field("Absolute upper-left X:"), field("Absolute upper-left Y:"),
                field("Width:"), field("Height:"));
            if (frame.width() <= 1 || frame.height() <= 1)
                continue;
            shown.emplace_back(entry.section('"', 1, 1), frame);
        }
        return shown;
    }
};

TEST_F(EditorEndToEndWalkTest, DrawSetExportIntoOneFolderCloseASecondWindowPreviewAndMoveToASmallerScreen)
{
    auto application = start({});
    auto& window = shown(*application);
    auto& edited = document(*application);
    window.mainWindow()->setGeometry(460, 60, 700, 520);
    settle();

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

    // Plain SVG opens on the same folder and name: the question names the template, Cancel keeps it,
    // and the plain SVG goes under a name of its own.
    QAction* plainSVG = fileExportItem(window, QStringLiteral("Plain SVG\u2026"));
    ASSERT_TRUE(plainSVG && plainSVG->isEnabled());
    plainSVG->trigger();
    panel = exportPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->findChild<QLineEdit*>("directoryField")->text().toStdString(), where.string())
        << "the document's last export folder";
    EXPECT_EQ(panel->findChild<QLineEdit*>("nameField")->text().toStdString(), templateName);
    click(*panel->findChild<QPushButton*>("exportButton"));
    auto* question = replaceQuestion();
    ASSERT_NE(question, nullptr) << "the template was about to be replaced without a question";
    EXPECT_EQ(question->text().toStdString(),
        "\u201cuntitled.svg\u201d already exists. Do you want to replace it?");
    ASSERT_NE(question->button(QMessageBox::Cancel), nullptr);
    click(*question->button(QMessageBox::Cancel));
    settle();
    ASSERT_TRUE(panel->isVisible()) << "Cancel goes back to the panel";
    EXPECT_EQ(fileText(where / templateName), templateSVG) << "the template untouched";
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
    question = replaceQuestion();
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

    // Saved and quit, then the program started again on the document, on this screen, where the
    // windows were last placed on a larger one: every window comes up wholly within this screen.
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
        view.mapToGlobal(from + QPoint(-200, 20)), view.mapToGlobal(from + QPoint(-140, 80)), 6, "0.02");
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

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    application.reset();
    settle(300);
    ASSERT_EQ(shownWindows().size(), 0u) << "the first run's windows are gone";
    const auto home = folder / "home";
    moveSettingsToALargerScreensHome(home);
    OrvaneShellTests::RunningEditor later(home, {saved});
    ASSERT_TRUE(later.waitForWindow("Walk")) << later.output().toStdString();
    OrvaneShellTests::RunningEditor::wait(1500);
    const auto windows = shownWindows();
    QStringList names;
    for (const auto& [name, frame] : windows) {
        names << name;
        EXPECT_TRUE(screen.contains(frame))
            << name.toStdString() << " at " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
            << frame.height() << " on " << screen.width() << "x" << screen.height();
    }
    EXPECT_GE(windows.size(), 4u)
        << "the document window, the tools, the layers, the inspector and the preview: "
        << names.join(", ").toStdString();
    // And side by side as far as this screen allows: the palettes beside the document window, none
    // over its middle, the preview (too large to fit anywhere free) over a small share of it at most.
    const auto document = std::find_if(
        windows.begin(), windows.end(), [](const auto& window) { return window.first.contains("Walk"); });
    ASSERT_NE(document, windows.end()) << names.join(", ").toStdString();
    const QRect documentFrame = document->second;
    for (const auto& [name, frame] : windows) {
        if (frame == documentFrame)
            continue;
        const QRect covered = frame.intersected(documentFrame);
        const double share = covered.isEmpty() ? 0.0
                                               : double(covered.width()) * covered.height()
                / (double(documentFrame.width()) * documentFrame.height());
        EXPECT_LE(share, name == "Preview" ? 0.15 : 0.0)
            << name.toStdString() << " covers " << std::lround(share * 100) << "% of the document window";
        EXPECT_FALSE(frame.contains(documentFrame.center())) << name.toStdString() << " sits over the canvas";
    }
    EXPECT_TRUE(OrvaneShellTests::matchesReference(later.grab(screen), "walk-on-a-smaller-screen", 48, 0.01));
}

// The paths of one master's cell in a template, without the cell's own placement.
std::string templateCellPaths(const std::string& svg, const std::string& cell)
{
    const auto start = svg.find("<g id=\"" + cell + "\"");
    if (start == std::string::npos)
        return {};
    const auto body = svg.find('>', start);
    return svg.substr(body + 1, svg.find("</g>", body) - body - 1);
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
    const auto regularGeometry = star->geometry(OrvaneCore::Weight::regular);
    const auto* regular = regularGeometry.as<KQCanvasPaths::PathGeometry>();
    ASSERT_TRUE(regular);
    for (const auto weight : {OrvaneCore::Weight::ultralight, OrvaneCore::Weight::black}) {
        const auto geometry = star->geometry(weight);
        EXPECT_FALSE(geometry == regularGeometry) << rawValue(weight);
        const auto* path = geometry.as<KQCanvasPaths::PathGeometry>();
        ASSERT_TRUE(path) << rawValue(weight);
        ASSERT_EQ(path->subpaths.size(), regular->subpaths.size()) << rawValue(weight);
        for (std::size_t k = 0; k < path->subpaths.size(); ++k)
            EXPECT_EQ(path->subpaths[k].nodes.size(), regular->subpaths[k].nodes.size()) << rawValue(weight);
    }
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
