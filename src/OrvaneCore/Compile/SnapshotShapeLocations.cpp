/*
 * Finds each shape's place in the node trees of an alternate's layers, and builds a new alternate
 * with the node at one such place swapped. The walk writes a layer index and a path of child
 * indexes, and the rebuild reads the same path back from its first index to its last. A location
 * therefore fits only an alternate whose containers are arranged as they were when it was
 * recorded.
 */
#include "OrvaneCore/Compile/SnapshotShapeLocations.h"

#include <utility>

namespace OrvaneCore {

namespace {

// Records the shapes of the nodes under the path; false when a node cannot be located alone.
bool locateNodes(const std::vector<SnapshotNode>& nodes, std::uint32_t layer,
    std::vector<std::uint32_t>& path, SnapshotShapeLocations& into)
{
    for (std::uint32_t index = 0; index < nodes.size(); ++index) {
        const SnapshotNode& node = nodes[index];
        // One vector serves the whole walk: it is extended before descending and shortened after,
        // and each recorded Location takes its own copy.
        path.push_back(index);
        bool located = true;
        // try_emplace leaves an existing entry alone and reports false, so a second node with the
        // same shape id fails the whole walk.
        if (const auto* shape = node.as<SnapshotShape>())
            located
                = into.shapes.try_emplace(shape->id, SnapshotShapeLocations::Location {layer, path}).second;
        else if (const auto* group = node.as<SnapshotGroup>())
            located = locateNodes(group->children, layer, path, into);
        else if (const auto* clip = node.as<SnapshotClip>())
            located = locateNodes(clip->content, layer, path, into);
        else
            located = false;
        path.pop_back();
        if (!located)
            return false;
    }
    return true;
}

// The nodes with the one at path[depth] replaced, its own containers copied on the way down.
std::vector<SnapshotNode> replacedNodes(const std::vector<SnapshotNode>& nodes,
    const std::vector<std::uint32_t>& path, std::size_t depth,
    const std::shared_ptr<const SnapshotShape>& shape)
{
    std::vector<SnapshotNode> result = nodes;
    SnapshotNode& replaced = result.at(path.at(depth));
    // The last index names the shape itself. With path {2, 0}, depth 0 copies the container at
    // child 2 and depth 1 replaces its child 0. An index past the end throws from at().
    if (depth + 1 == path.size()) {
        replaced = SnapshotNode {shape};
    } else if (const auto* group = replaced.as<SnapshotGroup>()) {
        SnapshotGroup copy = *group;
        copy.children = replacedNodes(group->children, path, depth + 1, shape);
        replaced = SnapshotNode {std::make_shared<const SnapshotGroup>(std::move(copy))};
    } else if (const auto* clip = replaced.as<SnapshotClip>()) {
        SnapshotClip copy = *clip;
        copy.content = replacedNodes(clip->content, path, depth + 1, shape);
        replaced = SnapshotNode {std::make_shared<const SnapshotClip>(std::move(copy))};
    }
    return result;
}

} // namespace

std::optional<SnapshotShapeLocations> SnapshotShapeLocations::of(const SnapshotAlternate& alternate)
{
    SnapshotShapeLocations locations;
    std::vector<std::uint32_t> path;
    for (std::uint32_t layer = 0; layer < alternate.layers.size(); ++layer) {
        if (!locateNodes(alternate.layers[layer]->children, layer, path, locations))
            return std::nullopt;
    }
    return locations;
}

std::shared_ptr<const SnapshotAlternate> SnapshotShapeLocations::replacing(
    const SnapshotAlternate& alternate, const Location& location, std::shared_ptr<const SnapshotShape> shape)
{
    SnapshotAlternate copy = alternate;
    // A reference into the copy's own list, so assigning to it below redirects the copy and leaves
    // the given alternate as it was.
    auto& layer = copy.layers.at(location.layer);
    SnapshotLayer replaced = *layer;
    replaced.children = replacedNodes(layer->children, location.path, 0, shape);
    layer = std::make_shared<const SnapshotLayer>(std::move(replaced));
    return std::make_shared<const SnapshotAlternate>(std::move(copy));
}

} // namespace OrvaneCore
