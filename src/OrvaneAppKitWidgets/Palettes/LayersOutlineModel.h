// The rows of the Layers palette as the outline's item model: read from the frontmost document's
// palette tree at each reload, named and renamed, and dragged and dropped through the palette's
// concerns for those.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneAppKit/ViewModel/ModelChangeBatch.h"
#include "OrvaneAppKit/ViewModel/PaletteNode.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/foundation/UUID.h"

#include <QAbstractItemModel>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QMimeData;
class QTreeView;

namespace OrvaneAppKitWidgets {

class LayersDocumentTrees;
class LayersDragAndDrop;

// The rows of one reload: every node with its parent and place, so that Qt finds a row's parent
// and a node's row; the view model is asked again at every reload.
class LayersOutlineModel final : public QAbstractItemModel {
public:
    struct Entry {
        PaletteNode node;
        Entry* parent = nullptr;
        int row = 0;
        // Position in display order over the whole outline.
        int order = 0;
        std::vector<std::unique_ptr<Entry>> children;
        // What the row allows, found on first asking: the view asks at every paint, and the
        // answers change only with the model, which reloads the rows.
        mutable std::optional<Qt::ItemFlags> flags;
        // Rows above this one.
        int depth = 0;
        // For a shape's row whose rows under it are exactly its subpaths' nodes as the palette
        // tree lists them, those subpaths' identifiers in the order listed (last subpath first):
        // a reshape keeps the rows when the shape's subpaths are still these, which is told
        // without looking up a node. Absent where the rows are anything else.
        std::optional<std::vector<platform::UUID>> listedSubpaths;
    };

    struct Context {
        LayersDocumentTrees& documents;
        // Which rows drag, where a drop of them may land, and the drop.
        LayersDragAndDrop& dragAndDrop;
        // The view the rows are laid out in; none before it is made.
        std::function<const QTreeView*()> outline;
        // The compound paths the palette keeps open.
        std::function<const std::unordered_set<KQFile::ModelID>&()> expandedPathIDs;
        // A name typed into a row's name field.
        std::function<void(const PaletteNode&, const std::string&)> commitRename;
    };

    explicit LayersOutlineModel(Context context);

    // Reads the rows again. When every row stands for the node it stood for before, in the same
    // place, the rows stay and only their contents are read again, so that the view keeps its
    // expansion and scroll place: most edits (a move, a recolour) change no row. Returns whether
    // the rows changed.
    bool reload();
    // After the model changes given, reads again the rows of the shapes they changed, and the rows
    // under those, when every row stays what and where it was: a move, a reshape that keeps the
    // subpaths, a rename, a recolour. Returns false, having changed nothing, where any row may have
    // come, gone or moved (a change of another kind of object, a shape's new parent, slot, z-order
    // or subpaths, another shown alternate), which asks for a reload.
    bool readChangedRows(const OrvaneAppKit::ModelChangeBatch& changes);
    // How many times the rows were gathered from the palette tree afresh.
    int gatherings() const { return m_gatherings; }
    // How many rows under changed shapes were checked against the palette tree's nodes one by one,
    // as rows whose subpaths the shape's row does not keep are.
    int nodeCheckedRows() const { return m_nodeCheckedRows; }

    Entry* entryOf(const QModelIndex& index) const;
    const Entry* entryOf(const PaletteNode& node) const;
    QModelIndex indexOf(const PaletteNode& node) const;
    QModelIndex indexOf(const Entry& entry) const;
    const std::vector<std::unique_ptr<Entry>>& topEntries() const { return m_top; }

    QModelIndex index(int row, int column, const QModelIndex& parent) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex&) const override { return 1; }

    QVariant data(const QModelIndex& index, int role) const override;

    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    Qt::ItemFlags flags(const QModelIndex& index) const override;

    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }

    QMimeData* mimeData(const QModelIndexList& indexes) const override;

    bool canDropMimeData(
        const QMimeData* data, Qt::DropAction, int row, int, const QModelIndex& parent) const override;

    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
        const QModelIndex& parent) override;

private:
    std::optional<PaletteNode> proposed(const QModelIndex& parent) const;

    static bool sameRows(
        const std::vector<std::unique_ptr<Entry>>& a, const std::vector<std::unique_ptr<Entry>>& b);

    // What a row shows and allows is asked afresh; the rows themselves stay. Only the lists the
    // outline lays out, under open rows, are announced: the view lays out and reads the rows under
    // a closed row afresh when it opens, and each list announced costs it a search of the rows it
    // shows, which over a thousand closed paths is most of a refresh.
    void readRowsAgain(
        const std::vector<std::unique_ptr<Entry>>& rows, const QModelIndex& parent, bool shown);

    // A path's row is open exactly when the panel keeps it open; asking the view would ask the
    // row's flags, worked out afresh for every path row of a refresh.
    bool isOpen(const Entry& entry, const QModelIndex& row) const;

    // Whether the rows under the shape's entry are still the ones the palette tree lists there,
    // as a reload would gather them.
    bool childRowsStay(Entry& entry, const OrvaneCore::ShapeModel& shape);
    // Keeps on a shape's entry the subpaths its rows stand for, when those rows are the shape's
    // subpath nodes in the palette tree's order, pointing at it, with their ordinals.
    static void noteListedSubpaths(Entry& entry, const OrvaneCore::ShapeModel& shape);
    // Tells the view of the changed rows in the lists it lays out, one notice per run of adjacent
    // rows.
    void announceRows(std::vector<const Entry*> rows);

    Context m_context;
    std::vector<std::unique_ptr<Entry>> m_top;
    std::unordered_map<PaletteNode, Entry*> m_byNode;
    int m_gatherings = 0;
    int m_nodeCheckedRows = 0;
};

} // namespace OrvaneAppKitWidgets
