/*
 * Reads and writes documents in both their forms, a zip archive and a folder, and checks what
 * comes back, what is refused and what is left on disk. Most inputs come from one small sample
 * package or from zip files built by hand, which can hold entries that the writer wouldn't
 * produce. Refusals are compared by their exact cause text, so a document turned down for the
 * wrong reason fails too. Limits are tried at the exact value and just past it. Each test works in
 * a temporary folder of its own.
 */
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

using testing::rawZip;
using testing::RawZipEntry;
using testing::writeRawZip;

// Four entries: data.json with 13 bytes, the folder content, an 8-byte image in it and an empty
// folder, 21 bytes in all. The limit tests count on these sizes, so a change here has to be
// carried over to them. The empty folder shows that folders without files survive a round trip.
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

// Reads the whole file in binary, so bytes compare exactly; a file that can't be opened gives an
// empty string.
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
    // A local header has 30 fixed bytes; the 8-byte name follows, then the 29 bytes of the type,
    // provided no extra field lies between them. This check keeps the substr() calls below within
    // the string.
    ASSERT_GT(bytes.size(), 38u + 29u);
    EXPECT_EQ(bytes.substr(0, 4), "PK\x03\x04");
    // Bytes 8 and 9 hold the compression method, zero for stored. The length is passed because a
    // plain literal would end at its first zero byte.
    EXPECT_EQ(bytes.substr(8, 2), std::string("\0\0", 2)) << "the mimetype entry must be stored";
    EXPECT_EQ(bytes.substr(30, 8), "mimetype");
    EXPECT_EQ(bytes.substr(38, 29), "application/x-orvane-document");
}

TEST(DocumentContainer, DirectoryPackageIsReadAndSavedBackAsAFolder)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    const auto path = folder / "Doc.orv";
    // The package writes itself as a folder here, so reading is tested on a folder that
    // DocumentContainer::write() didn't make.
    samplePackage().write(path);

    auto contents = DocumentContainer::read(path);
    EXPECT_EQ(contents.format, DocumentContainer::Format::directory);
    EXPECT_EQ(contents.package, samplePackage());

    contents.package.setChild("data.json", FileWrapper::regularFile(dataFromString("{}")));
    // Passing on the format that read() reported is what keeps a folder document a folder.
    DocumentContainer::write(contents.package, path, contents.format);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(fileText(path / "data.json"), "{}");
}

// One archive to be refused: its entries in stored order and the bare cause, to which the user
// message adds the document's name and a period.
struct Refusal {
    const char* label;
    std::vector<RawZipEntry> entries;
    const char* cause;
};

TEST(DocumentContainer, RefusesArchivesThatReachOutsideOrAreAmbiguous)
{
    // The cases from "parent" to "file and folder" have no mimetype entry either, yet expect their
    // own cause, so a bad entry has to be reported ahead of the missing type. In the link case the
    // mode 0120777 marks the entry as a symbolic link whose contents are its target.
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
        // File managers tell a document by its first entry.
        {"type stored last", {{"data.json", "{}"}, {"mimetype", DocumentContainer::mimeType}},
            "it isn\u2019t an Orvane document"},
        {"no type", {{"data.json", "{}"}, {"content/", ""}}, "it isn\u2019t an Orvane document"},
    };
    for (const Refusal& refusal : cases) {
        SCOPED_TRACE(refusal.label);
        // A new folder for each case, so the count of one at the end can only be the archive
        // itself.
        OrvaneTestSupport::TemporaryDirectory folder;
        const auto path = folder / "Doc.orv";
        writeRawZip(path, refusal.entries);
        try {
            DocumentContainer::read(path);
            // Without this a read that succeeds would pass unnoticed. It doesn't end the test, so
            // the remaining cases still run.
            ADD_FAILURE() << "read did not refuse";
        } catch (const DocumentError& error) {
            EXPECT_EQ(error.operation(), DocumentError::Operation::open);
            EXPECT_EQ(error.cause(), refusal.cause);
            EXPECT_EQ(error.userMessage(),
                std::string("Couldn\u2019t open \u201CDoc.orv\u201D: ") + refusal.cause + ".");
        }
        // Nothing was written beside the document while reading.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    }
}

TEST(DocumentContainer, RefusesContainersPastTheLimitsInBothForms)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    const auto archive = folder / "Doc.orv";
    // Four entries that expand to the type's bytes plus 2, 0 and 10, which is 12 beyond the type.
    // The limits in the EXPECT_NO_THROW below match these numbers exactly.
    writeRawZip(archive,
        {{"mimetype", DocumentContainer::mimeType}, {"data.json", "{}"}, {"content/", ""},
            {"content/a", "0123456789"}});
    const auto directory = folder / "Folder.orv";
    samplePackage().write(directory);

    // Both documents have four entries and more than 11 bytes, so each limit is passed in either
    // form. The fields not named keep their defaults, which leaves one limit at a time to cause
    // the refusal.
    const DocumentContainer::Limits fewEntries {.maximumEntries = 2};
    const DocumentContainer::Limits fewBytes {.maximumExpandedBytes = 11};
    const std::size_t typeBytes = std::string_view(DocumentContainer::mimeType).size();
    EXPECT_NO_THROW(DocumentContainer::read(
        archive, DocumentContainer::Limits {.maximumEntries = 4, .maximumExpandedBytes = 12 + typeBytes}));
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

// Turns a read into one comparable string: the cause of the refusal, or "read" when it succeeds.
// Exceptions of other types pass through and fail the test that called it.
std::string refusalCause(const std::filesystem::path& path, const DocumentContainer::Limits& limits = {})
{
    try {
        DocumentContainer::read(path, limits);
    } catch (const DocumentError& error) {
        return error.cause();
    }
    return "read";
}

// A folder is held to its limits from the listing: a sparse file of 20 GiB takes no room on disk,
// and reading it first would allocate its whole size (and abort the editor on std::bad_alloc).
TEST(DocumentContainer, FolderPastTheLimitsIsRefusedFromItsListing)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    const auto sparse = folder / "Sparse.orv";
    samplePackage().write(sparse);
    // Growing the 8-byte image to 20 shifted left by 30, or 21,474,836,480 bytes, leaves a hole
    // that takes no blocks where the file system supports sparse files.
    std::filesystem::resize_file(sparse / "content" / "A1B2.png", std::uint64_t {20} << 30);
    EXPECT_EQ(refusalCause(sparse), "it expands to more than the largest document allowed");

    // data.json has a bound of its own, below the total.
    const auto large = folder / "Large.orv";
    samplePackage().write(large);
    // data.json is 13 bytes long, so a bound of 12 refuses it and the bound of 13 below lets it
    // through.
    EXPECT_EQ(refusalCause(large, {.maximumDataBytes = 12}),
        "it expands to more than the largest document allowed");
    EXPECT_EQ(refusalCause(large, {.maximumDataBytes = 13}), "read");
}

// A folder document is refused for a link anywhere in it, as an archive is for a link entry: the
// read must not take in what lies outside the document.
TEST(DocumentContainer, FolderHoldingALinkIsRefused)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    // The same text as the sample's own data.json: if the link were followed the document would
    // look perfectly valid, so only noticing the link can refuse it.
    const auto outside = folder / "outside.json";
    std::ofstream(outside) << R"({"version":3})";
    struct Case {
        const char* what;
        std::filesystem::path link;
        std::filesystem::path target;
    };
    // Targets are resolved from the folder the link is in, so ".." in content leads back to the
    // document and following it would go round in a circle. The missing target shows that the link
    // itself must be looked at, since asking about its target would find nothing.
    const Case cases[] = {
        {"its content folder a link to /etc", "content", "/etc"},
        {"a link to /etc/passwd in its content", "content/A1B2.png", "/etc/passwd"},
        {"its data a link to a file outside", "data.json", outside},
        {"a link to a folder of its own", "content/again", ".."},
        {"a link to nothing", "content/gone", "missing"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        const auto path = folder / "Linked.orv";
        // remove_all deletes a link and not what it points to, which matters here because the
        // previous round may have left a link to /etc.
        std::filesystem::remove_all(path);
        samplePackage().write(path);
        // Clears the place for the link. For "content" that is the whole folder; for the last two
        // cases nothing is there and the call does nothing.
        std::filesystem::remove_all(path / test.link);
        std::filesystem::create_symlink(test.target, path / test.link);
        EXPECT_EQ(refusalCause(path), "it contains a symbolic link");
        try {
            // readOnly() is a second way into a document and has to refuse links just as read()
            // does.
            DocumentContainer::readOnly(path);
            ADD_FAILURE() << "read";
        } catch (const DocumentError& error) {
            EXPECT_EQ(error.cause(), "it contains a symbolic link");
        }
    }
}

// What reading would refuse is never written: the save fails with the limit it passes, and
// neither the document nor a copy of it is left on disk. Limits met exactly are written and read.
TEST(DocumentContainer, SavePastTheLimitsWritesNothing)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    const auto path = folder / "Doc.orv";
    for (const auto format : {DocumentContainer::Format::singleFile, DocumentContainer::Format::directory}) {
        // data.json, content, content/A1B2.png and content/empty hold 13 + 8 bytes; the archive
        // adds its mimetype entry.
        const bool archive = format == DocumentContainer::Format::singleFile;
        const std::size_t typeBytes = std::string_view(DocumentContainer::mimeType).size();
        // The exact needs of the sample: 4 entries and 21 bytes as a folder, or 5 entries and 21
        // plus 29, that is 50 bytes, as an archive.
        const DocumentContainer::Limits exact {.maximumEntries = archive ? 5u : 4u,
            .maximumExpandedBytes = 21 + (archive ? typeBytes : 0),
            .maximumDataBytes = 13};
        struct Case {
            const char* what;
            DocumentContainer::Limits limits;
            std::string cause;
        };
        // Each case lowers one limit by one and keeps the others exact, so only that limit can be
        // the cause. The values are positional: entries, expanded bytes, data bytes. For an
        // archive the last case reads "needs 50 bytes, more than the 49 bytes".
        const Case cases[] = {
            {"data", {exact.maximumEntries, exact.maximumExpandedBytes, 12},
                "its drawing needs 13 bytes, more than the 12 bytes a document may hold"},
            {"entries", {exact.maximumEntries - 1, exact.maximumExpandedBytes, 13},
                "it holds more than the "},
            {"bytes", {exact.maximumEntries, exact.maximumExpandedBytes - 1, 13},
                "it needs " + std::to_string(exact.maximumExpandedBytes) + " bytes, more than the "
                    + std::to_string(exact.maximumExpandedBytes - 1) + " bytes a document may hold"},
        };
        for (const auto& test : cases) {
            SCOPED_TRACE(std::string(test.what) + (archive ? " in one file" : " in a folder"));
            try {
                DocumentContainer::write(
                    samplePackage(), path, format, FileOperations::system(), test.limits);
                ADD_FAILURE() << "written";
            } catch (const DocumentError& error) {
                EXPECT_EQ(error.operation(), DocumentError::Operation::save);
                // Only the start is compared, since the cause goes on to say that the document
                // couldn't be opened again, which the next check looks for.
                EXPECT_TRUE(error.cause().starts_with(test.cause)) << error.cause();
                EXPECT_NE(error.cause().find("couldn\u2019t be opened again"), std::string::npos);
            }
            // An empty folder rules out a temporary file as well as the document.
            EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
        }
        DocumentContainer::write(samplePackage(), path, format, FileOperations::system(), exact);
        EXPECT_EQ(DocumentContainer::read(path, exact).package, samplePackage());
        // The next format needs the path free, because a file and a folder can't share it.
        std::filesystem::remove_all(path);
    }
}

TEST(DocumentContainer, ArchiveDataFileHasABoundOfItsOwn)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    const auto path = folder / "Doc.orv";
    // This data.json is 14 bytes long. content/a has 16, above both bounds tried below, so the
    // second read succeeds only if the bound applies to data.json alone.
    writeRawZip(path,
        {{"mimetype", DocumentContainer::mimeType}, {"data.json", "{\"version\":13}"}, {"content/", ""},
            {"content/a", "0123456789ABCDEF"}});
    EXPECT_EQ(
        refusalCause(path, {.maximumDataBytes = 13}), "it expands to more than the largest document allowed");
    EXPECT_EQ(refusalCause(path, {.maximumDataBytes = 14}), "read");
}

// An archive's end-of-central-directory record says how many entries it has; one that claims more
// than a document may hold is refused before the zip library reads the directory it describes.
TEST(DocumentContainer, ArchiveEntryCountIsReadFromTheEndRecordFirst)
{
    const auto plain = rawZip({{"data.json", "{}"}, {"content/a", "x"}});
    ASSERT_GE(plain.size(), 22u);
    // The end record takes 22 bytes when no archive comment follows it, so it starts that far from
    // the end of the file.
    const std::size_t record = plain.size() - 22;
    // Works on a copy, so each case starts from the same intact archive.
    const auto patched = [&](auto change) {
        auto bytes = plain;
        change(bytes);
        return bytes;
    };
    // Writes a number lowest byte first, as zip stores it: 60,000 is 0xEA60 and becomes 0x60,
    // 0xEA.
    const auto put = [](std::vector<std::uint8_t>& bytes, std::size_t at, std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i)
            bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    // The zip64 form: a zip64 record and its locator before a record whose count is 0xFFFF.
    const auto zip64 = patched([&](std::vector<std::uint8_t>& bytes) {
        // Room for a 56-byte zip64 record followed by its 20-byte locator.
        std::vector<std::uint8_t> added(56 + 20, 0);
        put(added, 0, 0x06064b50, 4);
        // The record states its size without its first 12 bytes: 56 less 12 is 44.
        put(added, 4, 44, 8);
        put(added, 24, 1'000'000, 8);
        put(added, 32, 1'000'000, 8);
        put(added, 56, 0x07064b50, 4);
        // The locator gives the offset of the zip64 record, which is where the old end record
        // began, because the new bytes are inserted there.
        put(added, 56 + 8, record, 8);
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(record), added.begin(), added.end());
        // The insertion pushed the old end record back by 76 bytes, so its two counts are reached
        // past that distance. 0xFFFF in them sends a reader to the zip64 record for the real
        // count.
        put(bytes, record + added.size() + 8, 0xFFFF, 2);
        put(bytes, record + added.size() + 10, 0xFFFF, 2);
    });
    // The count case changes both entry counts, for this disk and in total. The directory size
    // case leaves the counts right and claims a directory of almost 4 GiB, which is to be refused
    // with the same cause.
    const struct {
        const char* label;
        std::vector<std::uint8_t> bytes;
    } cases[] {
        {"count", patched([&](auto& bytes) {
             put(bytes, record + 8, 60'000, 2);
             put(bytes, record + 10, 60'000, 2);
         })},
        {"directory size", patched([&](auto& bytes) { put(bytes, record + 12, 0xFFFFFFF0, 4); })},
        {"zip64", zip64},
    };
    OrvaneTestSupport::TemporaryDirectory folder;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.label);
        const auto path = folder / "Doc.orv";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(test.bytes.data()),
                static_cast<std::streamsize>(test.bytes.size()));
        EXPECT_EQ(refusalCause(path), "it holds more entries than a document may have");
    }
}

TEST(DocumentContainer, OpenFailuresNameTheDocumentAndTheCause)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    // Plain text under the document's extension, so the refusal has to come from the contents and
    // not from the name.
    std::ofstream(folder / "Notes.orv") << "not a zip at all";
    struct Case {
        std::filesystem::path path;
        std::string message;
    };
    const std::vector<Case> cases {
        {folder / "Missing.orv", "Couldn\u2019t open \u201CMissing.orv\u201D: the file doesn\u2019t exist."},
        {folder / "Notes.orv",
            "Couldn\u2019t open \u201CNotes.orv\u201D: it isn\u2019t an Orvane document or it is damaged."},
    };
    for (const Case& test : cases) {
        try {
            DocumentContainer::read(test.path);
            ADD_FAILURE() << test.path;
        } catch (const DocumentError& error) {
            // The user sees the file name alone; the full path is kept for detail(), checked next.
            EXPECT_EQ(error.userMessage(), test.message);
            EXPECT_NE(error.detail().find(test.path.string()), std::string::npos) << "the log gets the path";
        }
    }
}

TEST(DocumentContainer, FailedSaveLeavesTheOldDocumentAndNoTemporary)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    try {
        // The folder "gone" is never created, so the save has nowhere to put the document.
        DocumentContainer::write(
            samplePackage(), folder / "gone" / "Doc.orv", DocumentContainer::Format::singleFile);
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const DocumentError& error) {
        EXPECT_EQ(
            error.userMessage(), "Couldn\u2019t save \u201CDoc.orv\u201D: the folder doesn\u2019t exist.");
    }

    // A package holding the reserved container name cannot be saved as one file.
    const auto path = folder / "Doc.orv";
    DocumentContainer::write(samplePackage(), path, DocumentContainer::Format::singleFile);
    // The bytes are taken before the failing save, so the comparison afterwards would show even a
    // partial overwrite.
    const std::string before = fileText(path);
    FileWrapper clash = samplePackage();
    // The archive form stores its type under this name, so the package's own child would give it
    // two entries called mimetype.
    clash.setChild("mimetype", FileWrapper::regularFile(dataFromString("text/plain")));
    EXPECT_THROW(DocumentContainer::write(clash, path, DocumentContainer::Format::singleFile), DocumentError);
    EXPECT_EQ(fileText(path), before);
    // Counting one entry in the folder shows that the failed save left no temporary file beside
    // the document.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(DocumentContainer, SaveKeepsTheDocumentsPermissions)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    const auto path = folder / "Doc.orv";
    DocumentContainer::write(samplePackage(), path, DocumentContainer::Format::singleFile);
    ::chmod(path.c_str(), 0640);
    // Saves over the existing document. A new file put in its place would get default permissions,
    // so the mode has to be carried across.
    DocumentContainer::write(samplePackage(), path, DocumentContainer::Format::singleFile);
    // The word struct is needed because a function is also called stat.
    struct stat status { };
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST(DocumentError, SaysSystemCausesInWords)
{
    // The words fit after "Couldn't save ...: ", so they start in lower case and carry no period.
    const std::vector<std::pair<std::errc, std::string>> cases {
        {std::errc::no_space_on_device, "the disk is full"},
        {std::errc::permission_denied, "you don\u2019t have permission"},
        {std::errc::read_only_file_system, "the volume is read-only"},
    };
    for (const auto& [code, words] : cases)
        EXPECT_EQ(DocumentError::describe(std::make_error_code(code)), words);
    // The path is given in full, and the checks below want the message to keep only its last
    // component, without the folders above it.
    const auto error = DocumentError::fromCode(DocumentError::Operation::save, "/home/u/Doc.orv",
        std::make_error_code(std::errc::no_space_on_device));
    EXPECT_EQ(error.userMessage(), "Couldn\u2019t save \u201CDoc.orv\u201D: the disk is full.");
    EXPECT_EQ(error.userMessage().find("/home"), std::string::npos);
}

} // namespace
} // namespace platform
