#include "KQCanvasCore/Geometry/RememberedCrossings.h"

#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/CurveCrossingJoints.h"
#include "KQCanvasCore/Geometry/CurveCrossingLineAndCurve.h"
#include "KQCanvasCore/Geometry/CurveCrossingLines.h"
#include "KQCanvasCore/Geometry/CurveCrossingSearch.h"
#include "KQCanvasCore/Geometry/SegmentBox.h"
#include "platform/foundation/ThreadTableGeneration.h"
#include "platform/graphics/HashCombine.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace KQCanvasCore {

namespace {

// Searches already made on this thread with what they found and cost. The same pair of segments
// recurs across the operands of one compile (a shape's outline in its moat, its bands and their
// unions), and a search depends on nothing but the pair and the tolerance.
struct SearchKey {
    std::array<double, 17> values;

    bool operator==(const SearchKey& other) const
    {
        return std::memcmp(values.data(), other.values.data(), sizeof(values)) == 0;
    }
};

struct SearchKeyHash {
    std::size_t operator()(const SearchKey& key) const noexcept
    {
        std::size_t seed = 0;
        for (double value : key.values)
            platform::hashCombine(seed, static_cast<std::size_t>(std::bit_cast<std::uint64_t>(value)));
        return seed;
    }
};

struct RememberedSearch {
    std::vector<CurveCrossing> crossings;
    int spent = 0;
};

// Searches cheaper than this many pairs cost less than remembering them, unless they measured
// something along the segments.
constexpr int rememberedSearchMinimum = 64;

constexpr std::size_t rememberedSearchLimit = 1 << 14;

platform::ThreadTableGeneration searchGeneration;

std::unordered_map<SearchKey, RememberedSearch, SearchKeyHash>& rememberedSearches()
{
    thread_local std::unordered_map<SearchKey, RememberedSearch, SearchKeyHash> searches;
    thread_local std::uint64_t seen = 0;
    if (searchGeneration.isStale(seen))
        searches.clear();
    return searches;
}

SearchKey searchKey(const CubicSegment& a, const CubicSegment& b, double tolerance)
{
    return {{a.start.x, a.start.y, a.control1.x, a.control1.y, a.control2.x, a.control2.y, a.end.x, a.end.y,
        b.start.x, b.start.y, b.control1.x, b.control1.y, b.control2.x, b.control2.y, b.end.x, b.end.y,
        tolerance}};
}

// The search for a's crossings with b, with the segments' boxes where the caller has them.
std::vector<CurveCrossing> crossingsOf(const CubicSegment& a, const SegmentBox* knownBox,
    const CubicSegment& b, const SegmentBox* knownOtherBox, double tolerance)
{
    if (BooleanWorkBudget::currentExhausted())
        return {};
    if (auto lines = CrossingSearch::crossingOfLines(a, b, tolerance))
        return std::move(*lines);
    if (auto joint = CrossingSearch::meetingOnlyAtAJoint(a, b)) {
        BooleanWorkBudget::spendCurrent(1);
        return {*joint};
    }
    // Curves whose boxes do not even touch share no point and no joint: the search would turn
    // its first pair down and find nothing, at the cost of one pair.
    const SegmentBox box = knownBox ? *knownBox : SegmentBox::of(a.bounds());
    const SegmentBox otherBox = knownOtherBox ? *knownOtherBox : SegmentBox::of(b.bounds());
    if (!CrossingSearch::boxesOverlap(box, otherBox)) {
        BooleanWorkBudget::spendCurrent(1);
        return {};
    }
    // Most pairs are settled by the search's first pair, which needs none of its setting up nor a
    // look among the searches made already.
    const CrossingSearch::SettledPair first
        = CrossingSearch::settledFirstPair(a, box, b, otherBox, tolerance);
    if (first.settled) {
        BooleanWorkBudget::spendCurrent(1);
        if (!first.crossing)
            return {};
        return {*first.crossing};
    }
    // Between a line and a curve, the stretches where they come near each other tell the pairs of
    // pieces the search may pass over; with none, it would find nothing.
    const std::optional<CrossingSearch::LineCurveNearness> nearness
        = first.tested ? CrossingSearch::nearnessForSearch(a, b, tolerance) : std::nullopt;
    if (nearness && nearness->count == 0) {
        BooleanWorkBudget::spendCurrent(1);
        return {};
    }
    const CrossingSearch::LineCurveNearness* passedOver = nearness ? &*nearness : nullptr;
    if (nearness) {
        int descended = 0;
        if (auto crossing
            = CrossingSearch::loneCrossing(a, box, b, otherBox, tolerance, *nearness, descended)) {
            BooleanWorkBudget::spendCurrent(descended);
            return {*crossing};
        }
    }
    auto& searches = rememberedSearches();
    SearchKey key = searchKey(a, b, tolerance);
    if (auto found = searches.find(key); found != searches.end()) {
        BooleanWorkBudget::spendCurrent(found->second.spent);
        return found->second.crossings;
    }
    // Skipping the pairs that would only add to a cluster already kept gives the same crossings in
    // far fewer pairs, and lets searches along nearly coincident stretches finish. Along truly
    // coincident ones (a segment against itself or a piece of itself) no search finishes: there it
    // would cover more of the stretch within the budget, and report more of its crossings, than
    // the full search, whose partial answer the booleans expect; they get that one.
    // A segment against itself is known to be such a stretch.
    CrossingSearch::Search result;
    int spent = 0;
    if (a != b) {
        CrossingSearch::runSearch(a, box, b, otherBox, tolerance, result, first.tested, passedOver);
        spent = result.spent;
    }
    if (!result.finished) {
        result.skipsMerged = false;
        CrossingSearch::runSearch(a, box, b, otherBox, tolerance, result, first.tested, passedOver);
        spent += result.spent;
    }
    BooleanWorkBudget::spendCurrent(spent);
    if (spent >= rememberedSearchMinimum || result.measured) {
        if (searches.size() >= rememberedSearchLimit)
            searches.clear();
        searches.emplace(key, RememberedSearch {result.crossings, spent});
    }
    return std::move(result.crossings);
}

} // namespace

std::vector<CurveCrossing> CubicSegment::crossings(const CubicSegment& other, double tolerance) const
{
    return crossingsOf(*this, nullptr, other, nullptr, tolerance);
}

std::vector<CurveCrossing> crossingsWithBoxes(const CubicSegment& a, const SegmentBox& boxA,
    const CubicSegment& b, const SegmentBox& boxB, double tolerance)
{
    return crossingsOf(a, &boxA, b, &boxB, tolerance);
}

void forgetRememberedCrossings()
{
    searchGeneration.advance();
}

} // namespace KQCanvasCore
