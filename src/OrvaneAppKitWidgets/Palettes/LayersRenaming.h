// Renaming in the Layers palette: a click on the name of a selected row or a double-click on a
// name opens the name field (a double-click elsewhere tints the layer or enters the row), and the
// typed name is committed as a rename.
#pragma once

#include "OrvaneAppKit/ViewModel/PaletteNode.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QPoint>
#include <memory>
#include <optional>
#include <string>

class QModelIndex;
class QWidget;

namespace OrvaneAppKitWidgets {

class LayersColourEditing;
class LayersDocumentTrees;
class LayersOutlineModel;
class LayersOutlineView;
class LayersPathExpansion;

// Tells a click that renames from one that only selects: it remembers, for the click under way,
// whether the selection changed and which layer was in use before it did.
class LayersRenaming final {
public:
    struct Context {
        LayersDocumentTrees& documents;
        LayersOutlineModel& model;
        LayersOutlineView& outline;
        // Opens the rows above the object to rename.
        LayersPathExpansion& expansion;
        // A double-click on a layer's swatch tints the layer instead.
        LayersColourEditing& colourEditing;
        // The palette's window, which takes the keyboard to have a name typed into it.
        QWidget& palette;
    };

    explicit LayersRenaming(Context context);
    ~LayersRenaming();
    LayersRenaming(const LayersRenaming&) = delete;
    LayersRenaming& operator=(const LayersRenaming&) = delete;

    void rowClicked(const QModelIndex& index, QPoint position);
    void rowDoubleClicked(const QModelIndex& index, QPoint position);
    // The outline's selection changed during the click under way.
    void noteSelectionChanged() { m_selectionChangedThisClick = true; }
    // The rows chosen are about to select on the canvas, which may change the layer in use.
    void noteActiveLayerBeforeSelecting();

    // On a later turn of the event loop, when the row still exists.
    void beginInlineEditing(int row);
    bool beginRenamingTarget(const std::optional<PaletteNode>& target);
    // What Rename acts on in the current document.
    std::optional<PaletteNode> renameTarget() const;
    void commitRename(const PaletteNode& node, const std::string& text);

private:
    Context m_context;
    LayersOutlineModel& m_model;
    LayersOutlineView& m_outline;
    bool m_selectionChangedThisClick = false;
    std::optional<KQFile::ModelID> m_activeLayerBeforeClick;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace OrvaneAppKitWidgets
