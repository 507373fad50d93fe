/*
 * Serves the palette tree's nodes to a Qt tree view as heap-allocated entries, whose addresses are
 * the internal pointers of the model indexes. A reload gathers a second set of entries and swaps
 * it in under a model reset only when the nodes differ; otherwise the old entries stay and their
 * contents are announced. readChangedRows is the cheaper way for a batch of shape changes, and its
 * false answer asks the caller for a reload. Flags are cached on the entries, so both ways clear
 * them before the view asks again. Drags and drops are handed on to the drag concern.
 */
#include "OrvaneAppKitWidgets/Palettes/LayersOutlineModel.h"

#include "OrvaneAppKit/Palette/LayersPaletteTree.h"
#include "OrvaneAppKit/ViewModel/PaletteNodeDisplay.h"
#include "OrvaneAppKitWidgets/Palettes/LayersDocumentTrees.h"
#include "OrvaneAppKitWidgets/Palettes/LayersDragAndDrop.h"
#include "OrvaneAppKitWidgets/Palettes/LayersRowNodes.h"
#include "OrvaneAppKitWidgets/Palettes/PaletteSymbolIcons.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <QApplication>
#include <QMimeData>
#include <QTreeView>
#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

namespace OrvaneAppKitWidgets {

using OrvaneCore::ShapeModel;

LayersOutlineModel::LayersOutlineModel(Context context)
    : m_context(std::move(context))
{
}

bool LayersOutlineModel::reload()
{
    std::vector<std::unique_ptr<Entry>> top;
    std::unordered_map<PaletteNode, Entry*> byNode;
    int order = 0;
    const auto viewModel = m_context.documents.viewModel();
    auto* tree = m_context.documents.tree();
    if (viewModel && tree) {
        std::function<void(std::vector<std::unique_ptr<Entry>>&, Entry*, std::optional<PaletteNode>, int)>
            fill = [&](std::vector<std::unique_ptr<Entry>>& into, Entry* parent,
                       std::optional<PaletteNode> node, int depth) {
                // Top rows have depth 0, and rows at the limit itself are still listed;
                // childRowsStay has to apply the same bound.
                if (depth > layersNestingDepthLimit)
                    return;
                const auto children = tree->paletteChildren(node);
                into.reserve(children.size());
                for (const auto& child : children) {
                    // A node maps to one entry, so one met a second time keeps its first place.
                    if (byNode.contains(child))
                        continue;
                    // The row comes from the entries kept so far, not from the loop, so a skipped
                    // node leaves no gap: children A, A, B get rows 0 and 1.
                    auto entry = std::make_unique<Entry>(
                        Entry {child, parent, static_cast<int>(into.size()), 0, {}, std::nullopt, depth, {}});
                    // Numbered before its children are gathered, which gives display order: a
                    // layer 0, its first object 1, that object's subpath 2, the next object 3.
                    entry->order = order++;
                    byNode.emplace(child, entry.get());
                    Entry* raw = entry.get();
                    into.push_back(std::move(entry));
                    fill(raw->children, raw, child, depth + 1);
                    // Has to follow the filling, as it reads the rows just gathered under the
                    // shape.
                    if (const auto* shape = dynamic_cast<const ShapeModel*>(child.object()))
                        noteListedSubpaths(*raw, *shape);
                }
            };
        fill(top, nullptr, std::nullopt, 0);
        ++m_gatherings;
    }
    // With the same nodes in the same places the new entries are thrown away, so indexes the view
    // holds keep pointing at live ones.
    if (sameRows(top, m_top)) {
        readRowsAgain(m_top, QModelIndex(), true);
        return false;
    }
    beginResetModel();
    // The old entries are freed here, and every index to them dies, hence the reset around it.
    // Moving the vector moves the owning pointers and not the entries, so the addresses in the map
    // stay good.
    m_top = std::move(top);
    m_byNode = std::move(byNode);
    endResetModel();
    return true;
}

bool LayersOutlineModel::readChangedRows(const OrvaneAppKit::ModelChangeBatch& changes)
{
    const auto viewModel = m_context.documents.viewModel();
    auto* tree = m_context.documents.tree();
    // The rows read nothing of the document itself.
    if (!viewModel || !tree || changes.touchesOtherObjects() || changes.isEmpty())
        return false;
    // The shown alternate, and with it the layers, may change beside the model.
    if (!std::ranges::equal(tree->paletteChildren(std::nullopt), m_top,
            [](const PaletteNode& node, const std::unique_ptr<Entry>& entry) { return node == entry->node; }))
        return false;
    // Nothing is announced until all the shapes have passed, so one that fails midway leaves the
    // whole batch to a reload.
    std::vector<const Entry*> changed;
    changed.reserve(changes.changedShapes().size());
    for (const auto& [shape, keys] : changes.changedShapes()) {
        if (!std::ranges::all_of(keys, &LayersPaletteTree::keepsShapeRowInPlace))
            return false;
        // A shape without a row keeps none: it would need a new parent or slot for one.
        const auto found
            = m_byNode.find(PaletteNode(std::static_pointer_cast<KQFile::CollectableModelObject>(shape)));
        if (found == m_byNode.end())
            continue;
        if (std::ranges::any_of(keys, &LayersPaletteTree::mayChangeShapeChildren)
            && !childRowsStay(*found->second, *shape))
            return false;
        changed.push_back(found->second);
    }
    // What a row allows may follow what the shape now is (locked, hidden); the rows under it
    // show the shape too.
    std::vector<const Entry*> rows;
    rows.reserve(changed.size() + m_top.size());
    for (const auto& layer : m_top)
        rows.push_back(layer.get());
    for (const Entry* entry : changed) {
        rows.push_back(entry);
        for (const auto& child : entry->children)
            rows.push_back(child.get());
    }
    // Cleared here for rows out of sight as well, which announceRows leaves out; otherwise they
    // would scroll into view with stale flags.
    for (const Entry* entry : rows)
        entry->flags.reset();
    announceRows(std::move(rows));
    return true;
}

bool LayersOutlineModel::childRowsStay(Entry& entry, const ShapeModel& shape)
{
    // Rows that deep list nothing under them.
    if (entry.depth + 1 > layersNestingDepthLimit)
        return entry.children.empty();
    // A move or a reshape that keeps the subpaths, which is most: the rows stand for the same
    // nodes, which point at the shape with the same ordinals.
    if (entry.listedSubpaths && LayersPaletteTree::listsSubpaths(shape, *entry.listedSubpaths))
        return true;
    // A row that is no subpath, or that has rows of its own, goes in as null, so the list stays as
    // long as the rows.
    std::vector<const SubpathPaletteNode*> listed;
    listed.reserve(entry.children.size());
    for (const auto& child : entry.children)
        listed.push_back(child->children.empty() ? child->node.subpath() : nullptr);
    m_nodeCheckedRows += static_cast<int>(listed.size());
    // Relies on the caller having found a tree; it is not tested again here.
    if (!m_context.documents.tree()->subpathNodesStay(shape, listed))
        return false;
    // The nodes agree, so the identifiers are noted afresh and the next reshape can take the short
    // way above.
    noteListedSubpaths(entry, shape);
    return true;
}

void LayersOutlineModel::noteListedSubpaths(Entry& entry, const ShapeModel& shape)
{
    // Cleared first, so that each early return below leaves the list absent. A shape with no rows
    // under it gets an empty list instead.
    entry.listedSubpaths.reset();
    std::vector<platform::UUID> ids;
    ids.reserve(entry.children.size());
    const auto count = static_cast<std::int64_t>(entry.children.size());
    for (const auto& child : entry.children) {
        const auto* node = child->node.subpath();
        // The last subpath is listed first, so ordinals must run down to 1: three rows need 3, 2,
        // 1.
        if (!node || !child->children.empty() || node->shape().get() != &shape
            || node->ordinal() != count - static_cast<std::int64_t>(ids.size()))
            return;
        ids.push_back(node->subpathID());
    }
    entry.listedSubpaths = std::move(ids);
}

void LayersOutlineModel::announceRows(std::vector<const Entry*> rows)
{
    // The view reads a row as it comes into sight, and each notice costs it a look at every row
    // in the notice's range: only the rows in sight, or just out of it, are announced, and only
    // those are put in order.
    const QTreeView* view = m_context.outline();
    // Without a view the range stays open and all rows pass.
    int firstInSight = 0;
    int lastInSight = std::numeric_limits<int>::max();
    if (view && view->viewport()) {
        const auto* first = entryOf(view->indexAt(QPoint(0, 0)));
        const auto* last = entryOf(view->indexAt(QPoint(0, view->viewport()->height() - 1)));
        // One row of margin on either side: with orders 40 to 60 in sight, 39 to 61 pass. If the
        // rows end above the bottom edge, no entry is found there and the upper bound stays open.
        firstInSight = first ? first->order - 1 : 0;
        if (last)
            lastInSight = last->order + 1;
    }
    std::erase_if(
        rows, [&](const Entry* entry) { return entry->order < firstInSight || entry->order > lastInSight; });
    // Puts siblings side by side in row order. Which parent comes first does not matter, but
    // std::less gives unrelated pointers a consistent order, which the plain operator does not
    // promise.
    std::sort(rows.begin(), rows.end(), [](const Entry* a, const Entry* b) {
        return a->parent != b->parent ? std::less<const Entry*>()(a->parent, b->parent) : a->row < b->row;
    });
    // An entry can be gathered twice, as a changed shape and as a child of another; sorting has
    // made the two adjacent.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::unordered_map<const Entry*, bool> shown;
    // A list is laid out only when all the rows above it are open. Order numbers count rows under
    // closed ones too, so the range test alone would let those through. Answers are kept per
    // parent, as siblings share them.
    const std::function<bool(const Entry*)> isShown = [&](const Entry* parent) {
        if (!parent)
            return true;
        if (const auto known = shown.find(parent); known != shown.end())
            return known->second;
        const bool answer = isShown(parent->parent)
            && isOpen(*parent, createIndex(parent->row, 0, const_cast<Entry*>(parent)));
        shown.emplace(parent, answer);
        return answer;
    };
    // Rows 2, 3, 4 and 7 of one parent give two notices, 2 to 4 and 7 alone.
    for (std::size_t start = 0; start < rows.size();) {
        std::size_t end = start;
        while (end + 1 < rows.size() && rows[end + 1]->parent == rows[start]->parent
            && rows[end + 1]->row == rows[end]->row + 1)
            ++end;
        if (isShown(rows[start]->parent))
            Q_EMIT dataChanged(createIndex(rows[start]->row, 0, const_cast<Entry*>(rows[start])),
                createIndex(rows[end]->row, 0, const_cast<Entry*>(rows[end])));
        start = end + 1;
    }
}

LayersOutlineModel::Entry* LayersOutlineModel::entryOf(const QModelIndex& index) const
{
    // The pointer is an entry's address put there by createIndex, so an index kept across a reset
    // must not be passed in.
    return index.isValid() ? static_cast<Entry*>(index.internalPointer()) : nullptr;
}

const LayersOutlineModel::Entry* LayersOutlineModel::entryOf(const PaletteNode& node) const
{
    const auto found = m_byNode.find(node);
    return found == m_byNode.end() ? nullptr : found->second;
}

QModelIndex LayersOutlineModel::indexOf(const PaletteNode& node) const
{
    const auto* entry = entryOf(node);
    return entry ? indexOf(*entry) : QModelIndex();
}

QModelIndex LayersOutlineModel::indexOf(const Entry& entry) const
{
    return createIndex(entry.row, 0, const_cast<Entry*>(&entry));
}

QModelIndex LayersOutlineModel::index(int row, int column, const QModelIndex& parent) const
{
    const auto& list = parent.isValid() ? entryOf(parent)->children : m_top;
    // Out of range gives an invalid index, as Qt expects of a model.
    if (row < 0 || column != 0 || row >= static_cast<int>(list.size()))
        return {};
    return createIndex(row, 0, list[static_cast<std::size_t>(row)].get());
}

QModelIndex LayersOutlineModel::parent(const QModelIndex& child) const
{
    const auto* entry = entryOf(child);
    if (!entry || !entry->parent)
        return {};
    return createIndex(entry->parent->row, 0, entry->parent);
}

int LayersOutlineModel::rowCount(const QModelIndex& parent) const
{
    // By Qt's convention only the first column has children.
    if (parent.column() > 0)
        return 0;
    return static_cast<int>(parent.isValid() ? entryOf(parent)->children.size() : m_top.size());
}

QVariant LayersOutlineModel::data(const QModelIndex& index, int role) const
{
    const auto* entry = entryOf(index);
    if (!entry)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return QString::fromStdString(paletteNodeDisplayName(entry->node));
    case Qt::DecorationRole:
        // The colour is read at each call, so icons follow a change of the application's palette.
        return PaletteSymbolIcons::icon(
            paletteNodeSymbolName(entry->node), QApplication::palette().color(QPalette::WindowText));
    default:
        return {};
    }
}

bool LayersOutlineModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const auto* entry = entryOf(index);
    if (!entry || role != Qt::EditRole)
        return false;
    // Copied, because the rename may lead to a reload that frees the entry while the callback
    // still uses the node.
    const PaletteNode node = entry->node;
    m_context.commitRename(node, value.toString().toStdString());
    return true;
}

Qt::ItemFlags LayersOutlineModel::flags(const QModelIndex& index) const
{
    const auto* entry = entryOf(index);
    // The invalid index stands for the area below the rows, where layers may be dropped.
    if (!entry)
        return Qt::ItemIsDropEnabled;
    if (entry->flags)
        return *entry->flags;
    // Every row accepts drops as far as Qt is concerned; canDropMimeData settles the actual place.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsDropEnabled;
    if (layersRowIsSelectable(entry->node, m_context.documents.viewModel() != nullptr))
        flags |= Qt::ItemIsSelectable;
    if (m_context.documents.viewModel() && isPaletteNodeNameable(entry->node))
        flags |= Qt::ItemIsEditable;
    if (m_context.dragAndDrop.canDrag(entry->node))
        flags |= Qt::ItemIsDragEnabled;
    entry->flags = flags;
    return flags;
}

QStringList LayersOutlineModel::mimeTypes() const
{
    return {QString::fromLatin1(LayersDragAndDrop::nodeMimeType)};
}

QMimeData* LayersOutlineModel::mimeData(const QModelIndexList& indexes) const
{
    // Rows in display order, as the outline lists them.
    std::vector<const Entry*> dragged;
    for (const auto& index : indexes)
        if (const auto* entry = entryOf(index); entry && m_context.dragAndDrop.canDrag(entry->node))
            dragged.push_back(entry);
    std::sort(
        dragged.begin(), dragged.end(), [](const Entry* a, const Entry* b) { return a->order < b->order; });
    // Null data makes the view start no drag, and the rows noted earlier are left as they were.
    if (dragged.empty())
        return nullptr;
    std::vector<PaletteNode> nodes;
    for (const auto* entry : dragged)
        nodes.push_back(entry->node);
    m_context.dragAndDrop.noteDraggedNodes(std::move(nodes));
    auto* data = new QMimeData;
    // The rows travel by the palette itself; the data only marks a palette drag.
    data->setData(QString::fromLatin1(LayersDragAndDrop::nodeMimeType), QByteArrayLiteral("node"));
    return data;
}

bool LayersOutlineModel::canDropMimeData(
    const QMimeData* data, Qt::DropAction, int row, int, const QModelIndex& parent) const
{
    if (!data || !data->hasFormat(QString::fromLatin1(LayersDragAndDrop::nodeMimeType)))
        return false;
    // Qt gives row -1 for a drop on the parent itself, and it is passed on unchanged as the child
    // index.
    return m_context.dragAndDrop.validateDrop(proposed(parent), row).has_value();
}

bool LayersOutlineModel::dropMimeData(
    const QMimeData* data, Qt::DropAction action, int row, int column, const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    // Asked again for the place itself, which may not be the one proposed: a drop on the first
    // layer comes in as that layer with -1 and goes on as no item with index 1.
    const auto target = m_context.dragAndDrop.validateDrop(proposed(parent), row);
    return target && m_context.dragAndDrop.acceptDrop(target->item, target->childIndex);
}

std::optional<PaletteNode> LayersOutlineModel::proposed(const QModelIndex& parent) const
{
    const auto* entry = entryOf(parent);
    return entry ? std::optional<PaletteNode>(entry->node) : std::nullopt;
}

bool LayersOutlineModel::sameRows(
    const std::vector<std::unique_ptr<Entry>>& a, const std::vector<std::unique_ptr<Entry>>& b)
{
    // Lists of different lengths are unequal, so a row added or removed at any level is found.
    return std::ranges::equal(a, b, [](const std::unique_ptr<Entry>& x, const std::unique_ptr<Entry>& y) {
        return x->node == y->node && sameRows(x->children, y->children);
    });
}

void LayersOutlineModel::readRowsAgain(
    const std::vector<std::unique_ptr<Entry>>& rows, const QModelIndex& parent, bool shown)
{
    if (rows.empty())
        return;
    for (const auto& entry : rows) {
        // Flags are cleared under closed rows too, since they would be stale once the row opens.
        entry->flags.reset();
        if (entry->children.empty())
            continue;
        const QModelIndex row = createIndex(entry->row, 0, entry.get());
        // Below a closed row the walk goes on with shown false, clearing flags but announcing
        // nothing and no longer asking what is open.
        readRowsAgain(entry->children, row, shown && isOpen(*entry, row));
    }
    if (shown)
        Q_EMIT dataChanged(index(0, 0, parent), index(static_cast<int>(rows.size()) - 1, 0, parent));
}

bool LayersOutlineModel::isOpen(const Entry& entry, const QModelIndex& row) const
{
    if (entry.node.as<ShapeModel>()) {
        // A path without an identifier counts as closed.
        const auto id = LayersPaletteTree::paletteNodeID(entry.node);
        return id && m_context.expandedPathIDs().contains(*id);
    }
    const QTreeView* view = m_context.outline();
    // With no view yet, rows other than paths count as closed, so the lists under them are not
    // announced.
    return view && view->isExpanded(row);
}

} // namespace OrvaneAppKitWidgets
