// The compile of a 50-shape alternate from the document model to its compiled layers at the three
// master weights: cold, with a fresh shape product cache (and no remembered intersections or
// prepared boolean operands on any thread) for every compile, side by side on the task pool as the
// editor compiles and on this thread alone, where the time of the shape products and of the compile
// walk is reported apart; warm, with one cache shared by compiles of the unchanged document; and
// warm after a move of one shape or a paint change. The shapes are real icons in three weights
// with fills, centred and dashed strokes of their own paint, knockouts, a colour-overriding unit
// and a clip mask across five of them, so the figures are those of a real document. A compile that
// warns fails the benchmark: a warning means the document lost weight variation somewhere.

#include "support/SvgPathData.h"

#include "KQCanvasCore/Geometry/BooleanPreparedOperands.h"
#include "KQCanvasCore/Geometry/PathAlignment.h"
#include "OrvaneCore/Compile/CachedAlignment.h"
#include "OrvaneCore/Compile/CachedContainment.h"
#include "OrvaneCore/Compile/CachedIntersection.h"
#include "OrvaneCore/Compile/ShapeProductCache.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/tests/DocumentTestSupport.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace OrvaneCore;
using platform::AffineTransform;
using platform::Rect;

constexpr int shapeCount = 50;
// The clip mask runs across the upper half of the five clipped shapes.
constexpr double maskHeight = 14;
// In this order every shape keeps its weight variation: each icon's three masters align, also
// with a knockout or a stroke, and the five clipped ones are cut into the same pieces at every
// weight.
constexpr const char* iconNames[] {
    "home", "star", "check_circle", "pets", "settings", "search", "favorite", "cloud"};

// The icon's three masters brought to one structure in its 0…100 box; a square when the fixture
// is missing or does not align.
const std::vector<ShapeGeometry>& icon(std::size_t index)
{
    static const std::vector<std::vector<ShapeGeometry>> icons = [] {
        std::vector<std::vector<ShapeGeometry>> loaded;
        for (const char* name : iconNames) {
            std::vector<KQCanvasCore::Path> masters;
            for (const char* folder : {"100", "400", "700"}) {
                if (auto outline = KQCanvasCore::TestSupport::loadIcon(
                        std::string("material-symbols-weights/") + folder + "/" + name + ".svg"))
                    masters.push_back(outline->path);
            }
            const auto aligned
                = masters.size() == 3 ? KQCanvasCore::PathAlignment::aligned(masters) : std::nullopt;
            std::vector<ShapeGeometry>& weights = loaded.emplace_back();
            for (std::size_t weight = 0; weight < 3; ++weight)
                weights.push_back(aligned ? ShapeGeometry::path(pathGeometryFromKQPath((*aligned)[weight]))
                                          : ShapeGeometry::rectangle(Rect::make(0, 0, 100, 100)));
        }
        return loaded;
    }();
    return icons[index % icons.size()];
}

StrokeStyle strokeOf(const Paint& paint, double width)
{
    return StrokeStyle(paint, StrokeStyle::rampWidths(width), StrokeCap::round, StrokeJoin::round, 4,
        std::nullopt, KQCanvasCore::StrokeAlignment::center, std::nullopt, true);
}

Paint secondary()
{
    Paint paint;
    paint.hierarchical = TierAssignment::secondary;
    return paint;
}

struct Document {
    std::shared_ptr<DocumentTesting::TestController> controller;
    std::shared_ptr<AlternateModel> alternate;
    std::shared_ptr<ShapeModel> moved;
    std::shared_ptr<ShapeModel> repainted;
};

template<class Container>
std::shared_ptr<ShapeModel> addShape(
    DocumentTesting::TestController& controller, const std::shared_ptr<Container>& parent, int index)
{
    const double x = 24.0 * (index % 10);
    const double y = 24.0 * (index / 10);
    const double size = 16 + index % 5;
    const AffineTransform place {size / 100, 0, 0, size / 100, x, y};
    auto shape = controller.make<ShapeModel>();
    shape->setName("Shape " + std::to_string(index));
    shape->setZOrder(index);
    if (index % 5 == 4) {
        shape->setGeometry(ShapeGeometry::ellipse(Rect::make(x, y, size, size)));
    } else {
        const auto& masters = icon(static_cast<std::size_t>(index));
        shape->setMasterGeometries(
            masters[1].applying(place), masters[0].applying(place), masters[2].applying(place));
    }
    shape->setFill(Paint::defaultPaint());
    shape->setStroke(strokeOf(Paint::noneEverywhere(), 1));
    switch (index % 5) {
    case 1:
        shape->setStroke(strokeOf(secondary(), 1.5));
        break;
    case 2:
        shape->setKnockout(Knockout {true, Weighted<double>(true, 0.75, 1, 1.5)});
        break;
    case 4: {
        auto dashed = strokeOf(Paint::defaultPaint(), 1.5);
        dashed.setDash(DashPattern::dashed());
        shape->setFill(Paint::noneEverywhere());
        shape->setStroke(dashed);
        break;
    }
    default:
        break;
    }
    shape->home(parent);
    return shape;
}

// Forty shapes on the layer, five in a colour-overriding unit and five clipped to a rectangle.
const Document& document()
{
    static const Document made = [] {
        Document document;
        document.controller = DocumentTesting::TestController::make();
        document.controller->registerCollection(KQFile::ModelCollection<ShapeModel>::create());
        auto& controller = *document.controller;
        document.alternate = controller.make<AlternateModel>();
        auto layer = controller.make<LayerModel>();
        layer->setAlternate(document.alternate);
        auto unit = controller.make<GroupModel>();
        unit->setZOrder(shapeCount);
        unit->setOverridesChildColours(true);
        unit->setColourOverride(ColorOverride {.fill = secondary(), .stroke = std::nullopt});
        unit->home(layer);
        auto clip = controller.make<ClipMaskModel>();
        clip->setZOrder(shapeCount + 1);
        clip->home(layer);
        auto mask = controller.make<ShapeModel>();
        mask->setGeometry(ShapeGeometry::rectangle(Rect::make(110, 90, 120, maskHeight)));
        mask->home(layer);
        mask->home(clip, 0);
        for (int index = 0; index < shapeCount; ++index) {
            if (index == 0)
                document.moved = addShape(controller, layer, index);
            else if (index == 3)
                document.repainted = addShape(controller, layer, index);
            else if (index < 40)
                addShape(controller, layer, index);
            else if (index < 45)
                addShape(controller, unit, index);
            else
                addShape(controller, layer, index)->home(clip, 1);
        }
        return document;
    }();
    return made;
}

struct Compiled {
    std::size_t layers = 0;
    std::vector<std::string> warnings;
};

Compiled compileOnce(const SFSymbolCompiler& compiler)
{
    Compiled compiled;
    const auto layers = compile(compiler, document().alternate, compiled.warnings);
    benchmark::DoNotOptimize(layers.data());
    compiled.layers = layers.size();
    return compiled;
}

// False, with the benchmark failed, when the compile warned.
bool report(benchmark::State& state, const Compiled& compiled)
{
    state.counters["layers"] = static_cast<double>(compiled.layers);
    if (!compiled.warnings.empty()) {
        for (const std::string& warning : compiled.warnings)
            std::fprintf(stderr, "%s\n", warning.c_str());
        state.SkipWithError(("the compile warned: " + compiled.warnings.front()).c_str());
        return false;
    }
    return true;
}

// Forgets what every thread remembers between compiles: clip intersections, point alignments,
// unit pieces' rewindings, prepared boolean operands and crossing searches. Each benchmark starts from
// nothing, so that its figure does not depend on which benchmark ran before it.
void forgetRemembered()
{
    clearCachedIntersections();
    clearCachedAlignments();
    clearCachedContainments();
    KQCanvasCore::PathBoolean::clearPreparedOperands();
}

// Argument 1: compiled side by side on the task pool, as the editor compiles (the children of the
// layer, the unit and the clip, and the loops inside the shapes' products); 0: everything in order
// on this thread.
void ColdCompile(benchmark::State& state)
{
    const bool concurrent = state.range(0) == 1;
    Compiled compiled;
    double productSeconds = 0;
    double compileSeconds = 0;
    for (auto _ : state) {
        SFSymbolCompiler compiler;
        if (!concurrent)
            compiler.concurrentPriority.reset();
        compiler.productCache = std::make_shared<ShapeProductCache>();
        compiler.productCache->setRecordsMisses(true);
        forgetRemembered();
        const auto start = std::chrono::steady_clock::now();
        compiled = compileOnce(compiler);
        compileSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (const auto& miss : compiler.productCache->missLog())
            productSeconds += miss.seconds;
        if (!compiled.warnings.empty())
            break;
    }
    if (!report(state, compiled))
        return;
    const double iterations = static_cast<double>(state.iterations());
    if (concurrent) {
        // The products' elapsed time summed over the threads that computed them.
        state.counters["threads"] = static_cast<double>(platform::TaskPool::shared().width());
        state.counters["product_work_ms"] = 1e3 * productSeconds / iterations;
        return;
    }
    // Per compile: the shape products, and the walk (everything else: the capture, clipping, unit
    // merging, point compatibility), both in elapsed time.
    state.counters["products_ms"] = 1e3 * productSeconds / iterations;
    state.counters["walk_ms"] = 1e3 * (compileSeconds - productSeconds) / iterations;
}
BENCHMARK(ColdCompile)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// What remains of a compile when every shape's products are already in the cache: the capture,
// the walk, unit merging, clipping and point compatibility.
void WarmCompile(benchmark::State& state)
{
    forgetRemembered();
    SFSymbolCompiler compiler;
    compiler.productCache = std::make_shared<ShapeProductCache>();
    Compiled compiled = compileOnce(compiler);
    const auto before = compiler.productCache->counts();
    for (auto _ : state)
        compiled = compileOnce(compiler);
    const auto after = compiler.productCache->counts();
    if (!report(state, compiled))
        return;
    state.counters["misses"] = (after.misses - before.misses) / static_cast<double>(state.iterations());
}
BENCHMARK(WarmCompile)->Unit(benchmark::kMillisecond);

// A warm compile after one edit per iteration: a shape moved by a point and back, or a fill
// switched between two paints.
void WarmCompileAfterEdit(benchmark::State& state)
{
    const bool move = state.range(0) == 0;
    forgetRemembered();
    SFSymbolCompiler compiler;
    compiler.productCache = std::make_shared<ShapeProductCache>();
    Compiled compiled = compileOnce(compiler);
    const Document& edited = document();
    const auto originals = std::array {edited.moved->geometry(Weight::regular),
        edited.moved->geometry(Weight::ultralight), edited.moved->geometry(Weight::black)};
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        if (move) {
            const auto by = AffineTransform::translation(flip ? 1 : 0, 0);
            edited.moved->setMasterGeometries(
                originals[0].applying(by), originals[1].applying(by), originals[2].applying(by));
        } else {
            edited.repainted->setFill(flip ? secondary() : Paint::defaultPaint());
        }
        compiled = compileOnce(compiler);
    }
    report(state, compiled);
}
BENCHMARK(WarmCompileAfterEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
