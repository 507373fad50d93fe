// The symbol library window's grid given a first page of ten thousand icons, as after switching to
// a large source: the old cells go and the new ones are made (thumbnails are asked for afterwards,
// for the cells on screen only). Runs with Qt's offscreen platform.
#include "TenThousandIconSource.h"

#include "OrvaneAppKit/Application/IconSourceRegistry.h"
#include "OrvaneAppKitWidgets/Library/SymbolBrowserWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QListWidget>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace KQIconSourceContract;

QApplication& symbolGridBenchApplication()
{
    static QApplication* application = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "SymbolGridBench";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *application;
}

void BM_GridShowsTenThousandEntries(benchmark::State& state)
{
    symbolGridBenchApplication();
    auto provider = std::make_shared<OrvaneBench::TenThousandIconSource>();
    OrvaneAppKit::IconSourceRegistry registry(
        {std::filesystem::temp_directory_path() / "orvane-symbol-grid-bench-none"},
        [provider] { return provider; });
    registry.restartDiscovery();
    OrvaneAppKitWidgets::SymbolBrowserWindow window(
        registry, nullptr, std::make_shared<OrvaneBench::InlineProviderCallRunner>());
    window.resize(900, 600);
    std::size_t shown = 0;
    for (auto _ : state) {
        window.activate("builtin.sfsymbols");
        shown = static_cast<std::size_t>(window.grid()->count());
        benchmark::DoNotOptimize(shown);
    }
    state.counters["cells"] = static_cast<double>(shown);
}
BENCHMARK(BM_GridShowsTenThousandEntries)->Unit(benchmark::kMillisecond);

// The same with the window on screen: the cells are also laid out and the visible ones drawn
// (titles elided to fit), as the user first sees them.
void BM_GridShowsTenThousandEntriesOnScreen(benchmark::State& state)
{
    symbolGridBenchApplication();
    auto provider = std::make_shared<OrvaneBench::TenThousandIconSource>();
    OrvaneAppKit::IconSourceRegistry registry(
        {std::filesystem::temp_directory_path() / "orvane-symbol-grid-bench-none"},
        [provider] { return provider; });
    registry.restartDiscovery();
    OrvaneAppKitWidgets::SymbolBrowserWindow window(
        registry, nullptr, std::make_shared<OrvaneBench::InlineProviderCallRunner>());
    window.resize(900, 600);
    window.show();
    QCoreApplication::processEvents();
    std::size_t shown = 0;
    for (auto _ : state) {
        window.activate("builtin.sfsymbols");
        window.grid()->doItemsLayout();
        window.grid()->viewport()->repaint();
        shown = static_cast<std::size_t>(window.grid()->count());
        benchmark::DoNotOptimize(shown);
    }
    state.counters["cells"] = static_cast<double>(shown);
}
BENCHMARK(BM_GridShowsTenThousandEntriesOnScreen)->Unit(benchmark::kMillisecond);

} // namespace
