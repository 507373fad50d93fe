// Real icons read, built and drawn by us, compared with the pictures rsvg-convert makes of them.

#include "support/TemporaryDirectory.h"

#include "KQCanvasSVG/SVGParser.h"
#include "KQCanvasSVG/SVGSceneBuilder.h"
#include "vector-scene/VectorSceneRasterizer.h"

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;
using KQVectorScene::VectorDiagnostic;

namespace {

constexpr int pixels = 64;

std::vector<fs::path> corpus()
{
    std::vector<fs::path> files;
    fs::path root = fs::path(ORVANE_FIXTURES_DIR) / "icons";
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".svg")
            files.push_back(entry.path());
    std::ranges::sort(files);
    return files;
}

std::string contents(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

std::string quoted(const fs::path& path)
{
    return fmt::format("'{}'", path.string());
}

} // namespace

TEST(SVGIconCorpus, EveryIconImportsWithoutWarnings)
{
    auto files = corpus();
    ASSERT_GE(files.size(), 40u);
    for (const auto& file : files) {
        auto [scene, report]
            = KQCanvasSVG::SVGSceneBuilder::build(KQCanvasSVG::SVGParser::parse(contents(file)));
        for (const auto& diagnostic : report.diagnostics)
            EXPECT_EQ(diagnostic.severity, VectorDiagnostic::Severity::info)
                << file << ": " << diagnostic.message;
        EXPECT_FALSE(scene.root.children.empty()) << file;
    }
}

// Coverage is compared through the alpha channel, which is what an icon is made of; the
// tolerance allows for the two renderers' different anti-aliasing along edges.
TEST(SVGIconCorpus, RasterizationMatchesRsvgConvert)
{
    if (std::system("command -v rsvg-convert > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "rsvg-convert is not installed";
    OrvaneTestSupport::TemporaryDirectory directory;
    KQVectorScene::VectorSceneRasterizer rasterizer;
    for (const auto& file : corpus()) {
        auto [scene, report]
            = KQCanvasSVG::SVGSceneBuilder::build(KQCanvasSVG::SVGParser::parse(contents(file)));
        auto ours = rasterizer.makeImage(scene, {pixels, pixels});
        ASSERT_TRUE(ours) << file;
        auto referencePath = directory.path() / "reference.png";
        auto command = "rsvg-convert -w " + std::to_string(pixels) + " -h " + std::to_string(pixels) + " "
            + quoted(file) + " -o " + quoted(referencePath);
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        auto reference = platform::Image::load(referencePath);
        ASSERT_TRUE(reference) << file;
        ASSERT_EQ(reference->width(), pixels);
        double totalDifference = 0;
        int largeDifferences = 0;
        for (int y = 0; y < pixels; ++y)
            for (int x = 0; x < pixels; ++x) {
                int difference
                    = std::abs(int(ours->image.pixel(x, y).alpha) - int(reference->pixel(x, y).alpha));
                totalDifference += difference;
                largeDifferences += difference > 128 ? 1 : 0;
            }
        double meanDifference = totalDifference / (pixels * pixels * 255.0);
        EXPECT_LT(meanDifference, 0.01) << file;
        EXPECT_LE(largeDifferences, pixels * pixels / 200) << file;
    }
}
