// Which rows of the Layers palette are open: every row but the compound paths not asked to stay
// open, the rows above one brought into view, and all paths opened or closed at once.
#include "OrvaneAppKit/Palette/LayersPaletteTree.h"
#include "OrvaneAppKitWidgets/Palettes/LayersOutlineModel.h"
#include "OrvaneAppKitWidgets/Palettes/LayersOutlineView.h"
#include "OrvaneAppKitWidgets/Palettes/LayersPanel.h"
#include "OrvaneAppKitWidgets/Palettes/LayersRowNodes.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <functional>
#include <vector>

namespace OrvaneAppKitWidgets {

using OrvaneCore::ShapeModel;

// Closes the compound paths whose id is not in m_expandedPathIDs. The walk follows the open rows,
// so a path inside a closed row is not reached.
void LayersPanel::collapseUnexpandedPathRows()
{
    if (!viewModel())
        return;
    // Gathered first and closed afterwards: closing a path during the walk would take its rows out
    // of indexBelow's reach, and paths nested in it would go untested.
    std::vector<QModelIndex> collapsing;
    for (QModelIndex index = m_model->index(0, 0, {}); index.isValid();
         index = m_outline->indexBelow(index)) {
        const auto* entry = m_model->entryOf(index);
        if (!entry || !entry->node.as<ShapeModel>() || entry->children.empty())
            continue;
        const auto id = LayersPaletteTree::paletteNodeID(entry->node);
        if (id && !m_expandedPathIDs.contains(*id))
            collapsing.push_back(index);
    }
    for (const auto& index : collapsing)
        m_outline->collapse(index);
}

// Records by id that a path was opened or closed. Rows of other kinds are ignored, since they have
// no remembered state.
void LayersPanel::itemExpansionChanged(const QModelIndex& index, bool expanded)
{
    if (m_suppressExpansionTracking || !viewModel())
        return;
    const auto* entry = m_model->entryOf(index);
    if (!entry || !entry->node.as<ShapeModel>())
        return;
    // The casts to void give both branches one type; insert and erase return different ones.
    if (const auto id = LayersPaletteTree::paletteNodeID(entry->node))
        expanded ? void(m_expandedPathIDs.insert(*id)) : void(m_expandedPathIDs.erase(*id));
}

// Opens the parents of the node, not the node itself. The depth limit also ends the climb should
// the parents ever form a loop.
void LayersPanel::expandAncestors(const PaletteNode& node)
{
    auto* tree = this->tree();
    if (!tree)
        return;
    std::vector<PaletteNode> chain;
    for (auto parent = tree->paletteParent(node); parent && chain.size() < layersNestingDepthLimit;
         parent = tree->paletteParent(*parent))
        chain.push_back(*parent);
    // The chain runs from the nearest parent outwards, so it is walked backwards: for a node in
    // group G in layer L it holds G, L, and L is opened before G.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (const QModelIndex index = m_model->indexOf(*it); index.isValid())
            m_outline->expand(index);
}

// Fills the set of remembered paths first and reloads last, so that the reload finds every id in
// place.
void LayersPanel::expandAllPaths()
{
    for (QModelIndex index = m_model->index(0, 0, {}); index.isValid();
         index = m_outline->indexBelow(index)) {
        const auto* entry = m_model->entryOf(index);
        if (entry && entry->node.as<ShapeModel>() && !entry->children.empty())
            if (const auto id = LayersPaletteTree::paletteNodeID(entry->node))
                m_expandedPathIDs.insert(*id);
    }
    // Paths inside closed rows count too: every row opens on refresh.
    std::function<void(const std::vector<std::unique_ptr<LayersOutlineModel::Entry>>&)> visit
        = [&](const std::vector<std::unique_ptr<LayersOutlineModel::Entry>>& entries) {
              for (const auto& entry : entries) {
                  if (entry->node.as<ShapeModel>() && !entry->children.empty())
                      if (const auto id = LayersPaletteTree::paletteNodeID(entry->node))
                          m_expandedPathIDs.insert(*id);
                  // Goes on into entries that are not paths too, since a path may lie beneath
                  // them.
                  visit(entry->children);
              }
          };
    visit(m_model->topEntries());
    reloadOutline(true);
}

void LayersPanel::collapseAllPaths()
{
    // Cleared before the reload, which would otherwise still find the old ids.
    m_expandedPathIDs.clear();
    reloadOutline(true);
}

} // namespace OrvaneAppKitWidgets
