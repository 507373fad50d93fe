// Documents on a Linux desktop, with the editor program run as a person runs it in the test's X
// server: an autosave never takes the place of a save (closing without saving and reverting put
// the file back byte for byte), untitled work survives the process being killed, a file another
// program changed is not written over without asking, and a second `orvane FILE` hands the file
// to the editor already running instead of opening a second window.
#include "RunningEditor.h"
#include "ScreenReference.h"
#include "ShellTestApplication.h"
#include "support/TemporaryDirectory.h"

#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/ui/DocumentContainer.h"

#include <QElapsedTimer>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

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
    // File ▸ Revert To ▸ Last Saved, through the menus' access keys.
    editor.key({"alt+f", "t", "l"});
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
        ASSERT_TRUE(waitUntil(
            [&] { return std::filesystem::exists(autosaves) && !std::filesystem::is_empty(autosaves); },
            autosaveWait))
            << "no autosave of the untitled document";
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
