// Node edits at one weight carried to the others: pure moves as per-node displacements, structural
// edits as the live structure with each weight's own positions.

#include "OrvaneCore/Shape/ShapeModelPathWeights.h"

#include "OrvaneCore/Geometry/ShapeGeometryJSONForm.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelAspectWeights.h"
#include "OrvaneCore/Values/JSONForm.h"
#include "OrvaneCore/Values/ValueJSON.h"
#include "platform/graphics/Finite.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>

namespace OrvaneCore {

namespace {

using KQCanvasPaths::NodeIDSet;
using KQCanvasPaths::PathNode;
using KQCanvasPaths::PathSubpath;
using platform::Point;
using platform::UUID;

// How far a node's point and its two handles moved between a stored and a live geometry. A handle
// that is not present on both sides moves with its node.
struct NodeOffset {
    Point point;
    Point controlIn;
    Point controlOut;
};

using NodeIndex = std::unordered_map<UUID, PathNode>;
using OffsetMap = std::unordered_map<UUID, NodeOffset>;

// Over all subpaths in order; a repeated identifier keeps its later node.
NodeIndex nodesByID(const PathGeometry& path)
{
    // The index holds copies of the nodes, so it does not depend on the path it was built from.
    NodeIndex index;
    for (const PathSubpath& subpath : path.subpaths) {
        for (const PathNode& node : subpath.nodes)
            index.insert_or_assign(node.id, node);
    }
    return index;
}

// Order counts as well as membership: nodes A, B, C against B, C, A do not match, and neither does
// a subpath that was opened or closed. Positions and handles are not looked at here.
bool subpathsShareStructure(const PathSubpath& a, const PathSubpath& b)
{
    if (!(a.id == b.id) || a.isClosed != b.isClosed || a.nodes.size() != b.nodes.size())
        return false;
    for (std::size_t i = 0; i < a.nodes.size(); ++i) {
        if (!(a.nodes[i].id == b.nodes[i].id))
            return false;
    }
    return true;
}

// Present only when the live geometry is the stored one with nodes and handles moved and nothing
// else changed: same subpaths and node identifiers, the same handles present, the same handle
// modes and corner radii. A minimum inner radius may change without spoiling a pure move.
std::optional<OffsetMap> nodeOffsets(const ShapeGeometry& stored, const ShapeGeometry& live)
{
    const auto* from = stored.as<PathGeometry>();
    const auto* to = live.as<PathGeometry>();
    if (!from || !to || from->subpaths.size() != to->subpaths.size())
        return std::nullopt;
    // Subpaths are compared by position, so reordering them makes the edit structural.
    for (std::size_t i = 0; i < from->subpaths.size(); ++i) {
        if (!subpathsShareStructure(from->subpaths[i], to->subpaths[i]))
            return std::nullopt;
    }
    const NodeIndex storedNodes = nodesByID(*from);
    const NodeIndex liveNodes = nodesByID(*to);
    if (storedNodes.size() != liveNodes.size())
        return std::nullopt;
    OffsetMap offsets;
    for (const auto& [id, old] : storedNodes) {
        const auto found = liveNodes.find(id);
        if (found == liveNodes.end())
            return std::nullopt;
        const PathNode& moved = found->second;
        // A gained or lost handle, a new handle mode or a new radius cannot be expressed as a
        // displacement, so it sends the whole edit down the structural route.
        if (old.controlIn.has_value() != moved.controlIn.has_value()
            || old.controlOut.has_value() != moved.controlOut.has_value()
            || old.handleMode != moved.handleMode || !(old.cornerRadius == moved.cornerRadius))
            return std::nullopt;
        // For a node moved from (10, 10) to (12, 10) whose incoming handle went from (8, 10) to
        // (9, 10), the point offset is (2, 0) and the handle offset (1, 0). If it has no outgoing
        // handle, that offset is (2, 0), so a weight that does have one sees it follow the node.
        const Point point = moved.point - old.point;
        offsets[id] = NodeOffset {point, old.controlIn ? *moved.controlIn - *old.controlIn : point,
            old.controlOut ? *moved.controlOut - *old.controlOut : point};
    }
    return offsets;
}

// Offsets are added to the weight's own positions. A node without an entry stays where it is, and
// a handle the weight lacks is not created.
ShapeGeometry applyingNodeOffsets(const OffsetMap& offsets, const ShapeGeometry& geometry)
{
    if (!geometry.as<PathGeometry>())
        return geometry;
    ShapeGeometry result = geometry;
    for (PathSubpath& subpath : result.as<PathGeometry>()->subpaths) {
        for (PathNode& node : subpath.nodes) {
            const auto found = offsets.find(node.id);
            if (found == offsets.end())
                continue;
            const NodeOffset& offset = found->second;
            node.point = node.point + offset.point;
            if (node.controlIn)
                node.controlIn = *node.controlIn + offset.controlIn;
            if (node.controlOut)
                node.controlOut = *node.controlOut + offset.controlOut;
        }
    }
    return result;
}

// One handle of a live node carried onto the weight's node `onto` (see carriedPath).
std::optional<Point> carriedHandle(const std::optional<Point>& live, Point livePoint,
    const std::optional<Point>& onto, const std::optional<Point>& current, Point resultPoint,
    bool carryOffsets)
{
    // Presence follows the live node, so a handle deleted there disappears from this weight too.
    if (!live)
        return std::nullopt;
    // The weight has no such handle yet, so it gets the live one's offset from its node. With the
    // live node at (10, 0), its handle at (14, 0) and the result node at (20, 5), the handle lands
    // at (24, 5).
    if (!onto)
        return *live - livePoint + resultPoint;
    // The weight's own handle moves as far as the live one did. Without a stored handle at the
    // current weight there is no distance to measure, and the weight's handle stays put.
    if (carryOffsets && current)
        return *onto + (*live - *current);
    return onto;
}

// The live path's structure (subpaths, order, closedness, node identifiers, handle modes and
// minimums) with the positions of the weight's path `onto`; with carryOffsets each node also moves
// as far as it moved at the current weight. A node the weight lacks keeps its live offset from the
// nearest neighbour the weight has (the preceding one tried first), or its live position when none.
PathGeometry carriedPath(const PathGeometry& live, const PathGeometry& onto, const PathGeometry& current,
    bool carryOffsets, bool keepCornerRadii)
{
    const NodeIndex existing = nodesByID(onto);
    const NodeIndex currentNodes = nodesByID(current);
    // Whatever the loop does not overwrite, such as handle modes, therefore keeps its live value.
    PathGeometry result = live;
    for (std::size_t sub = 0; sub < live.subpaths.size(); ++sub) {
        const std::vector<PathNode>& nodes = live.subpaths[sub].nodes;
        // The count and indices are signed so that j - k can fall below 0 and be rejected; an
        // unsigned index would wrap round to a huge value.
        const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(nodes.size());
        for (std::ptrdiff_t j = 0; j < count; ++j) {
            const PathNode& liveNode = nodes[static_cast<std::size_t>(j)];
            PathNode& out = result.subpaths[sub].nodes[static_cast<std::size_t>(j)];
            if (const auto found = existing.find(liveNode.id); found != existing.end()) {
                const PathNode& target = found->second;
                const auto currentFound = currentNodes.find(liveNode.id);
                const PathNode* currentNode
                    = currentFound == currentNodes.end() ? nullptr : &currentFound->second;
                // With carryOffsets, a node stored at x 10 and now live at 15 moves this weight's
                // node from 30 to 35. Without it, or when the current weight had no such node, the
                // displacement is zero and the node keeps the weight's position.
                const Point displacement
                    = carryOffsets && currentNode ? liveNode.point - currentNode->point : Point {0, 0};
                // This must be set before the handles, because carriedHandle may place a new
                // handle relative to it.
                out.point = target.point + displacement;
                const bool carry = carryOffsets && currentNode;
                out.controlIn = carriedHandle(liveNode.controlIn, liveNode.point, target.controlIn,
                    currentNode ? currentNode->controlIn : std::nullopt, out.point, carry);
                out.controlOut = carriedHandle(liveNode.controlOut, liveNode.point, target.controlOut,
                    currentNode ? currentNode->controlOut : std::nullopt, out.point, carry);
                out.cornerRadius = keepCornerRadii ? target.cornerRadius : liveNode.cornerRadius;
                continue;
            }
            const PathNode* anchor = nullptr;
            // The search widens one step at a time within the subpath and does not wrap round,
            // even when it is closed. For node 1 of 4 it tries 0, then 2, then 3.
            for (std::ptrdiff_t k = 1; k < std::max<std::ptrdiff_t>(count, 2) && !anchor; ++k) {
                for (const std::ptrdiff_t tried : {j - k, j + k}) {
                    if (tried < 0 || tried >= count)
                        continue;
                    const PathNode& neighbour = nodes[static_cast<std::size_t>(tried)];
                    // The neighbour is a live node, but it can serve as an anchor only if this
                    // weight has a position for it.
                    if (existing.contains(neighbour.id)) {
                        anchor = &neighbour;
                        break;
                    }
                }
            }
            // The result began as a copy of the live path, so skipping leaves the node, its
            // handles and its radius as they are live. A newly drawn subpath thus starts out alike
            // in each weight that lacks its nodes.
            if (!anchor)
                continue;
            // The live distance from the anchor is laid off from the anchor's position in `onto`:
            // a node at (12, 0) beside an anchor at (10, 0) lands at (32, 5) when the weight has
            // that anchor at (30, 5).
            out.point = liveNode.point - anchor->point + existing.at(anchor->id).point;
            if (liveNode.controlIn)
                out.controlIn = *liveNode.controlIn - liveNode.point + out.point;
            if (liveNode.controlOut)
                out.controlOut = *liveNode.controlOut - liveNode.point + out.point;
        }
    }
    return result;
}

// Structure always reaches every weight: with overrides present each keeps its own positions (and,
// unlinked, its own corner radii); without them the live geometry becomes the only one.
void applyStructuralPathEdit(ShapeModel& shape, const ShapeGeometry& live, Weight currentWeight)
{
    // This copy is taken before any write because the lambda below still reads its path while the
    // weights are being replaced.
    const ShapeGeometry currentGeometry = shape.geometry(currentWeight);
    const auto* livePath = live.as<PathGeometry>();
    const auto* currentPath = currentGeometry.as<PathGeometry>();
    // Nodes can be matched only between paths, so a change to or from another kind of geometry
    // also replaces all weights with the live one.
    if (!shape.hasPerWeightGeometry() || !livePath || !currentPath) {
        shape.setGeometryCollapsingWeights(live);
        return;
    }
    const bool linked = shape.linkGeometryAcrossWeights();
    shape.applyToAllWeights([&](const ShapeGeometry& geometry, Weight weight) {
        if (weight == currentWeight)
            return live;
        // Linked, the weight takes the displacements and the live corner radii; unlinked, it keeps
        // its own positions and radii and gains only the new structure.
        if (const auto* path = geometry.as<PathGeometry>())
            return ShapeGeometry::path(carriedPath(*livePath, *path, *currentPath, linked, !linked));
        return live;
    });
    // Reading the weight back shows whether it really ended at `live`; if not, it is stored
    // explicitly below.
    if (currentWeight == Weight::regular || shape.geometry(currentWeight) == live)
        return;
    // The current weight had no override and followed the carried Regular geometry.
    storeGeometry(shape, live, currentWeight);
}

// The identifiers name subpaths, not nodes. Mirroring turns a clockwise subpath anticlockwise, and
// reversing it afterwards restores the direction it had.
ShapeGeometry transformingSubpaths(const NodeIDSet& ids, const ShapeGeometry& geometry,
    const platform::AffineTransform& transform, bool reversing)
{
    if (!geometry.as<PathGeometry>())
        return geometry;
    ShapeGeometry result = geometry;
    for (PathSubpath& subpath : result.as<PathGeometry>()->subpaths) {
        if (!ids.contains(subpath.id))
            continue;
        for (PathNode& node : subpath.nodes)
            node = node.applying(transform);
        if (reversing)
            subpath = subpath.reversed();
    }
    return result;
}

using NodeAdjustment = std::function<PathNode(const PathNode& node, const PathNode& reference)>;

// The shared walk behind both resets: each selected node is adjusted against the node with the
// same identifier at `toCurrent`. A node that `toCurrent` lacks is left alone, and nothing happens
// when its geometry is not a path.
void resetPathNodes(ShapeModel& shape, const NodeIDSet& ids, Weight toCurrent, const NodeAdjustment& adjust)
{
    const ShapeGeometry current = shape.geometry(toCurrent);
    const auto* currentPath = current.as<PathGeometry>();
    if (!currentPath)
        return;
    // The reference is taken before the weights are rewritten, so each is adjusted against the
    // same positions, whatever order they are visited in.
    const NodeIndex reference = nodesByID(*currentPath);
    shape.applyToAllWeights([&](const ShapeGeometry& geometry, Weight) {
        if (!geometry.as<PathGeometry>())
            return geometry;
        ShapeGeometry result = geometry;
        for (PathSubpath& subpath : result.as<PathGeometry>()->subpaths) {
            for (PathNode& node : subpath.nodes) {
                if (!ids.contains(node.id))
                    continue;
                if (const auto found = reference.find(node.id); found != reference.end())
                    node = adjust(node, found->second);
            }
        }
        return result;
    });
}

} // namespace

ShapeGeometry displayedPathGeometry(
    const ShapeModel& shape, Weight displayed, const ShapeGeometry& live, Weight currentWeight)
{
    const ShapeGeometry shown = shape.geometry(displayed);
    if (!shape.linkGeometryAcrossWeights())
        return shown;
    const ShapeGeometry current = shape.geometry(currentWeight);
    // The choice is made in the same order as in applyPathEdit: displacements for a pure move,
    // otherwise the live structure carried onto the shown weight.
    if (const auto offsets = nodeOffsets(current, live))
        return applyingNodeOffsets(*offsets, shown);
    const auto* livePath = live.as<PathGeometry>();
    const auto* currentPath = current.as<PathGeometry>();
    const auto* shownPath = shown.as<PathGeometry>();
    // The unlinked case has already returned, so displacements are carried and the live corner
    // radii are used.
    if (livePath && currentPath && shownPath)
        return ShapeGeometry::path(carriedPath(*livePath, *shownPath, *currentPath, true, false));
    return live;
}

void applyPathEdit(ShapeModel& shape, const ShapeGeometry& live, Weight currentWeight)
{
    // This is checked first because a linked edit would otherwise spread a non-finite displacement
    // to the other weights.
    if (!hasJSONForm(live))
        return;
    // The edit is measured against the geometry still stored, so this has to come before any write
    // to the shape.
    const auto offsets = nodeOffsets(shape.geometry(currentWeight), live);
    if (!offsets) {
        applyStructuralPathEdit(shape, live, currentWeight);
        return;
    }
    if (shape.linkGeometryAcrossWeights()) {
        // Every weight moves each node by the same displacement from its own position.
        shape.editGeometryPerWeight(currentWeight,
            [&offsets](const ShapeGeometry& geometry) { return applyingNodeOffsets(*offsets, geometry); });
        return;
    }
    // A pure move leaves the structure as it was, so the other weights can stay untouched and
    // still match node for node.
    shape.setGeometry(live, currentWeight);
}

void transformSubpaths(ShapeModel& shape, const NodeIDSet& subpaths,
    const platform::AffineTransform& transform, Weight currentWeight)
{
    if (subpaths.empty() || !isFinite(transform))
        return;
    // True when the determinant is negative. A horizontal flip (a = -1, d = 1, b = c = 0) gives 0
    // > -1, a reflection; a quarter turn (a = d = 0, b = 1, c = -1) gives -1 > 0, which is not.
    const bool reflection = transform.b * transform.c > transform.a * transform.d;
    // A linked edit mirrors the weights alike, so their directions still agree and no reversal is
    // needed.
    const bool unlinked = !shape.linkGeometryAcrossWeights();
    if (reflection && unlinked && currentWeight == Weight::regular) {
        // Storing the untouched overrides again makes them follow Regular's reversed subpaths.
        shape.applyToAllWeights([&](const ShapeGeometry& geometry, Weight weight) {
            return weight == Weight::regular ? transformingSubpaths(subpaths, geometry, transform, true)
                                             : geometry;
        });
        return;
    }
    // Reversing can be true here only for an unlinked edit at a weight other than Regular, where
    // mirroring alone would leave the subpath running against Regular's.
    shape.editGeometryPerWeight(
        currentWeight, [&, reversing = reflection && unlinked](const ShapeGeometry& geometry) {
            return transformingSubpaths(subpaths, geometry, transform, reversing);
        });
}

std::optional<PathNode> pathNode(const ShapeModel& shape, const UUID& node, Weight weight)
{
    // The geometry is a local copy, so the node is returned by value; a pointer into it would
    // dangle.
    const ShapeGeometry geometry = shape.geometry(weight);
    const auto* path = geometry.as<PathGeometry>();
    if (!path)
        return std::nullopt;
    const auto located = path->locate(node);
    if (!located)
        return std::nullopt;
    return path->subpaths[static_cast<std::size_t>(located->sub)]
        .nodes[static_cast<std::size_t>(located->node)];
}

void editPathGeometryOnly(ShapeModel& shape, Weight weight, const std::function<void(PathGeometry&)>& edit)
{
    const ShapeGeometry geometry = shape.geometry(weight);
    const auto* path = geometry.as<PathGeometry>();
    if (!path)
        return;
    // The callback works on a copy, so the shape is unchanged until the store below, even if the
    // callback throws.
    PathGeometry edited = *path;
    edit(edited);
    storeGeometry(shape, ShapeGeometry::path(std::move(edited)), weight);
}

void resetPathNodePositionsAcrossWeights(ShapeModel& shape, const NodeIDSet& nodes, Weight toCurrent)
{
    resetPathNodes(shape, nodes, toCurrent, [](const PathNode& node, const PathNode& reference) {
        // A node at (30, 5) whose reference is at (10, 0) moves by (-20, -5). Applying this as a
        // translation takes the handles along, so their offsets from the node stay as they were.
        const Point move = reference.point - node.point;
        return node.applying(platform::AffineTransform::translation(move.x, move.y));
    });
}

void resetPathNodeHandlesAcrossWeights(ShapeModel& shape, const NodeIDSet& nodes, Weight toCurrent)
{
    resetPathNodes(shape, nodes, toCurrent, [](const PathNode& node, const PathNode& reference) {
        PathNode result = node;
        // The shift runs from the reference to this node, the reverse of the position reset. With
        // the reference at (10, 0), its handle at (14, 0) and this node at (30, 5), the shift is
        // (20, 5) and the handle lands at (34, 5).
        const Point shift = node.point - reference.point;
        // A handle the reference lacks is removed here. Position, handle mode and corner radius
        // remain the node's own.
        result.controlIn
            = reference.controlIn ? std::optional<Point>(*reference.controlIn + shift) : std::nullopt;
        result.controlOut
            = reference.controlOut ? std::optional<Point>(*reference.controlOut + shift) : std::nullopt;
        return result;
    });
}

} // namespace OrvaneCore
