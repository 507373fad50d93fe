// Real icons read, built and drawn by us, compared with the pictures rsvg-convert makes of them.

#include "support/TemporaryDirectory.h"

#include "KQCanvasSVG/SVGParser.h"
#include "KQCanvasSVG/SVGSceneBuilder.h"
#include "vector-scene/VectorSceneRasterizer.h"

#include <algorithm>
#include <cmath>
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

// The picture's size in pixels: its longer side `pixels`, the other in the drawing box's
// proportion. Both renderers are given this exact size, since rsvg-convert stretches a drawing onto
// whatever width and height it is asked for, so a square would distort every icon that is not.
struct PictureSize {
    int width = pixels;
    int height = pixels;
};

PictureSize pictureSize(const KQVectorScene::VectorScene& scene)
{
    const auto box = scene.drawingBox();
    if (!(box.width() > 0) || !(box.height() > 0))
        return {};
    if (box.width() >= box.height())
        return {pixels, std::max(1, int(std::lround(pixels * box.height() / box.width())))};
    return {std::max(1, int(std::lround(pixels * box.width() / box.height()))), pixels};
}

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
        const auto size = pictureSize(scene);
        auto ours = rasterizer.makeImage(scene, {double(size.width), double(size.height)});
        ASSERT_TRUE(ours) << file;
        auto referencePath = directory.path() / "reference.png";
        auto command = "rsvg-convert -w " + std::to_string(size.width) + " -h " + std::to_string(size.height)
            + " " + quoted(file) + " -o " + quoted(referencePath);
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        auto reference = platform::Image::load(referencePath);
        ASSERT_TRUE(reference) << file;
        ASSERT_EQ(reference->width(), size.width) << file;
        ASSERT_EQ(reference->height(), size.height) << file;
        double totalDifference = 0;
        int largeDifferences = 0;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                int difference
                    = std::abs(int(ours->image.pixel(x, y).alpha) - int(reference->pixel(x, y).alpha));
                totalDifference += difference;
                largeDifferences += difference > 128 ? 1 : 0;
            }
        const int area = size.width * size.height;
        double meanDifference = totalDifference / (area * 255.0);
        EXPECT_LT(meanDifference, 0.01) << file;
        EXPECT_LE(largeDifferences, area / 200) << file;
    }
}
