#include "support/ScriptedFileOperations.h"
#include "support/TemporaryDirectory.h"

#include "KQFile/PackageFile.h"

#include <algorithm>
#include <gtest/gtest.h>

using KQFile::PackageFile;
using OrvaneTestSupport::ScriptedFileOperations;
using platform::dataFromString;
using platform::FileWrapper;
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
            FileWrapper::directory({{"img-77-0.bin", FileWrapper::regularFile(dataFromString(version))}})},
    });
}

// The step after which a save without folder swaps has moved the old version aside and not yet
// put the new one in its place.
std::size_t stepAfterMovingAside(const fs::path& path)
{
    ScriptedFileOperations counting;
    counting.failure = ScriptedFileOperations::withoutExchange;
    EXPECT_TRUE(PackageFile::save(package("counting"), path, counting));
    const auto aside = std::find_if(counting.steps.begin(), counting.steps.end(),
        [&](const Step& step) { return step.kind == StepKind::rename && step.path == path; });
    return static_cast<std::size_t>(aside - counting.steps.begin()) + 1;
}

} // namespace

TEST(PackageFile, AFullDiskNamesTheDocumentAndKeepsTheOldOne)
{
    const OrvaneTestSupport::TemporaryDirectory folder;
    const fs::path path = folder / "Doc.orv";
    ASSERT_TRUE(PackageFile::save(package("old"), path));
    ScriptedFileOperations operations;
    operations.failure = [](const Step& step) -> std::optional<std::error_code> {
        if (step.kind == StepKind::writeFile && step.path.filename() == "img-77-0.bin")
            return std::make_error_code(std::errc::no_space_on_device);
        return std::nullopt;
    };

    const auto saved = PackageFile::save(package("new"), path, operations);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().description, "Couldn\u2019t save \u201CDoc.orv\u201D: the disk is full.");
    EXPECT_EQ(saved.error().code, std::errc::no_space_on_device);
    const auto opened = PackageFile::open(path);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->package, package("old"));
    EXPECT_FALSE(opened->recoveryNote);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> {"Doc.orv"});
}

TEST(PackageFile, OpeningPutsBackWhatAnInterruptedSaveLeft)
{
    const OrvaneTestSupport::TemporaryDirectory folder;
    const fs::path path = folder / "Doc.orv";
    ASSERT_TRUE(PackageFile::save(package("old"), path));
    ScriptedFileOperations operations;
    operations.failure = ScriptedFileOperations::withoutExchange;
    operations.crashAt = stepAfterMovingAside(path);
    EXPECT_FALSE(PackageFile::save(package("new"), path, operations));
    ASSERT_FALSE(fs::exists(path));

    const auto opened = PackageFile::open(path);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->package, package("new"));
    EXPECT_EQ(opened->recoveryNote,
        "\u201CDoc.orv\u201D was missing after a save was interrupted; the version that save had finished "
        "writing was put back.");
    ASSERT_TRUE(PackageFile::save(package("next"), path));
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> {"Doc.orv"});

    // Without any copy, the document is simply not there.
    fs::remove_all(path);
    const auto missing = PackageFile::open(path);
    ASSERT_FALSE(missing);
    EXPECT_EQ(
        missing.error().description, "Couldn\u2019t open \u201CDoc.orv\u201D: the file doesn\u2019t exist.");
}

TEST(PackageFile, AFailedRenameBackIsReportedAndTheOldVersionComesBack)
{
    const OrvaneTestSupport::TemporaryDirectory folder;
    const fs::path path = folder / "Doc.orv";
    ASSERT_TRUE(PackageFile::save(package("old"), path));
    ScriptedFileOperations operations;
    operations.failure = [&](const Step& step) -> std::optional<std::error_code> {
        if (step.kind == StepKind::rename && step.other == path)
            return std::make_error_code(std::errc::io_error);
        return ScriptedFileOperations::withoutExchange(step);
    };

    const auto saved = PackageFile::save(package("new"), path, operations);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().description,
        "Couldn\u2019t save \u201CDoc.orv\u201D: the disk reported an error. Its last saved version was kept "
        "and "
        "comes back when the document is opened again.");
    const auto opened = PackageFile::open(path);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->package, package("old"));
    EXPECT_EQ(opened->recoveryNote,
        "\u201CDoc.orv\u201D was missing after a save was interrupted; its last saved version was put back.");
}

// Crashes at every step, one after another, each save sweeping what it can before its own crash,
// and then one save that succeeds: only the document is left.
TEST(PackageFile, NoLeftoversAfterASaveThatFollowsCrashes)
{
    const OrvaneTestSupport::TemporaryDirectory folder;
    const fs::path path = folder / "Doc.orv";
    ASSERT_TRUE(PackageFile::save(package("old"), path));
    const std::size_t steps = stepAfterMovingAside(path) + 4;
    std::size_t mostLeftovers = 0;
    for (const bool swaps : {true, false}) {
        for (std::size_t crash = 0; crash < steps; ++crash) {
            if (!fs::exists(path)) {
                ASSERT_TRUE(PackageFile::open(path)) << crash;
            }
            ScriptedFileOperations operations;
            operations.crashAt = crash;
            if (!swaps)
                operations.failure = ScriptedFileOperations::withoutExchange;
            (void)PackageFile::save(package("crash " + std::to_string(crash)), path, operations);
            mostLeftovers = std::max(mostLeftovers, namesIn(folder.path()).size() - 1);
        }
    }
    EXPECT_GE(mostLeftovers, 1u);
    if (!fs::exists(path)) {
        ASSERT_TRUE(PackageFile::open(path));
    }
    ASSERT_TRUE(PackageFile::save(package("last"), path));
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> {"Doc.orv"});
    EXPECT_EQ(PackageFile::open(path)->package, package("last"));
}
