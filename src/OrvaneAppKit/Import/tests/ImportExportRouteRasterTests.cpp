// Small files taken through the roads a designer takes them: imported as a file or pasted as the
// PDF another program wrote of them, exported as artwork, copied as PDF, written as a template and
// imported again. Each weight's compiled symbol (and, where the road ends in a file, that file as
// an outside renderer draws it) must cover the pixels librsvg covers when it draws the source, and
// the import must say what it could not keep. A row may take several roads from one import; a row
// that goes through the template compares alpha, not only coverage, since a layer that comes back
// opaque covers the same pixels.
#include "support/PDFRendering.h"
#include "support/TemporaryDirectory.h"

#include "KQCanvasSVG/Canvas/SVGExporter.h"
#include "OrvaneAppKit/Commands/ClipboardCommands.h"
#include "OrvaneAppKit/Commands/ForeignImport.h"
#include "OrvaneAppKit/Commands/tests/EditCommandTestSupport.h"
#include "OrvaneAppKit/Export/ArtworkExporter.h"
#include "OrvaneAppKit/Export/ExportEntryPoints.h"
#include "OrvaneAppKit/Import/SFSymbolImporter.h"
#include "OrvaneAppKit/Import/tests/CaseLabelName.h"
#include "OrvaneAppKit/Import/tests/DrawingCoverage.h"
#include "canvas-pdf/PDFExporter.h"
#include "canvas-pdf/PDFImporter.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>

namespace OrvaneAppKit {
namespace {

using OrvaneCore::RenderMode;
using OrvaneCore::Weight;
using Testing::EditCommandTest;

// Four pixels a unit of the 24-unit view boxes.
constexpr int roadRasterSide = 96;
constexpr int roadPixelsPerUnit = roadRasterSide / 24;

// The roads, one bit each; every road but the PDF paste starts with File ▸ Import.
enum Road : unsigned {
    // File ▸ Import, then the compile.
    fileImport = 0,
    // File ▸ Import, then Plain SVG and PDF artwork of every weight.
    artworkExport = 1,
    // File ▸ Import, then the PDF rendition a copy puts on the clipboard.
    clipboardPDF = 2,
    // File ▸ Import, then the template written and imported into a new document.
    templateRoundTrip = 4,
    // The PDF librsvg writes of the file, pasted.
    pdfPaste = 8,
};

struct RoadCase {
    const char* label;
    unsigned roads;
    const char* svg;
    // A warning the import must give; none when the case expects none in particular.
    const char* warning = nullptr;
    RenderMode mode = RenderMode::monochrome;
    // The clipboard's page, in the file's units: the stroked artwork's box.
    platform::Rect page = {};
    // What librsvg draws for the reference instead of the file, where the model keeps an
    // approximation of it (which the import then reports).
    const char* reference = nullptr;
    // Text no warning of the import may hold; none when the case expects none in particular.
    const char* absentWarning = nullptr;

    bool takes(Road road) const { return (roads & road) != 0; }
};

void PrintTo(const RoadCase& road, std::ostream* stream)
{
    *stream << road.label;
}

const RoadCase roadCases[] = {
    {"a stroke inside a group exports as thick as the canvas draws it", Road::artworkExport,
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><g><path d="M4 12H20" fill="none" stroke="#000" stroke-width="2"/></g></svg>)svg"},
    {"dashes inside a scaled group keep their lengths in the export", Road::artworkExport,
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><g transform="translate(12 12) scale(2)"><path d="M-4 0H4" fill="none" stroke="#000" stroke-width="1.5" stroke-dasharray="1 1"/></g></svg>)svg"},
    {"the clipboard PDF holds the whole stroke", Road::clipboardPDF,
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M4 4H20V20H4Z" fill="none" stroke="#000" stroke-width="2"/></svg>)svg",
        nullptr, RenderMode::monochrome, platform::Rect::make(3, 3, 18, 18)},
    {"a ring narrower than its stroke keeps its hole through the template", Road::templateRoundTrip,
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><circle cx="12" cy="12" r="1.5" fill="none" stroke="#000" stroke-width="6"/></svg>)svg"},
    {"a translucent fill stays visible through the template", Road::templateRoundTrip,
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M4 4h16v16H4z" fill="#000" fill-opacity="0.6"/></svg>)svg",
        nullptr, RenderMode::multicolour},
    {"a translucent PDF transparency group imports opaque and says so", Road::pdfPaste,
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><g opacity="0.6"><path d="M4 4h10v10H4z"/><path d="M10 10h10v10H10z"/></g></svg>)svg",
        "A group\u2019s opacity has no Orvane equivalent; its contents imported fully opaque."},
    {"a PDF gradient imports as its first colour and says so", Road::pdfPaste,
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><defs><linearGradient id="a" x1="0" x2="1"><stop offset="0" stop-color="#000"/><stop offset="1" stop-color="#00f"/></linearGradient></defs><path d="M4 4h16v16H4z" fill="url(#a)"/></svg>)svg",
        "A gradient in the pasted PDF can\u2019t be imported; it was flattened to its first colour."},
    {"an unpainted guide is kept and counted as invisible", Road::fileImport,
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><circle cx="12" cy="12" r="11" fill="none" stroke="none"/><path d="M6 6h12v12H6z"/></svg>)svg",
        "1 invisible object was imported with its fill set to None (nothing is dropped)."},
    {"a translucent layer beside an opaque one keeps its alpha through the template",
        Road::artworkExport | Road::templateRoundTrip,
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><rect width="8" height="16" fill="#000" fill-opacity=".4"/><rect x="8" width="8" height="16"/></svg>)svg",
        nullptr, RenderMode::multicolour},
    {"a layer at half opacity keeps it through the template", Road::artworkExport | Road::templateRoundTrip,
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16"><rect width="8" height="16" fill="#f00" opacity=".5"/><rect x="8" width="8" height="16" fill="#00f"/></svg>)svg",
        nullptr, RenderMode::multicolour},
    // A white shape drawn first that frames the other shapes but not the page is artwork.
    {"a white card behind its outline keeps its fill", Road::artworkExport | Road::templateRoundTrip,
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 72 72"><rect x="11" y="11" width="50" height="50" fill="#fff"/><rect x="11" y="11" width="50" height="50" fill="none" stroke="#000" stroke-width="2"/></svg>)svg"},
    {"a white field under a red disc keeps its fill", Road::artworkExport | Road::templateRoundTrip,
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 72 72"><rect x="11" y="20" width="50" height="32" fill="#fff"/><circle cx="36" cy="36" r="12" fill="#f00"/></svg>)svg"},
    // A dash and gap both of no length draw nothing and take no length of the outline.
    {"a dash pair of no length takes no length along a circle", Road::artworkExport | Road::templateRoundTrip,
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><circle cx="12" cy="12" r="9" fill="none" stroke="#000" stroke-width="2" stroke-dasharray="0 0 2 2"/></svg>)svg"},
    {"dash pairs of no length take no length along a line", Road::templateRoundTrip,
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M3 12H21" fill="none" stroke="#000" stroke-width="2" stroke-dasharray="0 0 0 0 1 1"/></svg>)svg"},
    // One width per stroke: the mean of the widths across and along the scale, which the import
    // reports.
    {"a stroke under an uneven scale gets one width and says so",
        Road::artworkExport | Road::templateRoundTrip,
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M2 6H22" fill="none" stroke="#000" stroke-width="2" transform="scale(1 2)"/></svg>)svg",
        "A stroke under an uneven scale or a skew has no Orvane equivalent; it was given one width, "
        "the mean of its widths along and across.",
        RenderMode::monochrome, {},
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M2 12H22" fill="none" stroke="#000" stroke-width="2.8284271"/></svg>)svg"},
    // A fill and a stroke of one paint are drawn as one outline, which must cover their union
    // whichever way the outline runs, open or closed.
    {"an open arc filled and stroked with one paint covers its fill and its band",
        Road::artworkExport | Road::templateRoundTrip,
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path stroke="#000" stroke-width="2" d="M20 16C16 8 8 8 4 16"/></svg>)svg"},
    {"a corner without a miter limit of its own is cut at four widths",
        Road::artworkExport | Road::templateRoundTrip,
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M4 14L20 10L4 6" fill="none" stroke="#000" stroke-width="2"/></svg>)svg"},
    // A dash that starts where an open path ends, or where a closed one closes inside a gap, is
    // drawn as its caps. Poppler draws no square cap for such a dash, nor a round one at a close,
    // even in the PDF librsvg writes of the file, so those rows leave out the artwork's PDF.
    {"a round dash starting where an open path ends is drawn as a dot",
        Road::artworkExport | Road::templateRoundTrip,
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 48 48"><path d="M4 24H44" fill="none" stroke="#000" stroke-width="4" stroke-linecap="round" stroke-dasharray="2 6"/></svg>)svg"},
    {"a square dash starting where an open path ends is drawn as a square", Road::templateRoundTrip,
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M4 12H20" fill="none" stroke="#000" stroke-width="2" stroke-linecap="square" stroke-dasharray="1 3"/></svg>)svg"},
    {"a round dash starting where a closed path closes in a gap is drawn as a dot", Road::templateRoundTrip,
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M4 4H20V20H4Z" fill="none" stroke="#000" stroke-width="2" stroke-linecap="round" stroke-dasharray="2 4" stroke-dashoffset="2"/></svg>)svg"},
    // Definitions outside <defs> draw nothing where they stand and are not reported as dropped.
    {"a clip path outside the definitions clips and is not reported as skipped",
        Road::artworkExport | Road::templateRoundTrip,
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><clipPath id="c"><rect width="12" height="24"/></clipPath><rect width="24" height="24" clip-path="url(#c)"/></svg>)svg",
        nullptr, RenderMode::monochrome, {}, nullptr, "clipPath"},
    {"a symbol outside the definitions draws only where it is used",
        Road::artworkExport | Road::templateRoundTrip,
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><symbol id="s"><rect width="12" height="12"/></symbol><linearGradient id="g"><stop offset="0" stop-color="#000"/></linearGradient><use href="#s" y="12"/><rect x="12" width="12" height="24" fill="url(#g)"/></svg>)svg",
        nullptr, RenderMode::monochrome, {}, nullptr, "isn\u2019t supported"},
};

const char* roadWeightName(Weight weight)
{
    return weight == Weight::ultralight ? "ultralight" : weight == Weight::regular ? "regular" : "black";
}

std::string roadText(const platform::Data& data)
{
    return {reinterpret_cast<const char*>(data.data()), data.size()};
}

void writeRoadFile(const std::filesystem::path& file, const std::string& contents)
{
    std::ofstream(file, std::ios::binary) << contents;
}

// The ink of a drawing on white paper (poppler draws no transparency): dark is covered.
Testing::Coverage roadInkOnPaper(const platform::Image& image)
{
    Testing::Coverage values;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const auto pixel = image.pixel(x, y);
            values.push_back(1 - (pixel.red + pixel.green + pixel.blue) / (3 * 255.0));
        }
    }
    return values;
}

// The first page of the PDF scaled to the pixel size, on white.
Testing::Coverage roadPDFCoverage(
    const platform::Data& pdf, int width, int height, const std::filesystem::path& folder)
{
    writeRoadFile(folder / "drawn.pdf", roadText(pdf));
    const auto log = OrvaneTestSupport::runCommand("pdftoppm -png -singlefile -scale-to-x "
        + std::to_string(width) + " -scale-to-y " + std::to_string(height) + " '"
        + (folder / "drawn.pdf").string() + "' '" + (folder / "pdf").string() + "'");
    const auto image = platform::Image::load(folder / "pdf.png");
    if (log.find("exit status") != std::string::npos || !image) {
        ADD_FAILURE() << "poppler drew no page: " << log;
        return {};
    }
    return roadInkOnPaper(*image);
}

class ImportExportRoadTest : public EditCommandTest, public testing::WithParamInterface<RoadCase> {
protected:
    OrvaneTestSupport::TemporaryDirectory folder;
    std::vector<std::string> raised;
    platform::Cancellable warningsObserver;

    void observe(OrvaneViewModel& model)
    {
        warningsObserver = model.warningsRaised().connect([this](const std::vector<OrvaneWarning>& rows) {
            for (const auto& row : rows)
                raised.push_back(row.detail);
        });
    }

    // Every weight of the compiled layers against librsvg's drawing of the file; strictly, alpha and
    // all, on a row through the template.
    void expectCompiledLikeTheFile(const CompiledSymbolImage::Layers& layers, const platform::Rect& placed,
        const Testing::Coverage& reference, const std::string& what)
    {
        for (const Weight weight : OrvaneCore::allWeights) {
            const auto drawn
                = Testing::compiledCoverage(layers, weight, GetParam().mode, placed, roadRasterSide);
            const auto difference = GetParam().takes(Road::templateRoundTrip)
                ? Testing::compareStrictly(reference, drawn)
                : Testing::compare(reference, drawn);
            EXPECT_TRUE(difference.withinAntiAliasing())
                << what << " at " << roadWeightName(weight) << ": " << difference;
        }
    }

    void setWeight(Weight weight)
    {
        auto presentation = viewModel->presentation().presentation();
        presentation.weight = weight;
        viewModel->engine()->setPresentation(presentation);
        viewModel->rebuild();
    }
};

TEST_P(ImportExportRoadTest, EveryWeightDrawsAsTheFileDoes)
{
    if (std::system("command -v rsvg-convert > /dev/null 2>&1 && command -v pdftoppm > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "rsvg-convert or pdftoppm is not installed";
    const RoadCase& road = GetParam();
    const auto file = folder / "icon.svg";
    writeRoadFile(file, road.svg);
    auto drawnFile = file;
    if (road.reference)
        writeRoadFile(drawnFile = folder / "reference.svg", road.reference);
    const auto reference = Testing::librsvgCoverage(drawnFile, roadRasterSide, folder.path());
    ASSERT_FALSE(reference.empty());
    open();
    observe(*viewModel);

    platform::Rect placed = Testing::placementOf(file);
    KQCanvasCore::LayoutItems items;
    if (road.takes(Road::pdfPaste)) {
        const auto log = OrvaneTestSupport::runCommand(
            "rsvg-convert -f pdf -o '" + (folder / "icon.pdf").string() + "' '" + file.string() + "'");
        ASSERT_EQ(log.find("exit status"), std::string::npos) << log;
        const auto pdf = Testing::fileData(folder / "icon.pdf");
        KQCanvasPDF::PDFImporter importer;
        importer.options.flipY = true;
        placed = ForeignImport::fittedTarget(importer.makeScene(std::span(pdf.data(), pdf.size())).first);
        asOneEvent([&] {
            items = ForeignImport(*viewModel).makeItemsFromPDF(pdf, PastePlacement::inPlace(), {35, 35});
        });
    } else {
        asOneEvent([&] {
            items = ForeignImport(*viewModel)
                        .importSVGFiles({{"icon.svg", Testing::fileData(file)}}, PastePlacement::inPlace(),
                            false, {35, 35})
                        .value();
        });
    }
    ASSERT_FALSE(items.empty());
    if (road.warning) {
        EXPECT_NE(std::ranges::find(raised, std::string(road.warning)), raised.end())
            << "warned of: " << testing::PrintToString(raised);
    }
    if (road.absentWarning) {
        EXPECT_TRUE(std::ranges::none_of(raised,
            [&](const std::string& warning) {
                return warning.find(road.absentWarning) != std::string::npos;
            }))
            << "warned of: " << testing::PrintToString(raised);
    }

    std::vector<std::string> compileWarnings;
    expectCompiledLikeTheFile(
        Testing::editorCompile(*viewModel, compileWarnings), placed, reference, "the compiled symbol");

    if (road.takes(Road::artworkExport)) {
        const auto alternate = controller().alternates()->all().front();
        for (const Weight weight : OrvaneCore::allWeights) {
            SCOPED_TRACE(roadWeightName(weight));
            std::vector<std::string> warnings;
            auto scene
                = ArtworkExporter::scene(alternate, document.controller, weight, road.mode, warnings, "SVG");
            ASSERT_TRUE(scene);
            // Drawn in the frame the file was imported into, to lie on librsvg's drawing.
            scene->viewBox = placed;
            writeRoadFile(folder / "art.svg", KQCanvasSVG::SVGExporter {}.string(*scene));
            const auto svgReference
                = Testing::librsvgCoverage(folder / "art.svg", roadRasterSide, folder.path());
            const auto svgDifference = Testing::compare(reference, svgReference);
            EXPECT_TRUE(svgDifference.withinAntiAliasing()) << "Plain SVG: " << svgDifference;
            const auto pdf = KQCanvasPDF::PDFExporter {}.data(*scene);
            ASSERT_TRUE(pdf);
            const auto pdfDifference = Testing::compare(
                reference, roadPDFCoverage(*pdf, roadRasterSide, roadRasterSide, folder.path()));
            EXPECT_TRUE(pdfDifference.withinAntiAliasing()) << "PDF: " << pdfDifference;
        }
    }

    if (road.takes(Road::clipboardPDF)) {
        // librsvg draws the page's part of the file: a page cut short of the stroke stretches the
        // drawing to the pixel size and misses it along the cut sides.
        std::string cropped = road.svg;
        const std::string box = R"(viewBox="0 0 24 24")";
        cropped.replace(cropped.find(box), box.size(),
            "viewBox=\"" + std::to_string(road.page.minX()) + " " + std::to_string(road.page.minY()) + " "
                + std::to_string(road.page.width()) + " " + std::to_string(road.page.height()) + "\"");
        writeRoadFile(folder / "page.svg", cropped);
        const int width = static_cast<int>(road.page.width()) * roadPixelsPerUnit;
        const auto pageReference = Testing::librsvgCoverage(folder / "page.svg", width, folder.path());
        for (const Weight weight : OrvaneCore::allWeights) {
            SCOPED_TRACE(roadWeightName(weight));
            setWeight(weight);
            const auto pdf = ClipboardCommands(*viewModel).pdfData(items, engine());
            ASSERT_TRUE(pdf);
            const auto difference
                = Testing::compare(pageReference, roadPDFCoverage(*pdf, width, width, folder.path()));
            EXPECT_TRUE(difference.withinAntiAliasing()) << "clipboard PDF: " << difference;
        }
    }

    if (road.takes(Road::templateRoundTrip)) {
        std::vector<std::string> warnings;
        const auto written = ExportEntryPoints(*viewModel, [](std::string_view) {
            return std::optional<std::string> {};
        }).exportSVG(std::nullopt, std::nullopt, warnings);
        ASSERT_TRUE(written);
        Testing::TestDocument reimported;
        std::vector<std::string> importWarnings;
        ASSERT_TRUE(SFSymbolImporter::import(*written, *reimported.controller, "icon",
            SFSymbolImporter::Destination::newPrimary(), importWarnings)
                        .value());
        auto reopened = reimported.open();
        expectCompiledLikeTheFile(Testing::editorCompile(*reopened, compileWarnings), placed, reference,
            "the re-imported template");
    }
}

// A closed subpath of one curve from a point back to itself (a teardrop, a loop) keeps a single
// node once its end is merged with its start, and is drawn through that node.
const RoadCase oneCurveLoopCases[] = {
    {"a teardrop of one curve back to its start is filled", Road::artworkExport | Road::templateRoundTrip,
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M12 20C2 4 22 4 12 20Z"/></svg>)svg"},
    {"a loop of one curve is stroked", Road::artworkExport | Road::templateRoundTrip,
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M12 20C2 4 22 4 12 20Z" fill="none" stroke="#000" stroke-width="2"/></svg>)svg"},
    {"a teardrop of one curve beside a square keeps both", Road::artworkExport | Road::templateRoundTrip,
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M2 2H8V8H2ZM16 22C8 8 24 8 16 22Z"/></svg>)svg"},
};

std::string roadCaseName(const testing::TestParamInfo<RoadCase>& info)
{
    return Testing::caseLabelTestName(info.param.label);
}

INSTANTIATE_TEST_SUITE_P(Files, ImportExportRoadTest, testing::ValuesIn(roadCases), roadCaseName);
INSTANTIATE_TEST_SUITE_P(
    OneCurveLoops, ImportExportRoadTest, testing::ValuesIn(oneCurveLoopCases), roadCaseName);

} // namespace
} // namespace OrvaneAppKit
