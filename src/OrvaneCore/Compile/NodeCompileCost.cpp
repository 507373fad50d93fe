#include "OrvaneCore/Compile/NodeCompileCost.h"

#include <algorithm>
#include <numeric>

namespace OrvaneCore {

namespace {

// Fitted loosely to cold compiles of icon documents: a filled outline costs next to nothing, a
// stroke's band and its uniting a millisecond or a few, and a knockout's moat grows with the
// square of the outline's size (its clips cross every band piece with every other).
constexpr double perFillNode = 2;
constexpr double strokeBase = 1500;
constexpr double perStrokeNode = 40;
constexpr double knockoutBase = 2500;
constexpr double perKnockoutNodeSquared = 2.5;
// A shape drawn from a simple frame (rectangle, ellipse, line) counts as this many nodes.
constexpr double frameNodes = 4;
// What a node costs whose content the snapshot does not hold (a proxy compiles another alternate).
constexpr double unknownContent = 1000;
// Clipping one piece of a clip's content to its mask.
constexpr double perClippedNode = 50;

// The size of the shape's outline in nodes.
double outlineNodes(const SnapshotShape& shape)
{
    const ShapeGeometry& geometry = shape.geometry;
    if (const auto* path = geometry.as<PathGeometry>()) {
        std::size_t nodes = 0;
        for (const auto& subpath : path->subpaths)
            nodes += subpath.nodes.size();
        return static_cast<double>(nodes);
    }
    if (const auto* polygon = geometry.as<ShapeGeometry::RegularPolygon>())
        return static_cast<double>(
            std::clamp<std::int64_t>(polygon->sides, 3, ShapeGeometry::maxPolygonSides));
    if (const auto* star = geometry.as<StarGeometry>())
        return 2.0 * std::clamp(star->points, 2, StarGeometry::maxPoints);
    if (geometry.kind() == ShapeGeometry::Kind::text) {
        const auto regular = shape.textOutlines.find(Weight::regular);
        const auto outline = regular != shape.textOutlines.end() ? regular : shape.textOutlines.begin();
        return outline != shape.textOutlines.end() ? static_cast<double>(outline->second.elementCount()) : 0;
    }
    return frameNodes;
}

// A unit inside a unit compiles as a plain container of the outer one.
double childrenCost(const std::vector<SnapshotNode>& children, const SnapshotUnit* unit,
    const std::optional<SnapshotUnit>& own)
{
    const SnapshotUnit* inForce = unit ? unit : own ? &*own : nullptr;
    double cost = 0;
    for (const SnapshotNode& child : children)
        cost += estimatedCompileCost(child, inForce);
    return cost;
}

} // namespace

double estimatedCompileCost(const SnapshotShape& shape, const SnapshotUnit* unit)
{
    const double nodes = outlineNodes(shape);
    double cost = perFillNode * nodes;
    const bool stroked = unit
        ? shape.hasStroke && unit->override.stroke && !unit->override.stroke->isNoneEverywhere()
        : !shape.stroke.paint.isNoneEverywhere();
    if (stroked)
        cost += strokeBase + perStrokeNode * nodes;
    if (unit ? unit->knockout.enabled : shape.knockout.enabled)
        cost += knockoutBase + perKnockoutNodeSquared * nodes * nodes;
    return cost;
}

double estimatedCompileCost(const SnapshotNode& node, const SnapshotUnit* unit)
{
    switch (node.kind()) {
    case SnapshotNode::Kind::shape:
        return estimatedCompileCost(*node.as<SnapshotShape>(), unit);
    case SnapshotNode::Kind::group: {
        const SnapshotGroup& group = *node.as<SnapshotGroup>();
        return childrenCost(group.children, unit, group.unit);
    }
    case SnapshotNode::Kind::clip: {
        const SnapshotClip& clip = *node.as<SnapshotClip>();
        return childrenCost(clip.content, unit, clip.unit)
            + perClippedNode * static_cast<double>(clip.content.size());
    }
    case SnapshotNode::Kind::adornment: {
        const auto& definition = node.as<SnapshotAdornment>()->definition;
        return definition ? childrenCost(definition->children, unit, definition->unit) : 0;
    }
    case SnapshotNode::Kind::slash: {
        const auto& shape = node.as<SnapshotSlash>()->shape;
        return shape ? estimatedCompileCost(*shape, unit) : 0;
    }
    case SnapshotNode::Kind::proxy:
        break;
    }
    return unknownContent;
}

std::vector<std::size_t> costliestFirst(const std::vector<SnapshotNode>& nodes, const SnapshotUnit* unit)
{
    std::vector<double> costs(nodes.size());
    std::ranges::transform(
        nodes, costs.begin(), [unit](const SnapshotNode& node) { return estimatedCompileCost(node, unit); });
    std::vector<std::size_t> order(nodes.size());
    std::iota(order.begin(), order.end(), std::size_t {0});
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) { return costs[a] > costs[b]; });
    return order;
}

} // namespace OrvaneCore
