/*
 * Tests saving a document as a single file: what stays on disk when the save is stopped, meets a
 * full disk or finds a folder in its place, and what opening then makes of the leftovers. A
 * scripted file layer handed to the save records its steps and can stop before one of them or fail
 * it. The crash tests first count the steps of an undisturbed save, then repeat the save in a new
 * folder for each possible stopping point.
 */
#include "support/ScriptedFileOperations.h"
#include "support/TemporaryDirectory.h"

#include "platform/foundation/SaveSiblings.h"
#include "platform/ui/DocumentContainer.h"
#include "platform/ui/DocumentError.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace platform {
using OrvaneTestSupport::namesIn;

namespace {

using OrvaneTestSupport::ScriptedFileOperations;
using StepKind = ScriptedFileOperations::StepKind;
namespace fs = std::filesystem;

constexpr auto singleFile = DocumentContainer::Format::singleFile;

// The version goes into both children, so a package mixed from two saves would equal neither of
// them.
FileWrapper packageWith(std::string_view version)
{
    FileWrapper package = FileWrapper::directory();
    package.setChild("data.json", FileWrapper::regularFile(dataFromString(version)));
    package.setChild("img-1.bin", FileWrapper::regularFile(dataFromString(std::string(version) + " image")));
    return package;
}

std::string fileText(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

// Saves "new" over whatever is at the path with the file layer stopping before the given step, as
// a crash there would; answers whether the save reported success.
bool saveCrashingAt(const fs::path& path, std::size_t crash)
{
    ScriptedFileOperations operations;
    // An index equal to the number of steps is never reached, so that save runs to its end.
    operations.crashAt = crash;
    try {
        DocumentContainer::write(packageWith("new"), path, singleFile, operations);
        return true;
    } catch (const DocumentError&) {
        return false;
    }
}

// A first save and a replacing one are counted apart, as they need not take the same steps. The
// earlier "old" save runs without the scripted layer and so adds nothing to the count.
std::size_t stepsOfASave(bool replacing)
{
    const OrvaneTestSupport::TemporaryDirectory folder;
    if (replacing)
        DocumentContainer::write(packageWith("old"), folder / "Doc.orv", singleFile);
    ScriptedFileOperations operations;
    DocumentContainer::write(packageWith("new"), folder / "Doc.orv", singleFile, operations);
    return operations.steps.size();
}

// Every leftover beside the document is a copy the next save and the next open recognise.
void expectOnlyRecognisedSiblings(const fs::path& path)
{
    // A missing document passes here, since only the other names are judged. They are parsed
    // against the document's path, as a sibling belongs to one document.
    for (const std::string& name : namesIn(path.parent_path())) {
        if (name != path.filename()) {
            EXPECT_TRUE(SaveSibling::parse(path, name)) << name;
        }
    }
}

TEST(SingleFileSave, ACrashAtAnyStepOfAReplacingSaveLeavesTheOldOrTheNewDocument)
{
    // Counted in a folder of its own with the same packages and file name, so that the indexes
    // below match the steps of the save under test.
    const std::size_t stepCount = stepsOfASave(true);
    // Guards the loop: with hardly any recorded steps it would pass while testing next to nothing.
    ASSERT_GE(stepCount, 4u);
    // The bound is inclusive. The last round stops before no step at all and serves as the
    // control, which must report success and hold the new document.
    for (std::size_t crash = 0; crash <= stepCount; ++crash) {
        SCOPED_TRACE("crash before step " + std::to_string(crash));
        const OrvaneTestSupport::TemporaryDirectory folder;
        const fs::path path = folder / "Doc.orv";
        DocumentContainer::write(packageWith("old"), path, singleFile);
        const bool saved = saveCrashingAt(path, crash);

        expectOnlyRecognisedSiblings(path);
        const auto contents = DocumentContainer::read(path);
        // Without a note, the document was found at its own path. A save that removed the old file
        // before moving the new one in would fail here at a crash between the two.
        EXPECT_EQ(contents.recoveryNote, std::nullopt) << "the document never left its path";
        if (saved) {
            EXPECT_EQ(contents.package, packageWith("new"));
        } else {
            // A save that stopped after the rename reports failure though the new document is
            // already in place, so both versions are allowed, but no mixture and no read error.
            EXPECT_TRUE(contents.package == packageWith("old") || contents.package == packageWith("new"));
        }
        if (crash == stepCount) {
            EXPECT_TRUE(saved && contents.package == packageWith("new"));
        }

        // The next save leaves nothing but the document, whatever the crash left.
        DocumentContainer::write(packageWith("later"), path, singleFile);
        EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> {"Doc.orv"});
        EXPECT_EQ(DocumentContainer::read(path).package, packageWith("later"));
    }
}

TEST(SingleFileSave, ACrashDuringTheFirstSaveIsRecoveredOnOpenWhenTheCopyIsComplete)
{
    const std::size_t stepCount = stepsOfASave(false);
    // Summed over all rounds, because a single round can't show how many stopping points lead to a
    // recovery.
    std::size_t recoveries = 0;
    for (std::size_t crash = 0; crash <= stepCount; ++crash) {
        SCOPED_TRACE("crash before step " + std::to_string(crash));
        const OrvaneTestSupport::TemporaryDirectory folder;
        const fs::path path = folder / "Doc.orv";
        // The answer is not used: whether the save failed matters less than what opening finds
        // afterwards.
        saveCrashingAt(path, crash);
        expectOnlyRecognisedSiblings(path);
        try {
            const auto contents = DocumentContainer::read(path);
            // With no older version around, whatever can be opened must be the new one: either it
            // reached its path, and there is no note, or it was put back from the finished copy.
            EXPECT_EQ(contents.package, packageWith("new"));
            if (contents.recoveryNote) {
                ++recoveries;
                EXPECT_EQ(*contents.recoveryNote,
                    "\u201CDoc.orv\u201D was missing after a save was interrupted; the version that save had "
                    "finished writing was put back.");
            }
        } catch (const DocumentError& error) {
            // Nothing complete was written: the document was never there.
            EXPECT_EQ(
                error.userMessage(), "Couldn\u2019t open \u201CDoc.orv\u201D: the file doesn\u2019t exist.");
        }
        // Runs after a failed open as well, so each kind of leftover, recovered or not, must be
        // cleared by the next save.
        DocumentContainer::write(packageWith("later"), path, singleFile);
        EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> {"Doc.orv"});
    }
    // Crashes after the copy was finished and before it was moved into place: either side of the
    // folder flush between the two.
    EXPECT_EQ(recoveries, 2u);
}

TEST(SingleFileSave, TheFileAndItsFolderAreFlushedBeforeTheRenameOverTheDocument)
{
    const OrvaneTestSupport::TemporaryDirectory folder;
    const fs::path path = folder / "Doc.orv";
    DocumentContainer::write(packageWith("old"), path, singleFile);
    ScriptedFileOperations operations;
    DocumentContainer::write(packageWith("new"), path, singleFile, operations);

    const auto& steps = operations.steps;
    // Finds the rename whose target is the document. It bounds the searches below, so that a write
    // or flush coming after it doesn't count.
    const auto intoPlace
        = std::find_if(steps.begin(), steps.end(), [&](const ScriptedFileOperations::Step& step) {
              return step.kind == StepKind::rename && step.other == path;
          });
    ASSERT_NE(intoPlace, steps.end());
    // The file write flushes the bytes; the folder flush makes the copy's entry durable.
    const auto written = std::find_if(steps.begin(), intoPlace,
        [](const ScriptedFileOperations::Step& step) { return step.kind == StepKind::writeFile; });
    // The search ended at the rename, so reaching that position means that no file was written
    // before it.
    ASSERT_NE(written, intoPlace);
    // Starts at the write, not at the first step: a folder flush made before the copy existed
    // would say nothing about the copy's entry.
    EXPECT_TRUE(std::any_of(written, intoPlace, [&](const ScriptedFileOperations::Step& step) {
        return step.kind == StepKind::syncFolder && step.path == folder.path();
    }));
    // The bytes went to a name recognised as a sibling of the document, which a later save or open
    // can deal with if this one is cut short.
    EXPECT_TRUE(SaveSibling::parse(path, written->path.filename().string()));
}

TEST(SingleFileSave, AFullDiskKeepsTheOldDocumentAndNamesOnlyTheDocument)
{
    const OrvaneTestSupport::TemporaryDirectory folder;
    const fs::path path = folder / "Doc.orv";
    DocumentContainer::write(packageWith("old"), path, singleFile);
    const std::string before = fileText(path);
    ScriptedFileOperations operations;
    // Only steps that write a file fail; for the others the empty answer means no failure.
    operations.failure = [](const ScriptedFileOperations::Step& step) -> std::optional<std::error_code> {
        if (step.kind == StepKind::writeFile)
            return std::make_error_code(std::errc::no_space_on_device);
        return std::nullopt;
    };
    try {
        DocumentContainer::write(packageWith("new"), path, singleFile, operations);
        // Records the failure without throwing, so the checks after the handler still run.
        ADD_FAILURE() << "saved on a full disk";
    } catch (const DocumentError& error) {
        // The text for the user gives the file name alone, while the full path belongs in the
        // detail.
        EXPECT_EQ(error.userMessage(), "Couldn\u2019t save \u201CDoc.orv\u201D: the disk is full.");
        EXPECT_NE(error.detail().find(path.string()), std::string::npos) << "the log gets the path";
    }
    // Compares raw bytes, not packages, so even a rewrite with equal contents but other bytes
    // would show.
    EXPECT_EQ(fileText(path), before);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> {"Doc.orv"});
}

TEST(SingleFileSave, OpeningAMissingDocumentPutsBackTheOneCompleteCopy)
{
    const OrvaneTestSupport::TemporaryDirectory folder;
    const fs::path path = folder / "Doc.orv";
    DocumentContainer::write(packageWith("old"), path, singleFile);
    // What an interrupted save leaves when the document has gone meanwhile: a finished copy, and a
    // partial one that must not be taken.
    const SaveSiblings interrupted(path);
    // One rename does two things: the document disappears, and the finished copy holds the bytes
    // of a real, complete save.
    fs::rename(path, interrupted.path(SaveSibling::Kind::finished));
    // The temporary stream is closed at the end of the statement, so the partial file is on disk
    // before the read below.
    std::ofstream(interrupted.path(SaveSibling::Kind::partial)) << "PK half";

    const auto contents = DocumentContainer::read(path);
    EXPECT_EQ(contents.format, singleFile);
    EXPECT_EQ(contents.package, packageWith("old"));
    EXPECT_EQ(contents.recoveryNote,
        "\u201CDoc.orv\u201D was missing after a save was interrupted; the version that save had finished "
        "writing was put back.");
    // Opening must move the copy back to the document's path, not merely read it from where it
    // lay.
    EXPECT_TRUE(fs::is_regular_file(path));

    // The partial copy is still to be cleared: after this save only the document may remain.
    DocumentContainer::write(packageWith("new"), path, singleFile);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> {"Doc.orv"});
}

TEST(SingleFileSave, ASingleFileIsNotSavedOverAFolder)
{
    const OrvaneTestSupport::TemporaryDirectory folder;
    const fs::path path = folder / "Doc.orv";
    // Written directly as a package, which makes a folder at the document's path.
    packageWith("folder").write(path);
    try {
        DocumentContainer::write(packageWith("new"), path, singleFile);
        ADD_FAILURE() << "replaced a folder";
    } catch (const DocumentError& error) {
        EXPECT_EQ(error.userMessage(), "Couldn\u2019t save \u201CDoc.orv\u201D: it is a folder.");
    }
    // Reading takes the folder form too, so the same call shows that the refused save left its
    // contents alone.
    EXPECT_EQ(DocumentContainer::read(path).package, packageWith("folder"));
}

} // namespace
} // namespace platform
