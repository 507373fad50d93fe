/*
 * Carries selection between canvas and outline. reveal() reads the canvas selection, opens the
 * rows above it, tints its scope and selects the rows; selectOnCanvas() goes the other way, and
 * selectAndReveal() sets both sides to one node. All share m_syncing: while it is set,
 * selectOnCanvas() returns at once and the outline's selection model lets selections through
 * unfiltered. The record of opened ancestors lets a repeated reveal skip the walk, and holds only
 * until forgetOpenedAncestors() drops it.
 */
#include "OrvaneAppKitWidgets/Palettes/LayersSelectionSync.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/Palette/LayersPaletteTree.h"
#include "OrvaneAppKit/Palette/PaletteSelection.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/SelectedModels.h"
#include "OrvaneAppKitWidgets/Palettes/LayersColourEditing.h"
#include "OrvaneAppKitWidgets/Palettes/LayersDocumentTrees.h"
#include "OrvaneAppKitWidgets/Palettes/LayersOutlineModel.h"
#include "OrvaneAppKitWidgets/Palettes/LayersOutlineView.h"
#include "OrvaneAppKitWidgets/Palettes/LayersPathExpansion.h"
#include "OrvaneAppKitWidgets/Palettes/LayersRowColours.h"
#include "OrvaneAppKitWidgets/Palettes/LayersRowNodes.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <QItemSelectionModel>
#include <QScrollBar>
#include <algorithm>
#include <utility>
#include <vector>

namespace OrvaneAppKitWidgets {

// The two references are taken from m_context and not from the parameter, which has been moved
// from by then; this relies on m_context being declared first.
LayersSelectionSync::LayersSelectionSync(Context context)
    : m_context(std::move(context))
    , m_model(m_context.model)
    , m_outline(m_context.outline)
{
}

namespace {

// The rows as one range per run of adjacent rows under one parent: the selection model compares
// every range it is given with every other, so a thousand selected rows given one by one cost a
// million comparisons where one run costs one.
QItemSelection coalescedRows(std::vector<QModelIndex> indexes)
{
    std::vector<std::pair<QModelIndex, QModelIndex>> byParent;
    byParent.reserve(indexes.size());
    for (const QModelIndex& index : indexes)
        byParent.emplace_back(index.parent(), index);
    // The order among parents does not matter, only that rows of one parent end up together and
    // ascending.
    std::sort(byParent.begin(), byParent.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return a.second.row() < b.second.row();
    });
    QItemSelection rows;
    for (std::size_t start = 0; start < byParent.size();) {
        std::size_t end = start;
        // Rows 4, 2, 7 and 3 of one parent become the ranges 2 to 4 and 7 to 7. Testing for at
        // most one more, not exactly one, lets a row given twice stay in its run.
        while (end + 1 < byParent.size() && byParent[end + 1].first == byParent[start].first
            && byParent[end + 1].second.row() <= byParent[end].second.row() + 1)
            ++end;
        rows.select(byParent[start].second, byParent[end].second);
        start = end + 1;
    }
    return rows;
}

} // namespace

// With no document or tree the object list stays empty, so the outline's selection and tint are
// both cleared. Nothing returns early between setting and resetting m_syncing; a return added
// there would leave the sync switched off.
void LayersSelectionSync::reveal(bool containersStay)
{
    ++m_reveals;
    m_syncing = true;
    const auto viewModel = m_context.documents.viewModel();
    auto* tree = m_context.documents.tree();
    std::vector<PaletteNode> objects;
    if (viewModel && tree) {
        PaletteSelection selection(*viewModel, *tree);
        objects = selection.selectedPaletteObjects();
        // Opening the rows above thousands of objects walks every one's ancestors: the rows
        // opened for these objects last time are open still unless a row closed or changed since.
        const bool sameObjects = m_openedAncestors && m_openedAncestors->viewModel == viewModel.get()
            && m_openedAncestors->tree == tree && m_openedAncestors->objects == objects;
        // The marked rows follow each selected object up to its layer; while none has moved to
        // another container, the last reveal of the same objects found them all.
        std::unordered_set<KQFile::ModelID> containers;
        // Both are needed: the same objects may have moved to other containers, and unmoved
        // objects may not be the ones recorded.
        if (containersStay && sameObjects) {
            containers = m_openedAncestors->containers;
        } else {
            ++m_containerReadings;
            containers = selection.selectionContainerIDs();
        }
        if (!sameObjects) {
            ++m_ancestorOpenings;
            for (const auto& object : objects)
                m_context.expansion.expandAncestors(object);
            m_openedAncestors = OpenedAncestors {viewModel.get(), tree, objects, containers};
        } else {
            // The objects are the same but their containers may have just been read again, so the
            // record is brought up to date for the next reveal.
            m_openedAncestors->containers = containers;
        }
        std::optional<PaletteNode> scope;
        const auto& engine = *viewModel->engine();
        // An active element host comes first, then an active text editor, then the editing scope.
        // A host or editor without a backing model leaves no scope; the later choices are not
        // tried.
        if (const auto host
            = std::dynamic_pointer_cast<KQCanvasCore::LayoutItem>(engine.selection().activeElementHost())) {
            if (auto model = backingModel(*host))
                scope = PaletteNode(std::move(model));
        } else if (const auto editor
            = std::dynamic_pointer_cast<KQCanvasCore::LayoutItem>(engine.textEditing().activeTextEditor())) {
            if (auto model = backingModel(*editor))
                scope = PaletteNode(std::move(model));
        } else {
            scope = selection.editingScopeModel();
        }
        // The scope's own row is opened too, so that its children show. This is done on every
        // reveal, outside the record.
        if (scope) {
            m_context.expansion.expandAncestors(*scope);
            if (const QModelIndex index = m_model.indexOf(*scope); index.isValid())
                m_outline.expand(index);
        }
        // The containers are moved away here, so the record has to take its copy before this line.
        m_outline.tintIDs = selection.selectedPaletteIDs(std::move(containers));
    } else {
        m_outline.tintIDs.clear();
    }
    std::vector<QModelIndex> indexes;
    std::optional<QModelIndex> first;
    std::optional<int> firstOrder;
    // Objects without a row are passed over. The view scrolls to the topmost row, not the first
    // listed: with orders 40, 12 and 30 it goes to 12.
    for (const auto& object : objects) {
        // One lookup per object: a drop of thousands reveals them all.
        const auto* entry = m_model.entryOf(object);
        if (!entry)
            continue;
        const QModelIndex index = m_model.indexOf(*entry);
        indexes.push_back(index);
        if (!firstOrder || entry->order < *firstOrder) {
            firstOrder = entry->order;
            first = index;
        }
    }
    m_outline.selectionModel()->select(
        coalescedRows(std::move(indexes)), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (first)
        m_outline.scrollTo(*first);
    // A row's tint can change while its selected state does not, so the selection change alone
    // would not repaint every row concerned.
    m_outline.viewport()->update();
    m_syncing = false;
}

std::optional<QColor> LayersSelectionSync::scopeTint(const PaletteNode& node) const
{
    if (!m_context.documents.viewModel())
        return std::nullopt;
    // A node without an ID, or one outside the set the last reveal stored, has no tint.
    const auto id = LayersPaletteTree::paletteNodeID(node);
    if (!id || !m_outline.tintIDs.contains(*id))
        return std::nullopt;
    if (const auto layer = layersOwningLayer(node)) {
        return layersColour(m_context.colourEditing.shownColour(layer), 0.22);
    }
    // A tinted node that belongs to no layer has no layer colour to show.
    return layersAccentTint();
}

void LayersSelectionSync::selectOnCanvas()
{
    const auto viewModel = m_context.documents.viewModel();
    auto* tree = m_context.documents.tree();
    if (m_syncing || !viewModel || !tree)
        return;
    std::vector<const LayersOutlineModel::Entry*> entries;
    for (const auto& index : m_outline.selectionModel()->selectedRows())
        if (const auto* entry = m_model.entryOf(index))
            entries.push_back(entry);
    // The selection model promises no order for its rows, so the nodes are put in outline order
    // before the canvas gets them.
    std::sort(
        entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->order < b->order; });
    // An empty outline selection leaves the canvas selection as it is, and the callback does not
    // run.
    if (entries.empty())
        return;
    // The nodes are copied out first, so no entry pointer is used once the callback has run.
    std::vector<PaletteNode> nodes;
    for (const auto* entry : entries)
        nodes.push_back(entry->node);
    if (m_context.beforeSelectingOnCanvas)
        m_context.beforeSelectingOnCanvas();
    PaletteSelection(*viewModel, *tree).selectPaletteNodes(nodes);
}

void LayersSelectionSync::selectAndReveal(const PaletteNode& node)
{
    const auto viewModel = m_context.documents.viewModel();
    auto* tree = m_context.documents.tree();
    if (!viewModel || !tree)
        return;
    // Opens the ancestors before looking up the row. If there is still no row, both selections
    // stay as they were.
    m_context.expansion.expandAncestors(node);
    const QModelIndex index = m_model.indexOf(node);
    if (!index.isValid())
        return;
    // The flag covers only the outline's change, keeping it from being filtered or sent to the
    // canvas by selectOnCanvas(); the canvas is then set directly below.
    m_syncing = true;
    m_outline.selectionModel()->select(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_syncing = false;
    m_outline.scrollTo(index);
    PaletteSelection(*viewModel, *tree).selectPaletteNode(node);
}

} // namespace OrvaneAppKitWidgets
