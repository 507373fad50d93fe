// The icon-source road: a 5 MB import of three weights answered over a socket (encoded twice,
// framed, read and decoded twice), once by a server thread of this process and once by the fake
// icon-source program as a child; and a catalogue search over 10,000 symbols, which the browser
// runs at each keystroke (aim: under 5 ms).

#include "icon-source-contract/FramedSocket.h"
#include "icon-source-contract/IconSourceConnection.h"
#include "icon-source-contract/IconSourceServer.h"
#include "icon-source-contract/SocketTransport.h"
#include "icon-source-contract/testing/FakeIconSourceProvider.h"
#include "symbol-catalog/SystemSymbolCatalog.h"

#include <benchmark/benchmark.h>
#include <thread>

namespace {

using namespace KQIconSourceContract;

constexpr const char* fiveMegabytes = "big-5000000";

void importOverSocketPair(benchmark::State& state)
{
    auto [hostEnd, serverEnd] = makeSocketPair();
    std::thread server(
        [serverEnd] { serveIconSource(std::make_shared<testing::FakeIconSourceProvider>(), serverEnd); });
    auto transport = std::make_shared<SocketTransport>(hostEnd, [] {});
    auto connection = IconSourceConnection::handshake(transport);
    for (auto _ : state) {
        IconImportResult result = connection->importData(IconID {fiveMegabytes}, {});
        benchmark::DoNotOptimize(result.payload.weights.size());
    }
    state.SetBytesProcessed(state.iterations() * 5000000);
    connection->invalidate();
    server.join();
}
BENCHMARK(importOverSocketPair)->Unit(benchmark::kMillisecond);

void importFromChildProcess(benchmark::State& state)
{
    auto connection = IconSourceConnection::connect({ORVANE_FAKE_ICON_SOURCE, {}}, {});
    for (auto _ : state) {
        IconImportResult result = connection->importData(IconID {fiveMegabytes}, {});
        benchmark::DoNotOptimize(result.payload.weights.size());
    }
    state.SetBytesProcessed(state.iterations() * 5000000);
    connection->invalidate();
}
BENCHMARK(importFromChildProcess)->Unit(benchmark::kMillisecond);

KQSymbolCatalog::SystemSymbolCatalog tenThousandSymbols()
{
    const char* shapes[]
        = {"circle", "square", "triangle", "diamond", "hexagon", "seal", "shield", "capsule"};
    const char* things[]
        = {"arrow", "heart", "star", "person", "folder", "doc", "gear", "bell", "cloud", "bolt"};
    KQSymbolCatalog::SystemSymbolCatalog::Sources sources;
    for (int index = 0; index < 10000; ++index) {
        std::string name = std::string(things[index % 10]) + "." + shapes[(index / 10) % 8] + "."
            + std::to_string(index / 80) + (index % 2 ? ".fill" : "");
        sources.order.push_back(name);
        sources.searchTerms[name]
            = {"term" + std::to_string(index % 97), "keyword", things[(index + 3) % 10]};
        sources.symbolCategories[name] = {std::string("category") + std::to_string(index % 31)};
    }
    return KQSymbolCatalog::SystemSymbolCatalog::build(sources);
}

// One search per iteration; the argument picks the query.
void searchTenThousandSymbols(benchmark::State& state)
{
    static const auto catalog = tenThousandSymbols();
    const char* queries[] = {"arrow", "heart fill", "star.circle", "term4", "zzz", "o"};
    const char* query = queries[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(catalog.search(query).size());
    state.SetLabel(query);
}
BENCHMARK(searchTenThousandSymbols)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

} // namespace
