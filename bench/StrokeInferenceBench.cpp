// Times the stroke-inference upgrade per shape over the vendored three-weight icons and over
// outlines of typical strokes, and the verification of each of their candidates at all three masters.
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

// Registers its benchmarks while the program starts, two per icon where candidates exist, plus
// those of a synthetic bent stroke. Each set of three master outlines is turned into a document
// holding one shape. The shape benchmark upgrades such a document, while the candidate benchmark
// works on regions extracted once at registration, so their extraction is not part of its time.
// Icons that lack a master are skipped.
struct IconSet {
    std::string folder;
    std::vector<std::string> names;
};

// Has to stay above the registration constant: objects of one source file are initialised in the
// order of their definitions, and the registration reads this list.
const std::vector<IconSet> iconSets {
    {"material-symbols-weights",
        {"bolt", "check_circle", "cloud", "delete", "favorite", "home", "lock", "mail", "pets", "search",
            "settings", "star"}},
    {"material-symbols-strokes",
        {"radio_button_unchecked", "trip_origin", "toggle_off", "commit", "radio_button_checked",
            "do_not_disturb_on", "remove", "drag_handle", "menu", "pause", "check_box_outline_blank",
            "crop_square", "crop_portrait", "square", "add_box", "indeterminate_check_box", "check",
            "chevron_right", "keyboard_arrow_down", "north_east", "turn_right", "subdirectory_arrow_right",
            "add", "close", "grid_3x3", "tag", "call_split", "stop", "play_arrow", "water_drop", "label",
            "brightness_1"}},
};

std::optional<MasterTriple<Path>> iconMasters(const std::string& folder, const std::string& name)
{
    // For "bolt" in the first set the regular master is read from
    // "material-symbols-weights/400/bolt.svg".
    auto load = [&](const char* weight) {
        return KQCanvasCore::TestSupport::loadIcon(folder + "/" + weight + "/" + name + ".svg");
    };
    auto ul = load("100");
    auto rg = load("400");
    auto bk = load("700");
    // One absent weight drops the whole icon, as a triple has no way to leave out a master.
    if (!ul || !rg || !bk)
        return std::nullopt;
    return MasterTriple<Path> {ul->path, rg->path, bk->path};
}

MasterTriple<Path> bentStroke()
{
    Subpath subpath;
    // An L of two straight segments that meet at (20, 70). Stroked at widths 4, 8 and 14, it gives
    // the inference outlines that are known to come from a stroke.
    subpath.segments = {CubicSegment::line({20, 20}, {20, 70}), CubicSegment::line({20, 70}, {70, 70})};
    const Path centreline({subpath}, KQCanvasCore::FillRule::nonZero);
    const StrokeStyle style(Paint::defaultPaint(), Weighted<double>(true, 4, 8, 14), StrokeCap::round,
        StrokeJoin::round, 10, std::nullopt, StrokeAlignment::center, std::nullopt, true);
    // The call needs a place for its warnings; they are not looked at here.
    std::vector<std::string> warnings;
    auto outlines = strokeOutlines(
        style, PerWeight<Path>::repeating(centreline), "Bend", warnings, FixedSampleStroker());
    auto read = [&](Weight weight) { return Path(outlines[weight], KQCanvasCore::FillRule::nonZero); };
    return {read(Weight::ultralight), read(Weight::regular), read(Weight::black)};
}

// Holds the controller together with the shape, so the document stays alive while the shape is
// read.
struct OneShapeDocument {
    std::shared_ptr<OrvaneModelController> controller;
    std::shared_ptr<ShapeModel> shape;
};

OneShapeDocument documentWith(const MasterTriple<Path>& outlines)
{
    auto controller = OrvaneModelController::create();
    auto alternate = controller->alternates()->newObject();
    // Built from the top down, because the layer needs the alternate's identifier and the shape
    // needs the layer's.
    auto layer = controller->layers()->newObject(
        std::nullopt, [&](LayerModel& made) { made.setAlternateID(alternate->id()); });
    auto shape = controller->shapes()->newObject(std::nullopt, [&](ShapeModel& made) {
        made.setParentLayerID(layer->id());
        made.setFill(Paint::defaultPaint());
    });
    const PathGeometry regular = pathGeometryFromKQPath(outlines.rg);
    shape->setGeometry(ShapeGeometry::path(regular));
    // The link is off while ultralight and black get outlines of their own, and on again before
    // the shape is handed out.
    shape->setLinkGeometryAcrossWeightsFlag(false);
    shape->setGeometry(ShapeGeometry::path(pathGeometryFromKQPath(outlines.ul)), Weight::ultralight);
    shape->setGeometry(ShapeGeometry::path(pathGeometryFromKQPath(outlines.bk)), Weight::black);
    shape->setLinkGeometryAcrossWeightsFlag(true);
    return {controller, shape};
}

void upgradeShape(benchmark::State& state, const MasterTriple<Path>& outlines)
{
    std::int64_t regions = 0;
    for (auto _ : state) {
        // The upgrade works on the controller it is given, so each iteration gets a document no
        // earlier one has touched. Building it happens with the clock stopped.
        state.PauseTiming();
        auto document = documentWith(outlines);
        state.ResumeTiming();
        regions += SFStrokeInferenceUpgrade::upgrade(*document.controller).regionCount();
    }
    // The sum is divided by the number of iterations: 3 regions found in each of 200 iterations
    // add up to 600 and are reported as 3.
    state.counters["regions/shape"] = benchmark::Counter(double(regions), benchmark::Counter::kAvgIterations);
}

struct RegionCandidates {
    StrokeRegion region;
    std::vector<RegionCandidate> candidates;
};

// Every region of the outlines, as the shape stores them (masters that do not correspond are
// conformed to the regular one), with its candidates; regions without a candidate are left out.
std::vector<RegionCandidates> regionCandidates(const MasterTriple<Path>& outlines)
{
    std::vector<RegionCandidates> result;
    const auto document = documentWith(outlines);
    // Reads the outline back from the shape instead of taking the one passed in, so that the
    // regions see any change made on storing.
    auto stored = [&](Weight weight) {
        return Path(document.shape->geometry(weight).graphicsPath(), KQCanvasCore::FillRule::nonZero)
            .subpaths;
    };
    const auto regions
        = StrokeRegion::regions(stored(Weight::ultralight), stored(Weight::regular), stored(Weight::black));
    // Without regions the result is empty, and an icon then gets no candidate benchmark.
    if (!regions)
        return result;
    for (const auto& region : *regions) {
        auto candidates = SFStrokeInferenceUpgrade::candidates(region);
        if (!candidates.empty())
            result.push_back({region, std::move(candidates)});
    }
    return result;
}

// Verifies each candidate on its own at all three masters; "time/candidate" is the mean per candidate.
void verifyCandidates(benchmark::State& state, const std::vector<RegionCandidates>& regions)
{
    // Counted once before the timing, since the regions do not change: two regions with 3 and 2
    // candidates give 5.
    std::int64_t count = 0;
    for (const auto& region : regions)
        count += std::int64_t(region.candidates.size());
    for (auto _ : state) {
        for (const auto& region : regions) {
            // Each candidate goes in as a list of one, so the selection cannot settle on another
            // candidate and pass over this one.
            for (const auto& candidate : region.candidates)
                benchmark::DoNotOptimize(
                    CandidateVerification::selectCandidate({candidate}, region.region, {}, 0.26, 1.8));
        }
    }
    state.counters["candidates"] = double(count);
    // The count is multiplied by the iterations, divided by the time and then inverted. With 5
    // candidates and 1000 iterations in 2 seconds the rate is 2500 per second, reported as 0.4 ms.
    state.counters["time/candidate"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Calling the lambda in the initialiser makes the registration run at start-up; the 0 it returns
// merely gives the constant a value.
const int registered = [] {
    // Some icons' masters differ in node count and are conformed on storing; keep the log quiet.
    ShapeModel::setTopologyConformHandler([](const ShapeModel&, Weight, const TopologyConform&) {});
    for (const auto& set : iconSets) {
        for (const auto& name : set.names) {
            const auto masters = iconMasters(set.folder, name);
            if (!masters)
                continue;
            // The registered benchmark keeps its own copy of the masters, which it needs because
            // it runs long after this loop has ended.
            benchmark::RegisterBenchmark(("StrokeInference/shape/" + name).c_str(), upgradeShape, *masters)
                ->Unit(benchmark::kMillisecond);
            // The regions are worked out here, outside any timing. An icon whose regions all lack
            // candidates keeps its shape benchmark and gets no candidate entry.
            if (auto regions = regionCandidates(*masters); !regions.empty())
                benchmark::RegisterBenchmark(
                    ("StrokeInference/candidate/" + name).c_str(), verifyCandidates, std::move(regions))
                    ->Unit(benchmark::kMillisecond);
        }
    }
    const auto bend = bentStroke();
    benchmark::RegisterBenchmark("StrokeInference/shape/bent-stroke", upgradeShape, bend)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        "StrokeInference/candidate/bent-stroke", verifyCandidates, regionCandidates(bend))
        ->Unit(benchmark::kMillisecond);
    return 0;
}();

} // namespace
