// A save never writes, unasked, anywhere but into the file the document read or wrote last: a file
// moved, removed or turned into a link, or a folder moved away, replaced or swapped for a link,
// makes Save and autosave ask first, with choices that lose nothing, and write nothing until then.
#include "support/TemporaryDirectory.h"

#include "platform/foundation/ManualMainQueue.h"
#include "platform/ui/DocumentController.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

// A document whose whole model is one text, kept as data.json.
class OneTextDocument final : public Document {
public:
    void readFromPackage(const FileWrapper& package) override
    {
        const FileWrapper* data = package.child("data.json");
        if (!data || !data->isRegularFile())
            throw std::runtime_error("no data.json");
        text = std::string(stringView(*data->regularFileContents()));
    }
    FileWrapper packageForSaving() const override
    {
        FileWrapper package = FileWrapper::directory();
        package.setChild("data.json", FileWrapper::regularFile(dataFromString(text)));
        return package;
    }
    void edit(std::string newText)
    {
        undoManager().registerUndo(this, [this, old = text] { edit(old); });
        text = std::move(newText);
    }

    std::string text;
};

class DocumentFileMovedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = MainQueue::install(queue);
        controller.setStateFolder(folder / "state");
        controller.setAutosaveWriteRunner([this](BackgroundDocumentWrite::Job job) {
            if (holdWrites)
                heldWrites.push_back(std::move(job));
            else
                job();
        });
        fs::create_directories(folder / "docs");
        fs::create_directories(folder / "elsewhere");
        write(folder / "docs" / "D.orv", "saved");
    }
    void TearDown() override { MainQueue::install(m_previous); }

    void edit(Document& document, std::string newText)
    {
        queue->async([&, newText] { static_cast<OneTextDocument&>(document).edit(newText); });
        queue->runUntilIdle();
    }
    static void write(const fs::path& path, std::string_view contents)
    {
        OneTextDocument document;
        document.text = std::string(contents);
        DocumentContainer::write(document.packageForSaving(), path, DocumentContainer::Format::singleFile);
    }
    static std::string onDisk(const fs::path& path)
    {
        if (!fs::exists(path))
            return "(none)";
        OneTextDocument document;
        document.readFromPackage(DocumentContainer::read(path).package);
        return document.text;
    }
    bool save(Document& document)
    {
        bool saved = false;
        controller.saveDocument(document, [&](bool result) { saved = result; });
        return saved;
    }

    std::shared_ptr<ManualMainQueue> queue = std::make_shared<ManualMainQueue>();
    std::shared_ptr<MainQueue> m_previous;
    OrvaneTestSupport::TemporaryDirectory folder;
    UserDefaults defaults {folder / "defaults.json"};
    HeadlessAlertPresenter alerts;
    HeadlessFilePanelPresenter panels;
    DocumentController controller {
        [] { return std::make_unique<OneTextDocument>(); }, defaults, alerts, panels};
    bool holdWrites = false;
    std::vector<BackgroundDocumentWrite::Job> heldWrites;
};

// What happens to the file or its folder while the document is open, and where the original went.
struct FileChange {
    const char* what;
    std::function<void(const fs::path& root)> make;
    // Where the file the document read is now, if anywhere.
    const char* original;
};

const FileChange fileChanges[] = {
    {"its folder moved away and a link to another folder put in its place",
        [](const fs::path& root) {
            fs::rename(root / "docs", root / "docs-moved");
            fs::create_directory_symlink(root / "elsewhere", root / "docs");
        },
        "docs-moved/D.orv"},
    {"its folder moved away and another folder made in its place",
        [](const fs::path& root) {
            fs::rename(root / "docs", root / "docs-moved");
            fs::create_directory(root / "docs");
        },
        "docs-moved/D.orv"},
    {"its folder moved away", [](const fs::path& root) { fs::rename(root / "docs", root / "docs-moved"); },
        "docs-moved/D.orv"},
    {"the file moved within its folder",
        [](const fs::path& root) { fs::rename(root / "docs" / "D.orv", root / "docs" / "E.orv"); },
        "docs/E.orv"},
    {"the file deleted", [](const fs::path& root) { fs::remove(root / "docs" / "D.orv"); }, nullptr},
    {"the file replaced by a link to another",
        [](const fs::path& root) {
            fs::rename(root / "docs" / "D.orv", root / "docs" / "E.orv");
            fs::create_symlink(root / "docs" / "E.orv", root / "docs" / "D.orv");
        },
        "docs/E.orv"},
};

TEST_F(DocumentFileMovedTest, SaveAsksAndWritesNothingUntilAnswered)
{
    for (const auto& change : fileChanges) {
        SCOPED_TRACE(change.what);
        fs::remove_all(folder / "docs");
        fs::remove_all(folder / "docs-moved");
        fs::remove_all(folder / "elsewhere");
        fs::create_directories(folder / "docs");
        fs::create_directories(folder / "elsewhere");
        write(folder / "docs" / "D.orv", "saved");
        Document* document = controller.openDocument(folder / "docs" / "D.orv");
        ASSERT_TRUE(document);
        edit(*document, "mine");
        change.make(folder.path());
        EXPECT_TRUE(controller.fileMovedElsewhere(*document));

        // The autosave writes nothing: not at the path, not into a link's target, not over the
        // original. It asks, and waits for the next save.
        const auto asked = alerts.presented().size();
        const std::string atPath = onDisk(folder / "docs" / "D.orv");
        alerts.script({.button = 2});
        queue->advance(controller.autosaveDelay());
        ASSERT_EQ(alerts.presented().size(), asked + 1);
        const auto question = alerts.presented().back();
        EXPECT_EQ(question.messageText,
            "The document \u201CD\u201D could not be saved because its file was moved, replaced or deleted.");
        EXPECT_EQ(question.buttons, (std::vector<std::string> {"Save As\u2026", "Save Anyway", "Cancel"}));
        edit(*document, "mine again");
        queue->advance(controller.autosaveDelay());
        EXPECT_EQ(alerts.presented().size(), asked + 1);

        // Save asks the same; Cancel keeps the edits and writes nothing.
        alerts.script({.button = 2});
        EXPECT_FALSE(save(*document));
        ASSERT_EQ(alerts.presented().size(), asked + 2);
        EXPECT_EQ(alerts.presented().back().messageText, question.messageText);
        EXPECT_EQ(onDisk(folder / "docs" / "D.orv"), atPath);
        EXPECT_NE(atPath, "mine");
        EXPECT_EQ(onDisk(folder / "elsewhere" / "D.orv"), "(none)");
        if (change.original) {
            EXPECT_EQ(onDisk(folder / change.original), "saved");
        }
        EXPECT_TRUE(document->isDocumentEdited());

        // Save As… puts the edits where the user says; the original is left as it was.
        panels.script(folder / "Chosen.orv");
        alerts.script({.button = 0});
        EXPECT_TRUE(save(*document));
        EXPECT_EQ(onDisk(folder / "Chosen.orv"), "mine again");
        EXPECT_EQ(document->fileURL(), fs::weakly_canonical(folder / "Chosen.orv"));
        if (change.original) {
            EXPECT_EQ(onDisk(folder / change.original), "saved");
        }
        EXPECT_EQ(onDisk(folder / "docs" / "D.orv"), atPath);
        EXPECT_FALSE(controller.fileMovedElsewhere(*document));
        controller.closeDocument(*document);
        fs::remove(folder / "Chosen.orv");
    }
}

TEST_F(DocumentFileMovedTest, SaveAnywayWritesAtThePathAsItIsNowAndNotesIt)
{
    Document* document = controller.openDocument(folder / "docs" / "D.orv");
    edit(*document, "mine");
    fileChanges[0].make(folder.path());
    alerts.script({.button = 1});
    EXPECT_TRUE(save(*document));
    ASSERT_EQ(alerts.presented().size(), 1u) << "asked first";
    EXPECT_EQ(onDisk(folder / "elsewhere" / "D.orv"), "mine");
    EXPECT_EQ(onDisk(folder / "docs-moved" / "D.orv"), "saved");
    EXPECT_TRUE(fs::is_symlink(folder / "docs")) << "the link is written through, not replaced";
    EXPECT_EQ(document->fileURL(), fs::canonical(folder / "elsewhere" / "D.orv"));
    EXPECT_FALSE(controller.fileMovedElsewhere(*document));

    // The file saved anyway is now the document's: the next save asks nothing.
    edit(*document, "mine again");
    const auto asked = alerts.presented().size();
    EXPECT_TRUE(save(*document));
    EXPECT_EQ(alerts.presented().size(), asked);
    EXPECT_EQ(onDisk(folder / "elsewhere" / "D.orv"), "mine again");
}

// A document unchanged and untouched saves and autosaves without a question; one whose content
// another program changed still gets the question about that.
TEST_F(DocumentFileMovedTest, AFileStillInItsPlaceIsSavedWithoutAsking)
{
    Document* document = controller.openDocument(folder / "docs" / "D.orv");
    edit(*document, "mine");
    EXPECT_FALSE(controller.fileMovedElsewhere(*document));
    EXPECT_TRUE(save(*document));
    edit(*document, "autosaved");
    queue->advance(controller.autosaveDelay());
    EXPECT_EQ(onDisk(folder / "docs" / "D.orv"), "autosaved");
    EXPECT_TRUE(alerts.presented().empty());

    write(folder / "docs" / "D.orv", "theirs");
    EXPECT_FALSE(controller.fileMovedElsewhere(*document));
    alerts.script({.button = 2});
    EXPECT_FALSE(save(*document));
    EXPECT_NE(
        alerts.presented().back().messageText.find("changed by another application"), std::string::npos);
}

// The autosave's package is built on the main thread and written later on a worker; a folder
// swapped for a link in between fails that write, which writes nothing, and the next save asks.
TEST_F(DocumentFileMovedTest, AnAutosaveWaitingForItsWorkerWritesNothingWhereTheFileNoLongerIs)
{
    Document* document = controller.openDocument(folder / "docs" / "D.orv");
    edit(*document, "autosaved");
    holdWrites = true;
    queue->advance(controller.autosaveDelay());
    ASSERT_EQ(heldWrites.size(), 1u);
    fileChanges[0].make(folder.path());
    for (auto& job : std::exchange(heldWrites, {}))
        job();
    queue->runUntilIdle();
    EXPECT_EQ(onDisk(folder / "elsewhere" / "D.orv"), "(none)");
    EXPECT_EQ(onDisk(folder / "docs-moved" / "D.orv"), "saved");
    ASSERT_FALSE(alerts.presented().empty());
    EXPECT_NE(alerts.presented().back().messageText.find("moved, replaced or deleted"), std::string::npos)
        << alerts.presented().back().messageText;

    alerts.script({.button = 2});
    EXPECT_FALSE(save(*document));
    EXPECT_EQ(onDisk(folder / "elsewhere" / "D.orv"), "(none)");
}

// Closed without saving, a document whose file was removed is not brought back by putting its last
// saved version in place.
TEST_F(DocumentFileMovedTest, ClosingDoesNotPutARemovedFileBack)
{
    Document* document = controller.openDocument(folder / "docs" / "D.orv");
    edit(*document, "autosaved");
    queue->advance(controller.autosaveDelay());
    ASSERT_EQ(onDisk(folder / "docs" / "D.orv"), "autosaved");
    fs::remove(folder / "docs" / "D.orv");
    document->undoManager().undo();
    bool closed = false;
    controller.closeDocument(*document, [&](bool result) { closed = result; });
    EXPECT_TRUE(closed);
    EXPECT_FALSE(fs::exists(folder / "docs" / "D.orv"));
}

} // namespace
} // namespace platform
