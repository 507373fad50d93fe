// The one selection the layers palette and the canvas share, in both directions: which rows stand
// for the canvas selection and lie on the way to it and to the editing scope, selecting the canvas
// items of rows, and entering a row for editing (a group's contents, a clip slot, a path's nodes,
// a text's characters).
#pragma once

#include "OrvaneAppKit/Palette/LayersPaletteTree.h"

#include <unordered_set>

namespace OrvaneAppKit {

class PaletteSelection {
public:
    PaletteSelection(OrvaneViewModel& viewModel, LayersPaletteTree& tree)
        : m_viewModel(viewModel)
        , m_tree(tree)
    {
    }

    // The models of the selected items, then the selected subpaths of the path being edited.
    std::vector<PaletteNode> selectedPaletteObjects() const;
    // Last subpath first; a subpath counts when it or one of its nodes is selected.
    std::vector<std::shared_ptr<SubpathPaletteNode>> selectedSubpathNodes(
        const KQCanvasCore::LayoutItem& host) const;
    // The containers of the selection, the object being edited with its containers, and the active
    // layer: the rows the palette marks.
    std::unordered_set<KQFile::ModelID> selectedPaletteIDs() const;
    // The containers of the selected items alone, up to their layers; and selectedPaletteIDs()
    // with those given, as an earlier reading of the same selection found them while no object
    // has moved to another container since.
    std::unordered_set<KQFile::ModelID> selectionContainerIDs() const;
    std::unordered_set<KQFile::ModelID> selectedPaletteIDs(
        std::unordered_set<KQFile::ModelID> containers) const;
    std::optional<PaletteNode> editingScopeModel() const;
    // What Rename acts on: the first selected layer, group, shape, proxy, adornment or slash, else
    // the object being edited when it is one of those, else the active layer; none without any.
    std::optional<PaletteNode> renameTarget() const;

    void selectPaletteNode(const PaletteNode& node);
    // All of one shape, else nothing; the path goes into node editing first.
    void selectSubpathNodes(const std::vector<std::shared_ptr<SubpathPaletteNode>>& nodes);
    // Rows at different depths select only the shallowest ones sharing the first one's container.
    void selectPaletteNodes(const std::vector<PaletteNode>& nodes);
    void enterPaletteNode(const PaletteNode& node);

private:
    // The model of the element or text being edited, else of the editing scope.
    std::optional<PaletteNode> editedModel() const;
    void addWayUp(std::optional<PaletteNode> node, std::unordered_set<KQFile::ModelID>& ids) const;
    KQCanvasCore::LayoutItemRef itemOf(const PaletteNode& node) const;
    void selectProxySourceLayer(const ProxySourceLayerNode& node);

    OrvaneViewModel& m_viewModel;
    LayersPaletteTree& m_tree;
};

} // namespace OrvaneAppKit
