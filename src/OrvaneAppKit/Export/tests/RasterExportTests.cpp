/*
 * Runs the PNG export, the Android drawable export and the asset catalog writer, then checks the
 * files they leave on disk and the messages shown to the user. Document tests start from a heart
 * symbol, and those that open an export panel answer it through a scripted callback. PNG exports
 * run in the background, so a test waits for them to finish before it looks at the folder.
 * Expected sizes and drawings are worked out from layers that the fixture compiles itself. The
 * catalog tests need no document and write into a temporary folder of their own.
 */
#include "support/PDFRendering.h"

#include "OrvaneAppKit/CompileStore/CompiledSymbolHost.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolImage.h"
#include "OrvaneAppKit/Document/AssetCatalogWriter.h"
#include "OrvaneAppKit/Document/tests/DocumentTestFixture.h"
#include "OrvaneAppKit/Export/PNGExportAccessoryController.h"
#include "OrvaneAppKit/Export/tests/ScriptedExportPanel.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Template/AndroidVectorDrawableExporter.h"
#include "OrvaneCore/Template/AndroidVectorDrawableWriter.h"
#include "OrvaneCore/Values/CanvasColorPreset.h"
#include "platform/graphics/CairoGraphicsContext.h"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sstream>

using namespace OrvaneAppKit;
using OrvaneAppKitTests::DocumentTestFixture;
using OrvaneAppKitTests::ScriptedExportPanel;
using OrvaneCore::RenderMode;
using OrvaneCore::Weight;
using OrvaneTestSupport::namesIn;

namespace {

// Binary mode keeps PNG bytes unchanged on every platform. A file that cannot be opened gives an
// empty string, so a missing file shows up as a failed comparison in the caller.
std::string rasterExportText(const std::filesystem::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Joins four bytes with the most significant first, as PNG stores its integers: 00 00 01 2C gives
// 300. The cast matters because char may be signed, and a byte of 80 or more would then set all
// the higher bits. The caller must make sure that four bytes are there.
std::uint32_t rasterExportBigEndian(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Width and height stay 0 when no IHDR chunk is met.
struct PNGFacts {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Pixels per metre from the pHYs chunk, when it has one in metres.
    std::optional<std::uint32_t> pixelsPerMetre;
};

// Reads the header and the pHYs chunk straight from the file's chunks.
std::optional<PNGFacts> pngFacts(const std::filesystem::path& file)
{
    const auto bytes = rasterExportText(file);
    // 33 bytes are the 8-byte signature plus a whole IHDR chunk: 4 for the length, 4 for the type,
    // 13 of data and 4 for the checksum. Anything shorter, or with another start, is not taken for
    // a PNG.
    if (bytes.size() < 33 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
        return std::nullopt;
    PNGFacts facts;
    // A chunk is looked at only while its length and type fields, 8 bytes together, still fit in
    // the file.
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        const auto length = rasterExportBigEndian(bytes, at);
        const auto type = bytes.substr(at + 4, 4);
        const auto data = at + 8;
        if (type == "IHDR") {
            facts.width = rasterExportBigEndian(bytes, data);
            facts.height = rasterExportBigEndian(bytes, data + 4);
        } else if (type == "pHYs" && bytes[data + 8] == 1) {
            // The chunk holds the horizontal density, the vertical density and one unit byte,
            // where 1 means metres. The two densities must agree, since only one of them is kept.
            EXPECT_EQ(rasterExportBigEndian(bytes, data), rasterExportBigEndian(bytes, data + 4));
            facts.pixelsPerMetre = rasterExportBigEndian(bytes, data);
        }
        // Steps over the data and the 4-byte checksum. IHDR starts at 8, its data at 16, and so
        // the next chunk starts at 16 + 13 + 4 = 33.
        at = data + length + 4;
    }
    return facts;
}

// Finds the resolution field by its type, as the first text field in the accessory rows. The tests
// use the result without a check, so this is only for panels that do have such a field.
std::shared_ptr<ExportTextField> dpiFieldOf(ExportPanelSession& session)
{
    for (const auto& row : session.panel().accessoryRows)
        for (const auto& control : row.controls)
            if (auto field = std::dynamic_pointer_cast<ExportTextField>(control))
                return field;
    return nullptr;
}

class RasterExportTest : public DocumentTestFixture {
protected:
    // The symbol is filled in before the window controllers are made, so they start on a document
    // that already has artwork.
    std::unique_ptr<OrvaneDocument> makeHeart()
    {
        auto document = makeDocument();
        OrvaneCore::SampleSymbol::populate(*document->modelController(), "heart");
        document->makeWindowControllers();
        return document;
    }

    // Compiles the alternate with the transform and text outliner of the document's own compile
    // host, so that expected values rest on the same inputs the document works with. Messages from
    // the compile are dropped, as the tests look only at the layers.
    std::vector<OrvaneCore::CompiledSFLayer> compiled(
        OrvaneDocument& document, const std::shared_ptr<OrvaneCore::AlternateModel>& alternate)
    {
        auto host = document.ensureViewModel().compileHost();
        OrvaneCore::SFSymbolCompiler compiler;
        std::vector<std::string> ignored;
        return OrvaneCore::compile(
            compiler, alternate, host->compileTransform(*alternate), host->textOutliner(), ignored);
    }

    // The answer callback plays the user: it can read and edit the session being shown, and
    // returns the chosen location, or nullopt to cancel.
    ScriptedExportPanel panel;
};

} // namespace

TEST(PNGExportAccessoryController, ResolutionFieldReadsClampsAndLabelsThePixelSize)
{
    // A dpi of nullopt means that the text must be refused, not clamped.
    struct Case {
        const char* text;
        std::optional<double> dpi;
    };
    // Positive finite numbers are clamped to 1 through 1200, so 0.5 becomes 1 and 5000 becomes
    // 1200. Zero, negative numbers, infinities, NaN, a number too large for a double and text
    // after the number are refused. Blanks around the number are allowed.
    for (const Case& c : std::initializer_list<Case> {{" 300\t", 300}, {"72.5", 72.5}, {"0.5", 1},
             {"5000", 1200}, {"300dpi", std::nullopt}, {"", std::nullopt}, {"-5", std::nullopt},
             {"0", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e400", std::nullopt}}) {
        // Each text gets a new controller, so no result can be left over from the case before.
        PNGExportAccessoryController controller(platform::Size {20.2, 18}, 72);
        controller.dpiField()->edit(c.text);
        EXPECT_EQ(controller.parsedDPI(), c.dpi) << c.text;
        if (!c.dpi) {
            EXPECT_EQ(controller.pixelLabel()->text(), "Enter a resolution between 1 and 1200 DPI.")
                << c.text;
        }
    }
    PNGExportAccessoryController controller(platform::Size {20.2, 18}, 72);
    // The size is in points of 1/72 inch and rounds up to whole pixels: at 72 DPI 20.2 gives 21,
    // and at 144 DPI 40.4 gives 41 while 18 gives exactly 36.
    EXPECT_EQ(controller.pixelLabel()->text(), "21 \u00d7 18 pixels");
    controller.dpiField()->edit("144");
    EXPECT_EQ(controller.pixelLabel()->text(), "41 \u00d7 36 pixels");
    // Without a size there is nothing to measure, and the label says so even though the resolution
    // is valid.
    EXPECT_EQ(PNGExportAccessoryController(std::nullopt, 144).pixelLabel()->text(),
        "No exportable artwork in the current variant.");
    EXPECT_EQ(PNGExportAccessoryController::formatDPI(150.0), "150");
    EXPECT_EQ(PNGExportAccessoryController::formatDPI(72.5), "72.5");
    EXPECT_EQ(PNGExportAccessoryController(std::nullopt, 72.5).dpiField()->text(), "72.5");
}

TEST_F(RasterExportTest, PNGIsTheInkAtTheResolutionWithItsResolutionRecorded)
{
    auto document = makeHeart();
    const auto alternate = document->modelController()->alternates()->all().front();
    // The bounds are in points and give the expected pixel size of each PNG below.
    const auto ink = CompiledSymbolImage::inkBounds(compiled(*document, alternate), Weight::regular);
    ASSERT_TRUE(ink);
    // The stored resolution opens the field; a bad stored value falls back to 144.
    defaults.set(OrvaneDocument::pngDPIKey, -3.0);
    // Collects the text the field shows on opening, before the test types over it. The first pass
    // must show the fallback of 144, the second the 72 that the first pass stored.
    std::vector<std::string> openedWith;
    // The order counts: the text expected in the second pass is the resolution accepted in the
    // first.
    for (const double dpi : {72.0, 150.0}) {
        SCOPED_TRACE(dpi);
        panel.answer = [&](ExportPanelSession& session) -> std::optional<std::filesystem::path> {
            openedWith.push_back(dpiFieldOf(session)->text());
            EXPECT_EQ(session.panel().nameFieldValue, "heart.png");
            EXPECT_EQ(session.panel().allowedContentTypes, (std::vector<std::string> {"public.png"}));
            dpiFieldOf(session)->edit(PNGExportAccessoryController::formatDPI(dpi));
            return folder / "heart.png";
        };
        document->exportArtworkPNG();
        // The resolution is stored as soon as the panel is accepted, while the file is still being
        // written in the background.
        EXPECT_EQ(defaults.doubleValue(OrvaneDocument::pngDPIKey), dpi);
        ASSERT_TRUE(document->hasBackgroundWork());
        // A second export meanwhile only beeps.
        const int beepsBefore = beeps;
        // Goes straight to the writing step without a panel while the first export is still
        // pending. It must be turned away, not queued, which is why second.png must still be
        // missing after the wait.
        document->exportPNGArtwork(folder / "second.png", {alternate}, false, dpi);
        EXPECT_EQ(beeps, beepsBefore + 1);
        ASSERT_TRUE(finishBackgroundWork(*document));
        EXPECT_FALSE(std::filesystem::exists(folder / "second.png"));
        const auto facts = pngFacts(folder / "heart.png");
        ASSERT_TRUE(facts);
        // A point is 1/72 inch, so the side in pixels is points * dpi / 72. Rounding up keeps a
        // partly covered last pixel in the picture.
        EXPECT_EQ(facts->width, static_cast<std::uint32_t>(std::ceil(ink->width() * dpi / 72)));
        EXPECT_EQ(facts->height, static_cast<std::uint32_t>(std::ceil(ink->height() * dpi / 72)));
        ASSERT_TRUE(facts->pixelsPerMetre);
        // The chunk holds whole pixels per metre, and an inch is 0.0254 m. 72 DPI is 2834.6 per
        // metre, stored as 2835, which reads back as 72.009. Rounding to the nearest whole number
        // costs at most 0.0127 DPI, which the tolerance of 0.02 allows.
        EXPECT_NEAR(*facts->pixelsPerMetre * 0.0254, dpi, 0.02);
        EXPECT_TRUE(window->shown.empty());
    }
    EXPECT_EQ(openedWith, (std::vector<std::string> {"144", "72"}));
}

TEST_F(RasterExportTest, PNGFolderExportNamesEachAlternateAndReportsEmptyOnes)
{
    auto document = makeHeart();
    auto& model = *document->modelController();
    // Adds a second variant without any shapes. Its suffix goes into the file name, so the report
    // can be checked to name heart.empty.png.
    auto empty = OrvaneCore::SampleSymbol::populateEmpty(model, "heart").variant;
    empty->setNameSuffix(".empty");
    empty->setRole(OrvaneCore::VariantRole::separate);
    empty->setZOrder(-1);
    panel.answer = [&](ExportPanelSession& session) -> std::optional<std::filesystem::path> {
        EXPECT_EQ(panel.rowLabels(), (std::vector<std::string> {"Scope:", "Resolution (DPI):", ""}));
        // The second scope exports a folder, and the suggested name changes at once from a file
        // name to a folder name.
        panel.popUp("Scope:")->select(1);
        EXPECT_EQ(session.panel().nameFieldValue, "heart-png");
        return folder / "pngs";
    };
    document->exportArtworkPNG();
    ASSERT_TRUE(finishBackgroundWork(*document));
    // The variant without artwork leaves no file behind, not even an empty one, and does not stop
    // the heart from being written.
    EXPECT_EQ(namesIn(folder / "pngs"), (std::vector<std::string> {"heart.png"}));
    ASSERT_EQ(window->shown.size(), 1u);
    EXPECT_EQ(window->shown[0].title, "Nothing was exported");
    EXPECT_EQ(window->shown[0].detail,
        "The symbol couldn\u2019t be compiled for export, so \u201cheart.empty.png\u201d was not written.");
}

TEST_F(RasterExportTest, ACancelledPNGExportWritesAndReportsNothing)
{
    auto document = makeHeart();
    const auto alternate = document->modelController()->alternates()->all().front();
    // Calls the export directly, so no panel answer is needed. The work must still be pending at
    // the next line, or there would be nothing to cancel.
    document->exportPNGArtwork(folder / "cancelled.png", {alternate}, false, 144);
    ASSERT_TRUE(document->hasBackgroundWork());
    EXPECT_EQ(window->activities, (std::vector<bool> {false}));
    document->cancelBackgroundWork();
    // Cancelling does not end the wait: the work still has to wind up before the folder and the
    // messages can be judged.
    ASSERT_TRUE(finishBackgroundWork(*document));
    EXPECT_FALSE(std::filesystem::exists(folder / "cancelled.png"));
    EXPECT_TRUE(window->shown.empty());
    // The activity must be ended exactly once on the cancelled path too, or the window would go on
    // showing it.
    EXPECT_EQ(window->ended, 1);
}

TEST_F(RasterExportTest, AHugeResolutionOrSideNeverAsksForAnUnboundedBitmap)
{
    auto document = makeHeart();
    const auto layers = compiled(*document, document->modelController()->alternates()->all().front());
    OrvaneCore::PresentationContext presentation;
    // None of these may give image data. 1e9 is a valid positive number, so it is refused for the
    // size it would lead to, while NaN, infinity, zero and a negative number give no usable size
    // at all.
    for (const double dpi : {1e9, std::nan(""), std::numeric_limits<double>::infinity(), 0.0, -1.0})
        EXPECT_FALSE(CompiledSymbolImage::pngData(layers, presentation, dpi)) << dpi;
    // The highest resolution the field accepts must still work, so the limit tested above cannot
    // be set too low.
    EXPECT_TRUE(CompiledSymbolImage::pngData(layers, presentation, 1200));
}

TEST_F(RasterExportTest, DrawablesAreWellFormedAndDrawTheRegularMaster)
{
    auto document = makeHeart();
    auto& model = *document->modelController();
    // A second variant with artwork of its own shows that the export picks one: it must not be the
    // source of the drawables compared below.
    auto fill = OrvaneCore::SampleSymbol::populate(model, "heart");
    fill->setNameSuffix(".fill");
    fill->setRole(OrvaneCore::VariantRole::separate);
    panel.answer = [&](ExportPanelSession& session) -> std::optional<std::filesystem::path> {
        EXPECT_EQ(panel.rowLabels(), (std::vector<std::string> {"Scope:", "Colour Mode:"}));
        EXPECT_EQ(session.panel().nameFieldValue, "ic_heart");
        // Switching the scope must leave the suggested name alone. The first scope is chosen again
        // before accepting, so that only the current variant is exported.
        panel.popUp("Scope:")->select(1);
        EXPECT_EQ(session.panel().nameFieldValue, "ic_heart");
        panel.popUp("Scope:")->select(0);
        // Neither res nor drawable has been made by the test, so the export has to create both
        // levels.
        return folder / "res" / "drawable";
    };
    document->presentAndroidDrawableExport();
    const auto drawables = folder / "res" / "drawable";
    EXPECT_EQ(namesIn(drawables),
        (std::vector<std::string> {"ic_heart_black.xml", "ic_heart_regular.xml", "ic_heart_ultralight.xml"}));
    EXPECT_TRUE(window->shown.empty());
    for (const auto& name : namesIn(drawables)) {
        // With --noout, xmllint prints nothing for well-formed XML, so any output at all counts as
        // a failure.
        const auto checked
            = OrvaneTestSupport::runCommand("xmllint --noout '" + (drawables / name).string() + "'");
        EXPECT_TRUE(checked.empty()) << name << ": " << checked;
    }

    // The regular drawable, read as SVG by an outside renderer, draws the regular master fitted
    // into the 24-unit viewport as the exporter fits it.
    const auto xml = rasterExportText(drawables / "ic_heart_regular.xml");
    // A group could carry a transform, which the conversion below would lose, so the test stops
    // here rather than compare a wrong picture.
    ASSERT_EQ(xml.find("<group"), std::string::npos) << "the check reads plain paths only";
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">)";
    const std::regex pathElement(R"(<path([^>]*)/>)");
    // Each drawable attribute as its SVG presentation attribute; ARGB colours lose their alpha
    // byte, which the exporter writes opaque.
    const std::regex attribute(R"(android:(\w+)="([^"]*)\")");
    // Maps drawable attributes to SVG ones, and is also the list of those the test understands. A
    // name that is not in it fails the test instead of being quietly dropped from the picture.
    const std::map<std::string, std::string> names {{"pathData", "d"}, {"fillColor", "fill"},
        {"strokeColor", "stroke"}, {"strokeWidth", "stroke-width"}, {"strokeLineCap", "stroke-linecap"},
        {"strokeLineJoin", "stroke-linejoin"}, {"strokeMiterLimit", "stroke-miterlimit"},
        {"fillType", "fill-rule"}};
    // Counted so that a pattern which matches nothing fails the test, rather than leaving an empty
    // SVG to be compared.
    int paths = 0;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), pathElement); it != std::sregex_iterator();
         ++it) {
        const std::string attributes = (*it)[1];
        std::string element = "<path";
        bool filled = false;
        for (auto a = std::sregex_iterator(attributes.begin(), attributes.end(), attribute);
             a != std::sregex_iterator(); ++a) {
            const std::string name = (*a)[1];
            std::string value = (*a)[2];
            const auto known = names.find(name);
            ASSERT_NE(known, names.end()) << name;
            // Nine characters are # and eight hex digits with alpha first. substr(3) skips the #
            // and the alpha digits, so #FF102030 becomes #102030.
            if (value.size() == 9 && value[0] == '#')
                value = "#" + value.substr(3);
            // The two formats spell the rule differently: evenOdd in a drawable, evenodd in SVG.
            if (name == "fillType")
                value = value == "evenOdd" ? "evenodd" : "nonzero";
            filled = filled || name == "fillColor";
            element += " " + known->second + "=\"" + value + "\"";
        }
        // SVG fills a path black when no fill is given, while a drawable path without a fill
        // colour is not filled, so the absence has to be written out.
        if (!filled)
            element += " fill=\"none\"";
        svg += element + "/>";
        ++paths;
    }
    svg += "</svg>";
    ASSERT_GT(paths, 0);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the renderer opens it.
    std::ofstream(folder / "drawable.svg") << svg;
    // Must match the 96 by 96 asked of the renderer below. With a 24-unit viewport this gives 4
    // pixels to a unit.
    const int side = 96;
    const auto log = OrvaneTestSupport::runCommand("rsvg-convert --background-color=white -w 96 -h 96 -o '"
        + (folder / "drawable.png").string() + "' '" + (folder / "drawable.svg").string() + "'");
    // Only a failed exit ends the test; other output from the renderer is tolerated.
    ASSERT_EQ(log.find("exit status"), std::string::npos) << log;
    const auto rendered = platform::Image::load(folder / "drawable.png");
    ASSERT_TRUE(rendered);

    const auto alternate = document->currentExportAlternate();
    // Makes sure that the comparison uses the original heart and not the .fill variant added
    // above.
    ASSERT_NE(alternate->parentVariant(), fill);
    const auto layers = compiled(*document, alternate);
    std::vector<std::string> ignored;
    // The fit comes from the exporter's own functions, so this test compares the drawing and its
    // placement in the file, but does not check the fit independently.
    const auto fit = OrvaneCore::AndroidVectorDrawableExporter::fitTransform(
        OrvaneCore::AndroidVectorDrawableExporter::drawnBounds(layers, RenderMode::monochrome),
        alternate->baseline(), alternate->capline(), ignored);
    ASSERT_TRUE(fit);
    auto context = platform::CairoGraphicsContext::createImage(side, side);
    // The same white ground as the renderer's background colour, so that the uncovered pixels of
    // both images agree.
    context->setFillColor(OrvaneCore::RGBAColor::white.color());
    context->fillRect(platform::Rect::make(0, 0, side, side));
    // The viewport has y pointing down. This translation and the negative y scale send viewport y
    // 0 to 96 and y 24 to 0. The fit is concatenated last, so it acts on the artwork first and
    // brings it into viewport units.
    context->translate(0, side);
    context->scale(side / 24.0, -side / 24.0);
    context->concatenate(*fit);
    OrvaneCore::PresentationContext presentation;
    // Has to be the weight of the drawable that was rendered, ic_heart_regular.
    presentation.weight = Weight::regular;
    CompiledSymbolImage::draw(layers, Weight::regular, presentation, OrvaneCore::RGBAColor::white, *context);
    const auto expected = context->makeImage();
    ASSERT_TRUE(expected);
    const auto difference = OrvaneTestSupport::rasterDifference(*rendered, *expected);
    // Two renderers smooth edges differently, so the images need not be equal. The average
    // difference must stay below 3, and fewer than 92 of the 9216 pixels (96 * 96 / 100 in whole
    // numbers) may be far off.
    EXPECT_LT(difference.mean, 3.0);
    EXPECT_LT(difference.farCount, side * side / 100);
}

TEST_F(RasterExportTest, AnAlternateDrawingNothingInTheModeGivesNoDrawables)
{
    auto document = makeHeart();
    auto& model = *document->modelController();
    model.document()->setSymbolName("heart");
    const auto variant = model.variants()->all().front();
    // The shapes stay in the document but are invisible, so the variant is not empty in the model
    // and yet draws nothing.
    for (const auto& shape : model.shapes()->all())
        shape->setVisible(false);
    // Drops whatever was shown so far, so that front() below is the first message of this export.
    window->shown.clear();
    document->exportAndroidDrawables(folder / "hidden", {variant}, RenderMode::monochrome);
    EXPECT_TRUE(namesIn(folder / "hidden").empty());
    // At least two messages are needed: the first reports warnings, the last that nothing was
    // written. Others may come between them.
    ASSERT_GE(window->shown.size(), 2u);
    EXPECT_EQ(window->shown.front().title, "Exported \u201chidden\u201d with warnings");
    EXPECT_EQ(window->shown.back().title, "Nothing was exported");
    EXPECT_EQ(window->shown.back().detail,
        "The symbol couldn\u2019t be compiled for export, so \u201cic_heart\u201d was not written.");
}

TEST_F(RasterExportTest, DrawablePaletteColoursFollowTheCanvasColourScheme)
{
    // Colours of their own, so that a drawable shows whether the presentation's palette was used.
    const OrvaneCore::PaletteColors own {{0.5, 0.25, 0.0, 1}, {0.0, 0.5, 0.25, 1}, {0.25, 0.0, 0.5, 1}};
    const OrvaneCore::PaletteColors preset = OrvaneCore::CanvasColorPreset::light().palette;
    // The test tells the palettes apart by their colours, so it would prove nothing if the two
    // primaries were the same.
    ASSERT_NE(own.primary, preset.primary);
    struct Case {
        OrvaneCore::CanvasColorScheme scheme;
        OrvaneCore::PaletteColors expected;
    };
    // The system scheme draws with the light palette whatever the system's appearance.
    for (const auto& [scheme, expected] : std::initializer_list<Case> {
             {OrvaneCore::CanvasColorScheme::system, preset}, {OrvaneCore::CanvasColorScheme::light, preset},
             {OrvaneCore::CanvasColorScheme::dark, OrvaneCore::CanvasColorPreset::dark().palette},
             {OrvaneCore::CanvasColorScheme::custom, own}}) {
        SCOPED_TRACE(static_cast<int>(scheme));
        // A new document for each scheme keeps one presentation from carrying over to the next.
        auto document = makeHeart();
        auto& editor = document->ensureViewModel();
        auto presentation = editor.presentation();
        presentation.canvasColourScheme = scheme;
        // The custom colours are set under every scheme, so the system, light and dark cases also
        // show that these colours are ignored there.
        presentation.paletteColours = own;
        editor.assignPresentation(presentation);
        // Each scheme writes to its own folder, so the file read below cannot be left over from an
        // earlier case.
        const auto out = folder / ("scheme" + std::to_string(static_cast<int>(scheme)));
        document->exportAndroidDrawables(
            out, {document->modelController()->variants()->all().front()}, RenderMode::palette);
        EXPECT_TRUE(window->shown.empty());
        const auto xml = rasterExportText(out / "ic_heart_regular.xml");
        // Uses the writer's own colour text, so the search does not depend on how a colour is
        // spelled in the file.
        const auto colourOf = [](const OrvaneCore::RGBAColor& colour) {
            return "android:fillColor=\"" + OrvaneCore::AndroidVectorDrawableWriter::colourText(colour)
                + "\"";
        };
        EXPECT_NE(xml.find(colourOf(expected.primary)), std::string::npos) << xml;
        // Finding the expected primary is not enough, as both palettes could be present. The
        // palette that must not be used is the preset under the custom scheme and the custom
        // colours under the others.
        for (const auto& other :
            {scheme == OrvaneCore::CanvasColorScheme::custom ? preset.primary : own.primary,
                scheme == OrvaneCore::CanvasColorScheme::custom ? preset.secondary : own.secondary})
            EXPECT_EQ(xml.find(colourOf(other)), std::string::npos) << xml;
    }
}

TEST(AssetCatalogWriter, ManifestsAreTheExactCompactTexts)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    const auto catalog = folder / "Assets.xcassets";
    // Without the catalog folder nothing can be written: one row naming the manifest.
    auto failed = AssetCatalogWriter::write({}, catalog);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].title, "Couldn\u2019t export \u201cContents.json\u201d");

    std::filesystem::create_directories(catalog);
    // With the folder in place, an empty list of sets still writes the catalog's own manifest.
    EXPECT_TRUE(AssetCatalogWriter::write({}, catalog).empty());
    EXPECT_EQ(rasterExportText(catalog / "Contents.json"), R"({"info":{"author":"xcode","version":1}})");
    // Puts a marker in place of the manifest. The next write must find the file there and leave it
    // as it is.
    std::ofstream(catalog / "Contents.json") << "kept";
    // The first list holds the files with their contents, the second the manifest entries. An
    // entry gives one symbol row for each locale, so b.svg appears twice, for ar and he, while
    // a.svg without locales gets a single row with no locale key.
    const AssetCatalogWriter::Symbolset set {"star", {{"a.svg", "<svg>a</svg>"}, {"b.svg", "<svg>b</svg>"}},
        {{"a.svg", std::nullopt, {}}, {"b.svg", "right-to-left", {"ar", "he"}}}};
    EXPECT_TRUE(AssetCatalogWriter::write({set}, catalog).empty());
    EXPECT_EQ(rasterExportText(catalog / "Contents.json"), "kept");
    EXPECT_EQ(rasterExportText(catalog / "star.symbolset" / "Contents.json"),
        R"({"info":{"author":"xcode","version":1},"symbols":[{"filename":"a.svg","idiom":"universal"},)"
        R"({"filename":"b.svg","idiom":"universal","language-direction":"right-to-left","locale":"ar"},)"
        R"({"filename":"b.svg","idiom":"universal","language-direction":"right-to-left","locale":"he"}]})");
    EXPECT_EQ(rasterExportText(catalog / "star.symbolset" / "b.svg"), "<svg>b</svg>");

    // Locales without a direction; names that need escaping; no entries at all.
    EXPECT_EQ(AssetCatalogWriter::setContents({"x", {}, {{"q\"\\\n.svg", std::nullopt, {"fr", "de", "ja"}}}}),
        R"({"info":{"author":"xcode","version":1},"symbols":[{"filename":"q\"\\\n.svg","idiom":"universal","locale":"fr"},)"
        R"({"filename":"q\"\\\n.svg","idiom":"universal","locale":"de"},)"
        R"({"filename":"q\"\\\n.svg","idiom":"universal","locale":"ja"}]})");
    // Without entries the symbols key stays, with an empty array.
    EXPECT_EQ(AssetCatalogWriter::setContents({"x", {}, {}}),
        R"({"info":{"author":"xcode","version":1},"symbols":[]})");
}

TEST(AssetCatalogWriter, ASetIsReplacedWholeAndOnlyOnceTheNewOneIsComplete)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    const auto catalog = folder / "Assets.xcassets";
    std::filesystem::create_directories(catalog);
    // What the set's manifest lists is what a later sync may replace.
    const AssetCatalogWriter::Symbolset first {
        "star", {{"old.svg", "old"}, {"both.svg", "1"}}, {{"old.svg", {}, {}}, {"both.svg", {}, {}}}};
    ASSERT_TRUE(AssetCatalogWriter::write({first}, catalog).empty());
    // Writes the same set again without old.svg. That file must be gone afterwards, which shows
    // that the folder is replaced and not merged into.
    ASSERT_TRUE(
        AssetCatalogWriter::write({{"star", {{"both.svg", "2"}}, {{"both.svg", {}, {}}}}}, catalog).empty());
    EXPECT_EQ(namesIn(catalog / "star.symbolset"), (std::vector<std::string> {"Contents.json", "both.svg"}));
    EXPECT_EQ(rasterExportText(catalog / "star.symbolset" / "both.svg"), "2");

    // A file that cannot be written (its name is longer than any file system allows) fails the
    // set; the previous set stays as it was, the next set is still written and no staging is left.
    const std::string tooLong(300, 'x');
    // fine.svg comes before the file that fails, so a writer that worked directly in the set's
    // folder would leave it there. The moon set comes after, to show that one failed set does not
    // stop the rest.
    const auto failures = AssetCatalogWriter::write(
        {{"star", {{"fine.svg", "3"}, {tooLong + ".svg", "4"}}, {}}, {"moon", {{"moon.svg", "m"}}, {}}},
        catalog);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].title, "Couldn\u2019t export \u201cstar.symbolset\u201d");
    EXPECT_EQ(namesIn(catalog / "star.symbolset"), (std::vector<std::string> {"Contents.json", "both.svg"}));
    // Still the text of the second write: the failed third attempt changed neither the list of
    // files nor their contents.
    EXPECT_EQ(rasterExportText(catalog / "star.symbolset" / "both.svg"), "2");
    // The list is exact, so a leftover staging folder would show up here as an extra name.
    EXPECT_EQ(
        namesIn(catalog), (std::vector<std::string> {"Contents.json", "moon.symbolset", "star.symbolset"}));

    // Names with control characters are refused like names that leave the folder.
    EXPECT_EQ(AssetCatalogWriter::write({{"line\nbreak", {{"a.svg", "a"}}, {}}}, catalog).size(), 1u);
    // Here the set's name is fine and only the file inside it is refused, so both kinds of name
    // are checked.
    EXPECT_EQ(AssetCatalogWriter::write({{"star", {{"tab\t.svg", "a"}}, {}}}, catalog).size(), 1u);
    // The refused calls leave the catalog with the same entries as before: no new folder appears
    // and the existing star set is still there.
    EXPECT_EQ(
        namesIn(catalog), (std::vector<std::string> {"Contents.json", "moon.symbolset", "star.symbolset"}));
}
