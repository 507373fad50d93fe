// Artwork export of 20 alternates at the three master weights, as SVG, PDF and PNG, each through
// the document's own export command. What the interface feels is the longest stretch the main
// thread spends in one go ("longest_main_ms": the call that starts the export, then each turn of the
// main queue until the export has ended) and the main thread's share of the export's wall time.
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Export/ExportPanelControls.h"
#include "OrvaneAppKit/Settings/SettingsDefaults.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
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

// Times the main thread while `start` begins one export and the main queue runs until it has ended:
// every piece of work the queue runs is one event turn, timed on its own.
struct ArtworkBenchTiming {
    double mainTotal = 0;
    double wallTotal = 0;
    double longest = 0;
    double longestStart = 0;

    template<typename Start> void run(ArtworkBenchDocument& bench, Start start)
    {
        Clock::time_point turnBegan;
        auto turns = platform::MainQueue::observeEventTurns([&] { turnBegan = Clock::now(); },
            [&] {
                const double stretch = artworkBenchMilliseconds(Clock::now() - turnBegan);
                mainTotal += stretch;
                longest = std::max(longest, stretch);
            });
        const auto wallStart = Clock::now();
        start();
        const double stretch = artworkBenchMilliseconds(Clock::now() - wallStart);
        mainTotal += stretch;
        longest = std::max(longest, stretch);
        longestStart = std::max(longestStart, stretch);
        while (bench.document->hasBackgroundWork() || bench.queue->hasPendingWork()) {
            if (bench.queue->runUntilIdle() == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // The progress display's poll is the only timer; it is not part of the work.
            if (!bench.document->hasBackgroundWork())
                break;
        }
        wallTotal += artworkBenchMilliseconds(Clock::now() - wallStart);
    }

    void report(benchmark::State& state) const
    {
        state.counters["longest_main_ms"] = longest;
        state.counters["longest_start_ms"] = longestStart;
        state.counters["main_share"] = wallTotal > 0 ? mainTotal / wallTotal : 0;
        state.counters["wall_ms"] = wallTotal / static_cast<double>(state.iterations());
    }
};

// Every alternate of every variant at every master weight into one folder: 60 files.
void artworkBenchVector(benchmark::State& state, const char* extension)
{
    ArtworkBenchDocument bench;
    ArtworkBenchTiming timing;
    const auto render = std::string_view(extension) == "svg" ? OrvaneDocument::svgRenderFunction()
                                                             : OrvaneDocument::pdfRenderFunction();
    for (auto _ : state) {
        OrvaneDocument::VectorArtworkOptions options;
        options.scope = std::make_shared<ExportPopUpButton>(std::vector<std::string> {"current", "all"}, 1);
        options.weights = std::make_shared<ExportPopUpButton>(std::vector<std::string> {"current", "all"}, 1);
        options.colourMode = std::make_shared<ExportPopUpButton>(std::vector<std::string> {"monochrome"}, 0);
        options.currentAlternate = bench.alternates.front();
        options.symbolName = "bench";
        options.fileExtension = extension;
        timing.run(
            bench, [&] { bench.document->exportVectorArtwork(bench.folder / extension, options, render); });
    }
    timing.report(state);
    state.counters["files"] = static_cast<double>(bench.alternates.size() * OrvaneCore::allWeights.size());
}

void BM_SVGArtworkExport(benchmark::State& state)
{
    artworkBenchVector(state, "svg");
}

void BM_PDFArtworkExport(benchmark::State& state)
{
    artworkBenchVector(state, "pdf");
}

// One background run per master weight, 20 images each.
void BM_PNGArtworkExport(benchmark::State& state)
{
    ArtworkBenchDocument bench;
    ArtworkBenchTiming timing;
    for (auto _ : state) {
        for (const auto weight : OrvaneCore::allWeights) {
            auto presentation = bench.document->exportPresentation();
            presentation.weight = weight;
            bench.document->editor()->assignPresentation(presentation);
            timing.run(bench,
                [&] { bench.document->exportPNGArtwork(bench.folder / "png", bench.alternates, true, 144); });
        }
    }
    timing.report(state);
    state.counters["files"] = static_cast<double>(bench.alternates.size() * OrvaneCore::allWeights.size());
}

} // namespace

BENCHMARK(BM_SVGArtworkExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PDFArtworkExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PNGArtworkExport)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
