#include "platform/foundation/DocumentFileMessages.h"

#include <cerrno>
#include <gtest/gtest.h>

using platform::DocumentFileAction;
using platform::documentFileFailureMessage;

TEST(DocumentFileMessages, NameTheDocumentAndTheCause)
{
    struct Case {
        DocumentFileAction action;
        int code;
        const char* message;
    };
    const Case cases[] = {
        {DocumentFileAction::save, ENOSPC, "Couldn\u2019t save \u201CDoc.orv\u201D: the disk is full."},
        {DocumentFileAction::save, EDQUOT, "Couldn\u2019t save \u201CDoc.orv\u201D: the disk is full."},
        {DocumentFileAction::save, EACCES,
            "Couldn\u2019t save \u201CDoc.orv\u201D: you don\u2019t have permission."},
        {DocumentFileAction::save, EROFS, "Couldn\u2019t save \u201CDoc.orv\u201D: the volume is read-only."},
        {DocumentFileAction::save, ENOENT,
            "Couldn\u2019t save \u201CDoc.orv\u201D: the folder doesn\u2019t exist."},
        {DocumentFileAction::open, ENOENT,
            "Couldn\u2019t open \u201CDoc.orv\u201D: the file doesn\u2019t exist."},
        // Anything else in the system's words.
        {DocumentFileAction::open, ELOOP,
            "Couldn\u2019t open \u201CDoc.orv\u201D: too many levels of symbolic links."},
    };
    for (const Case& test : cases) {
        const std::error_code code(test.code, std::generic_category());
        EXPECT_EQ(
            documentFileFailureMessage(test.action, "/home/user/.Doc.orv.x/../Doc.orv", code), test.message);
    }
    EXPECT_EQ(documentFileFailureMessage(DocumentFileAction::save, "/home/user/Doc.orv/",
                  std::make_error_code(std::errc::no_space_on_device)),
        "Couldn\u2019t save \u201CDoc.orv\u201D: the disk is full.");
}

// A size and the limit it passes never read alike: a tenth of a MB apart, they are said in MB;
// closer, in bytes.
TEST(DocumentFileMessages, SizesComparedReadApart)
{
    constexpr std::uint64_t mebibyte = std::uint64_t {1} << 20;
    struct Case {
        std::uint64_t first;
        std::uint64_t second;
        const char* shownFirst;
        const char* shownSecond;
    };
    const Case cases[] = {
        {8'545'678, 8 * mebibyte, "8.1 MB", "8.0 MB"},
        {8'415'828, 8 * mebibyte, "8,415,828 bytes", "8,388,608 bytes"},
        {10 * mebibyte + mebibyte / 2, 128 * mebibyte, "10.5 MB", "128.0 MB"},
        // Commas at every group of three from the right, never before the first digit.
        {123'456, 100'000, "123,456 bytes", "100,000 bytes"},
        {1'000, 999, "1,000 bytes", "999 bytes"},
        {14, 13, "14 bytes", "13 bytes"},
        {1, 0, "1 byte", "0 bytes"},
    };
    for (const Case& test : cases) {
        const auto [first, second] = platform::documentSizesApart(test.first, test.second);
        EXPECT_EQ(first, test.shownFirst) << test.first;
        EXPECT_EQ(second, test.shownSecond) << test.second;
    }
}
