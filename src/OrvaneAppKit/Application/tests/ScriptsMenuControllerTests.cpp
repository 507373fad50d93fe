/*
 * Runs ScriptsMenuController against real folders on disk, with a recording runner, a headless
 * alert presenter and a manual main queue in place of live services. The fixture hands the
 * controller lambdas that read the fixture's own members, so a test can change the scripts folder
 * or the samples after the controller exists and the next call sees the change. The results of a
 * run are checked once runUntilIdle has drained the queue. The tests go from the folder walk to
 * the menu built from it, then to running a chosen item and opening the folder.
 */
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/Application/ScriptsMenuController.h"
#include "platform/foundation/ManualMainQueue.h"
#include "platform/ui/MenuItem.h"

#include <fstream>
#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

namespace fs = std::filesystem;
using Node = ScriptsMenuController::ScriptNode;

// Parents are made first because an ofstream creates no folders: it would fail without a word and
// the test would then look at a tree that lacks the file.
void touch(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "-- script\n";
}

Node script(std::string name, fs::path url)
{
    return {Node::Script {std::move(name), std::move(url)}};
}

Node folder(std::string name, std::vector<Node> children)
{
    return {Node::Folder {std::move(name), std::move(children)}};
}

std::vector<std::string> titles(const platform::Menu& menu)
{
    std::vector<std::string> found;
    for (const auto& item : menu.items())
        found.push_back(item->isSeparator() ? "---" : item->title());
    return found;
}

// Starts no script: execute notes the path and calls its completion before it returns. A test
// picks the result of a run by setting the two optional fields beforehand, where empty means
// success.
class RecordingRunner final : public ScriptRunner {
public:
    std::optional<ScriptFailure> preparation;
    std::optional<ScriptFailure> outcome;
    std::vector<fs::path> ran;

    std::optional<ScriptFailure> prepare(const fs::path&) override { return preparation; }
    void execute(const fs::path& script, Completion completion) override
    {
        ran.push_back(script);
        completion(outcome);
    }
};

class ScriptsMenuControllerTest : public ::testing::Test {
protected:
    // Members are built from top to bottom, so the manual queue is installed before the controller
    // is made. Moving the controller above these lines would build it while the previous queue is
    // still in place.
    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    // Installing returns the queue that was there before; it is kept so that the destructor can
    // put it back for later tests.
    std::shared_ptr<platform::MainQueue> previousQueue = platform::MainQueue::install(queue);
    OrvaneTestSupport::TemporaryDirectory temporary;
    fs::path scripts = temporary / "scripts";
    platform::HeadlessAlertPresenter alerts;
    std::shared_ptr<RecordingRunner> runner = std::make_shared<RecordingRunner>();
    std::vector<fs::path> opened;
    std::vector<fs::path> samples;
    // Stays last: services() reads runner and captures this and the address of alerts, so those
    // members must be built already. Being last also means it is destroyed before the members its
    // lambdas refer to.
    ScriptsMenuController controller {services()};

    ~ScriptsMenuControllerTest() override { platform::MainQueue::install(previousQueue); }

    ScriptsMenuController::Services services()
    {
        ScriptsMenuController::Services made;
        // Reads the member at each call, which is what lets a test point scripts at another folder
        // later.
        made.scriptsFolder = [this] { return scripts; };
        made.runner = runner;
        made.openFolder = [this](const fs::path& path) { opened.push_back(path); };
        made.alerts = &alerts;
        made.shippedSamples = [this] { return samples; };
        // A sample counts as current as soon as a file of the same name is in the target folder;
        // contents are not compared.
        made.isSampleCurrent = [](const fs::path& sample, const fs::path& into) {
            return fs::exists(into / sample.filename());
        };
        return made;
    }
};

// Thirteen entries are put directly in the folder and seven are expected back. notes.txt,
// .hidden.js, Texts, Hidden, Empty and Loop are left out.
TEST_F(ScriptsMenuControllerTest, TheTreeFollowsTheFolderAndSortsByNameWithoutCase)
{
    touch(scripts / "gamma.js");
    // The extension is matched without case, and the title drops it: Report.JS becomes Report.
    touch(scripts / "Report.JS");
    touch(scripts / "notes.txt");
    touch(scripts / ".hidden.js");
    // Only the last extension comes off, so the title is My.Tools and not My.
    touch(scripts / "My.Tools.js");
    touch(scripts / "Alpha" / "beta.js");
    touch(scripts / "Deep" / "one" / "two" / "last.js");
    // A folder is listed only if a script can be reached in it: Texts has none, Hidden has just a
    // dot file, and Empty holds a folder with nothing inside.
    touch(scripts / "Texts" / "readme.txt");
    touch(scripts / "Hidden" / ".secret.js");
    fs::create_directories(scripts / "Empty" / "Nested");
    // A folder whose name looks like a script is a folder.
    touch(scripts / "Bundle.js" / "main.js");
    // This link leads back to the folder being walked, so following it would nest the tree in
    // itself. The expected result has no Loop, while the link to a file below is kept under the
    // link's own name and path.
    fs::create_directory_symlink(scripts, scripts / "Loop");
    touch(temporary / "elsewhere.js");
    fs::create_symlink(temporary / "elsewhere.js", scripts / "Linked.js");

    EXPECT_EQ(ScriptsMenuController::scriptNodes(scripts),
        (std::vector<Node> {
            folder("Alpha", {script("beta", scripts / "Alpha" / "beta.js")}),
            folder("Bundle.js", {script("main", scripts / "Bundle.js" / "main.js")}),
            folder(
                "Deep", {folder("one", {folder("two", {script("last", scripts / "Deep/one/two/last.js")})})}),
            script("gamma", scripts / "gamma.js"),
            script("Linked", scripts / "Linked.js"),
            script("My.Tools", scripts / "My.Tools.js"),
            script("Report", scripts / "Report.JS"),
        }));
    EXPECT_TRUE(ScriptsMenuController::scriptNodes(temporary / "missing").empty());
}

TEST_F(ScriptsMenuControllerTest, TheWalkStopsAtItsDepthBound)
{
    // Builds d, d/d and so on four levels past the bound, with a script in each, so the walk has
    // to stop at its bound and not for want of folders.
    fs::path deep = scripts;
    for (int level = 0; level < ScriptsMenuController::maximumFolderDepth + 4; ++level) {
        deep /= "d";
        touch(deep / "s.js");
    }
    int levels = 0;
    auto nodes = ScriptsMenuController::scriptNodes(scripts);
    // Each level holds the folder d and the script s, and d sorts first, so the front node leads
    // downwards until only a script is left.
    while (!nodes.empty()) {
        const auto* folder = std::get_if<Node::Folder>(&nodes.front().value);
        if (!folder)
            break;
        ++levels;
        // folder points into nodes, so the children are copied out before nodes is overwritten;
        // assigning them directly would read from what is being replaced.
        auto children = folder->children;
        nodes = std::move(children);
    }
    // One less than the bound, as the scripts folder itself uses up a level: a bound of 5 would
    // give 4 nested folders.
    EXPECT_EQ(levels, ScriptsMenuController::maximumFolderDepth - 1);
}

TEST_F(ScriptsMenuControllerTest, TheMenuEndsWithItsFixedItemsAndRefillsWhenItOpens)
{
    // The sample file is never created. The fixture's check looks for its name in the target
    // folder alone, so the install item is offered.
    samples = {temporary / "Shipped" / "Sample.js"};
    auto item = controller.makeMenuBarItem();
    ASSERT_TRUE(item->submenu());
    auto& menu = *item->submenu();
    EXPECT_EQ(menu.title(), "Scripts");
    EXPECT_EQ(titles(menu),
        (std::vector<std::string> {
            "No Scripts Installed", "---", "Install Sample Scripts\u2026", "Open Scripts Folder"}));
    EXPECT_FALSE(menu.items().front()->isEnabled());
    for (const auto& entry : menu.items())
        EXPECT_TRUE(entry->keyEquivalent().isEmpty()) << entry->title();

    touch(scripts / "Folder.Name" / "Tidy.js");
    // With a file of the sample's name in place the sample is current, and the install item goes
    // from the refilled menu.
    touch(scripts / ScriptsMenuController::samplesFolderName / "Sample.js");
    // The new files show up only after the update handler has run, as it does when the menu opens.
    menu.runUpdateHandler();
    EXPECT_EQ(titles(menu),
        (std::vector<std::string> {
            "Folder.Name", ScriptsMenuController::samplesFolderName, "---", "Open Scripts Folder"}));
    // Taken after the refill, since the items from before it have been replaced.
    const auto& tidy = *menu.items().front()->submenu()->items().front();
    EXPECT_EQ(tidy.title(), "Tidy");
    EXPECT_EQ(tidy.action(), ScriptsMenuController::runScriptAction);
    EXPECT_EQ(tidy.target(), &controller);
    EXPECT_EQ(std::any_cast<fs::path>(tidy.representedObject()), scripts / "Folder.Name" / "Tidy.js");
}

TEST_F(ScriptsMenuControllerTest, FailuresAreShownButACancelledRunIsNot)
{
    // An empty alert means that nothing may be presented for the case.
    struct Case {
        const char* what;
        std::optional<ScriptFailure> preparation;
        std::optional<ScriptFailure> outcome;
        std::optional<platform::Alert> alert;
    };
    const ScriptFailure unreadable {"Orvane.Scripting", 2, std::nullopt, "The file is not a script."};
    // The third value, when present, is the text the alert shows (Disk full); without it the alert
    // falls back to the fourth.
    const ScriptFailure raised {"Orvane.Scripting", -2700, "Disk full", "The script raised an error."};
    const ScriptFailure unexplained {"Orvane.Scripting", -2700, std::nullopt, "The script raised an error."};
    const ScriptFailure cancelled {
        ScriptFailure::cocoaErrorDomain, ScriptFailure::userCancelledCode, std::nullopt, "Cancelled."};
    const auto alert = [](std::string message, std::string informative) {
        platform::Alert made;
        made.messageText = std::move(message);
        made.informativeText = std::move(informative);
        made.buttons = {"OK"};
        return made;
    };
    const std::vector<Case> cases {
        {"success", std::nullopt, std::nullopt, std::nullopt},
        {"cannot run", unreadable, std::nullopt,
            alert("The script \u201CReport.js\u201D failed.", "The file is not a script.")},
        {"script error", std::nullopt, raised, alert("The script \u201CReport\u201D failed.", "Disk full")},
        {"plain error", std::nullopt, unexplained,
            alert("The script \u201CReport\u201D failed.", "The script raised an error.")},
        {"cancelled", std::nullopt, cancelled, std::nullopt},
    };
    for (const auto& test : cases) {
        // A presenter for each case keeps the count at one alert instead of adding up over the
        // loop.
        platform::HeadlessAlertPresenter fresh;
        auto made = services();
        made.alerts = &fresh;
        ScriptsMenuController local(made);
        runner->preparation = test.preparation;
        runner->outcome = test.outcome;
        // The outer optional tells whether the completion was called, the inner one whether it was
        // given a failure. Success is therefore a value that holds an empty optional.
        std::optional<std::optional<ScriptFailure>> reported;
        local.run(scripts / "Report.js", [&](std::optional<ScriptFailure> failure) { reported = failure; });
        queue->runUntilIdle();
        ASSERT_TRUE(reported.has_value()) << test.what;
        // A failure to prepare hides any outcome. The cancelled case is still reported here,
        // though it shows no alert.
        EXPECT_EQ(*reported, test.preparation ? test.preparation : test.outcome) << test.what;
        if (test.alert) {
            ASSERT_EQ(fresh.presented().size(), 1u) << test.what;
            EXPECT_EQ(fresh.presented().front(), *test.alert) << test.what;
        } else {
            EXPECT_TRUE(fresh.presented().empty()) << test.what;
        }
    }
}

TEST_F(ScriptsMenuControllerTest, ChoosingAnItemRunsItsScriptAndTheFolderIsMadeToBeOpened)
{
    touch(scripts / "Run.js");
    auto item = controller.makeMenuBarItem();
    auto& chosen = *item->submenu()->items().front();
    ASSERT_TRUE(controller.performAction(chosen.action(), &chosen));
    queue->runUntilIdle();
    EXPECT_EQ(runner->ran, std::vector<fs::path> {scripts / "Run.js"});

    // The item carries a string where a path is expected, so the action must neither throw nor
    // start a run; the count stays at 1.
    platform::MenuItem stray("Stray", ScriptsMenuController::runScriptAction);
    stray.setRepresentedObject(std::string("not a path"));
    controller.performAction(stray.action(), &stray);
    EXPECT_EQ(runner->ran.size(), 1u);

    // Neither this folder nor its parent exists, so both have to be made before the folder is
    // handed to the opener.
    scripts = temporary / "Fresh" / "scripts";
    controller.openScriptsFolder();
    EXPECT_TRUE(fs::is_directory(scripts));
    EXPECT_EQ(opened, std::vector<fs::path> {scripts});
    EXPECT_TRUE(alerts.presented().empty());
}

TEST_F(ScriptsMenuControllerTest, AFolderThatCannotBeMadeIsExplained)
{
    // A plain file stands where a parent folder is needed, so making the folder fails whatever
    // rights the user has.
    touch(temporary / "file");
    scripts = temporary / "file" / "scripts";
    controller.openScriptsFolder();
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(alerts.presented().size(), 1u);
    EXPECT_EQ(alerts.presented().front().messageText, "The Scripts folder doesn\u2019t exist yet.");
    EXPECT_NE(alerts.presented().front().informativeText.find((temporary / "file" / "scripts").string()),
        std::string::npos);
}

} // namespace
} // namespace OrvaneAppKit
