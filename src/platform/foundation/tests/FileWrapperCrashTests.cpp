#include "support/ScriptedFileOperations.h"
#include "support/TemporaryDirectory.h"

#include "platform/foundation/FileWrapper.h"
#include "platform/foundation/SaveSiblings.h"

#include <algorithm>
#include <gtest/gtest.h>

using OrvaneTestSupport::ScriptedFileOperations;
using platform::dataFromString;
using platform::FileError;
using platform::FileWrapper;
using platform::SaveSiblings;
using Step = ScriptedFileOperations::Step;
using StepKind = ScriptedFileOperations::StepKind;
namespace fs = std::filesystem;

using OrvaneTestSupport::namesIn;

namespace {

FileWrapper package(std::string_view version)
{
    return FileWrapper::directory({
        {"data.json", FileWrapper::regularFile(dataFromString(version))},
        {"content",
            FileWrapper::directory({
                {"img-1.bin", FileWrapper::regularFile(dataFromString(std::string(version) + " image"))},
                {"img-2.bin", FileWrapper::regularFile(dataFromString("shared"))},
            })},
    });
}

struct Mode {
    const char* name;
    std::function<std::optional<std::error_code>(const Step&)> failure;
};

const Mode modes[] = {
    {"as the system does it", nullptr},
    {"without folder swaps", ScriptedFileOperations::withoutExchange},
};

std::size_t stepsOfASave(const Mode& mode, bool replacing)
{
    const OrvaneTestSupport::TemporaryDirectory folder;
    if (replacing)
        package("old").write(folder / "Doc.orv");
    ScriptedFileOperations operations;
    operations.failure = mode.failure;
    package("new").write(folder / "Doc.orv", operations);
    return operations.steps.size();
}

} // namespace

// A save stopped after any of its steps leaves the old or the new document at its path, or
// copies that opening it puts back; without folder swaps the path is empty after exactly one of
// the steps. The next save leaves nothing but the document.
TEST(FileWrapperCrash, EveryStepOfAReplacingSave)
{
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        const std::size_t stepCount = stepsOfASave(mode, true);
        std::size_t emptyPathCrashes = 0;
        for (std::size_t crash = 0; crash <= stepCount; ++crash) {
            SCOPED_TRACE("crash before step " + std::to_string(crash));
            const OrvaneTestSupport::TemporaryDirectory folder;
            const fs::path path = folder / "Doc.orv";
            package("old").write(path);
            ScriptedFileOperations operations;
            operations.crashAt = crash;
            operations.failure = mode.failure;
            // A crash in the tidying after the new version is in place leaves the write no error
            // to report.
            try {
                package("new").write(path, operations);
            } catch (const FileError&) {
                EXPECT_TRUE(operations.crashed());
            }

            if (!fs::exists(path)) {
                ++emptyPathCrashes;
                ASSERT_TRUE(SaveSiblings::recoverMissing(path));
            }
            const FileWrapper read = FileWrapper::read(path);
            EXPECT_TRUE(read == package("old") || read == package("new"));

            package("third").write(path);
            EXPECT_EQ(FileWrapper::read(path), package("third"));
            EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> {"Doc.orv"});
        }
        // Where the file system itself cannot swap folders, both modes take the fallback.
        const bool swaps = !mode.failure && stepCount != stepsOfASave(modes[1], true);
        EXPECT_EQ(emptyPathCrashes, swaps ? 0u : 1u);
    }
}

TEST(FileWrapperCrash, EveryStepOfAFirstSave)
{
    const std::size_t stepCount = stepsOfASave(modes[0], false);
    for (std::size_t crash = 0; crash <= stepCount; ++crash) {
        SCOPED_TRACE("crash before step " + std::to_string(crash));
        const OrvaneTestSupport::TemporaryDirectory folder;
        const fs::path path = folder / "Doc.orv";
        ScriptedFileOperations operations;
        operations.crashAt = crash;
        try {
            package("new").write(path, operations);
        } catch (const FileError&) {
        }
        // Once the new document is written completely it is not lost, even before its rename.
        const auto finishedAt
            = std::find_if(operations.steps.begin(), operations.steps.end(), [](const Step& step) {
                  return step.kind == StepKind::rename && step.other.extension() == ".new";
              });
        const bool finished = finishedAt - operations.steps.begin() < static_cast<std::ptrdiff_t>(crash);
        const bool there = fs::exists(path) || SaveSiblings::recoverMissing(path);
        EXPECT_EQ(there, finished);
        if (there) {
            EXPECT_EQ(FileWrapper::read(path), package("new"));
        }
        package("third").write(path);
        EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> {"Doc.orv"});
    }
}

TEST(FileWrapperCrash, TheSwapFallbackReallyRuns)
{
    const OrvaneTestSupport::TemporaryDirectory folder;
    const fs::path path = folder / "Doc.orv";
    package("old").write(path);
    ScriptedFileOperations operations;
    operations.failure = ScriptedFileOperations::withoutExchange;
    package("new").write(path, operations);
    EXPECT_EQ(FileWrapper::read(path), package("new"));
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> {"Doc.orv"});
    const auto asideMoves = std::count_if(operations.steps.begin(), operations.steps.end(),
        [&](const Step& step) { return step.kind == StepKind::rename && step.path == path; });
    EXPECT_EQ(asideMoves, 1);
}

TEST(FileWrapperCrash, AFullDiskKeepsTheOldDocument)
{
    const OrvaneTestSupport::TemporaryDirectory folder;
    const fs::path path = folder / "Doc.orv";
    package("old").write(path);
    ScriptedFileOperations operations;
    operations.failure = [](const Step& step) -> std::optional<std::error_code> {
        if (step.kind == StepKind::writeFile && step.path.filename() == "img-2.bin")
            return std::make_error_code(std::errc::no_space_on_device);
        return std::nullopt;
    };
    try {
        package("new").write(path, operations);
        FAIL() << "the write succeeded on a full disk";
    } catch (const FileError& error) {
        EXPECT_EQ(error.code(), std::errc::no_space_on_device);
    }
    EXPECT_EQ(FileWrapper::read(path), package("old"));
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> {"Doc.orv"});
}

// Without folder swaps, a new version that cannot be renamed into place gives the old one its
// path back; when that fails too, the old version stays aside, the error says where, and it is
// the one copy that opening the document puts back.
TEST(FileWrapperCrash, AFailedRenameBackKeepsTheOldDocumentReachable)
{
    for (const bool renameBackFails : {false, true}) {
        SCOPED_TRACE(renameBackFails ? "rename back fails" : "rename back succeeds");
        const OrvaneTestSupport::TemporaryDirectory folder;
        const fs::path path = folder / "Doc.orv";
        package("old").write(path);
        ScriptedFileOperations operations;
        operations.failure = [&](const Step& step) -> std::optional<std::error_code> {
            const bool ontoDocument = step.kind == StepKind::rename && step.other == path;
            const bool fromAside = step.path.extension() == ".old";
            if (ontoDocument && (!fromAside || renameBackFails))
                return std::make_error_code(std::errc::io_error);
            return ScriptedFileOperations::withoutExchange(step);
        };
        try {
            package("new").write(path, operations);
            FAIL() << "the write succeeded";
        } catch (const FileError& error) {
            EXPECT_EQ(error.code(), std::errc::io_error);
            EXPECT_EQ(std::string(error.what()).find(".old") != std::string::npos, renameBackFails);
        }
        if (renameBackFails) {
            EXPECT_FALSE(fs::exists(path));
            const auto recovery = SaveSiblings::recoverMissing(path);
            ASSERT_TRUE(recovery);
            EXPECT_EQ(recovery->kind, platform::SaveSibling::Kind::aside);
        }
        EXPECT_EQ(FileWrapper::read(path), package("old"));
        EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> {"Doc.orv"});
    }
}

// A save that cannot write into its folder (read-only, full) names the document, or the file of a
// folder package by its place in the document, never the temporary copy the save was making.
TEST(FileWrapperSave, AFailureNamesTheDocumentNotItsTemporaryCopy)
{
    const OrvaneTestSupport::TemporaryDirectory folder;
    const fs::path document = folder / "D.orv";
    struct Case {
        const char* what;
        FileWrapper package;
        ScriptedFileOperations::StepKind failing;
        fs::path named;
    };
    const Case cases[] = {
        {"one file", FileWrapper::regularFile(dataFromString("{}")),
            ScriptedFileOperations::StepKind::writeFile, document},
        {"a folder package",
            FileWrapper::directory({{"data.json", FileWrapper::regularFile(dataFromString("{}"))}}),
            ScriptedFileOperations::StepKind::createFolder, document},
        {"a file in a folder package",
            FileWrapper::directory({{"data.json", FileWrapper::regularFile(dataFromString("{}"))}}),
            ScriptedFileOperations::StepKind::writeFile, document / "data.json"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        ScriptedFileOperations operations;
        operations.failure = [&](const ScriptedFileOperations::Step& step) -> std::optional<std::error_code> {
            if (step.kind == test.failing)
                return std::make_error_code(std::errc::permission_denied);
            return std::nullopt;
        };
        try {
            test.package.write(document, operations);
            ADD_FAILURE() << "written";
        } catch (const FileError& error) {
            EXPECT_EQ(error.path(), test.named);
            EXPECT_EQ(error.code(), std::errc::permission_denied);
            EXPECT_EQ(std::string(error.what()).find("orvane-save"), std::string::npos) << error.what();
            EXPECT_NE(
                std::string(error.what()).find("\u201C" + test.named.string() + "\u201D"), std::string::npos)
                << error.what();
        }
        EXPECT_TRUE(fs::is_empty(folder.path()));
    }
}
