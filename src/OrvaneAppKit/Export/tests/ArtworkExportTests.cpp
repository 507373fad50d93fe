/*
 * Drives SVG and PDF artwork export from the panel to the written files, and checks names,
 * messages, background work and the look of the result. A test builds a sample document, scripts
 * the panel's answer, starts an export and waits for the background work before it reads the
 * folder or the shown messages. The pixel tests skip the panel: they write the exporter's data
 * themselves, have rsvg-convert and pdftoppm draw it, and compare that with a drawing made by the
 * editor's own compile and draw code. They need those tools and qpdf to be installed.
 */
#include "support/PDFRendering.h"

#include "OrvaneAppKit/CompileStore/CompiledSymbolHost.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolImage.h"
#include "OrvaneAppKit/Document/tests/DocumentTestFixture.h"
#include "OrvaneAppKit/Export/ArtworkExporter.h"
#include "OrvaneAppKit/Export/tests/ScriptedExportPanel.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/graphics/CairoGraphicsContext.h"
#include "vector-scene/VectorScene.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace OrvaneAppKit;
using OrvaneAppKitTests::DocumentTestFixture;
using OrvaneAppKitTests::ScriptedExportPanel;
using OrvaneCore::RenderMode;
using OrvaneCore::Weight;
using OrvaneTestSupport::namesIn;

namespace {

class ArtworkExportTest : public DocumentTestFixture {
protected:
    // "heart": the sample drawing in one variant with one alternate.
    std::unique_ptr<OrvaneDocument> makeHeart()
    {
        auto document = makeDocument();
        OrvaneCore::SampleSymbol::populate(*document->modelController(), "heart");
        document->makeWindowControllers();
        return document;
    }

    std::shared_ptr<OrvaneCore::AlternateModel> onlyAlternate(OrvaneDocument& document)
    {
        return document.modelController()->alternates()->all().front();
    }

    // The editor's own drawing of the compiled alternate on white, the box mapped onto the pixels.
    platform::Image editorRaster(OrvaneDocument& document,
        const std::shared_ptr<OrvaneCore::AlternateModel>& alternate, Weight weight, RenderMode mode,
        const platform::Rect& box, int width, int height)
    {
        auto host = document.ensureViewModel().compileHost();
        // A compiler of its own, so the reference drawing is compiled afresh and shares nothing
        // the test has set up for the export.
        OrvaneCore::SFSymbolCompiler compiler;
        std::vector<std::string> ignored;
        const auto layers = OrvaneCore::compile(
            compiler, alternate, host->compileTransform(*alternate), host->textOutliner(), ignored);
        auto context = platform::CairoGraphicsContext::createImage(width, height);
        // The ground is painted white because the outside programs are made to draw on white too;
        // a transparent ground would count as a difference everywhere outside the artwork.
        context->setFillColor(OrvaneCore::RGBAColor::white.color());
        context->fillRect(platform::Rect::make(0, 0, width, height));
        // The step added last applies first: the box's corner moves to the origin, then y is
        // scaled and flipped, then shifted down by the height. With a box from y 10 to 60 and a
        // height of 100, y 10 lands on 100 and y 60 on 0, so the box fills the image exactly.
        context->translate(0, height);
        context->scale(width / box.width(), -height / box.height());
        context->translate(-box.minX(), -box.minY());
        // Starts from the document's own export presentation and replaces just the weight and
        // mode, so the remaining settings are the ones the document would export with.
        auto presentation = document.exportPresentation();
        presentation.weight = weight;
        presentation.renderMode = mode;
        CompiledSymbolImage::draw(layers, weight, presentation, OrvaneCore::RGBAColor::white, *context);
        return *context->makeImage();
    }

    // Every weight of the current alternate, as SVG through librsvg and as PDF through poppler (and
    // qpdf's check), against the editor's own drawing of the compiled alternate.
    void checkWithOutsideConsumers(OrvaneDocument& document, RenderMode mode);

    // Accepts every panel with the location, after choosing the items given for the labels.
    void acceptWith(ScriptedExportPanel& panel, std::filesystem::path url,
        std::vector<std::pair<std::string, int>> choices = {})
    {
        // The answer runs after this function has returned, so the location and choices are
        // captured by value; the panel is a member of the fixture and can be captured by
        // reference. The choices are made before the location is returned, since they decide what
        // the accepted panel exports. The answer stays in place for later panels until it is
        // replaced.
        panel.answer = [&panel, url, choices](ExportPanelSession&) -> std::optional<std::filesystem::path> {
            for (const auto& [label, index] : choices)
                panel.popUp(label)->select(index);
            return url;
        };
    }

    ScriptedExportPanel panel;
};

} // namespace

TEST_F(ArtworkExportTest, PanelRowsAndSuggestedNameFollowTheChoices)
{
    auto document = makeHeart();
    // No answer is scripted, so the panel is cancelled, and its session is kept for the checks
    // below.
    document->presentVectorArtworkExport(
        "svg", ExportPanelSession::svgType, OrvaneDocument::svgRenderFunction());
    ASSERT_EQ(panel.sessions.size(), 1u);
    // One alternate in all: no Scope row.
    EXPECT_EQ(panel.rowLabels(), (std::vector<std::string> {"Weights:", "Colour Mode:"}));
    auto& session = *panel.sessions.back();
    EXPECT_EQ(session.panel().nameFieldValue, "heart-plain.svg");
    EXPECT_EQ(session.panel().allowedContentTypes, (std::vector<std::string> {"public.svg-image"}));
    // The first item names the weight the document presents; the 3 in the second counts
    // ultralight, regular and black.
    EXPECT_EQ(panel.popUp("Weights:")->items(),
        (std::vector<std::string> {"Current Weight (Regular)", "All Weights (3)"}));
    EXPECT_EQ(panel.popUp("Colour Mode:")->items(),
        (std::vector<std::string> {"Monochrome", "Hierarchical", "Palette", "Multicolor"}));

    // Choosing all weights suggests a folder named after the symbol and the kind, replacing a
    // typed name.
    session.panel().nameFieldValue = "typed.svg";
    panel.popUp("Weights:")->select(1);
    EXPECT_EQ(session.panel().nameFieldValue, "heart-svg");
    EXPECT_EQ(session.panel().allowedContentTypes, (std::vector<std::string> {"public.folder"}));
    // Going back to one weight brings the single-file name and type back, so the suggestion
    // depends on the present choices and not on the path taken to them.
    panel.popUp("Weights:")->select(0);
    EXPECT_EQ(session.panel().nameFieldValue, "heart-plain.svg");
    // The colour mode changes nothing in the panel.
    session.panel().nameFieldValue = "typed.svg";
    // The typed name has to survive here, in contrast to the weight choice above, because the
    // colour mode changes neither the number of files nor their type.
    panel.popUp("Colour Mode:")->select(2);
    EXPECT_EQ(session.panel().nameFieldValue, "typed.svg");

    // A second variant and one without alternates: the Scope row counts 1 for the empty one.
    auto& model = *document->modelController();
    auto fill = OrvaneCore::SampleSymbol::populate(model, "heart");
    fill->setNameSuffix(".fill");
    fill->setRole(OrvaneCore::VariantRole::separate);
    model.variants()->newObject(std::nullopt, [](OrvaneCore::VariantModel& variant) {
        variant.setNameSuffix(".empty");
        variant.setRole(OrvaneCore::VariantRole::separate);
    });
    document->presentVectorArtworkExport(
        "pdf", ExportPanelSession::pdfType, OrvaneDocument::pdfRenderFunction());
    EXPECT_EQ(panel.rowLabels(), (std::vector<std::string> {"Scope:", "Weights:", "Colour Mode:"}));
    EXPECT_EQ(panel.popUp("Scope:")->items(),
        (std::vector<std::string> {"Export Current Variant (heart)", "Export All Variants (3)"}));
    // A single PDF is suggested under the bare symbol name, where a single SVG gets "-plain"; the
    // folder names follow one pattern for both kinds, heart-svg and heart-pdf.
    EXPECT_EQ(panel.sessions.back()->panel().nameFieldValue, "heart.pdf");
    panel.popUp("Scope:")->select(1);
    EXPECT_EQ(panel.sessions.back()->panel().nameFieldValue, "heart-pdf");
}

TEST_F(ArtworkExportTest, FolderExportsNameFilesByVariantAndWeight)
{
    auto document = makeHeart();
    // Item 1 is "All Weights", which turns the accepted location into a folder.
    acceptWith(panel, folder / "weights", {{"Weights:", 1}});
    document->exportArtworkSVG();
    // The export call returns before the files are written, so the folder can be read only after
    // this wait.
    ASSERT_TRUE(finishBackgroundWork(*document));
    // The names are listed alphabetically, which is not the order of the weights.
    EXPECT_EQ(namesIn(folder / "weights"),
        (std::vector<std::string> {"heart-black.svg", "heart-regular.svg", "heart-ultralight.svg"}));
    EXPECT_TRUE(window->shown.empty());

    // All variants at the current weight: by z-order, no weight part; the empty variant adds none.
    auto& model = *document->modelController();
    auto fill = OrvaneCore::SampleSymbol::populate(model, "heart");
    fill->setNameSuffix(".fill");
    fill->setRole(OrvaneCore::VariantRole::separate);
    // A z-order below the first variant's makes .fill come first although it was added later, so
    // the order checked below cannot be mere creation order.
    fill->setZOrder(-1);
    model.variants()->newObject(std::nullopt, [](OrvaneCore::VariantModel& variant) {
        variant.setNameSuffix(".empty");
        variant.setRole(OrvaneCore::VariantRole::separate);
    });
    std::vector<std::string> order;
    // Neither "variants" nor "nested" exists yet, so this also checks that the export makes the
    // missing parent folders.
    acceptWith(panel, folder / "variants" / "nested", {{"Scope:", 1}});
    // The finished folder cannot show in which order its files were made, so the render function
    // notes the variant's suffix and then hands over to the real PDF one. The list is captured by
    // reference and has to outlive the background work, which is why it is read after the wait.
    document->presentVectorArtworkExport("pdf", ExportPanelSession::pdfType,
        [&](const auto& controller, const auto& alternate, Weight weight, RenderMode mode, auto& warnings) {
            order.push_back(alternate->parentVariant()->nameSuffix());
            return OrvaneDocument::pdfRenderFunction()(controller, alternate, weight, mode, warnings);
        });
    ASSERT_TRUE(finishBackgroundWork(*document));
    EXPECT_EQ(order, (std::vector<std::string> {".fill", ""}));

    EXPECT_EQ(
        namesIn(folder / "variants" / "nested"), (std::vector<std::string> {"heart.fill.pdf", "heart.pdf"}));

    // A folder that cannot be made: one row, nothing written.
    std::ofstream(folder / "blocker") << "x";
    // "blocker" is a regular file, so no folder can be made beneath it. The failure is known
    // before any background work starts, hence no wait before the check, and three requested
    // weights still give one message.
    acceptWith(panel, folder / "blocker" / "inside", {{"Weights:", 1}});
    document->exportArtworkSVG();
    ASSERT_EQ(window->shown.size(), 1u);
    EXPECT_EQ(window->shown[0].title, "Couldn\u2019t export \u201cinside\u201d");
}

void ArtworkExportTest::checkWithOutsideConsumers(OrvaneDocument& documentRef, RenderMode mode)
{
    auto* document = &documentRef;
    const auto alternate = document->currentExportAlternate();
    for (const auto weight : OrvaneCore::allWeights) {
        SCOPED_TRACE(static_cast<int>(weight));
        std::vector<std::string> warnings;
        const auto scene
            = ArtworkExporter::scene(alternate, document->modelController(), weight, mode, warnings);
        ASSERT_TRUE(scene);
        // An empty list means the exporter left nothing out, which the comparison needs: a dropped
        // knockout or erase would make the pictures differ for a good reason.
        EXPECT_TRUE(warnings.empty());
        const auto box = scene->viewBox;
        // Keeps the comparison from passing on an empty or tiny picture.
        ASSERT_GT(box.width(), 10);
        // Two pixels per unit, to match the 144 DPI asked of pdftoppm below: a PDF point is 1/72
        // inch, so 144 DPI is two pixels per point.
        const int width = static_cast<int>(std::lround(box.width() * 2));
        const int height = static_cast<int>(std::lround(box.height() * 2));
        const auto expected = editorRaster(*document, alternate, weight, mode, box, width, height);

        const auto svg
            = ArtworkExporter::svgData(alternate, document->modelController(), weight, mode, warnings);
        ASSERT_TRUE(svg);
        // The stream is a temporary, destroyed at the end of this statement; that flushes and
        // closes the file before the command below reads it.
        std::ofstream(folder / "art.svg", std::ios::binary)
            .write(reinterpret_cast<const char*>(svg->data()), static_cast<std::streamsize>(svg->size()));
        const auto log = OrvaneTestSupport::runCommand("rsvg-convert --background-color=white -w "
            + std::to_string(width) + " -h " + std::to_string(height) + " -o '"
            + (folder / "svg.png").string() + "' '" + (folder / "art.svg").string() + "'");
        ASSERT_EQ(log.find("exit status"), std::string::npos) << log;
        const auto fromSVG = platform::Image::load(folder / "svg.png");
        ASSERT_TRUE(fromSVG);
        ASSERT_EQ(fromSVG->width(), width);
        const auto svgDifference = OrvaneTestSupport::rasterDifference(*fromSVG, expected);
        // The two programs smooth edges differently, so small differences are allowed: a low mean,
        // and fewer than one pixel in 200 far off. For a 200 by 200 picture that is under 200 of
        // 40000 pixels.
        EXPECT_LT(svgDifference.mean, 2.0);
        EXPECT_LT(svgDifference.farCount, width * height / 200);
        // The comparison tells weights apart, so a wrong weight or a lost stroke would show.
        if (weight == Weight::black) {
            // The black export is held against the ultralight drawing, and more than one pixel in
            // 50 has to be far off. At 200 by 200 pixels that is over 800, four times what the
            // matching weight may show, so the limits above do separate the weights.
            const auto thinner
                = editorRaster(*document, alternate, Weight::ultralight, mode, box, width, height);
            EXPECT_GT(OrvaneTestSupport::rasterDifference(*fromSVG, thinner).farCount, width * height / 50);
        }

        const auto pdf
            = ArtworkExporter::pdfData(alternate, document->modelController(), weight, mode, warnings);
        ASSERT_TRUE(pdf);
        const auto pdfPath = folder / "art.pdf";
        std::ofstream(pdfPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(pdf->data()), static_cast<std::streamsize>(pdf->size()));
        // qpdf checks the structure of the file, which a renderer may quietly repair while
        // drawing.
        const auto checked = OrvaneTestSupport::runCommand("qpdf --check '" + pdfPath.string() + "'");
        EXPECT_EQ(checked.find("exit status"), std::string::npos) << checked;
        // With -singlefile the name given is a stem without a page number, so "pdf" becomes
        // pdf.png.
        const auto rendered = OrvaneTestSupport::runCommand("pdftoppm -r 144 -png -singlefile '"
            + pdfPath.string() + "' '" + (folder / "pdf").string() + "'");
        ASSERT_EQ(rendered.find("exit status"), std::string::npos) << rendered;
        const auto fromPDF = platform::Image::load(folder / "pdf.png");
        ASSERT_TRUE(fromPDF);
        // The page size and the size computed here may be rounded differently, so one pixel either
        // way is accepted. The pixel comparison needs equal sizes and runs just when they agree.
        ASSERT_NEAR(fromPDF->width(), width, 1);
        ASSERT_NEAR(fromPDF->height(), height, 1);
        if (fromPDF->width() == width && fromPDF->height() == height) {
            const auto pdfDifference = OrvaneTestSupport::rasterDifference(*fromPDF, expected);
            EXPECT_LT(pdfDifference.mean, 2.0);
            EXPECT_LT(pdfDifference.farCount, width * height / 200);
        }
    }
}

TEST_F(ArtworkExportTest, SVGAndPDFOpenInOutsideConsumersAsTheCanvasDrawsThem)
{
    auto document = makeHeart();
    checkWithOutsideConsumers(*document, RenderMode::monochrome);
}

TEST_F(ArtworkExportTest, AlignedStrokesAndLayersInColourOpenInOutsideConsumersAsDrawn)
{
    auto document = makeHeart();
    auto& model = *document->modelController();
    const auto layer = document->currentExportAlternate()->orderedLayers().front();
    // The z-order is one less than the first layer's, so the two layers do not tie and the drawing
    // order is settled.
    const auto upper = model.layers()->newObject(std::nullopt, [&](OrvaneCore::LayerModel& made) {
        made.setAlternate(document->currentExportAlternate());
        made.setZOrder(layer->zOrder() - 1);
    });
    // SVG and PDF strokes are centred on their path, so a stroke inside or outside it has to be
    // exported some other way. This one grows inwards: at the greatest width of 6 it takes 12 of
    // the rectangle's 18 across and leaves a gap 6 wide, so a centred stroke or a filled-in middle
    // would show.
    model.shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
        shape.setParentLayerID(upper->id());
        shape.setGeometry(OrvaneCore::ShapeGeometry::rectangle(platform::Rect::make(-20, 10, 18, 40)));
        shape.setFill(OrvaneCore::Paint::noneEverywhere());
        shape.setStroke(OrvaneCore::StrokeStyle(OrvaneCore::Paint::defaultPaint(),
            OrvaneCore::Weighted<double>(true, 2, 4, 6), OrvaneCore::StrokeCap::butt,
            OrvaneCore::StrokeJoin::miter, 10, std::nullopt, OrvaneCore::StrokeAlignment::inside,
            std::nullopt, true));
    });
    // The opposite case, a stroke of 3 outside a filled circle 20 across: the ink reaches from 72
    // to 98 horizontally, 26 in all, and the view box has to grow with it.
    model.shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
        shape.setParentLayerID(upper->id());
        shape.setGeometry(OrvaneCore::ShapeGeometry::ellipse(platform::Rect::make(75, 20, 20, 20)));
        shape.setFill(OrvaneCore::Paint::defaultPaint());
        shape.setStroke(OrvaneCore::StrokeStyle(OrvaneCore::Paint::defaultPaint(),
            OrvaneCore::Weighted<double>(3.0), OrvaneCore::StrokeCap::round, OrvaneCore::StrokeJoin::round,
            10, std::nullopt, OrvaneCore::StrokeAlignment::outside, std::nullopt, true));
    });
    // The same two layers are checked in both modes, since hierarchical mode can shade layers
    // differently where monochrome does not.
    for (const auto mode : {RenderMode::monochrome, RenderMode::hierarchical}) {
        SCOPED_TRACE(static_cast<int>(mode));
        checkWithOutsideConsumers(*document, mode);
    }
}

namespace {

// The ink of a drawing on white, in pixels: each pixel counts by how far its darkest channel is
// from white.
double inkOf(const platform::Image& image)
{
    const auto pixels = image.premultipliedARGB32();
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Rows are found by the stride, which may be larger than four bytes times the width. The
        // cast comes first so that the product is computed in the wider type.
        const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * image.stride();
        for (int x = 0; x < image.width(); ++x) {
            const std::uint8_t* pixel = row + 4 * x;
            // The first three bytes are the colour channels on a little-endian machine, and taking
            // the smallest makes their order irrelevant. A grey of 127 adds 128/255, about 0.5,
            // while pure red adds a full 1 because its other channels are 0. Smoothed edges
            // therefore count by their coverage.
            ink += (255 - std::min({pixel[0], pixel[1], pixel[2]})) / 255.0;
        }
    }
    return ink;
}

} // namespace

// Compares the total ink instead of single pixels, because the question is whether the view box
// cuts off strokes at the edge. The earlier comparison draws both pictures within the same box and
// would lose the same ink in both.
TEST_F(ArtworkExportTest, SVGAndPDFHoldTheWholeStrokeAtEveryWeight)
{
    auto document = makeHeart();
    auto& model = *document->modelController();
    const auto layer = document->currentExportAlternate()->orderedLayers().front();
    // Strokes that make the edges of the artwork: a triangle's miters and flat side on the left and
    // top, a square-capped line on the right and bottom, both thickening with the weight.
    const OrvaneCore::Weighted<double> widths(true, 2, 6, 12);
    model.shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
        shape.setParentLayerID(layer->id());
        shape.setGeometry(OrvaneCore::ShapeGeometry::regularPolygon({-150, -150}, {30, 30}, 3, 0));
        shape.setFill(OrvaneCore::Paint::noneEverywhere());
        shape.setStroke(OrvaneCore::StrokeStyle(OrvaneCore::Paint::defaultPaint(), widths,
            OrvaneCore::StrokeCap::butt, OrvaneCore::StrokeJoin::miter, 10, std::nullopt,
            OrvaneCore::StrokeAlignment::center, std::nullopt, true));
    });
    // A square cap reaches half the stroke width past the end. At the width of 12 this line's ink
    // runs to x 246 and from y 214 to 226, so a box taken from the path alone, ending at 240 and
    // 220, would cut it.
    model.shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
        shape.setParentLayerID(layer->id());
        shape.setGeometry(OrvaneCore::ShapeGeometry::line({200, 220}, {240, 220}));
        shape.setFill(OrvaneCore::Paint::noneEverywhere());
        shape.setStroke(OrvaneCore::StrokeStyle(OrvaneCore::Paint::defaultPaint(), widths,
            OrvaneCore::StrokeCap::square, OrvaneCore::StrokeJoin::miter, 10, std::nullopt,
            OrvaneCore::StrokeAlignment::center, std::nullopt, true));
    });
    const auto alternate = document->currentExportAlternate();
    for (const auto weight : OrvaneCore::allWeights) {
        SCOPED_TRACE(static_cast<int>(weight));
        std::vector<std::string> warnings;
        const auto scene = ArtworkExporter::scene(
            alternate, document->modelController(), weight, RenderMode::monochrome, warnings);
        ASSERT_TRUE(scene);
        const auto box = scene->viewBox;
        const int width = static_cast<int>(std::lround(box.width() * 2));
        const int height = static_cast<int>(std::lround(box.height() * 2));
        // The editor's drawing with room all round, so that none of its ink is cut off.
        const double margin = 40;
        // A negative inset enlarges the box by 40 on each side, 80 units across and 80 up, which
        // is 160 more pixels at two per unit, or 4 times the margin. The scale stays the same as
        // in the exported pictures, so the ink totals can be compared directly.
        const auto roomy = box.insetBy(-margin, -margin);
        const auto expected = editorRaster(*document, alternate, weight, RenderMode::monochrome, roomy,
            width + static_cast<int>(4 * margin), height + static_cast<int>(4 * margin));
        const double expectedInk = inkOf(expected);
        // A drawing with hardly any ink would make the relative limits below meaningless.
        ASSERT_GT(expectedInk, 1000);

        const auto svg = ArtworkExporter::svgData(
            alternate, document->modelController(), weight, RenderMode::monochrome, warnings);
        ASSERT_TRUE(svg);
        std::ofstream(folder / "edges.svg", std::ios::binary)
            .write(reinterpret_cast<const char*>(svg->data()), static_cast<std::streamsize>(svg->size()));
        const auto log = OrvaneTestSupport::runCommand("rsvg-convert --background-color=white -w "
            + std::to_string(width) + " -h " + std::to_string(height) + " -o '"
            + (folder / "edges-svg.png").string() + "' '" + (folder / "edges.svg").string() + "'");
        ASSERT_EQ(log.find("exit status"), std::string::npos) << log;
        const auto fromSVG = platform::Image::load(folder / "edges-svg.png");
        ASSERT_TRUE(fromSVG);
        // The limit works both ways: a clipped stroke lowers the ink by more than one percent, and
        // a wrong scale or width moves it up or down.
        EXPECT_NEAR(inkOf(*fromSVG), expectedInk, expectedInk * 0.01);

        const auto pdf = ArtworkExporter::pdfData(
            alternate, document->modelController(), weight, RenderMode::monochrome, warnings);
        ASSERT_TRUE(pdf);
        std::ofstream(folder / "edges.pdf", std::ios::binary)
            .write(reinterpret_cast<const char*>(pdf->data()), static_cast<std::streamsize>(pdf->size()));
        // At 144 DPI the page has two pixels per point like the reference, so its ink needs no
        // conversion.
        const auto rendered = OrvaneTestSupport::runCommand("pdftoppm -r 144 -png -singlefile '"
            + (folder / "edges.pdf").string() + "' '" + (folder / "edges-pdf").string() + "'");
        ASSERT_EQ(rendered.find("exit status"), std::string::npos) << rendered;
        const auto fromPDF = platform::Image::load(folder / "edges-pdf.png");
        ASSERT_TRUE(fromPDF);
        // Poppler draws thin strokes a little wider than cairo does; what is cut off is lost.
        EXPECT_GT(inkOf(*fromPDF), expectedInk * 0.99);
        EXPECT_LT(inkOf(*fromPDF), expectedInk * 1.03);
    }
}

TEST_F(ArtworkExportTest, WhatPaintsNothingIsLeftOutOfTheArtworkAndItsBox)
{
    auto document = makeHeart();
    const auto alternate = document->currentExportAlternate();
    std::vector<std::string> warnings;
    const std::vector modes {RenderMode::monochrome, RenderMode::multicolour};
    std::vector<platform::Data> before;
    // The files are made before the invisible shapes are added, one for each mode, and serve as
    // the reference below.
    for (const auto mode : modes) {
        const auto svg = ArtworkExporter::svgData(
            alternate, document->modelController(), Weight::regular, mode, warnings);
        ASSERT_TRUE(svg);
        before.push_back(*svg);
    }

    // The frame an icon family draws in every file, imported as an invisible object, and a shape
    // whose stroke paints nothing in any mode.
    auto& model = *document->modelController();
    const auto layer = alternate->orderedLayers().front();
    model.shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
        shape.setParentLayerID(layer->id());
        // At 1000 units a side this frame would set the whole view box if it were counted, so a
        // mistake would show in the file's first lines as well as in its paths.
        shape.setGeometry(OrvaneCore::ShapeGeometry::rectangle(platform::Rect::make(-500, -500, 1000, 1000)));
        shape.setFill(OrvaneCore::Paint::noneEverywhere());
    });
    model.shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
        shape.setParentLayerID(layer->id());
        shape.setGeometry(OrvaneCore::ShapeGeometry::ellipse(platform::Rect::make(300, 300, 50, 50)));
        shape.setFill(OrvaneCore::Paint::noneEverywhere());
        // The stroke has a width of 4 but no paint. Counted by its width it would stretch the box
        // to 352, so the paint has to decide, not the presence of a stroke.
        shape.setStroke(OrvaneCore::StrokeStyle(OrvaneCore::Paint::noneEverywhere(),
            OrvaneCore::Weighted<double>(4.0), OrvaneCore::StrokeCap::butt, OrvaneCore::StrokeJoin::miter, 10,
            std::nullopt, OrvaneCore::StrokeAlignment::center, std::nullopt, true));
    });
    // The same file as without them: no invisible path, no view box grown to the frame.
    for (std::size_t i = 0; i < modes.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(modes[i]));
        const auto svg = ArtworkExporter::svgData(
            alternate, document->modelController(), Weight::regular, modes[i], warnings);
        ASSERT_TRUE(svg);
        // Comparing the whole text relies on the writer giving the same bytes for the same
        // artwork, and catches an empty element or a changed view box alike.
        EXPECT_EQ(std::string(svg->begin(), svg->end()), std::string(before[i].begin(), before[i].end()));
    }
    // The list has collected the warnings of all four exports, so a shape that paints nothing is
    // dropped without a message.
    EXPECT_TRUE(warnings.empty());
}

TEST_F(ArtworkExportTest, AnAlternateWithoutArtworkIsReportedNamingTheFormat)
{
    auto document = makeHeart();
    // The alternate stays in the document and is still exported; with its layers hidden it has
    // nothing to draw, which differs from a document without alternates.
    for (const auto& layer : document->modelController()->layers()->all())
        layer->setVisible(false);
    acceptWith(panel, folder / "chosen.pdf");
    document->exportArtworkPDF();
    ASSERT_TRUE(finishBackgroundWork(*document));
    // The message about the alternate comes first and names the format; the second gives the
    // outcome for the export as a whole.
    ASSERT_EQ(window->shown.size(), 2u);
    EXPECT_EQ(window->shown[0].title, "Exported \u201cchosen.pdf\u201d with warnings");
    EXPECT_EQ(window->shown[0].detail, "heart has no exportable artwork; no PDF was written for it.");
    EXPECT_EQ(window->shown[1].title, "Nothing was exported");
    EXPECT_EQ(window->shown[1].detail,
        "The symbol couldn\u2019t be compiled for export, so \u201cchosen.pdf\u201d was not written.");
    EXPECT_FALSE(std::filesystem::exists(folder / "chosen.pdf"));

    // Cancelling writes and reports nothing.
    window->shown.clear();
    // An empty answer stands for a cancelled panel.
    panel.answer = nullptr;
    document->exportArtworkSVG();
    EXPECT_TRUE(window->shown.empty());
}

TEST_F(ArtworkExportTest, ADocumentWithoutAlternatesSaysNothingWasExported)
{
    auto document = makeDocument();
    document->modelController()->document()->setSymbolName("blank");
    // A variant without an alternate leaves nothing to compile.
    document->modelController()->variants()->newObject(std::nullopt, [](OrvaneCore::VariantModel&) {});
    document->makeWindowControllers();
    acceptWith(panel, folder / "blank.svg");
    document->exportArtworkSVG();
    ASSERT_EQ(panel.sessions.size(), 1u);
    // The panel is still shown, but the message is there as soon as the call returns, with no
    // background work to wait for.
    ASSERT_EQ(window->shown.size(), 1u);
    EXPECT_EQ(window->shown[0].title, "Nothing was exported");
    EXPECT_FALSE(std::filesystem::exists(folder / "blank.svg"));
}

TEST_F(ArtworkExportTest, NamesFromTheDocumentStayInsideTheChosenFolder)
{
    auto document = makeHeart();
    // Joined to the folder unchecked, this name would lead from "out" to its parent, which is the
    // place looked at below.
    document->modelController()->document()->setSymbolName("../escaped");
    acceptWith(panel, folder / "out", {{"Weights:", 1}});
    document->exportArtworkSVG();
    ASSERT_TRUE(finishBackgroundWork(*document));
    EXPECT_TRUE(namesIn(folder / "out").empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "escaped-regular.svg"));
    // One message for each of the three weights, beginning with ultralight: the refusal is made
    // file by file, unlike the single message for a folder that cannot be made.
    ASSERT_EQ(window->shown.size(), 3u);
    EXPECT_EQ(window->shown[0].title, "Couldn\u2019t export \u201c../escaped-ultralight.svg\u201d");
}

TEST_F(ArtworkExportTest, AFolderExportRunsInTheBackgroundAndAStoppedOneWritesNothing)
{
    auto document = makeHeart();
    auto& model = *document->modelController();
    auto fill = OrvaneCore::SampleSymbol::populate(model, "heart");
    fill->setNameSuffix(".fill");
    fill->setRole(OrvaneCore::VariantRole::separate);
    const auto out = folder / "out";
    std::filesystem::create_directories(out);
    // This file bears the name of one of the outputs, so its content shows whether a stopped
    // export has already replaced anything.
    std::ofstream(out / "heart-regular.svg") << "kept";

    // Stopped before its files are ready: nothing replaced, nothing staged left, nothing reported.
    acceptWith(panel, out, {{"Scope:", 1}, {"Weights:", 1}});
    document->exportArtworkSVG();
    ASSERT_TRUE(document->hasBackgroundWork());
    EXPECT_EQ(window->activities, (std::vector<bool> {false}));
    const int beepsBefore = beeps;
    // A second export while the first is running is refused with a beep and leaves the first one
    // going.
    document->exportArtworkPDF();
    EXPECT_EQ(beeps, beepsBefore + 1);
    document->cancelBackgroundWork();
    // Cancelling does not end the work at once, so the test still waits for it before reading the
    // folder.
    ASSERT_TRUE(finishBackgroundWork(*document));
    EXPECT_EQ(namesIn(out), (std::vector<std::string> {"heart-regular.svg"}));
    std::ifstream kept(out / "heart-regular.svg");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
    EXPECT_TRUE(window->shown.empty());
    EXPECT_EQ(window->ended, 1);

    // An alternate removed while the export runs is skipped like one that draws nothing.
    document->exportArtworkSVG();
    // The scripted answer is still in place, so this run again covers all variants and weights.
    ASSERT_TRUE(document->hasBackgroundWork());
    // Removed after the export has started but before it is finished, so the running work meets an
    // alternate that is no longer in the model.
    model.alternates()->deleteObject(fill->primaryAlternate());
    ASSERT_TRUE(finishBackgroundWork(*document));
    // The three files of the remaining variant are written and none with .fill in its name, so the
    // removal costs just its own files.
    EXPECT_EQ(namesIn(out),
        (std::vector<std::string> {"heart-black.svg", "heart-regular.svg", "heart-ultralight.svg"}));
    EXPECT_TRUE(window->shown.empty());
    EXPECT_EQ(window->ended, 2);
}
