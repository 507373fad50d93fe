/*
 * Walks the nodes of a snapshot's alternates to count shape placements and to gather shape ids.
 * The two walks treat proxies differently: counting follows a proxy into its target each time it
 * is placed, while gathering skips proxies because it goes through every alternate of the snapshot
 * by itself. Neither changes the snapshot, and the state of a walk lives in its arguments.
 */
#include "OrvaneCore/Compile/SnapshotTraversal.h"

#include <span>

namespace OrvaneCore {

namespace {

using Visited = std::unordered_set<KQFile::ModelID>;

// Declared ahead because the overloads call one another: an alternate goes through its layers, a
// list through its nodes, and a proxy node leads back to an alternate.
std::int64_t countShapes(
    const SnapshotAlternate& alternate, const CompileSnapshot& snapshot, const Visited& visited);

std::int64_t countShapes(std::span<const SnapshotNode> nodes, const SnapshotAlternate& alternate,
    const CompileSnapshot& snapshot, const Visited& visited);

std::int64_t countShapes(const SnapshotNode& node, const SnapshotAlternate& alternate,
    const CompileSnapshot& snapshot, const Visited& visited)
{
    switch (node.kind()) {
    case SnapshotNode::Kind::shape:
    // A slash counts as one even when it holds no shape, whereas collectShapeIDs adds an id only
    // when the shape is there.
    case SnapshotNode::Kind::slash:
        return 1;
    case SnapshotNode::Kind::group:
        return countShapes(node.as<SnapshotGroup>()->children, alternate, snapshot, visited);
    case SnapshotNode::Kind::clip:
        return countShapes(node.as<SnapshotClip>()->content, alternate, snapshot, visited);
    case SnapshotNode::Kind::adornment: {
        const SnapshotAdornment* adornment = node.as<SnapshotAdornment>();
        return adornment->definition
            ? countShapes(adornment->definition->children, alternate, snapshot, visited)
            : 0;
    }
    case SnapshotNode::Kind::proxy: {
        const SnapshotProxy* proxy = node.as<SnapshotProxy>();
        if (!proxy->targetID)
            return 0;
        const auto found = snapshot.alternates.find(*proxy->targetID);
        if (found == snapshot.alternates.end() || !found->second)
            return 0;
        const SnapshotAlternate& target = *found->second;
        // The visited set holds only the alternates further up the chain, so the one being walked
        // has to be compared separately.
        if (target.id == alternate.id || visited.contains(target.id))
            return 0;
        // Each proxy extends its own copy, so only its own chain blocks it. Two proxies side by
        // side to a target of 3 shapes count 6, while a proxy in that target leading back here
        // adds 0.
        Visited below = visited;
        below.insert(alternate.id);
        return countShapes(target, snapshot, below);
    }
    }
    return 0;
}

std::int64_t countShapes(std::span<const SnapshotNode> nodes, const SnapshotAlternate& alternate,
    const CompileSnapshot& snapshot, const Visited& visited)
{
    std::int64_t count = 0;
    for (const SnapshotNode& node : nodes)
        count += countShapes(node, alternate, snapshot, visited);
    return count;
}

std::int64_t countShapes(
    const SnapshotAlternate& alternate, const CompileSnapshot& snapshot, const Visited& visited)
{
    std::int64_t count = 0;
    for (const auto& layer : alternate.layers) {
        if (layer)
            count += countShapes(layer->children, alternate, snapshot, visited);
    }
    return count;
}

void collectShapeIDs(std::span<const SnapshotNode> nodes, std::unordered_set<KQFile::ModelID>& into)
{
    for (const SnapshotNode& node : nodes) {
        switch (node.kind()) {
        case SnapshotNode::Kind::shape:
            into.insert(node.as<SnapshotShape>()->id);
            break;
        case SnapshotNode::Kind::slash:
            if (const auto& shape = node.as<SnapshotSlash>()->shape)
                into.insert(shape->id);
            break;
        case SnapshotNode::Kind::group:
            collectShapeIDs(node.as<SnapshotGroup>()->children, into);
            break;
        case SnapshotNode::Kind::clip:
            collectShapeIDs(node.as<SnapshotClip>()->content, into);
            break;
        case SnapshotNode::Kind::adornment:
            if (const auto& definition = node.as<SnapshotAdornment>()->definition)
                collectShapeIDs(definition->children, into);
            break;
        case SnapshotNode::Kind::proxy:
            // The placed alternate is in the snapshot's alternates and is collected there.
            break;
        }
    }
}

} // namespace

std::int64_t shapeCount(const CompileSnapshot& snapshot)
{
    if (!snapshot.alternate)
        return 0;
    return countShapes(*snapshot.alternate, snapshot, {});
}

std::unordered_set<KQFile::ModelID> shapeIDs(const CompileSnapshot& snapshot)
{
    std::unordered_set<KQFile::ModelID> ids;
    for (const auto& [id, alternate] : snapshot.alternates) {
        if (!alternate)
            continue;
        // The walk starts from every alternate, so one that no proxy places still contributes its
        // ids; the set absorbs ids met more than once.
        for (const auto& layer : alternate->layers) {
            if (layer)
                collectShapeIDs(layer->children, ids);
        }
    }
    return ids;
}

} // namespace OrvaneCore
