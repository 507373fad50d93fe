/*
 * Runs a DocumentController end to end on real files in a temporary folder, with a hand-driven
 * main queue and scripted alerts and file panels in place of a user. A tiny one-string document
 * supplies the model and records what the controller tells it. The tests set up files behind the
 * controller's back, script the answers, issue a command, then advance the queue so that delayed
 * autosaves fire. Results are read back from disk, from the document and from the list of alerts.
 * An answer has to be scripted before the command that will ask for it.
 */
#include "support/TemporaryDirectory.h"

#include "platform/foundation/ManualMainQueue.h"
#include "platform/foundation/SaveSiblings.h"
#include "platform/ui/DocumentController.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

// A document whose whole model is one text, kept as data.json.
class TextDocument final : public Document {
public:
    // Both failures throw before text is assigned, so a failed read leaves the document's earlier
    // text as it was. The controller tests rely on such a throw being turned into an alert.
    void readFromPackage(const FileWrapper& package) override
    {
        const FileWrapper* data = package.child("data.json");
        if (!data || !data->isRegularFile())
            throw std::runtime_error("no data.json");
        std::string read(stringView(*data->regularFileContents()));
        // The word "corrupt" is a switch for the tests: the package is well formed and data.json
        // exists, yet the model refuses it. That reaches a different failure from a file that is
        // no package at all.
        if (read == "corrupt")
            throw std::runtime_error("unreadable model");
        text = std::move(read);
    }
    FileWrapper packageForSaving() const override
    {
        FileWrapper package = FileWrapper::directory();
        package.setChild("data.json", FileWrapper::regularFile(dataFromString(text)));
        return package;
    }
    // Undo calls edit again with the earlier text, and that call registers the opposite step,
    // which is what makes redo work. Going from "" to "one", undo runs edit(""), which in turn
    // registers edit("one").
    void edit(std::string newText)
    {
        // The old text is copied into the closure here, before the next line moves the new text
        // over it. Registered after the assignment, undo would put back the text it was meant to
        // remove.
        undoManager().registerUndo(this, [this, old = text] { edit(old); });
        text = std::move(newText);
    }
    // Keeps the file name without its folder, so that expected lists can be written as plain names
    // although each test runs in a temporary folder.
    void willSave(const std::filesystem::path& path, SaveOperation operation) override
    {
        saves.emplace_back(path.filename().string(), operation);
    }
    void fileURLDidChange() override { ++fileChanges; }
    void makeWindowControllers() override { ++windows; }
    // The count is kept outside the document because a test reads it after the close, when the
    // document itself may no longer exist.
    void willClose() override
    {
        if (closes)
            ++*closes;
    }

    std::string text;
    std::vector<std::pair<std::string, SaveOperation>> saves;
    int fileChanges = 0;
    int windows = 0;
    // Null means that nobody counts closes. A test that sets it must keep the counter alive until
    // the document has closed.
    int* closes = nullptr;
};

// The controller is declared last, so it is constructed after the defaults, alerts and panels
// passed to it and destroyed before them. A test that needs a second session builds another
// controller from the same members and the same state folder.
class DocumentControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The queue that was installed before is kept so that TearDown can put it back; otherwise
        // later tests in the process would go on using this fixture's queue.
        m_previous = MainQueue::install(queue);
        // Put-aside versions and untitled autosaves go under the temporary folder, so a test
        // starts with none. Another controller given the same path finds what this one left there.
        controller.setStateFolder(folder / "state");
        controller.setAutosaveWriteRunner(writeRunner());
    }
    void TearDown() override { MainQueue::install(m_previous); }

    // The cast is unchecked. It holds because the factories handed to the controllers in these
    // tests make a TextDocument and nothing else.
    TextDocument& text(Document& document) { return static_cast<TextDocument&>(document); }
    // One edit as one event turn, as the user makes it.
    void edit(Document& document, std::string newText)
    {
        // The document is captured by reference, which works because the next line runs the block
        // before this method returns. The queue's clock is not advanced, so an autosave that is
        // still waiting for its delay stays waiting.
        queue->async([&, newText] { text(document).edit(newText); });
        queue->runUntilIdle();
    }
    // Writes straight through the container without telling the controller. The tests use it both
    // to prepare a file and to play another program that changes a file while it is open.
    void writeDocument(const std::filesystem::path& path, std::string_view contents)
    {
        TextDocument document;
        document.text = std::string(contents);
        DocumentContainer::write(document.packageForSaving(), path, DocumentContainer::Format::singleFile);
    }
    // Compares by meaning: the container is unpacked and the model read, so it serves single files
    // and folder packages alike. It throws if the file is missing or its text is "corrupt".
    std::string onDisk(const std::filesystem::path& path)
    {
        TextDocument document;
        document.readFromPackage(DocumentContainer::read(path).package);
        return document.text;
    }
    // Compares the file exactly. A file written anew with the same text could pass onDisk, so
    // tests that expect the last save itself to be back compare bytes instead.
    static std::string bytes(const std::filesystem::path& path)
    {
        std::ifstream stream(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }
    // Needs at least one alert to have been presented, since back() on an empty list is undefined.
    const Alert& lastAlert() { return alerts.presented().back(); }
    // Autosaves are packed and written as soon as they are handed over, unless the test holds them
    // to run later, as a busy worker would.
    BackgroundDocumentWrite::Runner writeRunner()
    {
        // holdWrites is looked at when a job is handed over, not when the runner is made. A test
        // can therefore switch between immediate and held writes halfway through, with the same
        // controller.
        return [this](BackgroundDocumentWrite::Job job) {
            if (holdWrites)
                heldWrites.push_back(std::move(job));
            else
                job();
        };
    }
    // The held writes run, as the worker finally gets to them, and hand back on the main queue.
    void runHeldWrites()
    {
        // The list is emptied before the first job runs. A job handed over during the loop goes
        // into the fresh list and waits for the next call, instead of growing the vector being
        // walked.
        for (auto& job : std::exchange(heldWrites, {}))
            job();
        // Without this turn of the queue the results would still be waiting there, and the
        // controller would not yet know that its writes had ended.
        queue->runUntilIdle();
    }

    bool holdWrites = false;
    std::vector<BackgroundDocumentWrite::Job> heldWrites;

    // Time stands still until a test calls advance, so autosave delays can be checked to the exact
    // unit without sleeping.
    std::shared_ptr<ManualMainQueue> queue = std::make_shared<ManualMainQueue>();
    std::shared_ptr<MainQueue> m_previous;
    OrvaneTestSupport::TemporaryDirectory folder;
    UserDefaults defaults {folder / "defaults.json"};
    HeadlessAlertPresenter alerts;
    HeadlessFilePanelPresenter panels;
    DocumentController controller {[] { return std::make_unique<TextDocument>(); }, defaults, alerts, panels};
};

TEST_F(DocumentControllerTest, UntitledDocumentsTakeTheFirstFreeNumber)
{
    Document& first = controller.newDocument();
    Document& second = controller.newDocument();
    controller.newDocument();
    EXPECT_EQ(first.displayName(), "Untitled");
    EXPECT_EQ(second.displayName(), "Untitled 2");
    EXPECT_EQ(controller.documents()[2]->displayName(), "Untitled 3");
    // Names 1, 2 and 3 are taken and the middle one is freed, so the next document is "Untitled 2"
    // rather than "Untitled 4". The document was not edited, so closing it asks nothing.
    controller.closeDocument(second);
    EXPECT_EQ(controller.newDocument().displayName(), "Untitled 2");
}

TEST_F(DocumentControllerTest, FileNewAndOpenShowTheirDocumentOnce)
{
    // Commands are sent by name, the way a menu item would send them. The window has to come from
    // the command itself, as the test makes none.
    ASSERT_TRUE(controller.performAction("newDocument:", nullptr));
    ASSERT_EQ(controller.documents().size(), 1u);
    EXPECT_EQ(text(*controller.documents().back()).windows, 1) << "File > New made no window";

    const auto file = folder / "Shown.orv";
    writeDocument(file, "shown");
    panels.script(file);
    ASSERT_TRUE(controller.performAction("openDocument:", nullptr));
    ASSERT_EQ(controller.documents().size(), 2u);
    EXPECT_EQ(text(*controller.documents().back()).windows, 1) << "File > Open made no window";
    // Chosen again, the open document keeps its one window.
    panels.script(file);
    ASSERT_TRUE(controller.performAction("openDocument:", nullptr));
    // Still two documents, the untitled one and Shown.orv: the second choice of the same file
    // finds the open document instead of reading the file again.
    ASSERT_EQ(controller.documents().size(), 2u);
    EXPECT_EQ(text(*controller.documents().back()).windows, 1);
}

TEST_F(DocumentControllerTest, TheEditedStateFollowsTheUndoHistory)
{
    Document& document = controller.newDocument();
    // Collects each notification in order, so a repeated or missing one shows up as well as a
    // wrong final state.
    std::vector<bool> flips;
    auto subscription = document.editedChanges().subscribe([&](bool edited) { flips.push_back(edited); });
    edit(document, "one");
    EXPECT_TRUE(document.isDocumentEdited());
    document.undoManager().undo();
    EXPECT_FALSE(document.isDocumentEdited()) << "back at the saved state";
    document.undoManager().redo();
    EXPECT_TRUE(document.isDocumentEdited());

    // Saving moves the clean point in the undo history. Until now the empty text was clean; from
    // here "one" is, so the undo that earlier cleared the edited state now sets it.
    panels.script(folder / "Doc.orv");
    controller.saveDocument(document);
    EXPECT_FALSE(document.isDocumentEdited());
    document.undoManager().undo();
    EXPECT_TRUE(document.isDocumentEdited()) << "undone past the save";
    // The five entries are the first edit, the undo, the redo, the save and the undo past the
    // save. One extra notification for an unchanged state would make the lists differ.
    EXPECT_EQ(flips, (std::vector<bool> {true, false, true, false, true}));
}

TEST_F(DocumentControllerTest, SavingAnUntitledDocumentAsksForAPlaceAndReopensTheSame)
{
    Document& document = controller.newDocument();
    edit(document, "hello");
    panels.script(folder / "Greeting.orv");
    bool saved = false;
    controller.saveDocument(document, [&](bool result) { saved = result; });
    EXPECT_TRUE(saved);
    // The suggestion is the display name plus the extension, taken before the document has a file.
    // After the save the name comes from the chosen file.
    EXPECT_EQ(panels.suggestedNames().back(), "Untitled.orv");
    EXPECT_EQ(document.displayName(), "Greeting");
    EXPECT_EQ(onDisk(folder / "Greeting.orv"), "hello");
    // The extra "." spells the same file differently, so comparing raw path strings would open a
    // second document here. The returned pointer shows that the first one was found.
    EXPECT_EQ(controller.openDocument(folder / "." / "Greeting.orv"), &document) << "already open";

    // Another session of the program reads what was saved, and knows it as recent.
    UserDefaults laterDefaults(folder / "defaults.json");
    // The second session gets its own UserDefaults object on the same file, so it can know the
    // recent document only from what the first session had written to disk.
    DocumentController later([] { return std::make_unique<TextDocument>(); }, laterDefaults, alerts, panels);
    later.setStateFolder(folder / "state");
    // Compared with the document's own fileURL instead of the path built by the test, because the
    // controller may keep a normalised form of it.
    EXPECT_EQ(later.recentDocumentURLs(), (std::vector<std::filesystem::path> {*document.fileURL()}));
    Document* reopened = later.openDocument(folder / "Greeting.orv");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(text(*reopened).text, "hello");
    EXPECT_FALSE(reopened->isDocumentEdited());
}

TEST_F(DocumentControllerTest, AFailedOpenShowsWhyAndChangesNothing)
{
    Document& open = controller.newDocument();
    writeDocument(folder / "Good.orv", "good");
    // One successful open first, so the recent list is not empty and a failure that cleared it or
    // added to it would be noticed.
    controller.openDocument(folder / "Good.orv");
    const auto recentBefore = controller.recentDocumentURLs();
    writeDocument(folder / "Corrupt.orv", "corrupt");
    std::ofstream(folder / "Junk.orv") << "junk";

    // Corrupt.orv is a valid container whose model refuses its text, while Junk.orv is no
    // container at all. Both must end in the same message; a file that does not exist gets its
    // own.
    const std::vector<std::pair<std::string, std::string>> cases {
        {"Corrupt.orv",
            "Couldn\u2019t open \u201CCorrupt.orv\u201D: it isn\u2019t an Orvane document or it is damaged."},
        {"Junk.orv",
            "Couldn\u2019t open \u201CJunk.orv\u201D: it isn\u2019t an Orvane document or it is damaged."},
        {"Missing.orv", "Couldn\u2019t open \u201CMissing.orv\u201D: the file doesn\u2019t exist."},
    };
    for (const auto& [name, message] : cases) {
        EXPECT_EQ(controller.openDocument(folder / name), nullptr);
        EXPECT_EQ(lastAlert().messageText, message);
        // The two are the untitled document and Good.orv. A failed open must not leave a half-made
        // document in the list.
        EXPECT_EQ(controller.documents().size(), 2u);
        EXPECT_EQ(controller.recentDocumentURLs(), recentBefore);
    }
    // The empty untitled document keeps its place: neither the successful open nor the failed ones
    // replaced it.
    EXPECT_EQ(controller.documents()[0].get(), &open);
}

TEST_F(DocumentControllerTest, OpeningADocumentAnInterruptedSaveLeftMissingSaysItWasPutBack)
{
    const auto path = folder / "Doc.orv";
    writeDocument(path, "finished");
    // Imitates a save stopped after the new version was fully written but before it got its real
    // name: Doc.orv is gone and its content sits under the sibling name. An open that checked only
    // for Doc.orv would report a missing file.
    std::filesystem::rename(path, SaveSiblings(path).path(SaveSibling::Kind::finished));

    Document* document = controller.openDocument(path);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(text(*document).text, "finished");
    EXPECT_EQ(document->fileURL(), path);
    // The document did open, so this is a notice and not the failure alert that a missing file
    // would bring.
    EXPECT_EQ(lastAlert().style, Alert::Style::informational);
    EXPECT_EQ(lastAlert().messageText,
        "\u201CDoc.orv\u201D was missing after a save was interrupted; the version that save had finished "
        "writing was put back.");
}

TEST_F(DocumentControllerTest, ClosingAnEditedDocumentAsksFirst)
{
    writeDocument(folder / "Doc.orv", "old");
    Document* document = controller.openDocument(folder / "Doc.orv");
    ASSERT_NE(document, nullptr);
    edit(*document, "new");

    // The numbers are positions in the button list checked below: 0 is Save, 1 is Cancel and 2 is
    // Don't Save.
    alerts.script({.button = 1});
    // Starts as the opposite of the expected result, so that a callback that is not called fails
    // the test too.
    bool closed = true;
    controller.closeDocument(*document, [&](bool result) { closed = result; });
    EXPECT_FALSE(closed) << "cancelled";
    EXPECT_EQ(
        lastAlert().messageText, "Do you want to save the changes made to the document \u201CDoc\u201D?");
    EXPECT_EQ(lastAlert().informativeText, "Your changes will be lost if you don\u2019t save them.");
    EXPECT_EQ(lastAlert().buttons, (std::vector<std::string> {"Save", "Cancel", "Don\u2019t Save"}));
    ASSERT_EQ(controller.documents().size(), 1u);

    alerts.script({.button = 0});
    controller.closeDocument(*document, [&](bool result) { closed = result; });
    EXPECT_TRUE(closed);
    EXPECT_EQ(onDisk(folder / "Doc.orv"), "new");
    EXPECT_TRUE(controller.documents().empty());

    // The pointer from before belongs to a document that has been closed, so it is replaced before
    // any further use.
    document = controller.openDocument(folder / "Doc.orv");
    edit(*document, "discarded");
    // The queue's clock is not advanced after the edit, so no autosave has touched the file and
    // Don't Save has nothing to put back. The case where it has is covered in the revert test
    // below.
    alerts.script({.button = 2});
    controller.closeDocument(*document);
    EXPECT_TRUE(controller.documents().empty());
    EXPECT_EQ(onDisk(folder / "Doc.orv"), "new");
}

TEST_F(DocumentControllerTest, AFailedSaveShowsWhyAndKeepsTheChanges)
{
    Document& document = controller.newDocument();
    edit(document, "text");
    // The folder "gone" is not created by the test, so the panel gives a place that cannot be
    // written to.
    panels.script(folder / "gone" / "Doc.orv");
    bool saved = true;
    controller.saveDocument(document, [&](bool result) { saved = result; });
    EXPECT_FALSE(saved);
    EXPECT_EQ(
        lastAlert().messageText, "Couldn\u2019t save \u201CDoc.orv\u201D: the folder doesn\u2019t exist.");
    EXPECT_TRUE(document.isDocumentEdited());
    // A failed first save must not leave the document claiming the file it could not write; it
    // stays untitled and edited.
    EXPECT_FALSE(document.fileURL());

    // And a close whose save fails does not close.
    alerts.script({.button = 0});
    // Closing an untitled document with Save goes from the question to the save panel and then to
    // the write, so the panel needs an answer of its own. The failed write at the end of that
    // chain stops the close.
    panels.script(folder / "gone" / "Doc.orv");
    controller.closeDocument(document);
    EXPECT_EQ(controller.documents().size(), 1u);
}

TEST_F(DocumentControllerTest, AutosaveWritesInPlaceAfterTheDelayAndKeepsTheLastSaveAside)
{
    writeDocument(folder / "Doc.orv", "old");
    const std::string saved = bytes(folder / "Doc.orv");
    Document* document = controller.openDocument(folder / "Doc.orv");
    controller.setAutosaveDelay(10);
    edit(*document, "one");
    // The first edit starts the delay at 0 and the second comes at 5. The write happens at 10,
    // only 5 after the second edit, so later edits do not restart the delay, and the text written
    // is the one held at that moment.
    queue->advance(5);
    edit(*document, "two");
    EXPECT_EQ(onDisk(folder / "Doc.orv"), "old");
    queue->advance(5);
    EXPECT_EQ(onDisk(folder / "Doc.orv"), "two");
    EXPECT_TRUE(document->isDocumentEdited()) << "an autosave is not a save";
    EXPECT_TRUE(controller.versionStore().hasSavedVersion(*document->fileURL()));

    // Later edits are autosaved too, and the version put aside stays the last save.
    edit(*document, "three");
    queue->advance(10);
    EXPECT_EQ(onDisk(folder / "Doc.orv"), "three");
    bool ok = false;
    controller.saveDocument(*document, [&](bool result) { ok = result; });
    EXPECT_TRUE(ok);
    EXPECT_FALSE(document->isDocumentEdited());
    // A real save becomes the new version to go back to, so the one put aside is dropped.
    EXPECT_FALSE(controller.versionStore().hasSavedVersion(*document->fileURL()));
    EXPECT_NE(bytes(folder / "Doc.orv"), saved);
    EXPECT_TRUE(alerts.presented().empty());
}

TEST_F(DocumentControllerTest, RevertAndDontSavePutTheFileBackAsItWasLastSaved)
{
    writeDocument(folder / "Doc.orv", "saved");
    const std::string saved = bytes(folder / "Doc.orv");
    Document* document = controller.openDocument(folder / "Doc.orv");
    edit(*document, "autosaved");
    queue->advance(controller.autosaveDelay());
    ASSERT_EQ(onDisk(folder / "Doc.orv"), "autosaved");

    // Called directly, the revert asks nothing; the question belongs to the revertDocumentToSaved:
    // command. The alert count at the end of the test depends on this.
    EXPECT_TRUE(controller.revertDocument(*document));
    EXPECT_EQ(text(*document).text, "saved");
    EXPECT_EQ(bytes(folder / "Doc.orv"), saved);
    EXPECT_FALSE(document->isDocumentEdited());

    edit(*document, "autosaved again");
    queue->advance(controller.autosaveDelay());
    // By now the file itself holds "autosaved again", so discarding the changes means writing to
    // disk, not just dropping the document.
    alerts.script({.button = 2});
    controller.closeDocument(*document);
    EXPECT_TRUE(controller.documents().empty());
    EXPECT_EQ(bytes(folder / "Doc.orv"), saved) << "Don't Save";

    // Undone back to the save, the next autosave makes the file that save again.
    document = controller.openDocument(folder / "Doc.orv");
    edit(*document, "undone");
    queue->advance(controller.autosaveDelay());
    // The undo brings the text back to the save while the file still holds "undone". Being
    // unedited is therefore no reason to skip the next autosave: the file has to be brought back
    // as well.
    document->undoManager().undo();
    queue->advance(controller.autosaveDelay());
    EXPECT_EQ(bytes(folder / "Doc.orv"), saved);

    // Saved elsewhere, the edits leave the file they came from as it was last saved.
    edit(*document, "moved");
    queue->advance(controller.autosaveDelay());
    panels.script(folder / "Elsewhere.orv");
    controller.saveDocumentAs(*document);
    // Once the document belongs to Elsewhere.orv, the old file would otherwise be left with
    // autosaved text that nobody chose to save there.
    EXPECT_EQ(bytes(folder / "Doc.orv"), saved);
    EXPECT_EQ(onDisk(folder / "Elsewhere.orv"), "moved");
    EXPECT_TRUE(alerts.presented().size() == 1) << "only the close question";
}

TEST_F(DocumentControllerTest, ADuplicateIsAnEditedUntitledCopyOfWhatTheDocumentHoldsNow)
{
    writeDocument(folder / "Doc.orv", "saved");
    Document* original = controller.openDocument(folder / "Doc.orv");
    edit(*original, "unsaved edit");
    Document* copy = controller.duplicateDocument(*original);
    ASSERT_TRUE(copy);
    // The copy is made from the document in memory, not from its file, which still holds "saved"
    // because no autosave has run.
    EXPECT_EQ(text(*copy).text, "unsaved edit");
    EXPECT_EQ(copy->displayName(), "Doc copy");
    EXPECT_FALSE(copy->fileURL());
    EXPECT_TRUE(copy->isDocumentEdited()) << "closing it must ask before its contents are lost";
    EXPECT_EQ(controller.documents().size(), 2u);
    EXPECT_EQ(onDisk(folder / "Doc.orv"), "saved") << "the original's file is untouched";
    EXPECT_EQ(controller.newDocument().displayName(), "Untitled") << "a copy takes no untitled number";

    // Contents that cannot be read back make no document and say why.
    edit(*original, "corrupt");
    EXPECT_FALSE(controller.duplicateDocument(*original));
    EXPECT_EQ(controller.documents().size(), 3u);
    ASSERT_EQ(alerts.presented().size(), 1u);
}

TEST_F(DocumentControllerTest, MovingADocumentMovesItsFileAndKeepsItsEdits)
{
    writeDocument(folder / "Doc.orv", "saved");
    const std::string saved = bytes(folder / "Doc.orv");
    Document* document = controller.openDocument(folder / "Doc.orv");
    edit(*document, "autosaved");
    queue->advance(controller.autosaveDelay());
    ASSERT_EQ(onDisk(folder / "Doc.orv"), "autosaved");

    std::filesystem::create_directories(folder / "Moved");
    panels.script(folder / "Moved" / "Renamed.orv");
    bool moved = false;
    controller.moveDocument(*document, [&](bool result) { moved = result; });
    ASSERT_TRUE(moved);
    EXPECT_FALSE(std::filesystem::exists(folder / "Doc.orv"));
    EXPECT_EQ(document->fileURL(), std::filesystem::weakly_canonical(folder / "Moved" / "Renamed.orv"));
    EXPECT_EQ(document->displayName(), "Renamed");
    // The file held "autosaved" a moment ago. The move puts the last save back into it, and the
    // newer text lives on in the document, which is why it stays edited.
    EXPECT_EQ(bytes(folder / "Moved" / "Renamed.orv"), saved) << "the file moves as last saved";
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_EQ(text(*document).text, "autosaved");
    EXPECT_EQ(controller.recentDocumentURLs().front(), *document->fileURL());
    // Moving gives the file a new place and old contents. The controller must count both as its
    // own doing, or the next save would ask about a change by another application.
    EXPECT_FALSE(controller.fileChangedElsewhere(*document));

    // The edits are autosaved again at the new place, and undo still reaches back before the move.
    queue->advance(controller.autosaveDelay());
    EXPECT_EQ(onDisk(folder / "Moved" / "Renamed.orv"), "autosaved");
    document->undoManager().undo();
    EXPECT_EQ(text(*document).text, "saved");

    // Onto the file of another open document: refused, nothing moves.
    writeDocument(folder / "Other.orv", "other");
    controller.openDocument(folder / "Other.orv");
    // This form takes the destination directly and returns the result, with no panel. Going ahead
    // would destroy Other.orv and leave two documents on one file.
    EXPECT_FALSE(controller.moveDocument(*document, folder / "Other.orv"));
    EXPECT_EQ(onDisk(folder / "Other.orv"), "other");
    EXPECT_TRUE(std::filesystem::exists(folder / "Moved" / "Renamed.orv"));
    ASSERT_FALSE(alerts.presented().empty());

    // Into a folder that is not there: the error is shown and the document stays put.
    const auto before = *document->fileURL();
    EXPECT_FALSE(controller.moveDocument(*document, folder / "Missing" / "Doc.orv"));
    EXPECT_EQ(document->fileURL(), before);
    EXPECT_TRUE(std::filesystem::exists(before));

    // An untitled document has no file to move.
    Document& untitled = controller.newDocument();
    EXPECT_FALSE(controller.moveDocument(untitled, folder / "Untitled.orv"));
}

TEST_F(DocumentControllerTest, AnAutosavedFileLeftByACrashOpensEditedWithItsSaveToGoBackTo)
{
    writeDocument(folder / "Doc.orv", "saved");
    const std::string saved = bytes(folder / "Doc.orv");
    // Left alive, with its document still open, while the second controller opens the same file,
    // so no orderly shutdown can tidy the state folder first. That is how a crash leaves things.
    auto crashed = std::make_unique<DocumentController>(
        [] { return std::make_unique<TextDocument>(); }, defaults, alerts, panels);
    crashed->setStateFolder(folder / "state");
    crashed->setAutosaveWriteRunner(writeRunner());
    Document* document = crashed->openDocument(folder / "Doc.orv");
    edit(*document, "autosaved");
    queue->advance(crashed->autosaveDelay());

    Document* reopened = controller.openDocument(folder / "Doc.orv");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(text(*reopened).text, "autosaved");
    // The file's contents are recognised as an autosave and not a save, so the document opens
    // edited and the put-aside version is still there for the revert.
    EXPECT_TRUE(reopened->isDocumentEdited());
    EXPECT_TRUE(controller.revertDocument(*reopened));
    EXPECT_EQ(bytes(folder / "Doc.orv"), saved);
    controller.closeDocument(*reopened);

    // A file changed after that autosave makes the version put aside stale: it is forgotten.
    crashed = std::make_unique<DocumentController>(
        [] { return std::make_unique<TextDocument>(); }, defaults, alerts, panels);
    crashed->setStateFolder(folder / "state");
    crashed->setAutosaveWriteRunner(writeRunner());
    document = crashed->openDocument(folder / "Doc.orv");
    edit(*document, "autosaved");
    queue->advance(crashed->autosaveDelay());
    // The file no longer matches what the autosave wrote. Going back to the put-aside version now
    // would wipe out the other program's work, so the new contents count as the saved state.
    writeDocument(folder / "Doc.orv", "changed by someone else");
    reopened = controller.openDocument(folder / "Doc.orv");
    EXPECT_FALSE(reopened->isDocumentEdited());
    EXPECT_FALSE(controller.versionStore().hasSavedVersion(*reopened->fileURL()));
}

TEST_F(DocumentControllerTest, UntitledDocumentsAutosaveIntoTheStoreAndComeBackAfterACrash)
{
    auto crashed = std::make_unique<DocumentController>(
        [] { return std::make_unique<TextDocument>(); }, defaults, alerts, panels);
    crashed->setStateFolder(folder / "state");
    crashed->setAutosaveWriteRunner(writeRunner());
    Document& draft = crashed->newDocument();
    Document& kept = crashed->newDocument();
    Document& empty = crashed->newDocument();
    edit(draft, "draft");
    edit(kept, "kept");
    edit(empty, "gone");
    // Edited and then undone, this document has nothing to lose, which is why three untitled
    // documents leave two autosaves.
    empty.undoManager().undo();
    queue->advance(crashed->autosaveDelay());
    EXPECT_FALSE(draft.fileURL());
    EXPECT_EQ(crashed->versionStore().untitledAutosaves().size(), 2u) << "an unedited one is not kept";

    // A damaged autosave is set aside and reported, not offered again.
    std::ofstream(folder / "state" / "untitled" / "Z.orv") << "not a document";
    // The damaged file is dated an hour ahead, so its place by date among the real autosaves does
    // not depend on how quickly the test ran.
    std::filesystem::last_write_time(folder / "state" / "untitled" / "Z.orv",
        std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
    // Takes the plain name "Untitled" in the new session, so the first recovered draft has to
    // become "Untitled 2": numbers are given out afresh and not restored.
    controller.newDocument();
    const auto reopened = controller.reopenUntitledAutosaves();
    ASSERT_EQ(reopened.size(), 2u);
    EXPECT_EQ(text(*reopened[0]).text, "draft");
    EXPECT_EQ(text(*reopened[1]).text, "kept");
    EXPECT_EQ(reopened[0]->displayName(), "Untitled 2");
    EXPECT_TRUE(reopened[0]->isDocumentEdited());
    EXPECT_FALSE(reopened[0]->fileURL());
    ASSERT_EQ(alerts.presented().size(), 1u);
    // Under the changed name it no longer counts as an autosave, so the next launch will not
    // stumble over it again.
    EXPECT_TRUE(std::filesystem::exists(folder / "state" / "untitled" / "Z.orv.unreadable"));

    // Closed without saving, it is gone for good; saved, its autosave is no longer needed.
    alerts.script({.button = 2});
    controller.closeDocument(*reopened[0]);
    panels.script(folder / "Kept.orv");
    controller.saveDocument(*reopened[1]);
    // Both ways of finishing with a recovered draft must clear its autosave, or it would come back
    // at the next launch.
    EXPECT_TRUE(controller.versionStore().untitledAutosaves().empty());
    EXPECT_EQ(onDisk(folder / "Kept.orv"), "kept");
}

TEST_F(DocumentControllerTest, AFileChangedElsewhereIsNotWrittenOverWithoutAsking)
{
    writeDocument(folder / "Doc.orv", "saved");
    Document* document = controller.openDocument(folder / "Doc.orv");
    edit(*document, "mine");
    // Changes the open file without the controller, so what is on disk no longer matches what it
    // last read.
    writeDocument(folder / "Doc.orv", "theirs");
    EXPECT_TRUE(controller.fileChangedElsewhere(*document));

    // The buttons differ from those of the close question: 0 is Save Anyway, 1 is Revert and 2 is
    // Cancel.
    alerts.script({.button = 2});
    bool saved = true;
    controller.saveDocument(*document, [&](bool result) { saved = result; });
    EXPECT_FALSE(saved) << "cancelled";
    EXPECT_EQ(lastAlert().messageText,
        "The document \u201CDoc\u201D could not be saved because it was changed by another application.");
    EXPECT_EQ(lastAlert().buttons, (std::vector<std::string> {"Save Anyway", "Revert", "Cancel"}));
    EXPECT_EQ(onDisk(folder / "Doc.orv"), "theirs");
    EXPECT_TRUE(document->isDocumentEdited());

    alerts.script({.button = 0});
    controller.saveDocument(*document, [&](bool result) { saved = result; });
    EXPECT_TRUE(saved);
    EXPECT_EQ(onDisk(folder / "Doc.orv"), "mine");
    EXPECT_FALSE(controller.fileChangedElsewhere(*document)) << "our own write is known";

    // The autosave asks too, writes nothing, and waits for the answer.
    edit(*document, "mine again");
    writeDocument(folder / "Doc.orv", "theirs again");
    alerts.script({.button = 1});
    queue->advance(controller.autosaveDelay());
    // Three in all: the cancelled save, the save made anyway, and the one raised by the autosave.
    // Without the pause for an answer the autosave would have replaced "theirs again".
    EXPECT_EQ(alerts.presented().size(), 3u);
    EXPECT_EQ(text(*document).text, "theirs again") << "reverted to what the other program wrote";
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_EQ(onDisk(folder / "Doc.orv"), "theirs again");
}

TEST_F(DocumentControllerTest, RevertToSavedAsksFirstAndCancelKeepsTheChanges)
{
    writeDocument(folder / "Doc.orv", "saved");
    Document* document = controller.openDocument(folder / "Doc.orv");
    edit(*document, "edited");
    const std::size_t before = alerts.presented().size();

    struct Case {
        const char* answer;
        std::size_t button;
        std::string text;
        bool edited;
    };
    // The order matters: Cancel goes first and leaves the edit in place, so the Revert case still
    // has something to discard. The undo history must go together with the edit, since its steps
    // lead to text that was given up.
    for (const Case& each : {Case {"Cancel", 1, "edited", true}, Case {"Revert", 0, "saved", false}}) {
        alerts.script({.button = each.button});
        ASSERT_TRUE(document->performAction("revertDocumentToSaved:", nullptr));
        EXPECT_EQ(text(*document).text, each.text) << each.answer;
        EXPECT_EQ(document->isDocumentEdited(), each.edited) << each.answer;
        EXPECT_EQ(document->undoManager().canUndo(), each.edited) << each.answer;
    }
    ASSERT_EQ(alerts.presented().size(), before + 2) << "each revert asked";
    EXPECT_EQ(lastAlert().messageText, "Revert to the last saved version?");
    EXPECT_EQ(lastAlert().informativeText, "Your changes since then will be lost.");
    EXPECT_EQ(lastAlert().buttons, (std::vector<std::string> {"Revert", "Cancel"}));
}

TEST_F(DocumentControllerTest, EachFileCommandOfADocumentIsCarriedOutByItsController)
{
    struct Case {
        const char* action;
        // What the save panel answers, if it is asked.
        std::optional<std::string> chosen;
        // The save the document hears of, if any; its file afterwards; how many documents are open.
        std::optional<std::pair<std::string, Document::SaveOperation>> save;
        std::string file;
        std::size_t documents;
    };
    using Operation = Document::SaveOperation;
    // Save To writes Copy.orv but the document stays with Doc.orv, unlike Save As. Duplicate,
    // rename and move are not saves, so the document must hear of none.
    const Case cases[] = {
        {"saveDocument:", std::nullopt, std::pair {std::string("Doc.orv"), Operation::save}, "Doc.orv", 1},
        {"saveDocumentAs:", "As.orv", std::pair {std::string("As.orv"), Operation::saveAs}, "As.orv", 1},
        {"saveDocumentTo:", "Copy.orv", std::pair {std::string("Copy.orv"), Operation::saveTo}, "Doc.orv", 1},
        {"duplicateDocument:", std::nullopt, std::nullopt, "Doc.orv", 2},
        {"renameDocument:", "Renamed.orv", std::nullopt, "Renamed.orv", 1},
        {"moveDocument:", "Moved.orv", std::nullopt, "Moved.orv", 1},
        {"performClose:", std::nullopt, std::nullopt, "Doc.orv", 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.action);
        // Each case starts in an emptied folder, so files left by an earlier command cannot be
        // found or collide.
        std::filesystem::remove_all(folder / "each");
        std::filesystem::create_directories(folder / "each");
        writeDocument(folder / "each" / "Doc.orv", "saved");
        Document* document = controller.openDocument(folder / "each" / "Doc.orv");
        ASSERT_NE(document, nullptr);
        if (each.chosen)
            panels.script(folder / "each" / *each.chosen);
        // Opening might record something of its own, so the count is taken just before the command
        // and compared with the count after it.
        const auto savesBefore = text(*document).saves.size();
        ASSERT_TRUE(document->performAction(each.action, nullptr));
        queue->runUntilIdle();
        EXPECT_EQ(controller.documents().size(), each.documents);
        // The close has taken the document away, so the pointer must not be used below.
        if (each.documents == 0)
            continue;
        const auto& saves = text(*document).saves;
        if (each.save) {
            ASSERT_EQ(saves.size(), savesBefore + 1);
            EXPECT_EQ(saves.back(), *each.save);
        } else {
            EXPECT_EQ(saves.size(), savesBefore);
        }
        ASSERT_TRUE(document->fileURL());
        EXPECT_EQ(document->fileURL()->filename(), each.file);
        // A duplicate is edited; closing it without asking leaves the next case a clean start.
        for (std::size_t left = controller.documents().size(); left > 0; --left) {
            Document& open = *controller.documents().back();
            // Marked as unedited, the document closes without a question, so no alert needs an
            // answer here.
            open.updateChangeCount(Document::Change::cleared);
            controller.closeDocument(open);
        }
        queue->runUntilIdle();
        ASSERT_TRUE(controller.documents().empty());
    }
}

TEST_F(DocumentControllerTest, RevertAndSaveACopy)
{
    writeDocument(folder / "Doc.orv", "saved");
    Document* document = controller.openDocument(folder / "Doc.orv");
    edit(*document, "changed");

    // A copy is a side product: the document keeps its name, its file and its unsaved state. A
    // later revert still goes to "saved" in Doc.orv.
    EXPECT_TRUE(controller.saveCopy(*document, folder / "Copy.orv"));
    EXPECT_EQ(onDisk(folder / "Copy.orv"), "changed");
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_EQ(document->displayName(), "Doc");

    EXPECT_TRUE(controller.revertDocument(*document));
    EXPECT_EQ(text(*document).text, "saved");
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_FALSE(document->undoManager().canUndo());
}

TEST_F(DocumentControllerTest, FolderPackagesStayFolders)
{
    TextDocument source;
    source.text = "folder";
    // Writes the package as a real folder, without the container, so opening has to detect the
    // format from the disk.
    source.packageForSaving().write(folder / "Folder.orv");
    Document* document = controller.openDocument(folder / "Folder.orv");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->fileFormat(), DocumentContainer::Format::directory);
    edit(*document, "still a folder");
    // The format found at opening decides how the save is written; falling back to a single file
    // would replace the user's folder.
    controller.saveDocument(*document);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Folder.orv"));
    EXPECT_EQ(onDisk(folder / "Folder.orv"), "still a folder");
}

TEST_F(DocumentControllerTest, RecentDocumentsAreFewMostRecentFirstAndStillThere)
{
    std::vector<std::filesystem::path> paths;
    for (int i = 0; i < 12; ++i) {
        paths.push_back(folder / ("D" + std::to_string(i) + ".orv"));
        writeDocument(paths.back(), "x");
        controller.noteRecentDocument(paths.back());
    }
    controller.noteRecentDocument(paths[5]);
    std::filesystem::remove(paths[10]);
    const auto recent = controller.recentDocumentURLs();
    // Ten places are kept. After D0 to D11 the list runs from D11 down to D2; noting D5 again
    // moves it to the front without a second entry. D10 is then left out because its file is gone,
    // and D1 does not come back to fill the gap, leaving nine.
    EXPECT_EQ(recent,
        (std::vector<std::filesystem::path> {
            paths[5], paths[11], paths[9], paths[8], paths[7], paths[6], paths[4], paths[3], paths[2]}));
    controller.clearRecentDocuments();
    EXPECT_TRUE(controller.recentDocumentURLs().empty());
}

} // namespace
} // namespace platform

namespace platform {
namespace {

TEST_F(DocumentControllerTest, DocumentsHearHowTheyAreSavedWhenTheirFileChangesAndWhenTheyClose)
{
    using Operation = Document::SaveOperation;
    auto& document = text(controller.newDocument());
    panels.script(folder / "First.orv");
    controller.saveDocument(document);
    // The first save gives the document its file, which is one change. Saving again in place,
    // saving a copy and autosaving leave the file where it is, so the count stays at one to the
    // end.
    EXPECT_EQ(document.fileChanges, 1);
    controller.saveDocument(document);
    EXPECT_EQ(document.fileChanges, 1);
    panels.script(folder / "Copy.orv");
    controller.saveDocumentTo(document);
    edit(document, "changed");
    queue->advance(controller.autosaveDelay());
    // The first save of an untitled document is reported as saveAs although saveDocument was
    // called, since a place had to be chosen.
    EXPECT_EQ(document.saves,
        (std::vector<std::pair<std::string, Operation>> {{"First.orv", Operation::saveAs},
            {"First.orv", Operation::save}, {"Copy.orv", Operation::saveTo},
            {"First.orv", Operation::autosave}}));
    EXPECT_EQ(document.fileChanges, 1);

    int closes = 0;
    document.closes = &closes;
    controller.closeDocument(document);
    EXPECT_EQ(closes, 1);
}

} // namespace
} // namespace platform

namespace platform {
namespace {

// What may happen to a document while its autosave is still being written off the main thread;
// what is on disk once the late write and any autosave after it are done.
TEST_F(DocumentControllerTest, NothingDoneWhileAnAutosaveIsWrittenIsLostOrWrittenOverByIt)
{
    // The steps in meanwhile run while one autosave with the text "autosaved" is held back. The
    // remaining fields describe the end state, after the held write and any later autosave have
    // finished.
    struct Case {
        std::string name;
        std::function<void(const std::filesystem::path& place, Document* document)> meanwhile;
        // The files' contents at the end, by name; none where no file may be.
        std::map<std::string, std::optional<std::string>> files;
        // None when the document was closed.
        std::optional<bool> edited;
        std::optional<std::string> failure = {};
    };
    const std::vector<Case> cases {
        {"an edit is autosaved after the write", [&](auto&, Document* document) { edit(*document, "newer"); },
            {{"Doc.orv", "newer"}}, true},
        {"an edit whose delay passes first is autosaved after the write, not beside it",
            [&](auto&, Document* document) {
                edit(*document, "newer");
                queue->advance(controller.autosaveDelay());
                // The newer edit has waited its full delay, yet the list still holds one job. Two
                // writes of one file could finish in either order and leave the older text on
                // disk.
                EXPECT_EQ(heldWrites.size(), 1u) << "a second write of the same file";
            },
            {{"Doc.orv", "newer"}}, true},
        {"its own write is not a change made elsewhere",
            [&](auto&, Document* document) { EXPECT_FALSE(controller.fileChangedElsewhere(*document)); },
            {{"Doc.orv", "autosaved"}}, true},
        {"a save is written last",
            [&](auto&, Document* document) {
                // The held job carries the older text and runs after this save was asked for. The
                // final file must still be "newer", so the save cannot simply be overtaken by it.
                edit(*document, "newer");
                controller.saveDocument(*document);
            },
            {{"Doc.orv", "newer"}}, false},
        {"saved as in its own place, the save is written last",
            [&](auto& place, Document* document) {
                edit(*document, "newer");
                panels.script(place / "Doc.orv");
                controller.saveDocumentAs(*document);
            },
            {{"Doc.orv", "newer"}}, false},
        {"saved elsewhere, the file goes back to its save",
            [&](auto& place, Document* document) {
                // Two files have to come out right: the new place gets the newest text, and the
                // late write must not leave "autosaved" in the old one.
                edit(*document, "newer");
                panels.script(place / "Elsewhere.orv");
                controller.saveDocumentAs(*document);
            },
            {{"Doc.orv", "saved"}, {"Elsewhere.orv", "newer"}}, false},
        {"a revert reads the save",
            [&](auto&, Document* document) { EXPECT_TRUE(controller.revertDocument(*document)); },
            {{"Doc.orv", "saved"}}, false},
        {"closed without saving, the file is the save",
            [&](auto&, Document* document) {
                // The file still holds "saved" at this moment, but the held write would change it
                // after the document is gone, so closing has to deal with that write too.
                alerts.script({.button = 2});
                controller.closeDocument(*document);
            },
            {{"Doc.orv", "saved"}}, std::nullopt},
        {"closed with a save, the file is the newest",
            [&](auto&, Document* document) {
                edit(*document, "newer");
                alerts.script({.button = 0});
                controller.closeDocument(*document);
            },
            {{"Doc.orv", "newer"}}, std::nullopt},
        {"moved, the file moves as saved and is autosaved there",
            [&](auto& place, Document* document) {
                // Doc.orv must not reappear when the held write finally runs, although that write
                // was begun for the old place.
                EXPECT_TRUE(controller.moveDocument(*document, place / "Moved.orv"));
            },
            {{"Doc.orv", std::nullopt}, {"Moved.orv", "autosaved"}}, true},
        // The folder gone before the worker gets to the write: nothing is written anywhere.
        {"a failed write is shown and keeps the edits",
            [&](auto& place, Document*) { std::filesystem::remove_all(place); }, {{"Doc.orv", std::nullopt}},
            true,
            "Couldn\u2019t save \u201CDoc.orv\u201D: its file was moved, replaced or deleted while it was "
            "being "
            "saved."},
    };
    int number = 0;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case has its own numbered folder, so a late write from one case cannot touch the
        // files of another.
        const auto place = folder / std::to_string(++number);
        std::filesystem::create_directories(place);
        writeDocument(place / "Doc.orv", "saved");
        Document* document = controller.openDocument(place / "Doc.orv");
        ASSERT_NE(document, nullptr);
        const std::size_t alertsBefore = alerts.presented().size();
        holdWrites = true;
        edit(*document, "autosaved");
        queue->advance(controller.autosaveDelay());
        ASSERT_EQ(heldWrites.size(), 1u) << "no autosave was handed to the worker";
        // The delay has passed and the job exists, yet the file is unchanged: the work is in the
        // job and not in the main queue's turn.
        EXPECT_EQ(onDisk(place / "Doc.orv"), "saved") << "written on the main thread";

        each.meanwhile(place, document);
        runHeldWrites();
        // Holding ends before the clock moves again, so an autosave that was waiting behind the
        // held one is written at once and shows in the final files.
        holdWrites = false;
        queue->advance(controller.autosaveDelay());

        for (const auto& [name, contents] : each.files) {
            if (contents) {
                EXPECT_EQ(onDisk(place / name), *contents) << name;
            } else {
                EXPECT_FALSE(std::filesystem::exists(place / name)) << name;
            }
        }
        // Some cases close the document, which leaves the pointer unusable. Looking it up by the
        // places it may have ended in tells whether it is still open before the pointer is used.
        const bool open = controller.documentForURL(place / "Doc.orv")
            || controller.documentForURL(place / "Moved.orv")
            || controller.documentForURL(place / "Elsewhere.orv");
        EXPECT_EQ(open, each.edited.has_value());
        if (open && each.edited) {
            EXPECT_EQ(document->isDocumentEdited(), *each.edited);
        }
        // Only critical alerts from this case are gathered. The question asked on closing is an
        // ordinary part of two cases and must not count as a failure.
        std::vector<std::string> failures;
        for (std::size_t i = alertsBefore; i < alerts.presented().size(); ++i)
            if (alerts.presented()[i].style == Alert::Style::critical)
                failures.push_back(alerts.presented()[i].messageText);
        EXPECT_EQ(
            failures, each.failure ? std::vector<std::string> {*each.failure} : std::vector<std::string> {});
        if (open && !each.failure) {
            EXPECT_FALSE(controller.fileChangedElsewhere(*document))
                << "its own write taken for someone else's";
        }
        if (open) {
            // Answered only when the question will come, so no unused answer is left over for the
            // next case.
            if (document->isDocumentEdited())
                alerts.script({.button = 2});
            controller.closeDocument(*document);
        }
    }
}

TEST_F(DocumentControllerTest, AnAutosaveStillBeingWrittenIsFinishedBeforeItsDocumentOrControllerGoes)
{
    // The program quits: what was handed to the worker is on disk, and known to be the autosave.
    writeDocument(folder / "Doc.orv", "saved");
    auto quitting = std::make_unique<DocumentController>(
        [] { return std::make_unique<TextDocument>(); }, defaults, alerts, panels);
    quitting->setStateFolder(folder / "state");
    quitting->setAutosaveWriteRunner(writeRunner());
    holdWrites = true;
    Document* document = quitting->openDocument(folder / "Doc.orv");
    edit(*document, "autosaved");
    queue->advance(quitting->autosaveDelay());
    // The controller is destroyed while its write still sits in heldWrites. The job runs
    // afterwards, so it must not need the controller any more.
    quitting.reset();
    runHeldWrites();
    EXPECT_EQ(onDisk(folder / "Doc.orv"), "autosaved");
    Document* reopened = controller.openDocument(folder / "Doc.orv");
    ASSERT_NE(reopened, nullptr);
    // Finding the right text is not enough: unless the file is recorded as an autosave, it would
    // open as saved and the way back to "saved" would be lost.
    EXPECT_TRUE(reopened->isDocumentEdited()) << "the autosave's stamp was not kept";

    // An untitled document closed without saving leaves no autosave behind for the next launch.
    Document& draft = controller.newDocument();
    edit(draft, "draft");
    queue->advance(controller.autosaveDelay());
    // Writes are still being held from the first half. The earlier jobs were removed from the list
    // when they ran, so the single entry is the draft's.
    ASSERT_EQ(heldWrites.size(), 1u);
    alerts.script({.button = 2});
    controller.closeDocument(draft);
    // The job runs after the draft was discarded. Had it simply written its file, the next launch
    // would offer a draft the user had thrown away.
    runHeldWrites();
    EXPECT_TRUE(controller.versionStore().untitledAutosaves().empty());
    EXPECT_TRUE(alerts.presented().size() == 1) << "only the close question";
}

} // namespace
} // namespace platform
