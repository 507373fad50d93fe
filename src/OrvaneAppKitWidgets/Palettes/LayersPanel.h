// The layers palette: a floating outline of the frontmost document's layers and what they hold
// (groups, shapes, clip masks with their two slots, images, adornments, proxies with the layers
// they place, slashes and the subpaths of compound paths). It mirrors the canvas selection, selects
// on the canvas, renames in place, hides and locks rows, reorders and moves rows by dragging, has a
// context menu per kind of row, adds and deletes layers and edits a layer's tint colour. It keeps
// no document of its own: every operation reads the frontmost view model afresh.
// The palette itself only wires its outline to its concerns, each an object with its own state in
// a file of its own, given only the documents, rows, fellow concerns and callbacks it works with,
// never the whole palette: the selection in step with the canvas (LayersSelectionSync), renaming
// (LayersRenaming), the rows' opening (LayersPathExpansion), dragging (LayersDragAndDrop), the
// context menu (LayersContextMenu), the row and layer buttons (LayersRowCommands), tint editing
// (LayersColourEditing) and the documents' outlines (LayersDocumentTrees).
#pragma once

#include "OrvaneAppKit/ViewModel/PaletteNode.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "OrvaneAppKitWidgets/Palettes/LayersDragAndDrop.h"
#include "OrvaneCore/Values/RGBAColor.h"
#include "platform/ui/Responder.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

class QToolButton;
class QTreeView;
class QModelIndex;

namespace platform {
class AlertPresenter;
class Menu;
} // namespace platform

namespace OrvaneCore {
class LayerModel;
}

namespace OrvaneAppKit {
class LayersPaletteTree;
class ModelChangeBatch;
class OrvaneViewModel;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class LayersColourEditing;
class LayersContextMenu;
class LayersDocumentTrees;
class LayersOutlineModel;
class LayersOutlineView;
class LayersPathExpansion;
class LayersRenaming;
class LayersRowCommands;
class LayersSelectionSync;

class LayersPanel final : public QWidget, public platform::Responder {
public:
    static constexpr int defaultWidth = 280;
    static constexpr int defaultHeight = 187;
    // Room for a row's swatch and icon, a short name and the eye and lock: no placement squeezes
    // the palette narrower, where the names would be elided to a letter or two.
    static constexpr int leastWidth = 200;
    static constexpr const char* nodeMimeType = LayersDragAndDrop::nodeMimeType;

    struct Services {
        std::function<std::shared_ptr<OrvaneViewModel>()> currentViewModel;
        // The document window's responder, which performs the canvas and clipboard items of the
        // context menu; none leaves them without a target.
        std::function<platform::Responder*()> windowResponder;
        // Asks before a layer is deleted; a sheet on the palette while it is visible. Without one
        // the palette shows its own message boxes.
        platform::AlertPresenter* alerts = nullptr;
    };

    explicit LayersPanel(Services services);
    ~LayersPanel() override;

    QSize minimumSizeHint() const override { return QWidget::minimumSizeHint().expandedTo({leastWidth, 0}); }

    // Reloads the rows and mirrors the canvas selection. When the rows changed, every row opens
    // but the compound paths not asked to stay open; otherwise the rows keep their opening.
    void refreshOutline();
    // The same after the model changes given (none: any), reading again only the rows of the
    // shapes they changed where every row stays what and where it was.
    void refreshOutline(const OrvaneAppKit::ModelChangeBatch& changes);
    // With `containersStay`, nothing changed since the last reveal but shapes' values that keep
    // their rows where they were, so that no object moved to another container.
    void revealSelection(bool containersStay = false);
    void collapseUnexpandedPathRows();
    void expandAncestors(const PaletteNode& node);
    // On a later turn of the event loop, when the row still exists.
    void beginInlineEditing(int row);
    bool beginRenamingTarget(const std::optional<PaletteNode>& target);
    // Renames in place what Rename acts on in the current document (see renameTarget).
    bool beginRenamingTarget();
    std::optional<PaletteNode> renameTarget() const;
    std::optional<QColor> scopeTint(const PaletteNode& node) const;

    // Row buttons and the name field.
    void toggleLayerVisibility(const PaletteNode& node);
    void toggleLayerLock(const PaletteNode& node);
    void toggleItemVisibility(const PaletteNode& node);
    void toggleItemLock(const PaletteNode& node);
    void commitRename(const PaletteNode& node, const std::string& text);

    // Drag and drop: which rows drag, where a drop may land (retargeted), and the drop itself.
    bool canDrag(const PaletteNode& node) const;
    void noteDraggedItems(std::vector<PaletteNode> nodes);
    using DropTarget = LayersDropTarget;
    std::optional<DropTarget> validateNodeDrop(
        const std::optional<PaletteNode>& proposedItem, int childIndex) const;
    bool acceptNodeDrop(const std::optional<PaletteNode>& item, int childIndex);
    const std::vector<PaletteNode>& draggedNodes() const;

    // The context menu of a row (none: the area below the rows), built anew for each opening.
    std::shared_ptr<platform::Menu> contextMenu(std::optional<int> clickedRow);
    void newPlainLayer();
    void deleteLayerClicked();
    void confirmDeleteLayer(const std::shared_ptr<OrvaneCore::LayerModel>& layer);
    void selectAndRevealNode(const PaletteNode& node);
    void expandAllPaths();
    void collapseAllPaths();

    // Layer colour editing in the shared colour panel.
    void beginColourEditing(const std::shared_ptr<OrvaneCore::LayerModel>& layer);
    void endColourEditing(bool commit, bool restorePanel);
    void commitPendingColour();
    bool isEditingColour() const;
    const std::optional<OrvaneCore::RGBAColor>& pendingColour() const;

    // For tests and the screenshots: the outline, its rows and their parts.
    QTreeView* outline() const;
    QToolButton* newLayerButton() const { return m_newLayerButton; }
    QToolButton* deleteLayerButton() const { return m_deleteLayerButton; }
    std::optional<PaletteNode> nodeAt(int row) const;
    std::optional<int> rowOf(const PaletteNode& node) const;
    int rowCount() const;
    std::vector<int> selectedRows() const;
    enum class RowPart { swatch, icon, name, eye, lock };
    // In the outline's viewport; none for a part the row does not show.
    std::optional<QRect> partRect(int row, RowPart part) const;
    const std::unordered_set<KQFile::ModelID>& expandedPathIDs() const;
    // How often the outline was brought to the canvas selection.
    int selectionReveals() const;
    // How often a reveal opened the rows above every selected object again, rather than finding
    // them open since the last reveal of the same selection.
    int ancestorOpenings() const;
    // How often a reveal read the containers of every selected object for the marked rows, rather
    // than taking those the last reveal of the same selection read while none has moved since.
    int containerReadings() const;

    std::shared_ptr<OrvaneViewModel> viewModel() const;
    LayersPaletteTree* tree() const;
    // Layers always; clip slots never; other rows unless they or their layer are locked or hidden.
    bool isSelectable(const PaletteNode& node) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildContent();
    // Reads the rows again; their opening is set afresh when the rows changed or when asked.
    void reloadOutline(bool reopenRows);

    Services m_services;
    // First made and last gone: every concern reads its document from here.
    std::unique_ptr<LayersDocumentTrees> m_trees;
    LayersOutlineModel* m_model = nullptr;
    LayersOutlineView* m_outline = nullptr;
    QToolButton* m_newLayerButton = nullptr;
    QToolButton* m_deleteLayerButton = nullptr;
    std::unique_ptr<LayersSelectionSync> m_selectionSync;
    std::unique_ptr<LayersRenaming> m_renaming;
    std::unique_ptr<LayersPathExpansion> m_expansion;
    std::unique_ptr<LayersDragAndDrop> m_dragAndDrop;
    std::unique_ptr<LayersColourEditing> m_colourEditing;
    std::unique_ptr<LayersContextMenu> m_contextMenu;
    std::unique_ptr<LayersRowCommands> m_rowCommands;
};

} // namespace OrvaneAppKitWidgets
