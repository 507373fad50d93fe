#include "KQCanvasCore/Geometry/BooleanDuplicatePieces.h"

#include "KQCanvasCore/Geometry/BooleanNearestPointSearch.h"
#include "KQCanvasCore/Geometry/BooleanSegmentPairs.h"
#include "KQCanvasCore/Geometry/BooleanWorkBudget.h"
#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/PointMath.h"

#include <algorithm>
#include <cmath>
#include <map>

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

} // namespace

std::optional<std::vector<CubicSegment>> withoutDuplicates(const std::vector<CubicSegment>& oriented)
{
    struct Accepted {
        CubicSegment segment;
        bool straight;
        platform::Rect bounds;
    };
    std::vector<Accepted> accepted;
    // A duplicate's start lies within the tolerance of the kept piece's start along x, and no
    // tolerance exceeds the one of the largest piece kept, so only the kept pieces starting within
    // that reach along x (twice over, for the rounding of the bounds) need comparing. Coordinates
    // that are not finite compare in ways no ordering captures; those lists are compared in full.
    // Short lists are compared in full too, which costs less than ordering them.
    constexpr std::size_t orderedLookupMinimum = 256;
    const bool ordered = oriented.size() >= orderedLookupMinimum
        && std::ranges::all_of(oriented, [](const CubicSegment& piece) {
               return std::isfinite(piece.start.x) && std::isfinite(piece.start.y)
                   && std::isfinite(piece.end.x) && std::isfinite(piece.end.y);
           });
    std::multimap<double, std::size_t> keptByStartX;
    double largestKept = 0;
    for (const CubicSegment& q : oriented) {
        // Each piece is compared with every one kept before it, end points only.
        if (!BooleanWorkBudget::spendCurrent(
                1 + static_cast<std::int64_t>(accepted.size()) / cheapComparisonsPerPair))
            return std::nullopt;
        Accepted candidate {q, q.isLinear(), q.bounds()};
        const auto matches = [&](const Accepted& r) {
            bool bothStraight = candidate.straight && r.straight;
            double tolerance
                = bothStraight ? GeometryTolerance::sameGeometry : pairTolerance(candidate.bounds, r.bounds);
            return endpointsMatch(q, r.segment, tolerance, !bothStraight);
        };
        const double largest
            = std::max({largestKept, candidate.bounds.size.width, candidate.bounds.size.height});
        bool duplicate = false;
        if (!ordered) {
            duplicate = std::any_of(accepted.begin(), accepted.end(), matches);
        } else {
            const double reach = std::max({GeometryTolerance::sameGeometry,
                pairTolerance(platform::Rect {}, platform::Rect {}), 0.002 * largest});
            const double window = 2 * reach + 1e-12 * (1 + std::abs(q.start.x));
            for (auto it = keptByStartX.lower_bound(q.start.x - window);
                 it != keptByStartX.end() && it->first <= q.start.x + window && !duplicate; ++it)
                duplicate = matches(accepted[it->second]);
        }
        if (!duplicate) {
            keptByStartX.emplace(q.start.x, accepted.size());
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
