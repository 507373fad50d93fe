// The outline the layers palette shows for the shown alternate, without a model of its own: the
// children and parent of every row in display order (front first), the stable nodes of clip slots
// and subpaths, which rows may be selected together, and writing a display order back as z-orders.
// One per open document; the node caches live as long as it does.
#pragma once

#include "KQFile/ModelCollectionChange.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/PaletteNode.h"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace OrvaneAppKit {

// The rows that may be selected together.
struct PaletteSelectionScope {
    enum class Kind { container, proxy, path, root };
    Kind kind = Kind::root;
    // The group, clip mask or slot holding the rows; the proxy of source-layer rows; the shape of
    // subpath rows.
    std::optional<KQFile::ModelID> id;

    static PaletteSelectionScope container(KQFile::ModelID id) { return {Kind::container, std::move(id)}; }
    static PaletteSelectionScope proxy(KQFile::ModelID id) { return {Kind::proxy, std::move(id)}; }
    static PaletteSelectionScope path(KQFile::ModelID id) { return {Kind::path, std::move(id)}; }
    static PaletteSelectionScope root() { return {}; }
    friend bool operator==(const PaletteSelectionScope&, const PaletteSelectionScope&) = default;
};

class LayersPaletteTree {
public:
    explicit LayersPaletteTree(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    // Without a node, the layers of the shown alternate.
    std::vector<PaletteNode> paletteChildren(const std::optional<PaletteNode>& node) const;
    std::optional<PaletteNode> paletteParent(const PaletteNode& node) const;
    static std::optional<KQFile::ModelID> paletteNodeID(const PaletteNode& node);

    // The same node object every time for one slot.
    std::shared_ptr<ClipSlotPaletteNode> clipSlotPaletteNode(
        const std::shared_ptr<OrvaneCore::ClipMaskModel>& clip, KQCanvasCore::ClipRole role) const;
    // Last subpath first; remembers which subpaths were listed.
    std::vector<std::shared_ptr<SubpathPaletteNode>> subpathPaletteNodes(
        const std::shared_ptr<OrvaneCore::ShapeModel>& shape) const;
    std::shared_ptr<SubpathPaletteNode> subpathPaletteNode(std::size_t index, const platform::UUID& subpathID,
        const std::shared_ptr<OrvaneCore::ShapeModel>& shape) const;
    // Whether a listed shape's subpaths are no longer the ones listed, in that order.
    bool subpathNodesChanged(const KQFile::ModelCollectionChange<OrvaneCore::ShapeModel>& change) const;
    // Whether the shape's children would be these subpath nodes, in this order, were they listed
    // now: the nodes kept for the shape's subpaths, pointing at it, with their ordinals. Touches no
    // node.
    bool subpathNodesStay(
        const OrvaneCore::ShapeModel& shape, const std::vector<const SubpathPaletteNode*>& listed) const;
    // Whether the shape's subpaths are these, last first, as its rows list them: with the nodes
    // listed for them still the kept ones, pointing at the shape, this says the rows stay while
    // reading only the shape's geometry.
    static bool listsSubpaths(
        const OrvaneCore::ShapeModel& shape, const std::vector<platform::UUID>& lastFirst);

    // Whether a shape changed under the key keeps its row where it is, among the same rows: the
    // row's place reads the shape's parent, its clip mask and slot there, and its z-order; any
    // other key changes at most what the shape's own row and the rows under it show.
    static bool keepsShapeRowInPlace(std::string_view key);
    // Whether a shape changed under the key may list other rows under its own: its subpaths
    // come from its geometry.
    static bool mayChangeShapeChildren(std::string_view key);

    // Front first: the front node gets the largest z-order. Rows without a model object keep their
    // place; nodes not listed keep their z-order. Opens no change group.
    static void applyPaletteOrder(const std::vector<PaletteNode>& nodes);

    std::optional<PaletteSelectionScope> paletteSelectionScope(const PaletteNode& node) const;
    bool inSameSelectionScope(const PaletteNode& a, const PaletteNode& b) const;
    bool isActiveLayer(const PaletteNode& node) const;
    static bool isInLockedOrHiddenLayer(const std::optional<PaletteNode>& node);

private:
    std::vector<PaletteNode> containerChildren(const KQFile::CollectableModelObject& container) const;
    std::vector<PaletteNode> slotChildren(const ClipSlotPaletteNode& slot) const;

    OrvaneViewModel& m_viewModel;
    mutable std::unordered_map<platform::UUID, std::shared_ptr<SubpathPaletteNode>> m_subpathNodes;
    mutable std::unordered_map<platform::UUID, std::shared_ptr<ClipSlotPaletteNode>> m_slotNodes;
    mutable std::unordered_map<KQFile::ModelID, std::vector<platform::UUID>> m_listedSubpaths;
};

} // namespace OrvaneAppKit
