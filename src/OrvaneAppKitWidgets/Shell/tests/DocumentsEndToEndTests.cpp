// Documents on a Linux desktop, with the editor program run as a person runs it in the test's X
// server: an autosave never takes the place of a save (closing without saving and reverting put
// the file back byte for byte), untitled work survives the process being killed, a file another
// program changed is not written over without asking, nor one moved, deleted or behind a folder
// swapped for a link, and a second `orvane FILE` hands the file to the editor already running
// instead of opening a second window.
#include "RunningEditor.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"
#include "support/TemporaryDirectory.h"

#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/ui/DocumentContainer.h"

#include <QDrag>
#include <QElapsedTimer>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QUrl>
#include <QWidget>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>

namespace {

using OrvaneShellTests::matchesReference;
using OrvaneShellTests::RunningEditor;

class EditorEndToEndDocumentsTest : public ::testing::Test {
protected:
    // A little longer than the editor waits after an edit before it autosaves.
    static constexpr int autosaveWait = 17000;

    EditorEndToEndDocumentsTest() { OrvaneShellTests::testApplication(); }

    void SetUp() override
    {
        if (!RunningEditor::available())
            GTEST_SKIP() << "needs an X server, xdotool and xclip";
    }

    std::filesystem::path sample(const std::string& name, const std::string& symbol = "sample")
    {
        auto controller = OrvaneCore::OrvaneModelController::create();
        OrvaneCore::SampleSymbol::populate(*controller, symbol);
        const auto path = folder / name;
        platform::DocumentContainer::write(
            *controller->makeFileWrapper(), path, platform::DocumentContainer::Format::singleFile);
        return path;
    }

    static std::string bytes(const std::filesystem::path& path)
    {
        std::ifstream stream(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }

    // Every shape of the front document nudged to the right: an edit that changes the file.
    static void nudge(RunningEditor& editor)
    {
        editor.key({"ctrl+a"});
        editor.key({"Right", "Right", "Right", "Right", "Escape"});
    }

    static bool waitUntil(const std::function<bool()>& condition, int milliseconds)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > milliseconds)
                return false;
            RunningEditor::wait(200);
        }
        return true;
    }

    OrvaneTestSupport::TemporaryDirectory folder;
};

TEST_F(EditorEndToEndDocumentsTest, RevertAndDontSaveAfterAnAutosaveLeaveTheFileAsLastSaved)
{
    const auto file = sample("Autosaved.orv");
    const std::string saved = bytes(file);
    RunningEditor editor(folder / "home", {file});
    ASSERT_TRUE(editor.waitForWindow("Autosaved"));
    nudge(editor);
    ASSERT_TRUE(waitUntil([&] { return bytes(file) != saved; }, autosaveWait)) << "no autosave";
    // File ▸ Revert To ▸ Last Saved, through the menus' access keys, and Revert in its question.
    editor.key({"alt+f", "t", "l"});
    RunningEditor::wait(500);
    ASSERT_TRUE(editor.focusedDialog()) << "reverted without asking";
    editor.key({"Return"});
    EXPECT_TRUE(waitUntil([&] { return bytes(file) == saved; }, 3000)) << "Revert To Last Saved";
    EXPECT_EQ(RunningEditor::windowCount("Autosaved\\*"), 0) << "clean after the revert";

    nudge(editor);
    ASSERT_TRUE(waitUntil([&] { return bytes(file) != saved; }, autosaveWait)) << "no autosave";
    EXPECT_EQ(RunningEditor::windowCount("Autosaved\\*"), 1) << "still edited after the autosave";

    editor.key({"ctrl+w"});
    RunningEditor::wait(800);
    ASSERT_TRUE(editor.focusedDialog()) << "no question about the unsaved changes";
    editor.key({"alt+d"});
    EXPECT_TRUE(editor.waitForExit(5000)) << "the last window closed";
    EXPECT_EQ(bytes(file), saved) << "Don't Save put the last save back";
}

TEST_F(EditorEndToEndDocumentsTest, UntitledWorkSurvivesAKillAndIsOfferedAtTheNextLaunch)
{
    const auto home = folder / "home";
    {
        RunningEditor editor(home, {});
        ASSERT_TRUE(editor.waitForWindow("Untitled"));
        const QRect canvas = editor.canvasArea();
        editor.key({"r"});
        editor.drag(canvas.center() - QPoint(60, 60), canvas.center() + QPoint(60, 60));
        ASSERT_TRUE(matchesReference(editor.grab(canvas), "program-drawn"));
        const auto autosaves = home / "state" / "orvane" / "untitled";
        // A save writes a hidden sibling first and renames it into place; the work is safe only
        // once the autosave itself is there, which under load can be a while after the sibling.
        const auto autosaved = [&] {
            std::error_code error;
            for (const auto& entry : std::filesystem::directory_iterator(autosaves, error)) {
                if (!entry.path().filename().string().starts_with("."))
                    return true;
            }
            return false;
        };
        ASSERT_TRUE(waitUntil(autosaved, autosaveWait)) << "no autosave of the untitled document";
        editor.crash();
    }
    RunningEditor again(home, {});
    ASSERT_TRUE(again.waitForWindow("Untitled"));
    EXPECT_EQ(RunningEditor::windowCount("Untitled\\*"), 1) << "back, and edited";
    EXPECT_EQ(RunningEditor::windowCount("Untitled"), 1) << "instead of a new empty one";
    EXPECT_TRUE(matchesReference(again.grab(again.canvasArea()), "program-recovered"));

    // Closed without saving, it is not offered again.
    again.key({"ctrl+q"});
    RunningEditor::wait(800);
    ASSERT_TRUE(again.focusedDialog());
    again.key({"alt+d"});
    ASSERT_TRUE(again.waitForExit(5000));
    RunningEditor third(home, {});
    ASSERT_TRUE(third.waitForWindow("Untitled"));
    EXPECT_EQ(RunningEditor::windowCount("Untitled\\*"), 0);
    EXPECT_TRUE(matchesReference(third.grab(third.canvasArea()), "program-untitled"));
}

TEST_F(EditorEndToEndDocumentsTest, AFileAnotherProgramChangedIsNotSavedOverWithoutAsking)
{
    const auto file = sample("Shared.orv");
    RunningEditor editor(folder / "home", {file});
    ASSERT_TRUE(editor.waitForWindow("Shared"));
    nudge(editor);
    // Another program saves its own version meanwhile.
    const auto theirs = sample("Theirs.orv", "theirs");
    std::filesystem::copy_file(theirs, folder / "Shared.orv.new");
    std::filesystem::rename(folder / "Shared.orv.new", file);
    const std::string theirBytes = bytes(file);

    editor.key({"ctrl+s"});
    RunningEditor::wait(800);
    ASSERT_TRUE(editor.focusedDialog()) << "saved over the other program's version without asking";
    editor.key({"Escape"});
    RunningEditor::wait(400);
    EXPECT_EQ(bytes(file), theirBytes) << "cancelled";
    EXPECT_EQ(RunningEditor::windowCount("Shared\\*"), 1);

    editor.key({"ctrl+s"});
    RunningEditor::wait(800);
    ASSERT_TRUE(editor.focusedDialog());
    editor.key({"alt+s"});
    RunningEditor::wait(600);
    EXPECT_NE(bytes(file), theirBytes) << "Save Anyway";
    EXPECT_EQ(RunningEditor::windowCount("Shared\\*"), 0);

    // Revert takes what the other program wrote.
    nudge(editor);
    std::filesystem::copy_file(theirs, folder / "Shared.orv.new");
    std::filesystem::rename(folder / "Shared.orv.new", file);
    editor.key({"ctrl+s"});
    RunningEditor::wait(800);
    ASSERT_TRUE(editor.focusedDialog());
    editor.key({"alt+r"});
    RunningEditor::wait(600);
    EXPECT_EQ(bytes(file), theirBytes);
    EXPECT_EQ(RunningEditor::windowCount("Shared\\*"), 0) << "reverted";
    editor.key({"ctrl+q"});
    EXPECT_TRUE(editor.waitForExit(5000));
}

// The folder of an open document moved away and a link to another folder put in its place, or the
// file deleted: Ctrl+S asks before it writes, Cancel writes nothing anywhere, and Save Anyway
// writes through the link, leaving the moved original as it was.
TEST_F(EditorEndToEndDocumentsTest, AFileNoLongerWhereItWasOpenedIsNotSavedWithoutAsking)
{
    std::filesystem::create_directories(folder / "docs");
    std::filesystem::create_directories(folder / "elsewhere");
    std::filesystem::rename(sample("D.orv"), folder / "docs" / "D.orv");
    const std::string original = bytes(folder / "docs" / "D.orv");
    RunningEditor editor(folder / "home", {folder / "docs" / "D.orv"});
    ASSERT_TRUE(editor.waitForWindow("D"));
    nudge(editor);
    std::filesystem::rename(folder / "docs", folder / "docs-moved");
    std::filesystem::create_directory_symlink(folder / "elsewhere", folder / "docs");

    editor.key({"ctrl+s"});
    RunningEditor::wait(800);
    const auto dialog = editor.focusedDialog();
    ASSERT_TRUE(dialog) << "wrote into the link's target without asking";
    EXPECT_TRUE(matchesReference(editor.grab(*dialog), "documents-file-moved"));
    editor.key({"Escape"});
    RunningEditor::wait(400);
    EXPECT_FALSE(std::filesystem::exists(folder / "elsewhere" / "D.orv")) << "cancelled";
    EXPECT_EQ(bytes(folder / "docs-moved" / "D.orv"), original);
    EXPECT_EQ(RunningEditor::windowCount("D\\*"), 1) << "still edited";

    editor.key({"ctrl+s"});
    RunningEditor::wait(800);
    ASSERT_TRUE(editor.focusedDialog());
    editor.key({"alt+a"});
    RunningEditor::wait(600);
    EXPECT_TRUE(std::filesystem::exists(folder / "elsewhere" / "D.orv")) << "Save Anyway";
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "docs"));
    EXPECT_EQ(bytes(folder / "docs-moved" / "D.orv"), original);
    EXPECT_EQ(RunningEditor::windowCount("D\\*"), 0);

    // Deleted while open: not written again unasked.
    std::filesystem::remove(folder / "elsewhere" / "D.orv");
    nudge(editor);
    editor.key({"ctrl+s"});
    RunningEditor::wait(800);
    ASSERT_TRUE(editor.focusedDialog()) << "wrote a deleted document again without asking";
    editor.key({"Escape"});
    RunningEditor::wait(400);
    EXPECT_FALSE(std::filesystem::exists(folder / "elsewhere" / "D.orv"));
    editor.key({"ctrl+q"});
    RunningEditor::wait(800);
    if (editor.focusedDialog())
        editor.key({"alt+d"});
    EXPECT_TRUE(editor.waitForExit(5000));
}

TEST_F(EditorEndToEndDocumentsTest, ASecondOrvaneHandsItsFilesToTheFirst)
{
    const auto first = sample("Handed.orv");
    const auto second = sample("Later.orv");
    RunningEditor editor(folder / "home", {first});
    ASSERT_TRUE(editor.waitForWindow("Handed"));

    RunningEditor again(folder / "home", {first});
    ASSERT_TRUE(again.waitForExit(5000)) << "a second editor kept running";
    EXPECT_EQ(again.exitCode(), 0);
    RunningEditor::wait(500);
    EXPECT_EQ(RunningEditor::windowCount("Handed"), 1) << "the open document was opened twice";
    // Opened documents are the desktop's recent files too.
    EXPECT_NE(bytes(folder / "home" / "data" / "recently-used.xbel").find("Handed.orv"), std::string::npos);

    RunningEditor later(folder / "home", {second});
    ASSERT_TRUE(later.waitForExit(5000));
    ASSERT_TRUE(editor.waitForWindow("Later", 5000)) << "the first editor did not open the file handed to it";
    EXPECT_EQ(RunningEditor::windowCount("Handed"), 1);
    EXPECT_TRUE(editor.isRunning());
    editor.key({"ctrl+q"});
    EXPECT_TRUE(editor.waitForExit(5000)) << "quitting with two windows open";
}

} // namespace

namespace {

// Another program's window that drags files, as a file manager does: a press and a move in it start
// the drag, and where the pointer is released the files are dropped. Remembers how the drag ended.
class FileDragSource final : public QWidget {
public:
    explicit FileDragSource(std::vector<std::filesystem::path> files)
        : m_files(std::move(files))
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
        QList<QUrl> urls;
        for (const auto& file : m_files)
            urls << QUrl::fromLocalFile(QString::fromStdString(file.string()));
        data->setUrls(urls);
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        result = drag->exec(Qt::CopyAction);
    }

private:
    std::vector<std::filesystem::path> m_files;
};

// Drags the files from another window to the point and drops them there; answers how the drag
// ended for the other window.
std::optional<Qt::DropAction> dragFilesTo(const std::vector<std::filesystem::path>& files, QPoint to)
{
    FileDragSource source(files);
    RunningEditor::wait(500);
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
    QProcess pointer;
    pointer.start("xdotool", arguments);
    QElapsedTimer timer;
    timer.start();
    while (pointer.state() != QProcess::NotRunning && timer.elapsed() < 15000)
        RunningEditor::wait(50);
    RunningEditor::wait(800);
    return source.result;
}

TEST_F(EditorEndToEndDocumentsTest, DroppedFilesArePlacedOrOpenedOrRefused)
{
    std::ofstream(folder / "Bar.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100")"
        << R"( viewBox="0 0 100 100"><rect x="5" y="40" width="90" height="20"/></svg>)";
    std::ofstream(folder / "notes.txt") << "not artwork";
    const auto document = sample("Dropped.orv");
    RunningEditor editor(folder / "home", {});
    ASSERT_TRUE(editor.waitForWindow("Untitled"));
    const QRect canvas = editor.canvasArea();

    // A file the canvas can neither place nor open is refused, and nothing changes.
    const QImage before = editor.grab(canvas);
    EXPECT_EQ(dragFilesTo({folder / "notes.txt"}, canvas.center()), Qt::IgnoreAction);
    EXPECT_EQ(editor.grab(canvas), before);
    EXPECT_EQ(RunningEditor::windowCount("Untitled\\*"), 0);

    EXPECT_EQ(dragFilesTo({folder / "Bar.svg"}, canvas.center()), Qt::CopyAction);
    EXPECT_NE(editor.grab(canvas), before) << "the SVG was not placed";
    EXPECT_EQ(RunningEditor::windowCount("Untitled\\*"), 1);

    EXPECT_EQ(dragFilesTo({document}, canvas.center()), Qt::CopyAction);
    EXPECT_TRUE(editor.waitForWindow("Dropped", 5000)) << "the dropped document did not open";
    editor.crash();
}

} // namespace
