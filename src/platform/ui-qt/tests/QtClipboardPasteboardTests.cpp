/*
 * Checks that pasteboard items survive the trip through the system clipboard in both directions.
 * Items written by the pasteboard must come back equal, while the raw QMimeData shows what other
 * programs can read; data put there through Qt alone must come back as one item. The last test
 * leaves the clipboard out and hands the conversion a broken private item list directly.
 */
#include "TestApplication.h"

#include "platform/ui-qt/QtClipboardPasteboard.h"
#include "platform/ui-qt/QtDragSession.h"
#include "platform/ui-qt/QtMimeData.h"
#include "platform/ui/PasteboardType.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <gtest/gtest.h>

namespace platform {
namespace {

QByteArray pngOfSize(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it is filled before it is encoded.
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class QtClipboardPasteboardTest : public ::testing::Test, private testing::WithTestApplication {
protected:
    // Constructed after the base classes and destroyed before them, so what WithTestApplication
    // sets up is there for its whole life.
    QtClipboardPasteboard pasteboard;
};

TEST_F(QtClipboardPasteboardTest, SeveralItemsWithSeveralRepresentationsRoundTrip)
{
    PasteboardItem shape;
    shape.setString("com.fernwick.orvane.shape", R"({"id":1})");
    shape.setString(std::string(PasteboardType::svg), "<svg/>");
    shape.setString(std::string(PasteboardType::utf8PlainText), "Sh\u00E4pe");
    PasteboardItem second;
    second.setData(std::string(PasteboardType::png), Data {1, 2, 3});

    const std::int64_t before = pasteboard.changeCount();
    pasteboard.clearContents();
    ASSERT_TRUE(pasteboard.writeObjects({shape, second}));
    // Only growth is asked for, as both the clearing and the writing lie between the two readings.
    EXPECT_GT(pasteboard.changeCount(), before);
    EXPECT_EQ(pasteboard.pasteboardItems(), (std::vector<PasteboardItem> {shape, second}));

    // Other programs see the first item in plain MIME formats.
    const QMimeData* shown = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->data("image/svg+xml"), "<svg/>");
    // The private type is shown under application/x- followed by the type's own name.
    EXPECT_EQ(shown->data("application/x-com.fernwick.orvane.shape"), R"({"id":1})");
    EXPECT_EQ(shown->text(), QString::fromUtf8("Sh\u00E4pe"));
}

TEST_F(QtClipboardPasteboardTest, ReadsWhatAnotherProgramPutThere)
{
    const std::int64_t before = pasteboard.changeCount();
    // The clipboard takes ownership in setMimeData, so this is made with new and not deleted here.
    auto* browser = new QMimeData;
    browser->setData("image/svg+xml", "<svg xmlns='http://www.w3.org/2000/svg'/>");
    browser->setData("image/png", pngOfSize(2, 3));
    browser->setData("text/html", "<img>");
    browser->setData("TARGETS", "ignored");
    QGuiApplication::clipboard()->setMimeData(browser);
    EXPECT_GT(pasteboard.changeCount(), before) << "a change by someone else counts";

    const auto items = pasteboard.pasteboardItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].string(PasteboardType::svg), "<svg xmlns='http://www.w3.org/2000/svg'/>");
    EXPECT_EQ(items[0].string(PasteboardType::html), "<img>");
    ASSERT_TRUE(items[0].data(PasteboardType::png));
    // Four formats went in; TARGETS gives no type, which leaves SVG, PNG and HTML.
    EXPECT_EQ(items[0].types().size(), 3u);

    // An image editor that offers only a decoded image still gives PNG.
    QImage image(4, 5, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(image);
    const auto png = pasteboard.data(PasteboardType::png);
    ASSERT_TRUE(png);
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(
        reinterpret_cast<const uchar*>(png->data()), static_cast<int>(png->size()), "PNG"));
    EXPECT_EQ(decoded.size(), QSize(4, 5));
}

TEST_F(QtClipboardPasteboardTest, ADamagedPrivateItemListFallsBackToTheVisibleFormats)
{
    QMimeData damaged;
    // The length is given because the bytes hold zeros, at which a plain C string would end.
    damaged.setData(pasteboardItemsMimeType, QByteArray("\x05\x00\x00\x00\x01", 5));
    damaged.setData("image/svg+xml", "<svg/>");
    const auto items = itemsFromMimeData(damaged);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].string(PasteboardType::svg), "<svg/>");

    // Drops load the drag pasteboard the same way.
    MemoryPasteboard dragPasteboard;
    loadDragPasteboard(damaged, dragPasteboard);
    EXPECT_EQ(dragPasteboard.pasteboardItems(), items);
}

} // namespace
} // namespace platform
