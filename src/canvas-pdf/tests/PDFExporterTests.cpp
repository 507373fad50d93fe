#include "support/PDFRendering.h"
#include "support/TemporaryDirectory.h"

#include "KQCanvasSVG/SVGParser.h"
#include "KQCanvasSVG/SVGSceneBuilder.h"
#include "canvas-pdf/PDFExporter.h"
#include "platform/graphics/CairoGraphicsContext.h"
#include "vector-scene/VectorSceneRasterizer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;
using KQCanvasPDF::PDFExporter;

namespace {

KQVectorScene::VectorScene sceneOf(std::string_view svg)
{
    return KQCanvasSVG::SVGSceneBuilder::build(KQCanvasSVG::SVGParser::parse(svg), {}).first;
}

bool hasTool(const char* name)
{
    return std::system(("command -v " + std::string(name) + " > /dev/null 2>&1").c_str()) == 0;
}

// qpdf --check exits with 0 for a sound file, 3 for warnings only.
int qpdfCheck(const platform::Data& data, const fs::path& file)
{
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return std::system(("qpdf --check '" + file.string() + "' > /dev/null 2>&1").c_str());
}

std::string contents(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

} // namespace

TEST(PDFExporter, RefusesAnEmptyViewBox)
{
    EXPECT_FALSE(PDFExporter().write(sceneOf("<svg viewBox='0 0 0 10'><rect width='1' height='1'/></svg>")));
    EXPECT_FALSE(PDFExporter().data(sceneOf("<svg/>")));
}

TEST(PDFExporter, CountsWhatItLeavesOut)
{
    auto output
        = PDFExporter().write(sceneOf("<svg viewBox='0 0 10 10'><text>a</text><image width='1' height='1'/>"
                                      "<foo/><g><text>b</text></g><g display='none'><text>c</text></g>"
                                      "<rect width='5' height='5' fill='url(#missing)'/></svg>"));
    ASSERT_TRUE(output);
    EXPECT_EQ(output->skippedNodeCount, 4);
    std::string_view head(reinterpret_cast<const char*>(output->data.data()), 5);
    EXPECT_EQ(head, "%PDF-");
}

TEST(PDFExporter, WritesIconsThatPassQPDFCheck)
{
    if (!hasTool("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";
    OrvaneTestSupport::TemporaryDirectory directory;
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(ORVANE_FIXTURES_DIR) / "icons")) {
        if (entry.path().extension() != ".svg")
            continue;
        auto scene
            = KQCanvasSVG::SVGSceneBuilder::build(KQCanvasSVG::SVGParser::parse(contents(entry.path())), {})
                  .first;
        auto output = PDFExporter().write(scene);
        ASSERT_TRUE(output) << entry.path();
        EXPECT_EQ(qpdfCheck(output->data, directory.path() / "icon.pdf"), 0) << entry.path();
        ++checked;
    }
    EXPECT_GT(checked, 40);

    auto clipped
        = PDFExporter().data(sceneOf("<svg viewBox='10 20 100 50'><clipPath id='c'><circle r='5'/></clipPath>"
                                     "<g opacity='0.5' clip-path='url(#c)'><rect width='5' height='5' "
                                     "stroke='red' stroke-dasharray='1 2' fill-rule='evenodd'/></g></svg>"));
    ASSERT_TRUE(clipped);
    EXPECT_EQ(qpdfCheck(*clipped, directory.path() / "clipped.pdf"), 0);
}

// The page poppler renders against the rasterizer's bitmap of the same scene on white: gradients,
// clips, group opacity, dashes and transforms come out as the bitmap shows them, and an offset
// view box lands on the page the same way.
TEST(PDFExporter, PagesRenderLikeTheBitmap)
{
    if (!hasTool("pdftoppm"))
        GTEST_SKIP() << "pdftoppm is not installed";
    const std::string_view scenes[] = {
        "<svg viewBox='0 0 120 80'><linearGradient id='g' x1='0' x2='1'><stop offset='0' stop-color='red'/>"
        "<stop offset='1' stop-color='blue'/></linearGradient><rect x='10' y='10' width='100' height='60' "
        "fill='url(#g)'/></svg>",
        "<svg viewBox='0 0 100 100'><radialGradient id='r' cx='40' cy='50' r='45' "
        "gradientUnits='userSpaceOnUse'>"
        "<stop offset='0' stop-color='#ff0'/><stop offset='0.6' stop-color='#0a6' stop-opacity='0.5'/>"
        "<stop offset='1' stop-color='#024'/></radialGradient><circle cx='50' cy='50' r='45' "
        "fill='url(#r)'/></svg>",
        "<svg viewBox='-20 10 100 60'><clipPath id='c'><circle cx='30' cy='40' r='25'/></clipPath>"
        "<g opacity='0.5' clip-path='url(#c)'><rect x='0' y='15' width='60' height='50' fill='green'/>"
        "<rect x='20' y='30' width='60' height='40' fill='green'/></g><path d='M-10 20 L70 60' "
        "stroke='black' stroke-width='3' stroke-dasharray='6 4'/><g transform='rotate(20 30 40)'>"
        "<rect x='20' y='30' width='20' height='20' fill='none' stroke='purple' stroke-width='2'/></g></svg>",
    };
    for (const std::string_view svg : scenes) {
        SCOPED_TRACE(svg);
        const auto scene = sceneOf(svg);
        const auto pdf = PDFExporter().data(scene);
        ASSERT_TRUE(pdf);
        OrvaneTestSupport::TemporaryDirectory directory;
        std::string log;
        const auto rendered = OrvaneTestSupport::renderPDFPage(
            std::string_view(reinterpret_cast<const char*>(pdf->data()), pdf->size()), directory.path(), log);
        ASSERT_TRUE(rendered) << log;
        const int width = static_cast<int>(scene.viewBox.size.width);
        const int height = static_cast<int>(scene.viewBox.size.height);
        ASSERT_EQ(rendered->width(), width);
        ASSERT_EQ(rendered->height(), height);

        auto raster = platform::CairoGraphicsContext::createImage(width, height);
        ASSERT_TRUE(raster);
        raster->setFillColor(platform::Color::sRGB(1, 1, 1));
        raster->fillRect(platform::Rect::make(0, 0, width, height));
        raster->translate(0, height);
        raster->scale(1, -1);
        KQVectorScene::VectorSceneRasterizer().draw(
            scene, platform::Rect::make(0, 0, width, height), *raster);
        const auto expected = raster->makeImage();
        ASSERT_TRUE(expected);

        const auto difference = OrvaneTestSupport::rasterDifference(*rendered, *expected);
        EXPECT_LT(difference.mean, 2.5);
        EXPECT_LT(difference.farCount, 30);
        EXPECT_LT(difference.worst, 100);
    }
}
