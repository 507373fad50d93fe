#include "KQCanvasCore/Geometry/BooleanDuplicatePieces.h"

#include "KQCanvasCore/Geometry/BooleanNearestPointSearch.h"
#include "KQCanvasCore/Geometry/BooleanSegmentPairs.h"
#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/PointMath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace KQCanvasCore::PathBoolean {

using platform::Point;
using namespace PointMath;

namespace {

bool endpointsMatch(const CubicSegment& q, const CubicSegment& r, double tolerance, bool midpointTest)
{
    if (fartherThan(r.start, q.start, tolerance) || fartherThan(r.end, q.end, tolerance))
        return false;
    return !midpointTest
        || q.closestPointWithin(r.point(0.5), closestSamples, closestRefinements, tolerance).distance
        <= tolerance;
}

thread_local std::size_t comparisonCount = 0;

} // namespace

std::size_t duplicateComparisons()
{
    return comparisonCount;
}

std::optional<std::vector<CubicSegment>> withoutDuplicates(const std::vector<CubicSegment>& oriented)
{
    struct Accepted {
        CubicSegment segment;
        bool straight;
        platform::Rect bounds;
    };
    std::vector<Accepted> accepted;
    accepted.reserve(oriented.size());
    // A duplicate's start lies within the tolerance of the kept piece's start on both axes
    // (fartherThan settles a pair on a leg beyond the tolerance), and no tolerance exceeds the
    // reach of the largest piece kept, so only the kept pieces starting within that reach need
    // comparing. A long list is ordered by its pieces' starts along x, once, and a piece looks at
    // those starting within the reach along x (twice over, for the rounding of the bounds); a short
    // one is scanned, which costs less than ordering it. Coordinates that are not finite compare in
    // ways neither test captures; those lists are compared in full.
    constexpr std::size_t orderedLookupMinimum = 256;
    const bool finite = std::ranges::all_of(oriented, [](const CubicSegment& piece) {
        return std::isfinite(piece.start.x) && std::isfinite(piece.start.y) && std::isfinite(piece.end.x)
            && std::isfinite(piece.end.y);
    });
    const bool ordered = finite && oriented.size() >= orderedLookupMinimum;
    constexpr std::size_t notKept = std::numeric_limits<std::size_t>::max();
    // Each piece's place among those kept, once it is kept; the pieces by their start along x.
    std::vector<std::size_t> keptAs;
    std::vector<std::pair<double, std::size_t>> byStartX;
    // The kept pieces' starts, side by side, for a short list's scan.
    std::vector<Point> keptStarts;
    if (ordered) {
        keptAs.assign(oriented.size(), notKept);
        byStartX.reserve(oriented.size());
        for (std::size_t k = 0; k < oriented.size(); ++k)
            byStartX.emplace_back(oriented[k].start.x, k);
        std::ranges::sort(byStartX);
    } else if (finite) {
        keptStarts.reserve(oriented.size());
    }
    double largestKept = 0;
    for (std::size_t index = 0; index < oriented.size(); ++index) {
        const CubicSegment& q = oriented[index];
        // Each piece is compared with every one kept before it, end points only.
        if (!BooleanWorkBudget::spendCurrent(
                1 + static_cast<std::int64_t>(accepted.size()) / cheapComparisonsPerPair))
            return std::nullopt;
        Accepted candidate {q, q.isLinear(), q.bounds()};
        const auto matches = [&](const Accepted& r) {
            ++comparisonCount;
            bool bothStraight = candidate.straight && r.straight;
            double tolerance
                = bothStraight ? GeometryTolerance::sameGeometry : pairTolerance(candidate.bounds, r.bounds);
            return endpointsMatch(q, r.segment, tolerance, !bothStraight);
        };
        const double largest
            = std::max({largestKept, candidate.bounds.size.width, candidate.bounds.size.height});
        const double reach = std::max({GeometryTolerance::sameGeometry,
            pairTolerance(platform::Rect {}, platform::Rect {}), 0.002 * largest});
        const auto startsNear = [&](Point start) {
            return std::abs(start.x - q.start.x) <= reach && std::abs(start.y - q.start.y) <= reach;
        };
        bool duplicate = false;
        if (!finite) {
            duplicate = std::any_of(accepted.begin(), accepted.end(), matches);
        } else if (!ordered) {
            for (std::size_t k = 0; k < keptStarts.size() && !duplicate; ++k)
                duplicate = startsNear(keptStarts[k]) && matches(accepted[k]);
        } else {
            const double window = 2 * reach + 1e-12 * (1 + std::abs(q.start.x));
            for (auto it = std::ranges::lower_bound(
                     byStartX, q.start.x - window, {}, &std::pair<double, std::size_t>::first);
                 it != byStartX.end() && it->first <= q.start.x + window && !duplicate; ++it) {
                const std::size_t kept = keptAs[it->second];
                duplicate
                    = kept != notKept && startsNear(accepted[kept].segment.start) && matches(accepted[kept]);
            }
        }
        if (!duplicate) {
            if (ordered)
                keptAs[index] = accepted.size();
            else if (finite)
                keptStarts.push_back(q.start);
            accepted.push_back(candidate);
            largestKept = largest;
        }
    }
    std::vector<CubicSegment> result;
    result.reserve(accepted.size());
    for (const Accepted& a : accepted)
        result.push_back(a.segment);
    return result;
}

} // namespace KQCanvasCore::PathBoolean
