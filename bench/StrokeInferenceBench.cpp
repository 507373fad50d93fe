// Times the stroke-inference upgrade per shape over the vendored three-weight icons and over
// outlines of typical strokes, and the verification of one candidate at all three masters.
#include "support/SvgPathData.h"

#include "KQCanvasCore/Geometry/Path.h"
#include "OrvaneCore/Stroke/StrokeOutlines.h"
#include "OrvaneCore/StrokeInference/CandidateVerification.h"
#include "OrvaneCore/StrokeInference/SFStrokeInferenceUpgrade.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

using namespace OrvaneCore;
using KQCanvasCore::CubicSegment;
using KQCanvasCore::Path;
using KQCanvasCore::Subpath;

const std::vector<std::string> iconNames {"bolt", "check_circle", "cloud", "delete", "favorite", "home",
    "lock", "mail", "pets", "search", "settings", "star"};

std::optional<MasterTriple<Path>> iconMasters(const std::string& name)
{
    auto load = [&](const char* weight) {
        return KQCanvasCore::TestSupport::loadIcon(
            std::string("material-symbols-weights/") + weight + "/" + name + ".svg");
    };
    auto ul = load("100");
    auto rg = load("400");
    auto bk = load("700");
    if (!ul || !rg || !bk)
        return std::nullopt;
    return MasterTriple<Path> {ul->path, rg->path, bk->path};
}

MasterTriple<Path> bentStroke()
{
    Subpath subpath;
    subpath.segments = {CubicSegment::line({20, 20}, {20, 70}), CubicSegment::line({20, 70}, {70, 70})};
    const Path centreline({subpath}, KQCanvasCore::FillRule::nonZero);
    const StrokeStyle style(Paint::defaultPaint(), Weighted<double>(true, 4, 8, 14), StrokeCap::round,
        StrokeJoin::round, 10, std::nullopt, StrokeAlignment::center, std::nullopt, true);
    std::vector<std::string> warnings;
    auto outlines = strokeOutlines(
        style, PerWeight<Path>::repeating(centreline), "Bend", warnings, FixedSampleStroker());
    auto read = [&](Weight weight) { return Path(outlines[weight], KQCanvasCore::FillRule::nonZero); };
    return {read(Weight::ultralight), read(Weight::regular), read(Weight::black)};
}

std::shared_ptr<OrvaneModelController> documentWith(const MasterTriple<Path>& outlines)
{
    auto controller = OrvaneModelController::create();
    auto alternate = controller->alternates()->newObject();
    auto layer = controller->layers()->newObject(
        std::nullopt, [&](LayerModel& made) { made.setAlternateID(alternate->id()); });
    auto shape = controller->shapes()->newObject(std::nullopt, [&](ShapeModel& made) {
        made.setParentLayerID(layer->id());
        made.setFill(Paint::defaultPaint());
    });
    const PathGeometry regular = pathGeometryFromKQPath(outlines.rg);
    shape->setGeometry(ShapeGeometry::path(regular));
    shape->setLinkGeometryAcrossWeightsFlag(false);
    shape->setGeometry(ShapeGeometry::path(pathGeometryFromKQPath(outlines.ul)), Weight::ultralight);
    shape->setGeometry(ShapeGeometry::path(pathGeometryFromKQPath(outlines.bk)), Weight::black);
    shape->setLinkGeometryAcrossWeightsFlag(true);
    return controller;
}

void upgradeShape(benchmark::State& state, const MasterTriple<Path>& outlines)
{
    std::int64_t regions = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto controller = documentWith(outlines);
        state.ResumeTiming();
        regions += SFStrokeInferenceUpgrade::upgrade(*controller).regionCount();
    }
    state.counters["regions/shape"] = benchmark::Counter(double(regions), benchmark::Counter::kAvgIterations);
}

void verifyCandidate(benchmark::State& state, const MasterTriple<Path>& outlines)
{
    const auto regions
        = StrokeRegion::regions(outlines.ul.subpaths, outlines.rg.subpaths, outlines.bk.subpaths);
    if (!regions || regions->empty()) {
        state.SkipWithError("no regions");
        return;
    }
    const auto candidates = SFStrokeInferenceUpgrade::candidates(regions->front());
    if (candidates.empty()) {
        state.SkipWithError("no candidate");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            CandidateVerification::selectCandidate({candidates.front()}, regions->front(), {}, 0.26, 1.8));
    }
}

const int registered = [] {
    // Some icons' masters differ in node count and are conformed on storing; keep the log quiet.
    ShapeModel::setTopologyConformHandler([](const ShapeModel&, Weight, const TopologyConform&) {});
    for (const auto& name : iconNames) {
        if (auto masters = iconMasters(name))
            benchmark::RegisterBenchmark(("StrokeInference/shape/" + name).c_str(), upgradeShape, *masters)
                ->Unit(benchmark::kMillisecond);
    }
    const auto bend = bentStroke();
    benchmark::RegisterBenchmark("StrokeInference/shape/bent-stroke", upgradeShape, bend)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("StrokeInference/candidate/bent-stroke", verifyCandidate, bend)
        ->Unit(benchmark::kMillisecond);
    return 0;
}();

} // namespace
