/*
 * Checks how IncomingFile::kindOf settles on a reader, first from bytes and a name held in memory,
 * then from paths on disk. The first test runs a table in which content and name often contradict
 * each other, so a wrong order of precedence shows up as a wrong kind. The second writes into a
 * temporary directory and asks by path, which adds late content, folders and a path where nothing
 * exists.
 */
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/Import/IncomingFileKind.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using OrvaneAppKit::IncomingFile;
using OrvaneAppKit::IncomingFileKind;

TEST(IncomingFileKind, TheBytesChooseTheReaderAndTheNameOnlyWhereTheySayNothing)
{
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string bytes;
        const char* name;
        IncomingFileKind kind;
    };
    // The four signature bytes and 26 zeros make up the 30 bytes of a zip local file header, so
    // "mimetype" starts at offset 30, where the first entry's name belongs, and the type follows
    // at 38.
    const std::string zipDocument
        = "PK\x03\x04"s + std::string(26, '\0') + "mimetypeapplication/x-orvane-document";
    // Literals holding a zero byte need the s suffix: converted from a plain char pointer, the
    // WebP case would end after "RIFF" and the PNG case after its eight signature bytes.
    const Case cases[] = {
        {"a PDF named as an SVG", "%PDF-1.7\n%\xE2\xE3\n1 0 obj", "art.svg", IncomingFileKind::pdf},
        {"a PDF after a little junk", "\r\n\r\n%PDF-1.4\n", "art", IncomingFileKind::pdf},
        {"SVG named as a PDF", "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>",
            "art.pdf", IncomingFileKind::svg},
        {"SVG after a byte order mark and space", "\xEF\xBB\xBF\n  <svg/>", "art.txt", IncomingFileKind::svg},
        {"a symbol template", "<svg><g id=\"Symbols\"><g id=\"Regular-S\"/></g></svg>", "art.svg",
            IncomingFileKind::symbolTemplate},
        {"a document named as an SVG", zipDocument, "art.svg", IncomingFileKind::document},
        {"another zip archive named as a document", "PK\x03\x04"s + std::string(40, 'x'), "art.orv",
            IncomingFileKind::document},
        {"PNG named as an SVG", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, "art.svg", IncomingFileKind::image},
        {"JPEG", "\xFF\xD8\xFF\xE0\0\x10JFIF"s, "photo", IncomingFileKind::image},
        {"WebP", "RIFF\0\0\0\0WEBPVP8 "s, "photo", IncomingFileKind::image},
        {"too short for a signature", "RI", "photo.webp", IncomingFileKind::image},
        {"empty, named as an SVG", "", "art.svg", IncomingFileKind::svg},
        {"empty, named as a document", "", "art.ORV", IncomingFileKind::document},
        {"text of no kind", "hello", "notes.txt", IncomingFileKind::unknown},
    };
    for (const auto& each : cases)
        EXPECT_EQ(IncomingFile::kindOf(each.bytes, each.name), each.kind) << each.what;
}

TEST(IncomingFileKind, AFileIsReadForItsKindAndAFolderIsADocumentOnlyByItsName)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    const auto pdf = folder.path() / "drawing.svg";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before kindOf opens it.
    std::ofstream(pdf, std::ios::binary) << "%PDF-1.4\n";
    EXPECT_EQ(IncomingFile::kindOf(pdf), IncomingFileKind::pdf);
    // A template is known by its whole text, past the first kilobyte.
    const auto long_ = folder.path() / "long.svg";
    // The Symbols group starts at offset 4005, after five bytes of tag and 4000 spaces.
    std::ofstream(long_, std::ios::binary)
        << "<svg>" << std::string(4000, ' ') << "<g id=\"Symbols\"/><g id=\"Black-S\"/></svg>";
    EXPECT_EQ(IncomingFile::kindOf(long_), IncomingFileKind::symbolTemplate);
    // A folder has no bytes to examine, so the extension alone separates this one from "plain"
    // below.
    std::filesystem::create_directory(folder.path() / "Package.orv");
    EXPECT_EQ(IncomingFile::kindOf(folder.path() / "Package.orv"), IncomingFileKind::document);
    std::filesystem::create_directory(folder.path() / "plain");
    EXPECT_EQ(IncomingFile::kindOf(folder.path() / "plain"), IncomingFileKind::unknown);
    EXPECT_EQ(IncomingFile::kindOf(folder.path() / "missing.pdf"), IncomingFileKind::pdf) << "by its name";
}

} // namespace
