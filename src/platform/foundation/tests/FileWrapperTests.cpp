#include "support/TemporaryDirectory.h"

#include "platform/foundation/FileWrapper.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::Data;
using platform::dataFromString;
using platform::FileError;
using platform::FileWrapper;
namespace fs = std::filesystem;

using OrvaneTestSupport::namesIn;

namespace {

std::string contentsOf(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

void writeText(const fs::path& path, std::string_view text)
{
    std::ofstream stream(path, std::ios::binary);
    stream << text;
}

FileWrapper samplePackage()
{
    return FileWrapper::directory({
        {"data.json", FileWrapper::regularFile(dataFromString("{\"version\":13}"))},
        {"content",
            FileWrapper::directory({
                {"A1B2.png", FileWrapper::regularFile(Data {0x89, 'P', 'N', 'G', 0, 0xFF})},
                {"empty", FileWrapper::regularFile({})},
            })},
        {"folder", FileWrapper::directory()},
    });
}

} // namespace

TEST(FileWrapper, ChildNamesAreSinglePathComponents)
{
    const std::string refused[] = {"", ".", "..", "../x", "a/b", "/", "x/", std::string("a\0b", 3)};
    for (const std::string& name : refused) {
        EXPECT_FALSE(FileWrapper::isValidFileName(name)) << name;
        try {
            FileWrapper::directory({{name, FileWrapper::regularFile({})}});
            ADD_FAILURE() << "accepted " << name;
        } catch (const FileError& error) {
            EXPECT_EQ(error.code(), std::errc::invalid_argument);
        }
        FileWrapper folder = FileWrapper::directory();
        EXPECT_THROW(folder.setChild(name, FileWrapper::regularFile({})), FileError) << name;
        EXPECT_TRUE(folder.fileWrappers()->empty());
    }
    for (const char* name : {"...", ".hidden", "a b", "a\\b",
             "donn\xC3\xA9"
             "es",
             "data.json"})
        EXPECT_TRUE(FileWrapper::isValidFileName(name)) << name;

    FileWrapper file = FileWrapper::regularFile({});
    EXPECT_THROW(file.setChild("x", FileWrapper::regularFile({})), FileError);
}

TEST(FileWrapper, TreeRoundTripsThroughTheDisk)
{
    const OrvaneTestSupport::TemporaryDirectory folder;
    const FileWrapper package = samplePackage();
    package.write(folder / "Symbol.orvane");

    EXPECT_EQ(contentsOf(folder / "Symbol.orvane" / "data.json"), "{\"version\":13}");
    EXPECT_EQ(fs::file_size(folder / "Symbol.orvane" / "content" / "A1B2.png"), 6u);
    EXPECT_TRUE(fs::is_directory(folder / "Symbol.orvane" / "folder"));

    const FileWrapper read = FileWrapper::read(folder / "Symbol.orvane");
    EXPECT_EQ(read, package);
    EXPECT_EQ(read.preferredFilename(), "Symbol.orvane");
    ASSERT_TRUE(read.child("content"));
    EXPECT_EQ(read.child("content")->child("A1B2.png")->preferredFilename(), "A1B2.png");
    EXPECT_EQ(read.child("data.json")->fileWrappers(), nullptr);
    EXPECT_EQ(read.child("content")->regularFileContents(), nullptr);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> {"Symbol.orvane"});
}

TEST(FileWrapper, WritingReplacesTheWholeOldTree)
{
    const OrvaneTestSupport::TemporaryDirectory folder;
    const fs::path path = folder / "Symbol.orvane";
    fs::create_directories(path / "content");
    writeText(path / "stale.json", "old");
    writeText(path / "content" / "gone.png", "old");

    samplePackage().write(path);
    EXPECT_EQ(FileWrapper::read(path), samplePackage());
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> {"Symbol.orvane"});

    // A folder may replace a file and a file a folder.
    const FileWrapper file = FileWrapper::regularFile(dataFromString("flat"));
    file.write(path);
    EXPECT_EQ(contentsOf(path), "flat");
    samplePackage().write(path);
    EXPECT_EQ(FileWrapper::read(path), samplePackage());
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> {"Symbol.orvane"});
}

TEST(FileWrapper, AFileReplacingAFileKeepsItsPermissionsWhateverTheUmask)
{
    const OrvaneTestSupport::TemporaryDirectory folder;
    const fs::path path = folder / "Doc.orv";
    writeText(path, "old");
    ::chmod(path.c_str(), 0606);
    const mode_t previousMask = ::umask(022);
    FileWrapper::regularFile(dataFromString("new")).write(path);
    ::umask(previousMask);

    struct stat status { };
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0606u);
    EXPECT_EQ(contentsOf(path), "new");
}

TEST(FileWrapper, AFailedWriteLeavesTheOldPackageIntact)
{
    const OrvaneTestSupport::TemporaryDirectory folder;
    const fs::path path = folder / "Symbol.orvane";
    samplePackage().write(path);

    // The system refuses a name this long, after the other children have been written.
    FileWrapper failing = samplePackage();
    failing.setChild(std::string(300, 'x'), FileWrapper::regularFile(dataFromString("new")));
    failing.setChild("data.json", FileWrapper::regularFile(dataFromString("new")));
    try {
        failing.write(path);
        FAIL() << "wrote a name longer than the system allows";
    } catch (const FileError& error) {
        EXPECT_EQ(error.code(), std::errc::filename_too_long);
    }
    EXPECT_EQ(FileWrapper::read(path), samplePackage());
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string> {"Symbol.orvane"});
}

TEST(FileWrapper, ReadingKeepsOnlyFilesAndFolders)
{
    const OrvaneTestSupport::TemporaryDirectory folder;
    const fs::path path = folder / "package";
    fs::create_directories(path);
    writeText(path / "kept", "yes");
    writeText(folder / "outside", "secret");
    fs::create_symlink(folder / "outside", path / "link");
    fs::create_directory_symlink(folder.path(), path / "loop");
    ASSERT_EQ(mkfifo((path / "pipe").c_str(), 0600), 0);

    const FileWrapper read = FileWrapper::read(path);
    EXPECT_EQ(read, FileWrapper::directory({{"kept", FileWrapper::regularFile(dataFromString("yes"))}}));

    // A link given as the path itself is followed.
    fs::create_symlink(path / "kept", folder / "alias");
    EXPECT_EQ(*FileWrapper::read(folder / "alias").regularFileContents(), dataFromString("yes"));
}

TEST(FileWrapper, ReadFailuresAreReported)
{
    const OrvaneTestSupport::TemporaryDirectory folder;
    try {
        FileWrapper::read(folder / "missing");
        FAIL();
    } catch (const FileError& error) {
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
        EXPECT_EQ(error.path(), folder / "missing");
    }
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    EXPECT_THROW(FileWrapper::read(folder / "pipe"), FileError);
    EXPECT_THROW(samplePackage().write(folder / "no-such-folder" / "x"), FileError);
}
