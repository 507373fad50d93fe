// Where a new document window goes among many open ones: every place tried is weighed by what it
// hides of each other window's title bar behind the windows in front of it. A crowded small screen
// has no place that keeps every title bar in reach, so each window opened weighs all the places;
// a large screen finds one at once.
#include "platform/ui-qt/QtWindowPlacement.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

// The frames of that many documents opened one after another where the cascade put them.
std::vector<QRect> openedDocuments(const QRect& screen, const QRect& first, int count, int titleHeight)
{
    std::vector<QRect> frames {first};
    while (static_cast<int>(frames.size()) < count)
        frames.emplace_back(
            platform::cascadedTopLeft(frames.back(), frames, screen, 24, titleHeight), first.size());
    return frames;
}

void placeAmong(benchmark::State& state, const QRect& screen, const QRect& first, int titleHeight)
{
    const auto frames = openedDocuments(screen, first, static_cast<int>(state.range(0)), titleHeight);
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::cascadedTopLeft(frames.back(), frames, screen, 24, titleHeight));
}

void BM_CascadeOnACrowdedSmallScreen(benchmark::State& state)
{
    placeAmong(state, QRect(0, 0, 1280, 800), QRect(139, 24, 1002, 721), 36);
}
BENCHMARK(BM_CascadeOnACrowdedSmallScreen)->Arg(6)->Arg(12)->Arg(24);

void BM_CascadeOnALargeScreen(benchmark::State& state)
{
    placeAmong(state, QRect(0, 0, 3840, 2160), QRect(600, 300, 1002, 706), 20);
}
BENCHMARK(BM_CascadeOnALargeScreen)->Arg(6)->Arg(12)->Arg(24);

} // namespace
