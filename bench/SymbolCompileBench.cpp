// The compile of a 50-shape alternate from the document model to its compiled layers at the three
// master weights: cold, with a fresh shape product cache (and no remembered intersections or
// prepared boolean operands on any thread) for every compile, side by side on the task pool as the
// editor compiles and on this thread alone, where the time of the shape products and of the compile
// walk is reported apart; warm, with one product cache and one cache of captured shapes shared by
// the captures and compiles of the unchanged document, as the editor's compiled symbol store keeps
// them; and warm after a move of one shape or a paint change. The shapes are real icons in three weights
// with fills, centred and dashed strokes of their own paint, knockouts, a colour-overriding unit
// and a clip mask across five of them, so the figures are those of a real document. A compile that
// warns fails the benchmark: a warning means the document lost weight variation somewhere.
//
// Three documents: "tuned", from the icon set the compile's tests are written against; "held_out",
// the same arrangement from icon sets nothing in the compile is tuned on (Phosphor and Adwaita
// outlines, one geometry for every weight, the mask holding its five clipped shapes whole); and
// "clipped_away", the tuned one with its mask moved off the five clipped shapes, so that they clip
// to nothing; "icon_weights", the arrangement from eight icons of a set nothing is tuned on, drawn
// at three weights (thin, regular and bold as the masters); and "flask", forty copies of one icon
// at three weights whose knockout bands once took a second to compile; and two more from a third set
// at three weights, brought in after the stroker's hole search had grown with the area it scanned
// on icons of thin lines, so that its cost is watched on outlines nothing was tuned on. The cold
// compile reports the edges that search measured. The warm benchmarks also run on a
// document of 1,000 shapes (the tuned arrangement repeated), and so does the capture alone of an
// unchanged document. The first compile of the tuned document just read from its package, with
// nothing decoded yet on any thread, is measured against the cold compiles that follow it.

#include "support/SvgPathData.h"

#include "KQCanvasCore/Geometry/BooleanPreparedOperands.h"
#include "KQCanvasCore/Geometry/PathAlignment.h"
#include "OrvaneCore/Compile/CachedAlignment.h"
#include "OrvaneCore/Compile/CachedContainment.h"
#include "OrvaneCore/Compile/CachedIntersection.h"
#include "OrvaneCore/Compile/ShapeProductCache.h"
#include "OrvaneCore/Compile/SnapshotShapeCache.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/DecodeCache.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/tests/DocumentTestSupport.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Stroke/RasterStrokePolygon.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace OrvaneCore;
using platform::AffineTransform;
using platform::Rect;

constexpr int shapeCount = 50;
// Each block of 50 shapes takes five rows of 24.
constexpr double blockHeight = 120;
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

// Icons from sets the compile is not tuned on, each one geometry for all three weights (the weights
// then differ by their stroke widths and knockout moats only); a square when a file is missing.
constexpr const char* heldOutNames[] {"phosphor-regular/bell.svg", "adwaita-symbolic/folder-symbolic.svg",
    "phosphor-regular/gear.svg", "adwaita-symbolic/edit-delete-symbolic.svg", "phosphor-regular/house.svg",
    "adwaita-symbolic/mail-mark-important-symbolic.svg", "phosphor-regular/lock.svg",
    "adwaita-symbolic/scanner-symbolic.svg", "phosphor-regular/user.svg",
    "adwaita-symbolic/bookmark-new-symbolic.svg", "phosphor-regular/cloud.svg",
    "adwaita-symbolic/battery-caution-symbolic.svg", "phosphor-regular/magnifying-glass.svg"};

const std::vector<ShapeGeometry>& heldOutIcon(std::size_t index)
{
    static const std::vector<std::vector<ShapeGeometry>> icons = [] {
        std::vector<std::vector<ShapeGeometry>> loaded;
        for (const char* name : heldOutNames) {
            const auto outline = KQCanvasCore::TestSupport::loadIcon(name);
            const ShapeGeometry geometry = outline
                ? ShapeGeometry::path(pathGeometryFromKQPath(outline->path))
                : ShapeGeometry::rectangle(Rect::make(0, 0, 100, 100));
            loaded.push_back({geometry, geometry, geometry});
        }
        return loaded;
    }();
    return icons[index % icons.size()];
}

// Eight icons at three weights, as the masters come from a set's thin, regular and bold
// files; aligned to one structure where they can be, otherwise given as they are (the compile then
// aligns them itself, or drops their weight variation with a warning that the benchmark counts).
constexpr const char* weightedNames[] {"arrow-line-up-right", "caret-circle-double-up",
    "device-mobile-camera", "funnel-simple", "list-magnifying-glass", "person-simple-hike", "smiley-wink",
    "tumblr-logo"};
// A second selection from the same release (every 190th from the first), kept apart from the one
// above, whose slow shapes were studied: its figures show whether a gain holds on icons never looked at.
constexpr const char* secondWeightedNames[] {
    "acorn", "bell-simple-z", "clock-countdown", "file-c", "heart-break", "notches", "repeat", "tag"};

std::vector<ShapeGeometry> loadMasters(const std::string& folder, const std::string& name)
{
    std::vector<KQCanvasCore::Path> masters;
    for (const char* suffix : {"-thin", "", "-bold"}) {
        if (auto outline = KQCanvasCore::TestSupport::loadIcon(folder + "/" + name + suffix + ".svg"))
            masters.push_back(outline->path);
    }
    if (masters.size() != 3)
        return std::vector<ShapeGeometry>(3, ShapeGeometry::rectangle(Rect::make(0, 0, 100, 100)));
    const auto aligned = KQCanvasCore::PathAlignment::aligned(masters);
    std::vector<ShapeGeometry> weights;
    for (std::size_t weight = 0; weight < 3; ++weight)
        weights.push_back(
            ShapeGeometry::path(pathGeometryFromKQPath(aligned ? (*aligned)[weight] : masters[weight])));
    return weights;
}

// Each named icon's three masters, loaded from the folder.
template<std::size_t count>
std::vector<std::vector<ShapeGeometry>> loadAllMasters(
    const std::string& folder, const char* const (&names)[count])
{
    std::vector<std::vector<ShapeGeometry>> loaded;
    for (const char* name : names)
        loaded.push_back(loadMasters(folder, name));
    return loaded;
}

const std::vector<ShapeGeometry>& weightedIcon(std::size_t index)
{
    static const auto icons = loadAllMasters("held-out/phosphor-weights", weightedNames);
    return icons[index % icons.size()];
}

const std::vector<ShapeGeometry>& secondWeightedIcon(std::size_t index)
{
    static const auto icons = loadAllMasters("held-out/phosphor-weights-2", secondWeightedNames);
    return icons[index % icons.size()];
}

// Icons of a set the compile had never met when these documents were made, at three weights: a light
// drawing, a regular one and the regular drawing of a smaller size, whose lines are heavier against its
// box. Two selections, as above (every 24th in name order, from the first and from the 13th).
constexpr const char* fluentNames[] {"accessibility-checkmark", "auto-fit-width", "color", "eye-off",
    "mail-arrow-clockwise", "people-list", "share", "weather-sunny"};
constexpr const char* secondFluentNames[] {"arrow-export-up", "calendar-ltr", "dismiss-circle",
    "immersive-reader", "mention", "pin-off", "text-add-t"};

const std::vector<ShapeGeometry>& fluentIcon(std::size_t index)
{
    static const auto icons = loadAllMasters("held-out/fluent-weights", fluentNames);
    return icons[index % icons.size()];
}

const std::vector<ShapeGeometry>& secondFluentIcon(std::size_t index)
{
    static const auto icons = loadAllMasters("held-out/fluent-weights-2", secondFluentNames);
    return icons[index % icons.size()];
}

const std::vector<ShapeGeometry>& flaskIcon()
{
    static const std::vector<ShapeGeometry> masters = loadMasters("compile-masters", "flask");
    return masters;
}

enum class Corpus {
    tuned,
    heldOut,
    clippedAway,
    iconWeights,
    flask,
    secondIconWeights,
    fluentWeights,
    secondFluentWeights
};

// The documents from icons at three real weights: their figures are what is measured, so a
// warning is counted rather than failing the benchmark.
bool countsWarnings(Corpus corpus)
{
    return corpus == Corpus::iconWeights || corpus == Corpus::flask || corpus == Corpus::secondIconWeights
        || corpus == Corpus::fluentWeights || corpus == Corpus::secondFluentWeights;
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
    std::shared_ptr<KQFile::ModelController> controller;
    std::shared_ptr<AlternateModel> alternate;
    std::shared_ptr<ShapeModel> moved;
    std::shared_ptr<ShapeModel> repainted;
    bool countsWarnings = false;
};

// A new object of the model's class in the controller's collection.
template<class Model> std::shared_ptr<Model> make(KQFile::ModelController& controller)
{
    return controller.collection<Model>()->newObject();
}

template<class Container>
std::shared_ptr<ShapeModel> addShape(
    KQFile::ModelController& controller, const std::shared_ptr<Container>& parent, Corpus corpus, int index)
{
    const int local = index % shapeCount;
    const double x = 24.0 * (local % 10);
    const double y = 24.0 * (local / 10) + blockHeight * (index / shapeCount);
    const double size = 16 + local % 5;
    const AffineTransform place {size / 100, 0, 0, size / 100, x, y};
    auto shape = make<ShapeModel>(controller);
    shape->setName("Shape " + std::to_string(index));
    shape->setZOrder(index);
    if (local % 5 == 4) {
        shape->setGeometry(ShapeGeometry::ellipse(Rect::make(x, y, size, size)));
    } else {
        const auto& masters = corpus == Corpus::heldOut ? heldOutIcon(static_cast<std::size_t>(local))
            : corpus == Corpus::iconWeights             ? weightedIcon(static_cast<std::size_t>(local))
            : corpus == Corpus::secondIconWeights       ? secondWeightedIcon(static_cast<std::size_t>(local))
            : corpus == Corpus::fluentWeights           ? fluentIcon(static_cast<std::size_t>(local))
            : corpus == Corpus::secondFluentWeights     ? secondFluentIcon(static_cast<std::size_t>(local))
            : corpus == Corpus::flask                   ? flaskIcon()
                                                        : icon(static_cast<std::size_t>(local));
        shape->setMasterGeometries(
            masters[1].applying(place), masters[0].applying(place), masters[2].applying(place));
    }
    shape->setFill(Paint::defaultPaint());
    shape->setStroke(strokeOf(Paint::noneEverywhere(), 1));
    // The held-out icons' stroke bands overlap themselves differently at each weight, and a clip
    // resolves those overlaps, so their clipped shapes are filled only.
    const bool plain = (corpus == Corpus::heldOut || countsWarnings(corpus)) && local >= 45;
    switch (plain ? 0 : local % 5) {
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

// Per block of 50 shapes: forty on the layer, five in a colour-overriding unit and five clipped to
// a rectangle (which misses them in the clipped-away document).
// Made in the given controller, or in a test controller with every collection.
Document makeDocument(Corpus corpus, int shapes, std::shared_ptr<KQFile::ModelController> into = nullptr)
{
    Document document;
    document.countsWarnings = countsWarnings(corpus);
    if (into) {
        document.controller = std::move(into);
    } else {
        auto made = DocumentTesting::TestController::make();
        made->registerCollection(KQFile::ModelCollection<ShapeModel>::create());
        document.controller = std::move(made);
    }
    auto& controller = *document.controller;
    document.alternate = make<AlternateModel>(controller);
    auto layer = make<LayerModel>(controller);
    layer->setAlternate(document.alternate);
    std::shared_ptr<GroupModel> unit;
    std::shared_ptr<ClipMaskModel> clip;
    for (int index = 0; index < shapes; ++index) {
        const int local = index % shapeCount;
        if (local == 0) {
            const double top = blockHeight * (index / shapeCount);
            unit = make<GroupModel>(controller);
            unit->setZOrder(shapes + 2 * (index / shapeCount));
            unit->setOverridesChildColours(true);
            unit->setColourOverride(ColorOverride {.fill = secondary(), .stroke = std::nullopt});
            unit->home(layer);
            clip = make<ClipMaskModel>(controller);
            clip->setZOrder(shapes + 2 * (index / shapeCount) + 1);
            clip->home(layer);
            auto mask = make<ShapeModel>(controller);
            // The held-out icons were not chosen to keep their weight variation when cut, so there
            // the mask holds the five clipped shapes whole.
            const Rect maskRect = corpus == Corpus::clippedAway ? Rect::make(110, top + 60, 120, maskHeight)
                : corpus == Corpus::heldOut || countsWarnings(corpus)
                ? Rect::make(110, top + 90, 140, 40)
                : Rect::make(110, top + 90, 120, maskHeight);
            mask->setGeometry(ShapeGeometry::rectangle(maskRect));
            mask->home(layer);
            mask->home(clip, 0);
        }
        std::shared_ptr<ShapeModel> shape;
        if (local < 40)
            shape = addShape(controller, layer, corpus, index);
        else if (local < 45)
            shape = addShape(controller, unit, corpus, index);
        else
            (shape = addShape(controller, layer, corpus, index))->home(clip, 1);
        if (index == 0)
            document.moved = shape;
        else if (index == 3)
            document.repainted = shape;
    }
    return document;
}

// Argument values name the document: 0 tuned, 1 held out, 2 clipped away, 3 tuned at 1,000 shapes,
// 4 icon weights, 5 forty flasks, 6 a second selection of icon weights, 7 tuned at 5,000 shapes and
// 8 at 2,000, 9 and 10 the two selections of the light, regular and small icons (the last four made
// only when a benchmark asks for them).
const Document& document(std::int64_t which = 0)
{
    if (which == 9) {
        static const Document fluent = makeDocument(Corpus::fluentWeights, shapeCount);
        return fluent;
    }
    if (which == 10) {
        static const Document secondFluent = makeDocument(Corpus::secondFluentWeights, shapeCount);
        return secondFluent;
    }
    if (which == 7) {
        static const Document large = makeDocument(Corpus::tuned, 5000);
        return large;
    }
    if (which == 8) {
        static const Document middle = makeDocument(Corpus::tuned, 2000);
        return middle;
    }
    static const std::array<Document, 7> made {makeDocument(Corpus::tuned, shapeCount),
        makeDocument(Corpus::heldOut, shapeCount), makeDocument(Corpus::clippedAway, shapeCount),
        makeDocument(Corpus::tuned, 1000), makeDocument(Corpus::iconWeights, shapeCount),
        makeDocument(Corpus::flask, 40), makeDocument(Corpus::secondIconWeights, shapeCount)};
    return made.at(static_cast<std::size_t>(which));
}

struct Compiled {
    std::size_t layers = 0;
    std::vector<std::string> warnings;
};

// Captures the document (sharing the unchanged shapes of earlier captures when given their cache)
// and compiles it.
Compiled compileOnce(
    const SFSymbolCompiler& compiler, const Document& compiled_document, SnapshotShapeCache* shapes = nullptr)
{
    Compiled compiled;
    const auto layers = compile(compiler,
        CompileSnapshotBuilder::snapshot(compiled_document.alternate, {}, {}, shapes), compiled.warnings);
    benchmark::DoNotOptimize(layers.data());
    compiled.layers = layers.size();
    return compiled;
}

// False, with the benchmark failed, when the compile warned (where the document does not count its
// warnings instead).
bool report(benchmark::State& state, const Compiled& compiled, const Document& reported)
{
    state.counters["layers"] = static_cast<double>(compiled.layers);
    if (reported.countsWarnings) {
        state.counters["warnings"] = static_cast<double>(compiled.warnings.size());
        return true;
    }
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

// First argument 1: compiled side by side on the task pool, as the editor compiles (the children
// of the layer, the unit and the clip, and the loops inside the shapes' products); 0: everything
// in order on this thread. Second argument: the document.
void ColdCompile(benchmark::State& state)
{
    const bool concurrent = state.range(0) == 1;
    const Document& cold = document(state.range(1));
    Compiled compiled;
    double productSeconds = 0;
    double compileSeconds = 0;
    double slowestShapeSeconds = 0;
    const std::uint64_t measuredBefore = RasterStrokePolygon::measuredEdges();
    for (auto _ : state) {
        SFSymbolCompiler compiler;
        if (!concurrent)
            compiler.concurrentPriority.reset();
        compiler.productCache = std::make_shared<ShapeProductCache>();
        compiler.productCache->setRecordsMisses(true);
        forgetRemembered();
        const auto start = std::chrono::steady_clock::now();
        compiled = compileOnce(compiler, cold);
        compileSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (const auto& miss : compiler.productCache->missLog()) {
            productSeconds += miss.seconds;
            slowestShapeSeconds = std::max(slowestShapeSeconds, miss.seconds);
        }
        if (!compiled.warnings.empty() && !cold.countsWarnings)
            break;
    }
    if (!report(state, compiled, cold))
        return;
    const double iterations = static_cast<double>(state.iterations());
    // The slowest products of one shape over all iterations.
    state.counters["slowest_shape_ms"] = 1e3 * slowestShapeSeconds;
    // The edges that the strokes' hole searches measured per compile: work that grows with the
    // outlines, where a search of every edge from every point of a grid once grew with their squares.
    state.counters["hole_measures"]
        = static_cast<double>(RasterStrokePolygon::measuredEdges() - measuredBefore) / iterations;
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
BENCHMARK(ColdCompile)
    ->ArgsProduct({{1, 0}, {0, 1, 2, 4, 5, 6, 9, 10}})
    ->ArgNames({"concurrent", "document"})
    ->Unit(benchmark::kMillisecond);

// The tuned document of 50 shapes (argument 0) or 1,000 (argument 1) as its package stores it,
// made when it is first asked for and only then: a process that measures the first compile of the
// small one has not built and dropped the large one first, whose freed pages the allocator would
// otherwise be giving back while that compile runs, as no fresh process opening it does.
const platform::FileWrapper& storedDocument(std::int64_t which)
{
    static std::array<std::optional<platform::FileWrapper>, 2> packages;
    std::optional<platform::FileWrapper>& stored = packages.at(static_cast<std::size_t>(which));
    if (!stored) {
        auto controller = OrvaneModelController::create();
        makeDocument(Corpus::tuned, which == 0 ? shapeCount : 1000, controller);
        stored = *controller->makeFileWrapper();
    }
    return *stored;
}

// The first compile of a document just opened, against the compiles that follow it. Each iteration
// forgets every value decoded from stored JSON on every thread along with what forgetRemembered()
// forgets, then reads the package into a new model, as opening the file in a fresh process does,
// compiles it, and compiles it twice more from a fresh product cache (the steady cold compile of
// the same document, its models' own memos kept). The time is that of the first compile;
// "steady_ms" is the mean of the two after it, "ratio" the first's over theirs, and the capture's
// part of each is reported apart. Run the program once per measurement
// (--benchmark_filter=FirstCompile/document:0 --benchmark_min_time=0, which runs one iteration) for
// the first compile of a process, its pool's threads and allocator included. Argument: the
// document, 0 of 50 shapes, 1 of 1,000.
void FirstCompile(benchmark::State& state)
{
    const platform::FileWrapper& package = storedDocument(state.range(0));
    using Clock = std::chrono::steady_clock;
    struct Timed {
        double capture = 0;
        double total = 0;
    };
    const auto timedCompile = [](const std::shared_ptr<AlternateModel>& alternate, Compiled& compiled) {
        SFSymbolCompiler compiler;
        compiler.productCache = std::make_shared<ShapeProductCache>();
        const auto start = Clock::now();
        const CompileSnapshot snapshot = CompileSnapshotBuilder::snapshot(alternate, {}, {}, nullptr);
        const auto captured = Clock::now();
        compiled.warnings.clear();
        const auto layers = compile(compiler, snapshot, compiled.warnings);
        benchmark::DoNotOptimize(layers.data());
        compiled.layers = layers.size();
        const auto end = Clock::now();
        return Timed {std::chrono::duration<double>(captured - start).count(),
            std::chrono::duration<double>(end - start).count()};
    };
    Compiled compiled;
    Document opened;
    Timed first;
    Timed steady;
    for (auto _ : state) {
        forgetRemembered();
        DecodeCache::shared().removeAll();
        DecodeCache::forgetRecentValuesEverywhere();
        auto controller = OrvaneModelController::create();
        if (!controller->read(package)) {
            state.SkipWithError("the document package does not read");
            return;
        }
        opened.alternate = controller->alternates()->all().front();
        const Timed once = timedCompile(opened.alternate, compiled);
        state.SetIterationTime(once.total);
        first.capture += once.capture;
        first.total += once.total;
        for (int again = 0; again < 2; ++again) {
            forgetRemembered();
            const Timed later = timedCompile(opened.alternate, compiled);
            steady.capture += later.capture / 2;
            steady.total += later.total / 2;
        }
        opened.alternate.reset();
    }
    if (!report(state, compiled, opened))
        return;
    const double iterations = static_cast<double>(state.iterations());
    state.counters["threads"] = static_cast<double>(platform::TaskPool::shared().width());
    state.counters["first_ms"] = 1e3 * first.total / iterations;
    state.counters["first_capture_ms"] = 1e3 * first.capture / iterations;
    state.counters["steady_ms"] = 1e3 * steady.total / iterations;
    state.counters["steady_capture_ms"] = 1e3 * steady.capture / iterations;
    state.counters["ratio"] = first.total / steady.total;
}
BENCHMARK(FirstCompile)->ArgName("document")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A digest of everything a compile hands its readers, to tell whether a change to the compile's
// bookkeeping left its output as it was: each layer's outlines point by point, its paint, flags,
// tags, whether it names a shape, and the warnings.
class OutputDigest {
public:
    void add(std::uint64_t value)
    {
        for (int byte = 0; byte < 8; ++byte) {
            m_value ^= (value >> (8 * byte)) & 0xFF;
            m_value *= 0x100000001B3ULL;
        }
    }
    void add(double value) { add(std::bit_cast<std::uint64_t>(value == 0 ? 0.0 : value)); }
    void add(const std::string& text)
    {
        add(static_cast<std::uint64_t>(text.size()));
        for (const char character : text)
            add(static_cast<std::uint64_t>(static_cast<unsigned char>(character)));
    }
    void add(const OutlinesByWeight& outlines)
    {
        add(static_cast<std::uint64_t>(outlines.size()));
        for (const auto& [weight, path] : outlines) {
            add(static_cast<std::uint64_t>(weight));
            for (const platform::PathElement& element : path.elements()) {
                add(static_cast<std::uint64_t>(element.type));
                for (const platform::Point& point : element.usedPoints()) {
                    add(point.x);
                    add(point.y);
                }
            }
        }
    }
    // The documents are made afresh in each process with random identifiers, so only whether a
    // layer names one is compared.
    void add(const std::optional<KQFile::ModelID>& id) { add(std::uint64_t {id.has_value()}); }
    void add(const CompiledSFLayer& layer)
    {
        if (const auto* simple = std::get_if<CompiledLayer>(&layer)) {
            add(std::uint64_t {1});
            add(simple->pathsByWeight.value());
            add(static_cast<std::uint64_t>(std::hash<Paint> {}(simple->paint)));
            add(static_cast<std::uint64_t>(simple->motionGroup));
            add(static_cast<std::uint64_t>(simple->clearBehind | simple->hiddenForErase << 1
                | simple->canPulse << 2 | simple->canRotate << 3 | simple->strokeSource.has_value() << 4
                | simple->unitPiece.has_value() << 5));
            for (const std::string& tag : simple->tags)
                add(tag);
            add(simple->sourceShapeID);
            add(simple->variableStepID);
            add(simple->variableThreshold.value_or(-1));
            return;
        }
        const auto& composite = std::get<CompositeLayer>(layer);
        add(std::uint64_t {2});
        for (const CompositeStep& step : composite.steps) {
            add(step.pathsByWeight);
            add(static_cast<std::uint64_t>(step.action));
        }
        add(static_cast<std::uint64_t>(std::hash<Paint> {}(composite.paint)));
        add(static_cast<std::uint64_t>(composite.motionGroup));
    }
    std::uint64_t value() const { return m_value; }

private:
    std::uint64_t m_value = 0xCBF29CE484222325ULL;
};

void add(OutputDigest& digest, const std::vector<CompiledSFLayer>& layers,
    const std::vector<std::string>& warnings)
{
    digest.add(static_cast<std::uint64_t>(layers.size()));
    for (const CompiledSFLayer& layer : layers)
        digest.add(layer);
    for (const std::string& warning : warnings)
        digest.add(warning);
}

// Not a measurement: prints a digest of the compiled output of every document here (the large ones
// also after a few moves of one shape, cold and warm through the shape caches), so that the output
// of two builds can be compared. Run it alone: --benchmark_filter=CompileDigest.
void CompileDigest(benchmark::State& state)
{
    OutputDigest digest;
    std::size_t layerCount = 0;
    const auto addCompile
        = [&](const std::vector<CompiledSFLayer>& layers, const std::vector<std::string>& warnings) {
              layerCount += layers.size();
              add(digest, layers, warnings);
          };
    for (auto _ : state) {
        for (const std::int64_t which : {0, 1, 2, 4, 5, 6, 3, 8, 7}) {
            const Document& compiled = document(which);
            forgetRemembered();
            SFSymbolCompiler compiler;
            compiler.productCache = std::make_shared<ShapeProductCache>();
            SnapshotShapeCache shapes;
            const auto originals = std::array {compiled.moved->geometry(Weight::regular),
                compiled.moved->geometry(Weight::ultralight), compiled.moved->geometry(Weight::black)};
            for (int step = 0; step < (which == 3 || which >= 7 ? 4 : 1); ++step) {
                const auto by = AffineTransform::translation(5 * step, 0);
                compiled.moved->setMasterGeometries(
                    originals[0].applying(by), originals[1].applying(by), originals[2].applying(by));
                std::vector<std::string> warnings;
                addCompile(
                    compile(compiler, CompileSnapshotBuilder::snapshot(compiled.alternate, {}, {}, &shapes),
                        warnings),
                    warnings);
            }
            compiled.moved->setMasterGeometries(originals[0], originals[1], originals[2]);
        }
    }
    std::fprintf(stderr, "compile digest %016llx over %zu layers\n",
        static_cast<unsigned long long>(digest.value()), layerCount);
    state.counters["layers"] = static_cast<double>(layerCount);
}
BENCHMARK(CompileDigest)->Iterations(1)->Unit(benchmark::kSecond);

// What remains of a compile when every shape's products are already in the cache: the capture,
// the walk, unit merging, clipping and point compatibility. Arguments: 1 on the task pool as the
// editor compiles, 0 on this thread alone; the document.
void WarmCompile(benchmark::State& state)
{
    const Document& warm = document(state.range(1));
    forgetRemembered();
    SFSymbolCompiler compiler;
    if (state.range(0) == 0)
        compiler.concurrentPriority.reset();
    compiler.productCache = std::make_shared<ShapeProductCache>();
    SnapshotShapeCache shapes;
    Compiled compiled = compileOnce(compiler, warm, &shapes);
    const auto before = compiler.productCache->counts();
    for (auto _ : state)
        compiled = compileOnce(compiler, warm, &shapes);
    const auto after = compiler.productCache->counts();
    if (!report(state, compiled, warm))
        return;
    state.counters["misses"] = (after.misses - before.misses) / static_cast<double>(state.iterations());
}
BENCHMARK(WarmCompile)
    ->ArgsProduct({{1, 0}, {0, 1, 3}})
    ->ArgNames({"concurrent", "document"})
    ->Unit(benchmark::kMillisecond);

// The capture alone of an unchanged document, as the editor's compiled symbol store takes one on
// every pass: the document's change count tells that nothing changed, so the time stays the same
// from 50 shapes to 1,000. Argument: the document.
void WarmCapture(benchmark::State& state)
{
    const Document& unchanged = document(state.range(0));
    SnapshotShapeCache shapes;
    CompileSnapshot snapshot = CompileSnapshotBuilder::snapshot(unchanged.alternate, {}, {}, &shapes);
    // The shapes one capture shares, counted once: over millions of iterations the counts would
    // overflow.
    const auto first = shapes.counts();
    snapshot = CompileSnapshotBuilder::snapshot(unchanged.alternate, {}, {}, &shapes);
    state.counters["shapes"] = shapes.counts().reused - first.reused;
    for (auto _ : state) {
        snapshot = CompileSnapshotBuilder::snapshot(unchanged.alternate, {}, {}, &shapes);
        benchmark::DoNotOptimize(snapshot.alternate.get());
    }
    state.counters["captured"] = shapes.counts().captured - first.captured;
}
BENCHMARK(WarmCapture)->ArgName("document")->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);

// A warm compile after one edit per iteration, the model's setter and the capture included: a
// shape moved one point further on every step, as a drag moves it, or a fill switched between two
// paints. The setter, the capture and the compile are also reported apart, in elapsed time per
// step. Arguments: the edit; 1 on the task pool, 0 on this thread alone; the document.
void WarmCompileAfterEdit(benchmark::State& state)
{
    const bool move = state.range(0) == 0;
    const Document& edited = document(state.range(2));
    forgetRemembered();
    SFSymbolCompiler compiler;
    if (state.range(1) == 0)
        compiler.concurrentPriority.reset();
    compiler.productCache = std::make_shared<ShapeProductCache>();
    SnapshotShapeCache shapes;
    Compiled compiled = compileOnce(compiler, edited, &shapes);
    const auto originals = std::array {edited.moved->geometry(Weight::regular),
        edited.moved->geometry(Weight::ultralight), edited.moved->geometry(Weight::black)};
    const auto originalPaint = edited.repainted->fill();
    int step = 0;
    using Clock = std::chrono::steady_clock;
    Clock::duration editTime {};
    Clock::duration captureTime {};
    Clock::duration compileTime {};
    const auto before = compiler.productCache->counts();
    const auto shapesBefore = shapes.counts();
    for (auto _ : state) {
        ++step;
        const auto start = Clock::now();
        if (move) {
            // Back to the start now and then, so that the shape stays near the others it overlaps.
            const auto by = AffineTransform::translation(step % 64, 0);
            edited.moved->setMasterGeometries(
                originals[0].applying(by), originals[1].applying(by), originals[2].applying(by));
        } else {
            edited.repainted->setFill(step % 2 ? secondary() : Paint::defaultPaint());
        }
        const auto edited_at = Clock::now();
        const auto snapshot = CompileSnapshotBuilder::snapshot(edited.alternate, {}, {}, &shapes);
        const auto captured_at = Clock::now();
        compiled.warnings.clear();
        const auto layers = compile(compiler, snapshot, compiled.warnings);
        benchmark::DoNotOptimize(layers.data());
        compiled.layers = layers.size();
        const auto end = Clock::now();
        editTime += edited_at - start;
        captureTime += captured_at - edited_at;
        compileTime += end - captured_at;
    }
    const auto after = compiler.productCache->counts();
    const auto shapesAfter = shapes.counts();
    edited.moved->setMasterGeometries(originals[0], originals[1], originals[2]);
    edited.repainted->setFill(originalPaint);
    if (!report(state, compiled, edited))
        return;
    const auto perStep = [&](Clock::duration total) {
        return 1e3 * std::chrono::duration<double>(total).count() / static_cast<double>(state.iterations());
    };
    state.counters["setter_ms"] = perStep(editTime);
    state.counters["capture_ms"] = perStep(captureTime);
    state.counters["compile_ms"] = perStep(compileTime);
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["misses"] = (after.misses - before.misses) / iterations;
    state.counters["captured"] = (shapesAfter.captured - shapesBefore.captured) / iterations;
}
BENCHMARK(WarmCompileAfterEdit)
    ->ArgsProduct({{0, 1}, {1, 0}, {0, 1, 3, 4, 5, 6}})
    ->ArgNames({"paint", "concurrent", "document"})
    ->Unit(benchmark::kMillisecond);
// The move at 1,000, 2,000 and 5,000 shapes, on the task pool and on this thread alone: its cost
// should grow no faster than the document.
BENCHMARK(WarmCompileAfterEdit)
    ->ArgsProduct({{0}, {1, 0}, {3, 8, 7}})
    ->ArgNames({"paint", "concurrent", "document"})
    ->Name("WarmCompileAfterMoveBySize")
    ->Unit(benchmark::kMillisecond);

} // namespace
