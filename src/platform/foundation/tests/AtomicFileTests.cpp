#include "support/TemporaryDirectory.h"

#include "platform/foundation/AtomicFile.h"

#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>

using platform::AtomicFile;
using platform::FileError;
namespace fs = std::filesystem;

namespace {

std::string contentsOf(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

std::size_t entryCount(const fs::path& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

} // namespace

TEST(AtomicFile, WritesAndReplaces)
{
    const OrvaneTestSupport::TemporaryDirectory folder;
    const fs::path path = folder / "defaults.json";
    AtomicFile::write(path, std::string_view("{\"a\":1}"));
    EXPECT_EQ(contentsOf(path), "{\"a\":1}");
    AtomicFile::write(path, std::string_view(""));
    EXPECT_EQ(contentsOf(path), "");

    AtomicFile file(path);
    file.append(std::string_view("head,"));
    file.append(std::vector<std::uint8_t> {'t', 'a', 'i', 'l'});
    file.commit();
    EXPECT_EQ(contentsOf(path), "head,tail");
    EXPECT_EQ(entryCount(folder.path()), 1u);
}

TEST(AtomicFile, AWriteThatStopsHalfwayLeavesTheOldFile)
{
    const OrvaneTestSupport::TemporaryDirectory folder;
    const fs::path path = folder / "defaults.json";
    AtomicFile::write(path, std::string_view("old contents"));

    const auto produce = [&] {
        AtomicFile file(path);
        file.append(std::string_view("new, but only the first"));
        throw std::runtime_error("the producer failed");
    };
    EXPECT_THROW(produce(), std::runtime_error);
    EXPECT_EQ(contentsOf(path), "old contents");
    EXPECT_EQ(entryCount(folder.path()), 1u);
}

TEST(AtomicFile, FailuresAreReportedAndCleanedUp)
{
    const OrvaneTestSupport::TemporaryDirectory folder;
    try {
        AtomicFile::write(folder / "missing" / "file", std::string_view("x"));
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
        EXPECT_EQ(error.path(), folder / "missing" / "file");
    }

    // The rename cannot replace a folder that has something in it.
    fs::create_directories(folder / "taken" / "inside");
    EXPECT_THROW(AtomicFile::write(folder / "taken", std::string_view("x")), FileError);
    EXPECT_TRUE(fs::is_directory(folder / "taken" / "inside"));
    EXPECT_EQ(entryCount(folder.path()), 1u);

    AtomicFile file(folder / "once");
    file.commit();
    EXPECT_THROW(file.commit(), FileError);
    EXPECT_THROW(file.append(std::string_view("late")), FileError);
}

TEST(AtomicFile, NewFilesGetTheUsualPermissions)
{
    const OrvaneTestSupport::TemporaryDirectory folder;
    const mode_t mask = ::umask(022);
    AtomicFile::write(folder / "file", std::string_view("x"));
    ::umask(mask);
    EXPECT_EQ(fs::status(folder / "file").permissions(),
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST(AtomicFile, AFlushedFileWaitsBesideTheDestinationUntilCommitted)
{
    const OrvaneTestSupport::TemporaryDirectory folder;
    const fs::path path = folder / "art.svg";
    AtomicFile::write(path, std::string_view("old"));
    {
        AtomicFile file(path);
        file.append(std::string_view("new"));
        file.flush();
        EXPECT_EQ(contentsOf(path), "old");
        EXPECT_EQ(entryCount(folder.path()), 2u);
        EXPECT_THROW(file.append(std::string_view("late")), FileError);
        // The folder is synced once for many files.
        file.commit(AtomicFile::FolderSync::later);
        AtomicFile::syncFolder(folder.path());
        EXPECT_THROW(file.commit(), FileError);
    }
    EXPECT_EQ(contentsOf(path), "new");
    EXPECT_EQ(entryCount(folder.path()), 1u);

    // Never committed: the staged bytes go, the old file stays.
    {
        AtomicFile file(path);
        file.append(std::string_view("dropped"));
        file.flush();
    }
    EXPECT_EQ(contentsOf(path), "new");
    EXPECT_EQ(entryCount(folder.path()), 1u);
}
