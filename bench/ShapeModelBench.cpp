// Reading a weight's geometry of a shape whose Regular geometry is a 1,000-node path with both
// overrides stored: repeated reads of unchanged texts, and the first read after a store. And a
// drop's write-back of a 1,000-node path with handles: its text written alone, the path stored,
// and stored then read back (geometry and fill) as the compile snapshot that follows reads it.

#include "OrvaneCore/Geometry/ShapeGeometryJSONForm.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/graphics/AffineTransform.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

using namespace OrvaneCore;

ShapeGeometry ring(int count, double radius)
{
    KQCanvasPaths::PathSubpath subpath;
    subpath.id = platform::UUID::random();
    subpath.isClosed = true;
    for (int index = 0; index < count; ++index) {
        const double angle = 2 * M_PI * index / count;
        KQCanvasPaths::PathNode node;
        node.id = platform::UUID::random();
        node.point = {radius * std::cos(angle), radius * std::sin(angle)};
        subpath.nodes.push_back(node);
    }
    return ShapeGeometry::path(PathGeometry {{subpath}});
}

// Both overrides are the base path scaled, so they keep the base's node identifiers.
ShapeModel& shapeWithOverrides()
{
    static ShapeModel shape(KQFile::ModelID::random(ShapeModel::modelType()));
    static const bool ready = [] {
        const ShapeGeometry base = ring(1000, 100);
        shape.setGeometry(base);
        PerWeightShapeValues values;
        values.ultralight
            = ShapeWeightValue {base.applying(platform::AffineTransform::scale(0.8, 0.8)), {}, {}};
        values.black = ShapeWeightValue {base.applying(platform::AffineTransform::scale(1.3, 1.3)), {}, {}};
        shape.setWeightValues(values);
        // The first read decodes the stored text; the benchmarks time the reads after it.
        benchmark::DoNotOptimize(shape.geometry(Weight::black));
        return true;
    }();
    (void)ready;
    return shape;
}

void GeometryForWeightUnchanged(benchmark::State& state)
{
    ShapeModel& shape = shapeWithOverrides();
    for (auto _ : state)
        benchmark::DoNotOptimize(shape.geometry(Weight::black));
}
BENCHMARK(GeometryForWeightUnchanged);

// The first read after the stored text was replaced (by a store, undo or a document read):
// the decoded values come from the decode cache, the overrides are rebuilt on the base path.
void GeometryForWeightAfterStore(benchmark::State& state)
{
    ShapeModel& shape = shapeWithOverrides();
    const JSONText texts[] = {shape.weightValuesJSON(), JSONText(shape.weightValuesJSON().text() + " ")};
    std::size_t next = 0;
    for (auto _ : state) {
        shape.setWeightValuesJSON(texts[next]);
        next = 1 - next;
        benchmark::DoNotOptimize(shape.geometry(Weight::black));
    }
}
BENCHMARK(GeometryForWeightAfterStore);

// The ring with both handles on every node, at positions whose numbers take long texts.
ShapeGeometry curvedRing(int count, double radius)
{
    ShapeGeometry ringed = ring(count, radius).applying(platform::AffineTransform::translation(0.1, 1.0 / 3));
    for (KQCanvasPaths::PathNode& node : ringed.as<PathGeometry>()->subpaths[0].nodes) {
        node.controlIn = platform::Point {node.point.x - 0.7, node.point.y + 0.3};
        node.controlOut = platform::Point {node.point.x + 0.7, node.point.y - 0.3};
    }
    return ringed;
}

void EncodePathText(benchmark::State& state)
{
    const ShapeGeometry path = curvedRing(1000, 100);
    for (auto _ : state)
        benchmark::DoNotOptimize(pathShapeGeometryJSON(*path.as<PathGeometry>()));
}
BENCHMARK(EncodePathText);

// Two moved places taken in turn, so that every store changes the text.
struct MovedPaths {
    ShapeModel shape {KQFile::ModelID::random(ShapeModel::modelType())};
    ShapeGeometry places[2] {curvedRing(1000, 100),
        curvedRing(1000, 100).applying(platform::AffineTransform::translation(3.25, -1.5))};
    std::size_t next = 0;

    MovedPaths() { shape.setFill(Paint::defaultPaint()); }
    const ShapeGeometry& nextPlace()
    {
        next = 1 - next;
        return places[next];
    }
};

void StorePath(benchmark::State& state)
{
    MovedPaths moved;
    for (auto _ : state)
        moved.shape.setGeometry(moved.nextPlace());
}
BENCHMARK(StorePath);

void StorePathAndReadBack(benchmark::State& state)
{
    MovedPaths moved;
    for (auto _ : state) {
        moved.shape.setGeometry(moved.nextPlace());
        benchmark::DoNotOptimize(moved.shape.geometry());
        benchmark::DoNotOptimize(moved.shape.fill());
    }
}
BENCHMARK(StorePathAndReadBack);

} // namespace
