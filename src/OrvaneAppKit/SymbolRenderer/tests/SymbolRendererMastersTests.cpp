// The renderer against what the compile and the template writer produce for the sample symbol:
// at the master weights it draws the compile's own outlines, and at every weight and scale it
// draws what the written masters of a catalog hold, placed by their metrics.
#include "support/RasterChecks.h"
#include "support/SvgPathData.h"

#include "OrvaneAppKit/SymbolRenderer/SymbolRenderer.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Stroke/DashLengthScaling.h"
#include "platform/graphics/CairoGraphicsContext.h"

#include <gtest/gtest.h>

using namespace OrvaneAppKit;
using OrvaneCore::SFGlyphWeight;
using OrvaneCore::SFSymbolExporter;

namespace {

constexpr int side = 220;
constexpr platform::Point origin {50, 60};

struct CompiledSample {
    std::shared_ptr<OrvaneCore::OrvaneModelController> model = OrvaneCore::OrvaneModelController::create();
    SFSymbolExporter::MasterInput input;
};

CompiledSample compiledSample()
{
    CompiledSample sample;
    OrvaneCore::SampleSymbol::populate(*sample.model, "sample");
    const auto snapshot = OrvaneCore::compileSnapshot(sample.model->alternates()->all().front());
    std::vector<std::string> warnings;
    auto layers = OrvaneCore::compile(OrvaneCore::SFSymbolCompiler(), snapshot, warnings);
    const SFSymbolExporter exporter(OrvaneCore::defaultTemplateVersion, OrvaneCore::SFMasterSet::allWeights);
    sample.input = *exporter.masterInput(
        std::move(layers), snapshot.alternate, SFSymbolExporter::neutralDefaults(), warnings);
    return sample;
}

// The point size at which one unit of symbol space is one point, one pixel here.
double unitPointSize(const SymbolRenderer& renderer)
{
    return (renderer.frame().baseline - renderer.frame().capline) / 0.70454;
}

platform::Image rendered(const SymbolRenderer& renderer, const SymbolStyle& style)
{
    auto context = platform::CairoGraphicsContext::createImage(side, side);
    renderer.draw(style, *context, origin);
    return *context->makeImage();
}

// Every path filled in black through the transform, as a plain rasteriser sees the outlines.
platform::Image filled(
    const std::vector<platform::GraphicsPath>& paths, const platform::AffineTransform& transform)
{
    auto context = platform::CairoGraphicsContext::createImage(side, side);
    context->concatenate(transform);
    context->setFillColor(OrvaneCore::RGBAColor::black.color());
    for (const auto& path : paths)
        context->fill(path);
    return *context->makeImage();
}

// Alike when at most `allowed` pixels differ by more than `tolerance` in alpha: the two sides
// cover the same area up to anti-aliasing along the edges.
::testing::AssertionResult coverAlike(
    const platform::Image& actual, const platform::Image& expected, int allowed, int tolerance = 64)
{
    int differing = 0;
    int inked = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const int a = actual.pixel(x, y).alpha;
            const int e = expected.pixel(x, y).alpha;
            inked += e > 0 ? 1 : 0;
            differing += std::abs(a - e) > tolerance ? 1 : 0;
        }
    }
    if (inked == 0)
        return ::testing::AssertionFailure() << "the reference has no ink";
    if (differing > allowed)
        return ::testing::AssertionFailure() << differing << " of " << inked << " inked pixels differ";
    return ::testing::AssertionSuccess();
}

std::vector<platform::GraphicsPath> pathsOf(const std::string& svg)
{
    std::vector<platform::GraphicsPath> paths;
    for (std::size_t at = svg.find(" d=\""); at != std::string::npos; at = svg.find(" d=\"", at + 1)) {
        const std::size_t start = at + 4;
        const std::size_t end = svg.find('"', start);
        if (auto path = KQCanvasCore::TestSupport::graphicsPathFromSvgData(svg.substr(start, end - start)))
            paths.push_back(std::move(*path));
    }
    return paths;
}

} // namespace

TEST(SymbolRendererMastersTest, MasterWeightsDrawTheCompiledOutlines)
{
    const auto sample = compiledSample();
    const auto renderer = *SymbolRenderer::make(sample.input);
    const auto& frame = renderer.frame();
    for (const auto master :
        {OrvaneCore::Weight::ultralight, OrvaneCore::Weight::regular, OrvaneCore::Weight::black}) {
        SCOPED_TRACE(static_cast<int>(master));
        std::vector<platform::GraphicsPath> outlines;
        for (const auto& layer : OrvaneCore::simpleLayers(renderer.layers())) {
            if (auto path = OrvaneCore::pathClosestTo(layer.pathsByWeight, master))
                outlines.push_back(std::move(*path));
        }
        ASSERT_FALSE(outlines.empty());
        const double left = OrvaneCore::value(frame.leftMargin, OrvaneCore::glyphWeight(master));
        const platform::AffineTransform symbolToBitmap {
            1, 0, 0, -1, origin.x - left, origin.y + frame.baseline};
        SymbolStyle style;
        style.weight = OrvaneCore::glyphWeight(master);
        style.scale = OrvaneCore::Scale::small;
        style.pointSize = unitPointSize(renderer);
        EXPECT_TRUE(coverAlike(rendered(renderer, style), filled(outlines, symbolToBitmap), 0, 8));
    }
}

TEST(SymbolRendererMastersTest, EveryWeightAndScaleDrawsWhatItsWrittenMasterHolds)
{
    const auto sample = compiledSample();
    const auto renderer = *SymbolRenderer::make(sample.input);
    const SFSymbolExporter exporter(OrvaneCore::defaultTemplateVersion, OrvaneCore::SFMasterSet::allWeights);
    const auto masters = exporter.masters(sample.input);
    ASSERT_EQ(masters.size(), 27U);
    for (const auto& written : masters) {
        SCOPED_TRACE(OrvaneCore::SFSymbolSVGWriter::cellID(written.weight, written.scale));
        const auto& master = written.master;
        // The catalog places a master's frame by its metrics: its left edge the left inset from
        // the pen, its baseline the stated distance above the frame's bottom.
        const platform::AffineTransform svgToBitmap {
            1, 0, 0, -1, origin.x + master.insetLeft, origin.y + master.canvas.height - master.baseline};
        SymbolStyle style;
        style.weight = written.weight;
        style.scale = written.scale;
        style.pointSize = unitPointSize(renderer);
        EXPECT_TRUE(coverAlike(rendered(renderer, style), filled(pathsOf(master.svg), svgToBitmap), 12));
    }
}

TEST(SymbolRendererMastersTest, MixedWeightsLieBetweenTheirMasters)
{
    // The sample's stroke thickens with the weight, so its ink grows from weight to weight.
    const auto sample = compiledSample();
    const auto renderer = *SymbolRenderer::make(sample.input);
    SymbolStyle style;
    style.scale = OrvaneCore::Scale::small;
    style.pointSize = unitPointSize(renderer);
    double previous = 0;
    for (const SFGlyphWeight weight : OrvaneCore::allGlyphWeights) {
        style.weight = weight;
        const auto image = rendered(renderer, style);
        double coverage = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                coverage += image.pixel(x, y).alpha / 255.0;
        EXPECT_GT(coverage, previous) << OrvaneCore::templateName(weight);
        previous = coverage;
    }
}

TEST(SymbolRendererMastersTest, TheSampleInEveryModeMatchesItsGolden)
{
    // Rows of modes, columns of the three masters, in palette cells of 120 points at 2 pixels a
    // point, each symbol set on a baseline as beside 44-point text.
    const auto sample = compiledSample();
    const auto renderer = *SymbolRenderer::make(sample.input);
    constexpr double cell = 120;
    constexpr double pixelsPerPoint = 2;
    auto context = platform::CairoGraphicsContext::createImage(
        static_cast<int>(3 * cell * pixelsPerPoint), static_cast<int>(4 * cell * pixelsPerPoint));
    context->setFillColor(platform::Color::sRGB(1, 1, 1));
    context->fillRect(platform::Rect::make(0, 0, 3 * cell * pixelsPerPoint, 4 * cell * pixelsPerPoint));
    context->scale(pixelsPerPoint, pixelsPerPoint);
    const std::array weights {SFGlyphWeight::ultralight, SFGlyphWeight::regular, SFGlyphWeight::black};
    for (std::size_t row = 0; row < OrvaneCore::allRenderModes.size(); ++row) {
        for (std::size_t column = 0; column < weights.size(); ++column) {
            SymbolStyle style;
            style.weight = weights[column];
            style.scale = OrvaneCore::Scale::large;
            style.mode = OrvaneCore::allRenderModes[row];
            style.pointSize = 44;
            style.colours.monochrome = {0.1, 0.1, 0.1, 1};
            style.colours.hierarchical = {0.0, 0.35, 0.9, 1};
            const SymbolMetrics metrics = renderer.measure(style);
            const double top = (4 - static_cast<double>(row)) * cell;
            renderer.draw(style, *context,
                {column * cell + (cell - metrics.advance) / 2, top - (cell + metrics.capHeight) / 2});
        }
    }
    EXPECT_TRUE(OrvaneTestSupport::matchesGoldenFile(*context->makeImage(),
        std::filesystem::path(ORVANE_MODULE_TEST_DIR) / "goldens" / "sample-symbol-modes.png"));
}
