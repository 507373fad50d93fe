// Reading PDF documents into scenes: page boxes, rotation notes, the errors for bytes that are
// not a readable PDF, malformed documents, and icons converted to PDF by rsvg-convert, which must
// give the same picture as the icons read as SVG.

#include "PDFTestDocuments.h"
#include "support/TemporaryDirectory.h"

#include "KQCanvasSVG/SVGImporter.h"
#include "canvas-pdf/PDFImportError.h"
#include "canvas-pdf/PDFImporter.h"
#include "vector-scene/VectorSceneRasterizer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;
using namespace KQVectorScene;
using KQCanvasPDF::PDFImporter;
using KQCanvasPDF::PDFImportError;

namespace {

std::pair<VectorScene, VectorImportReport> read(const std::string& pdf)
{
    return PDFImporter {}.makeScene(PDFTestDocuments::bytes(pdf));
}

std::string contents(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

PDFImportError::Kind errorOf(const std::string& bytes)
{
    try {
        read(bytes);
    } catch (const PDFImportError& error) {
        return error.kind();
    }
    ADD_FAILURE() << "no PDFImportError";
    return PDFImportError::Kind::noPages;
}

} // namespace

TEST(PDFImporter, SceneOfThePage)
{
    auto [scene, report] = read(PDFTestDocuments::page("0 0 10 10 re f"));
    EXPECT_EQ(scene.viewBox, (platform::Rect {{0, 0}, {100, 100}}));
    EXPECT_EQ(scene.intrinsicSize, (platform::Size {100, 100}));
    EXPECT_EQ(scene.root.source.name.raw(), "svg");
    EXPECT_EQ(scene.root.children.size(), 1u);
    EXPECT_TRUE(report.diagnostics.empty());
}

TEST(PDFImporter, PageBoxes)
{
    struct Case {
        const char* entries;
        platform::Rect viewBox;
    };
    const Case cases[] = {
        {"/CropBox [10 20 60 40]", {{10, 20}, {50, 20}}},
        {"/CropBox [60 40 10 20]", {{10, 20}, {50, 20}}},
        {"/CropBox [10 10 10 50]", {{0, 0}, {100, 100}}},
        {"/CropBox [1 2 3]", {{0, 0}, {100, 100}}},
    };
    for (const auto& [entries, viewBox] : cases) {
        auto [scene, report] = read(PDFTestDocuments::page("", entries));
        EXPECT_EQ(scene.viewBox, viewBox) << entries;
    }
}

TEST(PDFImporter, IgnoredRotationIsNoted)
{
    auto [scene, report] = read(PDFTestDocuments::page("0 0 10 10 re f", "/Rotate 90"));
    ASSERT_EQ(report.diagnostics.size(), 1u);
    EXPECT_EQ(report.diagnostics[0].severity, VectorDiagnostic::Severity::info);
    EXPECT_EQ(report.diagnostics[0].message, "The PDF page's /Rotate of 90 degrees is not applied");
    auto [unrotated, quiet] = read(PDFTestDocuments::page("0 0 10 10 re f", "/Rotate 360"));
    EXPECT_TRUE(quiet.diagnostics.empty());
}

TEST(PDFImporter, UnreadableBytesThrow)
{
    EXPECT_EQ(errorOf("this is not a PDF"), PDFImportError::Kind::cannotOpenDocument);
    EXPECT_EQ(errorOf(""), PDFImportError::Kind::cannotOpenDocument);
    EXPECT_EQ(errorOf(PDFTestDocuments::document(
                  {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"})),
        PDFImportError::Kind::noPages);
}

// Damaged documents and content read without crashing, hanging or throwing past the importer's
// own errors.
TEST(PDFImporter, MalformedDocumentsDoNotCrash)
{
    std::string good = PDFTestDocuments::page("0 0 10 10 re f");
    const std::vector<std::string> documents {
        good.substr(0, good.size() / 2),
        good.substr(0, good.size() - 30),
        PDFTestDocuments::page("0 0 m [1 2 << /a (unterminated 10 10 l f"),
        PDFTestDocuments::page("1e400 -1e400 m 1e308 1e308 l 1e308 0 0 1e308 0 0 cm f 0 0 1 1 re f"),
        PDFTestDocuments::page("] >> } ) 0 0 m BI /W 1 /H 1 ID xx EI 5 5 l S"),
        PDFTestDocuments::page("/Missing Do 5 Do Do 0 0 1 1 re f", "/Resources << /XObject 7 >>"),
        PDFTestDocuments::page("/F Do", "/Resources << /XObject << /F 4 0 R >> >>"),
        PDFTestDocuments::page("", "/Contents 99 0 R"),
        PDFTestDocuments::page("", "/Contents [4 0 R 3 0 R (x)]"),
        PDFTestDocuments::page("0 0 1 1 re f", "/Parent 3 0 R /Resources 3 0 R"),
        PDFTestDocuments::page("/F Do 0 0 1 1 re f", "/Parent 3 0 R"),
        PDFTestDocuments::page(
            "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 re f", "/Rotate (x)"),
        PDFTestDocuments::page("0 0 0 0 0 0 cm 0 0 1 1 re W n 0 0 1 1 re f 1e99 J 1e99 j"),
    };
    for (std::size_t i = 0; i < documents.size(); ++i) {
        try {
            auto [scene, report] = read(documents[i]);
            EXPECT_LE(scene.root.children.size(), 2u) << i;
        } catch (const PDFImportError&) {
        }
    }
}

TEST(PDFImporter, HugeOperandRunsStayBounded)
{
    std::string content;
    content.reserve(400'000);
    for (int i = 0; i < 100'000; ++i)
        content += "1 ";
    content += "0 0 5 5 re f";
    auto [scene, report] = read(PDFTestDocuments::page(content));
    EXPECT_EQ(scene.root.children.size(), 1u);
}

// The icons drawn from their PDF (flipped to y down) and from their SVG at the same pixel size;
// coverage, translucency included, must agree up to the anti-aliasing along edges.
TEST(PDFImporter, IconsConvertedByRsvgMatchTheirSVGImport)
{
    if (std::system("command -v rsvg-convert > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "rsvg-convert is not installed";
    constexpr int pixels = 64;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(ORVANE_FIXTURES_DIR) / "icons"))
        if (entry.is_regular_file() && entry.path().extension() == ".svg")
            files.push_back(entry.path());
    std::ranges::sort(files);
    ASSERT_GE(files.size(), 40u);
    OrvaneTestSupport::TemporaryDirectory directory;
    VectorSceneRasterizer rasterizer;
    for (const auto& file : files) {
        fs::path pdfPath = directory.path() / "icon.pdf";
        std::string command = "rsvg-convert -f pdf '" + file.string() + "' -o '" + pdfPath.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        auto [pdfScene, pdfReport] = PDFImporter {}.makeScene(PDFTestDocuments::bytes(contents(pdfPath)));
        EXPECT_FALSE(pdfReport.hasErrors()) << file;
        ASSERT_FALSE(pdfScene.root.children.empty()) << file;

        VectorScene flipped = pdfScene;
        const platform::Rect& box = pdfScene.viewBox;
        VectorGroup page = pdfScene.root;
        page.transform = {1, 0, 0, -1, 0, 2 * box.origin.y + box.size.height};
        flipped.root.children = {VectorGraphic(std::move(page))};

        auto [svgScene, svgReport] = KQCanvasSVG::SVGImporter {}.makeScene(contents(file));
        auto fromPDF = rasterizer.makeImage(flipped, {pixels, pixels});
        auto fromSVG = rasterizer.makeImage(svgScene, {pixels, pixels});
        ASSERT_TRUE(fromPDF && fromSVG) << file;
        double totalDifference = 0;
        int largeDifferences = 0;
        for (int y = 0; y < pixels; ++y)
            for (int x = 0; x < pixels; ++x) {
                int difference
                    = std::abs(int(fromPDF->image.pixel(x, y).alpha) - int(fromSVG->image.pixel(x, y).alpha));
                totalDifference += difference;
                largeDifferences += difference > 128 ? 1 : 0;
            }
        EXPECT_LT(totalDifference / (pixels * pixels * 255.0), 0.01) << file;
        EXPECT_LE(largeDifferences, pixels * pixels / 200) << file;
    }
}
