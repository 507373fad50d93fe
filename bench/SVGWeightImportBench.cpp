// Importing SVG artwork into a document through the editor's import mapper: a generated drawing of
// 1,000 paths (in transformed groups, some clipped, filled and stroked in colours), and the three
// weight files of a vendored icon imported as one symbol whose masters are matched point for point.
// Each iteration imports into a fresh document model, so the figures cover the whole import.
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/Commands/MultiWeightSVGImporter.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/foundation/Data.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using OrvaneAppKit::MultiWeightSVGImporter;

// 100 groups of 10 paths, each group translated and turned, every fifth one clipped.
const std::string& thousandPathDrawing()
{
    static const std::string text = [] {
        std::string svg = R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1000 1000">)~"
                          R"~(<defs><clipPath id="c"><circle cx="50" cy="50" r="45"/></clipPath></defs>)~";
        for (int group = 0; group < 100; ++group) {
            const char* clip = group % 5 == 0 ? R"~( clip-path="url(#c)")~" : "";
            svg += fmt::format(R"~(<g transform="translate({} {}) rotate({})"{}>)~", (group % 10) * 100,
                (group / 10) * 100, group * 3, clip);
            for (int path = 0; path < 10; ++path) {
                const int x = path * 9;
                svg += fmt::format(
                    R"~(<path d="M{} 10 C{} 30 {} 60 {} 90 L{} 90 Q{} 50 {} 10 Z" fill="#{:02x}40{:02x}")~"
                    R"~( stroke="#222" stroke-width="1.5" stroke-linejoin="round"/>)~",
                    x, x + 4, x - 2, x, x + 6, x + 9, x + 6, (group * 2) % 256, (path * 25) % 256);
            }
            svg += "</g>";
        }
        svg += "</svg>";
        return svg;
    }();
    return text;
}

platform::Data weightBenchFile(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return platform::dataFromString(text.str());
}

std::size_t importIntoFreshDocument(
    const std::vector<MultiWeightSVGImporter::File>& files, KQCanvasCore::BaseLayoutEngine& engine)
{
    auto controller = OrvaneCore::OrvaneModelController::create();
    const auto skeleton = OrvaneCore::SampleSymbol::populateEmpty(*controller, "bench");
    KQFile::ObjectDictionary destination;
    destination["parentLayerID"] = skeleton.layer->id().stringValue();
    std::vector<std::string> warnings;
    const auto roots
        = MultiWeightSVGImporter::import(files, *controller, destination, engine, false, true, warnings);
    return (roots ? roots->size() : 0) + controller->shapes()->all().size();
}

void BM_ImportThousandPathSVG(benchmark::State& state)
{
    const std::vector<MultiWeightSVGImporter::File> files {
        {"drawing.svg", platform::dataFromString(thousandPathDrawing())}};
    KQCanvasCore::BaseLayoutEngine engine;
    std::size_t made = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(made = importIntoFreshDocument(files, engine));
    state.counters["objects"] = static_cast<double>(made);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(thousandPathDrawing().size()));
}
BENCHMARK(BM_ImportThousandPathSVG)->Unit(benchmark::kMillisecond);

void BM_ImportThreeWeightFiles(benchmark::State& state)
{
    const auto folder = std::filesystem::path(ORVANE_FIXTURES_DIR) / "icons" / "material-symbols-weights";
    const std::string name = "settings";
    std::vector<MultiWeightSVGImporter::File> files;
    for (const char* weight : {"100", "400", "700"})
        files.emplace_back(
            name + "_wght" + weight + ".svg", weightBenchFile(folder / weight / (name + ".svg")));
    KQCanvasCore::BaseLayoutEngine engine;
    std::size_t made = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(made = importIntoFreshDocument(files, engine));
    state.counters["objects"] = static_cast<double>(made);
}
BENCHMARK(BM_ImportThreeWeightFiles)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
