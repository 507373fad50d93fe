// Artwork export of 20 alternates at the three master weights. SVG and PDF are built and written
// on the main thread one alternate and weight at a time, so the counter that matters is the longest
// single step ("longest_main_ms"), which is how long the interface stops at a time. PNG prepares its
// snapshots on the main thread, renders in the background and writes on the main thread; its
// counters are the main thread's share of the wall time and its longest stretch (an atomic write
// of one file, which waits for the disk).

#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Export/ArtworkExporter.h"
#include "OrvaneAppKit/Settings/SettingsDefaults.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/ManualMainQueue.h"
#include "platform/foundation/UserDefaults.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using namespace OrvaneAppKit;
using Clock = std::chrono::steady_clock;

double artworkBenchMilliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

struct ArtworkBenchDocument {
    ArtworkBenchDocument()
        : folder(
            std::filesystem::temp_directory_path() / ("orvane-artwork-bench-" + std::to_string(::getpid())))
        , queue(std::make_shared<platform::ManualMainQueue>())
        , previous(platform::MainQueue::install(queue))
    {
        std::filesystem::create_directories(folder);
        defaults = std::make_unique<platform::UserDefaults>(folder / "defaults.json");
        SettingsDefaults::registerIn(*defaults);
        OrvaneDocument::Services services;
        services.defaults = defaults.get();
        document = std::make_unique<OrvaneDocument>(std::move(services));
        auto& model = *document->modelController();
        for (int index = 0; index < 20; ++index) {
            auto variant = OrvaneCore::SampleSymbol::populate(model, "bench");
            if (index > 0) {
                variant->setNameSuffix(".v" + std::to_string(index));
                variant->setRole(OrvaneCore::VariantRole::separate);
                variant->setZOrder(index);
            }
        }
        document->ensureViewModel();
        for (const auto& variant : model.variants()->all())
            for (const auto& alternate : variant->orderedAlternates())
                alternates.push_back(alternate);
    }
    ~ArtworkBenchDocument()
    {
        document.reset();
        platform::MainQueue::install(previous);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
    std::shared_ptr<platform::ManualMainQueue> queue;
    std::shared_ptr<platform::MainQueue> previous;
    std::unique_ptr<platform::UserDefaults> defaults;
    std::unique_ptr<OrvaneDocument> document;
    std::vector<std::shared_ptr<OrvaneCore::AlternateModel>> alternates;
};

template<typename Render>
void artworkBenchVector(benchmark::State& state, Render render, const char* extension)
{
    ArtworkBenchDocument bench;
    double longest = 0;
    double longestRender = 0;
    double longestWrite = 0;
    for (auto _ : state) {
        int index = 0;
        for (const auto& alternate : bench.alternates) {
            for (const auto weight : OrvaneCore::allWeights) {
                const auto started = Clock::now();
                std::vector<std::string> warnings;
                const auto data = render(alternate, bench.document->modelController(), weight,
                    OrvaneCore::RenderMode::monochrome, warnings);
                const auto rendered = Clock::now();
                if (data)
                    platform::AtomicFile::write(bench.folder / (std::to_string(index++) + extension),
                        std::span<const std::uint8_t>(*data));
                const auto written = Clock::now();
                longest = std::max(longest, artworkBenchMilliseconds(written - started));
                longestRender = std::max(longestRender, artworkBenchMilliseconds(rendered - started));
                longestWrite = std::max(longestWrite, artworkBenchMilliseconds(written - rendered));
            }
        }
    }
    // A step is one alternate at one weight: its scene and encoding, then its atomic write.
    state.counters["longest_main_ms"] = longest;
    state.counters["longest_render_ms"] = longestRender;
    state.counters["longest_write_ms"] = longestWrite;
    state.counters["files"] = static_cast<double>(bench.alternates.size() * OrvaneCore::allWeights.size());
}

void BM_SVGArtworkExport(benchmark::State& state)
{
    artworkBenchVector(state, ArtworkExporter::svgData, ".svg");
}

void BM_PDFArtworkExport(benchmark::State& state)
{
    artworkBenchVector(state, ArtworkExporter::pdfData, ".pdf");
}

// One background run per master weight, 20 images each; the main thread's work is timed as the
// call that starts the run and each turn of the main queue until the run has ended.
void BM_PNGArtworkExport(benchmark::State& state)
{
    ArtworkBenchDocument bench;
    double mainTotal = 0;
    double wallTotal = 0;
    double longest = 0;
    double longestStart = 0;
    // Every piece of work the main queue runs is one event turn; each turn is timed on its own.
    Clock::time_point turnBegan;
    auto turns = platform::MainQueue::observeEventTurns([&] { turnBegan = Clock::now(); },
        [&] {
            const double stretch = artworkBenchMilliseconds(Clock::now() - turnBegan);
            mainTotal += stretch;
            longest = std::max(longest, stretch);
        });
    for (auto _ : state) {
        for (const auto weight : OrvaneCore::allWeights) {
            auto presentation = bench.document->exportPresentation();
            presentation.weight = weight;
            bench.document->editor()->assignPresentation(presentation);
            const auto wallStart = Clock::now();
            auto started = Clock::now();
            bench.document->exportPNGArtwork(bench.folder / "png", bench.alternates, true, 144);
            double stretch = artworkBenchMilliseconds(Clock::now() - started);
            mainTotal += stretch;
            longest = std::max(longest, stretch);
            longestStart = std::max(longestStart, stretch);
            while (bench.document->hasBackgroundWork()) {
                bench.queue->runUntilIdle();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            wallTotal += artworkBenchMilliseconds(Clock::now() - wallStart);
        }
    }
    state.counters["longest_main_ms"] = longest;
    // The start takes the 20 snapshots; the last turns write the images, one a turn.
    state.counters["longest_start_ms"] = longestStart;
    state.counters["main_share"] = wallTotal > 0 ? mainTotal / wallTotal : 0;
}

} // namespace

BENCHMARK(BM_SVGArtworkExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PDFArtworkExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PNGArtworkExport)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
