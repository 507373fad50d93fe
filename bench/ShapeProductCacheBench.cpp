// The products of a 50-shape alternate computed through the shape product cache: cold, warm after a
// paint change (every lookup a hit), warm after a move (every lookup served by moved copies) and cold
// with eight threads sharing one cache. The shapes mix fills, centred, aligned and dashed strokes,
// fillet wedges, knockout moats, merged fill and band, an open line and real icons drawn at three
// weights, so the cold figures are those of the real computation.

#include "support/SvgPathData.h"
#include "OrvaneCore/Compile/ShapeProductCache.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <benchmark/benchmark.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace OrvaneCore;
using KQCanvasCore::StrokeAlignment;
using platform::Point;
using platform::Rect;

constexpr int shapeCount = 50;
constexpr const char* iconNames[] {"home", "bolt", "favorite", "lock", "mail"};
constexpr const char* iconWeights[] {"100", "400", "700"};

// A material icon at one of its vendored weights in its 0…100 box, read once so that every
// position of the alternate moves the same nodes.
const ShapeGeometry& loadedIcon(std::size_t icon, std::size_t weight)
{
    static const std::vector<std::vector<ShapeGeometry>> icons = [] {
        std::vector<std::vector<ShapeGeometry>> loaded;
        for (const char* name : iconNames) {
            std::vector<ShapeGeometry>& weights = loaded.emplace_back();
            for (const char* folder : iconWeights) {
                const auto outline = KQCanvasCore::TestSupport::loadIcon(
                    std::string("material-symbols-weights/") + folder + "/" + name + ".svg");
                weights.push_back(outline ? ShapeGeometry::path(pathGeometryFromKQPath(outline->path))
                                          : ShapeGeometry::rectangle(Rect::make(0, 0, 100, 100)));
            }
        }
        return loaded;
    }();
    return icons[icon][weight];
}

// The icon at its three weights, scaled from its 0…100 box to `size` at `at`.
std::map<Weight, ShapeGeometry> iconGeometry(int index, double size, Point at)
{
    std::map<Weight, ShapeGeometry> geometry;
    for (std::size_t w = 0; w < allWeights.size(); ++w) {
        const ShapeGeometry& drawn = loadedIcon(static_cast<std::size_t>(index) % std::size(iconNames), w);
        geometry.emplace(allWeights[w],
            drawn.applying(platform::AffineTransform {size / 100, 0, 0, size / 100, at.x, at.y}));
    }
    return geometry;
}

std::map<Weight, ShapeGeometry> perWeight(const std::function<ShapeGeometry(double)>& make, double size)
{
    return {{Weight::ultralight, make(size * 0.9)}, {Weight::regular, make(size)},
        {Weight::black, make(size * 1.1)}};
}

StrokeStyle strokeOf(StrokeAlignment alignment, double width)
{
    return StrokeStyle(Paint::noneEverywhere(), StrokeStyle::rampWidths(width), StrokeCap::round,
        StrokeJoin::round, 4, std::nullopt, alignment, std::nullopt, true);
}

Knockout knockout(double width)
{
    return Knockout {true, Weighted<double>(true, width * 0.75, width, width * 1.5)};
}

// One shape of the alternate; its kind follows the index, its place is moved right by `moveBy`.
ShapeProductKey shapeKey(int index, double moveBy)
{
    const double x = 24.0 * (index % 10) + moveBy;
    const double y = 24.0 * (index / 10);
    const double size = 14 + index % 5;
    ShapeProductKey key {
        .name = "Shape " + std::to_string(index),
        .geometryByWeight = {},
        .cornerStyle = CornerStyle::circular,
        .transforms = {},
        .stroke = strokeOf(StrokeAlignment::center, 1.5),
        .textOutlines = std::nullopt,
        .context = {.fillPresent = true, .strokePresent = true, .sharesSeats = true},
    };
    ShapeProductContext& context = key.context;
    switch (index % 10) {
    case 0:
        key.geometryByWeight = perWeight(
            [&](double s) { return ShapeGeometry::rectangle(Rect::make(x, y, s, s * 0.6)); }, size);
        context.moatWanted = true;
        context.knockout = knockout(1);
        break;
    case 1:
        key.geometryByWeight
            = perWeight([&](double s) { return ShapeGeometry::ellipse(Rect::make(x, y, s, s)); }, size);
        context.strokePresent = false;
        context.moatWanted = true;
        context.knockout = knockout(1.5);
        break;
    case 2:
        key.geometryByWeight = perWeight(
            [&](double s) {
                return ShapeGeometry::roundedRectangle(Rect::make(x, y, s, s), CornerRadii::uniform(s / 6));
            },
            size);
        key.stroke = strokeOf(StrokeAlignment::outside, 1.5);
        context.fillPresent = false;
        context.moatWanted = true;
        context.knockout = knockout(1);
        break;
    case 3:
        key.geometryByWeight
            = perWeight([&](double s) { return ShapeGeometry::ellipse(Rect::make(x, y, s, s * 0.7)); }, size);
        key.stroke.setDash(DashPattern::dashed());
        context.fillPresent = false;
        break;
    case 4: {
        key.geometryByWeight = perWeight(
            [&](double s) {
                StarGeometry star;
                star.center = {x + s / 2, y + s / 2};
                star.radii = {s / 2, s / 2};
                return ShapeGeometry::star(star);
            },
            size);
        key.stroke = strokeOf(StrokeAlignment::inside, 1.5);
        key.stroke.setMinimumInnerRadius(Weighted<double>(1.0));
        break;
    }
    case 5:
        key.geometryByWeight = perWeight(
            [&](double s) {
                StarGeometry hexagon;
                hexagon.center = {x + s / 2, y + s / 2};
                hexagon.radii = {s / 2, s / 2};
                hexagon.points = 6;
                hexagon.innerRatio = 0.85;
                return ShapeGeometry::star(hexagon);
            },
            size);
        context.mergesFillAndBand = true;
        break;
    case 6:
        key.geometryByWeight = iconGeometry(index, size, {x, y});
        context.strokePresent = false;
        context.moatWanted = true;
        context.knockout = knockout(1);
        break;
    case 7:
        key.geometryByWeight = iconGeometry(index, size, {x, y});
        context.strokePresent = false;
        break;
    case 8:
        key.geometryByWeight = perWeight(
            [&](double s) {
                return ShapeGeometry::line({x, y}, {x + s, y + s * 0.5});
            },
            size);
        context.fillPresent = false;
        break;
    default:
        key.geometryByWeight
            = perWeight([&](double s) { return ShapeGeometry::rectangle(Rect::make(x, y, s, s)); }, size);
        context.mergesFillAndBand = true;
        context.moatWanted = true;
        context.knockout = knockout(0.5);
        break;
    }
    return key;
}

struct Shape {
    KQFile::ModelID id;
    ShapeProductKey key;
};

// The alternate's shapes, all moved right by `moveBy`; the same identifiers for every position.
std::vector<Shape> alternate(const std::vector<KQFile::ModelID>& ids, double moveBy)
{
    std::vector<Shape> shapes;
    for (int index = 0; index < shapeCount; ++index)
        shapes.push_back({ids[static_cast<std::size_t>(index)], shapeKey(index, moveBy)});
    return shapes;
}

std::vector<KQFile::ModelID> shapeIDs()
{
    std::vector<KQFile::ModelID> ids;
    for (int index = 0; index < shapeCount; ++index)
        ids.push_back(KQFile::ModelID::random(ShapeModel::modelType()));
    return ids;
}

void compileAll(ShapeProductCache& cache, const std::vector<Shape>& shapes)
{
    for (const Shape& shape : shapes)
        benchmark::DoNotOptimize(
            cache.products(shape.id, shape.key, {}, [&] { return computeShapeProducts(shape.key); }));
}

void perIteration(benchmark::State& state, const char* name, int count)
{
    state.counters[name] = count / static_cast<double>(state.iterations());
}

void ColdCompile(benchmark::State& state)
{
    const std::vector<Shape> shapes = alternate(shapeIDs(), 0);
    int misses = 0;
    for (auto _ : state) {
        ShapeProductCache cache;
        compileAll(cache, shapes);
        misses += cache.counts().misses;
    }
    perIteration(state, "misses", misses);
}
BENCHMARK(ColdCompile)->Unit(benchmark::kMillisecond);

// A paint change leaves every key as it was: paints never reach the key.
void WarmAfterPaintChange(benchmark::State& state)
{
    const std::vector<Shape> shapes = alternate(shapeIDs(), 0);
    ShapeProductCache cache;
    compileAll(cache, shapes);
    const auto before = cache.counts();
    for (auto _ : state)
        compileAll(cache, shapes);
    const auto after = cache.counts();
    perIteration(state, "hits", after.hits - before.hits);
    perIteration(state, "misses", after.misses - before.misses);
}
BENCHMARK(WarmAfterPaintChange)->Unit(benchmark::kMicrosecond);

// Every round moves all shapes somewhere new; the stored products stay those of the first position.
void WarmAfterMove(benchmark::State& state)
{
    const std::vector<KQFile::ModelID> ids = shapeIDs();
    ShapeProductCache cache;
    compileAll(cache, alternate(ids, 0));
    std::vector<std::vector<Shape>> positions;
    for (int round = 1; round <= 16; ++round)
        positions.push_back(alternate(ids, round * 0.5));
    std::size_t round = 0;
    const auto before = cache.counts();
    for (auto _ : state)
        compileAll(cache, positions[round++ % positions.size()]);
    const auto after = cache.counts();
    perIteration(state, "translated", after.translated - before.translated);
    perIteration(state, "misses", after.misses - before.misses);
}
BENCHMARK(WarmAfterMove)->Unit(benchmark::kMicrosecond);

// Eight compiles of the alternate start together on one cold cache, each taking the shapes in its
// own order: every shape is computed once, and the other threads wait for it or hit.
void EightThreadsSharingOneCache(benchmark::State& state)
{
    const std::vector<Shape> shapes = alternate(shapeIDs(), 0);
    int misses = 0;
    int waits = 0;
    int hits = 0;
    for (auto _ : state) {
        ShapeProductCache cache;
        {
            std::vector<std::jthread> threads;
            for (int thread = 0; thread < 8; ++thread) {
                threads.emplace_back([&, thread] {
                    for (int step = 0; step < shapeCount; ++step) {
                        const Shape& shape
                            = shapes[static_cast<std::size_t>((step * 7 + thread * 13) % shapeCount)];
                        benchmark::DoNotOptimize(cache.products(
                            shape.id, shape.key, {}, [&] { return computeShapeProducts(shape.key); }));
                    }
                });
            }
        }
        const auto counts = cache.counts();
        misses += counts.misses;
        waits += counts.waits;
        hits += counts.hits;
    }
    perIteration(state, "misses", misses);
    perIteration(state, "waits", waits);
    perIteration(state, "hits", hits);
}
BENCHMARK(EightThreadsSharingOneCache)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
