// Dropping rows of the layers palette where subpaths are involved: subpath rows and shapes dropped
// onto a path shape move into it as further subpaths ("Move Subpath(s)", "Merge Paths"), and
// subpath rows dropped onto a layer, group or clip slot break out into a new shape there.
#pragma once

#include "OrvaneAppKit/Palette/LayersPaletteTree.h"

#include <cstddef>
#include <vector>

namespace OrvaneAppKit {

class SubpathPaletteDrops {
public:
    SubpathPaletteDrops(OrvaneViewModel& viewModel, LayersPaletteTree& tree)
        : m_viewModel(viewModel)
        , m_tree(tree)
    {
    }

    bool canDropSubpathNodes(const std::vector<PaletteNode>& nodes, const PaletteNode& target) const;
    // The index is a palette position among the target's rows, front first.
    void dropSubpathNodes(
        const std::vector<PaletteNode>& nodes, const PaletteNode& target, std::ptrdiff_t index);

private:
    void dropOntoPath(const std::vector<PaletteNode>& nodes,
        const std::shared_ptr<OrvaneCore::ShapeModel>& target, std::ptrdiff_t index);
    void dropOntoContainer(
        const std::vector<PaletteNode>& nodes, const PaletteNode& target, std::ptrdiff_t index);

    OrvaneViewModel& m_viewModel;
    LayersPaletteTree& m_tree;
};

} // namespace OrvaneAppKit
