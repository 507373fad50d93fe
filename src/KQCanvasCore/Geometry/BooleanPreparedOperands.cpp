#include "KQCanvasCore/Geometry/BooleanPreparedOperands.h"

#include "KQCanvasCore/Geometry/BooleanDiscardedSegments.h"
#include "KQCanvasCore/Geometry/BooleanFillSide.h"
#include "KQCanvasCore/Geometry/BooleanOperandPreparation.h"
#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Geometry/RememberedCrossings.h"
#include "platform/foundation/ThreadTableGeneration.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace KQCanvasCore::PathBoolean {

namespace {

// Enough for the shapes of a symbol at its three weights; past it the table starts afresh, which
// keeps its memory bounded without bookkeeping on every hit.
constexpr std::size_t keptOperands = 256;

// The hash the table keys its paths by: every coordinate folded in with one multiplication, on
// two lanes so that the multiplications overlap, which costs a third of std::hash<Path>'s mixing of
// each one. Paths equal by == (0.0 and -0.0 alike) hash alike.
std::size_t operandHash(const Path& path)
{
    constexpr std::uint64_t odd = 0x9e3779b97f4a7c15ULL;
    std::uint64_t x = 0x243f6a8885a308d3ULL ^ static_cast<std::uint64_t>(path.fillRule);
    std::uint64_t y = 0x13198a2e03707344ULL ^ path.subpaths.size();
    const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value == 0.0 ? 0.0 : value); };
    for (const Subpath& subpath : path.subpaths) {
        x = (x ^ (subpath.segments.size() * 2 + (subpath.isClosed ? 1 : 0))) * odd;
        for (const CubicSegment& segment : subpath.segments) {
            for (const platform::Point p : {segment.start, segment.control1, segment.control2, segment.end}) {
                x = std::rotl((x ^ bits(p.x)) * odd, 29);
                y = std::rotl((y ^ bits(p.y)) * odd, 31);
            }
        }
    }
    std::uint64_t h = x ^ std::rotl(y, 17);
    h = (h ^ (h >> 30)) * 0xbf58476d1ce4e5b9ULL;
    h = (h ^ (h >> 27)) * 0x94d049bb133111ebULL;
    return static_cast<std::size_t>(h ^ (h >> 31));
}

// A path kept with its hash, which an operation works out once per operand: hashing an outline
// reads every coordinate, and the table is asked about it more than once.
struct HashedPath {
    std::size_t hash;
    Path path;
};

struct PathLookup {
    std::size_t hash;
    const Path& path;
};

struct HashedPathHash {
    using is_transparent = void;
    std::size_t operator()(const HashedPath& key) const noexcept { return key.hash; }
    std::size_t operator()(const PathLookup& key) const noexcept { return key.hash; }
};

struct HashedPathEqual {
    using is_transparent = void;
    bool operator()(const HashedPath& x, const HashedPath& y) const
    {
        return x.hash == y.hash && x.path == y.path;
    }
    bool operator()(const HashedPath& x, const PathLookup& y) const
    {
        return x.hash == y.hash && x.path == y.path;
    }
    bool operator()(const PathLookup& x, const HashedPath& y) const
    {
        return x.hash == y.hash && x.path == y.path;
    }
};

using Table
    = std::unordered_map<HashedPath, std::shared_ptr<const PreparedOperand>, HashedPathHash, HashedPathEqual>;

platform::ThreadTableGeneration generation;

// The hashes of the paths prepared for one operation only: met again, a path is prepared in full and
// kept, so that repeated use costs one partial preparation at most.
std::unordered_set<std::size_t>& metOnce()
{
    thread_local std::unordered_set<std::size_t> hashes;
    return hashes;
}

// One table per thread: booleans on the pool's threads and the interface thread take no lock and
// never share an entry.
Table& table()
{
    thread_local Table operands;
    thread_local std::uint64_t seen = 0;
    if (generation.isStale(seen)) {
        operands.clear();
        metOnce().clear();
    }
    return operands;
}

std::shared_ptr<const PreparedOperand> known(const Path& path, std::size_t hash)
{
    Table& operands = table();
    if (auto found = operands.find(PathLookup {hash, path}); found != operands.end())
        return found->second;
    return nullptr;
}

std::shared_ptr<const PreparedOperand> kept(
    const Path& path, std::size_t hash, std::shared_ptr<const PreparedOperand> prepared)
{
    // A preparation cut short by the work budget is incomplete and must not be reused.
    if (BooleanWorkBudget::currentExhausted())
        return prepared;
    Table& operands = table();
    if (operands.size() >= keptOperands) {
        operands.clear();
        metOnce().clear();
    }
    operands.emplace(HashedPath {hash, path}, prepared);
    return prepared;
}

// One operand on its way to being prepared: its containment index is needed early, to find the
// other operand's discarded segments.
struct Pending {
    const Path& path;
    std::size_t hash;
    KeptEdges keptEdges;
    std::shared_ptr<const PreparedOperand> prepared;
    std::optional<platform::PathContainmentIndex> containment;
    // The segments prepared in full while the discarded ones were looked for.
    std::optional<std::vector<CubicSegment>> uncut;
    // The steps of that search that found nothing, which the preparation passes over.
    std::size_t clearSteps = 0;

    const platform::PathContainmentIndex& containmentIndex()
    {
        if (prepared)
            return prepared->containment;
        if (!containment)
            containment.emplace(containmentIndexOf(path));
        return *containment;
    }
};

// The pairs the search of a whole boundary may examine before it is given up for the discarding
// route (see discardedOf): an outline that crosses nowhere mostly takes fewer than four per segment.
constexpr std::int64_t uncutTrialPairsPerSegment = 16;
constexpr std::int64_t uncutTrialPairs = 256;

std::size_t segmentCount(const Path& path)
{
    std::size_t count = 0;
    for (const Subpath& subpath : path.subpaths)
        count += subpath.segments.size();
    return count;
}

// Below this share of an operand's segments the discarding route is not taken.
constexpr std::size_t discardedShareDenominator = 3;

// How many times the other's segments an operand must have for the discarding route: finding what
// to discard costs about what preparing a plain outline of the other's size does, and an outline
// that meets itself plainly (pieces drawn touching or overlapping) spends about as much again on
// the search of the pairs left out; only an operand several times the other's size spares more.
constexpr std::size_t discardingSizeRatio = 3;

std::size_t& discardingRoutes()
{
    thread_local std::size_t routes = 0;
    return routes;
}

// The fewest segments an operand must have for the discarding route. The trial search and the
// search for what to discard cost about what preparing an outline of some dozens of segments does,
// which a small outline's left-out crossings do not make up for: among filled icons and the
// compile's stroke outlines, the route paid for itself only on outlines of over a hundred segments;
// below that it mostly cost a tenth to a half of the operation's time and never spared more than a
// twentieth. Prepared whole, such an operand is also kept for the next operation, where the route's
// partial preparation would be made anew.
constexpr std::size_t discardingLeastSegments = 100;

// The segments of the pending operand the operation drops; empty when it is prepared in full.
std::vector<char> discardedOf(Pending& operand, Pending& other)
{
    // It pays for an operand much larger than the other (a stroke outline against its mask or its
    // centreline), not between outlines of like size, nor for a small one.
    if (operand.prepared || operand.keptEdges == KeptEdges::both)
        return {};
    const std::size_t operandSegments = segmentCount(operand.path);
    if (operandSegments < discardingLeastSegments
        || operandSegments < discardingSizeRatio * segmentCount(other.path)
        || metOnce().contains(operand.hash))
        return {};
    // The route pays for a trial search and a search for the discarded segments, and spares the
    // crossings among those alone: with only a small share of the segments on the dropped side of
    // the other operand it spares next to nothing, and the operand is prepared whole at once.
    const std::vector<CubicSegment> segments = closedSegments(operand.path);
    const bool keptInside = operand.keptEdges == KeptEdges::inside;
    if (discardedShareDenominator
            * mostDiscardedSegments(segments, other.path, other.containmentIndex(), keptInside)
        < segments.size())
        return {};
    ++discardingRoutes();
    // Most outlines cross nowhere, not even themselves: the search of their whole boundary, which
    // costs less than finding what to discard, prepares them in full. It is given up once it has
    // examined a few pairs per segment, as a boundary crowded with near-coincident stretches (a
    // stroke outline's hooks) takes far more, which the discarded segments spare. Under a work
    // budget of the caller's the discarded segments are worked out first, as they spend less of it.
    if (!BooleanWorkBudget::hasCurrent()) {
        BooleanWorkBudget trial(
            uncutTrialPairsPerSegment * static_cast<std::int64_t>(operandSegments) + uncutTrialPairs);
        std::optional<std::vector<CubicSegment>> uncut;
        {
            BooleanWorkBudget::Scope scope(trial);
            uncut = uncutPreparedOperand(operand.path, operand.path.fillRule, &operand.clearSteps);
        }
        if (uncut && !trial.exhausted()) {
            operand.uncut = std::move(uncut);
            return {};
        }
    }
    std::vector<char> discarded
        = discardedSegments(segments, other.path, other.containmentIndex(), keptInside);
    if (std::find(discarded.begin(), discarded.end(), 1) == discarded.end())
        return {};
    return discarded;
}

std::shared_ptr<const PreparedOperand> finished(Pending& operand, const std::vector<char>& discarded)
{
    const Path& path = operand.path;
    if (operand.prepared)
        return operand.prepared;
    platform::PathContainmentIndex containment
        = operand.containment ? std::move(*operand.containment) : containmentIndexOf(path);
    if (discarded.empty()) {
        std::vector<CubicSegment> segments = operand.uncut
            ? std::move(*operand.uncut)
            : preparedOperand(path, path.fillRule, containment, operand.clearSteps);
        return kept(path, operand.hash,
            std::make_shared<const PreparedOperand>(
                PreparedOperand {std::move(segments), std::move(containment)}));
    }
    metOnce().insert(operand.hash);
    std::vector<CubicSegment> segments = preparedOperand(
        path, closedSegments(path), path.fillRule, discarded, containment, operand.clearSteps);
    return std::make_shared<const PreparedOperand>(
        PreparedOperand {std::move(segments), std::move(containment)});
}

} // namespace

std::shared_ptr<const PreparedOperand> sharedPreparedOperand(const Path& path)
{
    const std::size_t hash = operandHash(path);
    if (auto found = known(path, hash))
        return found;
    platform::PathContainmentIndex containment = containmentIndexOf(path);
    std::vector<CubicSegment> segments = preparedOperand(path, path.fillRule, containment);
    return kept(path, hash,
        std::make_shared<const PreparedOperand>(
            PreparedOperand {std::move(segments), std::move(containment)}));
}

OperandPair preparedOperands(const Path& a, KeptEdges keptOfA, const Path& b, KeptEdges keptOfB)
{
    const std::size_t hashA = operandHash(a);
    // The same path on both sides (a union with itself) is hashed once.
    const std::size_t hashB = &a == &b ? hashA : operandHash(b);
    Pending first {a, hashA, keptOfA, known(a, hashA), std::nullopt, std::nullopt, 0};
    Pending second {b, hashB, keptOfB, known(b, hashB), std::nullopt, std::nullopt, 0};
    const std::vector<char> discardedA = discardedOf(first, second);
    const std::vector<char> discardedB = discardedOf(second, first);
    OperandPair pair;
    pair.a = finished(first, discardedA);
    // The same path on both sides is prepared once.
    const bool same = !second.prepared && discardedA.empty() && discardedB.empty() && a == b;
    pair.b = same ? pair.a : finished(second, discardedB);
    return pair;
}

std::size_t discardingRoutesTaken()
{
    return discardingRoutes();
}

void clearPreparedOperands()
{
    generation.advance();
    forgetRememberedCrossings();
}

} // namespace KQCanvasCore::PathBoolean
