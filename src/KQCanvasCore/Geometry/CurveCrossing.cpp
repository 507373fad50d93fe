#include "KQCanvasCore/Geometry/CurveCrossing.h"

#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/CubicSegment.h"
#include "KQCanvasCore/Geometry/PointMath.h"
#include "platform/graphics/HashCombine.h"

#include <algorithm>
#include <vector>

namespace KQCanvasCore {

namespace {

struct Box {
    double minX, minY, maxX, maxY;

    explicit Box(const platform::Rect& rect)
        : minX(rect.origin.x)
        , minY(rect.origin.y)
        , maxX(rect.origin.x + rect.size.width)
        , maxY(rect.origin.y + rect.size.height)
    {
    }

    // Touching boxes and boxes of zero width or height overlap.
    bool overlaps(const Box& other) const
    {
        return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
    }

    double size() const { return std::max(maxX - minX, maxY - minY); }
};

// A pair of sub-segments still to be examined, with the boxes computed when they were made: each
// sub-segment's box is needed once to decide whether to keep the pair and again when it is examined.
struct Pair {
    CubicSegment a;
    Box boxA;
    double a0, a1;
    CubicSegment b;
    Box boxB;
    double b0, b1;
};

} // namespace

std::vector<CurveCrossing> CubicSegment::crossings(const CubicSegment& other, double tolerance) const
{
    if (BooleanWorkBudget::currentExhausted())
        return {};
    std::vector<Pair> work {{*this, Box(bounds()), 0, 1, other, Box(other.bounds()), 0, 1}};
    std::vector<CurveCrossing> raw;
    int examined = 0;
    while (!work.empty()) {
        if (++examined > curveCrossingPairBudget)
            break;
        Pair pair = work.back();
        work.pop_back();
        const Box& boxA = pair.boxA;
        const Box& boxB = pair.boxB;
        if (!boxA.overlaps(boxB))
            continue;
        if (tolerance >= boxA.size() && tolerance >= boxB.size()) {
            double t1 = (pair.a0 + pair.a1) / 2;
            raw.push_back({t1, (pair.b0 + pair.b1) / 2, point(t1)});
            continue;
        }
        auto [aLeft, aRight] = pair.a.split(0.5);
        auto [bLeft, bRight] = pair.b.split(0.5);
        double aMiddle = (pair.a0 + pair.a1) / 2;
        double bMiddle = (pair.b0 + pair.b1) / 2;
        struct Half {
            const CubicSegment& segment;
            Box box;
            double from, to;
        };
        Half aHalves[] {
            {aLeft, Box(aLeft.bounds()), pair.a0, aMiddle}, {aRight, Box(aRight.bounds()), aMiddle, pair.a1}};
        Half bHalves[] {
            {bLeft, Box(bLeft.bounds()), pair.b0, bMiddle}, {bRight, Box(bRight.bounds()), bMiddle, pair.b1}};
        for (const Half& aHalf : aHalves) {
            for (const Half& bHalf : bHalves) {
                if (aHalf.box.overlaps(bHalf.box))
                    work.push_back({aHalf.segment, aHalf.box, aHalf.from, aHalf.to, bHalf.segment, bHalf.box,
                        bHalf.from, bHalf.to});
            }
        }
    }
    BooleanWorkBudget::spendCurrent(std::min(examined, curveCrossingPairBudget));

    // A proper crossing is usually reported at several neighbouring tiny ranges; keep the first of
    // each cluster.
    double mergeRadius = 50 * tolerance;
    std::vector<CurveCrossing> kept;
    for (const CurveCrossing& crossing : raw) {
        bool isNew = std::all_of(kept.begin(), kept.end(), [&](const CurveCrossing& existing) {
            return PointMath::fartherThan(existing.point, crossing.point, mergeRadius);
        });
        if (isNew)
            kept.push_back(crossing);
    }
    return kept;
}

} // namespace KQCanvasCore

std::size_t std::hash<KQCanvasCore::CurveCrossing>::operator()(
    const KQCanvasCore::CurveCrossing& crossing) const noexcept
{
    std::size_t seed = 0;
    platform::hashCombineDouble(seed, crossing.t1);
    platform::hashCombineDouble(seed, crossing.t2);
    platform::hashCombineDouble(seed, crossing.point.x);
    platform::hashCombineDouble(seed, crossing.point.y);
    return seed;
}
