// The symbol library's hot paths: a first page of ten thousand icons applied to the session, and
// one thumbnail of a 2 KB SVG drawn into a 40-point square at scale 2.
#include "TenThousandIconSource.h"

#include "OrvaneAppKit/SymbolLibrary/IconRenditionImage.h"
#include "OrvaneAppKit/SymbolLibrary/SymbolLibrarySession.h"

#include <benchmark/benchmark.h>

namespace {

using namespace KQIconSourceContract;

void BM_SessionAppliesTenThousandEntries(benchmark::State& state)
{
    auto provider = std::make_shared<OrvaneBench::TenThousandIconSource>();
    OrvaneAppKit::SymbolLibrarySession session(
        0.25, 10000, 30, std::make_shared<OrvaneBench::InlineProviderCallRunner>());
    // The callback below holds a reference to this counter, so every replacement of the entries
    // writes the size the benchmark then hands to DoNotOptimize.
    std::size_t shown = 0;
    session.onReplace = [&] { shown = session.state().entries.size(); };
    // The provider is set once ahead of the loop, so a pass times reload() on a session that is
    // already set up.
    session.setProvider(provider, IconSourceLatency::instantLocal, {});
    for (auto _ : state) {
        session.reload();
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_SessionAppliesTenThousandEntries)->Unit(benchmark::kMillisecond);

std::string twoKilobyteSVG()
{
    std::string svg
        = R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)";
    // The opening tag is 83 bytes and each path 52, as index % 8 keeps the start to one digit. The
    // loop stops after 36 paths at 1,955 bytes, and the closing tag makes 1,961. Starts from 0 to
    // 7 keep the shapes inside the 16-unit view box.
    for (int index = 0; svg.size() < 1950; ++index)
        svg += "<path fill=\"#2e3436\" d=\"M" + std::to_string(index % 8) + " 1h6v2h-6zm1 4l4 4-4 4z\"/>";
    return svg + "</svg>";
}

void BM_ThumbnailDecodeOfATwoKilobyteSVG(benchmark::State& state)
{
    const std::string svg = twoKilobyteSVG();
    // Copied into bytes before the loop, so building the text stays out of the timing.
    const std::vector<std::uint8_t> bytes(svg.begin(), svg.end());
    for (auto _ : state)
        benchmark::DoNotOptimize(OrvaneAppKit::IconRenditionImage::fromSVG(bytes, 80, 80));
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_ThumbnailDecodeOfATwoKilobyteSVG)->Unit(benchmark::kMicrosecond);

} // namespace
