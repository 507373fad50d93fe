// Dialogs and commands that must answer the user, in the running editor under X: the export panel
// exports on Return and takes or refuses a path typed as the name (saying why), and its first
// export starts beside the document; a multi-weight import that fails shows its alert before any
// window; a PDF opened or dropped is imported as its paste is; Help shows the manual page the
// build made; a link nothing can open is said to be so.
#include "EditorEndToEndFixture.h"
#include "RunningEditor.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"

#include "KQCanvasAppKit/CanvasView.h"
#include "OrvaneAppKit/Import/SFSymbolImporter.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Controls/SegmentedControl.h"
#include "OrvaneAppKitWidgets/Controls/SteppableTextField.h"
#include "OrvaneAppKitWidgets/DocumentWindow/WarningsPanel.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorContentView.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorPaneView.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorWindow.h"
#include "OrvaneAppKitWidgets/Shell/OrvaneApplication.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/ui/DocumentContainer.h"
#include "platform/ui/DocumentController.h"

#include <QApplication>
#include <QDialog>
#include <QDrag>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>

namespace {

using OrvaneShellTests::RunningEditor;

// Another program's window that drags a file, as a file manager does; remembers how the drag ended.
class PDFDragSource final : public QWidget {
public:
    explicit PDFDragSource(std::filesystem::path file)
        : m_file(std::move(file))
    {
        setWindowFlag(Qt::FramelessWindowHint);
        setGeometry(10, 10, 100, 100);
        show();
    }

    std::optional<Qt::DropAction> result;

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || result)
            return;
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(QString::fromStdString(m_file.string()))});
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        result = drag->exec(Qt::CopyAction);
    }

private:
    std::filesystem::path m_file;
};

class EditorEndToEndDialogsTest : public OrvaneShellTests::EditorEndToEndFixture {
protected:
    void SetUp() override
    {
        if (!RunningEditor::available())
            GTEST_SKIP() << "needs an X server, xdotool and xclip";
    }

    static std::string fileText(const std::filesystem::path& path)
    {
        std::ifstream stream(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }

    static void clickAt(QWidget& widget)
    {
        const QPoint global = widget.mapToGlobal(widget.rect().center());
        runXdotool(
            {"mousemove", "--sync", QString::number(global.x()), QString::number(global.y()), "click", "1"},
            60);
    }

    static void focusWindowOf(QWidget& widget)
    {
        QWidget* window = widget.window();
        window->activateWindow();
        for (int attempt = 0; attempt < 50 && !window->isActiveWindow(); ++attempt)
            settle(20);
    }

    static void pressKey(const QString& keys) { runXdotool({"key", "--delay", "40", keys}, 150); }

    static void typeInto(QLineEdit& field, const QString& text)
    {
        focusWindowOf(field);
        clickAt(field);
        ASSERT_TRUE(field.hasFocus()) << field.objectName().toStdString();
        pressKey("ctrl+a");
        runXdotool({"type", "--delay", "30", "--", text}, 60);
        EXPECT_EQ(field.text(), text) << "keys lost on the way";
    }

    template<class Widget> static Widget* shownWidget(const QString& name, int milliseconds = 1500)
    {
        QElapsedTimer timer;
        timer.start();
        do {
            for (auto* widget : QApplication::allWidgets())
                if (auto* found = qobject_cast<Widget*>(widget);
                    found && found->isVisible() && found->objectName() == name)
                    return found;
            settle(20);
        } while (timer.elapsed() < milliseconds);
        return nullptr;
    }

    static void setEnvironment(const char* name, const std::string& value)
    {
        ::setenv(name, value.c_str(), 1);
    }
};

// Ctrl+E on a saved document, then the name or the folder typed and Return pressed, as a person
// exports: Return exports (never opens the folder chooser), a path in the name is taken as the
// folder and name it spells, and one that cannot be is refused with the reason.
TEST_F(EditorEndToEndDialogsTest, TheExportPanelExportsOnReturnAndTakesOrRefusesAPathTypedAsTheName)
{
    const auto documents = folder / "documents";
    const auto elsewhere = folder / "elsewhere";
    std::filesystem::create_directories(documents / "sub");
    std::filesystem::create_directories(elsewhere);
    auto application = start({});
    auto& window = shown(*application);
    auto& edited = document(*application);
    ASSERT_TRUE(edited.controller()->saveDocument(edited, documents / "Walk.orv",
        platform::DocumentContainer::Format::singleFile, platform::Document::SaveOperation::saveAs));
    settle();

    // Whatever folder chooser Return would open is counted and closed again.
    int choosers = 0;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        for (auto* widget : QApplication::topLevelWidgets())
            if (auto* chooser = qobject_cast<QFileDialog*>(widget); chooser && chooser->isVisible()) {
                ++choosers;
                chooser->reject();
            }
    });
    guard.start(100);

    struct Case {
        const char* what;
        // Typed into the name field, or into the Where field when the name is left as it is.
        QString name;
        std::optional<std::filesystem::path> where;
        // The file written, or the refusal shown (and its reference) when nothing may be.
        std::optional<std::filesystem::path> written;
        std::string refusal;
        const char* reference;
    };
    const Case cases[] = {
        {"the suggested name, in the document's own folder", {}, std::nullopt, documents / "walk.svg", "",
            nullptr},
        {"a folder below the one shown, typed before the name", "sub/first", std::nullopt,
            documents / "sub" / "first.svg", "", nullptr},
        {"a whole path", QString::fromStdString((elsewhere / "whole.svg").string()), std::nullopt,
            elsewhere / "whole.svg", "", nullptr},
        {"a folder typed into Where", {}, elsewhere, elsewhere / "walk.svg", "", nullptr},
        {"a folder that is not there", "missing/first.svg", std::nullopt, std::nullopt,
            "The folder \u201c" + (elsewhere / "missing").string() + "\u201d doesn\u2019t exist.", nullptr},
        {"a path that names no file", "sub/", std::nullopt, std::nullopt, "Type a name to export under.",
            "dialogs-export-no-name"},
    };
    std::filesystem::path shownFolder = documents;
    for (const auto& each : cases) {
        auto& view = canvasOf(window);
        focusWindowOf(view);
        view.setFocus();
        settle();
        pressKey("ctrl+e");
        QPointer<QDialog> panel = shownWidget<QDialog>("exportPanel");
        ASSERT_TRUE(panel) << each.what << ": Ctrl+E opened no export panel";
        auto* name = panel->findChild<QLineEdit*>("nameField");
        auto* where = panel->findChild<QLineEdit*>("directoryField");
        EXPECT_EQ(where->text().toStdString(), shownFolder.string())
            << each.what << ": the folder of the document, then of its last export";
        if (each.where)
            typeInto(*where, QString::fromStdString(each.where->string()));
        else if (!each.name.isEmpty())
            typeInto(*name, each.name);
        else {
            focusWindowOf(*name);
            clickAt(*name);
        }
        pressKey("Return");
        settle(300);
        if (each.written) {
            EXPECT_FALSE(panel && panel->isVisible()) << each.what << ": Return did not export";
            if (panel)
                panel->reject();
            if (auto* refused = shownWidget<QMessageBox>("exportRefusedAlert", 300))
                ADD_FAILURE() << each.what << ": " << refused->text().toStdString();
            for (int turn = 0; turn < 100 && !std::filesystem::exists(*each.written); ++turn)
                settle(50);
            EXPECT_TRUE(OrvaneAppKit::SFSymbolImporter::looksLikeSFSymbol(fileText(*each.written)))
                << each.what << ": no template at " << *each.written << " among "
                << ::testing::PrintToString(OrvaneTestSupport::namesIn(each.written->parent_path()));
            shownFolder = each.written->parent_path();
            for (int turn = 0; turn < 100 && edited.hasBackgroundWork(); ++turn)
                settle(50);
            continue;
        }
        QPointer<QMessageBox> refused = shownWidget<QMessageBox>("exportRefusedAlert");
        ASSERT_TRUE(refused) << each.what << ": refused without a word";
        EXPECT_EQ(refused->text().toStdString(), each.refusal) << each.what;
        if (each.reference) {
            EXPECT_TRUE(OrvaneShellTests::alertMatchesReference(*refused, each.reference));
        }
        pressKey("Return");
        settle(200);
        EXPECT_FALSE(refused && refused->isVisible()) << each.what;
        ASSERT_TRUE(panel && panel->isVisible()) << each.what << ": the panel stays for another try";
        auto* cancel = panel->findChild<QPushButton*>();
        for (auto* button : panel->findChildren<QPushButton*>())
            if (OrvaneShellTests::shownTitle(button->text()) == "Cancel")
                cancel = button;
        clickAt(*cancel);
        settle(200);
    }
    EXPECT_EQ(choosers, 0) << "Return opened the folder chooser";
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "missing"));
}

// Three weight drawings whose outlines cannot be matched, named on the command line: the
// importer's alert is what shows, with no empty document over or under it; the untitled window
// comes once it is answered.
TEST_F(EditorEndToEndDialogsTest, AMultiWeightImportThatFailsShowsItsAlertBeforeAnyWindow)
{
    const auto drawing = [&](const char* name, const char* path) {
        const auto file = folder / name;
        std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70"><path d=")"
                            << path << R"("/></svg>)";
        return file;
    };
    const auto thin = drawing("thin.svg", "M5 5 H65 V65 H5 Z M20 20 H50 V50 H20 Z");
    const auto regular = drawing("regular.svg", "M5 5 H65 V65 H5 Z");
    const auto bold = drawing("bold.svg", "M5 5 H65 V65 H5 Z");
    RunningEditor editor(folder / "home", {"--new-symbol-from-svg", thin, regular, bold});
    // The alert, once it has the keyboard and has settled at its size: the server may first give
    // the dialog's window the whole screen or another passing frame before it is laid out.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    std::optional<QRect> alert;
    std::optional<QRect> previous;
    for (int turn = 0; turn < 150 && !alert && editor.isRunning(); ++turn) {
        RunningEditor::wait(100);
        auto focused = editor.focusedDialog();
        if (focused && focused->width() >= screen.width() - 1)
            focused.reset();
        if (focused && focused == previous)
            alert = focused;
        previous = focused;
    }
    ASSERT_TRUE(alert) << "no alert: " << editor.output().toStdString();
    RunningEditor::wait(1500);
    EXPECT_EQ(RunningEditor::windowCount("Untitled"), 0) << "an empty document came with the alert";
    EXPECT_EQ(editor.focusedDialog(), alert) << "the alert lost the keyboard";
    EXPECT_TRUE(OrvaneShellTests::matchesReference(
        editor.grab(screen), "dialogs-failed-import-alert-alone", 48, 0.01));

    editor.key({"Return"});
    EXPECT_TRUE(editor.waitForWindow("Untitled", 10000)) << "nothing came after the alert";
    EXPECT_TRUE(editor.isRunning()) << editor.output().toStdString();
}

// A PDF that cairo made (as another program's export or print would), dropped on the canvas from
// another window and chosen in File > Open: both times its artwork comes in as a paste of the same
// bytes makes it, placed on the canvas or as a new document, with no alert.
TEST_F(EditorEndToEndDialogsTest, APDFDroppedOnTheWindowOrChosenInOpenIsImportedAsItsPasteIs)
{
    if (QStandardPaths::findExecutable("rsvg-convert").isEmpty())
        GTEST_SKIP() << "needs rsvg-convert to make the PDF";
    const auto svg = folder / "art.svg";
    std::ofstream(svg)
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
        << R"(<rect x="10" y="40" width="80" height="20" fill="#d02020"/>)"
        << R"(<circle cx="50" cy="50" r="30" fill="none" stroke="#2050d0" stroke-width="8"/></svg>)";
    const auto pdf = folder / "art.pdf";
    RunningEditor::run("rsvg-convert",
        {"-f", "pdf", "-o", QString::fromStdString(pdf.string()), QString::fromStdString(svg.string())});
    ASSERT_TRUE(std::filesystem::exists(pdf)) << "rsvg-convert made no PDF";
    RunningEditor editor(folder / "home", {});
    ASSERT_TRUE(editor.waitForWindow("Untitled")) << editor.output().toStdString();
    const QRect canvas = editor.canvasArea();
    const QImage before = editor.grab(canvas);

    std::optional<Qt::DropAction> dropped;
    {
        PDFDragSource source(pdf);
        RunningEditor::wait(500);
        const QPoint to = canvas.center();
        QStringList arguments {"mousemove", "60", "60", "sleep", "0.2", "mousedown", "1", "sleep", "0.1"};
        for (int step = 1; step <= 10; ++step) {
            const QPoint at = QPoint(60, 60) + (to - QPoint(60, 60)) * step / 10;
            arguments << "mousemove" << QString::number(at.x()) << QString::number(at.y()) << "sleep"
                      << "0.08";
        }
        arguments << "sleep"
                  << "0.3"
                  << "mouseup"
                  << "1";
        runXdotool(arguments, 800);
        dropped = source.result;
    }
    EXPECT_EQ(dropped, Qt::CopyAction) << "the drop was refused";
    const QImage placed = editor.grab(canvas);
    EXPECT_NE(placed, before) << "the PDF was not placed";
    EXPECT_TRUE(OrvaneShellTests::matchesReference(placed, "dialogs-pdf-dropped"));
    EXPECT_EQ(RunningEditor::windowCount("Untitled\\*"), 1);

    editor.key({"ctrl+o"});
    RunningEditor::wait(800);
    ASSERT_TRUE(editor.focusedDialog()) << "Ctrl+O opened no panel";
    editor.type(QString::fromStdString(pdf.string()));
    editor.key({"Return"});
    ASSERT_TRUE(editor.waitForWindow("Untitled 2", 10000)) << "the PDF made no document";
    RunningEditor::wait(500);
    EXPECT_FALSE(editor.focusedDialog()) << "an alert instead of the artwork";
    EXPECT_TRUE(OrvaneShellTests::matchesReference(editor.grab(editor.canvasArea()), "dialogs-pdf-opened"));
}

// The warnings palette goes away with Escape, as a palette does: once a row was clicked, and as it
// comes up after the command that raised its warnings, before anything else was clicked.
TEST_F(EditorEndToEndDialogsTest, EscapeClosesTheWarningsPalette)
{
    auto application = start({});
    auto& window = shown(*application);
    for (const bool onARow : {true, false}) {
        window.showWarnings(
            {{"The artwork was simplified", "Two of its paths had more points than allowed."}});
        settle(300);
        OrvaneAppKitWidgets::WarningsPanel* panel = nullptr;
        for (auto* widget : QApplication::topLevelWidgets())
            if (auto* found = dynamic_cast<OrvaneAppKitWidgets::WarningsPanel*>(widget);
                found && found->isVisible())
                panel = found;
        ASSERT_NE(panel, nullptr) << "no warnings palette showed";
        if (onARow) {
            EXPECT_TRUE(
                OrvaneShellTests::matchesReference(panel->grab().toImage(), "dialogs-warnings-palette"));
            clickAt(*panel->list()->viewport());
        } else {
            focusWindowOf(*panel);
            panel->setFocus();
        }
        settle(100);
        ASSERT_TRUE(panel->isActiveWindow()) << "the palette did not take the keyboard";
        pressKey("Escape");
        settle(200);
        EXPECT_FALSE(panel->isVisible()) << (onARow ? "a row had the keyboard" : "as it came up");
    }
}

// An alert on the document window gives it the keys back as it closes, however it is answered,
// also where no window manager hands activation on: the menus act on the document again at once,
// with no click on it first.
TEST_F(EditorEndToEndDialogsTest, AnAlertOnTheDocumentWindowGivesItTheKeysBackAsItCloses)
{
    auto application = start({});
    auto& window = shown(*application);
    auto& edited = document(*application);
    // A rectangle drawn, so that closing the window asks first.
    window.viewModel()->tools().setCurrentTool(OrvaneAppKit::ToolKind::rectangle);
    auto& view = canvasOf(window);
    focusWindowOf(view);
    const QPoint middle = view.rect().center();
    dragThroughTheServer(
        view.mapToGlobal(middle - QPoint(40, 30)), view.mapToGlobal(middle + QPoint(40, 30)), 6, "0.02");
    settle();
    ASSERT_TRUE(edited.isDocumentEdited()) << "the rectangle tool drew nothing";
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Escape" : "Cancel clicked");
        focusWindowOf(view);
        pressKey("ctrl+w");
        QMessageBox* question = nullptr;
        for (int attempt = 0; attempt < 50 && !question; ++attempt) {
            for (auto* widget : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                    question = box;
            settle(20);
        }
        ASSERT_NE(question, nullptr) << "closing an edited document did not ask";
        EXPECT_EQ(question->windowModality(), Qt::WindowModal);
        focusWindowOf(*question);
        if (byKey) {
            pressKey("Escape");
        } else {
            QPushButton* cancel = nullptr;
            for (auto* button : question->findChildren<QPushButton*>())
                if (OrvaneShellTests::shownTitle(button->text()) == "Cancel")
                    cancel = button;
            ASSERT_NE(cancel, nullptr);
            clickAt(*cancel);
        }
        settle(300);
        ASSERT_EQ(application->documentController().documents().size(), 1u) << "Cancel closed the document";
        EXPECT_EQ(QApplication::activeWindow(), window.mainWindow()) << "no window took the keys back";
    }
    // The keys reach the document's menus with no click on it first: Ctrl+Z takes the rectangle away.
    const auto shapes = [&] { return edited.modelController()->shapes()->all().size(); };
    const std::size_t drawn = shapes();
    pressKey("ctrl+z");
    settle(300);
    EXPECT_EQ(shapes(), drawn - 1) << "Ctrl+Z did not reach the document";
}

// A stroke width typed outside what the field takes is neither taken nor quietly put back: the field
// keeps the width and says what it takes; a width within takes effect.
TEST_F(EditorEndToEndDialogsTest, AStrokeWidthOutsideTheFieldsRangeIsRefusedWithWhatItTakes)
{
    auto application = start({});
    auto& window = shown(*application);
    auto& edited = document(*application);
    window.viewModel()->tools().setCurrentTool(OrvaneAppKit::ToolKind::rectangle);
    settle(30);
    auto& view = canvasOf(window);
    focusWindowOf(view);
    const QPoint middle = view.rect().center();
    dragThroughTheServer(
        view.mapToGlobal(middle - QPoint(40, 40)), view.mapToGlobal(middle + QPoint(40, 40)), 6, "0.02");
    settle();
    ASSERT_EQ(edited.modelController()->shapes()->all().size(), 1u) << "the rectangle tool drew nothing";
    const auto rectangle = edited.modelController()->shapes()->all().front();
    const auto width = [&] { return rectangle->stroke().width().regular; };

    auto* openInspector = OrvaneShellTests::menuItem(*window.mainWindow(), "Window", "New Inspector");
    ASSERT_TRUE(openInspector);
    openInspector->trigger();
    settle();
    OrvaneAppKitWidgets::SteppableTextField* field = nullptr;
    for (QWidget* candidate : QApplication::topLevelWidgets())
        if (auto* inspector = dynamic_cast<OrvaneAppKitWidgets::InspectorWindow*>(candidate);
            inspector && inspector->isVisible())
            for (int pane = 0; pane < inspector->content().tabControl().segmentCount() && !field; ++pane) {
                clickAt(*inspector->content().tabControl().segment(pane));
                settle();
                if (auto* shown = inspector->content().currentPaneView())
                    if (auto* found = dynamic_cast<OrvaneAppKitWidgets::SteppableTextField*>(
                            shown->control("strokeWidth"));
                        found && found->isVisible())
                        field = found;
            }
    ASSERT_NE(field, nullptr) << "no stroke width field";

    struct Case {
        QString typed;
        bool taken;
    };
    const Case cases[] = {{"-10", false}, {"1e9", false}, {"1001", false}, {"3", true}};
    for (const auto& each : cases) {
        const double before = width();
        const QString shownBefore = field->text();
        typeInto(*field, each.typed);
        pressKey("Return");
        settle(200);
        if (each.taken) {
            EXPECT_DOUBLE_EQ(width(), each.typed.toDouble()) << each.typed.toStdString();
            continue;
        }
        EXPECT_DOUBLE_EQ(width(), before) << each.typed.toStdString() << " was taken";
        EXPECT_EQ(field->text(), shownBefore) << each.typed.toStdString();
        EXPECT_TRUE(QToolTip::isVisible()) << each.typed.toStdString() << ": refused without a word";
        EXPECT_EQ(QToolTip::text().toStdString(), "This field takes numbers from 0 to 1000.");
        if (each.typed == "-10") {
            for (auto* widget : QApplication::topLevelWidgets())
                if (widget->isVisible() && widget->inherits("QTipLabel")) {
                    EXPECT_TRUE(OrvaneShellTests::matchesReference(
                        widget->grab().toImage(), "dialogs-stroke-width-refused"));
                }
        }
        QToolTip::hideText();
    }
}

// Help from an editor started in its build folder, where `man` finds no page: the page the build
// made shows in a window of the editor's own.
TEST_F(EditorEndToEndDialogsTest, HelpFromTheBuildFolderShowsThePageTheBuildMade)
{
    RunningEditor editor(folder / "home", {}, {"MANPATH=" + QString::fromStdString(folder.path().string())});
    ASSERT_TRUE(editor.waitForWindow("Untitled")) << editor.output().toStdString();
    editor.key({"F1"});
    const auto help = editor.waitForWindow("Orvane Help", 10000);
    ASSERT_TRUE(help) << "no help window: " << editor.output().toStdString();
    EXPECT_TRUE(OrvaneShellTests::matchesReference(editor.grab(*help), "dialogs-help-window"));
}

// Visit Website, Visit Support Forum and Email Support with an opener that finds nothing for the
// address: each says so, naming the address; with one that opens it, nothing more shows.
TEST_F(EditorEndToEndDialogsTest, ALinkNothingCouldOpenIsSaidToBeSo)
{
    auto application = start({});
    shown(*application);
    const auto bin = folder / "bin";
    std::filesystem::create_directories(bin);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    const auto opened = folder / "opened.txt";
    struct Case {
        const char* action;
        const char* address;
        int opener;
    };
    const Case cases[] = {
        {"visitWebsite:", "http", 3},
        {"visitSupportForum:", "http", 4},
        {"emailSupport:", "mailto:", 3},
        {"visitWebsite:", "http", 0},
    };
    for (const auto& each : cases) {
        std::filesystem::remove(opened);
        std::ofstream(bin / "xdg-open")
            << "#!/bin/sh\necho \"$@\" >'" << opened.string() << "'\nexit " << each.opener << "\n";
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        setEnvironment("PATH", bin.string() + ":" + path);
        ASSERT_TRUE(application->dispatcher().sendAction(each.action, nullptr, nullptr)) << each.action;
        for (int turn = 0; turn < 100 && !std::filesystem::exists(opened); ++turn)
            settle(20);
        const std::string address = fileText(opened);
        EXPECT_EQ(address.rfind(each.address, 0), 0u) << each.action << ": the opener was handed " << address;
        auto* alert = shownWidget<QMessageBox>("linkNotOpenedAlert", 1500);
        if (each.opener == 0) {
            EXPECT_EQ(alert, nullptr) << each.action << ": the link opened";
            continue;
        }
        ASSERT_NE(alert, nullptr) << each.action << ": nothing showed that the link went nowhere";
        EXPECT_EQ(alert->text().toStdString(), "Nothing on this computer could open the link.");
        EXPECT_NE(alert->informativeText().toStdString().find(address.substr(0, address.size() - 1)),
            std::string::npos)
            << alert->informativeText().toStdString();
        if (std::string(each.action) == "visitWebsite:") {
            EXPECT_TRUE(OrvaneShellTests::alertMatchesReference(*alert, "dialogs-link-not-opened"));
        }
        alert->accept();
        settle();
    }
    setEnvironment("PATH", path);
}

} // namespace
