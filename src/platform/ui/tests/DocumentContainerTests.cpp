#include "RawZip.h"
#include "support/TemporaryDirectory.h"

#include "platform/ui/DocumentContainer.h"
#include "platform/ui/DocumentError.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

namespace platform {
namespace {

using testing::RawZipEntry;
using testing::writeRawZip;

FileWrapper samplePackage()
{
    FileWrapper content = FileWrapper::directory();
    content.setChild("A1B2.png", FileWrapper::regularFile(Data {0x89, 'P', 'N', 'G', 0, 1, 2, 255}));
    content.setChild("empty", FileWrapper::directory());
    FileWrapper package = FileWrapper::directory();
    package.setChild("data.json", FileWrapper::regularFile(dataFromString(R"({"version":3})")));
    package.setChild("content", std::move(content));
    return package;
}

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

TEST(DocumentContainer, SingleFileRoundTripKeepsTheTreeAndStartsWithAStoredMimeType)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    const auto path = folder / "Doc.orv";
    DocumentContainer::write(samplePackage(), path, DocumentContainer::Format::singleFile);

    const auto contents = DocumentContainer::read(path);
    EXPECT_EQ(contents.format, DocumentContainer::Format::singleFile);
    EXPECT_EQ(contents.package, samplePackage());

    // What file managers look for: "mimetype" as the first local header's name, its bytes stored.
    const std::string bytes = fileText(path);
    ASSERT_GT(bytes.size(), 38u + 29u);
    EXPECT_EQ(bytes.substr(0, 4), "PK\x03\x04");
    EXPECT_EQ(bytes.substr(8, 2), std::string("\0\0", 2)) << "the mimetype entry must be stored";
    EXPECT_EQ(bytes.substr(30, 8), "mimetype");
    EXPECT_EQ(bytes.substr(38, 29), "application/x-orvane-document");
}

TEST(DocumentContainer, DirectoryPackageIsReadAndSavedBackAsAFolder)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    const auto path = folder / "Doc.orv";
    samplePackage().write(path);

    auto contents = DocumentContainer::read(path);
    EXPECT_EQ(contents.format, DocumentContainer::Format::directory);
    EXPECT_EQ(contents.package, samplePackage());

    contents.package.setChild("data.json", FileWrapper::regularFile(dataFromString("{}")));
    DocumentContainer::write(contents.package, path, contents.format);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(fileText(path / "data.json"), "{}");
}

struct Refusal {
    const char* label;
    std::vector<RawZipEntry> entries;
    const char* cause;
};

TEST(DocumentContainer, RefusesArchivesThatReachOutsideOrAreAmbiguous)
{
    const std::vector<Refusal> cases {
        {"parent", {{"../x", "evil"}}, "it contains an entry whose name leads outside the document"},
        {"nested parent", {{"content/../../x", "evil"}},
            "it contains an entry whose name leads outside the document"},
        {"absolute", {{"/etc/x", "evil"}}, "it contains an entry with an absolute or empty name"},
        {"empty component", {{"content//x", "evil"}},
            "it contains an entry whose name leads outside the document"},
        {"duplicate", {{"data.json", "{}"}, {"data.json", "{\"a\":1}"}},
            "it contains two entries with the same name"},
        {"duplicate folder", {{"content/", ""}, {"content/", ""}},
            "it contains two entries with the same name"},
        {"link", {{"data.json", "{}"}, {"content/x", "/etc/passwd", 0120777}}, "it contains a symbolic link"},
        {"file and folder", {{"content", "x"}, {"content/a", "y"}},
            "it contains an entry that is both a file and a folder"},
        {"wrong type", {{"mimetype", "application/zip"}, {"data.json", "{}"}},
            "it isn\u2019t an Orvane document"},
    };
    for (const Refusal& refusal : cases) {
        SCOPED_TRACE(refusal.label);
        OrvaneTestSupport::TemporaryDirectory folder;
        const auto path = folder / "Doc.orv";
        writeRawZip(path, refusal.entries);
        try {
            DocumentContainer::read(path);
            ADD_FAILURE() << "read did not refuse";
        } catch (const DocumentError& error) {
            EXPECT_EQ(error.operation(), DocumentError::Operation::open);
            EXPECT_EQ(error.cause(), refusal.cause);
            EXPECT_EQ(
                error.userMessage(), std::string("Couldn\u2019t open \u201CDoc.orv\u201D: ") + refusal.cause);
        }
        // Nothing was written beside the document while reading.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    }
}

TEST(DocumentContainer, RefusesContainersPastTheLimitsInBothForms)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    const auto archive = folder / "Doc.orv";
    writeRawZip(archive, {{"data.json", "{}"}, {"content/", ""}, {"content/a", "0123456789"}});
    const auto directory = folder / "Folder.orv";
    samplePackage().write(directory);

    const DocumentContainer::Limits fewEntries {.maximumEntries = 2};
    const DocumentContainer::Limits fewBytes {.maximumExpandedBytes = 11};
    EXPECT_NO_THROW(DocumentContainer::read(
        archive, DocumentContainer::Limits {.maximumEntries = 3, .maximumExpandedBytes = 12}));
    for (const auto& path : {archive, directory}) {
        SCOPED_TRACE(path.filename().string());
        try {
            DocumentContainer::read(path, fewEntries);
            ADD_FAILURE() << "entry count not refused";
        } catch (const DocumentError& error) {
            EXPECT_EQ(error.cause(), "it holds more entries than a document may have");
        }
        try {
            DocumentContainer::read(path, fewBytes);
            ADD_FAILURE() << "expanded size not refused";
        } catch (const DocumentError& error) {
            EXPECT_EQ(error.cause(), "it expands to more than the largest document allowed");
        }
    }
}

TEST(DocumentContainer, OpenFailuresNameTheDocumentAndTheCause)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    std::ofstream(folder / "Notes.orv") << "not a zip at all";
    struct Case {
        std::filesystem::path path;
        std::string message;
    };
    const std::vector<Case> cases {
        {folder / "Missing.orv", "Couldn\u2019t open \u201CMissing.orv\u201D: the file doesn\u2019t exist"},
        {folder / "Notes.orv",
            "Couldn\u2019t open \u201CNotes.orv\u201D: it isn\u2019t an Orvane document or it is damaged"},
    };
    for (const Case& test : cases) {
        try {
            DocumentContainer::read(test.path);
            ADD_FAILURE() << test.path;
        } catch (const DocumentError& error) {
            EXPECT_EQ(error.userMessage(), test.message);
            EXPECT_NE(error.detail().find(test.path.string()), std::string::npos) << "the log gets the path";
        }
    }
}

TEST(DocumentContainer, FailedSaveLeavesTheOldDocumentAndNoTemporary)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    try {
        DocumentContainer::write(
            samplePackage(), folder / "gone" / "Doc.orv", DocumentContainer::Format::singleFile);
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const DocumentError& error) {
        EXPECT_EQ(
            error.userMessage(), "Couldn\u2019t save \u201CDoc.orv\u201D: the folder doesn\u2019t exist");
    }

    // A package holding the reserved container name cannot be saved as one file.
    const auto path = folder / "Doc.orv";
    DocumentContainer::write(samplePackage(), path, DocumentContainer::Format::singleFile);
    const std::string before = fileText(path);
    FileWrapper clash = samplePackage();
    clash.setChild("mimetype", FileWrapper::regularFile(dataFromString("text/plain")));
    EXPECT_THROW(DocumentContainer::write(clash, path, DocumentContainer::Format::singleFile), DocumentError);
    EXPECT_EQ(fileText(path), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(DocumentContainer, SaveKeepsTheDocumentsPermissions)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    const auto path = folder / "Doc.orv";
    DocumentContainer::write(samplePackage(), path, DocumentContainer::Format::singleFile);
    ::chmod(path.c_str(), 0640);
    DocumentContainer::write(samplePackage(), path, DocumentContainer::Format::singleFile);
    struct stat status { };
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST(DocumentError, SaysSystemCausesInWords)
{
    const std::vector<std::pair<std::errc, std::string>> cases {
        {std::errc::no_space_on_device, "the disk is full"},
        {std::errc::permission_denied, "you don\u2019t have permission"},
        {std::errc::read_only_file_system, "the volume is read-only"},
    };
    for (const auto& [code, words] : cases)
        EXPECT_EQ(DocumentError::describe(std::make_error_code(code)), words);
    const auto error = DocumentError::fromCode(DocumentError::Operation::save, "/home/u/Doc.orv",
        std::make_error_code(std::errc::no_space_on_device));
    EXPECT_EQ(error.userMessage(), "Couldn\u2019t save \u201CDoc.orv\u201D: the disk is full");
    EXPECT_EQ(error.userMessage().find("/home"), std::string::npos);
}

} // namespace
} // namespace platform
