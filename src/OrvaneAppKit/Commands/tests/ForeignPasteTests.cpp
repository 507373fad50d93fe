/*
 * Exercises pasting and importing content that other programs write: plain and rich text, PNG,
 * SVG, PDF, and sets of SVG files that stand for the weights of one symbol. A typical test fills
 * an in-memory pasteboard, pastes inside asOneEvent, then inspects the document's shapes, groups,
 * images, selection and raised warnings. Model snapshots taken before the action show that undo,
 * removal or a refused import leaves the document as it was. Tests call open() before commands()
 * or observeWarnings(), because both work through the view model. The last tests cover copying out
 * and the RTF reader.
 */
#include "KQCanvasAppKit/Clipboard/RichTextFormat.h"
#include "KQCanvasSVG/SVGParser.h"
#include "KQCanvasSVG/SVGSceneBuilder.h"
#include "OrvaneAppKit/CanvasItems/MutationScope.h"
#include "OrvaneAppKit/Commands/ClipboardCommands.h"
#include "OrvaneAppKit/Commands/ForeignImport.h"
#include "OrvaneAppKit/Commands/MultiWeightSVGImporter.h"
#include "OrvaneAppKit/Commands/OrvaneVectorImportMapper.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"
#include "canvas-pdf/tests/PDFTestDocuments.h"
#include "platform/graphics/Image.h"
#include "platform/ui/PasteboardType.h"

#include <algorithm>

namespace OrvaneAppKit {
namespace {

using platform::Rect;
using Testing::EditCommandTest;
using Testing::modelSnapshot;

class ForeignPasteTest : public EditCommandTest {
protected:
    platform::MemoryPasteboard pasteboard;
    ClipboardCommands commands() { return ClipboardCommands(*viewModel); }

    // One entry per emission, each holding the full list sent at once. The outer size therefore
    // counts how often warnings were raised, not how many there were.
    std::vector<std::vector<OrvaneWarning>> raised;
    platform::Cancellable warningsObserver;

    // Call this after open(), and before the action under test, since it records only what is
    // raised from then on. The callback captures the fixture and appends to raised.
    void observeWarnings()
    {
        warningsObserver = viewModel->warningsRaised().connect(
            [this](const std::vector<OrvaneWarning>& list) { raised.push_back(list); });
    }

    // Collects shapes with path geometry only, so rectangles made by addShape are left out while
    // an imported SVG rect is included. Sorting by z-order makes index 0 the bottom shape and
    // back() the topmost, which the tests rely on when they index the result.
    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> paths()
    {
        std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> found;
        for (const auto& shape : controller().shapes()->all()) {
            if (shape->geometry().as<OrvaneCore::PathGeometry>())
                found.push_back(shape);
        }
        std::ranges::sort(found, [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); });
        return found;
    }

    Rect boundsOf(const OrvaneCore::ShapeModel& shape)
    {
        const auto item = viewModel->items().item(shape.id());
        // A shape without a canvas item gives an empty rectangle, so a later check on its size
        // fails instead of dereferencing nothing.
        return item ? engine().canvasVisualBounds(*item) : Rect {};
    }

    // Unlike paths(), this keeps the controller's order without sorting, so callers check the
    // count and index only when a single text exists.
    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> texts()
    {
        std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> found;
        for (const auto& shape : controller().shapes()->all()) {
            if (shape->geometry().as<OrvaneCore::TextGeometry>())
                found.push_back(shape);
        }
        return found;
    }
};

TEST_F(ForeignPasteTest, PlainTextBecomesOneTextShapeOnTopOfEveryShape)
{
    // Z-order 12 is deliberately not adjacent to zero: the pasted text must get 13, one above the
    // highest shape, rather than a number based on the shape count.
    addShape(Rect::make(0, 0, 4, 4), 12);
    open();
    pasteboard.setString(
        std::string(platform::PasteboardType::utf8PlainText), "  first line\r\nsecond\tline \n");
    EXPECT_EQ(commands().pasteAvailability(pasteboard), PasteAvailability::foreign);
    const auto before = modelSnapshot(controller());
    asOneEvent([&] { EXPECT_TRUE(commands().paste(PastePlacement::inPlace(), {}, pasteboard)); });
    EXPECT_EQ(document.undo->undoActionName(), "Paste in Place");
    const auto pasted = texts();
    ASSERT_EQ(pasted.size(), 1u);
    const OrvaneCore::ShapeGeometry geometry = pasted[0]->geometry();
    const auto* text = geometry.as<OrvaneCore::TextGeometry>();
    // White space at both ends is trimmed, the CRLF pair collapses into one space, and the tab
    // inside the second line survives.
    EXPECT_EQ(text->string, "first line second\tline");
    EXPECT_EQ(text->fontSize, 64);
    EXPECT_EQ(text->baseline, (platform::Point {25, 45}));
    EXPECT_EQ(pasted[0]->name(), "Text");
    EXPECT_EQ(pasted[0]->zOrder(), 13);
    EXPECT_EQ(pasted[0]->parentLayerID(), layer->id());
    EXPECT_EQ(viewModel->tools().currentTool(), ToolKind::select);
    EXPECT_EQ(engine().selection().selectedItems(),
        KQCanvasCore::LayoutItems {viewModel->items().item(pasted[0]->id())});
    // A single undo has to take back the shape and everything else the paste changed in the model,
    // or the snapshots would differ.
    document.undo->undo();
    EXPECT_EQ(modelSnapshot(controller()), before);
}

TEST_F(ForeignPasteTest, APasteInsideTheEditorsOwnMutationGivesTheOuterStateBack)
{
    open();
    // Text and SVG are both tried because each must respect a mutation that is already running.
    const std::vector<std::pair<std::string_view, std::string>> payloads {
        {platform::PasteboardType::utf8PlainText, "words"},
        {platform::PasteboardType::svg,
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70"><rect width="10" height="10"/></svg>)"},
    };
    for (const auto& [type, payload] : payloads) {
        SCOPED_TRACE(type);
        // Clearing first keeps the text of the previous round from sitting beside the SVG and
        // being considered for the paste.
        pasteboard.clearContents();
        pasteboard.setString(std::string(type), payload);
        {
            // The scope lives only inside these braces. The paste must leave it active but close
            // its own change group, so the depth is back at 0 while isMutating() is still true;
            // leaving the braces then ends the mutation.
            const MutationScope mutating(*viewModel);
            EXPECT_TRUE(commands().paste(PastePlacement::inPlace(), {}, pasteboard));
            EXPECT_TRUE(viewModel->isMutating()) << "the paste must not end the outer mutation";
            EXPECT_EQ(controller().changeGroupDepth(), 0);
        }
        EXPECT_FALSE(viewModel->isMutating());
    }
}

TEST_F(ForeignPasteTest, WhiteSpaceAloneCreatesNothing)
{
    open();
    // After trimming, nothing is left of this string, so the paste reports false instead of
    // creating an empty text shape.
    pasteboard.setString(std::string(platform::PasteboardType::utf8PlainText), " \n\t\r\n ");
    EXPECT_FALSE(commands().paste(PastePlacement::inPlace(), {}, pasteboard));
    EXPECT_TRUE(texts().empty());
}

TEST_F(ForeignPasteTest, APastedPNGFillsTheGlyphBoxAndIsNotMovedByThePlacement)
{
    const auto alternate = layer->alternate();
    // The margins and lines define the box the image must fill: x from 10 to 90 and y from 10 to
    // 60, which is 80 wide and 50 high.
    alternate->setLeftMargin(OrvaneCore::Weighted<double>(10));
    alternate->setRightMargin(OrvaneCore::Weighted<double>(90));
    alternate->setCapline(10);
    alternate->setBaseline(60);
    open();
    // Four bytes per pixel, so one row of 200 pixels takes the 800 bytes passed as the stride
    // below.
    std::vector<std::uint8_t> pixels(200 * 100 * 4, 0xff);
    const auto png = platform::Image::fromPremultipliedARGB32(200, 100, pixels, 800)->pngData();
    ASSERT_TRUE(png);
    pasteboard.setData(std::string(platform::PasteboardType::png), *png);
    asOneEvent([&] {
        // A viewport-centred placement at a point far from the box is passed on purpose: the frame
        // checked below must not depend on it.
        EXPECT_TRUE(commands().paste(PastePlacement::viewportCentered(), {500, 500}, pasteboard));
    });
    EXPECT_EQ(document.undo->undoActionName(), "Paste") << "the paste renames Place Image";
    ASSERT_EQ(controller().images()->count(), 1u);
    const auto image = controller().images()->all().front();
    // The 200 by 100 image is scaled by 0.4 to the box width, giving 80 by 40. The 10 points of
    // height left over are split evenly, so y is 10 + 5 = 15.
    EXPECT_EQ(image->frame(), Rect::make(10, 15, 80, 40));
    EXPECT_EQ(image->naturalSize(), (platform::Size {200, 100}));
    EXPECT_EQ(image->name(), "Image");
    ASSERT_TRUE(image->imageFile());
    EXPECT_EQ(image->imageFile()->type, "image");
    // The stored file holds the pasted PNG bytes unchanged, not a re-encoded or scaled copy.
    EXPECT_EQ(image->imageFile()->data, *png);
}

TEST_F(ForeignPasteTest, UnreadableImageDataCreatesNothing)
{
    open();
    // The type promises a PNG but the bytes do not decode, so the paste must fail before an image
    // object is left in the model.
    pasteboard.setData(std::string(platform::PasteboardType::png), platform::dataFromString("not a png"));
    EXPECT_FALSE(commands().paste(PastePlacement::inPlace(), {}, pasteboard));
    EXPECT_EQ(controller().images()->count(), 0u);
}

TEST_F(ForeignPasteTest, PastedSVGIsFittedIntoTheSquareAndStacksAboveEverything)
{
    addShape(Rect::make(0, 0, 4, 4), 30);
    open();
    observeWarnings();
    // The view box is 140 by 70, so fitting it into the 70-point square halves everything: the
    // rectangle becomes 70 by 35 and is centred at y = (70 - 35) / 2 = 17.5.
    pasteboard.setString(std::string(platform::PasteboardType::svg),
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 140 70">)"
        R"(<rect id="back" width="140" height="70"/><g><circle cx="35" cy="35" r="10" fill="none" stroke="red"/>)"
        R"(<text x="1" y="1">hi</text></g></svg>)");
    const auto before = modelSnapshot(controller());
    asOneEvent([&] { EXPECT_TRUE(commands().paste(PastePlacement::inPlace(), {}, pasteboard)); });
    EXPECT_EQ(document.undo->undoActionName(), "Paste in Place");
    const auto pasted = paths();
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(pasted[0]->name(), "back");
    // Numbering continues above the existing shape at 30: the rectangle takes 31, the group 32 and
    // the circle inside it 33.
    EXPECT_EQ(pasted[0]->zOrder(), 31);
    // The group is kept, stacked between the rectangle and its own children.
    ASSERT_EQ(controller().groups()->all().size(), 1u);
    EXPECT_EQ(controller().groups()->all()[0]->zOrder(), 32);
    EXPECT_EQ(pasted[1]->parentGroup(), controller().groups()->all()[0]);
    EXPECT_EQ(pasted[1]->zOrder(), 33);
    EXPECT_EQ(pasted[0]->parentLayerID(), layer->id());
    const Rect back = boundsOf(*pasted[0]);
    EXPECT_NEAR(back.minX(), 0, 1e-9);
    EXPECT_NEAR(back.minY(), 17.5, 1e-9);
    EXPECT_NEAR(back.width(), 70, 1e-9);
    EXPECT_NEAR(back.height(), 35, 1e-9);
    EXPECT_TRUE(pasted[1]->fill().isNoneEverywhere()) << "fill none stays unpainted";
    EXPECT_FALSE(pasted[1]->stroke().paint.isNoneEverywhere());
    EXPECT_NEAR(pasted[1]->stroke().width().regular, 0.5, 1e-9) << "a 1-unit stroke at half scale";
    EXPECT_EQ(engine().selection().selectedItems().size(), 2u);
    EXPECT_EQ(viewModel->tools().currentTool(), ToolKind::select);
    // One shape was there before; the rectangle, the circle and the text add three more. The group
    // is counted separately and is not a shape.
    EXPECT_EQ(controller().shapes()->all().size(), 4u) << "the text is pasted as a text shape";
    EXPECT_TRUE(raised.empty());
    document.undo->undo();
    EXPECT_EQ(modelSnapshot(controller()), before);
}

TEST_F(ForeignPasteTest, APageBackgroundAndHiddenArtworkArePastedWithoutPaint)
{
    open();
    observeWarnings();
    // The page, artwork hidden two levels down, a hidden shape of its own, a second white rectangle
    // equal to the page, and one visible shape.
    pasteboard.setString(std::string(platform::PasteboardType::svg),
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)"
        R"(<rect width="100" height="100" fill="white"/>)"
        R"(<g display="none"><g><path id="ghost" d="M10 10 H20 V20 Z"/></g></g>)"
        R"(<path id="veiled" d="M30 30 H40 V40 Z" visibility="hidden"/>)"
        R"(<rect width="100" height="100" fill="white"/>)"
        R"(<path id="mark" d="M50 50 H60 V60 Z"/></svg>)");
    const auto before = modelSnapshot(controller());
    asOneEvent([&] { EXPECT_TRUE(commands().paste(PastePlacement::inPlace(), {}, pasteboard)); });
    const auto pasted = paths();
    // Hidden artwork and the page are kept as shapes with no fill, so all five elements arrive, in
    // document order from bottom to top.
    ASSERT_EQ(pasted.size(), 5u) << "nothing is dropped";
    EXPECT_EQ(pasted[0]->name(), "Canvas Background");
    EXPECT_TRUE(pasted[0]->fill().isNoneEverywhere());
    EXPECT_EQ(pasted[1]->name(), "ghost");
    EXPECT_TRUE(pasted[1]->fill().isNoneEverywhere());
    EXPECT_EQ(pasted[2]->name(), "veiled");
    EXPECT_TRUE(pasted[2]->fill().isNoneEverywhere());
    EXPECT_EQ(pasted[3]->name(), "Imported Path") << "only the first of two equal rectangles is the page";
    EXPECT_FALSE(pasted[3]->fill().isNoneEverywhere());
    EXPECT_EQ(pasted[4]->name(), "mark");
    EXPECT_FALSE(pasted[4]->fill().isNoneEverywhere());
    // Both messages travel in one emission, and the comparison below also fixes their order. The
    // count of 2 covers "ghost", hidden through an ancestor, and "veiled", hidden by itself; the
    // page has its own message and is not included.
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0],
        (std::vector<OrvaneWarning> {{"Imported with warnings",
                                         "A page-background rectangle behind the artwork was imported as "
                                         "\u201cCanvas Background\u201d with its fill set to None."},
            {"Imported with warnings",
                "2 invisible objects were imported with their fills set to None (nothing is dropped)."}}));
    document.undo->undo();
    EXPECT_EQ(modelSnapshot(controller()), before);
}

TEST_F(ForeignPasteTest, SceneTargetsFitTheViewBoxElseTheSizeElseTakeTheSquare)
{
    // Builds a scene with only the two fields the fitting depends on, so no SVG has to be parsed.
    auto scene = [](Rect viewBox, std::optional<platform::Size> size) {
        KQVectorScene::VectorScene made;
        made.viewBox = viewBox;
        made.intrinsicSize = size;
        return made;
    };
    // The longer side decides the scale: 70 / 140 = 0.5 gives 70 by 35, centred vertically.
    EXPECT_EQ(ForeignImport::fittedTarget(scene(Rect::make(0, 0, 140, 70), std::nullopt)),
        Rect::make(0, 17.5, 70, 35));
    // With an empty view box the intrinsic size is used: 70 / 20 = 3.5 turns 10 by 20 into 35 by
    // 70, centred at x = 17.5.
    EXPECT_EQ(
        ForeignImport::fittedTarget(scene(Rect {}, platform::Size {10, 20})), Rect::make(17.5, 0, 35, 70));
    EXPECT_EQ(ForeignImport::fittedTarget(scene(Rect {}, std::nullopt)), Rect::make(0, 0, 70, 70));
    // A zero width makes both the view box and the size unusable, since no scale can be derived
    // from them, and the whole square is taken.
    EXPECT_EQ(ForeignImport::fittedTarget(scene(Rect::make(0, 0, 0, 10), platform::Size {0, 5})),
        Rect::make(0, 0, 70, 70));
}

TEST_F(ForeignPasteTest, PastedPDFKeepsItsPathsAndWarnsOfTextImagesAndGradients)
{
    open();
    observeWarnings();
    // The content stream fills one triangle, then opens and closes a text object, draws an image
    // and paints a shading. Only the triangle can become a shape; each of the other three must
    // lead to a warning.
    const std::string pdf = PDFTestDocuments::page("0 0 m 50 0 l 50 50 l h f BT ET /Im1 Do /Sh1 sh",
        "/Resources << /XObject << /Im1 5 0 R >> >>",
        {PDFTestDocuments::stream(
            "/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8",
            "\xff")});
    pasteboard.setData(std::string(platform::PasteboardType::pdf), platform::dataFromString(pdf));
    asOneEvent([&] { EXPECT_TRUE(commands().paste(PastePlacement::inPlace(), {}, pasteboard)); });
    ASSERT_EQ(paths().size(), 1u);
    // The 50-unit triangle comes out 35 wide, a scale of 0.7. PDF's y axis points up, so the
    // corner at y = 50 becomes the top edge at 35 and the side at y = 0 lands on the bottom of the
    // square.
    const Rect triangle = boundsOf(*paths()[0]);
    EXPECT_NEAR(triangle.minX(), 0, 1e-9);
    EXPECT_NEAR(triangle.minY(), 35, 1e-9) << "the page is flipped: its lower half lands at the bottom";
    EXPECT_NEAR(triangle.width(), 35, 1e-9);
    ASSERT_FALSE(raised.empty());
    const auto& diagnostics = raised.back();
    for (const char* detail : {"Text in the pasted PDF can\u2019t be imported; it was skipped.",
             "An embedded image in the pasted PDF can\u2019t be imported; it was skipped.",
             "A gradient in the pasted PDF can\u2019t be imported; it was skipped."}) {
        // Each message is searched for by itself, so neither its position nor further messages in
        // the same list matter.
        EXPECT_NE(std::ranges::find(diagnostics, OrvaneWarning {"Imported with warnings", detail}),
            diagnostics.end())
            << detail;
    }
}

TEST_F(ForeignPasteTest, UnreadableSVGOrPDFCreatesNothingAndSaysSo)
{
    open();
    observeWarnings();
    const auto before = modelSnapshot(controller());
    // The markup breaks off inside a tag, so parsing fails and the paste must report this instead
    // of creating part of the drawing.
    pasteboard.setString(std::string(platform::PasteboardType::svg), "<svg><rect");
    EXPECT_FALSE(commands().paste(PastePlacement::inPlace(), {}, pasteboard));
    // A second pasteboard is used because the broken SVG is still on the first one and could be
    // picked instead of the PDF.
    platform::MemoryPasteboard pdfBoard;
    pdfBoard.setData(
        std::string(platform::PasteboardType::pdf), platform::dataFromString("%PDF-1.7 nothing"));
    EXPECT_FALSE(commands().paste(PastePlacement::inPlace(), {}, pdfBoard));
    EXPECT_EQ(modelSnapshot(controller()), before);
    // Each failed paste raises its own list, in the order of the two attempts, and the title names
    // the format that failed.
    ASSERT_EQ(raised.size(), 2u);
    EXPECT_EQ(raised[0].front().title, "The SVG couldn\u2019t be pasted");
    EXPECT_EQ(raised[1].front().title, "The PDF couldn\u2019t be pasted");
}

TEST_F(ForeignPasteTest, RichTextPastesItsCharactersAfterSVGStringsAndBeforePlainText)
{
    open();
    // Puts both representations on a single pasteboard item, so the paste has to choose between
    // them by priority. The previous contents are cleared first, so only this item is available.
    auto write = [](platform::Pasteboard& board, std::string_view text, std::string_view rtf) {
        platform::PasteboardItem item;
        item.setData(std::string(platform::PasteboardType::utf8PlainText), platform::dataFromString(text));
        item.setData(std::string(platform::PasteboardType::rtf), platform::dataFromString(rtf));
        board.clearContents();
        board.writeObjects({std::move(item)});
    };
    // The hex escape e9 decodes to é, and the paragraph break becomes a space on pasting, just as
    // line breaks in plain text do. "plain" must not appear, because the rich text takes
    // precedence.
    write(pasteboard, "plain", R"({\rtf1\ansi{\fonttbl{\f0 Helvetica;}}\f0 Caf\'e9\par {\b bold}})");
    asOneEvent([&] { EXPECT_TRUE(commands().paste(PastePlacement::inPlace(), {}, pasteboard)); });
    ASSERT_EQ(texts().size(), 1u);
    const OrvaneCore::ShapeGeometry geometry = texts()[0]->geometry();
    EXPECT_EQ(geometry.as<OrvaneCore::TextGeometry>()->string, "Caf\u00e9 bold");

    // The plain string is itself an SVG document, recognised despite the leading spaces, and it
    // beats the valid RTF beside it. The path count therefore rises to 1 while the text count
    // stays at 1.
    write(pasteboard, R"(  <svg xmlns="http://www.w3.org/2000/svg"><rect width="5" height="5"/></svg>)",
        R"({\rtf1 text})");
    asOneEvent([&] { EXPECT_TRUE(commands().paste(PastePlacement::inPlace(), {}, pasteboard)); });
    EXPECT_EQ(paths().size(), 1u);
    EXPECT_EQ(texts().size(), 1u);

    // The data labelled as RTF does not start like RTF, so the paste falls back to the plain
    // string and adds a second text instead of failing.
    write(pasteboard, "the string", "not rich text");
    asOneEvent([&] { EXPECT_TRUE(commands().paste(PastePlacement::inPlace(), {}, pasteboard)); });
    ASSERT_EQ(texts().size(), 2u);
}

TEST_F(ForeignPasteTest, WeightScenesBecomeOneSymbolWithAnOutlinePerWeight)
{
    open();
    observeWarnings();
    auto svg = [](const char* path) {
        std::string text = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70"><path d=")";
        text += path;
        text += R"("/></svg>)";
        return platform::dataFromString(text);
    };
    const auto thin = svg("M10 10 L60 10 L60 60 Z");
    const auto heavy = svg("M5 5 L65 5 L65 65 Z");
    // Weight 100 maps to ultralight and 700 to black, so both outlines belong to one shape and no
    // file is given for regular.
    std::vector<std::pair<int, platform::Data>> scenes {{100, thin}, {700, heavy}};
    KQCanvasCore::LayoutItems created;
    asOneEvent([&] {
        created = ForeignImport(*viewModel)
                      .importWeightScenes(scenes, "arrow", PastePlacement::inPlace(), {}, false)
                      .value();
    });
    ASSERT_EQ(created.size(), 1u);
    ASSERT_EQ(paths().size(), 1u);
    const auto shape = paths()[0];
    // The link must be off, because linked geometry would have to be the same at every weight and
    // could not hold two different outlines.
    EXPECT_FALSE(shape->linkGeometryAcrossWeights());
    const OrvaneCore::ShapeGeometry ultralight = shape->geometry(OrvaneCore::Weight::ultralight);
    const OrvaneCore::ShapeGeometry black = shape->geometry(OrvaneCore::Weight::black);
    // The view box matches the 70-point square, so coordinates are kept one to one: the thin path
    // spans 10 to 60 and the heavy one 5 to 65.
    EXPECT_EQ(ultralight.graphicsPath().boundingBox(), Rect::make(10, 10, 50, 50));
    EXPECT_EQ(black.graphicsPath().boundingBox(), Rect::make(5, 5, 60, 60));
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(engine().selection().selectedItems(), created);

    // Two weights that both name the regular class take the weights in order: regular, then black.
    std::vector<std::pair<int, platform::Data>> twice {{400, thin}, {500, heavy}};
    asOneEvent([&] {
        created = ForeignImport(*viewModel)
                      .importWeightScenes(twice, "arrow", PastePlacement::inPlace(), {}, false)
                      .value();
    });
    ASSERT_EQ(created.size(), 1u);
    // Index 1 is the second import because it was stacked above the first and paths() sorts from
    // bottom to top.
    const auto second = paths()[1];
    const OrvaneCore::ShapeGeometry secondBlack = second->geometry(OrvaneCore::Weight::black);
    EXPECT_EQ(secondBlack.graphicsPath().boundingBox(), Rect::make(5, 5, 60, 60));

    // A file for the import that cannot be read: nothing is created, the group is closed again and
    // the reader's words are returned.
    const auto before = modelSnapshot(controller());
    // The first scene is valid and only the second is cut off, so the import has to refuse as a
    // whole rather than keep the weight it can read.
    std::vector<std::pair<int, platform::Data>> unreadable {
        {400, thin}, {900, platform::dataFromString("<svg")}};
    const auto refused = ForeignImport(*viewModel)
                             .importWeightScenes(unreadable, "arrow", PastePlacement::inPlace(), {}, false);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind(), MultiWeightImportError::Kind::unreadable);
    EXPECT_FALSE(refused.error().description().empty());
    // The early return must still close the change group and end the mutation; otherwise later
    // edits would run inside a state that nobody ends.
    EXPECT_EQ(controller().changeGroupDepth(), 0);
    EXPECT_FALSE(viewModel->isMutating());
    EXPECT_EQ(modelSnapshot(controller()), before);
}

TEST_F(ForeignPasteTest, SVGFilesWhoseShapesDoNotCorrespondAreRefusedWithNothingCreated)
{
    open();
    observeWarnings();
    const auto regular = platform::dataFromString(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70"><rect width="10" height="10"/></svg>)");
    const auto black = platform::dataFromString(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70">)"
        R"(<rect width="10" height="10"/><rect x="20" width="5" height="5"/></svg>)");
    const auto before = modelSnapshot(controller());
    // The black file is passed first, yet the error names "arrow" with 1 shape before
    // "arrow_wght900" with 2. The regular file is thus the reference whatever the order of the
    // arguments.
    const auto refused = ForeignImport(*viewModel)
                             .importSVGFiles({{"arrow_wght900.svg", black}, {"arrow.svg", regular}},
                                 PastePlacement::inPlace(), true, {});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), MultiWeightImportError::shapeCountMismatch("arrow", 1, "arrow_wght900", 2));
    EXPECT_EQ(modelSnapshot(controller()), before);
    EXPECT_EQ(controller().changeGroupDepth(), 0);
    // The refusal reaches the caller through the returned error only, so it is not reported a
    // second time as a warning.
    EXPECT_TRUE(raised.empty());
}

TEST_F(ForeignPasteTest, RemovingWhatAnImportCreatedRestoresTheDocument)
{
    open();
    addShape(Rect::make(0, 0, 4, 4), 3);
    const auto before = modelSnapshot(controller());
    // Nested groups, so that the removal must reach shapes below the created roots.
    const auto scene = KQCanvasSVG::SVGSceneBuilder::build(
        KQCanvasSVG::SVGParser::parse(std::string_view(
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70">)"
            R"(<g><g><rect width="5" height="5"/><rect x="9" width="5" height="5"/></g>)"
            R"(<rect x="20" width="5" height="5"/></g><circle cx="40" cy="40" r="5"/></svg>)")))
                           .first;
    KQFile::ObjectDictionary destination;
    // The mapper learns its target layer through this dictionary, keyed by name with the ID as a
    // string.
    destination["parentLayerID"] = layer->id().stringValue();
    OrvaneVectorImportMapper mapper(controller(), destination, true, false, controller().nextTopZOrder());
    asOneEvent([&] {
        (void)KQVectorScene::importVectorScene(scene, engine(), {}, {}, mapper);
        // Four shapes are two rects in the inner group, one in the outer group and the circle.
        // Only the outer group and the circle are roots. A failed ASSERT leaves just this lambda,
        // so the snapshot comparison after it still runs.
        ASSERT_EQ(mapper.createdShapeIDs().size(), 4u);
        ASSERT_EQ(mapper.createdRootIDs().size(), 2u);
        MultiWeightSVGImporter::removeCreatedObjects(controller(), mapper);
    });
    // The shape added before the import is part of the snapshot, so the removal must delete the
    // created shapes and groups and nothing else.
    EXPECT_EQ(modelSnapshot(controller()), before);
}

TEST_F(ForeignPasteTest, HiddenShapesTakePartInTheWeightOutlines)
{
    open();
    // Writes a visible path followed by one inside a hidden group, so both files have two shapes
    // in the same order and can be matched position by position.
    auto svg = [](const char* visible, const char* hidden) {
        std::string text = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 70 70"><path d=")";
        text += visible;
        text += R"("/><g display="none"><path d=")";
        text += hidden;
        text += R"("/></g></svg>)";
        return platform::dataFromString(text);
    };
    asOneEvent([&] {
        ForeignImport(*viewModel)
            .importSVGFiles({{"a_wght400.svg", svg("M10 10 L60 10 L60 60 Z", "M1 1 L9 1 L9 9 Z")},
                                {"a_wght900.svg", svg("M5 5 L65 5 L65 65 Z", "M1 1 L8 1 L8 8 Z")}},
                PastePlacement::inPlace(), true, {});
    });
    const auto pasted = paths();
    ASSERT_EQ(pasted.size(), 2u);
    // The hidden path comes second in the file, so it is the upper shape. It stays unpainted even
    // though its outlines are filled in for the weights.
    EXPECT_TRUE(pasted[1]->fill().isNoneEverywhere());
    EXPECT_FALSE(
        pasted[0]->geometry(OrvaneCore::Weight::black) == pasted[0]->geometry(OrvaneCore::Weight::regular))
        << "the visible outline takes the black file's outline, not the hidden one's";
    // The hidden outlines differ between the files, reaching 9 in the regular one and 8 in the
    // black one. Equal geometry here would mean the black file's hidden path had been ignored.
    EXPECT_FALSE(
        pasted[1]->geometry(OrvaneCore::Weight::black) == pasted[1]->geometry(OrvaneCore::Weight::regular));
}

TEST(MultiWeightSVGImporterTest, WeightsAndNamesComeFromTheFileNames)
{
    using Importer = MultiWeightSVGImporter;
    // The number follows the "_wght" marker; a directory and an extension do not disturb it. No
    // marker, or letters where digits belong, gives nullopt rather than a default weight.
    EXPECT_EQ(Importer::weightHint("arrow_wght100"), 100);
    EXPECT_EQ(Importer::weightHint("dir/arrow_wght700.svg"), 700);
    EXPECT_EQ(Importer::weightHint("arrow.svg"), std::nullopt);
    EXPECT_EQ(Importer::weightHint("arrow_wghtbold.svg"), std::nullopt);
    // Numeric weights fall into three classes: 100 is ultralight, 300 still counts as regular, and
    // 700 is already black.
    EXPECT_EQ(Importer::master(100), OrvaneCore::Weight::ultralight);
    EXPECT_EQ(Importer::master(700), OrvaneCore::Weight::black);
    EXPECT_EQ(Importer::master(300), OrvaneCore::Weight::regular);
    EXPECT_EQ(Importer::suggestedName({}), "untitled");
    // The name comes from the file in the regular class, here 500, even though it is not first,
    // and the weight marker is removed from it.
    EXPECT_EQ(
        Importer::suggestedName({{"a_wght100.svg", {}}, {"b_wght500.svg", {}}, {"c_wght900.svg", {}}}), "b");
    EXPECT_EQ(Importer::suggestedName({{"star.svg", {}}}), "star");
    // Icon sets that name their weights in words.
    EXPECT_EQ(Importer::master(*Importer::weightHint("star-thin.svg")), OrvaneCore::Weight::ultralight);
    EXPECT_EQ(Importer::master(*Importer::weightHint("star-bold.svg")), OrvaneCore::Weight::black);
    EXPECT_EQ(
        Importer::suggestedName({{"star-thin.svg", {}}, {"star-regular.svg", {}}, {"star-bold.svg", {}}}),
        "star");
    // A name without a weight: the first file's name.
    EXPECT_EQ(Importer::suggestedName({{"star-thin.svg", {}}, {"star.svg", {}}, {"star-bold.svg", {}}}),
        "star-thin");
}

TEST_F(ForeignPasteTest, TheSVGAndPDFThatACopyWritesPasteBackAsTheSameOutline)
{
    // The rectangle is 30 by 15, a ratio of 2 to 1 that can be recognised after scaling. It has a
    // fill and no stroke paint, so its painted bounds are those of the outline.
    const auto source = addShape(Rect::make(10, 20, 30, 15), 0, [](OrvaneCore::ShapeModel& s) {
        s.setFill(OrvaneCore::Paint::defaultPaint());
        s.setStroke(OrvaneCore::StrokeStyle(OrvaneCore::Paint::noneEverywhere(),
            OrvaneCore::StrokeStyle::defaultWidths(), OrvaneCore::StrokeCap::round,
            OrvaneCore::StrokeJoin::round, 10, std::nullopt, KQCanvasCore::StrokeAlignment::center,
            std::nullopt, true));
    });
    open();
    select({source->id()});
    commands().copySelection(pasteboard);
    for (const auto type : {platform::PasteboardType::svg, platform::PasteboardType::pdf}) {
        const auto data = pasteboard.data(type);
        ASSERT_TRUE(data) << type;
        // Moving one format at a time to an empty pasteboard forces the paste to read exactly that
        // format, without the editor's own data beside it.
        platform::MemoryPasteboard foreign;
        foreign.setData(std::string(type), *data);
        const auto old = paths();
        asOneEvent([&] { EXPECT_TRUE(commands().paste(PastePlacement::inPlace(), {}, foreign)) << type; });
        const auto now = paths();
        ASSERT_EQ(now.size(), old.size() + 1) << type;
        // The new shape is the topmost, so back() finds it even in the second round, when the
        // first pasted path is still there.
        const Rect pasted = boundsOf(*now.back());
        // The rendition is fitted into the 70-point square, keeping its proportions.
        EXPECT_NEAR(pasted.width() / pasted.height(), 2, 1e-6) << type;
        // The larger side fills the square: 30 by 15 becomes 70 by 35. Size and position of the
        // original are thus not kept by these formats, only the proportions.
        EXPECT_NEAR(std::max(pasted.width(), pasted.height()), 70, 1e-6) << type;
    }
}

// The outside renditions show what the canvas shows, so a shape without paint is written without
// paint rather than in the format's default black; inside the editor the native rendition still
// brings it back exactly.
TEST_F(ForeignPasteTest, AShapeThatPaintsNothingIsCopiedUnpaintedAndPastesBackExactlyInside)
{
    // Only the stroke is set, to no paint at all; the fill stays as addShape leaves it.
    const auto source = addShape(Rect::make(10, 20, 30, 15), 0, [](OrvaneCore::ShapeModel& s) {
        s.setStroke(OrvaneCore::StrokeStyle(OrvaneCore::Paint::noneEverywhere(),
            OrvaneCore::StrokeStyle::defaultWidths(), OrvaneCore::StrokeCap::round,
            OrvaneCore::StrokeJoin::round, 10, std::nullopt, KQCanvasCore::StrokeAlignment::center,
            std::nullopt, true));
    });
    open();
    select({source->id()});
    commands().copySelection(pasteboard);
    const auto svg = pasteboard.data(platform::PasteboardType::svg);
    ASSERT_TRUE(svg);
    const std::string text(svg->begin(), svg->end());
    EXPECT_NE(text.find("fill:none;stroke:none"), std::string::npos) << text;

    // Here the complete pasteboard is pasted, including the native data, so the shape is restored
    // and not fitted into the square.
    asOneEvent([&] { EXPECT_TRUE(commands().paste(PastePlacement::inPlace(), {}, pasteboard)); });
    const auto shapes = controller().shapes()->all();
    ASSERT_EQ(shapes.size(), 2u);
    // The controller's order is not relied on: whichever of the two is not the source must be the
    // pasted one.
    const auto& pasted = shapes[0] == source ? shapes[1] : shapes[0];
    EXPECT_TRUE(pasted->fill().isNoneEverywhere());
    // Exact equality is possible only through the native data, since the SVG and PDF round trip
    // above rescales the outline.
    EXPECT_EQ(pasted->geometry(), source->geometry());
}

TEST(RTFTextTest, KeepsTheCharactersAndDropsFormattingAndHiddenGroups)
{
    struct Case {
        std::string rtf;
        // nullopt means that the input was not recognised as RTF, which lets a caller fall back to
        // another format; an empty string would mean RTF without text.
        std::optional<std::string> text;
    };
    const std::vector<Case> cases {
        {"plain words", std::nullopt},
        {" \r\n{\\rtf1 led by white space}", "led by white space"},
        {R"({\rtf1\ansi Hello\line World})", "Hello\nWorld"},
        {R"({\rtf1{\colortbl;\red255\green0\blue0;}{\*\generator Writer;}{\info{\title T}}A\tab B})", "A\tB"},
        {R"({\rtf1 \{braces\} and \\})", "{braces} and \\"},
        {R"({\rtf1\uc1 \u8364?\u-10179?\u-8704?})", "\u20ac\U0001f600"},
        {R"({\rtf1\uc0 \u233 x})", "\u00e9x"},
        {R"({\rtf1 \'93q\'94\~\emdash})", "\u201cq\u201d\u00a0\u2014"},
        {R"({\rtf1 {\pict\pngblip 89504e47}after})", "after"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KQCanvasAppKit::RichTextFormat::plainText(c.rtf), c.text) << c.rtf;
}

} // namespace
} // namespace OrvaneAppKit
