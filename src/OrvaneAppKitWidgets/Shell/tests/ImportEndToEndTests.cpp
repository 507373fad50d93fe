// File ▸ Import and File ▸ Place in the running editor, as a person uses them: the menu opens a real
// file panel, the chosen symbol template or plain SVG becomes a new document in a window of its own
// or is placed into the front one, and a file that cannot be imported gets an alert and changes
// nothing.
#include "EditorEndToEndFixture.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"
#include "support/TemporaryDirectory.h"
#include "support/ui/UiTestDriver.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "KQCanvasSVG/SVGParser.h"
#include "KQCanvasSVG/SVGSceneBuilder.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Import/SymbolFamilyCatalogue.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Dialogs/SVGImportAccessory.h"
#include "OrvaneAppKitWidgets/DocumentWindow/WarningsPanel.h"
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"
#include "OrvaneAppKitWidgets/Shell/SymbolLibraryDocumentImporter.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Template/SFSymbolExporter.h"
#include "canvas-pdf/PDFExporter.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

using OrvaneAppKitWidgets::OrvaneApplication;
using OrvaneAppKitWidgets::ShellWindow;
using OrvaneTestSupport::UiTestDriver;

// The tests below run these helpers in a fixed order: chooseMenuItem opens a file panel, choose
// answers it, and openAlert then looks for a message. Each step relies on the one before, since
// choose works on whichever panel is showing and openAlert returns whichever box is visible. An
// alert therefore has to be accepted before the next menu item is chosen.
class EditorEndToEndImportTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    // Goes with the default panelName of choose, which expects the panel this item opens.
    static void chooseImport(ShellWindow& window)
    {
        chooseMenuItem(window, {"File", "Import", "SF Symbol from File\u2026"});
    }

    // Goes down one menu level per title: for File, Import, Plain SVG it searches the menu bar,
    // then File's actions, then Import's. The fatal assertions end only this function, not the
    // calling test, so after a missing title the caller carries on and meets its next failure at
    // the file panel.
    static void chooseMenuItem(ShellWindow& window, const QStringList& path)
    {
        // Holds the actions of the level being searched; it is replaced by the submenu's actions
        // at the end of each round.
        QList<QAction*> actions = window.mainWindow()->menuBar()->actions();
        for (const QString& title : path) {
            QAction* found = nullptr;
            // The loop has no early exit, so of two actions with the same shown title the later
            // one is taken.
            for (QAction* action : actions)
                if (OrvaneShellTests::shownTitle(action->text()) == title)
                    found = action;
            ASSERT_NE(found, nullptr) << title.toStdString();
            // An action without a submenu ends the walk, whatever titles are left. A path that
            // stops at a submenu triggers nothing.
            if (!found->menu()) {
                // A person could not choose a greyed item, so a disabled one fails here by itself
                // instead of later as a panel that did not come.
                ASSERT_TRUE(found->isEnabled());
                found->trigger();
                settle();
                return;
            }
            // The menu is not popped up on screen, so its signal is sent by hand. Anything
            // connected to it that fills or enables items has to run before the actions are read
            // two lines down.
            found->menu()->aboutToShow();
            settle(30);
            actions = found->menu()->actions();
        }
    }

    // Returns the first visible message box, or null after fifty rounds of settle(20). A test that
    // expects an alert goes on as soon as the box shows, while one that expects none waits out all
    // the rounds. The box is not handed over to the caller, who only reads and accepts it.
    static QMessageBox* openAlert()
    {
        for (int attempt = 0; attempt < 50; ++attempt) {
            // Qt lists hidden widgets here too, so visibility is what keeps an alert accepted
            // earlier, but not yet deleted, from being returned as a new one.
            for (auto* widget : QApplication::allWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                    return box;
            settle(20);
        }
        return nullptr;
    }

    // Needs the panel to be open already. The name check is not fatal: with the wrong panel
    // showing, the failure is recorded and the file is still chosen, so the panel does not stay
    // open.
    void choose(const std::filesystem::path& file, const char* panelName = "importSFSymbolPanel")
    {
        auto* panel = shownFilePanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->objectName().toStdString(), panelName);
        // Typed into the panel's name field and confirmed with its Open button, as a person would.
        auto* name = panel->findChild<QLineEdit*>("fileNameEdit");
        // Both widgets are looked up inside the panel, which works only with Qt's own file dialog
        // and its internal object names; a native system dialog has no such children.
        auto* buttons = panel->findChild<QDialogButtonBox*>();
        ASSERT_NE(name, nullptr);
        ASSERT_NE(buttons, nullptr);
        // The whole path is typed, so the folder the panel happens to show does not matter.
        name->setText(QString::fromStdString(file.string()));
        buttons->button(QDialogButtonBox::Open)->click();
        settle();
    }
};

// Makes its own template by exporting the sample symbol, so what is read back can be compared with
// a known source. The second half chooses a plain SVG from the imported document's window and
// expects the document count to stay put.
TEST_F(EditorEndToEndImportTest, ATemplateChosenInTheImportPanelOpensAsANewDocument)
{
    auto source = OrvaneCore::OrvaneModelController::create();
    OrvaneCore::SampleSymbol::populate(*source, "sample");
    const OrvaneCore::SFSymbolExporter exporter(
        OrvaneCore::SFTemplateVersion::sfSymbols7, OrvaneCore::SFMasterSet::threeSmallWeights);
    std::vector<std::string> warnings;
    const auto svg = exporter.svg(*source, {}, {}, warnings);
    // The export gives an optional result, which has to be checked before it is dereferenced for
    // writing.
    ASSERT_TRUE(svg);
    const auto file = folder / "badge.svg";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the panel can read it.
    std::ofstream(file) << *svg;

    auto application = start({});
    auto& first = shown(*application);
    // Counted once the first window is up, so the later checks measure only what the import adds.
    const auto before = application->documentController().documents().size();
    chooseImport(first);
    choose(file);

    const auto& documents = application->documentController().documents();
    if (auto* unexpected = openAlert())
        ADD_FAILURE() << unexpected->text().toStdString() << " / "
                      << unexpected->informativeText().toStdString();
    // Fatal, because without a new document back() would give the one that was open before and the
    // checks below would test the wrong thing.
    ASSERT_EQ(documents.size(), before + 1);
    auto& imported = static_cast<OrvaneAppKit::OrvaneDocument&>(*documents.back());
    // The name comes from the file, badge.svg, and not from the "sample" the source was filled
    // with.
    EXPECT_EQ(imported.modelController()->document()->symbolName(), "badge");
    // The sample's two shapes come back from the template as two shapes, not as one for each
    // weight drawn in it.
    EXPECT_EQ(imported.modelController()->shapes()->all().size(), 2u);
    // An imported document counts as edited from the start, as its contents have not been saved as
    // a document yet.
    EXPECT_TRUE(imported.isDocumentEdited());
    auto* window = application->windowOf(imported);
    ASSERT_NE(window, nullptr);
    settle(300);
    UiTestDriver::saveScreenshot(
        *window->mainWindow(), OrvaneShellTests::screenshotFolder() / "import-1-template.png");

    // A plain file is no template: one alert, no document.
    const auto plain = folder / "plain.svg";
    std::ofstream(plain) << "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M0 0h10v10z\"/></svg>";
    // Chosen from the imported document's own window, so this also covers an import started while
    // that document is in front.
    chooseImport(*window);
    choose(plain);
    auto* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text().toStdString(), "This file isn't an SF Symbol.");
    alert->grab().save(QString::fromStdString(
        (OrvaneShellTests::screenshotFolder() / "import-2-not-a-template.png").string()));
    // The box has to be answered before the count is read, so that whatever the import does after
    // its alert has been done.
    alert->accept();
    settle();
    // Still one more than at the start: the template's document stays and the refused file adds
    // none.
    EXPECT_EQ(application->documentController().documents().size(), before + 1);
}

// Counts the document windows shown while it is installed: an import that fails must not show
// one, not even for the moment before its alert.
class DocumentWindowShows : public QObject {
public:
    // A filter on the application object sees the events of the objects in its thread, so windows
    // created after this point are counted without being known beforehand.
    DocumentWindowShows() { qApp->installEventFilter(this); }
    // Taken off again at the end of the scope, so one counter's tally does not run on into the
    // next case.
    ~DocumentWindowShows() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    // Only looks on: returning false lets each event go on to its receiver, so windows behave as
    // they would without the counter.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QMainWindow*>(watched);
        // Panels and alerts are not main windows and are left out, as is a main window embedded in
        // another widget. A window hidden and shown again counts twice, which is what lets the
        // test tell a single show from a flicker.
        if (event->type() == QEvent::Show && window && window->isWindow())
            ++count;
        return false;
    }
};

// Drawings opened as a new document: one that fails says why in an alert with no document window
// before, over or under it; one that imports is shown once, filled.
TEST_F(EditorEndToEndImportTest, AnImportIntoANewDocumentShowsItsWindowOnlyOnceItHasSucceeded)
{
    // Writes in binary mode, so the bytes of the broken PDF reach the disk unchanged, and returns
    // the path for the case's list.
    const auto write = [&](const char* name, const std::string& text) {
        const auto file = folder / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    };
    const auto svg = [](const char* path) {
        return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70"><path d=")") + path
            + R"("/></svg>)";
    };
    // The files of a case are opened together in one call, so three files stand for the weights of
    // one symbol. The warns flag matters only where succeeds is true.
    struct Case {
        const char* what;
        std::vector<std::filesystem::path> files;
        bool succeeds;
        bool warns = false;
    };
    // In the first case thin.svg has two subpaths, an outer square and an inner one, while the
    // other two files have only the outer square, so the outlines have no partner for each part.
    // The last case is the importing square plus an image element, and that addition is what the
    // warning is expected for.
    const std::vector<Case> cases {
        {"weights whose outlines cannot be matched",
            {write("thin.svg", svg("M5 5 H65 V65 H5 Z M20 20 H50 V50 H20 Z")),
                write("regular.svg", svg("M5 5 H65 V65 H5 Z")), write("bold.svg", svg("M5 5 H65 V65 H5 Z"))},
            false},
        {"a drawing with nothing to make shapes of",
            {write("empty.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70"/>)")}, false},
        {"a PDF that cannot be read", {write("broken.pdf", "%PDF-1.4\nnot really\n")}, false},
        {"a drawing that imports", {write("square.svg", svg("M5 5 H65 V65 H5 Z"))}, true},
        {"a drawing that imports with a warning",
            {write("pictured.svg",
                R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70"><path d="M5 5 H65 V65 H5 Z"/>)"
                R"(<image href="data:image/png;base64,AAAA" width="10" height="10"/></svg>)")},
            true, true},
    };
    auto application = start({});
    // The untitled window has to be up before the first counter is installed, or its own show
    // would be counted against the first case.
    shown(*application);
    for (const auto& each : cases) {
        // Read afresh for each case, because the documents of cases that succeed stay open.
        const auto before = application->documentController().documents().size();
        // Lives for one pass of the loop: the count starts at zero and the filter is removed at
        // the end, on the continue path as well.
        DocumentWindowShows shows;
        // Queued instead of called, because an alert that waits for its answer inside openFiles
        // would keep control and the test could not reach accept. The call starts once settle or
        // openAlert runs the event loop, while the captured references are still alive.
        QTimer::singleShot(0, [&] { application->openFiles(each.files); });
        if (each.succeeds) {
            settle(300);
            if (auto* unexpected = openAlert())
                ADD_FAILURE() << each.what << ": " << unexpected->text().toStdString();
            EXPECT_EQ(application->documentController().documents().size(), before + 1) << each.what;
            // Zero would mean the document has no visible window, two that it was shown, hidden
            // and shown again.
            EXPECT_EQ(shows.count, 1) << each.what;
            // What the import had to say comes with the window it says it of.
            bool warned = false;
            // Any visible warnings panel counts, whichever document it belongs to. The case that
            // warns therefore stands last: a panel it leaves open would be taken for a warning of
            // the case after it.
            for (auto* widget : QApplication::topLevelWidgets())
                if (auto* panel = dynamic_cast<OrvaneAppKitWidgets::WarningsPanel*>(widget))
                    warned = warned || panel->isVisible();
            EXPECT_EQ(warned, each.warns) << each.what;
            continue;
        }
        auto* alert = openAlert();
        ASSERT_NE(alert, nullptr) << each.what;
        // Checked while the alert is still open, as a window that came first and was then taken
        // away would have left its mark on the count. The second check below covers the time after
        // the answer.
        EXPECT_EQ(shows.count, 0) << each.what << ": a document window came before the alert";
        alert->accept();
        settle();
        // A document made to receive the drawing must be gone again once the import has failed.
        EXPECT_EQ(application->documentController().documents().size(), before) << each.what;
        EXPECT_EQ(shows.count, 0) << each.what;
    }
}

// Uses the same exported template as the import test, but watches the front document: the document
// count stays at one and the shapes are added to those already there.
TEST_F(EditorEndToEndImportTest, ATemplateChosenInThePlacePanelIsPlacedIntoTheFrontDocument)
{
    auto source = OrvaneCore::OrvaneModelController::create();
    OrvaneCore::SampleSymbol::populate(*source, "sample");
    const OrvaneCore::SFSymbolExporter exporter(
        OrvaneCore::SFTemplateVersion::sfSymbols7, OrvaneCore::SFMasterSet::threeSmallWeights);
    std::vector<std::string> warnings;
    const auto svg = exporter.svg(*source, {}, {}, warnings);
    ASSERT_TRUE(svg);
    const auto file = folder / "badge.svg";
    std::ofstream(file) << *svg;

    auto application = start({});
    auto& window = shown(*application);
    // Held by reference through both attempts, so the refused file is checked against the very
    // document that took the first one.
    auto& target = document(*application);
    const auto shapesBefore = target.modelController()->shapes()->all().size();
    chooseMenuItem(window, {"File", "Place", "SF Symbol from File\u2026"});
    choose(file, "placeSFSymbolPanel");
    settle();
    if (auto* unexpected = openAlert())
        ADD_FAILURE() << unexpected->text().toStdString();
    EXPECT_EQ(application->documentController().documents().size(), 1u) << "placed, not opened";
    // The two shapes of the sample symbol come on top of what the document had, so placing neither
    // replaces the contents nor merges the two.
    EXPECT_EQ(target.modelController()->shapes()->all().size(), shapesBefore + 2);
    ASSERT_NE(target.modelController()->undoManager(), nullptr);
    // Shows that the placement was recorded for undo and what the latest step is called.
    EXPECT_EQ(target.modelController()->undoManager()->undoActionName(), "Place Symbol");

    // Not a template: the alert, and the document as it was.
    const auto plain = folder / "plain.svg";
    std::ofstream(plain) << "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M0 0h10v10z\"/></svg>";
    chooseMenuItem(window, {"File", "Place", "SF Symbol from File\u2026"});
    choose(plain, "placeSFSymbolPanel");
    auto* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text().toStdString(), "This file isn't an SF Symbol.");
    alert->accept();
    settle();
    // The two extra shapes are those of the first, successful placement; the refused file has
    // added nothing to them.
    EXPECT_EQ(target.modelController()->shapes()->all().size(), shapesBefore + 2);
}

// Counts only shapes whose geometry is a path; text and other kinds are left out, so the tests can
// tell outlines from everything else a document holds.
std::size_t pathShapeCount(OrvaneAppKit::OrvaneDocument& document)
{
    std::size_t count = 0;
    // The typed lookup gives a null pointer for another kind of geometry, which is how those
    // shapes add zero.
    for (const auto& shape : document.modelController()->shapes()->all())
        count += shape->geometry().as<OrvaneCore::PathGeometry>() ? 1 : 0;
    return count;
}

TEST_F(EditorEndToEndImportTest, PlainSVGFilesImportAsANewDocumentOrArePlacedIntoTheFrontOne)
{
    // The layers palette put away: on the small test screen the document window would give it room,
    // and the shots are of the window at its own size.
    defaults.set("Orvane.layers.shown", false);
    // A ring drawn as two squares turning the same way: only its even-odd rule makes the hole.
    const auto ring = folder / "ring.svg";
    std::ofstream(ring) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70">)"
                           R"(<path fill-rule="evenodd" d="M5 5 H65 V65 H5 Z M20 20 H50 V50 H20 Z"/></svg>)";
    // Writes a bar 50 wide whose top edge is at y 30. A height of 4 gives the path V34 and 16
    // gives V46, so the two files have the same four corners and differ only in thickness, which
    // lets them become two weights of one outline.
    const auto bar = [&](const char* name, double height) {
        const auto file = folder / name;
        std::ofstream(file)
            << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70"><path d="M10 30 H60 V)"
            << 30 + height << R"( H10 Z"/></svg>)";
        return file;
    };
    const auto light = bar("bar_wght100.svg", 4);
    // The name ends in wght900 where the other file has wght100, which tells the weights apart.
    // Both files are later chosen by bare name from this folder.
    bar("bar_wght900.svg", 16);
    const auto empty = folder / "empty.svg";
    std::ofstream(empty) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70"/>)";

    auto application = start({});
    auto& first = shown(*application);
    // A reference to the controller's own list, so later calls of size() see documents that come
    // and go.
    const auto& documents = application->documentController().documents();
    const auto before = documents.size();
    // The baseline is taken from the untitled document, so whatever path shapes a new document
    // starts with are allowed for in the counts below.
    const auto shapesOfANewDocument = pathShapeCount(document(*application));

    // The panel offers the stroke-width choice for a single file.
    chooseMenuItem(first, {"File", "Import", "Plain SVG\u2026"});
    {
        // This block only looks at the panel and leaves it open; the choose call after it finds
        // the same panel and answers it.
        auto* panel = shownFilePanel();
        ASSERT_NE(panel, nullptr);
        // The accessory declares no meta-object of its own: found by name, then by its type.
        auto* accessory = dynamic_cast<OrvaneAppKitWidgets::SVGImportAccessory*>(
            panel->findChild<QWidget*>("svgImportAccessory"));
        ASSERT_NE(accessory, nullptr);
        EXPECT_TRUE(accessory->isVisible());
        // With no file selected yet the popup is usable and stands on its first choice; only two
        // or three files disable it.
        EXPECT_TRUE(accessory->popup()->isEnabled());
        EXPECT_EQ(accessory->popup()->currentText().toStdString(), "Vary per weight");
        panel->grab().save(QString::fromStdString(
            (OrvaneShellTests::screenshotFolder() / "import-3-svg-panel.png").string()));
    }
    choose(ring, "importSVGPanel");
    settle(300);
    if (auto* unexpected = openAlert())
        ADD_FAILURE() << unexpected->text().toStdString() << " / "
                      << unexpected->informativeText().toStdString();
    ASSERT_EQ(documents.size(), before + 1);
    auto& imported = static_cast<OrvaneAppKit::OrvaneDocument&>(*documents.back());
    // One path shape more: the ring arrives as a single shape with a hole, not as two squares.
    EXPECT_EQ(pathShapeCount(imported), shapesOfANewDocument + 1);
    auto* window = application->windowOf(imported);
    ASSERT_NE(window, nullptr);
    settle(300);
    auto& canvas = canvasOf(*window);
    EXPECT_TRUE(OrvaneShellTests::matchesReference(canvas.grab().toImage(), "import-svg-ring"));

    // Two weight files placed at once become one shape with two outlines.
    chooseMenuItem(*window, {"File", "Place", "Plain SVG\u2026"});
    {
        auto* panel = shownFilePanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->objectName().toStdString(), "placeSVGPanel");
        // The names typed next have no folder, so the panel must be showing the right one first.
        panel->setDirectory(QString::fromStdString(folder.path().string()));
        settle();
        // Several files are given to Qt's file dialog as quoted names separated by spaces, which a
        // single full path in choose cannot express.
        panel->findChild<QLineEdit*>("fileNameEdit")->setText("\"bar_wght100.svg\" \"bar_wght900.svg\"");
        settle();
        panel->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->click();
        settle(300);
    }
    if (auto* unexpected = openAlert())
        ADD_FAILURE() << unexpected->text().toStdString() << " / "
                      << unexpected->informativeText().toStdString();
    EXPECT_EQ(documents.size(), before + 1) << "placing opens no document";
    // The ring plus one bar. Had each weight file become a shape of its own, the count would be
    // three above the baseline.
    ASSERT_EQ(pathShapeCount(imported), shapesOfANewDocument + 2);
    // The new shape is looked for by its stacking order: the placed one lies on top, so the
    // highest zOrder wins wherever it stands in the list.
    std::shared_ptr<OrvaneCore::ShapeModel> placed;
    for (const auto& shape : imported.modelController()->shapes()->all())
        if (!placed || shape->zOrder() > placed->zOrder())
            placed = shape;
    // Compares the two ends of the weight range. Equal outlines would mean that only one of the
    // files had been used for the whole range.
    EXPECT_FALSE(
        placed->geometry(OrvaneCore::Weight::ultralight) == placed->geometry(OrvaneCore::Weight::black));
    settle(300);
    UiTestDriver::saveScreenshot(
        *window->mainWindow(), OrvaneShellTests::screenshotFolder() / "import-4-svg-placed.png");

    // A drawing with nothing to import: one alert, and the new document it would have filled is gone.
    chooseMenuItem(*window, {"File", "Import", "Plain SVG\u2026"});
    choose(empty, "importSVGPanel");
    auto* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    // The message names the file by its stem in curly quotes, without folder or suffix.
    EXPECT_EQ(alert->text().toStdString(), "\u201Cempty\u201D contains nothing Orvane can import.");
    alert->accept();
    settle();
    // Unchanged since the ring was imported: neither the placement nor the empty drawing has left
    // a document.
    EXPECT_EQ(documents.size(), before + 1);
    (void)light;
}

// Files that cost the reader little and would cost the import minutes and gigabytes: an alert
// says why, promptly, and no document is left behind.
TEST_F(EditorEndToEndImportTest, AnSVGTooComplexToImportIsRefusedPromptlyWithAnAlert)
{
    // The line is 100,000 long and the single dash length is repeated as the gap, so one dash
    // comes every 0.000002 units. That makes about 50,000,000,000 dashes against the 20,000 named
    // in the message, from a file of a few lines.
    const auto dashes = folder / "dashes.svg";
    std::ofstream(dashes)
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
           R"(<line x2="100000" y1="5" y2="5" stroke="#000" stroke-dasharray="1e-6"/></svg>)";
    auto application = start({});
    auto& first = shown(*application);
    const auto& documents = application->documentController().documents();
    const auto before = documents.size();
    chooseMenuItem(first, {"File", "Import", "Plain SVG\u2026"});
    // Started after the menu has been walked, so the time covers typing the name, reading the file
    // and waiting for the alert. A steady clock is not moved by changes to the system time.
    const auto started = std::chrono::steady_clock::now();
    choose(dashes, "importSVGPanel");
    auto* alert = openAlert();
    // If the import were still working through the dashes, no box would be up and this would fail
    // before the time is compared.
    ASSERT_NE(alert, nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(alert->text().toStdString(),
        "\u201Cdashes\u201D is too complex to import: its dash patterns would cut the strokes into more "
        "than 20,000 dashes.");
    // Only asks for some further explanation; its wording is left open here.
    EXPECT_FALSE(alert->informativeText().isEmpty());
    alert->accept();
    settle();
    EXPECT_EQ(documents.size(), before);
}

// Masters of a path longer than a document can store, named on the command line as the desktop's
// "New Symbol from SVG" names them: the alert says why before any window opens, instead of an
// autosave the next start would set aside as unreadable; the untitled window comes once it is
// answered, empty.
TEST_F(EditorEndToEndImportTest, MastersTooLargeToStoreAreRefusedAtStartBeforeAnyWindow)
{
    // Three masters that differ only in how far their points stray from a straight line.
    std::vector<std::filesystem::path> masters;
    for (const auto& [name, spread] :
        {std::pair {"long_wght100.svg", 5}, {"long_wght400.svg", 10}, {"long_wght900.svg", 20}}) {
        std::string path = "M0.123456789 50.987654321";
        // Each path has 10,000 points: the first from the M above and 9,999 from this loop. The x
        // values end near 123.4, inside the width of 130. The remainder runs from 0 to 996, so y
        // strays by at most about 0.5 for a spread of 5 and about 2 for 20. The jagged course
        // keeps the points off one line, and the equal point count leaves size as the thing to be
        // refused.
        for (int index = 1; index < 10'000; ++index)
            path += " L" + std::to_string(0.0123456789 * index) + " "
                + std::to_string(50.987654321 + spread * ((index * 7919) % 997) / 9970.0);
        masters.push_back(folder / name);
        std::ofstream(masters.back()) << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 130 100'>"
                                         "<path fill='none' stroke='#000' d='"
                                      << path << "'/></svg>";
    }
    // The files are handed over at start, so no panel or menu is involved and no document window
    // is waited for before the alert.
    auto application = start(masters);
    auto* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    // Only part of the message is compared; the full text is printed if it is not found.
    EXPECT_NE(alert->text().toStdString().find("larger than can be saved"), std::string::npos)
        << alert->text().toStdString();
    const auto& documents = application->documentController().documents();
    // The alert is deliberately left open meanwhile: a window that was on its way would turn up
    // now and show in the checks below.
    settle(300);
    EXPECT_TRUE(documents.empty());
    // The alert has the keyboard focus, with no other window having come in front of it.
    EXPECT_EQ(QApplication::activeWindow(), alert);
    alert->grab().save(QString::fromStdString(
        (OrvaneShellTests::screenshotFolder() / "import-masters-too-large-alert.png").string()));
    alert->accept();
    settle(300);
    // Answering the alert is what lets the untitled window come. The check is fatal because
    // front() needs a document to exist.
    ASSERT_EQ(documents.size(), 1u);
    // No shape of the refused masters has found its way into the untitled document.
    EXPECT_EQ(
        static_cast<OrvaneAppKit::OrvaneDocument&>(*documents.front()).modelController()->shapes()->count(),
        0u);
}

// Checks the structure first, by counting groups, masks and texts, and then the picture. A
// flattened group could look right and a kept one could land in the wrong place, so neither check
// would do alone.
TEST_F(EditorEndToEndImportTest, GroupedClippedAndLetteredArtworkImportsAsTheFileDrawsIt)
{
    // The layers palette put away: on the small test screen the document window would give it room,
    // and the shots are of the window at its own size.
    defaults.set("Orvane.layers.shown", false);
    // A turned group, a disc cut by a clip path, a stroked line with round caps and a letter: each
    // must land where the file draws it, not flattened, unclipped or left out.
    const auto artwork = folder / "artwork.svg";
    // The raw strings need a delimiter of their own, because the markup contains a closing bracket
    // followed by a quote, as in rotate(45)", which would end a plain raw string. The clip covers
    // x 52 to 70 and the disc is centred on x 52 with radius 14, so only its right half, up to x
    // 66, may be seen.
    std::ofstream(artwork)
        << R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70">)~"
           R"~(<defs><clipPath id="half"><rect x="52" y="0" width="18" height="35"/></clipPath></defs>)~"
           R"~(<g id="turned" transform="translate(18 18) rotate(45)"><rect x="-8" y="-8" width="16" height="16" fill="#d00"/></g>)~"
           R"~(<circle cx="52" cy="18" r="14" fill="#00c" clip-path="url(#half)"/>)~"
           R"~(<path d="M8 52 L30 52" stroke="#080" stroke-width="6" stroke-linecap="round" fill="none"/>)~"
           R"~(<text x="42" y="64" font-size="22">A</text></svg>)~";
    // Together with right.svg this makes a tie: both hold one square of 10 by 10, an area of 100
    // each, and neither name mentions a weight, so nothing is left to order them by.
    const auto lighter = folder / "left.svg";
    std::ofstream(lighter)
        << R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70"><rect width="10" height="10"/></svg>)~";
    const auto other = folder / "right.svg";
    std::ofstream(other)
        << R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70"><rect x="30" y="30" width="10" height="10"/></svg>)~";

    auto application = start({});
    auto& first = shown(*application);
    const auto& documents = application->documentController().documents();
    const auto before = documents.size();
    chooseMenuItem(first, {"File", "Import", "Plain SVG\u2026"});
    choose(artwork, "importSVGPanel");
    settle(300);
    if (auto* unexpected = openAlert())
        ADD_FAILURE() << unexpected->text().toStdString() << " / "
                      << unexpected->informativeText().toStdString();
    ASSERT_EQ(documents.size(), before + 1);
    auto& imported = static_cast<OrvaneAppKit::OrvaneDocument&>(*documents.back());
    // Kept for the second half as well, where the refused placement is checked against this same
    // model.
    const auto& model = *imported.modelController();
    ASSERT_EQ(model.groups()->all().size(), 1u);
    // The group takes its name from the id in the file.
    EXPECT_EQ(model.groups()->all()[0]->name(), "turned");
    EXPECT_EQ(model.clipMasks()->all().size(), 1u);
    // The letter has to stay text; turned into an outline it would still look right but would not
    // be counted here.
    std::size_t texts = 0;
    for (const auto& shape : model.shapes()->all())
        texts += shape->geometry().as<OrvaneCore::TextGeometry>() != nullptr;
    EXPECT_EQ(texts, 1u);
    auto* window = application->windowOf(imported);
    ASSERT_NE(window, nullptr);
    settle(300);
    EXPECT_TRUE(OrvaneShellTests::matchesReference(canvasOf(*window).grab().toImage(), "import-svg-artwork"));
    UiTestDriver::saveScreenshot(
        *window->mainWindow(), OrvaneShellTests::screenshotFolder() / "import-5-svg-artwork.png");

    // Two files whose names give no weight and that hold as much ink: the alert says why and what to
    // do, and the document is left as it was.
    const auto shapesBefore = model.shapes()->all().size();
    chooseMenuItem(*window, {"File", "Place", "Plain SVG\u2026"});
    {
        auto* panel = shownFilePanel();
        ASSERT_NE(panel, nullptr);
        // As with the two bars, the folder is set first because the names typed below are bare.
        panel->setDirectory(QString::fromStdString(folder.path().string()));
        settle();
        panel->findChild<QLineEdit*>("fileNameEdit")->setText("\"left.svg\" \"right.svg\"");
        settle();
        panel->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->click();
        settle(300);
    }
    auto* alert = openAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->text().toStdString(),
        "Couldn't tell which of \u201Cleft\u201D and \u201Cright\u201D is the heavier weight.");
    EXPECT_EQ(alert->informativeText().toStdString(),
        "Include a weight in each filename (for example \u201C-regular\u201D / \u201C-bold\u201D, or "
        "\u201Cwght400\u201D) and try again.");
    alert->accept();
    settle();
    // The choice of the heavier file is made before anything is placed, so neither square is in
    // the document.
    EXPECT_EQ(model.shapes()->all().size(), shapesBefore);
}

// A family catalogue made up for the test: this system has none of its own.
class TwoMemberFamilies final : public OrvaneAppKit::SymbolFamilyCatalogue {
public:
    // Takes the one SVG text that is served as the artwork of both members.
    explicit TwoMemberFamilies(std::string templateText)
        : m_template(std::move(templateText))
    {
    }
    // Either member's name leads to the same whole family, as the importer may ask for any of
    // them; other names have none. The first member has an empty suffix and is the base, the
    // second differs by ".fill".
    std::optional<KQSymbolCatalog::SystemSymbolCatalog::Family> family(std::string_view name) const override
    {
        if (name != "bell" && name != "bell.fill")
            return std::nullopt;
        return KQSymbolCatalog::SystemSymbolCatalog::Family {
            "bell", {{"bell", "", {}, true, false}, {"bell.fill", ".fill", {}, false, false}}};
    }
    // Answers each name with the same template, so "bell.rtl" has artwork too. Only
    // "bell.fill.rtl" is refused by an exception, which stands for a member without a
    // right-to-left drawing and must not make the whole import fail.
    platform::Data annotatedSVG(std::string_view name) const override
    {
        if (name == "bell.fill.rtl")
            throw std::runtime_error("no such symbol");
        return platform::dataFromString(m_template);
    }
    bool isFlippable(std::string_view) const override { return false; }

private:
    std::string m_template;
};

// Goes through the importer directly instead of a panel, with a catalogue of two members in place
// of the system's. The expected counts follow from that catalogue: two variants, and one alternate
// more for the single right-to-left drawing it can supply.
TEST_F(EditorEndToEndImportTest, ALibrarySymbolWithItsWholeFamilyImportsAVariantPerMember)
{
    auto source = OrvaneCore::OrvaneModelController::create();
    OrvaneCore::SampleSymbol::populate(*source, "sample");
    const OrvaneCore::SFSymbolExporter exporter(
        OrvaneCore::SFTemplateVersion::sfSymbols7, OrvaneCore::SFMasterSet::threeSmallWeights);
    std::vector<std::string> warnings;
    const auto svg = exporter.svg(*source, {}, {}, warnings);
    ASSERT_TRUE(svg);

    auto application = start({});
    (void)shown(*application);
    const auto& documents = application->documentController().documents();
    const auto before = documents.size();
    OrvaneAppKitWidgets::SymbolLibraryDocumentImporter importer(*application);
    // Has to be set before importIcon, which would otherwise not know of the made-up family.
    importer.setFamilyCatalogue(std::make_shared<TwoMemberFamilies>(*svg));
    KQIconSourceContract::IconImportResult icon;
    icon.payload
        = KQIconSourceContract::IconImportPayload::sfSymbolTemplateSVG(platform::dataFromString(*svg));
    icon.suggestedName = "bell";
    // The text "SF Symbols" given here is what the attribution check further down expects as the
    // source name.
    ASSERT_TRUE(
        importer.importIcon(icon, {OrvaneAppKit::SymbolLibraryMode::newDocument, "SF Symbols", false, true}));
    settle(300);
    if (auto* unexpected = openAlert())
        ADD_FAILURE() << unexpected->text().toStdString() << " / "
                      << unexpected->informativeText().toStdString();
    ASSERT_EQ(documents.size(), before + 1);
    auto& imported = static_cast<OrvaneAppKit::OrvaneDocument&>(*documents.back());
    auto& model = *imported.modelController();
    EXPECT_EQ(model.document()->symbolName(), "bell");
    // One variant for bell and one for bell.fill.
    ASSERT_EQ(model.variants()->all().size(), 2u);
    // The base member's right-to-left artwork is its second alternate.
    EXPECT_EQ(model.alternates()->all().size(), 3u);
    // Checked before it is dereferenced, as a document may have no attribution.
    ASSERT_TRUE(model.document()->attribution());
    EXPECT_EQ(model.document()->attribution()->sourceName, "SF Symbols");
    // The family is part of how the document begins: a person cannot undo the import back to an
    // empty document.
    EXPECT_FALSE(imported.undoManager().canUndo());
}

TEST_F(EditorEndToEndImportTest, APlacedLibraryDrawingFollowsItsSourcesChoiceAboutOpacity)
{
    auto application = start({});
    auto& frontmost = shown(*application);
    auto& untitled = document(*application);
    auto viewModel = frontmost.viewModel();
    ASSERT_TRUE(viewModel);
    // A reference into the open document, so each pass sees the shapes that place has just added.
    auto& shapes = *untitled.modelController()->shapes();
    // A half-transparent square: with the option it is the secondary tier at full strength, without
    // it a colour at half strength.
    const struct {
        bool infer;
        OrvaneCore::TierAssignment tier;
        double alpha;
    } cases[] {
        {true, OrvaneCore::TierAssignment::secondary, 1}, {false, OrvaneCore::TierAssignment::primary, 0.5}};
    // The same drawing goes in twice with only the option changed, so any difference in the fill
    // comes from that option.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.infer);
        // Emptied before each pass, so the one shape found afterwards can only be the one just
        // placed.
        for (const auto& shape : shapes.all())
            shapes.deleteObject(shape);
        KQIconSourceContract::IconImportResult icon;
        icon.payload = KQIconSourceContract::IconImportPayload::svg(platform::dataFromString(
            R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70">)~"
            R"~(<rect width="10" height="10" fill="#00ff00" opacity="0.5"/></svg>)~"));
        icon.importOptions.inferHierarchyFromOpacity = c.infer;
        // Called on the class itself with the window's view model; the result is the number of
        // shapes placed, one for the single rectangle.
        EXPECT_EQ(OrvaneAppKitWidgets::SymbolLibraryDocumentImporter::place(icon, *viewModel), 1u);
        ASSERT_EQ(shapes.all().size(), 1u);
        const auto fill = shapes.all().front()->fill();
        // The tier and the colour are checked together because the opacity must end up in just one
        // of them: either as secondary with alpha 1, or as primary with alpha 0.5. Counted in
        // both, it would weaken the shape twice.
        EXPECT_EQ(fill.hierarchical, c.tier);
        EXPECT_EQ(fill.multicolour, OrvaneCore::MultiAssignment::colour({0, 1, 0, c.alpha}));
    }
}

// Tests the accessory alone, without a panel: update is told how many files are selected and sets
// both the popup and the text under it.
TEST(SVGImportAccessoryTest, TwoOrThreeFilesTakeTheirStrokeWidthsFromTheFiles)
{
    // Qt needs its application object before the first widget is made, and this test has no
    // fixture to start one.
    OrvaneShellTests::testApplication();
    OrvaneAppKitWidgets::SVGImportAccessory accessory;
    const std::string standard = OrvaneAppKitWidgets::SVGImportAccessory::defaultExplanation;
    EXPECT_EQ(accessory.explanation()->text().toStdString(), standard);
    EXPECT_TRUE(accessory.strokeWidthsVaryPerWeight());
    struct Case {
        int count;
        bool popupEnabled;
        std::string explanation;
    };
    // The order matters: 1 comes after 2 and 4 after 3, so the standard text and the usable popup
    // have to be restored and not merely left alone. Four files and none are treated like one.
    const Case cases[] {
        {2, false,
            "You have selected 2 SVG files, so the stroke widths for each weight will be set explicitly by "
            "the "
            "different files."},
        {1, true, standard},
        {3, false,
            "You have selected 3 SVG files, so the stroke widths for each weight will be set explicitly by "
            "the "
            "different files."},
        {4, true, standard},
        {0, true, standard},
    };
    for (const auto& c : cases) {
        accessory.update(c.count);
        EXPECT_EQ(accessory.popup()->isEnabled(), c.popupEnabled) << c.count;
        EXPECT_EQ(accessory.explanation()->text().toStdString(), c.explanation) << c.count;
    }
    // The last update, with 0 files, has left the popup usable. Its first entry varies the widths
    // per weight; the second does not.
    accessory.popup()->setCurrentIndex(1);
    EXPECT_FALSE(accessory.strokeWidthsVaryPerWeight());
}

// The names give nothing away, as all of them end in .svg; the sorting has to come from the
// contents.
TEST(SymbolTemplatePartitionTest, TemplatesAreToldApartFromOtherFilesByTheirText)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    struct Case {
        const char* name;
        std::string contents;
        bool isTemplate;
    };
    // The "-sfsymbols-" marker is enough by itself, and so is a Symbols group with a Regular-S
    // master inside; an empty Symbols group is not. The last file carries the marker, but its
    // bytes FF FE are not valid UTF-8, so it does not count as text and is no template.
    const std::vector<Case> cases {
        {"marked.svg", "<svg><g id=\"Notes\" class=\"-sfsymbols-notes\"/></svg>", true},
        {"masters.svg", "<svg><g id=\"Symbols\"><g id=\"Regular-S\"/></g></svg>", true},
        {"symbols-only.svg", "<svg><g id=\"Symbols\"/></svg>", false},
        {"plain.svg", "<svg><path d=\"M0 0h1v1z\"/></svg>", false},
        {"not-text.svg", std::string("<svg class=\"-sfsymbols-\">\xff\xfe</svg>"), false},
    };
    std::vector<std::filesystem::path> files;
    for (const auto& c : cases) {
        // Binary mode keeps the two invalid bytes as they are.
        std::ofstream(folder.path() / c.name, std::ios::binary) << c.contents;
        files.push_back(folder.path() / c.name);
    }
    // A file that does not exist goes with the others instead of stopping the sorting, which
    // leaves it to later steps to report.
    files.push_back(folder.path() / "missing.svg");
    const auto [templates, others] = OrvaneApplication::partitionSymbolTemplates(files);
    std::vector<std::filesystem::path> expectedTemplates, expectedOthers;
    // Built in the order of the input, so comparing whole lists below also checks that each group
    // keeps that order.
    for (const auto& c : cases)
        (c.isTemplate ? expectedTemplates : expectedOthers).push_back(folder.path() / c.name);
    expectedOthers.push_back(folder.path() / "missing.svg");
    EXPECT_EQ(templates, expectedTemplates);
    EXPECT_EQ(others, expectedOthers);
}

// Covers both ways of having no SVG: no files at all, and files of other kinds only.
TEST(NewSymbolFromSVGTest, AskedWithoutAnySVGFileItRefusesBeforeOpeningAWindow)
{
    for (const std::vector<std::string>& arguments :
        std::vector<std::vector<std::string>> {{"orvane", "--new-symbol-from-svg"},
            {"orvane", "--new-symbol-from-svg", "photo.png", "notes.orv"}}) {
        std::vector<char*> argv;
        // The arguments are copied because argv needs pointers to writable characters and the
        // loop's list is const. The copies must not change or go away until run has returned.
        std::vector<std::string> copies = arguments;
        for (auto& argument : copies)
            argv.push_back(argument.data());
        ::testing::internal::CaptureStderr();
        // Returns here with a status instead of starting the event loop, so the test can go on in
        // the same process.
        const int status = OrvaneApplication::run(static_cast<int>(argv.size()), argv.data());
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2);
        EXPECT_NE(said.find("No SVG files were provided."), std::string::npos) << said;
    }
}

// A PDF of one filled square, as another program would have written it.
std::string squarePDF()
{
    // Goes from SVG text to a scene and from there to PDF, so no PDF has to be kept beside the
    // tests. The builder gives a pair, of which only the scene is used.
    const auto scene = KQCanvasSVG::SVGSceneBuilder::build(
        KQCanvasSVG::SVGParser::parse(
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70"><path d="M10 10 H60 V60 H10 Z"/></svg>)"),
        {})
                           .first;
    const auto data = KQCanvasPDF::PDFExporter {}.data(scene);
    // A failed export becomes an empty string, which the check for "%PDF-" at the start of the
    // next test then catches.
    return data ? std::string(data->begin(), data->end()) : std::string();
}

// However a PDF comes in, and whatever it is called, it is read as a PDF: the Import and Place
// panels' Plain SVG and SF Symbol items, and the command line, as Open reads it by its first bytes.
TEST_F(EditorEndToEndImportTest, APDFIsReadAsAPDFWhicheverWayItComesInAndWhateverItIsCalled)
{
    const std::string pdf = squarePDF();
    ASSERT_TRUE(pdf.starts_with("%PDF-"));
    // The same PDF bytes go out under whatever name a case asks for, so a file called named.svg
    // holds a PDF.
    const auto write = [&](const char* name) {
        const auto file = folder / name;
        std::ofstream(file, std::ios::binary) << pdf;
        return file;
    };
    auto application = start({});
    auto& window = shown(*application);
    const auto& documents = application->documentController().documents();
    // Counts shapes of every kind, as the test does not settle in what form the square of a PDF
    // arrives.
    const auto shapesOf = [](const platform::Document& document) {
        return static_cast<const OrvaneAppKit::OrvaneDocument&>(document)
            .modelController()
            ->shapes()
            ->all()
            .size();
    };
    struct Case {
        const char* what;
        QStringList menu;
        const char* panel;
        const char* file;
        // A new document, or placed into the front one.
        bool newDocument;
    };
    // The names agree with the contents in some cases and not in others: drawing.pdf is what it
    // says, while named.svg and template.svg are PDFs with the wrong suffix. Both SF Symbol items
    // must take one as well, although a PDF is no template.
    const Case cases[] = {
        {"Import > Plain SVG", {"File", "Import", "Plain SVG\u2026"}, "importSVGPanel", "drawing.pdf", true},
        {"Import > Plain SVG, named .svg", {"File", "Import", "Plain SVG\u2026"}, "importSVGPanel",
            "named.svg", true},
        {"Place > Plain SVG", {"File", "Place", "Plain SVG\u2026"}, "placeSVGPanel", "placed.pdf", false},
        {"Place > SF Symbol from File", {"File", "Place", "SF Symbol from File\u2026"}, "placeSFSymbolPanel",
            "template.svg", false},
        {"Import > SF Symbol from File", {"File", "Import", "SF Symbol from File\u2026"},
            "importSFSymbolPanel", "template.pdf", true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // Asked for anew in each pass, because a case that opens a document brings another window
        // to the front.
        auto* front = application->frontmostWindow();
        ASSERT_TRUE(front);
        const std::size_t count = documents.size();
        // Taken before the menu is opened; a placement has to raise this count, while an import
        // raises the number of documents instead.
        const std::size_t frontShapes = shapesOf(*application->frontmostDocument());
        chooseMenuItem(*front, each.menu);
        choose(write(each.file), each.panel);
        settle(300);
        // An alert is recorded and answered before going on, since one left open would stand in
        // the way of the next case and be found again there.
        if (auto* alert = openAlert()) {
            ADD_FAILURE() << alert->text().toStdString() << " " << alert->informativeText().toStdString();
            alert->accept();
            settle();
            continue;
        }
        if (each.newDocument) {
            ASSERT_EQ(documents.size(), count + 1);
            EXPECT_GT(shapesOf(*documents.back()), 0u);
        } else {
            EXPECT_EQ(documents.size(), count);
            EXPECT_GT(shapesOf(*application->frontmostDocument()), frontShapes);
        }
    }
    // A picture chosen in the Place panel's Plain SVG item is placed as an image.
    {
        QImage picture(40, 30, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        const auto file = folder / "picture.svg";
        // The format is given outright, as Qt would otherwise choose it by the suffix and the file
        // is called .svg.
        ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG"));
        auto* front = application->frontmostWindow();
        auto& model = *static_cast<OrvaneAppKit::OrvaneDocument&>(*application->frontmostDocument())
                           .modelController();
        // Images are kept in a list apart from the shapes, so the picture is looked for there.
        const std::size_t images = model.images()->all().size();
        chooseMenuItem(*front, {"File", "Place", "Plain SVG\u2026"});
        choose(file, "placeSVGPanel");
        settle(300);
        if (auto* alert = openAlert()) {
            ADD_FAILURE() << "a picture: " << alert->text().toStdString();
            alert->accept();
            settle();
        }
        EXPECT_EQ(model.images()->all().size(), images + 1) << "a picture";
    }
    // The command line's file named as an SVG.
    const std::size_t count = documents.size();
    // Queued for the same reason as above: an alert inside openFiles would otherwise hold the test
    // before it could be answered.
    QTimer::singleShot(0, [&] { application->openFiles({write("handed.svg")}); });
    settle(500);
    if (auto* alert = openAlert()) {
        ADD_FAILURE() << "the command line: " << alert->text().toStdString();
        alert->accept();
        settle();
    }
    ASSERT_EQ(documents.size(), count + 1) << "the command line";
    // The new document's window is expected in front, so it is the one compared with the reference
    // picture.
    auto* made = application->frontmostWindow();
    ASSERT_TRUE(made);
    settle(500);
    // The window's size is the X server's screen's; elsewhere the drawing is only counted.
    if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
        EXPECT_TRUE(OrvaneShellTests::matchesReference(
            canvasOf(*made).grab().toImage(), "import-pdf-named-svg", 48, 0.01));
    }
    (void)window;
}

// The first Open, Save, Import and Place panels of a run open in the home folder, not in the
// folder the program was started from; once a file is chosen, the next ones open where it was.
TEST_F(EditorEndToEndImportTest, TheFirstFilePanelsOpenAtHomeAndTheNextWhereAFileWasChosen)
{
    // Three separate folders, so the path a panel reports shows which rule picked it: home, the
    // starting folder or the last chosen file.
    const auto home = folder / "home";
    const auto startedIn = folder / "started here";
    const auto art = folder / "art";
    for (const auto& made : {home, startedIn, art})
        std::filesystem::create_directories(made);
    std::ofstream(home / "at home.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
    std::ofstream(art / "square.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70"><path d="M5 5 H65 V65 H5 Z"/></svg>)";
    const QByteArray previousHome = qgetenv("HOME");
    const auto previousFolder = std::filesystem::current_path();
    // Both settings belong to the whole process and have to be in place before the application
    // starts and asks for its first folder.
    qputenv("HOME", QByteArray::fromStdString(home.string()));
    std::filesystem::current_path(startedIn);
    // Puts both settings back in its destructor, so it also works when a fatal check leaves the
    // test early. It is declared before the application and is therefore destroyed after it, which
    // keeps the changed home in force while the application shuts down.
    struct Restore {
        QByteArray home;
        std::filesystem::path folder;
        ~Restore()
        {
            qputenv("HOME", home);
            std::filesystem::current_path(folder);
        }
    } restore {previousHome, previousFolder};

    auto application = start({});
    auto& window = shown(*application);
    // Opens a panel and returns its folder as text, leaving the panel open for further checks;
    // closePanel has to follow.
    const auto openedIn = [&](const std::function<void()>& open) {
        open();
        auto* panel = shownFilePanel();
        // A fatal assertion is not possible in a function that returns a value, so the failure is
        // recorded and an empty string returned, which then fails the caller's comparison too.
        EXPECT_NE(panel, nullptr);
        if (!panel)
            return std::string();
        settle(300);
        const std::string where = panel->directory().absolutePath().toStdString();
        return where;
    };
    const auto closePanel = [&] {
        if (auto* panel = shownFilePanel()) {
            // Cancelled instead of answered: a chosen file would change the folder in which the
            // next panel opens.
            panel->reject();
            settle();
        }
    };
    struct Panel {
        const char* what;
        std::function<void()> open;
    };
    // Four kinds of panel one after another with none of them answered, so each has to find the
    // home folder by itself.
    const std::vector<Panel> panels {
        {"Import > Plain SVG",
            [&] {
                chooseMenuItem(window, {"File", "Import", "Plain SVG\u2026"});
            }},
        {"Place > SF Symbol from File",
            [&] {
                chooseMenuItem(window, {"File", "Place", "SF Symbol from File\u2026"});
            }},
        {"Open",
            [&] {
                chooseMenuItem(window, {"File", "Open\u2026"});
            }},
        {"Save",
            [&] {
                chooseMenuItem(window, {"File", "Save"});
            }},
    };
    for (const auto& each : panels) {
        EXPECT_EQ(openedIn(each.open), home.string()) << each.what;
        // Compares pointers, not text, and so holds only for the first entry. Its panel is still
        // open at this point, which the picture of the listing needs.
        if (each.what == panels.front().what) {
            auto* panel = shownFilePanel();
            ASSERT_NE(panel, nullptr);
            // What the home folder holds, as the panel lists it.
            auto* list = panel->findChild<QWidget*>("listView");
            ASSERT_NE(list, nullptr);
            EXPECT_TRUE(OrvaneShellTests::matchesReference(
                list->grab().toImage(), "file-panel-home-listing", 48, 0.01));
        }
        closePanel();
    }
    // A drawing chosen in another folder: the next panel opens there.
    chooseMenuItem(window, {"File", "Import", "Plain SVG\u2026"});
    // The file is typed with its full path and the panel is not moved to that folder first, so it
    // is the choice itself that has to be remembered.
    choose(art / "square.svg", "importSVGPanel");
    settle(300);
    if (auto* alert = openAlert()) {
        ADD_FAILURE() << alert->text().toStdString();
        alert->accept();
    }
    // The import has opened a window of its own, and the next panel is asked for from that one.
    auto* front = application->frontmostWindow();
    ASSERT_TRUE(front);
    // The file was chosen in an Import panel and the folder is read from an Open panel, so the
    // remembered folder is shared between the kinds.
    EXPECT_EQ(openedIn([&] { chooseMenuItem(*front, {"File", "Open\u2026"}); }), art.string());
    closePanel();
}

} // namespace
