// Parsing and building the SVG icon corpus into scenes, and a large generated document (a style
// sheet, gradients, a symbol placed by many <use> elements, icon paths and text), each also
// imported whole into canvas items on a layout engine; beside librsvg's parse of the same text
// (when librsvg's development files are installed) for comparison in the same run; and the view
// box an export of each built icon takes, every painted stroke held in it. Figures carry the bytes
// processed.

#include "SvgCorpus.h"

#include "KQCanvasSVG/Canvas/SVGCanvasImport.h"
#include "KQCanvasSVG/Canvas/SVGExporter.h"
#include "KQCanvasSVG/SVGImporter.h"
#include "KQCanvasSVG/SVGParser.h"
#include "KQCanvasSVG/SVGSceneBuilder.h"
#include "vector-scene/VectorGraphic.h"
#include "vector-scene/VectorSceneRasterizer.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifdef ORVANE_HAVE_RSVG
#include <librsvg/rsvg.h>
#endif

namespace {

const std::vector<std::string>& corpus()
{
    static const std::vector<std::string> files
        = OrvaneBench::svgTexts(std::filesystem::path(ORVANE_FIXTURES_DIR) / "icons");
    return files;
}

std::int64_t corpusBytes()
{
    std::int64_t total = 0;
    for (const auto& text : corpus())
        total += static_cast<std::int64_t>(text.size());
    return total;
}

// About 200 kB: every path of the corpus placed on a grid with classes from a style sheet, forty
// gradient fills, a symbol of the first icons placed by 400 <use> elements, and 100 text lines.
const std::string& largeDocument()
{
    static const std::string text = [] {
        std::string svg
            = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
              "viewBox='0 0 4000 4000'>\n<style>\n";
        for (int i = 0; i < 40; ++i)
            svg += fmt::format(".c{} {{ fill: url(#g{}); stroke: #{:06x}; stroke-width: {}; }}\n", i, i,
                (i * 0x3f1a7) & 0xffffff, 0.5 + (i % 4));
        svg += "text { font-family: sans-serif; font-size: 12px; }\n</style>\n<defs>\n";
        for (int i = 0; i < 40; ++i)
            svg += fmt::format("<linearGradient id='g{}' x1='0' y1='0' x2='1' y2='1'><stop offset='0' "
                               "stop-color='#{:06x}'/><stop offset='1' stop-color='#{:06x}' "
                               "stop-opacity='0.5'/></linearGradient>\n",
                i, (i * 0x1234f) & 0xffffff, (i * 0x4a3b1) & 0xffffff);
        svg += "<g id='symbol'>";
        std::size_t paths = 0;
        std::vector<std::string> data;
        for (const auto& icon : corpus()) {
            std::size_t at = 0;
            while ((at = icon.find(" d=\"", at)) != std::string::npos) {
                std::size_t end = icon.find('"', at + 4);
                data.push_back(icon.substr(at + 4, end - at - 4));
                at = end;
            }
        }
        for (std::size_t i = 0; i < 4 && i < data.size(); ++i)
            svg += "<path d='" + data[i] + "'/>";
        svg += "</g>\n</defs>\n";
        for (int copy = 0; copy < 3; ++copy) {
            for (const std::string& d : data) {
                svg += fmt::format(
                    "<g transform='translate({} {}) scale(0.08)'><path class='c{}' d='{}'/></g>\n",
                    (paths % 50) * 80, (paths / 50) * 80, paths % 40, d);
                ++paths;
            }
        }
        for (int i = 0; i < 400; ++i)
            svg += fmt::format(
                "<use xlink:href='#symbol' class='c{}' transform='translate({} {}) scale(0.05)'/>\n", i % 40,
                (i % 20) * 200, 2000 + (i / 20) * 100);
        for (int i = 0; i < 100; ++i)
            svg += fmt::format(
                "<text x='{}' y='{}'>Line {} of the large document</text>\n", 10, 3000 + i * 14, i);
        svg += "</svg>\n";
        return svg;
    }();
    return text;
}

// Each shape becomes one item framed by its outline on the canvas; groups place no container.
class BenchMapper : public KQVectorScene::VectorImportMapper {
public:
    std::optional<KQVectorScene::VectorMapResult> map(
        const KQVectorScene::VectorGraphic& graphic, KQVectorScene::VectorImportContext& context) override
    {
        if (graphic.group())
            return KQVectorScene::VectorMapResult::handled(nullptr);
        if (const auto* shape = graphic.shape()) {
            auto item = std::make_shared<KQCanvasCore::LayoutItem>(
                platform::UUID::random(), context.pathInCanvas(*shape).bounds(), platform::UUID());
            item->setZIndex(context.nextZ());
            return KQVectorScene::VectorMapResult::items({item});
        }
        return std::nullopt;
    }
};

void importInto(const std::string& text)
{
    KQCanvasCore::BaseLayoutEngine engine;
    BenchMapper mapper;
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    benchmark::DoNotOptimize(KQCanvasSVG::importSVG(KQCanvasSVG::SVGImporter {}, bytes, engine, mapper));
}

void parseCorpus(benchmark::State& state)
{
    for (auto _ : state)
        for (const auto& text : corpus())
            benchmark::DoNotOptimize(KQCanvasSVG::SVGParser::parse(text));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * corpus().size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * corpusBytes());
}
BENCHMARK(parseCorpus);

void parseAndBuildCorpus(benchmark::State& state)
{
    const std::vector<std::string> languages = {"en"};
    for (auto _ : state)
        for (const auto& text : corpus())
            benchmark::DoNotOptimize(
                KQCanvasSVG::SVGSceneBuilder::build(KQCanvasSVG::SVGParser::parse(text), languages));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * corpus().size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * corpusBytes());
}
BENCHMARK(parseAndBuildCorpus);

// The export's view box of every icon of the corpus, built once beforehand: the union of what each
// graphic paints, strokes outlined where they could reach past it.
void exportViewBoxOfCorpus(benchmark::State& state)
{
    std::vector<std::vector<KQVectorScene::VectorGraphic>> icons;
    for (const auto& text : corpus())
        icons.push_back(
            KQCanvasSVG::SVGSceneBuilder::build(KQCanvasSVG::SVGParser::parse(text)).first.root.children);
    for (auto _ : state)
        for (const auto& graphics : icons)
            benchmark::DoNotOptimize(KQCanvasSVG::SVGExporter::scene(graphics).viewBox);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * icons.size()));
}
BENCHMARK(exportViewBoxOfCorpus)->Unit(benchmark::kMillisecond);

void importCorpusIntoItems(benchmark::State& state)
{
    for (auto _ : state)
        for (const auto& text : corpus())
            importInto(text);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * corpus().size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * corpusBytes());
}
BENCHMARK(importCorpusIntoItems)->Unit(benchmark::kMillisecond);

void parseLargeDocument(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(KQCanvasSVG::SVGParser::parse(largeDocument()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * largeDocument().size()));
}
BENCHMARK(parseLargeDocument)->Unit(benchmark::kMillisecond);

void parseAndBuildLargeDocument(benchmark::State& state)
{
    const std::vector<std::string> languages = {"en"};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            KQCanvasSVG::SVGSceneBuilder::build(KQCanvasSVG::SVGParser::parse(largeDocument()), languages));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * largeDocument().size()));
}
BENCHMARK(parseAndBuildLargeDocument)->Unit(benchmark::kMillisecond);

void importLargeDocumentIntoItems(benchmark::State& state)
{
    for (auto _ : state)
        importInto(largeDocument());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * largeDocument().size()));
}
BENCHMARK(importLargeDocumentIntoItems)->Unit(benchmark::kMillisecond);

void importAndRasterizeCorpus(benchmark::State& state)
{
    const std::vector<std::string> languages = {"en"};
    KQVectorScene::VectorSceneRasterizer rasterizer;
    for (auto _ : state)
        for (const auto& text : corpus()) {
            auto scene
                = KQCanvasSVG::SVGSceneBuilder::build(KQCanvasSVG::SVGParser::parse(text), languages).first;
            benchmark::DoNotOptimize(rasterizer.makeImage(scene, {48, 48}));
        }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * corpus().size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * corpusBytes());
}
BENCHMARK(importAndRasterizeCorpus);

#ifdef ORVANE_HAVE_RSVG
void librsvgParseCorpus(benchmark::State& state)
{
    for (auto _ : state)
        for (const auto& text : corpus()) {
            RsvgHandle* handle = rsvg_handle_new_from_data(
                reinterpret_cast<const guint8*>(text.data()), text.size(), nullptr);
            benchmark::DoNotOptimize(handle);
            if (handle)
                g_object_unref(handle);
        }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * corpus().size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * corpusBytes());
}
BENCHMARK(librsvgParseCorpus);

void librsvgParseLargeDocument(benchmark::State& state)
{
    const std::string& text = largeDocument();
    for (auto _ : state) {
        RsvgHandle* handle
            = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), nullptr);
        benchmark::DoNotOptimize(handle);
        if (handle)
            g_object_unref(handle);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(librsvgParseLargeDocument)->Unit(benchmark::kMillisecond);
#endif

} // namespace
