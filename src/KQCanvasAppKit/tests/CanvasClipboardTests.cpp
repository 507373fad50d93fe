/*
 * Tests copying and pasting of canvas items and of edited text, using in-memory pasteboards.
 * CanvasClipboard runs against a recording handler whose switches decide which representations it
 * can supply and which makes one shape for each readable paste. The tests then compare the
 * pasteboard's types, the handler's log and the engine's item count. The SVG detection and the
 * text clipboard are tested separately, without the handler.
 */
#include "CanvasTestSupport.h"

#include "KQCanvasAppKit/Clipboard/CanvasClipboard.h"
#include "KQCanvasAppKit/Clipboard/CanvasVectorExport.h"
#include "KQCanvasAppKit/Clipboard/RichTextFormat.h"
#include "KQCanvasAppKit/TextEditingClipboard.h"
#include "KQCanvasSVG/Canvas/SVGExporter.h"
#include "KQCanvasSVG/SVGImporter.h"
#include "platform/ui/PasteboardType.h"
#include "vector-scene/VectorGroup.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace CanvasTestSupport {
namespace {

using KQCanvasAppKit::CanvasClipboard;
using KQCanvasAppKit::PasteAvailability;
using KQCanvasAppKit::PastePlacement;
using platform::Data;
using platform::MemoryPasteboard;
namespace PasteboardType = platform::PasteboardType;

const std::string nativeType = "com.fernwick.orvane.canvas-items";

// A literal passes through string_view, which measures it up to its first NUL.
Data bytes(std::string_view text)
{
    return Data(text.begin(), text.end());
}

// Needed beside std::string(count, char) because "é" is two bytes in UTF-8 and does not fit one
// char.
std::string repeated(std::string_view text, std::size_t count)
{
    std::string result;
    for (std::size_t index = 0; index < count; ++index)
        result += text;
    return result;
}

// Encodes items as their count; reads SVG with the project's reader and images with Qt's, and
// makes one shape per readable representation, recording what it was asked.
class Handler final : public KQCanvasAppKit::CanvasClipboardHandler {
public:
    // The qualification is required: inside the class the bare name would mean this function, not
    // the constant.
    std::string nativeType() const override { return CanvasTestSupport::nativeType; }
    std::optional<Data> nativeData(const LayoutItems& items, BaseLayoutEngine&) override
    {
        if (!hasNative)
            return std::nullopt;
        // The payload is just the number of items, so the bytes "2" read back as "native 2" in the
        // log.
        return bytes(std::to_string(items.size()));
    }
    LayoutItems makeItemsFromNative(const Data& data, const UUID& container, PastePlacement placement, Point,
        BaseLayoutEngine& engine) override
    {
        // Each maker logs its call before it tries to read the data, so a failed attempt is
        // visible too.
        asked.push_back("native " + std::string(data.begin(), data.end()));
        // The other makers ignore their placement, so a test can check it only after a native
        // paste.
        lastPlacement = placement;
        return make(container, engine);
    }
    std::optional<Data> svgData(const LayoutItems& items, BaseLayoutEngine& engine) override
    {
        if (!hasSVG)
            return std::nullopt;
        return KQCanvasSVG::SVGExporter().exportData(items, engine);
    }
    std::optional<Data> pngData(const LayoutItems&, BaseLayoutEngine&) override
    {
        if (!hasPNG)
            return std::nullopt;
        return bytes("\x89PNG");
    }
    LayoutItems makeItemsFromSVG(
        const Data& data, const UUID& container, PastePlacement, Point, BaseLayoutEngine& engine) override
    {
        asked.push_back("svg " + std::string(data.begin(), data.end()));
        // Malformed SVG and SVG without any drawable child both end as an empty result, which is
        // how a handler says that it could make nothing.
        try {
            const auto scene = KQCanvasSVG::SVGImporter().makeScene(std::span<const std::uint8_t>(data));
            if (scene.first.root.children.empty())
                return {};
        } catch (const std::exception&) {
            return {};
        }
        return make(container, engine);
    }
    LayoutItems makeItemsFromPDF(
        const Data&, const UUID& container, PastePlacement, Point, BaseLayoutEngine& engine) override
    {
        asked.push_back("pdf");
        return make(container, engine);
    }
    LayoutItems makeItemsFromImage(const Data& data, const std::string& type, const UUID& container,
        PastePlacement, Point, BaseLayoutEngine& engine) override
    {
        asked.push_back("image " + type);
        // Qt recognises the format from the bytes themselves; the type string is merely logged.
        if (QImage::fromData(data.data(), static_cast<int>(data.size())).isNull())
            return {};
        return make(container, engine);
    }
    LayoutItems makeItemsFromText(const std::string& text, const UUID& container, PastePlacement, Point,
        BaseLayoutEngine& engine) override
    {
        asked.push_back("text " + text);
        return make(container, engine);
    }

    LayoutItems make(const UUID& container, BaseLayoutEngine& engine)
    {
        auto shape
            = std::make_shared<ShapeItem>(rect(0, 0, 10, 10), container, platform::Color::sRGB(0, 0, 0));
        // The shape joins the engine here, so a paste that made something also raises the engine's
        // item count.
        engine.add({shape});
        return {shape};
    }

    bool hasNative = true;
    bool hasSVG = true;
    bool hasPNG = false;
    std::vector<std::string> asked;
    PastePlacement lastPlacement;
};

// The base class is constructed before the members, so the application exists before the engine.
// GoogleTest builds a new fixture for each test, so handler switches changed in one test do not
// reach the next.
struct ClipboardFixture : WithApplication {
    ClipboardFixture()
    {
        shape = std::make_shared<ShapeItem>(
            rect(10, 10, 50, 30), engine.defaultLayer()->id(), platform::Color::sRGB(1, 0, 0));
        // The stroke makes the render bounds larger than the 50 by 30 rectangle, which the PDF
        // page size below depends on.
        shape->stroke = platform::Color::sRGB(0, 0, 1);
        engine.add({shape});
    }
    LayoutItems paste(const platform::Pasteboard& pasteboard)
    {
        return CanvasClipboard(handler).paste(
            pasteboard, engine.defaultLayer()->id(), PastePlacement::offsetBy({10, 10}), {0, 0}, engine);
    }

    BaseLayoutEngine engine;
    Handler handler;
    std::shared_ptr<ShapeItem> shape;
    MemoryPasteboard pasteboard;
};

class CanvasClipboardTest : public ::testing::Test, protected ClipboardFixture { };

TEST_F(CanvasClipboardTest, CopiesNativeSVGAndPDFInThatOrder)
{
    CanvasClipboard(handler).write({shape}, engine, pasteboard);
    ASSERT_EQ(pasteboard.pasteboardItems().size(), 1u);
    EXPECT_EQ(pasteboard.types(),
        (std::vector<std::string> {
            nativeType, std::string(PasteboardType::svg), std::string(PasteboardType::pdf)}));

    // The SVG reads back with the project's reader: one shape where the item was.
    const Data svg = *pasteboard.data(PasteboardType::svg);
    const auto [scene, report] = KQCanvasSVG::SVGImporter().makeScene(std::span<const std::uint8_t>(svg));
    ASSERT_EQ(scene.root.children.size(), 1u);
    ASSERT_TRUE(scene.root.children[0].shape());
    // The tolerances accept a view box with or without the stroke: one unit on each side moves the
    // left edge from 10 to 9 and widens 50 to 52.
    EXPECT_NEAR(scene.viewBox.minX(), 10, 1.01);
    EXPECT_NEAR(scene.viewBox.width(), 50, 2.01);

    // The PDF is a sound file: one page of the item's render bounds.
    const Data pdf = *pasteboard.data(PasteboardType::pdf);
    ASSERT_GT(pdf.size(), 100u);
    EXPECT_EQ(std::string(pdf.begin(), pdf.begin() + 5), "%PDF-");
    QTemporaryDir directory;
    const std::string path = directory.path().toStdString() + "/copied.pdf";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the checker opens the file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(pdf.data()), pdf.size());
    // Needs the qpdf program on the path; without it the command returns a nonzero status and the
    // test fails.
    EXPECT_EQ(std::system(("qpdf --check '" + path + "' > /dev/null 2>&1").c_str()), 0);
    const std::string content(pdf.begin(), pdf.end());
    // One unit of stroke on each side gives 50 + 2 = 52 and 30 + 2 = 32. The search is for these
    // exact bytes, so it also depends on how the PDF writer spaces the array.
    EXPECT_NE(content.find("/MediaBox [ 0 0 52 32 ]"), std::string::npos) << "the bounds with the stroke";
}

TEST_F(CanvasClipboardTest, WritesWhatTheHandlerHas)
{
    // Without SVG from the handler, the native data and the PDF are still expected.
    handler.hasSVG = false;
    CanvasClipboard(handler).write({shape}, engine, pasteboard);
    EXPECT_EQ(pasteboard.types(), (std::vector<std::string> {nativeType, std::string(PasteboardType::pdf)}))
        << "the exporter's PDF stands in";
    handler.hasPNG = true;
    CanvasClipboard(handler).write({shape}, engine, pasteboard);
    EXPECT_EQ(pasteboard.types(),
        (std::vector<std::string> {
            nativeType, std::string(PasteboardType::pdf), std::string(PasteboardType::png)}))
        << "a picture, when the handler draws one, comes last";
    handler.hasPNG = false;

    pasteboard.setString(std::string(PasteboardType::utf8PlainText), "kept");
    // The change count shows whether the pasteboard was touched at all, which comparing its
    // contents alone could miss.
    const auto count = pasteboard.changeCount();
    handler.hasNative = false;
    CanvasClipboard(handler).write({shape}, engine, pasteboard);
    EXPECT_EQ(pasteboard.changeCount(), count) << "nothing is written without native data";
    EXPECT_FALSE(CanvasClipboard(handler).writeSVG({shape}, engine, pasteboard));
    handler.hasSVG = true;
    // Native data is still switched off here, so copying as SVG does not depend on it.
    EXPECT_TRUE(CanvasClipboard(handler).writeSVG({shape}, engine, pasteboard));
    EXPECT_EQ(pasteboard.types(), std::vector<std::string> {std::string(PasteboardType::svg)});

    // An empty selection has nothing to draw, so there is no PDF.
    EXPECT_FALSE(KQCanvasAppKit::CanvasVectorExport::pdfData({}, engine));
    auto flat = std::make_shared<LayoutItem>(UUID::random(), rect(5, 5, 0, 0), engine.defaultLayer()->id());
    engine.add({flat});
    EXPECT_FALSE(KQCanvasAppKit::CanvasVectorExport::pdfData({flat}, engine)) << "no area";
}

// Each case puts one item with several representations on the pasteboard and names the single
// maker call it expects, in the form the handler logs it.
TEST_F(CanvasClipboardTest, PastesTheBestReadableRepresentation)
{
    const std::string svgText = "<svg xmlns='http://www.w3.org/2000/svg'><rect width='4' height='4'/></svg>";
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray tiffBytes;
    {
        QBuffer buffer(&tiffBytes);
        buffer.open(QIODevice::WriteOnly);
        // The bytes are PNG although they are offered as TIFF below. The handler can still read
        // them, since it goes by content.
        image.save(&buffer, "PNG");
    }
    struct Representation {
        std::string type;
        Data data;
    };
    struct Case {
        std::vector<Representation> representations;
        PasteAvailability availability;
        std::string asked;
    };
    const std::string rtf = KQCanvasAppKit::RichTextFormat::document("Hi");
    // The cases fix the order of preference: native before SVG, SVG before PDF even when the PDF
    // is listed first, and RTF before plain text unless the RTF cannot be read. Plain text that
    // starts with SVG source after white space is pasted as SVG. This order differs from
    // TextEditingClipboard, which tries plain text first.
    for (const Case& c : {
             Case {{{nativeType, bytes("2")}, {std::string(PasteboardType::svg), bytes(svgText)}},
                 PasteAvailability::native, "native 2"},
             Case {{{std::string(PasteboardType::pdf), bytes("%PDF")},
                       {std::string(PasteboardType::svg), bytes(svgText)}},
                 PasteAvailability::foreign, "svg " + svgText},
             Case {{{std::string(PasteboardType::png), bytes("\x89PNG\r\n")},
                       {std::string(PasteboardType::tiff), Data(tiffBytes.begin(), tiffBytes.end())}},
                 PasteAvailability::foreign, "image public.png"},
             Case {{{std::string(PasteboardType::utf8PlainText), bytes("  " + svgText)}},
                 PasteAvailability::foreign, "svg   " + svgText},
             Case {{{std::string(PasteboardType::utf8PlainText), bytes("look <svg>")}},
                 PasteAvailability::foreign, "text look <svg>"},
             Case {{{std::string(PasteboardType::rtf), bytes(rtf)},
                       {std::string(PasteboardType::utf8PlainText), bytes("plain")}},
                 PasteAvailability::foreign, "text Hi"},
             Case {{{std::string(PasteboardType::rtf), bytes("not rtf")},
                       {std::string(PasteboardType::utf8PlainText), bytes("plain")}},
                 PasteAvailability::foreign, "text plain"},
             Case {{{"mime:application/x-unknown", bytes("?")}}, PasteAvailability::none, ""},
         }) {
        platform::PasteboardItem item;
        for (const Representation& representation : c.representations)
            item.setData(representation.type, representation.data);
        pasteboard.clearContents();
        pasteboard.writeObjects({item});
        // The handler is shared by all cases, so its log must be emptied before each paste.
        handler.asked.clear();
        EXPECT_EQ(CanvasClipboard(handler).availability(pasteboard), c.availability) << c.asked;
        paste(pasteboard);
        EXPECT_EQ(handler.asked.empty() ? "" : handler.asked.front(), c.asked);
        // A second call would mean falling back to another representation. In the image case the
        // PNG is unreadable and the TIFF beside it readable, yet the TIFF must not be tried.
        EXPECT_LE(handler.asked.size(), 1u) << "whatever the chosen representation gives is the answer";
    }
    // Still the value from the first case, the only native one.
    EXPECT_EQ(handler.lastPlacement, PastePlacement::offsetBy({10, 10}));
}

TEST_F(CanvasClipboardTest, ForeignDataThatCannotBeReadLeavesTheDocumentAlone)
{
    // The handler adds its shapes to the engine itself, so an unchanged count proves that it made
    // none.
    const std::size_t before = engine.itemsByID().size();
    for (const auto& [type, data] : std::vector<std::pair<std::string, Data>> {
             {std::string(PasteboardType::svg), bytes("<svg><rect width='4'")},
             {std::string(PasteboardType::png), bytes("\x89PNG\r\n\x1a\n\0\0\0\rIHDR")},
             {"mime:application/x-unknown", bytes("?")},
             {std::string(PasteboardType::utf8PlainText), bytes("<svg")},
         }) {
        pasteboard.setData(type, data);
        // The plain text "<svg" matters here: the text maker always makes a shape, so an empty
        // result shows that failed SVG source is not pasted as text instead.
        EXPECT_TRUE(paste(pasteboard).empty()) << type;
        EXPECT_EQ(engine.itemsByID().size(), before) << type;
    }
}

TEST(CanvasClipboardSVGTest, RecognisesSVGSource)
{
    struct Case {
        std::string text;
        bool svg;
    };
    // The source has to begin with '<' after white space, and the tag is case sensitive. The long
    // cases show that the search is limited and counts characters, not bytes: 1000 é take 2000
    // bytes and "<svg" is still found within 1005 characters, while with 1020 é it would end at
    // 1025 and is not.
    for (const Case& c : {Case {"<svg/>", true}, Case {"\n\t <?xml version='1.0'?><svg></svg>", true},
             Case {"word <svg/>", false}, Case {"", false}, Case {"<SVG/>", false},
             Case {"<" + std::string(1100, ' ') + "<svg/>", false},
             Case {"   <" + std::string(1000, 'x') + "<svg", true},
             Case {"<" + repeated("é", 1000) + "<svg", true},
             Case {"<" + repeated("é", 1020) + "<svg", false}}) {
        EXPECT_EQ(CanvasClipboard::looksLikeSVG(c.text), c.svg) << c.text.substr(0, 40);
    }
}

TEST(TextEditingClipboardTest, CopiesCutsAndPastesText)
{
    WithApplication app;
    BaseLayoutEngine engine;
    TextItem text(rect(0, 0, 100, 20), engine.defaultLayer()->id(), "one {two} été");
    MemoryPasteboard pasteboard;
    namespace TextClipboard = KQCanvasAppKit::TextEditingClipboard;
    // A caret without a selection: both calls must refuse, and the change count must stay at 0.
    text.setSelectedRange({4, 0});
    EXPECT_FALSE(TextClipboard::canCopy(text));
    EXPECT_FALSE(TextClipboard::copy(text, pasteboard));
    EXPECT_EQ(pasteboard.changeCount(), 0);

    // The range counts characters: "{two} été" has 9, although its UTF-8 form has 11 bytes.
    text.setSelectedRange({4, 9});
    EXPECT_TRUE(TextClipboard::copy(text, pasteboard));
    EXPECT_EQ(pasteboard.string(PasteboardType::utf8PlainText), "{two} été");
    const Data rtf = *pasteboard.data(PasteboardType::rtf);
    EXPECT_EQ(KQCanvasAppKit::RichTextFormat::plainText(
                  std::string_view(reinterpret_cast<const char*>(rtf.data()), rtf.size())),
        "{two} été")
        << "the RTF carries braces and accents";

    // The selection from the copy is still in place, so the cut removes the same 9 characters.
    EXPECT_TRUE(TextClipboard::cut(text, pasteboard));
    EXPECT_EQ(text.text(), "one ");

    MemoryPasteboard lines;
    lines.setString(std::string(PasteboardType::utf8PlainText), "a\nb\n\nc");
    EXPECT_TRUE(TextClipboard::paste(text, lines));
    // The empty line leaves two spaces, because each of its two line breaks is replaced
    // separately.
    EXPECT_EQ(text.text(), "one a b  c");
    text.allowsLineBreaks = true;
    EXPECT_TRUE(TextClipboard::paste(text, lines));
    // The second paste lands behind the first, so the caret moves past inserted text, and the line
    // breaks now survive.
    EXPECT_EQ(text.text(), "one a b  ca\nb\n\nc");

    platform::PasteboardItem rtfOnly;
    // An empty plain string beside the RTF forces the fallback to the RTF reader.
    rtfOnly.setString(std::string(PasteboardType::utf8PlainText), "");
    // The font name must not leak into the result, and the space after \b must be taken as a
    // delimiter, leaving exactly "word".
    const std::string word = "{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0\\b word\\b0}";
    rtfOnly.setData(std::string(PasteboardType::rtf), Data(word.begin(), word.end()));
    MemoryPasteboard rich;
    rich.writeObjects({rtfOnly});
    EXPECT_EQ(TextClipboard::pasteboardText(rich), "word");
    // A pasteboard without text makes paste return false.
    EXPECT_FALSE(TextClipboard::paste(text, MemoryPasteboard()));
}

} // namespace
} // namespace CanvasTestSupport
