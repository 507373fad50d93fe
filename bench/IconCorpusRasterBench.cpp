// Reading and drawing a whole icon corpus at 256 pixels, as thumbnails, previews and PNG export
// do: the SVG read, scene build and raster of every file, and the raster alone of scenes built
// beforehand; beside librsvg's read and raster of the same text (when its development files are
// installed). The corpus is every .svg under $ORVANE_ICON_CORPUS (default: the desktop's icon
// theme, which the project does not tune on). The program is built twice, with the allocator the
// programs ship (IconCorpusRasterBench) and with glibc's (IconCorpusRasterBench_glibc), because a
// bitmap per file is what tells allocators apart.
//   bench/resvg/corpus-peer.js times resvg on the same files.

#include "KQCanvasSVG/SVGParser.h"
#include "KQCanvasSVG/SVGSceneBuilder.h"
#include "vector-scene/VectorSceneRasterizer.h"
#include "SvgCorpus.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>

#ifdef ORVANE_HAVE_RSVG
#include <librsvg/rsvg.h>
#endif

namespace {

constexpr int side = 256;

std::filesystem::path corpusFolder()
{
    const char* folder = std::getenv("ORVANE_ICON_CORPUS");
    return folder && *folder ? std::filesystem::path(folder) : std::filesystem::path("/usr/share/icons/Adwaita");
}

const std::vector<std::string>& corpus()
{
    static const std::vector<std::string> files = OrvaneBench::svgTexts(corpusFolder());
    return files;
}

long minorPageFaults()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Files per second, and the page faults per file: a fresh, zeroed page for every bitmap is what
// made the raster pass slow.
void reportFiles(benchmark::State& state, long faultsBefore)
{
    const auto files = static_cast<double>(corpus().size());
    state.counters["files"] = files;
    state.counters["files_per_s"] = benchmark::Counter(files, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["faults_per_file"] = static_cast<double>(minorPageFaults() - faultsBefore)
        / (files * static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)));
}

void readAndRasterCorpus(benchmark::State& state)
{
    if (corpus().empty()) {
        state.SkipWithError("no .svg files under the corpus folder");
        return;
    }
    const KQVectorScene::VectorSceneRasterizer rasterizer;
    const long faults = minorPageFaults();
    for (auto _ : state) {
        for (const auto& text : corpus()) {
            auto built = KQCanvasSVG::SVGSceneBuilder::build(KQCanvasSVG::SVGParser::parse(text));
            benchmark::DoNotOptimize(rasterizer.makeImage(built.first, {side, side}));
        }
    }
    reportFiles(state, faults);
}
BENCHMARK(readAndRasterCorpus)->Unit(benchmark::kMillisecond);

void rasterCorpus(benchmark::State& state)
{
    if (corpus().empty()) {
        state.SkipWithError("no .svg files under the corpus folder");
        return;
    }
    std::vector<KQVectorScene::VectorScene> scenes;
    for (const auto& text : corpus())
        scenes.push_back(KQCanvasSVG::SVGSceneBuilder::build(KQCanvasSVG::SVGParser::parse(text)).first);
    const KQVectorScene::VectorSceneRasterizer rasterizer;
    const long faults = minorPageFaults();
    for (auto _ : state)
        for (const auto& scene : scenes)
            benchmark::DoNotOptimize(rasterizer.makeImage(scene, {side, side}));
    reportFiles(state, faults);
}
BENCHMARK(rasterCorpus)->Unit(benchmark::kMillisecond);

#ifdef ORVANE_HAVE_RSVG
// librsvg draws into a Cairo surface of the same size, which is where our rasterizer draws too.
void librsvgReadAndRasterCorpus(benchmark::State& state)
{
    if (corpus().empty()) {
        state.SkipWithError("no .svg files under the corpus folder");
        return;
    }
    const long faults = minorPageFaults();
    for (auto _ : state) {
        for (const auto& text : corpus()) {
            RsvgHandle* handle = rsvg_handle_new_from_data(
                reinterpret_cast<const guint8*>(text.data()), text.size(), nullptr);
            if (!handle)
                continue;
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
            cairo_t* cairo = cairo_create(surface);
            const RsvgRectangle viewport {0, 0, side, side};
            rsvg_handle_render_document(handle, cairo, &viewport, nullptr);
            cairo_destroy(cairo);
            cairo_surface_flush(surface);
            benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
            cairo_surface_destroy(surface);
            g_object_unref(handle);
        }
    }
    reportFiles(state, faults);
}
BENCHMARK(librsvgReadAndRasterCorpus)->Unit(benchmark::kMillisecond);
#endif

} // namespace
