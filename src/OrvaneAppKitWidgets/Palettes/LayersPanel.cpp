/*
 * Builds the palette window and passes its public calls on to the concern objects that do the
 * work, which reach one another through references and callbacks set up in buildContent. A change
 * of the rows' selection goes out through the renaming and selection concerns to the canvas, while
 * a refresh reads the rows again and then reveals the canvas selection in them. The concerns hold
 * references to each other, to the model and to the outline, so the order in which they are made
 * and destroyed matters. Callbacks that name a concern made later must not run before buildContent
 * has finished.
 */
#include "OrvaneAppKitWidgets/Palettes/LayersPanel.h"

#include "OrvaneAppKit/Palette/LayersPaletteTree.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/Palettes/LayersColourEditing.h"
#include "OrvaneAppKitWidgets/Palettes/LayersContextMenu.h"
#include "OrvaneAppKitWidgets/Palettes/LayersDocumentTrees.h"
#include "OrvaneAppKitWidgets/Palettes/LayersOutlineModel.h"
#include "OrvaneAppKitWidgets/Palettes/LayersOutlineView.h"
#include "OrvaneAppKitWidgets/Palettes/LayersPathExpansion.h"
#include "OrvaneAppKitWidgets/Palettes/LayersRenaming.h"
#include "OrvaneAppKitWidgets/Palettes/LayersRowCommands.h"
#include "OrvaneAppKitWidgets/Palettes/LayersRowDelegate.h"
#include "OrvaneAppKitWidgets/Palettes/LayersRowNodes.h"
#include "OrvaneAppKitWidgets/Palettes/LayersSelectionFilter.h"
#include "OrvaneAppKitWidgets/Palettes/LayersSelectionSync.h"
#include "OrvaneAppKitWidgets/Palettes/PaletteSymbolIcons.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace OrvaneAppKitWidgets {

using OrvaneCore::LayerModel;

// The trees take currentViewModel from m_services, not from the parameter, which has been moved
// from by then; this works because m_services is declared before m_trees. The window flags
// together with WA_ShowWithoutActivating let the palette appear without taking activation from the
// document window.
LayersPanel::LayersPanel(Services services)
    : QWidget(nullptr,
        Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowDoesNotAcceptFocus)
    , m_services(std::move(services))
    , m_trees(std::make_unique<LayersDocumentTrees>(m_services.currentViewModel))
{
    // Made before buildContent, which dereferences m_dragAndDrop for the model's context. The
    // refresh callback is only stored here; the outline it works on does not exist yet.
    m_dragAndDrop = std::make_unique<LayersDragAndDrop>(
        LayersDragAndDrop::Context {*m_trees, *this, [this] { refreshOutline(); }});
    setObjectName(QStringLiteral("layersPalette"));
    setWindowTitle(QStringLiteral("Layers"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(defaultWidth, defaultHeight);
    buildContent();
    // The panel is itself a responder, so the menu's actions are registered on it, each moved out
    // of the menu's list. The call is qualified because QWidget has an addAction as well.
    for (auto& [action, handler] : m_contextMenu->actions())
        platform::Responder::addAction(std::move(action), std::move(handler));
    // Comes last because it uses the expansion and selection concerns that buildContent makes.
    refreshOutline();
}

LayersPanel::~LayersPanel()
{
    // The outline and its rows go while the concerns their signals reach are still here.
    delete m_outline;
    // Both are children of the panel and QWidget would delete them too, but only after the panel's
    // own members were gone. The model goes second because the outline reads from it.
    delete m_model;
}

std::shared_ptr<OrvaneViewModel> LayersPanel::viewModel() const
{
    return m_trees->viewModel();
}

LayersPaletteTree* LayersPanel::tree() const
{
    return m_trees->tree();
}

QTreeView* LayersPanel::outline() const
{
    return m_outline;
}

void LayersPanel::buildContent()
{
    // The outline, the expansion and the renaming do not exist yet, so the model gets lambdas that
    // look them up when called. The spelled-out return type of the second lambda makes it return
    // the set by reference; a deduced type would return a copy.
    m_model = new LayersOutlineModel(LayersOutlineModel::Context {*m_trees, *m_dragAndDrop,
        [this]() -> const QTreeView* { return m_outline; },
        [this]() -> const std::unordered_set<KQFile::ModelID>& { return m_expansion->expandedPathIDs(); },
        [this](const PaletteNode& node, const std::string& text) { m_renaming->commitRename(node, text); }});
    m_model->setParent(this);
    // Made before the outline, whose context binds a reference to it. Its last callback uses
    // concerns made further down and so may run only later.
    m_rowCommands = std::make_unique<LayersRowCommands>(
        LayersRowCommands::Context {*m_trees, *this, m_services.alerts, [this] { refreshOutline(); },
            [this](const PaletteNode& node) {
                // Revealing comes first because rowOf finds only rows whose ancestors are open;
                // for a node still inside a closed row it gives nullopt and no editing starts.
                m_selectionSync->selectAndReveal(node);
                if (const auto row = m_outline->rowOf(node))
                    m_renaming->beginInlineEditing(*row);
            }});
    m_outline = new LayersOutlineView(
        LayersOutlineView::Context {*m_rowCommands,
            [this](const QModelIndex& index, QPoint at) { m_renaming->rowClicked(index, at); },
            [this](const QModelIndex& index, QPoint at) { m_renaming->rowDoubleClicked(index, at); },
            [this](const PaletteNode& node) { return m_selectionSync->scopeTint(node); }},
        this);
    m_outline->setObjectName(QStringLiteral("layersOutline"));
    m_outline->setModel(m_model);
    // From here on each context dereferences the concerns made before it: renaming needs the
    // expansion and the colour editing, the selection sync needs both as well, and the context
    // menu needs all of these and the row commands. Moving one up would dereference a null
    // pointer.
    m_expansion = std::make_unique<LayersPathExpansion>(*m_trees, *m_model, *m_outline);
    m_colourEditing = std::make_unique<LayersColourEditing>(LayersColourEditing::Services {
        this, m_services.currentViewModel, [this] { m_outline->viewport()->update(); }});
    m_renaming = std::make_unique<LayersRenaming>(
        LayersRenaming::Context {*m_trees, *m_model, *m_outline, *m_expansion, *m_colourEditing, *this});
    m_selectionSync
        = std::make_unique<LayersSelectionSync>(LayersSelectionSync::Context {*m_trees, *m_model, *m_outline,
            *m_expansion, *m_colourEditing, [this] { m_renaming->noteActiveLayerBeforeSelecting(); }});
    m_contextMenu = std::make_unique<LayersContextMenu>(LayersContextMenu::Context {*m_trees, *m_model,
        *m_outline, *m_expansion, *m_renaming, *m_selectionSync, *m_rowCommands, *m_colourEditing, *this,
        m_services.windowResponder, [this] { refreshOutline(); }, [this] { reloadOutline(true); }});
    // Must follow setModel, which installs a selection model of its own and would replace this
    // one, and must precede the selectionChanged connection below, which attaches to whichever
    // selection model is set at that moment.
    m_outline->setSelectionModel(
        new LayersSelectionFilter(m_model, LayersSelectionFilter::Context {*m_trees, *m_selectionSync}));
    // A view does not own its delegate, so the panel is made its parent.
    // LayersOutlineView::rowDelegate casts to this very type, so another kind of delegate must not
    // be set here.
    m_outline->setItemDelegate(
        new LayersRowDelegate(LayersRowDelegate::Context {*m_trees, *m_model, *m_colourEditing}, this));
    m_outline->setHeaderHidden(true);
    m_outline->setIndentation(14);
    m_outline->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_outline->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With no triggers Qt never opens the name field by itself; clicks reach the renaming concern
    // through the outline's callbacks, and it decides.
    m_outline->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_outline->setDragEnabled(true);
    m_outline->setAcceptDrops(true);
    m_outline->setDropIndicatorShown(true);
    m_outline->setDragDropMode(QAbstractItemView::DragDrop);
    m_outline->setDefaultDropAction(Qt::MoveAction);
    m_outline->setFrameShape(QFrame::NoFrame);
    // QTreeView then measures one row and uses its height for all, so the delegate must give every
    // row the same height.
    m_outline->setUniformRowHeights(true);
    // A double-click is handed to the renaming concern and must not open or close the row as well.
    m_outline->setExpandsOnDoubleClick(false);
    m_outline->setContextMenuPolicy(Qt::CustomContextMenu);
    // The keyboard stays with the document window; only the name field takes it, to rename.
    m_outline->setFocusPolicy(Qt::NoFocus);
    m_outline->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(m_outline, &QWidget::customContextMenuRequested, this,
        [this](QPoint at) { m_contextMenu->show(at); });
    // Runs for every change of the selection, whether by mouse or by code. Renaming is told first,
    // before selectOnCanvas carries the change to the canvas.
    connect(m_outline->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        m_renaming->noteSelectionChanged();
        m_selectionSync->selectOnCanvas();
    });
    connect(m_outline, &QTreeView::expanded, this,
        [this](const QModelIndex& index) { m_expansion->expansionChanged(index, true); });
    // Closing a row may hide a selected object, so the record that its ancestors are open is
    // dropped before the expansion hears of it. Opening a row hides nothing, which is why the
    // handler above leaves that record alone.
    connect(m_outline, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        m_selectionSync->forgetOpenedAncestors();
        m_expansion->expansionChanged(index, false);
    });
    // Rows read afresh, added or taken away may leave a selected object's ancestors closed.
    connect(
        m_model, &QAbstractItemModel::modelReset, this, [this] { m_selectionSync->forgetOpenedAncestors(); });
    connect(m_model, &QAbstractItemModel::layoutChanged, this,
        [this] { m_selectionSync->forgetOpenedAncestors(); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
        [this] { m_selectionSync->forgetOpenedAncestors(); });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this,
        [this] { m_selectionSync->forgetOpenedAncestors(); });

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("layersButtonBar"));
    bar->setFixedHeight(28);
    // Captures the bar by pointer value, and each button becomes the bar's child, so Qt deletes it
    // with the bar. NoFocus keeps a click from taking the keyboard from the document window.
    const auto makeButton = [bar](const char* symbol, const char* name, const char* tip) {
        auto* button = new QToolButton(bar);
        button->setObjectName(QString::fromLatin1(name));
        button->setIcon(
            PaletteSymbolIcons::icon(symbol, QApplication::palette().color(QPalette::WindowText)));
        button->setAutoRaise(true);
        button->setFixedWidth(20);
        button->setToolTip(QString::fromLatin1(tip));
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    m_newLayerButton = makeButton("plus", "newLayerButton", "New Layer");
    m_newLayerButton->setAccessibleName(QStringLiteral("New Layer"));
    m_deleteLayerButton = makeButton("trash", "deleteLayerButton", "Delete the current layer");
    m_deleteLayerButton->setAccessibleName(QStringLiteral("Delete Layer"));
    connect(m_newLayerButton, &QToolButton::clicked, this, [this] { newPlainLayer(); });
    connect(m_deleteLayerButton, &QToolButton::clicked, this, [this] { deleteLayerClicked(); });
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 0, 8, 0);
    barLayout->setSpacing(8);
    barLayout->addWidget(m_newLayerButton);
    barLayout->addWidget(m_deleteLayerButton);
    barLayout->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Only the outline has a stretch factor, so it takes all height the fixed bar leaves: at the
    // default 187 pixels, 187 - 28 = 159.
    layout->addWidget(m_outline, 1);
    layout->addWidget(bar);
}

void LayersPanel::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
}

bool LayersPanel::isSelectable(const PaletteNode& node) const
{
    // Besides the node, the rule is told whether there is a current document at all.
    return layersRowIsSelectable(node, viewModel() != nullptr);
}

// Reloading the rows.

void LayersPanel::refreshOutline()
{
    reloadOutline(false);
}

void LayersPanel::refreshOutline(const OrvaneAppKit::ModelChangeBatch& changes)
{
    // readChangedRows is asked only for a batch that holds changes, and false from it means the
    // rows could not be updated in place. Both cases fall back to a full reload that leaves
    // reopening to the expansion concern.
    if (changes.isEmpty() || !m_model->readChangedRows(changes)) {
        reloadOutline(false);
        return;
    }
    // The rows stayed where they were, so no object changed its container and the reveal may rely
    // on that.
    revealSelection(true);
}

void LayersPanel::reloadOutline(bool reopenRows)
{
    // The rows must be read before the selection is revealed, since the reveal looks for its nodes
    // among them. The reveal takes its default of false, as objects may have moved to other
    // containers.
    m_expansion->reloadRows(reopenRows);
    revealSelection();
}

// The selection, in step with the canvas.

void LayersPanel::revealSelection(bool containersStay)
{
    m_selectionSync->reveal(containersStay);
}

void LayersPanel::selectAndRevealNode(const PaletteNode& node)
{
    m_selectionSync->selectAndReveal(node);
}

std::optional<QColor> LayersPanel::scopeTint(const PaletteNode& node) const
{
    return m_selectionSync->scopeTint(node);
}

int LayersPanel::selectionReveals() const
{
    return m_selectionSync->reveals();
}

int LayersPanel::ancestorOpenings() const
{
    return m_selectionSync->ancestorOpenings();
}

int LayersPanel::containerReadings() const
{
    return m_selectionSync->containerReadings();
}

// Renaming.

void LayersPanel::beginInlineEditing(int row)
{
    m_renaming->beginInlineEditing(row);
}

bool LayersPanel::beginRenamingTarget(const std::optional<PaletteNode>& target)
{
    return m_renaming->beginRenamingTarget(target);
}

bool LayersPanel::beginRenamingTarget()
{
    // The target is worked out at the moment of the call; an absent one is passed on as nullopt,
    // and the concern's answer is returned.
    return m_renaming->beginRenamingTarget(m_renaming->renameTarget());
}

std::optional<PaletteNode> LayersPanel::renameTarget() const
{
    return m_renaming->renameTarget();
}

void LayersPanel::commitRename(const PaletteNode& node, const std::string& text)
{
    m_renaming->commitRename(node, text);
}

// The context menu.

std::shared_ptr<platform::Menu> LayersPanel::contextMenu(std::optional<int> clickedRow)
{
    return m_contextMenu->build(clickedRow);
}

// Path expansion.

void LayersPanel::collapseUnexpandedPathRows()
{
    m_expansion->collapseUnexpandedPathRows();
}

void LayersPanel::expandAncestors(const PaletteNode& node)
{
    m_expansion->expandAncestors(node);
}

void LayersPanel::expandAllPaths()
{
    // The choice is recorded first because the reload sets the rows' opening from it. Passing true
    // matters: the rows themselves are unchanged, and with false they could keep the opening they
    // had.
    m_expansion->keepAllPathsOpen();
    reloadOutline(true);
}

void LayersPanel::collapseAllPaths()
{
    m_expansion->keepNoPathsOpen();
    reloadOutline(true);
}

const std::unordered_set<KQFile::ModelID>& LayersPanel::expandedPathIDs() const
{
    // Handed out by reference, so a caller that needs the set as it is now must copy it before
    // paths open or close.
    return m_expansion->expandedPathIDs();
}

// Dragging rows.

bool LayersPanel::canDrag(const PaletteNode& node) const
{
    return m_dragAndDrop->canDrag(node);
}

void LayersPanel::noteDraggedItems(std::vector<PaletteNode> nodes)
{
    // The list is taken by value and moved on, so a caller that passes a temporary pays for no
    // copy.
    m_dragAndDrop->noteDraggedNodes(std::move(nodes));
}

const std::vector<PaletteNode>& LayersPanel::draggedNodes() const
{
    return m_dragAndDrop->draggedNodes();
}

std::optional<LayersPanel::DropTarget> LayersPanel::validateNodeDrop(
    const std::optional<PaletteNode>& proposedItem, int childIndex) const
{
    return m_dragAndDrop->validateDrop(proposedItem, childIndex);
}

bool LayersPanel::acceptNodeDrop(const std::optional<PaletteNode>& item, int childIndex)
{
    return m_dragAndDrop->acceptDrop(item, childIndex);
}

// Layer colours.

void LayersPanel::beginColourEditing(const std::shared_ptr<LayerModel>& layer)
{
    m_colourEditing->begin(layer);
}

void LayersPanel::endColourEditing(bool commit, bool restorePanel)
{
    m_colourEditing->end(commit, restorePanel);
}

void LayersPanel::commitPendingColour()
{
    m_colourEditing->commitPending();
}

bool LayersPanel::isEditingColour() const
{
    return m_colourEditing->isEditing();
}

const std::optional<OrvaneCore::RGBAColor>& LayersPanel::pendingColour() const
{
    return m_colourEditing->pendingColour();
}

// Rows.

int LayersPanel::rowCount() const
{
    return m_outline->openRowCount();
}

std::optional<PaletteNode> LayersPanel::nodeAt(int row) const
{
    return m_outline->nodeAt(row);
}

std::optional<int> LayersPanel::rowOf(const PaletteNode& node) const
{
    return m_outline->rowOf(node);
}

std::vector<int> LayersPanel::selectedRows() const
{
    return m_outline->selectedRows();
}

std::optional<QRect> LayersPanel::partRect(int row, RowPart part) const
{
    // The row number is resolved by walking the open rows, so a negative number or one past the
    // last row ends here with nullopt.
    const auto node = nodeAt(row);
    if (!node)
        return std::nullopt;
    const QRect rect = m_outline->visualRect(m_model->indexOf(*node));
    // The same parts call that the outline's press and tooltip handling use, so the rectangles
    // returned are the ones clicks are tested against.
    const auto parts = m_outline->rowDelegate()->parts(rect, *node);
    switch (part) {
    case RowPart::swatch:
        // A part the row does not show gives nullopt instead of its rectangle; the eye and the
        // lock share one flag and so are present or absent together.
        return parts.showsSwatch ? std::optional<QRect>(parts.swatch) : std::nullopt;
    case RowPart::icon:
        return parts.icon;
    case RowPart::name:
        return parts.name;
    case RowPart::eye:
        return parts.showsToggles ? std::optional<QRect>(parts.eye) : std::nullopt;
    case RowPart::lock:
        return parts.showsToggles ? std::optional<QRect>(parts.lock) : std::nullopt;
    }
    // Every enumerator returns above, so this is reached only by a value outside the enumeration.
    return std::nullopt;
}

// Row buttons and layers.

void LayersPanel::toggleLayerVisibility(const PaletteNode& node)
{
    m_rowCommands->toggleLayerVisibility(node);
}

void LayersPanel::toggleLayerLock(const PaletteNode& node)
{
    m_rowCommands->toggleLayerLock(node);
}

void LayersPanel::toggleItemVisibility(const PaletteNode& node)
{
    m_rowCommands->toggleItemVisibility(node);
}

void LayersPanel::toggleItemLock(const PaletteNode& node)
{
    m_rowCommands->toggleItemLock(node);
}

void LayersPanel::newPlainLayer()
{
    m_rowCommands->newPlainLayer();
}

void LayersPanel::deleteLayerClicked()
{
    // Acts on the active layer, whichever rows are selected in the outline; confirmDeleteLayer
    // instead takes the layer from its caller.
    m_rowCommands->deleteActiveLayer();
}

void LayersPanel::confirmDeleteLayer(const std::shared_ptr<LayerModel>& layer)
{
    m_rowCommands->confirmDeleteLayer(layer);
}

} // namespace OrvaneAppKitWidgets
