// A PNG export of 256-pixel icons: the rasterising through Cairo and the PNG encoding timed
// apart and together, with the encoded size, on a few icons of the corpus and a smooth gradient.
// bench/resvg/png-peer.js times a peer renderer on the same icons.
#include "support/SvgPathData.h"

#include "platform/graphics/CairoGraphicsContext.h"
#include "platform/graphics/Image.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace platform;

constexpr const char* icons[] {"material-symbols-400/settings.svg", "phosphor-bold/gear-bold.svg",
    "material-symbols-400/pets.svg", "adwaita-symbolic/folder-symbolic.svg", "material-symbols-700/face.svg"};
constexpr int side = 256;

Image rendered(const GraphicsPath& outline)
{
    auto context = CairoGraphicsContext::createImage(side, side);
    context->concatenate(AffineTransform::scale(side / 100.0, side / 100.0));
    context->setFillColor(Color::sRGB(0.1, 0.3, 0.8, 1));
    context->beginPath();
    context->addPath(outline);
    context->fillPath();
    return *CairoGraphicsContext::takeImage(std::move(context));
}

GraphicsPath outline(std::size_t index)
{
    auto icon = KQCanvasCore::TestSupport::loadIcon(icons[index]);
    return icon ? icon->path.graphicsPath() : GraphicsPath::ellipse(Rect::make(10, 10, 80, 80));
}

void rasteriseIcon(benchmark::State& state)
{
    const GraphicsPath path = outline(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(rendered(path));
    state.SetLabel(icons[state.range(0)]);
}
BENCHMARK(rasteriseIcon)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void encodeIcon(benchmark::State& state)
{
    const Image image = rendered(outline(static_cast<std::size_t>(state.range(0))));
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto png = image.pngData();
        bytes = png ? png->size() : 0;
        benchmark::DoNotOptimize(png);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetLabel(icons[state.range(0)]);
}
BENCHMARK(encodeIcon)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// What an export of one icon costs from its outline to the file's bytes.
void rasteriseAndEncodeIcon(benchmark::State& state)
{
    const GraphicsPath path = outline(static_cast<std::size_t>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto png = rendered(path).pngData();
        bytes = png ? png->size() : 0;
        benchmark::DoNotOptimize(png);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetLabel(icons[state.range(0)]);
}
BENCHMARK(rasteriseAndEncodeIcon)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void encodeGradient(benchmark::State& state)
{
    std::vector<std::uint8_t> pixels(side * side * 4);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            std::uint8_t* p = &pixels[static_cast<std::size_t>((y * side + x) * 4)];
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = static_cast<std::uint8_t>(x * y / side);
            p[3] = 255;
        }
    }
    const Image image = *Image::fromPremultipliedARGB32(side, side, pixels, side * 4);
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto png = image.pngData();
        bytes = png ? png->size() : 0;
        benchmark::DoNotOptimize(png);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(encodeGradient)->Unit(benchmark::kMillisecond);

} // namespace
