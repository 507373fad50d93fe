// Lengths of 4,096 everyday chords (coordinates within ±1,000, one leg in eight zero, as along
// axis-aligned edges): the C library's hypot against the inline one and the two-lane one.
#include "platform/graphics/Hypot.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>

namespace {

struct Chords {
    std::vector<double> dx;
    std::vector<double> dy;
};

const Chords& chords()
{
    static const Chords table = [] {
        Chords made;
        std::mt19937_64 random(72);
        std::uniform_real_distribution<double> coordinate(-1000, 1000);
        for (int i = 0; i < 4096; ++i) {
            made.dx.push_back(coordinate(random) - coordinate(random));
            made.dy.push_back(i % 8 == 3 ? 0.0 : coordinate(random) - coordinate(random));
        }
        return made;
    }();
    return table;
}

template<class Length> void measure(benchmark::State& state, Length length)
{
    const Chords& table = chords();
    for (auto _ : state) {
        double total = 0;
        for (std::size_t i = 0; i < table.dx.size(); ++i)
            total += length(table.dx[i], table.dy[i]);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(table.dx.size()));
}

void libraryHypot(benchmark::State& state)
{
    measure(state, [](double x, double y) { return std::hypot(x, y); });
}

void inlineHypot(benchmark::State& state)
{
    measure(state, [](double x, double y) { return platform::hypot(x, y); });
}

#if defined(__SSE2__)
void pairedHypot(benchmark::State& state)
{
    const Chords& table = chords();
    for (auto _ : state) {
        double total = 0;
        for (std::size_t i = 0; i + 2 <= table.dx.size(); i += 2) {
            double lengths[2];
            platform::hypotPair(_mm_loadu_pd(&table.dx[i]), _mm_loadu_pd(&table.dy[i]), lengths);
            total += lengths[0];
            total += lengths[1];
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(table.dx.size()));
}
BENCHMARK(pairedHypot);
#endif

} // namespace

BENCHMARK(libraryHypot);
BENCHMARK(inlineHypot);
