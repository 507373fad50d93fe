// A file manager's thumbnail request, as the thumbnailer answers it: the document read from its
// file, its primary alternate compiled and drawn on white at 256, 512 and 1,024 pixels, and the
// PNG encoded; for the sample symbol and an alternate of 50 shapes, half of them stroked. The goal
// is under 0.3 s per thumbnail of the 50-shape alternate.
#include "BenchSymbols.h"
#include "PeekThumbnail/ThumbnailProvider.h"
#include "PeekThumbnail/Thumbnailer.h"

#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/ui/DocumentContainer.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <unistd.h>

namespace {

using OrvaneBench::Populate;

std::filesystem::path writeDocument(const std::string& name, Populate populate)
{
    auto controller = OrvaneCore::OrvaneModelController::create();
    populate(*controller);
    const auto path = std::filesystem::temp_directory_path()
        / ("orvane-thumbnailer-bench-" + std::to_string(::getpid()) + "-" + name + ".orv");
    platform::DocumentContainer::write(
        *controller->makeFileWrapper(), path, platform::DocumentContainer::Format::singleFile);
    return path;
}

void thumbnail(benchmark::State& state, const std::filesystem::path& document)
{
    const double side = static_cast<double>(state.range(0)) / 2;
    const PeekThumbnail::ThumbnailProvider provider(PeekThumbnail::Thumbnailer::documentLimits());
    for (auto _ : state) {
        auto reply = provider.provideThumbnail({document, side, side});
        if (!reply) {
            state.SkipWithError(reply.error().message.c_str());
            break;
        }
        auto png = reply->bitmap.pngData();
        benchmark::DoNotOptimize(png);
    }
}

void BM_ThumbnailSample(benchmark::State& state)
{
    static const auto document = writeDocument("sample", OrvaneBench::populateSample);
    thumbnail(state, document);
}

void BM_ThumbnailFiftyShapes(benchmark::State& state)
{
    static const auto document = writeDocument("fifty", OrvaneBench::populateFiftyShapes);
    thumbnail(state, document);
}

BENCHMARK(BM_ThumbnailSample)->Arg(256)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThumbnailFiftyShapes)->Arg(256)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

} // namespace
