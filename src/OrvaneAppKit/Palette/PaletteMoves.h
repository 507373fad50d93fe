// Changing the stacking order and the container of objects through the layers palette: re-stacking
// rows in front of or behind anchor rows, whether a row may be dropped into a layer, group, clip
// mask or clip slot, and moving rows there as one "Reorder" step, each object keeping its place on
// the canvas. Only the moved objects get new z-orders; the rows around them keep theirs.
#pragma once

#include "OrvaneAppKit/Palette/LayersPaletteTree.h"

namespace OrvaneAppKit {

class PaletteMoves {
public:
    PaletteMoves(OrvaneViewModel& viewModel, LayersPaletteTree& tree)
        : m_viewModel(viewModel)
        , m_tree(tree)
    {
    }

    // A clip member's slot, else the group, else the layer of shapes, groups, clip masks, images and
    // proxies; none for the rest.
    std::optional<PaletteNode> reorderParent(const PaletteNode& node) const;
    // Within the first node's parent only; opens no change group and posts nothing.
    void reorderPaletteNodes(
        const std::vector<PaletteNode>& nodes, bool inFront, const std::vector<PaletteNode>& anchors);
    // Never into itself or anything inside it; placed objects never into a clip mask.
    bool canMove(const PaletteNode& node, const PaletteNode& destination) const;
    // The target index counts the destination's rows before the move.
    void moveNodes(
        const std::vector<PaletteNode>& nodes, const PaletteNode& destination, std::ptrdiff_t target);

    std::shared_ptr<KQCanvasCore::ContainerItem> containerItem(const PaletteNode& destination) const;
    void reparentContent(const PaletteNode& node, const PaletteNode& destination);
    void reparentPlacedObject(const PaletteNode& node, const PaletteNode& destination);

    // Writes the front-first order giving new z-orders only to the moving rows, fitted between
    // their neighbours' values; only when the neighbours leave no room are all rows renumbered.
    static void applyOrderOfMoved(
        const std::vector<PaletteNode>& order, const std::unordered_set<KQFile::ModelID>& moving);

private:
    // Maps the old container's content coordinates to the destination's.
    platform::AffineTransform containerDifference(
        const KQCanvasCore::LayoutItem& item, const PaletteNode& destination) const;

    OrvaneViewModel& m_viewModel;
    LayersPaletteTree& m_tree;
};

} // namespace OrvaneAppKit
