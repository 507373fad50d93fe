#include "KQCanvasCore/Geometry/CornerMatching.h"

#include "KQCanvasCore/Geometry/GeometryTolerance.h"
#include "KQCanvasCore/Geometry/PathAlignmentArcLength.h"
#include "KQCanvasCore/Geometry/PointMath.h"
#include "platform/graphics/HashCombine.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

namespace KQCanvasCore::PathAlignment::CornerCorrespondence {

using platform::Point;
using namespace PointMath;

namespace {

// Closed lists with more corners than this try only the most promising starts.
constexpr std::size_t allStartsCornerLimit = 24;
constexpr std::size_t promisingStartCount = 12;

bool isDegenerate(const CubicSegment& segment)
{
    auto near
        = [&](Point point) { return length(minus(point, segment.start)) <= GeometryTolerance::samePoint; };
    return near(segment.control1) && near(segment.control2) && near(segment.end);
}

double normalised(double value, double minimum, double extent)
{
    return extent <= GeometryTolerance::samePoint ? 0.5 : (value - minimum) / extent;
}

// The difference of two angles folded into [0, π].
double angleBetween(double a, double b)
{
    double difference = std::fmod(std::abs(a - b), 2 * std::numbers::pi);
    return difference > std::numbers::pi ? 2 * std::numbers::pi - difference : difference;
}

// The part of the dissimilarity that does not depend on the fractions.
double shapeDistance(const Corner& a, const Corner& b)
{
    return 0.5 * (angleBetween(a.incoming, b.incoming) + angleBetween(a.outgoing, b.outgoing))
        / std::numbers::pi
        + 0.5 * platform::distance(a.position, b.position);
}

std::size_t lowestCornerIndex(const std::vector<Corner>& corners)
{
    std::size_t lowest = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const Point& candidate = corners[i].point;
        const Point& best = corners[lowest].point;
        if (candidate.y < best.y || (candidate.y == best.y && candidate.x < best.x))
            lowest = i;
    }
    return lowest;
}

// The best chain of corner pairs in order (each list read in order, gaps allowed) by the summed
// positive similarity of reference corner i and other corner j, found by dynamic programming.
template<class Similarity>
CornerMatch matchOpenBy(std::size_t referenceCount, std::size_t otherCount, Similarity similarityAt)
{
    std::size_t rows = referenceCount + 1;
    std::size_t columns = otherCount + 1;
    std::vector<double> table(rows * columns, 0.0);
    auto at = [&](std::size_t i, std::size_t j) -> double& { return table[i * columns + j]; };
    for (std::size_t i = 1; i < rows; ++i) {
        for (std::size_t j = 1; j < columns; ++j) {
            double paired = at(i - 1, j - 1) + std::max(similarityAt(i - 1, j - 1), 0.0);
            at(i, j) = std::max({at(i - 1, j), at(i, j - 1), paired});
        }
    }
    CornerMatch match;
    std::size_t i = referenceCount;
    std::size_t j = otherCount;
    while (i > 0 && j > 0) {
        double similarity = similarityAt(i - 1, j - 1);
        if (similarity > 0 && at(i, j) == at(i - 1, j - 1) + similarity) {
            match[i - 1] = j - 1;
            --i;
            --j;
        } else if (at(i, j) == at(i - 1, j)) {
            --i;
        } else {
            --j;
        }
    }
    return match;
}

} // namespace

Point incomingTangent(const std::vector<CubicSegment>& segments, std::size_t junction, bool isClosed)
{
    std::size_t count = segments.size();
    if (count == 0)
        return {0, 0};
    std::size_t steps = isClosed ? count : std::min(junction, count);
    for (std::size_t step = 1; step <= steps; ++step) {
        std::size_t index = (junction + count * 2 - step) % count;
        Point direction = segments[index].endDirection();
        if (direction.x != 0 || direction.y != 0)
            return direction;
    }
    return {0, 0};
}

Point outgoingTangent(const std::vector<CubicSegment>& segments, std::size_t junction, bool isClosed)
{
    std::size_t count = segments.size();
    std::size_t steps = isClosed ? count : (junction < count ? count - junction : 0);
    for (std::size_t step = 0; step < steps; ++step) {
        Point direction = segments[(junction + step) % count].startDirection();
        if (direction.x != 0 || direction.y != 0)
            return direction;
    }
    return {0, 0};
}

std::vector<Corner> corners(const ArcTable& table, bool isClosed, const platform::Rect& bounds)
{
    const std::vector<CubicSegment>& segments = table.subpath.segments;
    double total = table.totalLength();
    if (segments.size() < 2 || table.cumulative.size() != segments.size() + 1 || total <= 0)
        return {};
    std::vector<Corner> result;
    for (std::size_t junction = isClosed ? 0 : 1; junction < segments.size(); ++junction) {
        if (isDegenerate(segments[junction]))
            continue;
        Point incoming = incomingTangent(segments, junction, isClosed);
        Point outgoing = outgoingTangent(segments, junction, isClosed);
        if (!isCornerTurn(incoming, outgoing))
            continue;
        Point at = segments[junction].start;
        result.push_back({junction, table.cumulative[junction] / total,
            {normalised(at.x, bounds.minX(), bounds.width()),
                normalised(at.y, bounds.minY(), bounds.height())},
            std::atan2(incoming.y, incoming.x), std::atan2(outgoing.y, outgoing.x), at});
    }
    return result;
}

std::vector<Corner> rotatedCorners(const std::vector<Corner>& corners, std::size_t k)
{
    if (k >= corners.size())
        return corners;
    std::vector<Corner> result;
    result.reserve(corners.size());
    double base = corners[k].fraction;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        Corner corner = corners[(k + i) % corners.size()];
        corner.fraction -= base;
        if (corner.fraction < 0)
            corner.fraction += 1;
        result.push_back(corner);
    }
    return result;
}

double cornerSimilarity(const Corner& a, const Corner& b)
{
    return 0.5 - (shapeDistance(a, b) + std::abs(a.fraction - b.fraction));
}

CornerMatch matchOpenCorners(const std::vector<Corner>& reference, const std::vector<Corner>& other)
{
    if (reference.empty() || other.empty())
        return {};
    return matchOpenBy(reference.size(), other.size(),
        [&](std::size_t i, std::size_t j) { return cornerSimilarity(reference[i], other[j]); });
}

CornerMatch matchClosedCorners(const std::vector<Corner>& reference, const std::vector<Corner>& other)
{
    if (reference.empty() || other.empty())
        return {};
    std::size_t n = other.size();
    std::vector<double> shape(reference.size() * n);
    for (std::size_t i = 0; i < reference.size(); ++i)
        for (std::size_t c = 0; c < n; ++c)
            shape[i * n + c] = shapeDistance(reference[i], other[c]);
    std::vector<std::size_t> starts(other.size());
    for (std::size_t c = 0; c < other.size(); ++c)
        starts[c] = c;
    if (other.size() > allStartsCornerLimit) {
        std::vector<double> costs(other.size());
        for (std::size_t c = 0; c < other.size(); ++c)
            costs[c] = shape[c] + std::abs(reference[0].fraction);
        std::stable_sort(
            starts.begin(), starts.end(), [&](std::size_t a, std::size_t b) { return costs[a] < costs[b]; });
        starts.resize(promisingStartCount);
    }
    double bestTotal = -1;
    std::size_t bestStart = 0;
    CornerMatch best;
    std::vector<double> fractions(n);
    for (std::size_t start : starts) {
        double base = other[start].fraction;
        for (std::size_t k = 0; k < n; ++k) {
            double f = other[(start + k) % n].fraction - base;
            if (f < 0)
                f += 1;
            fractions[k] = f;
        }
        // cornerSimilarity against the list rotated to start here: rotation changes only the
        // fractions, so the shape distances measured once serve every start.
        auto similarityAt = [&](std::size_t i, std::size_t j) {
            return 0.5 - (shape[i * n + (start + j) % n] + std::abs(reference[i].fraction - fractions[j]));
        };
        CornerMatch match = matchOpenBy(reference.size(), n, similarityAt);
        double total = 0;
        for (auto [r, o] : match)
            total += std::max(similarityAt(r, o), 0.0);
        if (total > bestTotal) {
            bestTotal = total;
            bestStart = start;
            best = std::move(match);
        }
    }
    CornerMatch result;
    for (auto [r, o] : best)
        result[r] = (bestStart + o) % other.size();
    return result;
}

std::optional<ReferenceChoice> chooseReference(const std::vector<std::vector<Corner>>& cornerLists,
    const std::vector<std::size_t>& candidates, bool isClosed)
{
    std::optional<ReferenceChoice> best;
    std::tuple<std::size_t, std::size_t, std::size_t> bestScore {0, 0, 0};
    for (std::size_t reference : candidates) {
        if (reference >= cornerLists.size() || cornerLists[reference].empty())
            continue;
        ReferenceChoice choice;
        choice.reference = reference;
        choice.offset = isClosed ? lowestCornerIndex(cornerLists[reference]) : 0;
        std::vector<Corner> list
            = isClosed ? rotatedCorners(cornerLists[reference], choice.offset) : cornerLists[reference];
        for (std::size_t other : candidates) {
            if (other == reference || other >= cornerLists.size())
                continue;
            CornerMatch match = isClosed ? matchClosedCorners(list, cornerLists[other])
                                         : matchOpenCorners(list, cornerLists[other]);
            if (!match.empty())
                choice.matches[other] = std::move(match);
        }
        for (std::size_t j = 0; j < list.size(); ++j) {
            bool everywhere = std::all_of(choice.matches.begin(), choice.matches.end(),
                [&](const auto& entry) { return entry.second.contains(j); });
            if (everywhere)
                choice.anchors.push_back(j);
        }
        if (choice.matches.empty() || choice.anchors.empty())
            continue;
        std::tuple score {choice.anchors.size(), choice.matches.size(), list.size()};
        if (!best || bestScore < score) {
            bestScore = score;
            best = std::move(choice);
        }
    }
    return best;
}

} // namespace KQCanvasCore::PathAlignment::CornerCorrespondence

std::size_t std::hash<KQCanvasCore::PathAlignment::CornerCorrespondence::Corner>::operator()(
    const KQCanvasCore::PathAlignment::CornerCorrespondence::Corner& corner) const noexcept
{
    std::size_t seed = 0;
    platform::hashCombine(seed, corner.segment);
    platform::hashCombineDouble(seed, corner.fraction);
    platform::hashCombine(seed, std::hash<platform::Point> {}(corner.position));
    platform::hashCombineDouble(seed, corner.incoming);
    platform::hashCombineDouble(seed, corner.outgoing);
    platform::hashCombine(seed, std::hash<platform::Point> {}(corner.point));
    return seed;
}
