/*
 * Works out which rows a selection command would leave selected, cuts them to one selection scope,
 * and hands the base class the finished set in place of the command. While the selection sync is
 * running, or with no document open, the command passes through unchanged.
 */
#include "OrvaneAppKitWidgets/Palettes/LayersSelectionFilter.h"

#include "OrvaneAppKit/Palette/LayersPaletteTree.h"
#include "OrvaneAppKitWidgets/Palettes/LayersDocumentTrees.h"
#include "OrvaneAppKitWidgets/Palettes/LayersOutlineModel.h"
#include "OrvaneAppKitWidgets/Palettes/LayersRowNodes.h"
#include "OrvaneAppKitWidgets/Palettes/LayersSelectionSync.h"

#include <algorithm>
#include <vector>

namespace OrvaneAppKitWidgets {

LayersSelectionFilter::LayersSelectionFilter(LayersOutlineModel* model, Context context)
    : QItemSelectionModel(model)
    , m_model(*model)
    , m_context(context)
{
}

void LayersSelectionFilter::select(
    const QItemSelection& selection, QItemSelectionModel::SelectionFlags command)
{
    if (m_context.selectionSync.isSyncing() || !m_context.documents.viewModel()) {
        QItemSelectionModel::select(selection, command);
        return;
    }
    // The rows the command would leave selected.
    std::vector<LayersOutlineModel::Entry*> current;
    for (const auto& index : selectedRows())
        if (auto* entry = m_model.entryOf(index))
            current.push_back(entry);
    std::vector<LayersOutlineModel::Entry*> named;
    // A document is open here.
    for (const auto& index : selection.indexes())
        if (auto* entry = m_model.entryOf(index); entry && layersRowIsSelectable(entry->node, true))
            named.push_back(entry);
    std::vector<LayersOutlineModel::Entry*> proposal;
    const auto contains = [](const auto& list, auto* entry) {
        return std::find(list.begin(), list.end(), entry) != list.end();
    };
    // Clear with Select or Toggle starts afresh from the named rows; Clear alone leaves the
    // proposal empty.
    if (command & QItemSelectionModel::Clear) {
        if (command & (QItemSelectionModel::Select | QItemSelectionModel::Toggle))
            proposal = named;
    } else {
        proposal = current;
        // With rows A and B selected, toggling B leaves A, toggling C gives A, B and C, and
        // selecting B again changes nothing, so no row is added twice.
        for (auto* entry : named) {
            const bool there = contains(proposal, entry);
            if ((command & QItemSelectionModel::Deselect)
                || ((command & QItemSelectionModel::Toggle) && there))
                std::erase(proposal, entry);
            else if (!there && (command & (QItemSelectionModel::Select | QItemSelectionModel::Toggle)))
                proposal.push_back(entry);
        }
    }
    const auto byOrder = [](const auto* a, const auto* b) { return a->order < b->order; };
    std::sort(proposal.begin(), proposal.end(), byOrder);
    std::sort(current.begin(), current.end(), byOrder);
    auto kept = proposal;
    if (proposal.size() > 1) {
        LayersOutlineModel::Entry* anchor = nullptr;
        // The anchor is the first row, in outline order, that was selected before and stays so.
        // With row 5 selected and the selection extended up to row 2, the anchor is 5, and rows 2
        // to 4 stay only if they share its scope.
        for (auto* entry : current)
            if (contains(proposal, entry)) {
                anchor = entry;
                break;
            }
        // No earlier row stays selected, so the topmost proposed row sets the scope.
        if (!anchor)
            anchor = proposal.front();
        auto* tree = m_context.documents.tree();
        std::vector<LayersOutlineModel::Entry*> inScope;
        for (auto* entry : proposal)
            if (tree && tree->inSameSelectionScope(anchor->node, entry->node))
                inScope.push_back(entry);
        // With no tree to ask, nothing is in scope, and the whole proposal is kept.
        if (!inScope.empty())
            kept = inScope;
    }
    QItemSelection filtered;
    for (auto* entry : kept) {
        const QModelIndex index = m_model.indexOf(entry->node);
        filtered.select(index, index);
    }
    // Calls the base class directly, as the override would filter again. The kept rows are the
    // whole result and not a change to it, so the old selection is cleared; an empty set deselects
    // everything.
    QItemSelectionModel::select(filtered, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

} // namespace OrvaneAppKitWidgets
