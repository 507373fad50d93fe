// The shared product cache: hits, waits and lone computations across threads, moved shapes served
// by moved copies, the miss log, the per-shape trim, retaining shapes, and computations that throw.
// The products come from a stand-in computation that places each weight's outline.

#include "OrvaneCore/Compile/ShapeProductCache.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Stroke/ApproximateComparison.h"

#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <thread>

namespace OrvaneCore {
namespace {

using platform::AffineTransform;
using platform::GraphicsPath;
using platform::Rect;

// Both IDs are drawn once per test run and shared by the tests. That is harmless because every
// test builds its own cache, so no entry carries over from one test to the next.
const KQFile::ModelID boxID = KQFile::ModelID::random(ShapeModel::modelType());
const KQFile::ModelID otherID = KQFile::ModelID::random(ShapeModel::modelType());

// The weights share one origin but differ in size: the default size of 10 gives an 8 by 8 and a 10
// by 10 rectangle and a 12 by 12 ellipse. Changing x or y therefore moves every weight alike,
// which makes a key that moved copies can serve, while changing size makes one that no move can
// produce.
ShapeProductKey boxKey(double x = 0, double y = 0, double size = 10)
{
    return ShapeProductKey {
        .name = "Box",
        .geometryByWeight
        = {{Weight::ultralight, ShapeGeometry::rectangle(Rect::make(x, y, size - 2, size - 2))},
            {Weight::regular, ShapeGeometry::rectangle(Rect::make(x, y, size, size))},
            {Weight::black, ShapeGeometry::ellipse(Rect::make(x, y, size + 2, size + 2))}},
        .cornerStyle = CornerStyle::circular,
        .transforms = {},
        .stroke = ShapeModel::defaultStroke(),
        .textOutlines = std::nullopt,
        .context = {},
    };
}

// Each weight's outline placed by its transform, standing in for every product path.
ShapeProducts placedOutlines(const ShapeProductKey& key)
{
    const auto geometry = PerWeight<GraphicsPath>::generate([&](Weight weight) {
        // A weight missing from the map yields an empty path instead of an error, so the products
        // still hold an outline for each weight.
        const auto found = key.geometryByWeight.find(weight);
        const GraphicsPath outline = found == key.geometryByWeight.end()
            ? GraphicsPath()
            : found->second.graphicsPath(key.cornerStyle);
        // The transform is applied to the finished outline, so a move of the geometry is
        // multiplied by any scale in the transform.
        return outline.transformed(key.transform(weight).transform());
    });
    // The moat and stroke warnings carry different text so that a test can tell whether a served
    // copy kept each list in its own place.
    return ShapeProducts {
        .geometryByWeight = geometry,
        .centrelineByWeight = geometry.map([](const GraphicsPath& path) {
            return KQCanvasCore::Path(path, KQCanvasCore::FillRule::nonZero);
        }),
        .strokeOutlines = geometry.dictionary(),
        .mergedFillAndBand = std::nullopt,
        .moatPaths = geometry.dictionary(),
        .moatWarnings = {"moat"},
        .strokeWarnings = {"stroke"},
        .mergeWarnings = {},
    };
}

// Counts its runs; optionally holds each run until released.
struct Computation {
    // Atomic because runs can start on a std::async thread while the test thread starts another or
    // reads the count.
    std::atomic<int> runs = 0;

    // The closure copies the key, so a temporary may be passed, but it keeps a pointer to this
    // object, which must outlive every call. Tests that need a slow or held run call the closure
    // from a lambda of their own.
    ShapeProductCache::Computation forKey(const ShapeProductKey& key)
    {
        return [this, key] {
            ++runs;
            return placedOutlines(key);
        };
    }
};

// Waits (briefly polling) until the condition holds.
template<class Condition> bool eventually(Condition&& condition)
{
    // The condition is tested before each sleep, so one that already holds costs nothing. One that
    // never holds gives up after 5000 sleeps of at least 1 ms, about five seconds or more, and the
    // caller's assertion then fails.
    for (int attempt = 0; attempt < 5000; ++attempt) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// The default policy, under which the tests below see both moved copies served and waits for a
// computation already running.
constexpr ShapeProductCache::Policy everything {};
// Turns off moved copies and leaves waiting at its default, so another key can't be answered from
// an entry that is merely a move away.
constexpr ShapeProductCache::Policy exactOnly {.allowsTranslatedProducts = false};
// Turns off waiting only. A request that meets a running computation for its key then computes for
// itself.
constexpr ShapeProductCache::Policy noWaiting {.waitsForConcurrentCompute = false};

using Counts = ShapeProductCache::Counts;

TEST(ShapeProductCache, AFirstRequestMissesAndAnEqualKeyGetsTheSameObject)
{
    ShapeProductCache cache;
    // Recording is switched on before the first request because that request's miss is the one
    // read back from the log.
    cache.setRecordsMisses(true);
    Computation computation;
    EXPECT_EQ(cache.entryCount(boxID), 0U);
    const auto first = cache.products(boxID, boxKey(), everything, [&] {
        // The pause makes the computation long enough for the clock to show, which the check for
        // more than zero seconds relies on.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return computation.forKey(boxKey())();
    });
    // This key is built afresh, so the hit rests on equal content and not on passing the same key
    // object.
    const auto second = cache.products(boxID, boxKey(), everything, computation.forKey(boxKey()));
    // The results are compared as pointers, so this asks for the same stored object and not just
    // for equal products.
    EXPECT_EQ(first, second);
    EXPECT_EQ(computation.runs, 1);
    // Fields left out of the initializer keep their defaults, so this one comparison also rules
    // out waits, lone computations and moved copies.
    EXPECT_EQ(cache.counts(), (Counts {.hits = 1, .misses = 1}));
    EXPECT_EQ(cache.entryCount(boxID), 1U);
    EXPECT_EQ(cache.shapeCount(), 1U);
    const auto log = cache.missLog();
    ASSERT_EQ(log.size(), 1U);
    EXPECT_EQ(log[0].id, boxID);
    EXPECT_EQ(log[0].name, "Box");
    EXPECT_EQ(log[0].reason, "no entries");
    EXPECT_GT(log[0].seconds, 0);
}

TEST(ShapeProductCache, TwoThreadsAskingForOneKeyComputeItOnce)
{
    ShapeProductCache cache;
    Computation computation;
    // The first thread's computation finishes only once the second thread is waiting for it.
    auto first = std::async(std::launch::async, [&] {
        return cache.products(boxID, boxKey(), everything, [&] {
            // Polling from inside the computation works only if the cache lets other calls in
            // while a computation runs; otherwise the second request could never be counted as
            // waiting. EXPECT is used because the ASSERT macros return void, which a lambda
            // returning products can't do.
            EXPECT_TRUE(eventually([&] { return cache.counts().waits == 1; }));
            return computation.forKey(boxKey())();
        });
    });
    // The second request must not start before the first has registered its miss, or it could
    // become the one that computes.
    ASSERT_TRUE(eventually([&] { return cache.counts().misses == 1; }));
    const auto second = cache.products(boxID, boxKey(), everything, computation.forKey(boxKey()));
    EXPECT_EQ(first.get(), second);
    EXPECT_EQ(computation.runs, 1);
    // A request that waited counts as a wait and not also as a hit.
    EXPECT_EQ(cache.counts(), (Counts {.misses = 1, .waits = 1}));
}

TEST(ShapeProductCache, WithoutWaitingTheSecondThreadComputesAloneAndStoresNothing)
{
    ShapeProductCache cache;
    Computation computation;
    // The future is shared because the inner lambda captures a copy of it, and a plain std::future
    // can't be copied.
    std::promise<void> release;
    auto first = std::async(std::launch::async, [&, released = release.get_future().share()] {
        return cache.products(boxID, boxKey(), noWaiting, [&, released] {
            released.wait();
            return computation.forKey(boxKey())();
        });
    });
    ASSERT_TRUE(eventually([&] { return cache.counts().misses == 1; }));
    // This call must return while the first computation is still held: the release comes only
    // afterwards, on this same thread, so waiting here would never end.
    const auto alone = cache.products(boxID, boxKey(), noWaiting, computation.forKey(boxKey()));
    release.set_value();
    // Each request returns its own object, even though the keys are equal.
    EXPECT_NE(first.get(), alone);
    EXPECT_EQ(computation.runs, 2);
    // The lone computation has its own count and does not add a second miss.
    EXPECT_EQ(cache.counts(), (Counts {.misses = 1, .alone = 1}));
    // The one entry belongs to the first request. The lone result went to its caller only.
    EXPECT_EQ(cache.entryCount(boxID), 1U);
}

TEST(ShapeProductCache, AShapeMovedAlikeAtEveryWeightIsServedByMovedCopies)
{
    ShapeProductCache cache;
    Computation computation;
    const auto original = cache.products(boxID, boxKey(), everything, computation.forKey(boxKey()));
    // A copy taken before the second request, so that a move applied to the cached path itself
    // would show up in the later comparison.
    const GraphicsPath originalRegular = original->geometryByWeight.regular;

    // Only the origin changes, so the offset is (5, -3) at each weight and the sizes still match.
    const ShapeProductKey moved = boxKey(5, -3);
    const auto served = cache.products(boxID, moved, everything, computation.forKey(moved));
    EXPECT_EQ(computation.runs, 1);
    EXPECT_EQ(cache.counts(), (Counts {.misses = 1, .translated = 1}));
    // The moved copy is not stored as an entry of its own, so moving a shape about doesn't push
    // out its other entries.
    EXPECT_EQ(cache.entryCount(boxID), 1U);
    EXPECT_NE(served, original);
    EXPECT_EQ(original->geometryByWeight.regular, originalRegular)
        << "the cached products stay where they were";

    // Computed directly from the moved key, so the served copies are checked against what a real
    // run would have given.
    const ShapeProducts expected = placedOutlines(moved);
    // A small tolerance is allowed because moving finished coordinates can round differently from
    // computing them in the new place.
    EXPECT_TRUE(mirrorsApproximatelyEqual(
        served->geometryByWeight.values(), expected.geometryByWeight.values(), 1e-9));
    EXPECT_TRUE(mirrorsApproximatelyEqual(
        served->centrelineByWeight.values(), expected.centrelineByWeight.values(), 1e-9));
    EXPECT_TRUE(mirrorsApproximatelyEqual(served->strokeOutlines, expected.strokeOutlines, 1e-9));
    EXPECT_TRUE(mirrorsApproximatelyEqual(served->moatPaths, expected.moatPaths, 1e-9));
    // An optional product that was absent stays absent in the moved copy.
    EXPECT_FALSE(served->mergedFillAndBand.has_value());
    EXPECT_EQ(served->moatWarnings, expected.moatWarnings);
    EXPECT_EQ(served->strokeWarnings, expected.strokeWarnings);
}

TEST(ShapeProductCache, AMoveByTheTransformIsServedToo)
{
    ShapeProductCache cache;
    Computation computation;
    ShapeProductKey scaled = boxKey();
    // The transform doubles coordinates and then adds (1, 1), so the corner at (0, 0) lands on (1,
    // 1).
    for (Weight weight : allWeights)
        scaled.transforms[weight] = TransformKey(AffineTransform {2, 0, 0, 2, 1, 1});
    cache.products(boxID, scaled, everything, computation.forKey(scaled));
    // Geometry moved by (3, 0) under a scale of 2 and the transform moved by (0, 4): (6, 4) in all.
    ShapeProductKey moved = boxKey(3, 0);
    // The same corner, now at (3, 0), lands on (2 * 3 + 1, 2 * 0 + 5) = (7, 5), which is (6, 4)
    // away from (1, 1). The move must be worked out from where the outlines land, not from the
    // geometry or the transform alone.
    for (Weight weight : allWeights)
        moved.transforms[weight] = TransformKey(AffineTransform {2, 0, 0, 2, 1, 5});
    const auto served = cache.products(boxID, moved, everything, computation.forKey(moved));
    EXPECT_EQ(computation.runs, 1);
    EXPECT_TRUE(mirrorsApproximatelyEqual(
        served->geometryByWeight.values(), placedOutlines(moved).geometryByWeight.values(), 1e-9));
}

// One way in which a second request fails to match the cached box. The change is made to a key
// equal to the cached one, so whatever it touches is the sole cause of the miss.
struct MissCase {
    const char* label;
    std::function<void(ShapeProductKey&)> change;
    // The policy for the second request only. The first, which fills the cache, uses the default
    // policy.
    ShapeProductCache::Policy policy;
    // Compared with the whole logged text, so the order and punctuation of the reason count too.
    const char* reason;
};

// Test listings name the case by its label rather than its bytes.
void PrintTo(const MissCase& missCase, std::ostream* out)
{
    *out << missCase.label;
}

class ShapeProductCacheMisses : public ::testing::TestWithParam<MissCase> { };

TEST_P(ShapeProductCacheMisses, AreRecordedWithTheirReason)
{
    const MissCase& missCase = GetParam();
    ShapeProductCache cache;
    cache.setRecordsMisses(true);
    Computation computation;
    cache.products(boxID, boxKey(), everything, computation.forKey(boxKey()));
    // Starts equal to the cached key. A case that changed nothing would be a hit and fail the
    // count of two runs.
    ShapeProductKey changed = boxKey();
    missCase.change(changed);
    cache.products(boxID, changed, missCase.policy, computation.forKey(changed));
    EXPECT_EQ(computation.runs, 2);
    EXPECT_EQ(cache.counts().misses, 2);
    EXPECT_EQ(cache.counts().translated, 0);
    const auto log = cache.missLog();
    ASSERT_EQ(log.size(), 2U);
    // The first log entry is the miss that filled the cache, so the reason under test is the
    // second.
    EXPECT_EQ(log[1].reason, missCase.reason);
}

// Moves each weight sideways by its own amount. Equal amounts make one common offset, while a
// single different amount leaves none.
ShapeProductKey& movedPerWeight(ShapeProductKey& key, double ultralight, double regular, double black)
{
    key.transforms[Weight::ultralight] = TransformKey(AffineTransform::translation(ultralight, 0));
    key.transforms[Weight::regular] = TransformKey(AffineTransform::translation(regular, 0));
    key.transforms[Weight::black] = TransformKey(AffineTransform::translation(black, 0));
    return key;
}

// The offsets 1, 2, 1 agree at both ends and differ only at regular, so all three weights have to
// be compared. The last argument turns the labels into test names, which GoogleTest requires to be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(ShapeProductCache, ShapeProductCacheMisses,
    ::testing::Values(MissCase {"translationNotAllowed", [](ShapeProductKey& key) { key = boxKey(4, 4); },
                          exactOnly, "translation"},
        MissCase {"offsetsDifferByWeight", [](ShapeProductKey& key) { movedPerWeight(key, 1, 2, 1); },
            everything, "offsets differ by weight"},
        MissCase {"regularScaled",
            [](ShapeProductKey& key) {
                // Scaling changes the linear part of the transform, which no offset can make up
                // for.
                key.transforms[Weight::regular] = TransformKey(AffineTransform::scale(2, 2));
            },
            everything, "linear regular"},
        MissCase {"renamedAndBlackResized",
            [](ShapeProductKey& key) {
                key.name = "Lid";
                // The ellipse grows from 12 by 12 to 20 by 12. Together with the new name that
                // gives two differences, which the log joins with a comma, naming only the weight
                // that changed.
                key.geometryByWeight[Weight::black] = ShapeGeometry::ellipse(Rect::make(0, 0, 20, 12));
            },
            everything, "name,geometry black"},
        MissCase {"textKey", [](ShapeProductKey& key) { key.textOutlines.emplace(); }, everything, "text"},
        MissCase {"otherContext",
            [](ShapeProductKey& key) {
                // All weights also move by 3, which alone would be served as a move. The context
                // must match first, and the reason prints the requested context, then the cached
                // one.
                key.context.samplesPerSegment = 4;
                movedPerWeight(key, 3, 3, 3);
            },
            everything,
            "context ShapeProductContext(fillPresent: false, strokePresent: false, mergesFillAndBand: false, "
            "moatWanted: false, knockout: Knockout(enabled: false, width: Weighted<CGFloat>(isVariable: "
            "false, "
            "ultralight: 0, regular: 0, black: 0)), samplesPerSegment: 4, roundCapArcs: 3, roundJoinArcs: 3, "
            "sharesSeats: false) vs ShapeProductContext(fillPresent: false, strokePresent: false, "
            "mergesFillAndBand: false, moatWanted: false, knockout: Knockout(enabled: false, width: "
            "Weighted<CGFloat>(isVariable: false, ultralight: 0, regular: 0, black: 0)), samplesPerSegment: "
            "12, "
            "roundCapArcs: 3, roundJoinArcs: 3, sharesSeats: false)"}),
    [](const ::testing::TestParamInfo<MissCase>& info) { return std::string(info.param.label); });

TEST(ShapeProductCache, TextKeysAreNeverServedMovedProducts)
{
    ShapeProductCache cache;
    Computation computation;
    ShapeProductKey text = boxKey();
    // Having text outlines at all, even default ones, is what makes this a text key.
    text.textOutlines.emplace();
    cache.products(boxID, text, everything, computation.forKey(text));
    // Both keys are text and differ by (6, 6) at each weight, so the refusal comes from their
    // being text and not from a mismatch between text and shape.
    ShapeProductKey movedText = boxKey(6, 6);
    movedText.textOutlines.emplace();
    cache.products(boxID, movedText, everything, computation.forKey(movedText));
    EXPECT_EQ(computation.runs, 2);
    EXPECT_EQ(cache.counts().translated, 0);
}

TEST(ShapeProductCache, EachShapeKeepsItsEightNewestEntries)
{
    ShapeProductCache cache;
    Computation computation;
    // Asks for the sizes 11 to 19, nine different keys. The ninth pushes the count past eight, so
    // it stays at 8.
    for (int size = 1; size <= 9; ++size) {
        const ShapeProductKey key = boxKey(0, 0, 10 + size);
        cache.products(boxID, key, exactOnly, computation.forKey(key));
        EXPECT_EQ(cache.entryCount(boxID), std::min<std::size_t>(size, 8));
    }
    // Size 12 is checked before size 11 because asking for the trimmed key computes and stores it
    // again, which trims another entry.
    cache.products(boxID, boxKey(0, 0, 12), exactOnly, computation.forKey(boxKey(0, 0, 12)));
    EXPECT_EQ(computation.runs, 9) << "the second key is still there";
    cache.products(boxID, boxKey(0, 0, 11), exactOnly, computation.forKey(boxKey(0, 0, 11)));
    EXPECT_EQ(computation.runs, 10) << "the first key was trimmed";
    EXPECT_EQ(cache.entryCount(boxID), 8U);
}

TEST(ShapeProductCache, RetainKeepsListedShapesAndOnlyThePendingEntriesOfOthers)
{
    ShapeProductCache cache;
    Computation computation;
    cache.products(otherID, boxKey(), everything, computation.forKey(boxKey()));
    // A finished entry, there to be dropped when the shape is not retained.
    cache.products(boxID, boxKey(0, 0, 30), exactOnly, computation.forKey(boxKey(0, 0, 30)));

    std::promise<void> release;
    auto computing = std::async(std::launch::async, [&, released = release.get_future().share()] {
        return cache.products(boxID, boxKey(), everything, [&, released] {
            released.wait();
            return computation.forKey(boxKey())();
        });
    });
    // An entry counts from the moment its computation is pending, so the total reaches two before
    // anything is released.
    ASSERT_TRUE(eventually([&] { return cache.entryCount(boxID) == 2; }));
    auto waiting = std::async(std::launch::async,
        [&] { return cache.products(boxID, boxKey(), everything, computation.forKey(boxKey())); });
    // The waiter must be in place before the trim, so that the test covers an entry that another
    // thread is waiting on.
    ASSERT_TRUE(eventually([&] { return cache.counts().waits == 1; }));

    // The box is not listed, so its finished size 30 entry goes, but the pending one stays for the
    // threads that depend on it.
    cache.retain({otherID});
    EXPECT_EQ(cache.entryCount(otherID), 1U);
    EXPECT_EQ(cache.entryCount(boxID), 1U);
    // With nothing listed the other shape disappears too. The box survives only through its
    // pending entry.
    cache.retain({});
    EXPECT_EQ(cache.shapeCount(), 1U);
    EXPECT_EQ(cache.entryCount(boxID), 1U);

    release.set_value();
    const auto computed = computing.get();
    EXPECT_EQ(waiting.get(), computed);
    // The entry stays once it has finished, since retain acts only on what it finds when it is
    // called.
    EXPECT_EQ(cache.entryCount(boxID), 1U);
    EXPECT_EQ(cache.products(boxID, boxKey(), everything, computation.forKey(boxKey())), computed);
    // The three runs are the other shape, the size 30 box and the held computation. Neither the
    // waiter nor the last request ran one.
    EXPECT_EQ(computation.runs, 3);
}

// A computation that throws must not leave its pending entry behind: the waiters would sleep for
// ever and the key could never be computed again.
TEST(ShapeProductCache, AThrowingComputationWakesItsWaitersAndPropagates)
{
    ShapeProductCache cache;
    // The return type is spelled out because a lambda that only throws would otherwise be deduced
    // to return void.
    EXPECT_THROW(cache.products(
                     boxID, boxKey(), everything, []() -> ShapeProducts { throw std::runtime_error("no"); }),
        std::runtime_error);
    EXPECT_EQ(cache.entryCount(boxID), 0U);
    // The shape goes with its last entry, so a failed first request leaves no trace but its count
    // as a miss.
    EXPECT_EQ(cache.shapeCount(), 0U);

    Computation computation;
    std::promise<void> release;
    auto failing = std::async(std::launch::async, [&, released = release.get_future().share()] {
        return cache.products(boxID, boxKey(), everything, [&, released]() -> ShapeProducts {
            released.wait();
            throw std::runtime_error("still no");
        });
    });
    // Two misses, because the failed request above has already been counted as one.
    ASSERT_TRUE(eventually([&] { return cache.counts().misses == 2; }));
    auto waiting = std::async(std::launch::async,
        [&] { return cache.products(boxID, boxKey(), everything, computation.forKey(boxKey())); });
    ASSERT_TRUE(eventually([&] { return cache.counts().waits == 1; }));
    release.set_value();
    // The exception reaches only the request whose computation threw; the future rethrows it here.
    EXPECT_THROW(failing.get(), std::runtime_error);
    // The waiter gets no exception. It wakes, finds no products and runs its own computation,
    // whose result is stored as usual.
    const auto products = waiting.get();
    ASSERT_NE(products, nullptr);
    EXPECT_EQ(computation.runs, 1) << "the waiter computed in its place";
    EXPECT_EQ(cache.entryCount(boxID), 1U);
    EXPECT_EQ(cache.products(boxID, boxKey(), everything, computation.forKey(boxKey())), products);
}

// A key holding a NaN equals no key, itself included; its computation must still find its own
// entry, or the entry would stay pending for ever and outlive every trim and retain.
TEST(ShapeProductCache, KeysThatEqualNothingLeaveNoPendingEntryBehind)
{
    ShapeProductCache cache;
    Computation computation;
    ShapeProductKey broken = boxKey();
    // One NaN at one weight is enough to make the whole key unequal to itself.
    broken.geometryByWeight[Weight::regular]
        = ShapeGeometry::rectangle(Rect::make(std::numeric_limits<double>::quiet_NaN(), 0, 1, 1));
    // Each request is a miss, since neither equality nor a common offset can match a NaN. Ten runs
    // leave ten finished entries, of which the trim keeps eight.
    for (int request = 0; request < 10; ++request)
        cache.products(boxID, broken, everything, computation.forKey(broken));
    EXPECT_EQ(computation.runs, 10);
    EXPECT_EQ(cache.entryCount(boxID), 8U);
    // Retaining nothing spares pending entries only, so a shape count of zero shows that every
    // computation had marked its entry as finished.
    cache.retain({});
    EXPECT_EQ(cache.shapeCount(), 0U);
}

} // namespace
} // namespace OrvaneCore
