/*
 * Checks how pasteboard type names convert to MIME types and back, and how an in-memory pasteboard
 * stores, orders and counts what is written to it. The two tests share no state: the first calls
 * only the static conversions, while the second takes one pasteboard through a clear, a write of
 * two items and a single string, so its steps depend on their order.
 */
#include "platform/ui/Pasteboard.h"
#include "platform/ui/PasteboardType.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PasteboardType, TypesTravelAsMimeTypesAndBack)
{
    struct Case {
        std::string type;
        std::string mime;
    };
    const std::vector<Case> cases {
        {"public.svg-image", "image/svg+xml"},
        {"com.adobe.pdf", "application/pdf"},
        {"public.png", "image/png"},
        {"public.utf8-plain-text", "text/plain;charset=utf-8"},
        {"public.rtf", "text/rtf"},
        {"com.fernwick.orvane.symbol", "application/x-com.fernwick.orvane.symbol"},
        // The editor's copied canvas items, which must read back as themselves from the system
        // clipboard for a paste in the same or another editor.
        {"com.orvane.canvas-items", "application/x-com.orvane.canvas-items"},
        {"mime:image/webp", "image/webp"},
    };
    // Each row is checked both ways, so only a type's preferred spelling fits the table: plain
    // "text/plain" reads as UTF-8 text but is never what that type is written as.
    for (const Case& test : cases) {
        EXPECT_EQ(PasteboardType::mimeType(test.type), test.mime);
        EXPECT_EQ(PasteboardType::fromMimeType(test.mime), test.type);
    }
    // Other spellings of the same content, as other programs offer them.
    EXPECT_EQ(PasteboardType::fromMimeType("text/plain"), PasteboardType::utf8PlainText);
    EXPECT_EQ(PasteboardType::fromMimeType("text/plain; charset=UTF-8"), PasteboardType::utf8PlainText);
    EXPECT_EQ(PasteboardType::fromMimeType("application/rtf"), PasteboardType::rtf);
    EXPECT_EQ(PasteboardType::fromMimeType("IMAGE/PNG"), PasteboardType::png);
    // The parameter is dropped but the capital S stays, so matching known types without regard to
    // case must not lowercase a custom name.
    EXPECT_EQ(PasteboardType::fromMimeType("application/x-com.fernwick.orvane.Shape; v=2"),
        "com.fernwick.orvane.Shape");
}

TEST(Pasteboard, ItemsKeepTheirRepresentationsAndChangesAreCounted)
{
    MemoryPasteboard pasteboard;
    EXPECT_EQ(pasteboard.changeCount(), 0);
    const std::int64_t cleared = pasteboard.clearContents();
    PasteboardItem shape;
    shape.setString("com.fernwick.orvane.shape", R"({"id":1})");
    shape.setString(std::string(PasteboardType::svg), "<svg/>");
    shape.setData(std::string(PasteboardType::png), Data {0x89, 'P', 'N', 'G'});
    PasteboardItem note;
    note.setString(std::string(PasteboardType::utf8PlainText), "note");
    EXPECT_TRUE(pasteboard.writeObjects({shape, note}));
    // The write counts as a change of its own, beyond the clear before it.
    EXPECT_GT(pasteboard.changeCount(), cleared);

    EXPECT_EQ(pasteboard.pasteboardItems(), (std::vector<PasteboardItem> {shape, note}));
    // Types follow the order written, item by item.
    EXPECT_EQ(pasteboard.types(),
        (std::vector<std::string> {
            "com.fernwick.orvane.shape", "public.svg-image", "public.png", "public.utf8-plain-text"}));
    // The caller's order decides, not the pasteboard's: rtf is absent, so png wins although svg
    // was written before it.
    EXPECT_EQ(pasteboard.availableType({"public.rtf", "public.png", "public.svg-image"}), "public.png");
    EXPECT_EQ(pasteboard.string(PasteboardType::utf8PlainText), "note");
    EXPECT_FALSE(pasteboard.data(PasteboardType::pdf));

    // Setting a string directly leaves one item where there were two.
    pasteboard.setString(std::string(PasteboardType::utf8PlainText), "only");
    EXPECT_EQ(pasteboard.pasteboardItems().size(), 1u);
    // Addresses are compared because one name must give the same shared object at every call.
    EXPECT_EQ(&Pasteboard::withName("find"), &Pasteboard::withName("find"));
    EXPECT_NE(&Pasteboard::withName("find"), &Pasteboard::withName("ruler"));
}

} // namespace
} // namespace platform
