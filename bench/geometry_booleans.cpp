// Times the four boolean operations on icon pairs (with the operands already prepared, as in
// repeated use, and prepared afresh every time), the same over held-out sets of a few hundred
// pairs each that nothing is tuned on (with their slowest single operation and their count of wrong
// results by the sampling oracle), a 20-shape union fold and the crossing search on a typical and a
// coincident pair, and per pair the sum of the four operations' best times on fresh operands (set
// beside native Skia and its WebAssembly build by bench/pathkit/pairs-beside-peers.sh), and the
// inputs of the booleans' fuzz target (its seeds and the inputs kept as regressions). With
// Clipper installed, the same icon pairs flattened to polygons are timed through it in the same run
// for comparison. The same held-out passes with and without the check of every result tell what the
// check costs. Not a timing, resultDigest gives one digest of all those results, to tell that a change
// made for speed left every one of them as it was.
#include "BooleanOracle.h"
#include "support/SvgPathData.h"

#include "KQCanvasCore/Geometry/BooleanOperandPreparation.h"
#include "KQCanvasCore/Geometry/BooleanPreparedOperands.h"
#include "KQCanvasCore/Geometry/BooleanResultCheck.h"
#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Geometry/PathText.h"
#include "KQCanvasCore/Geometry/RememberedCrossings.h"
#include "KQCanvasCore/Geometry/SegmentBoxIndex.h"
#include "platform/foundation/ConcurrentLoop.h"
#include "platform/graphics/GraphicsPathBuilder.h"
#include "platform/graphics/PathContainmentIndex.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#ifdef ORVANE_HAVE_CLIPPER
#include <polyclipping/clipper.hpp>
#endif

namespace {

using namespace KQCanvasCore;
using Op = Path::BooleanOp;

struct IconPair {
    const char* first;
    const char* second;
};

constexpr IconPair iconPairs[] {
    {"material-symbols-400/favorite.svg", "material-symbols-700/favorite.svg"},
    {"material-symbols-400/settings.svg", "material-symbols-700/settings.svg"},
    {"phosphor-regular/gear.svg", "phosphor-bold/gear-bold.svg"},
    {"phosphor-regular/heart.svg", "phosphor-bold/smiley-bold.svg"},
    // Logos whose intersection, exclusion and difference once took three to ten times native Skia's.
    {"simple-icons-pairs/wykop.svg", "simple-icons-pairs/xero.svg"},
    {"simple-icons-pairs/safari.svg", "simple-icons-pairs/samsclub.svg"},
};

Path icon(const char* name)
{
    auto loaded = TestSupport::loadIcon(name);
    return loaded ? loaded->path : Path {};
}

void booleanOnIcons(benchmark::State& state)
{
    const IconPair& pair = iconPairs[state.range(0)];
    auto op = static_cast<Op>(state.range(1));
    Path a = icon(pair.first);
    Path b = icon(pair.second).applying(platform::AffineTransform::translation(3, 2));
    for (auto _ : state) {
        // The operands stay prepared, but the search for their mutual crossings is timed anew.
        forgetRememberedCrossings();
        Path::BooleanNotes notes;
        benchmark::DoNotOptimize(a.boolean(op, b, notes));
    }
    state.SetLabel(std::string(pair.first) + " " + pair.second);
}
BENCHMARK(booleanOnIcons)->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond);

void booleanOnIconsFirstPreparation(benchmark::State& state)
{
    const IconPair& pair = iconPairs[state.range(0)];
    auto op = static_cast<Op>(state.range(1));
    Path a = icon(pair.first);
    Path b = icon(pair.second).applying(platform::AffineTransform::translation(3, 2));
    for (auto _ : state) {
        PathBoolean::clearPreparedOperands();
        Path::BooleanNotes notes;
        benchmark::DoNotOptimize(a.boolean(op, b, notes));
    }
    state.SetLabel(std::string(pair.first) + " " + pair.second);
}
BENCHMARK(booleanOnIconsFirstPreparation)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

// The held-out sets, each a list of icon pairs in its pairs.txt, the second icon moved by (3, 2) as
// above: an icon in outline and filled (bootstrap-icons), or two filled icons that are neighbours in
// the set's name order (the others). The engine is never tuned on these.
constexpr const char* heldOutSets[] {"bootstrap-icons", "ionicons", "remixicon", "fontawesome-brands",
    "fontawesome-solid", "boxicons-solid", "cryptocurrency-icons", "teenyicons-solid", "octicons",
    "game-icons", "coreui-brands", "mingcute-fill"};
constexpr long heldOutSetCount = static_cast<long>(std::size(heldOutSets));

struct HeldOutPair {
    std::string name;
    Path a;
    Path b;
};

std::string heldOutFolder(std::size_t set)
{
    return std::string("held-out/") + heldOutSets[set] + "/";
}

std::vector<HeldOutPair> readHeldOutPairs(std::size_t set)
{
    std::vector<HeldOutPair> result;
    const std::string folder = heldOutFolder(set);
    std::ifstream list(std::string(ORVANE_FIXTURES_DIR) + "/icons/" + folder + "pairs.txt");
    std::string line;
    while (std::getline(list, line)) {
        std::istringstream names(line);
        std::string first, second;
        if (!(names >> first >> second))
            continue;
        auto a = TestSupport::loadIcon(folder + first);
        auto b = TestSupport::loadIcon(folder + second);
        if (a && b)
            result.push_back({first + " " + second, a->path,
                b->path.applying(platform::AffineTransform::translation(3, 2))});
    }
    return result;
}

const std::vector<HeldOutPair>& heldOutPairs(std::size_t set)
{
    static const auto sets = [] {
        std::array<std::vector<HeldOutPair>, std::size(heldOutSets)> result;
        for (std::size_t s = 0; s < result.size(); ++s)
            result[s] = readHeldOutPairs(s);
        return result;
    }();
    return sets[set];
}

enum class Remembered { nothing, operands, operandsAndCrossings };

// One iteration is a pass over a whole held-out set (third argument) with one operation, each
// operation timed alone: afresh (nothing remembered from the operation before), with both operands
// prepared by a first run of the same operation, or with that run's crossing searches remembered as
// well.
void booleansOnHeldOutIcons(benchmark::State& state)
{
    const auto& pairs = heldOutPairs(static_cast<std::size_t>(state.range(2)));
    auto op = static_cast<Op>(state.range(0));
    auto remembered = static_cast<Remembered>(state.range(1));
    double slowest = 0;
    std::string slowestPair;
    int overTwo = 0;
    int overFive = 0;
    for (auto _ : state) {
        double pass = 0;
        overTwo = 0;
        overFive = 0;
        for (const HeldOutPair& pair : pairs) {
            PathBoolean::clearPreparedOperands();
            Path::BooleanNotes notes;
            if (remembered != Remembered::nothing) {
                benchmark::DoNotOptimize(pair.a.boolean(op, pair.b, notes));
                if (remembered == Remembered::operands)
                    forgetRememberedCrossings();
            }
            auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(pair.a.boolean(op, pair.b, notes));
            double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            pass += seconds;
            overTwo += seconds > 2e-3;
            overFive += seconds > 5e-3;
            if (seconds > slowest) {
                slowest = seconds;
                slowestPair = pair.name;
            }
        }
        state.SetIterationTime(pass);
    }
    state.counters["pairs"] = static_cast<double>(pairs.size());
    state.counters["slowest_ms"] = slowest * 1e3;
    state.counters["over_2ms"] = overTwo;
    state.counters["over_5ms"] = overFive;
    state.SetLabel(slowestPair);
}
BENCHMARK(booleansOnHeldOutIcons)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}, benchmark::CreateDenseRange(0, heldOutSetCount - 1, 1)})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Per pair, the sum over the four operations of each one's best time out of a few runs, every run
// on operands prepared afresh: the figure bench/pathkit/pairs-beside-peers.sh sets beside the
// peers' own per pair, so that one slow pair shows instead of vanishing in a corpus total. One
// benchmark per pair, registered below: the named icon pairs as fourOperationsBest/icons/<n> and
// each held-out set as fourOperationsBest/<set>/<n>, in the order of its list.
void fourOperationsBest(benchmark::State& state, const Path& a, const Path& b, const std::string& name)
{
    constexpr Op ops[] {Op::union_, Op::intersection, Op::difference, Op::exclusion};
    constexpr int runsPerOperation = 7;
    double bestOf[4] {};
    for (auto _ : state) {
        double sum = 0;
        for (int o = 0; o < 4; ++o) {
            double best = 1e9;
            for (int run = 0; run < runsPerOperation; ++run) {
                PathBoolean::clearPreparedOperands();
                Path::BooleanNotes notes;
                auto start = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(a.boolean(ops[o], b, notes));
                best = std::min(
                    best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            }
            bestOf[o] = best;
            sum += best;
        }
        state.SetIterationTime(sum);
    }
    const char* names[] {"union_ms", "intersection_ms", "difference_ms", "exclusion_ms"};
    for (int o = 0; o < 4; ++o)
        state.counters[names[o]] = bestOf[o] * 1e3;
    state.SetLabel(name);
}

// Registered before main runs, from the pair lists alone: the paths are read when first timed.
const bool fourOperationsBestRegistered = [] {
    auto add = [](const std::string& name, auto run) {
        benchmark::RegisterBenchmark(name.c_str(), run)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    };
    for (std::size_t i = 0; i < std::size(iconPairs); ++i)
        add("fourOperationsBest/icons/" + std::to_string(i), [i](benchmark::State& state) {
            const IconPair& pair = iconPairs[i];
            Path a = icon(pair.first);
            Path b = icon(pair.second).applying(platform::AffineTransform::translation(3, 2));
            fourOperationsBest(state, a, b, std::string(pair.first) + " " + pair.second);
        });
    for (std::size_t set = 0; set < std::size(heldOutSets); ++set) {
        std::ifstream list(std::string(ORVANE_FIXTURES_DIR) + "/icons/" + heldOutFolder(set) + "pairs.txt");
        std::string line;
        std::size_t count = 0;
        while (std::getline(list, line))
            count += line.find_first_not_of(" \t\r") != std::string::npos;
        for (std::size_t i = 0; i < count; ++i)
            add(std::string("fourOperationsBest/") + heldOutSets[set] + "/" + std::to_string(i),
                [set, i](benchmark::State& state) {
                    const auto& pairs = heldOutPairs(set);
                    if (i >= pairs.size()) {
                        state.SkipWithError("pair not read");
                        return;
                    }
                    fourOperationsBest(state, pairs[i].a, pairs[i].b, pairs[i].name);
                });
    }
    return true;
}();

// The box index asked about every box of a list crowded into a spot a few of its cells wide (the
// edges of two copies cut into hundreds of pieces each along a short stretch), with boxes spread
// far beyond setting the size of the cells: each query, grown by the matching margin, finds most
// of the crowd over several cells.
void segmentBoxIndexOnACrowd(benchmark::State& state)
{
    using Box = PathBoolean::SegmentBoxIndex::Box;
    std::vector<Box> boxes;
    constexpr int crowd = 3000;
    for (int i = 0; i < crowd; ++i) {
        const double x = 50 + 0.5 * std::sin(i * 0.37);
        const double y = 50 + 0.5 * std::cos(i * 0.61);
        boxes.push_back({x, y, x + 1e-4, y + 1e-4});
    }
    for (int i = 0; i < 400; ++i) {
        const double x = (i % 20) * 5.0;
        const double y = (i / 20) * 5.0;
        boxes.push_back({x, y, x + 1, y + 1});
    }
    const PathBoolean::SegmentBoxIndex index(boxes);
    std::vector<std::size_t> found;
    for (auto _ : state) {
        std::size_t total = 0;
        for (const Box& box : boxes) {
            index.candidates({box.minX - 0.7, box.minY - 0.7, box.maxX + 0.7, box.maxY + 0.7}, found);
            total += found.size();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(segmentBoxIndexOnACrowd)->Unit(benchmark::kMillisecond);

// Curves whose points lie within a few steps of a 1/256 grid of one line, in any order along it:
// they fold back along themselves, cusp, or cross themselves at very shallow angles, as rounded
// coordinates of thin or nearly straight parts of filled icons leave them. Seeded, so that every
// run times the same curves.
std::vector<CubicSegment> nearlyCollinearCurves(std::size_t count, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> grid(-256 * 24, 256 * 24);
    std::uniform_int_distribution<int> off(-3, 3);
    std::uniform_real_distribution<double> along(-1, 2);
    std::vector<CubicSegment> curves;
    for (std::size_t i = 0; i < count; ++i) {
        const platform::Point from {grid(random) / 256.0, grid(random) / 256.0};
        const platform::Point to {grid(random) / 256.0, grid(random) / 256.0};
        auto near = [&] {
            const double t = along(random);
            return platform::Point {
                std::round((from.x + (to.x - from.x) * t) * 256) / 256 + off(random) / 256.0,
                std::round((from.y + (to.y - from.y) * t) * 256) / 256 + off(random) / 256.0};
        };
        const platform::Point start = near();
        const platform::Point control1 = near();
        const platform::Point control2 = near();
        curves.push_back({start, control1, control2, near()});
    }
    return curves;
}

// The search for where a curve crosses itself, as an operand's preparation makes it for every
// curve, over nearly collinear curves, each searched afresh; with the slowest single search (its
// best time over the iterations).
void selfCrossingOfNearlyCollinearCurves(benchmark::State& state)
{
    const std::vector<CubicSegment> curves = nearlyCollinearCurves(4000, 5);
    // Each curve's best time over the iterations, so that the slowest is not a moment the machine
    // was busy elsewhere.
    std::vector<double> best(curves.size(), INFINITY);
    int found = 0;
    for (auto _ : state) {
        double pass = 0;
        found = 0;
        for (std::size_t i = 0; i < curves.size(); ++i) {
            forgetRememberedCrossings();
            const auto start = std::chrono::steady_clock::now();
            found += PathBoolean::selfCrossing(curves[i]).has_value();
            const double seconds
                = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            pass += seconds;
            best[i] = std::min(best[i], seconds);
        }
        state.SetIterationTime(pass);
    }
    state.counters["curves"] = static_cast<double>(curves.size());
    state.counters["crossing_themselves"] = found;
    state.counters["slowest_ms"] = *std::max_element(best.begin(), best.end()) * 1e3;
}
BENCHMARK(selfCrossingOfNearlyCollinearCurves)->UseManualTime()->Unit(benchmark::kMillisecond);

// The exclusion of a closed contour of such curves with its copy moved by one grid step, both
// prepared afresh: operands whose preparation resolves curves crossing themselves almost
// tangentially and whose edges nearly coincide. With the slowest single operation (its best time
// over the iterations).
void exclusionOfNearlyCollinearContours(benchmark::State& state)
{
    const std::vector<CubicSegment> curves = nearlyCollinearCurves(1200, 11);
    std::vector<std::pair<Path, Path>> operands;
    constexpr std::size_t perContour = 4;
    for (std::size_t i = 0; i + perContour <= curves.size(); i += perContour) {
        Subpath contour;
        platform::Point at = curves[i].start;
        for (std::size_t k = 0; k < perContour; ++k) {
            CubicSegment curve = curves[i + k];
            curve.start = at;
            at = curve.end;
            contour.segments.push_back(curve);
        }
        contour.isClosed = true;
        Path a({}, FillRule::nonZero);
        a.subpaths.push_back(contour);
        operands.emplace_back(a, a.applying(platform::AffineTransform::translation(1 / 256.0, 1 / 256.0)));
    }
    std::vector<double> best(operands.size(), INFINITY);
    for (auto _ : state) {
        double pass = 0;
        for (std::size_t i = 0; i < operands.size(); ++i) {
            PathBoolean::clearPreparedOperands();
            forgetRememberedCrossings();
            Path::BooleanNotes notes;
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(operands[i].first.boolean(Op::exclusion, operands[i].second, notes));
            const double seconds
                = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            pass += seconds;
            best[i] = std::min(best[i], seconds);
        }
        state.SetIterationTime(pass);
    }
    state.counters["operations"] = static_cast<double>(operands.size());
    state.counters["slowest_ms"] = *std::max_element(best.begin(), best.end()) * 1e3;
}
BENCHMARK(exclusionOfNearlyCollinearContours)->UseManualTime()->Unit(benchmark::kMillisecond);

// The fuzz target's entry point, linked in from fuzz/PathBooleansFuzzTarget.cpp: the four operations
// on the two paths the bytes make, prepared afresh.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Each input of the booleans' fuzz target timed as the target runs it, nothing remembered from the
// run before: its seeds as fuzzInput/corpus/<name>, the inputs that once made it fail or run out of
// time as fuzzInput/regressions/<name>.
const bool fuzzInputsRegistered = [] {
    for (const char* folder : {"corpus", "regressions"}) {
        const std::filesystem::path path = std::filesystem::path(ORVANE_FUZZ_DIR) / folder / "path-booleans";
        if (!std::filesystem::is_directory(path))
            continue;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            if (entry.is_regular_file())
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const std::filesystem::path& file : files) {
            std::ifstream stream(file, std::ios::binary);
            std::vector<std::uint8_t> bytes {
                std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
            const std::string name = std::string("fuzzInput/") + folder + "/" + file.filename().string();
            benchmark::RegisterBenchmark(name.c_str(), [bytes](benchmark::State& state) {
                for (auto _ : state) {
                    forgetRememberedCrossings();
                    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
                }
            })->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

// Not a timing: the number of operations over a held-out set whose result the sampling oracle finds
// wrong, so that a change made for speed is seen not to cost exactness.
void wrongResultsOnHeldOutIcons(benchmark::State& state)
{
    constexpr Op ops[] {Op::union_, Op::intersection, Op::difference, Op::exclusion};
    const auto& pairs = heldOutPairs(static_cast<std::size_t>(state.range(0)));
    int wrong = 0;
    std::string first;
    for (auto _ : state) {
        wrong = 0;
        for (const HeldOutPair& pair : pairs) {
            for (Op op : ops) {
                PathBoolean::clearPreparedOperands();
                Path::BooleanNotes notes;
                Path result = pair.a.boolean(op, pair.b, notes);
                if (!TestSupport::oracleMismatches(op, pair.a, pair.b, result).empty()) {
                    if (wrong++ == 0)
                        first = pair.name + " " + TestSupport::opName(op);
                }
            }
        }
    }
    state.counters["wrong"] = wrong;
    state.counters["operations"] = static_cast<double>(4 * pairs.size());
    state.SetLabel(std::string(heldOutSets[state.range(0)]) + (first.empty() ? "" : ": first " + first));
}
BENCHMARK(wrongResultsOnHeldOutIcons)
    ->DenseRange(0, heldOutSetCount - 1, 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Not a timing: one digest of every result of the four operations, bit for bit, over the named icon
// pairs, every held-out set and the fuzz target's inputs, each operation once on operands prepared
// afresh and once after the operations before it on the same pair, so that a change made for speed
// shows whether it changed any result. The label gives the digest in hexadecimal.
class ResultDigest {
public:
    void add(std::uint64_t word)
    {
        for (int i = 0; i < 8; ++i) {
            m_value ^= (word >> (8 * i)) & 0xff;
            m_value *= 0x100000001b3ull;
        }
    }
    void add(double value) { add(std::bit_cast<std::uint64_t>(value)); }
    void add(const Path& path)
    {
        add(static_cast<std::uint64_t>(path.fillRule));
        add(static_cast<std::uint64_t>(path.subpaths.size()));
        for (const Subpath& subpath : path.subpaths) {
            add(static_cast<std::uint64_t>(subpath.segments.size() * 2 + (subpath.isClosed ? 1 : 0)));
            for (const CubicSegment& segment : subpath.segments)
                for (platform::Point p : {segment.start, segment.control1, segment.control2, segment.end}) {
                    add(p.x);
                    add(p.y);
                }
        }
    }
    std::uint64_t value() const { return m_value; }

private:
    std::uint64_t m_value = 0xcbf29ce484222325ull;
};

// The two paths the fuzz target makes of its bytes, read the same way (see
// fuzz/PathBooleansFuzzTarget.cpp): a flags byte, then contours of lines and cubics on a 1/256 grid,
// the second path at times a moved copy of the first.
std::pair<Path, Path> fuzzOperands(const std::vector<std::uint8_t>& bytes)
{
    std::size_t next = 0;
    auto byte = [&]() -> std::uint8_t { return next < bytes.size() ? bytes[next++] : 0; };
    auto coordinate = [&] {
        const auto high = static_cast<std::uint16_t>(byte());
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(high << 8 | byte())) / 256.0;
    };
    auto point = [&] {
        double x = coordinate();
        return platform::Point {x, coordinate()};
    };
    auto readPath = [&](FillRule fillRule) {
        Path path({}, fillRule);
        const std::size_t contours = 1 + byte() % 4;
        for (std::size_t c = 0; c < contours && next < bytes.size(); ++c) {
            const std::uint8_t shape = byte();
            Subpath subpath;
            subpath.isClosed = (shape & 0x80) == 0;
            platform::Point current = point();
            for (std::size_t s = 0; s < 1u + shape % 12; ++s) {
                if (byte() & 1) {
                    platform::Point end = point();
                    subpath.segments.push_back(CubicSegment::line(current, end));
                    current = end;
                } else {
                    platform::Point control1 = point();
                    platform::Point control2 = point();
                    platform::Point end = point();
                    subpath.segments.push_back({current, control1, control2, end});
                    current = end;
                }
            }
            path.subpaths.push_back(std::move(subpath));
        }
        return path;
    };
    const std::uint8_t flags = byte();
    const FillRule ruleA = flags & 1 ? FillRule::evenOdd : FillRule::nonZero;
    const FillRule ruleB = flags & 2 ? FillRule::evenOdd : FillRule::nonZero;
    Path a = readPath(ruleA);
    Path b;
    if (flags & 4) {
        const double dx = static_cast<std::int8_t>(byte()) / 256.0;
        const double dy = static_cast<std::int8_t>(byte()) / 256.0;
        b = a;
        for (Subpath& subpath : b.subpaths)
            for (CubicSegment& segment : subpath.segments)
                for (platform::Point* p :
                    {&segment.start, &segment.control1, &segment.control2, &segment.end})
                    *p = {p->x + dx, p->y + dy};
    } else {
        b = readPath(ruleB);
    }
    b.fillRule = ruleB;
    return {std::move(a), std::move(b)};
}

void resultDigest(benchmark::State& state)
{
    constexpr Op ops[] {Op::union_, Op::intersection, Op::difference, Op::exclusion};
    // The operand pairs in groups, each group digested on its own as well, so that a change can be
    // told to reach one set and not another: the named pairs, each held-out set, the fuzz files.
    std::vector<std::pair<std::string, std::vector<std::pair<Path, Path>>>> groups;
    groups.push_back({"named", {}});
    for (const IconPair& pair : iconPairs)
        groups.back().second.emplace_back(
            icon(pair.first), icon(pair.second).applying(platform::AffineTransform::translation(3, 2)));
    for (std::size_t set = 0; set < std::size(heldOutSets); ++set) {
        groups.push_back({heldOutSets[set], {}});
        for (const HeldOutPair& pair : heldOutPairs(set))
            groups.back().second.emplace_back(pair.a, pair.b);
    }
    groups.push_back({"fuzz", {}});
    for (const char* folder : {"corpus", "regressions"}) {
        const std::filesystem::path path = std::filesystem::path(ORVANE_FUZZ_DIR) / folder / "path-booleans";
        if (!std::filesystem::is_directory(path))
            continue;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(path))
            if (entry.is_regular_file())
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const std::filesystem::path& file : files) {
            std::ifstream stream(file, std::ios::binary);
            groups.back().second.push_back(
                fuzzOperands({std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()}));
        }
    }
    ResultDigest digest;
    std::vector<ResultDigest> perGroup(groups.size());
    std::size_t operandCount = 0;
    for (auto _ : state) {
        digest = {};
        operandCount = 0;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            perGroup[g] = {};
            for (const auto& [a, b] : groups[g].second) {
                ++operandCount;
                for (int pass = 0; pass < 2; ++pass) {
                    // Afresh, then with the operands prepared by the operations before.
                    PathBoolean::clearPreparedOperands();
                    for (Op op : ops) {
                        if (pass == 0)
                            PathBoolean::clearPreparedOperands();
                        Path::BooleanNotes notes;
                        const Path result = a.boolean(op, b, notes);
                        digest.add(result);
                        perGroup[g].add(result);
                    }
                }
            }
        }
    }
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest.value()));
    std::string label = std::string("digest ") + text;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(perGroup[g].value()));
        label += " " + groups[g].first + " " + text;
    }
    state.counters["operands"] = static_cast<double>(operandCount);
    state.SetLabel(label);
}
BENCHMARK(resultDigest)->Iterations(1)->Unit(benchmark::kMillisecond);

// What checking every result costs: one iteration is a pass over a held-out set (first argument)
// with the four operations on every pair, each on operands prepared afresh, with the results checked
// (second argument 1, as the operations always run) or not (0). The counters give how many of the
// unchecked results the check finds wrong, which it would have computed again.
void resultCheckOnHeldOutIcons(benchmark::State& state)
{
    constexpr Op ops[] {Op::union_, Op::intersection, Op::difference, Op::exclusion};
    const auto& pairs = heldOutPairs(static_cast<std::size_t>(state.range(0)));
    const bool checked = state.range(1) == 1;
    for (auto _ : state) {
        double pass = 0;
        for (const HeldOutPair& pair : pairs) {
            for (Op op : ops) {
                PathBoolean::clearPreparedOperands();
                std::optional<PathBoolean::ResultChecksOff> off;
                if (!checked)
                    off.emplace();
                Path::BooleanNotes notes;
                auto start = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(pair.a.boolean(op, pair.b, notes));
                pass += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
        }
        state.SetIterationTime(pass);
    }
    int foundWrong = 0;
    std::string first;
    for (const HeldOutPair& pair : pairs) {
        const platform::PathContainmentIndex containmentA(pair.a.graphicsPath());
        const platform::PathContainmentIndex containmentB(pair.b.graphicsPath());
        for (Op op : ops) {
            PathBoolean::ResultChecksOff off;
            Path::BooleanNotes notes;
            const Path result = pair.a.boolean(op, pair.b, notes);
            if (!PathBoolean::checkBooleanResult(op, result, containmentA, pair.a.fillRule, containmentB,
                    pair.b.fillRule, pair.a.bounds().unionWith(pair.b.bounds()))
                     .isRight()
                && foundWrong++ == 0)
                first = pair.name + " " + TestSupport::opName(op);
        }
    }
    state.counters["operations"] = static_cast<double>(4 * pairs.size());
    state.counters["found_wrong"] = foundWrong;
    state.SetLabel(std::string(heldOutSets[state.range(0)]) + (checked ? " checked" : " unchecked")
        + (first.empty() ? "" : ": first found wrong " + first));
}
BENCHMARK(resultCheckOnHeldOutIcons)
    ->ArgsProduct({benchmark::CreateDenseRange(0, heldOutSetCount - 1, 1), {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The check alone, as the operations run it on their own results: one iteration checks the four
// results of every pair of a held-out set (the argument) against the operands' containment
// indexes, which the operations build while preparing the operands and so are built here first.
// With nothing else in the pass, a change to the check shows above the machine's noise.
void resultCheckAloneOnHeldOutIcons(benchmark::State& state)
{
    // The box of every point of both operands, control points included, as the operations size
    // the check's distances.
    const auto pointBounds = [](const Path& a, const Path& b) {
        double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        for (const Path* path : {&a, &b})
            for (const Subpath& subpath : path->subpaths)
                for (const CubicSegment& s : subpath.segments)
                    for (platform::Point p : {s.start, s.control1, s.control2, s.end}) {
                        minX = std::min(minX, p.x);
                        minY = std::min(minY, p.y);
                        maxX = std::max(maxX, p.x);
                        maxY = std::max(maxY, p.y);
                    }
        return platform::Rect::make(minX, minY, maxX - minX, maxY - minY);
    };
    constexpr Op ops[] {Op::union_, Op::intersection, Op::difference, Op::exclusion};
    const auto& pairs = heldOutPairs(static_cast<std::size_t>(state.range(0)));
    struct Checked {
        Op op;
        Path result;
        std::size_t pair;
        platform::Rect bounds;
    };
    std::vector<Checked> results;
    std::vector<std::pair<platform::PathContainmentIndex, platform::PathContainmentIndex>> indexes;
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        indexes.emplace_back(platform::PathContainmentIndex(pairs[p].a.graphicsPath()),
            platform::PathContainmentIndex(pairs[p].b.graphicsPath()));
        for (Op op : ops) {
            PathBoolean::clearPreparedOperands();
            PathBoolean::ResultChecksOff off;
            Path::BooleanNotes notes;
            results.push_back(
                {op, pairs[p].a.boolean(op, pairs[p].b, notes), p, pointBounds(pairs[p].a, pairs[p].b)});
        }
    }
    std::size_t wrong = 0;
    for (auto _ : state) {
        wrong = 0;
        for (const Checked& checked : results) {
            const HeldOutPair& pair = pairs[checked.pair];
            wrong += !PathBoolean::checkBooleanResult(checked.op, checked.result, indexes[checked.pair].first,
                pair.a.fillRule, indexes[checked.pair].second, pair.b.fillRule, checked.bounds)
                          .isRight();
        }
    }
    state.counters["results"] = static_cast<double>(results.size());
    state.counters["found_wrong"] = static_cast<double>(wrong);
    state.SetLabel(heldOutSets[state.range(0)]);
}
BENCHMARK(resultCheckAloneOnHeldOutIcons)
    ->DenseRange(0, heldOutSetCount - 1, 1)
    ->Unit(benchmark::kMillisecond);

// A stroked band that crosses itself heavily intersected with the filled contour it runs along:
// the centred band around the gear icon's 50-segment hole at two widths, as the compile clips it
// before checking the clip against the band's exact boundary. Prepared afresh, as the compile meets
// them. First argument: 0 for width 0.75, 1 for width 1; second: 1 to let the operation's loops
// run side by side on the task pool, as they do in a compile.
void selfCrossingBandClip(benchmark::State& state)
{
    const char* names[] {"gear-hole-centred-band-0.75", "gear-hole-centred-band-1"};
    std::ifstream file(std::string(ORVANE_FIXTURES_DIR) + "/booleans/" + names[state.range(0)] + ".txt");
    std::string comment, first, second;
    std::getline(file, comment);
    std::getline(file, first);
    std::getline(file, second);
    const Path band = pathFromText(first).value_or(Path {});
    const Path filled = pathFromText(second).value_or(Path {});
    std::size_t pieces = 0;
    platform::ConcurrentLoop::Scope scope(
        state.range(1) ? std::optional(platform::TaskPriority::Utility) : std::nullopt);
    for (auto _ : state) {
        PathBoolean::clearPreparedOperands();
        Path::BooleanNotes notes;
        const Path clipped = band.intersection(filled, notes);
        pieces = clipped.subpaths.size();
        benchmark::DoNotOptimize(clipped);
    }
    state.counters["pieces"] = static_cast<double>(pieces);
    state.SetLabel(names[state.range(0)]);
}
BENCHMARK(selfCrossingBandClip)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

void unionFoldOfTwentyShapes(benchmark::State& state)
{
    std::vector<Path> shapes;
    for (int i = 0; i < 20; ++i) {
        double x = (i % 5) * 14.0;
        double y = (i / 5) * 14.0;
        platform::Rect rect = platform::Rect::make(x, y, 20, 20);
        shapes.push_back(Path(i % 2 == 0 ? platform::GraphicsPath::ellipse(rect)
                                         : platform::GraphicsPath::roundedRect(rect, 4, 4),
            FillRule::nonZero));
    }
    for (auto _ : state) {
        forgetRememberedCrossings();
        Path::BooleanNotes notes;
        Path folded = shapes.front();
        for (std::size_t i = 1; i < shapes.size(); ++i)
            folded = folded.unionWith(shapes[i], notes);
        benchmark::DoNotOptimize(folded);
    }
}
BENCHMARK(unionFoldOfTwentyShapes)->Unit(benchmark::kMillisecond);

void crossingsTypicalPair(benchmark::State& state)
{
    CubicSegment arch {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    CubicSegment wave {{-1, 3}, {4, 12}, {6, -2}, {11, 5}};
    for (auto _ : state) {
        forgetRememberedCrossings();
        benchmark::DoNotOptimize(arch.crossings(wave, 1e-6));
    }
}
BENCHMARK(crossingsTypicalPair);

void crossingsCoincidentCurves(benchmark::State& state)
{
    CubicSegment curve {{0, 0}, {20, 40}, {60, -20}, {80, 30}};
    for (auto _ : state) {
        forgetRememberedCrossings();
        benchmark::DoNotOptimize(curve.crossings(curve, 1e-6));
    }
}
BENCHMARK(crossingsCoincidentCurves)->Unit(benchmark::kMillisecond);

#ifdef ORVANE_HAVE_CLIPPER
// The icon flattened into integer polygons (Clipper works on integers), 16 chords per curve.
ClipperLib::Paths polygons(const Path& path)
{
    constexpr double scale = 1 << 16;
    ClipperLib::Paths result;
    for (const Subpath& subpath : path.subpaths) {
        ClipperLib::Path polygon;
        for (const CubicSegment& segment : subpath.segments) {
            auto points = segment.flattened(segment.isLinear() ? 1 : 16);
            for (std::size_t i = 0; i + 1 < points.size(); ++i)
                polygon.push_back({static_cast<ClipperLib::cInt>(std::llround(points[i].x * scale)),
                    static_cast<ClipperLib::cInt>(std::llround(points[i].y * scale))});
        }
        if (polygon.size() >= 3)
            result.push_back(std::move(polygon));
    }
    return result;
}

void clipperOnFlattenedIcons(benchmark::State& state)
{
    const IconPair& pair = iconPairs[state.range(0)];
    static constexpr ClipperLib::ClipType types[] {
        ClipperLib::ctUnion, ClipperLib::ctIntersection, ClipperLib::ctDifference, ClipperLib::ctXor};
    Path a = icon(pair.first);
    Path b = icon(pair.second).applying(platform::AffineTransform::translation(3, 2));
    ClipperLib::Paths subject = polygons(a);
    ClipperLib::Paths clip = polygons(b);
    for (auto _ : state) {
        ClipperLib::Clipper clipper;
        clipper.AddPaths(subject, ClipperLib::ptSubject, true);
        clipper.AddPaths(clip, ClipperLib::ptClip, true);
        ClipperLib::Paths solution;
        clipper.Execute(types[state.range(1)], solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        benchmark::DoNotOptimize(solution);
    }
    state.SetLabel(std::string(pair.first) + " " + pair.second);
}
BENCHMARK(clipperOnFlattenedIcons)->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2, 3}})->Unit(benchmark::kMillisecond);
#endif

} // namespace
