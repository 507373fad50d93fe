/*
 * Pairs the shapes drawn for different weights and brings the outlines of a pair to one node
 * structure, so that they can be stored per weight and interpolated. Correspondence works on whole
 * shapes: it tries the given order, then exact topology, then a coarse key, with centroids
 * deciding between equal candidates. Compatibility works on the geometries of one shape: the
 * reference weight supplies the structure and the others only positions, after an alignment pass
 * when the structures differ. The remaining functions measure ink and deviation, and the hashes at
 * the end let signatures and snapshots serve as keys.
 */
#include "OrvaneAppKit/Commands/MultiWeightInference.h"

#include "KQCanvasCore/Geometry/Path.h"
#include "KQCanvasCore/Geometry/PathAlignment.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "platform/graphics/HashCombine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace OrvaneAppKit::MultiWeightInference {

using KQCanvasPaths::PathNode;
using KQCanvasPaths::PathSubpath;
using platform::distance;
using platform::Point;

namespace {

// The loosest grounds for pairing two shapes: the same paint and the same number of subpaths,
// whatever their nodes are.
struct CoarseKey {
    bool hasFill = false;
    bool hasStroke = false;
    std::size_t subpathCount = 0;
    friend bool operator==(const CoarseKey&, const CoarseKey&) = default;
};

struct CoarseKeyHash {
    std::size_t operator()(const CoarseKey& key) const noexcept
    {
        std::size_t seed = key.subpathCount;
        platform::hashCombine(seed, key.hasFill);
        platform::hashCombine(seed, key.hasStroke);
        return seed;
    }
};

// Evaluates a cubic Bézier in Bernstein form; the four weights sum to 1, and at t = 0.5 they are
// 1/8, 3/8, 3/8 and 1/8.
Point cubicPoint(Point p0, Point p1, Point p2, Point p3, double t)
{
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

// Enough for finding the nearest candidate, since squaring keeps the order of distances and saves
// the root.
double squaredDistance(Point a, Point b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

TopologySignature signatureOf(const ShapeSnapshot& shape)
{
    return signature(shape.geometry, shape.hasFill, shape.hasStroke);
}

// Pairs each reference shape with an unused shape of `other` that has the same key; entry i of the
// result is the index in `other` for reference shape i. It is greedy in reference order: with
// reference centroids at x = 0 and 10 and others at 9 and 1, the first takes index 1 and the
// second the remaining 0, giving {1, 0}. One shape without a partner fails the whole pairing.
template<typename Key, typename Hash>
std::optional<Correspondence> bucketed(const std::vector<ShapeSnapshot>& reference,
    const std::vector<ShapeSnapshot>& other, Key (*keyOf)(const ShapeSnapshot&))
{
    std::unordered_map<Key, std::vector<std::size_t>, Hash> buckets;
    for (std::size_t index = 0; index < other.size(); ++index)
        buckets[keyOf(other[index])].push_back(index);
    Correspondence result;
    result.reserve(reference.size());
    for (const auto& shape : reference) {
        auto found = buckets.find(keyOf(shape));
        if (found == buckets.end() || found->second.empty())
            return std::nullopt;
        auto& candidates = found->second;
        std::size_t best = 0;
        if (candidates.size() > 1) {
            const Point target = centroid(shape.geometry);
            double bestDistance = squaredDistance(centroid(other[candidates[0]].geometry), target);
            for (std::size_t at = 1; at < candidates.size(); ++at) {
                const double d = squaredDistance(centroid(other[candidates[at]].geometry), target);
                // The strict comparison leaves a tie with the earlier candidate, so the result
                // does not depend on chance.
                if (d < bestDistance) {
                    bestDistance = d;
                    best = at;
                }
            }
        }
        result.push_back(candidates[best]);
        // Removing the chosen index keeps two reference shapes from sharing a partner, and erasing
        // in place keeps the rest in ascending order for later ties.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(best));
    }
    return result;
}

CoarseKey coarseKeyOf(const ShapeSnapshot& shape)
{
    return {shape.hasFill, shape.hasStroke, shape.geometry.subpaths.size()};
}

} // namespace

// Flattens a subpath to points: a straight segment adds its end, a curved one 16 points. A closed
// subpath ends on a repeat of its first point, which the stroke length in inkScore needs to
// include the closing segment.
std::vector<Point> polyline(const PathSubpath& subpath)
{
    const auto& nodes = subpath.nodes;
    if (nodes.empty())
        return {};
    std::vector<Point> points {nodes.front().point};
    if (nodes.size() == 1)
        return points;
    // Four nodes make 4 segments when closed and 3 when open; the modulo below leads the closing
    // one back to node 0.
    const std::size_t segments = subpath.isClosed ? nodes.size() : nodes.size() - 1;
    for (std::size_t index = 0; index < segments; ++index) {
        const PathNode& from = nodes[index];
        const PathNode& to = nodes[(index + 1) % nodes.size()];
        if (!from.controlOut && !to.controlIn) {
            points.push_back(to.point);
            continue;
        }
        // A missing handle falls back on its own node, so a segment with a single handle is still
        // treated as a cubic.
        const Point c1 = from.controlOut.value_or(from.point);
        const Point c2 = to.controlIn.value_or(to.point);
        for (int k = 1; k <= 16; ++k)
            points.push_back(k == 16 ? to.point : cubicPoint(from.point, c1, c2, to.point, k / 16.0));
    }
    return points;
}

// Estimates how much ink the shapes lay down, as filled area plus stroke width times length.
// Overlaps between shapes, or between a fill and its own stroke, are counted twice.
double inkScore(const std::vector<ShapeSnapshot>& shapes)
{
    double score = 0;
    for (const auto& shape : shapes) {
        std::vector<std::vector<Point>> lines;
        for (const auto& subpath : shape.geometry.subpaths)
            lines.push_back(polyline(subpath));
        if (shape.hasFill) {
            double signedArea = 0;
            // Shoelace areas keep their sign until all subpaths are added, so a hole wound the
            // other way subtracts: a 10 by 10 square with a reversed 4 by 4 hole gives 100 - 16 =
            // 84. Wound the same way, the two add up to 116.
            for (const auto& line : lines) {
                if (line.size() < 3)
                    continue;
                double twice = 0;
                for (std::size_t index = 0; index < line.size(); ++index) {
                    const Point a = line[index];
                    // The modulo closes open subpaths for the fill; on a closed one the repeated
                    // last point only adds a zero term.
                    const Point b = line[(index + 1) % line.size()];
                    twice += a.x * b.y - b.x * a.y;
                }
                signedArea += twice / 2;
            }
            score += std::abs(signedArea);
        }
        // The width decides here, not `hasStroke`. Open subpaths stay open: a width of 2 along a
        // length of 30 adds 60.
        if (shape.strokeWidth) {
            double length = 0;
            for (const auto& line : lines) {
                for (std::size_t index = 1; index < line.size(); ++index)
                    length += distance(line[index - 1], line[index]);
            }
            score += *shape.strokeWidth * length;
        }
    }
    return score;
}

// Describes a shape without its coordinates: paint, the order and closedness of subpaths, and
// which handles each node has. Moving nodes leaves it unchanged; adding a node or dropping a
// handle does not.
TopologySignature signature(const PathGeometry& geometry, bool hasFill, bool hasStroke)
{
    TopologySignature result {hasFill, hasStroke, {}};
    for (const auto& subpath : geometry.subpaths) {
        TopologySignature::SubpathSignature entry {subpath.isClosed, {}};
        for (const auto& node : subpath.nodes)
            entry.handles.push_back(
                static_cast<std::uint8_t>((node.controlIn ? 2 : 0) + (node.controlOut ? 1 : 0)));
        result.subpaths.push_back(std::move(entry));
    }
    return result;
}

// The mean of the node positions, not the centre of the area: handles are ignored, and extra nodes
// along one side pull it that way. Without nodes it is the origin, which avoids dividing by zero.
Point centroid(const PathGeometry& geometry)
{
    double x = 0, y = 0;
    std::size_t count = 0;
    for (const auto& subpath : geometry.subpaths) {
        for (const auto& node : subpath.nodes) {
            x += node.point.x;
            y += node.point.y;
            ++count;
        }
    }
    if (count == 0)
        return {0, 0};
    return {x / static_cast<double>(count), y / static_cast<double>(count)};
}

std::optional<Correspondence> exactCorrespondence(
    const std::vector<ShapeSnapshot>& reference, const std::vector<ShapeSnapshot>& other)
{
    return bucketed<TopologySignature, std::hash<TopologySignature>>(reference, other, &signatureOf);
}

std::optional<Correspondence> coarseCorrespondence(
    const std::vector<ShapeSnapshot>& reference, const std::vector<ShapeSnapshot>& other)
{
    return bucketed<CoarseKey, CoarseKeyHash>(reference, other, &coarseKeyOf);
}

// Tries the strictest pairing first and loosens only when it fails. The size check makes any
// result a permutation, because bucketed on its own would leave surplus shapes of `other`
// unpaired.
std::optional<Correspondence> correspondence(
    const std::vector<ShapeSnapshot>& reference, const std::vector<ShapeSnapshot>& other)
{
    if (reference.size() != other.size())
        return std::nullopt;
    bool inOrder = true;
    // When the signatures already agree position by position, the order is kept even if centroids
    // would pair two alike shapes differently.
    for (std::size_t index = 0; index < reference.size() && inOrder; ++index)
        inOrder = signatureOf(reference[index]) == signatureOf(other[index]);
    if (inOrder) {
        Correspondence identity(reference.size());
        for (std::size_t index = 0; index < identity.size(); ++index)
            identity[index] = index;
        return identity;
    }
    // The exact pass is all or nothing: one shape with an extra node sends every shape to the
    // coarse pass.
    if (auto exact = exactCorrespondence(reference, other))
        return exact;
    return coarseCorrespondence(reference, other);
}

// Compares subpath count, node counts and closedness. Handles are left out, so a straight and a
// curved segment still match.
bool haveSameStructure(const PathGeometry& a, const PathGeometry& b)
{
    if (a.subpaths.size() != b.subpaths.size())
        return false;
    for (std::size_t index = 0; index < a.subpaths.size(); ++index) {
        if (a.subpaths[index].nodes.size() != b.subpaths[index].nodes.size()
            || a.subpaths[index].isClosed != b.subpaths[index].isClosed)
            return false;
    }
    return true;
}

// Keeps the reference's subpaths and nodes and takes only point and handles from `other`, a
// missing handle included. Callers check the structure first; if the counts differ, the unmatched
// nodes keep the reference's positions.
PathGeometry transplantPositions(const PathGeometry& reference, const PathGeometry& other)
{
    PathGeometry result = reference;
    for (std::size_t sub = 0; sub < result.subpaths.size() && sub < other.subpaths.size(); ++sub) {
        auto& nodes = result.subpaths[sub].nodes;
        const auto& from = other.subpaths[sub].nodes;
        for (std::size_t index = 0; index < nodes.size() && index < from.size(); ++index) {
            nodes[index].point = from[index].point;
            nodes[index].controlIn = from[index].controlIn;
            nodes[index].controlOut = from[index].controlOut;
        }
    }
    return result;
}

std::map<Weight, PathGeometry> geometriesByWeight(
    const std::vector<std::pair<Weight, PathGeometry>>& geometries, const PathGeometry& reference,
    Weight referenceWeight)
{
    std::map<Weight, PathGeometry> result;
    // If a weight is listed twice, the later entry replaces the earlier one.
    for (const auto& [weight, geometry] : geometries)
        result[weight] = weight == referenceWeight ? reference : transplantPositions(reference, geometry);
    return result;
}

// Gives one geometry per weight, all with the same structure, or none when the reference weight is
// not listed or alignment cannot bring the outlines together.
std::optional<std::map<Weight, PathGeometry>> compatibleGeometries(
    const std::vector<std::pair<Weight, PathGeometry>>& geometries, Weight referenceWeight)
{
    const auto referenceEntry
        = std::ranges::find_if(geometries, [&](const auto& entry) { return entry.first == referenceWeight; });
    if (referenceEntry == geometries.end())
        return std::nullopt;
    const PathGeometry& reference = referenceEntry->second;
    // Outlines that already match skip the alignment, so the reference keeps its own nodes
    // unchanged.
    if (std::ranges::all_of(
            geometries, [&](const auto& entry) { return haveSameStructure(entry.second, reference); }))
        return geometriesByWeight(geometries, reference, referenceWeight);

    std::vector<KQCanvasCore::Path> paths;
    for (const auto& entry : geometries) {
        paths.emplace_back(
            OrvaneCore::ShapeGeometry::path(entry.second).graphicsPath(OrvaneCore::CornerStyle::circular),
            KQCanvasCore::FillRule::nonZero);
    }
    const auto aligned = KQCanvasCore::PathAlignment::aligned(paths);
    if (!aligned || aligned->size() != geometries.size())
        return std::nullopt;
    std::vector<std::pair<Weight, PathGeometry>> alignedPairs;
    for (std::size_t index = 0; index < geometries.size(); ++index)
        alignedPairs.emplace_back(
            geometries[index].first, OrvaneCore::pathGeometryFromKQPath((*aligned)[index]));
    // Results are matched to weights by position, which is why the count is checked above. The
    // reference is replaced by its aligned form too, so its nodes may differ from those passed in.
    const auto alignedReference = static_cast<std::size_t>(referenceEntry - geometries.begin());
    const PathGeometry& newReference = alignedPairs[alignedReference].second;
    // Aligned outlines are compared again before use, since transplantPositions would otherwise
    // mix positions of two structures without failing.
    for (const auto& entry : alignedPairs) {
        if (!haveSameStructure(entry.second, newReference))
            return std::nullopt;
    }
    return geometriesByWeight(alignedPairs, newReference, referenceWeight);
}

// Blends node by node from `a` at t = 0 to `b` at t = 1. `t` is not clamped, so values outside
// that range extrapolate: 10 and 20 at 1.5 give 25. Nodes of `a` without a counterpart stay as
// they are.
PathGeometry interpolate(const PathGeometry& a, const PathGeometry& b, double t)
{
    auto mix = [t](Point p, Point q) { return Point {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t}; };
    auto mixControl
        = [&](const std::optional<Point>& p, const std::optional<Point>& q) -> std::optional<Point> {
        // A handle present on one side only is taken over whole, whatever `t` is, as there is
        // nothing to blend it with.
        if (p && q)
            return mix(*p, *q);
        if (p)
            return p;
        return q;
    };
    PathGeometry result = a;
    for (std::size_t sub = 0; sub < result.subpaths.size() && sub < b.subpaths.size(); ++sub) {
        auto& nodes = result.subpaths[sub].nodes;
        const auto& other = b.subpaths[sub].nodes;
        for (std::size_t index = 0; index < nodes.size() && index < other.size(); ++index) {
            const PathNode from = nodes[index];
            nodes[index].point = mix(from.point, other[index].point);
            nodes[index].controlIn = mixControl(from.controlIn, other[index].controlIn);
            nodes[index].controlOut = mixControl(from.controlOut, other[index].controlOut);
        }
    }
    return result;
}

// The largest distance between matching nodes or matching handles, so a node moved by (3, 4) gives
// 5. Infinity marks geometries that cannot be compared, which makes any test against a finite
// tolerance fail.
double maximumDeviation(const PathGeometry& a, const PathGeometry& b)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    if (!haveSameStructure(a, b))
        return infinity;
    double largest = 0;
    for (std::size_t sub = 0; sub < a.subpaths.size(); ++sub) {
        const auto& left = a.subpaths[sub].nodes;
        const auto& right = b.subpaths[sub].nodes;
        for (std::size_t index = 0; index < left.size(); ++index) {
            const PathNode& p = left[index];
            const PathNode& q = right[index];
            // haveSameStructure ignores handles, so their presence is compared here; the
            // dereferences of `q` below rely on it.
            if (p.controlIn.has_value() != q.controlIn.has_value()
                || p.controlOut.has_value() != q.controlOut.has_value())
                return infinity;
            largest = std::max(largest, distance(p.point, q.point));
            if (p.controlIn)
                largest = std::max(largest, distance(*p.controlIn, *q.controlIn));
            if (p.controlOut)
                largest = std::max(largest, distance(*p.controlOut, *q.controlOut));
        }
    }
    return largest;
}

} // namespace OrvaneAppKit::MultiWeightInference

using OrvaneAppKit::MultiWeightInference::ShapeSnapshot;
using OrvaneAppKit::MultiWeightInference::TopologySignature;

std::size_t std::hash<TopologySignature::SubpathSignature>::operator()(
    const TopologySignature::SubpathSignature& signature) const noexcept
{
    std::size_t seed = signature.isClosed ? 1 : 0;
    for (auto handle : signature.handles)
        platform::hashCombine(seed, handle);
    return seed;
}

std::size_t std::hash<TopologySignature>::operator()(const TopologySignature& signature) const noexcept
{
    // Fill and stroke take separate bits, so the four combinations start from different seeds, 0
    // to 3.
    std::size_t seed = (signature.hasFill ? 1 : 0) + (signature.hasStroke ? 2 : 0);
    for (const auto& subpath : signature.subpaths)
        platform::hashCombine(seed, std::hash<TopologySignature::SubpathSignature> {}(subpath));
    return seed;
}

std::size_t std::hash<ShapeSnapshot>::operator()(const ShapeSnapshot& snapshot) const noexcept
{
    std::size_t seed = std::hash<KQCanvasPaths::PathGeometry> {}(snapshot.geometry);
    platform::hashCombine(seed, (snapshot.hasFill ? 1 : 0) + (snapshot.hasStroke ? 2 : 0));
    // A missing width mixes in nothing, while a width of 0 is still mixed in.
    if (snapshot.strokeWidth)
        platform::hashCombineDouble(seed, *snapshot.strokeWidth);
    return seed;
}
