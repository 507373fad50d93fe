/*
 * Keeps the set of compound paths that are to stay open and applies it to the outline. A reload
 * opens every row and then closes the paths whose ids are not in the set, so the set alone decides
 * which paths remain open. Changes reported by the outline update the set, except during a reload,
 * when a flag holds them off. Marking all paths only alters the set; a reload that reopens the
 * rows must follow for it to show.
 */
#include "OrvaneAppKitWidgets/Palettes/LayersPathExpansion.h"

#include "OrvaneAppKit/Palette/LayersPaletteTree.h"
#include "OrvaneAppKitWidgets/Palettes/LayersDocumentTrees.h"
#include "OrvaneAppKitWidgets/Palettes/LayersOutlineModel.h"
#include "OrvaneAppKitWidgets/Palettes/LayersOutlineView.h"
#include "OrvaneAppKitWidgets/Palettes/LayersRowNodes.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <functional>
#include <vector>

namespace OrvaneAppKitWidgets {

using OrvaneCore::ShapeModel;

LayersPathExpansion::LayersPathExpansion(
    LayersDocumentTrees& documents, LayersOutlineModel& model, LayersOutlineView& outline)
    : m_documents(documents)
    , m_model(model)
    , m_outline(outline)
{
}

// Without the flag, the opening and closing done here would be recorded as choices: expandAll
// would add every path to the set, and none would be closed again.
void LayersPathExpansion::reloadRows(bool reopenRows)
{
    m_suppressTracking = true;
    // The reload stands first in the condition so that it runs in either case; reopenRows matters
    // only when the reload reports no change.
    if (m_model.reload() || reopenRows) {
        // Everything is opened first because collapseUnexpandedPathRows sees open rows only. Of
        // paths P and Q with just P in the set, both are opened and Q is then closed.
        m_outline.expandAll();
        collapseUnexpandedPathRows();
    }
    m_suppressTracking = false;
}

void LayersPathExpansion::collapseUnexpandedPathRows()
{
    if (!m_documents.viewModel())
        return;
    // The closing waits until the walk is over, since a closed path's rows drop out of it and
    // nested paths would be missed.
    std::vector<QModelIndex> collapsing;
    for (QModelIndex index = m_model.index(0, 0, {}); index.isValid(); index = m_outline.indexBelow(index)) {
        const auto* entry = m_model.entryOf(index);
        if (!entry || !entry->node.as<ShapeModel>() || entry->children.empty())
            continue;
        const auto id = LayersPaletteTree::paletteNodeID(entry->node);
        if (id && !m_expandedPathIDs.contains(*id))
            collapsing.push_back(index);
    }
    for (const auto& index : collapsing)
        m_outline.collapse(index);
}

void LayersPathExpansion::expansionChanged(const QModelIndex& index, bool expanded)
{
    // With no document there is nothing the change could belong to, so the set is left alone.
    if (m_suppressTracking || !m_documents.viewModel())
        return;
    const auto* entry = m_model.entryOf(index);
    if (!entry || !entry->node.as<ShapeModel>())
        return;
    if (const auto id = LayersPaletteTree::paletteNodeID(entry->node))
        expanded ? void(m_expandedPathIDs.insert(*id)) : void(m_expandedPathIDs.erase(*id));
}

void LayersPathExpansion::expandAncestors(const PaletteNode& node)
{
    auto* tree = m_documents.tree();
    if (!tree)
        return;
    // Nearest parent first; the limit bounds the climb.
    std::vector<PaletteNode> chain;
    for (auto parent = tree->paletteParent(node); parent && chain.size() < layersNestingDepthLimit;
         parent = tree->paletteParent(*parent))
        chain.push_back(*parent);
    // Outermost parent first. Tracking is not held off here, so a path opened this way and
    // reported to expansionChanged is remembered as open.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (const QModelIndex index = m_model.indexOf(*it); index.isValid())
            m_outline.expand(index);
}

void LayersPathExpansion::keepAllPathsOpen()
{
    for (QModelIndex index = m_model.index(0, 0, {}); index.isValid(); index = m_outline.indexBelow(index)) {
        const auto* entry = m_model.entryOf(index);
        if (entry && entry->node.as<ShapeModel>() && !entry->children.empty())
            if (const auto id = LayersPaletteTree::paletteNodeID(entry->node))
                m_expandedPathIDs.insert(*id);
    }
    // Paths inside closed rows count too: every row opens on refresh.
    std::function<void(const std::vector<std::unique_ptr<LayersOutlineModel::Entry>>&)> visit
        = [&](const std::vector<std::unique_ptr<LayersOutlineModel::Entry>>& entries) {
              // Walks the model's entries rather than the outline's rows, so whether a row is open
              // makes no difference.
              for (const auto& entry : entries) {
                  if (entry->node.as<ShapeModel>() && !entry->children.empty())
                      if (const auto id = LayersPaletteTree::paletteNodeID(entry->node))
                          m_expandedPathIDs.insert(*id);
                  visit(entry->children);
              }
          };
    visit(m_model.topEntries());
}

} // namespace OrvaneAppKitWidgets
