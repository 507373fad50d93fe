#include "OrvaneAppKitWidgets/Palettes/LayersPanel.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/CanvasLayer.h"
#include "KQCanvasCore/Layout/LayoutContext.h"
#include "OrvaneAppKit/Application/CanvasContextMenus.h"
#include "OrvaneAppKit/Commands/DeleteCommands.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/Palette/LayersPaletteTree.h"
#include "OrvaneAppKit/Palette/PaletteSelection.h"
#include "OrvaneAppKit/Palette/SubpathPaletteDrops.h"
#include "OrvaneAppKit/StructureCommands/LayerCommands.h"
#include "OrvaneAppKit/StructureCommands/LockAndVisibility.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/PaletteNodeDisplay.h"
#include "OrvaneAppKit/ViewModel/SelectedModels.h"
#include "OrvaneAppKitWidgets/Palettes/PaletteSymbolIcons.h"
#include "OrvaneAppKitWidgets/Palettes/SharedColourPanel.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentCollections.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/ui-qt/QtAlertPresenter.h"
#include "platform/ui-qt/QtMenuBridge.h"
#include "platform/ui/Alert.h"
#include "platform/ui/CommandDispatcher.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace OrvaneAppKitWidgets {

using OrvaneCore::AdornmentModel;
using OrvaneCore::ClipMaskModel;
using OrvaneCore::GroupModel;
using OrvaneCore::ImageModel;
using OrvaneCore::LayerModel;
using OrvaneCore::ProxyModel;
using OrvaneCore::ShapeModel;
using OrvaneCore::SlashModel;

namespace {

constexpr int layersRowButtonWidth = 20;
constexpr int layersNestingDepthLimit = 64;

std::shared_ptr<LayerModel> layersOwningLayer(const PaletteNode& node)
{
    if (auto layer = node.as<LayerModel>())
        return layer;
    if (const auto* child = dynamic_cast<const OrvaneCore::LayerChildModel*>(node.object()))
        return child->owningLayer();
    if (const auto* slot = node.slot())
        return slot->clip() ? slot->clip()->owningLayer() : nullptr;
    if (const auto* subpath = node.subpath())
        return subpath->shape() ? subpath->shape()->owningLayer() : nullptr;
    return nullptr;
}

bool layersHasObjectToggles(const PaletteNode& node)
{
    return node.as<ShapeModel>() || node.as<GroupModel>() || node.as<ImageModel>()
        || node.as<ClipMaskModel>();
}

template<class Model>
bool layersIsStoredIn(
    const OrvaneCore::OrvaneModelController& controller, const std::shared_ptr<Model>& object)
{
    return object && controller.collection<Model>()->objectWithID(object->id()) == object;
}

// Whether a row stands for something of this document: a drag that began in another document's
// rows must not move its objects here.
bool layersNodeBelongsTo(const PaletteNode& node, const OrvaneCore::OrvaneModelController& controller)
{
    if (const auto* slot = node.slot())
        return layersIsStoredIn(controller, slot->clip());
    if (const auto* subpath = node.subpath())
        return layersIsStoredIn(controller, subpath->shape());
    if (const auto* source = node.proxySourceLayer())
        return layersIsStoredIn(controller, source->proxy());
    if (auto layer = node.as<LayerModel>())
        return layersIsStoredIn(controller, layer);
    if (auto group = node.as<GroupModel>())
        return layersIsStoredIn(controller, group);
    if (auto shape = node.as<ShapeModel>())
        return layersIsStoredIn(controller, shape);
    if (auto clip = node.as<ClipMaskModel>())
        return layersIsStoredIn(controller, clip);
    if (auto image = node.as<ImageModel>())
        return layersIsStoredIn(controller, image);
    if (auto proxy = node.as<ProxyModel>())
        return layersIsStoredIn(controller, proxy);
    if (auto adornment = node.as<AdornmentModel>())
        return layersIsStoredIn(controller, adornment);
    if (auto slash = node.as<SlashModel>())
        return layersIsStoredIn(controller, slash);
    return false;
}

QColor layersColour(const OrvaneCore::RGBAColor& colour, double alpha = 1)
{
    QColor made = QColor::fromRgbF(static_cast<float>(std::clamp(colour.red, 0.0, 1.0)),
        static_cast<float>(std::clamp(colour.green, 0.0, 1.0)),
        static_cast<float>(std::clamp(colour.blue, 0.0, 1.0)), static_cast<float>(alpha));
    return made.isValid() ? made : QColor(Qt::gray);
}

QColor layersAccentTint()
{
    QColor accent = QApplication::palette().color(QPalette::Highlight);
    accent.setAlphaF(0.18F);
    return accent;
}

} // namespace

// The view models' outlines, one per document, each with its stable slot and subpath rows.
struct LayersPanel::Trees {
    struct Entry {
        std::weak_ptr<OrvaneViewModel> viewModel;
        std::unique_ptr<LayersPaletteTree> tree;
    };
    std::unordered_map<const OrvaneViewModel*, Entry> entries;

    LayersPaletteTree* treeFor(const std::shared_ptr<OrvaneViewModel>& viewModel)
    {
        std::erase_if(entries, [](const auto& entry) { return entry.second.viewModel.expired(); });
        if (!viewModel)
            return nullptr;
        auto& entry = entries[viewModel.get()];
        if (!entry.tree || entry.viewModel.lock() != viewModel) {
            entry.viewModel = viewModel;
            entry.tree = std::make_unique<LayersPaletteTree>(*viewModel);
        }
        return entry.tree.get();
    }
};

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
    };

    explicit LayersOutlineModel(LayersPanel& panel)
        : m_panel(panel)
    {
    }

    // Reads the rows again. When every row stands for the node it stood for before, in the same
    // place, the rows stay and only their contents are read again, so that the view keeps its
    // expansion and scroll place: most edits (a move, a recolour) change no row. Returns whether
    // the rows changed.
    bool reload()
    {
        std::vector<std::unique_ptr<Entry>> top;
        std::unordered_map<PaletteNode, Entry*> byNode;
        int order = 0;
        const auto viewModel = m_panel.viewModel();
        auto* tree = m_panel.tree();
        if (viewModel && tree) {
            std::function<void(std::vector<std::unique_ptr<Entry>>&, Entry*, std::optional<PaletteNode>, int)>
                fill = [&](std::vector<std::unique_ptr<Entry>>& into, Entry* parent,
                           std::optional<PaletteNode> node, int depth) {
                    if (depth > layersNestingDepthLimit)
                        return;
                    const auto children = tree->paletteChildren(node);
                    into.reserve(children.size());
                    for (const auto& child : children) {
                        if (byNode.contains(child))
                            continue;
                        auto entry = std::make_unique<Entry>(
                            Entry {child, parent, static_cast<int>(into.size()), 0, {}, std::nullopt});
                        entry->order = order++;
                        byNode.emplace(child, entry.get());
                        Entry* raw = entry.get();
                        into.push_back(std::move(entry));
                        fill(raw->children, raw, child, depth + 1);
                    }
                };
            fill(top, nullptr, std::nullopt, 0);
        }
        if (sameRows(top, m_top)) {
            readRowsAgain(m_top, QModelIndex(), true);
            return false;
        }
        beginResetModel();
        m_top = std::move(top);
        m_byNode = std::move(byNode);
        endResetModel();
        return true;
    }

    Entry* entryOf(const QModelIndex& index) const
    {
        return index.isValid() ? static_cast<Entry*>(index.internalPointer()) : nullptr;
    }
    const Entry* entryOf(const PaletteNode& node) const
    {
        const auto found = m_byNode.find(node);
        return found == m_byNode.end() ? nullptr : found->second;
    }
    QModelIndex indexOf(const PaletteNode& node) const
    {
        const auto* entry = entryOf(node);
        return entry ? createIndex(entry->row, 0, const_cast<Entry*>(entry)) : QModelIndex();
    }
    const std::vector<std::unique_ptr<Entry>>& topEntries() const { return m_top; }

    QModelIndex index(int row, int column, const QModelIndex& parent) const override
    {
        const auto& list = parent.isValid() ? entryOf(parent)->children : m_top;
        if (row < 0 || column != 0 || row >= static_cast<int>(list.size()))
            return {};
        return createIndex(row, 0, list[static_cast<std::size_t>(row)].get());
    }
    QModelIndex parent(const QModelIndex& child) const override
    {
        const auto* entry = entryOf(child);
        if (!entry || !entry->parent)
            return {};
        return createIndex(entry->parent->row, 0, entry->parent);
    }
    int rowCount(const QModelIndex& parent) const override
    {
        if (parent.column() > 0)
            return 0;
        return static_cast<int>(parent.isValid() ? entryOf(parent)->children.size() : m_top.size());
    }
    int columnCount(const QModelIndex&) const override { return 1; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* entry = entryOf(index);
        if (!entry)
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return QString::fromStdString(paletteNodeDisplayName(entry->node));
        case Qt::DecorationRole:
            return PaletteSymbolIcons::icon(
                paletteNodeSymbolName(entry->node), QApplication::palette().color(QPalette::WindowText));
        default:
            return {};
        }
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        const auto* entry = entryOf(index);
        if (!entry || role != Qt::EditRole)
            return false;
        const PaletteNode node = entry->node;
        m_panel.commitRename(node, value.toString().toStdString());
        return true;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        const auto* entry = entryOf(index);
        if (!entry)
            return Qt::ItemIsDropEnabled;
        if (entry->flags)
            return *entry->flags;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsDropEnabled;
        if (m_panel.isSelectable(entry->node))
            flags |= Qt::ItemIsSelectable;
        if (m_panel.viewModel() && isPaletteNodeNameable(entry->node))
            flags |= Qt::ItemIsEditable;
        if (m_panel.canDrag(entry->node))
            flags |= Qt::ItemIsDragEnabled;
        entry->flags = flags;
        return flags;
    }

    QStringList mimeTypes() const override { return {QString::fromLatin1(LayersPanel::nodeMimeType)}; }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }

    QMimeData* mimeData(const QModelIndexList& indexes) const override
    {
        // Rows in display order, as the outline lists them.
        std::vector<const Entry*> dragged;
        for (const auto& index : indexes)
            if (const auto* entry = entryOf(index); entry && m_panel.canDrag(entry->node))
                dragged.push_back(entry);
        std::sort(dragged.begin(), dragged.end(),
            [](const Entry* a, const Entry* b) { return a->order < b->order; });
        if (dragged.empty())
            return nullptr;
        std::vector<PaletteNode> nodes;
        for (const auto* entry : dragged)
            nodes.push_back(entry->node);
        m_panel.noteDraggedItems(std::move(nodes));
        auto* data = new QMimeData;
        // The rows travel by the palette itself; the data only marks a palette drag.
        data->setData(QString::fromLatin1(LayersPanel::nodeMimeType), QByteArrayLiteral("node"));
        return data;
    }

    bool canDropMimeData(
        const QMimeData* data, Qt::DropAction, int row, int, const QModelIndex& parent) const override
    {
        if (!data || !data->hasFormat(QString::fromLatin1(LayersPanel::nodeMimeType)))
            return false;
        return m_panel.validateNodeDrop(proposed(parent), row).has_value();
    }

    bool dropMimeData(
        const QMimeData* data, Qt::DropAction action, int row, int column, const QModelIndex& parent) override
    {
        if (!canDropMimeData(data, action, row, column, parent))
            return false;
        const auto target = m_panel.validateNodeDrop(proposed(parent), row);
        return target && m_panel.acceptNodeDrop(target->item, target->childIndex);
    }

private:
    std::optional<PaletteNode> proposed(const QModelIndex& parent) const
    {
        const auto* entry = entryOf(parent);
        return entry ? std::optional<PaletteNode>(entry->node) : std::nullopt;
    }

    static bool sameRows(
        const std::vector<std::unique_ptr<Entry>>& a, const std::vector<std::unique_ptr<Entry>>& b)
    {
        return std::ranges::equal(a, b, [](const std::unique_ptr<Entry>& x, const std::unique_ptr<Entry>& y) {
            return x->node == y->node && sameRows(x->children, y->children);
        });
    }

    // What a row shows and allows is asked afresh; the rows themselves stay. Only the lists the
    // outline lays out, under open rows, are announced: the view lays out and reads the rows under
    // a closed row afresh when it opens, and each list announced costs it a search of the rows it
    // shows, which over a thousand closed paths is most of a refresh.
    void readRowsAgain(const std::vector<std::unique_ptr<Entry>>& rows, const QModelIndex& parent, bool shown)
    {
        if (rows.empty())
            return;
        for (const auto& entry : rows) {
            entry->flags.reset();
            if (entry->children.empty())
                continue;
            const QModelIndex row = createIndex(entry->row, 0, entry.get());
            readRowsAgain(entry->children, row, shown && isOpen(*entry, row));
        }
        if (shown)
            Q_EMIT dataChanged(index(0, 0, parent), index(static_cast<int>(rows.size()) - 1, 0, parent));
    }

    // A path's row is open exactly when the panel keeps it open; asking the view would ask the
    // row's flags, worked out afresh for every path row of a refresh.
    bool isOpen(const Entry& entry, const QModelIndex& row) const
    {
        if (entry.node.as<ShapeModel>()) {
            const auto id = LayersPaletteTree::paletteNodeID(entry.node);
            return id && m_panel.m_expandedPathIDs.contains(*id);
        }
        const QTreeView* view = m_panel.outline();
        return view && view->isExpanded(row);
    }

    LayersPanel& m_panel;
    std::vector<std::unique_ptr<Entry>> m_top;
    std::unordered_map<PaletteNode, Entry*> m_byNode;
};

// Keeps an extended selection within the selection scope of its anchor row.
class LayersSelectionFilter final : public QItemSelectionModel {
public:
    LayersSelectionFilter(LayersOutlineModel* model, LayersPanel& panel)
        : QItemSelectionModel(model)
        , m_model(*model)
        , m_panel(panel)
    {
    }

    using QItemSelectionModel::select;
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override
    {
        if (m_panel.m_syncingSelection || !m_panel.viewModel()) {
            QItemSelectionModel::select(selection, command);
            return;
        }
        // The rows the command would leave selected.
        std::vector<LayersOutlineModel::Entry*> current;
        for (const auto& index : selectedRows())
            if (auto* entry = m_model.entryOf(index))
                current.push_back(entry);
        std::vector<LayersOutlineModel::Entry*> named;
        for (const auto& index : selection.indexes())
            if (auto* entry = m_model.entryOf(index); entry && m_panel.isSelectable(entry->node))
                named.push_back(entry);
        std::vector<LayersOutlineModel::Entry*> proposal;
        const auto contains = [](const auto& list, auto* entry) {
            return std::find(list.begin(), list.end(), entry) != list.end();
        };
        if (command & QItemSelectionModel::Clear) {
            if (command & (QItemSelectionModel::Select | QItemSelectionModel::Toggle))
                proposal = named;
        } else {
            proposal = current;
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
            for (auto* entry : current)
                if (contains(proposal, entry)) {
                    anchor = entry;
                    break;
                }
            if (!anchor)
                anchor = proposal.front();
            auto* tree = m_panel.tree();
            std::vector<LayersOutlineModel::Entry*> inScope;
            for (auto* entry : proposal)
                if (tree && tree->inSameSelectionScope(anchor->node, entry->node))
                    inScope.push_back(entry);
            if (!inScope.empty())
                kept = inScope;
        }
        QItemSelection filtered;
        for (auto* entry : kept) {
            const QModelIndex index = m_model.indexOf(entry->node);
            filtered.select(index, index);
        }
        QItemSelectionModel::select(
            filtered, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

private:
    LayersOutlineModel& m_model;
    LayersPanel& m_panel;
};

// Draws a row: the layer's swatch, the icon, the name, and the eye and lock of layers and of
// shapes, groups, images and clip masks. The name field is the delegate's editor.
class LayersRowDelegate final : public QStyledItemDelegate {
public:
    LayersRowDelegate(LayersPanel& panel, LayersOutlineModel& model)
        : QStyledItemDelegate(&panel)
        , m_panel(panel)
        , m_model(model)
    {
    }

    struct Parts {
        QRect swatch, icon, name, eye, lock;
        bool showsSwatch = false;
        bool showsToggles = false;
    };

    Parts parts(const QRect& rect, const PaletteNode& node) const
    {
        Parts result;
        const bool layer = node.as<LayerModel>() != nullptr;
        result.showsSwatch = layer;
        result.showsToggles = layer || (m_panel.viewModel() && layersHasObjectToggles(node));
        const int buttons = result.showsToggles ? layersRowButtonWidth : 0;
        const int middle = rect.center().y();
        result.swatch = QRect(rect.left() + 2, middle - 5, 11, 11);
        result.icon = QRect(result.swatch.right() + 1 + 5, middle - 8, 16, 16);
        result.lock = QRect(rect.right() + 1 - 2 - buttons, rect.top(), buttons, rect.height());
        result.eye = QRect(result.lock.left() - buttons, rect.top(), buttons, rect.height());
        const int nameLeft = result.icon.right() + 1 + 4;
        result.name
            = QRect(nameLeft, rect.top(), std::max(0, result.eye.left() - 4 - nameLeft), rect.height());
        return result;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto* entry = m_model.entryOf(index);
        if (!entry)
            return;
        const PaletteNode& node = entry->node;
        const Parts p = parts(option.rect, node);
        // The standard background first: the selection highlight of selected rows.
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        background.icon = QIcon();
        const QWidget* widget = option.widget;
        (widget ? widget->style() : QApplication::style())
            ->drawPrimitive(QStyle::PE_PanelItemViewItem, &background, painter, widget);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const bool selected = option.state & QStyle::State_Selected;
        const QColor text = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        if (p.showsSwatch) {
            auto layer = node.as<LayerModel>();
            QColor fill = layersColour(layer->paletteColour());
            if (m_panel.m_pendingColour && m_panel.m_colourEditingLayer.lock() == layer)
                fill = layersColour(*m_panel.m_pendingColour);
            QPainterPath swatch;
            swatch.addRoundedRect(QRectF(p.swatch).adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
            painter->fillPath(swatch, fill);
            painter->setPen(QPen(option.palette.color(QPalette::Mid), 1));
            painter->drawPath(swatch);
        }
        PaletteSymbolIcons::icon(paletteNodeSymbolName(node), text).paint(painter, p.icon);
        painter->setPen(text);
        QFont font = option.font;
        painter->setFont(font);
        const QString name = QString::fromStdString(paletteNodeDisplayName(node));
        painter->drawText(p.name, Qt::AlignVCenter | Qt::AlignLeft,
            QFontMetrics(font).elidedText(name, Qt::ElideRight, p.name.width()));
        if (p.showsToggles) {
            const auto state = toggleState(node);
            const auto drawToggle = [&](const QRect& rect, std::string_view symbol, bool strong) {
                QColor colour = option.palette.color(QPalette::PlaceholderText);
                if (selected)
                    colour = text;
                painter->setOpacity(strong ? 1.0 : 0.25);
                PaletteSymbolIcons::icon(symbol, colour)
                    .paint(painter, QRect(rect.center().x() - 6, rect.center().y() - 6, 13, 13));
                painter->setOpacity(1.0);
            };
            drawToggle(p.eye, "eye", state.first);
            drawToggle(p.lock, state.second ? "lock.fill" : "lock.open.fill", state.second);
        }
        painter->restore();
    }

    // Visible, locked.
    static std::pair<bool, bool> toggleState(const PaletteNode& node)
    {
        if (auto layer = node.as<LayerModel>())
            return {layer->isVisible(), layer->isLocked()};
        if (auto shape = node.as<ShapeModel>())
            return {shape->isVisible(), shape->isLocked()};
        if (auto group = node.as<GroupModel>())
            return {group->isVisible(), group->isLocked()};
        if (auto image = node.as<ImageModel>())
            return {image->isVisible(), image->isLocked()};
        if (auto clip = node.as<ClipMaskModel>())
            return {clip->isVisible(), clip->isLocked()};
        return {true, false};
    }

    static QString toggleTip(const PaletteNode& node, bool eye)
    {
        const auto [visible, locked] = toggleState(node);
        const QString what = node.as<LayerModel>() ? QStringLiteral("Layer") : QStringLiteral("Object");
        if (eye)
            return (visible ? QStringLiteral("Hide ") : QStringLiteral("Show ")) + what;
        return (locked ? QStringLiteral("Unlock ") : QStringLiteral("Lock ")) + what;
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(size.height(), 22));
        return size;
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* field = new QLineEdit(parent);
        field->setObjectName(QStringLiteral("layersNameField"));
        field->setFrame(false);
        return field;
    }

    void updateEditorGeometry(
        QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto* entry = m_model.entryOf(index);
        if (entry)
            editor->setGeometry(parts(option.rect, entry->node).name);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* field = static_cast<QLineEdit*>(editor);
        field->setText(index.data(Qt::EditRole).toString());
        field->selectAll();
    }

private:
    LayersPanel& m_panel;
    LayersOutlineModel& m_model;
};

// The outline: a press on a row's eye or lock acts on that row without selecting it; selected
// rows keep the standard highlight, other rows of the current selection scope take their tint.
class LayersOutlineView final : public QTreeView {
public:
    LayersOutlineView(LayersPanel& panel, QWidget* parent)
        : QTreeView(parent)
        , m_panel(panel)
    {
    }

    LayersRowDelegate* rowDelegate() const { return static_cast<LayersRowDelegate*>(itemDelegate()); }
    std::unordered_set<KQFile::ModelID> tintIDs;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        const QModelIndex index = indexAt(event->position().toPoint());
        auto* model = static_cast<LayersOutlineModel*>(this->model());
        if (const auto* entry = model->entryOf(index); entry && event->button() == Qt::LeftButton) {
            const auto parts = rowDelegate()->parts(visualRect(index), entry->node);
            const QPoint at = event->position().toPoint();
            if (parts.showsToggles && (parts.eye.contains(at) || parts.lock.contains(at))) {
                const PaletteNode node = entry->node;
                const bool eye = parts.eye.contains(at);
                const bool layer = node.as<LayerModel>() != nullptr;
                if (eye)
                    layer ? m_panel.toggleLayerVisibility(node) : m_panel.toggleItemVisibility(node);
                else
                    layer ? m_panel.toggleLayerLock(node) : m_panel.toggleItemLock(node);
                event->accept();
                return;
            }
        }
        m_pressChangedSelection = false;
        QTreeView::mousePressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        const QModelIndex index = indexAt(at);
        const bool wasEditing = state() == QAbstractItemView::EditingState;
        QTreeView::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && !wasEditing)
            m_panel.rowClicked(index, at);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        const QModelIndex index = indexAt(at);
        QTreeView::mouseDoubleClickEvent(event);
        if (event->button() == Qt::LeftButton)
            m_panel.rowDoubleClicked(index, at);
    }

    bool viewportEvent(QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            const QModelIndex index = indexAt(help->pos());
            auto* model = static_cast<LayersOutlineModel*>(this->model());
            if (const auto* entry = model->entryOf(index)) {
                const auto parts = rowDelegate()->parts(visualRect(index), entry->node);
                if (parts.showsToggles
                    && (parts.eye.contains(help->pos()) || parts.lock.contains(help->pos()))) {
                    QToolTip::showText(help->globalPos(),
                        LayersRowDelegate::toggleTip(entry->node, parts.eye.contains(help->pos())), this);
                    return true;
                }
            }
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        return QTreeView::viewportEvent(event);
    }

    void drawRow(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        auto* model = static_cast<LayersOutlineModel*>(this->model());
        const bool selected = selectionModel() && selectionModel()->isSelected(index);
        if (const auto* entry = model->entryOf(index); entry && !selected) {
            if (const auto tint = m_panel.scopeTint(entry->node))
                painter->fillRect(
                    QRect(0, option.rect.top(), viewport()->width(), option.rect.height()), *tint);
        }
        QTreeView::drawRow(painter, option, index);
    }

private:
    LayersPanel& m_panel;
    bool m_pressChangedSelection = false;
};

LayersPanel::LayersPanel(Services services)
    : QWidget(nullptr,
        Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowDoesNotAcceptFocus)
    , m_services(std::move(services))
    , m_trees(std::make_unique<Trees>())
{
    setObjectName(QStringLiteral("layersPalette"));
    setWindowTitle(QStringLiteral("Layers"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(defaultWidth, defaultHeight);
    buildContent();
    installMenuActions();
    refreshOutline();
}

LayersPanel::~LayersPanel()
{
    *m_alive = false;
    for (int token : m_colourObservers)
        SharedColourPanel::shared().removeObserver(token);
    if (SharedColourPanel::shared().target() == this)
        SharedColourPanel::shared().clearTarget();
}

std::shared_ptr<OrvaneViewModel> LayersPanel::viewModel() const
{
    return m_services.currentViewModel ? m_services.currentViewModel() : nullptr;
}

LayersPaletteTree* LayersPanel::tree() const
{
    return m_trees->treeFor(viewModel());
}

QTreeView* LayersPanel::outline() const
{
    return m_outline;
}

void LayersPanel::buildContent()
{
    m_model = new LayersOutlineModel(*this);
    m_model->setParent(this);
    m_outline = new LayersOutlineView(*this, this);
    m_outline->setObjectName(QStringLiteral("layersOutline"));
    m_outline->setModel(m_model);
    m_outline->setSelectionModel(new LayersSelectionFilter(m_model, *this));
    m_outline->setItemDelegate(new LayersRowDelegate(*this, *m_model));
    m_outline->setHeaderHidden(true);
    m_outline->setIndentation(14);
    m_outline->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_outline->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_outline->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_outline->setDragEnabled(true);
    m_outline->setAcceptDrops(true);
    m_outline->setDropIndicatorShown(true);
    m_outline->setDragDropMode(QAbstractItemView::DragDrop);
    m_outline->setDefaultDropAction(Qt::MoveAction);
    m_outline->setFrameShape(QFrame::NoFrame);
    m_outline->setUniformRowHeights(true);
    m_outline->setExpandsOnDoubleClick(false);
    m_outline->setContextMenuPolicy(Qt::CustomContextMenu);
    // The keyboard stays with the document window; only the name field takes it, to rename.
    m_outline->setFocusPolicy(Qt::NoFocus);
    m_outline->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(
        m_outline, &QWidget::customContextMenuRequested, this, [this](QPoint at) { showContextMenu(at); });
    connect(m_outline->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this] { selectionChanged(); });
    connect(m_outline, &QTreeView::expanded, this,
        [this](const QModelIndex& index) { itemExpansionChanged(index, true); });
    connect(m_outline, &QTreeView::collapsed, this,
        [this](const QModelIndex& index) { itemExpansionChanged(index, false); });

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("layersButtonBar"));
    bar->setFixedHeight(28);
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
    layout->addWidget(m_outline, 1);
    layout->addWidget(bar);
}

void LayersPanel::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
}

bool LayersPanel::isSelectable(const PaletteNode& node) const
{
    if (node.as<LayerModel>())
        return true;
    if (node.slot())
        return false;
    if (!viewModel())
        return true;
    const KQFile::CollectableModelObject* object = node.object();
    if (const auto* subpath = node.subpath())
        object = subpath->shape().get();
    if (object && (isEffectivelyLocked(object) || isEffectivelyHidden(object)))
        return false;
    const auto layer = layersOwningLayer(node);
    return !layer || (!layer->isLocked() && layer->isVisible());
}

// Rows.

int LayersPanel::rowCount() const
{
    int rows = 0;
    for (QModelIndex index = m_outline->model()->index(0, 0, {}); index.isValid();
         index = m_outline->indexBelow(index))
        ++rows;
    return rows;
}

std::optional<PaletteNode> LayersPanel::nodeAt(int row) const
{
    if (row < 0)
        return std::nullopt;
    QModelIndex index = m_outline->model()->index(0, 0, {});
    for (int at = 0; index.isValid() && at < row; ++at)
        index = m_outline->indexBelow(index);
    const auto* entry = m_model->entryOf(index);
    return entry ? std::optional<PaletteNode>(entry->node) : std::nullopt;
}

std::optional<int> LayersPanel::rowOf(const PaletteNode& node) const
{
    const QModelIndex target = m_model->indexOf(node);
    if (!target.isValid())
        return std::nullopt;
    int row = 0;
    for (QModelIndex index = m_outline->model()->index(0, 0, {}); index.isValid();
         index = m_outline->indexBelow(index), ++row)
        if (index == target)
            return row;
    return std::nullopt;
}

std::vector<int> LayersPanel::selectedRows() const
{
    std::vector<int> rows;
    int row = 0;
    for (QModelIndex index = m_outline->model()->index(0, 0, {}); index.isValid();
         index = m_outline->indexBelow(index), ++row)
        if (m_outline->selectionModel()->isSelected(index))
            rows.push_back(row);
    return rows;
}

std::optional<QRect> LayersPanel::partRect(int row, RowPart part) const
{
    const auto node = nodeAt(row);
    if (!node)
        return std::nullopt;
    const QRect rect = m_outline->visualRect(m_model->indexOf(*node));
    const auto parts = m_outline->rowDelegate()->parts(rect, *node);
    switch (part) {
    case RowPart::swatch:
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
    return std::nullopt;
}

// Refresh and selection mirroring.

void LayersPanel::refreshOutline()
{
    reloadOutline(false);
}

void LayersPanel::reloadOutline(bool reopenRows)
{
    m_suppressExpansionTracking = true;
    if (m_model->reload() || reopenRows) {
        m_outline->expandAll();
        collapseUnexpandedPathRows();
    }
    m_suppressExpansionTracking = false;
    revealSelection();
}

void LayersPanel::collapseUnexpandedPathRows()
{
    if (!viewModel())
        return;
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

void LayersPanel::itemExpansionChanged(const QModelIndex& index, bool expanded)
{
    if (m_suppressExpansionTracking || !viewModel())
        return;
    const auto* entry = m_model->entryOf(index);
    if (!entry || !entry->node.as<ShapeModel>())
        return;
    if (const auto id = LayersPaletteTree::paletteNodeID(entry->node))
        expanded ? void(m_expandedPathIDs.insert(*id)) : void(m_expandedPathIDs.erase(*id));
}

void LayersPanel::expandAncestors(const PaletteNode& node)
{
    auto* tree = this->tree();
    if (!tree)
        return;
    std::vector<PaletteNode> chain;
    for (auto parent = tree->paletteParent(node); parent && chain.size() < layersNestingDepthLimit;
         parent = tree->paletteParent(*parent))
        chain.push_back(*parent);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (const QModelIndex index = m_model->indexOf(*it); index.isValid())
            m_outline->expand(index);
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
    std::sort(byParent.begin(), byParent.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return a.second.row() < b.second.row();
    });
    QItemSelection rows;
    for (std::size_t start = 0; start < byParent.size();) {
        std::size_t end = start;
        while (end + 1 < byParent.size() && byParent[end + 1].first == byParent[start].first
            && byParent[end + 1].second.row() <= byParent[end].second.row() + 1)
            ++end;
        rows.select(byParent[start].second, byParent[end].second);
        start = end + 1;
    }
    return rows;
}

} // namespace

void LayersPanel::revealSelection()
{
    ++m_selectionReveals;
    m_syncingSelection = true;
    const auto viewModel = this->viewModel();
    auto* tree = this->tree();
    std::vector<PaletteNode> objects;
    if (viewModel && tree) {
        PaletteSelection selection(*viewModel, *tree);
        objects = selection.selectedPaletteObjects();
        for (const auto& object : objects)
            expandAncestors(object);
        std::optional<PaletteNode> scope;
        const auto& engine = *viewModel->engine();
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
        if (scope) {
            expandAncestors(*scope);
            if (const QModelIndex index = m_model->indexOf(*scope); index.isValid())
                m_outline->expand(index);
        }
        m_outline->tintIDs = selection.selectedPaletteIDs();
    } else {
        m_outline->tintIDs.clear();
    }
    std::vector<QModelIndex> indexes;
    std::optional<QModelIndex> first;
    std::optional<int> firstOrder;
    for (const auto& object : objects) {
        const auto* entry = m_model->entryOf(object);
        if (!entry)
            continue;
        const QModelIndex index = m_model->indexOf(object);
        indexes.push_back(index);
        if (!firstOrder || entry->order < *firstOrder) {
            firstOrder = entry->order;
            first = index;
        }
    }
    m_outline->selectionModel()->select(
        coalescedRows(std::move(indexes)), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (first)
        m_outline->scrollTo(*first);
    m_outline->viewport()->update();
    m_syncingSelection = false;
}

std::optional<QColor> LayersPanel::scopeTint(const PaletteNode& node) const
{
    if (!viewModel())
        return std::nullopt;
    const auto id = LayersPaletteTree::paletteNodeID(node);
    if (!id || !m_outline->tintIDs.contains(*id))
        return std::nullopt;
    if (const auto layer = layersOwningLayer(node)) {
        auto colour = layer->paletteColour();
        if (m_pendingColour && m_colourEditingLayer.lock() == layer)
            colour = *m_pendingColour;
        return layersColour(colour, 0.22);
    }
    return layersAccentTint();
}

void LayersPanel::selectionChanged()
{
    m_selectionChangedThisClick = true;
    const auto viewModel = this->viewModel();
    auto* tree = this->tree();
    if (m_syncingSelection || !viewModel || !tree)
        return;
    std::vector<const LayersOutlineModel::Entry*> entries;
    for (const auto& index : m_outline->selectionModel()->selectedRows())
        if (const auto* entry = m_model->entryOf(index))
            entries.push_back(entry);
    std::sort(
        entries.begin(), entries.end(), [](const auto* a, const auto* b) { return a->order < b->order; });
    if (entries.empty())
        return;
    std::vector<PaletteNode> nodes;
    for (const auto* entry : entries)
        nodes.push_back(entry->node);
    const auto active = viewModel->activeLayer();
    m_activeLayerBeforeClick = active ? std::optional<KQFile::ModelID>(active->id()) : std::nullopt;
    PaletteSelection(*viewModel, *tree).selectPaletteNodes(nodes);
}

void LayersPanel::rowClicked(const QModelIndex& index, QPoint position)
{
    const bool changed = m_selectionChangedThisClick;
    const auto activeBefore = m_activeLayerBeforeClick;
    m_selectionChangedThisClick = false;
    m_activeLayerBeforeClick.reset();
    const auto viewModel = this->viewModel();
    const auto* entry = m_model->entryOf(index);
    if (!viewModel || !entry || !isPaletteNodeNameable(entry->node))
        return;
    const auto parts = m_outline->rowDelegate()->parts(m_outline->visualRect(index), entry->node);
    if (!parts.name.contains(position))
        return;
    const auto row = rowOf(entry->node);
    if (!row)
        return;
    if (const auto layer = entry->node.as<LayerModel>()) {
        auto* tree = this->tree();
        if (activeBefore == layer->id() && tree && tree->isActiveLayer(entry->node))
            beginInlineEditing(*row);
        return;
    }
    if (!changed)
        beginInlineEditing(*row);
}

void LayersPanel::rowDoubleClicked(const QModelIndex& index, QPoint position)
{
    const auto* entry = m_model->entryOf(index);
    if (!entry)
        return;
    const PaletteNode node = entry->node;
    const auto parts = m_outline->rowDelegate()->parts(m_outline->visualRect(index), node);
    if (const auto layer = node.as<LayerModel>(); layer && parts.swatch.contains(position)) {
        beginColourEditing(layer);
        return;
    }
    const auto viewModel = this->viewModel();
    if (!viewModel)
        return;
    if (isPaletteNodeNameable(node) && parts.name.contains(position)) {
        if (const auto row = rowOf(node))
            beginInlineEditing(*row);
        return;
    }
    if (auto* tree = this->tree())
        PaletteSelection(*viewModel, *tree).enterPaletteNode(node);
}

void LayersPanel::beginInlineEditing(int row)
{
    QTimer::singleShot(0, this, [this, row, alive = std::weak_ptr<bool>(m_alive)] {
        if (alive.expired() || row < 0 || row >= rowCount())
            return;
        const auto node = nodeAt(row);
        if (!node)
            return;
        // The palette takes the keyboard only to have a name typed into it.
        if (windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) {
            const QPoint at = pos();
            setWindowFlag(Qt::WindowDoesNotAcceptFocus, false);
            move(at);
        }
        show();
        raise();
        activateWindow();
        const QModelIndex index = m_model->indexOf(*node);
        m_outline->setCurrentIndex(index);
        m_outline->edit(index);
    });
}

bool LayersPanel::beginRenamingTarget(const std::optional<PaletteNode>& target)
{
    if (!viewModel() || !target)
        return false;
    expandAncestors(*target);
    const auto row = rowOf(*target);
    if (!row)
        return false;
    beginInlineEditing(*row);
    return true;
}

bool LayersPanel::beginRenamingTarget()
{
    return beginRenamingTarget(renameTarget());
}

std::optional<PaletteNode> LayersPanel::renameTarget() const
{
    const auto viewModel = this->viewModel();
    auto* tree = this->tree();
    if (!viewModel || !tree)
        return std::nullopt;
    return PaletteSelection(*viewModel, *tree).renameTarget();
}

void LayersPanel::commitRename(const PaletteNode& node, const std::string& text)
{
    if (text == paletteNodeDisplayName(node))
        return;
    const auto viewModel = this->viewModel();
    auto* object = const_cast<KQFile::CollectableModelObject*>(node.object());
    if (viewModel && object)
        LayerCommands(*viewModel).rename(*object, text);
}

// Row buttons.

void LayersPanel::toggleLayerVisibility(const PaletteNode& node)
{
    const auto viewModel = this->viewModel();
    const auto layer = node.as<LayerModel>();
    if (!viewModel || !layer)
        return;
    const bool visible = layer->isVisible();
    SelectionTargets::applyInspectorEdit(
        *viewModel, visible ? "Hide Layer" : "Show Layer", [&] { layer->setVisible(!visible); });
    refreshOutline();
}

void LayersPanel::toggleLayerLock(const PaletteNode& node)
{
    const auto viewModel = this->viewModel();
    const auto layer = node.as<LayerModel>();
    if (!viewModel || !layer)
        return;
    const bool locked = layer->isLocked();
    SelectionTargets::applyInspectorEdit(
        *viewModel, locked ? "Unlock Layer" : "Lock Layer", [&] { layer->setLocked(!locked); });
    refreshOutline();
}

void LayersPanel::toggleItemVisibility(const PaletteNode& node)
{
    const auto viewModel = this->viewModel();
    auto* object = const_cast<KQFile::CollectableModelObject*>(node.object());
    if (!viewModel || !object)
        return;
    LockAndVisibility(*viewModel).toggleVisibility(*object);
    refreshOutline();
}

void LayersPanel::toggleItemLock(const PaletteNode& node)
{
    const auto viewModel = this->viewModel();
    auto* object = const_cast<KQFile::CollectableModelObject*>(node.object());
    if (!viewModel || !object)
        return;
    LockAndVisibility(*viewModel).toggleLock(*object);
    refreshOutline();
}

// Drag and drop.

bool LayersPanel::canDrag(const PaletteNode& node) const
{
    if (!viewModel())
        return false;
    if (node.as<LayerModel>())
        return true;
    const bool kind = node.as<ShapeModel>() || node.as<GroupModel>() || node.as<ClipMaskModel>()
        || node.as<ImageModel>() || node.as<ProxyModel>() || node.as<AdornmentModel>()
        || node.as<SlashModel>() || node.subpath();
    if (!kind)
        return false;
    const KQFile::CollectableModelObject* object
        = node.subpath() ? node.subpath()->shape().get() : node.object();
    const auto layer = layersOwningLayer(node);
    if (layer && layer->isLocked())
        return false;
    return !isEffectivelyLocked(object);
}

std::optional<LayersPanel::DropTarget> LayersPanel::validateNodeDrop(
    const std::optional<PaletteNode>& proposedItem, int childIndex) const
{
    if (m_draggedNodes.empty())
        return std::nullopt;
    const auto viewModel = this->viewModel();
    auto* tree = this->tree();
    if (!viewModel || !tree)
        return std::nullopt;
    // Rows of another document never move into this one.
    for (const auto& node : m_draggedNodes)
        if (!layersNodeBelongsTo(node, *viewModel->controller()))
            return std::nullopt;
    const auto layerCount = std::count_if(m_draggedNodes.begin(), m_draggedNodes.end(),
        [](const PaletteNode& node) { return node.as<LayerModel>() != nullptr; });
    if (layerCount != 0 && layerCount != static_cast<std::ptrdiff_t>(m_draggedNodes.size()))
        return std::nullopt;
    if (layerCount > 0) {
        if (!proposedItem && childIndex != -1)
            return DropTarget {std::nullopt, childIndex};
        const auto top = tree->paletteChildren(std::nullopt);
        if (!proposedItem) {
            const auto layers = std::count_if(top.begin(), top.end(),
                [](const PaletteNode& node) { return node.as<LayerModel>() != nullptr; });
            return DropTarget {std::nullopt, static_cast<int>(layers)};
        }
        const auto owner = layersOwningLayer(*proposedItem);
        if (!owner)
            return std::nullopt;
        int position = 0;
        for (const auto& node : top) {
            const auto layer = node.as<LayerModel>();
            if (!layer)
                continue;
            if (layer == owner)
                return DropTarget {std::nullopt, position + 1};
            ++position;
        }
        return std::nullopt;
    }
    if (!proposedItem)
        return std::nullopt;
    const SubpathPaletteDrops drops(*viewModel, *tree);
    if (const auto clip = proposedItem->as<ClipMaskModel>()) {
        const PaletteNode slot(tree->clipSlotPaletteNode(clip, KQCanvasCore::ClipRole::content));
        if (drops.canDropSubpathNodes(m_draggedNodes, slot) && !isEffectivelyLocked(clip.get()))
            return DropTarget {slot, 0};
        return std::nullopt;
    }
    if (const auto owner = layersOwningLayer(*proposedItem); owner && owner->isLocked())
        return std::nullopt;
    const KQFile::CollectableModelObject* object
        = proposedItem->slot() ? proposedItem->slot()->clip().get() : proposedItem->object();
    if (object && isEffectivelyLocked(object))
        return std::nullopt;
    if (!drops.canDropSubpathNodes(m_draggedNodes, *proposedItem))
        return std::nullopt;
    return DropTarget {proposedItem, childIndex};
}

bool LayersPanel::acceptNodeDrop(const std::optional<PaletteNode>& item, int childIndex)
{
    auto nodes = std::move(m_draggedNodes);
    m_draggedNodes.clear();
    std::vector<std::shared_ptr<LayerModel>> layers;
    for (const auto& node : nodes)
        if (auto layer = node.as<LayerModel>())
            layers.push_back(std::move(layer));
    if (!item && layers.empty())
        return false;
    QTimer::singleShot(0, this,
        [this, alive = std::weak_ptr<bool>(m_alive), layers = std::move(layers), childIndex, item,
            nodes = std::move(nodes)]() mutable {
            if (!alive.expired())
                performDrop(std::move(layers), childIndex, std::move(item), std::move(nodes));
        });
    return true;
}

void LayersPanel::performDrop(std::vector<std::shared_ptr<LayerModel>> layers, int index,
    std::optional<PaletteNode> target, std::vector<PaletteNode> nodes)
{
    const auto viewModel = this->viewModel();
    auto* tree = this->tree();
    if (!viewModel || !tree)
        return;
    // The document may have changed since the drop was accepted.
    for (const auto& node : nodes)
        if (!layersNodeBelongsTo(node, *viewModel->controller())) {
            refreshOutline();
            return;
        }
    if (!layers.empty())
        LayerCommands(*viewModel).reorderLayers(layers, index);
    else if (target)
        SubpathPaletteDrops(*viewModel, *tree).dropSubpathNodes(nodes, *target, index == -1 ? 0 : index);
    refreshOutline();
}

// Layers.

void LayersPanel::newPlainLayer()
{
    const auto viewModel = this->viewModel();
    if (!viewModel)
        return;
    const auto layer = LayerCommands(*viewModel).addLayer();
    refreshOutline();
    if (!layer)
        return;
    const PaletteNode node(layer);
    selectAndRevealNode(node);
    if (const auto row = rowOf(node))
        beginInlineEditing(*row);
}

void LayersPanel::deleteLayerClicked()
{
    // The layer in use, never one made for the question: Cancel must leave the document as it was.
    const auto viewModel = this->viewModel();
    if (!viewModel)
        return;
    if (auto layer = viewModel->activeLayer())
        confirmDeleteLayer(layer);
}

void LayersPanel::confirmDeleteLayer(const std::shared_ptr<LayerModel>& layer)
{
    if (!viewModel() || !layer)
        return;
    platform::Alert alert;
    alert.messageText = "Delete \u201C" + layer->name() + "\u201D?";
    alert.informativeText = "The layer and everything in it will be deleted. This can be undone.";
    alert.buttons = {"Cancel", "Delete"};
    alert.style = platform::Alert::Style::warning;
    std::weak_ptr<LayerModel> weakLayer = layer;
    auto completion
        = [this, alive = std::weak_ptr<bool>(m_alive), weakLayer](platform::AlertResponse response) {
              if (response.button != 1 || alive.expired())
                  return;
              const auto viewModel = this->viewModel();
              const auto layer = weakLayer.lock();
              if (!viewModel || !layer)
                  return;
              DeleteCommands(*viewModel).deleteLayer(layer);
              refreshOutline();
          };
    const void* sheetOn = isVisible() ? static_cast<const void*>(this) : nullptr;
    if (m_services.alerts) {
        m_services.alerts->present(alert, sheetOn, std::move(completion));
        return;
    }
    static platform::QtAlertPresenter presenter(
        [](const void* identity) -> QWidget* { return static_cast<QWidget*>(const_cast<void*>(identity)); });
    presenter.present(alert, sheetOn, std::move(completion));
}

void LayersPanel::selectAndRevealNode(const PaletteNode& node)
{
    const auto viewModel = this->viewModel();
    auto* tree = this->tree();
    if (!viewModel || !tree)
        return;
    expandAncestors(node);
    const QModelIndex index = m_model->indexOf(node);
    if (!index.isValid())
        return;
    m_syncingSelection = true;
    m_outline->selectionModel()->select(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_syncingSelection = false;
    m_outline->scrollTo(index);
    PaletteSelection(*viewModel, *tree).selectPaletteNode(node);
}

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
                  visit(entry->children);
              }
          };
    visit(m_model->topEntries());
    reloadOutline(true);
}

void LayersPanel::collapseAllPaths()
{
    m_expandedPathIDs.clear();
    reloadOutline(true);
}

// The context menu.

namespace {

struct LayerRoleChoice {
    std::shared_ptr<LayerModel> layer;
    OrvaneCore::LayerRole role;
};

platform::MenuItem& layersMenuItem(platform::Menu& menu, std::string title, std::string action,
    platform::Responder* target, std::any represented = {})
{
    auto& item = menu.addItem(std::move(title), std::move(action));
    item.setTarget(target);
    item.setRepresentedObject(std::move(represented));
    return item;
}

template<class T> std::shared_ptr<T> layersRepresented(platform::UserInterfaceItem* sender)
{
    if (!sender)
        return nullptr;
    if (const auto* node = std::any_cast<PaletteNode>(&sender->representedObject()))
        return node->as<T>();
    return nullptr;
}

} // namespace

void LayersPanel::installMenuActions()
{
    const auto node = [](platform::UserInterfaceItem* sender) -> std::optional<PaletteNode> {
        if (sender)
            if (const auto* held = std::any_cast<PaletteNode>(&sender->representedObject()))
                return *held;
        return std::nullopt;
    };
    platform::Responder::addAction("renameRow:", [this, node](platform::UserInterfaceItem* sender) {
        if (const auto held = node(sender)) {
            expandAncestors(*held);
            if (const auto row = rowOf(*held))
                beginInlineEditing(*row);
        }
    });
    platform::Responder::addAction("duplicateLayerRow:", [this](platform::UserInterfaceItem* sender) {
        const auto viewModel = this->viewModel();
        const auto layer = layersRepresented<LayerModel>(sender);
        if (!viewModel || !layer)
            return;
        if (const auto copy = LayerCommands(*viewModel).duplicateLayer(layer)) {
            refreshOutline();
            selectAndRevealNode(PaletteNode(copy));
        }
    });
    platform::Responder::addAction("deleteLayerRow:", [this](platform::UserInterfaceItem* sender) {
        if (const auto layer = layersRepresented<LayerModel>(sender))
            confirmDeleteLayer(layer);
    });
    platform::Responder::addAction("toggleVisibilityRow:", [this, node](platform::UserInterfaceItem* sender) {
        if (const auto held = node(sender))
            toggleLayerVisibility(*held);
    });
    platform::Responder::addAction("toggleLockRow:", [this, node](platform::UserInterfaceItem* sender) {
        if (const auto held = node(sender))
            toggleLayerLock(*held);
    });
    platform::Responder::addAction("setRoleRow:", [this](platform::UserInterfaceItem* sender) {
        const auto viewModel = this->viewModel();
        const auto* choice = sender
            ? std::any_cast<std::shared_ptr<LayerRoleChoice>>(&sender->representedObject())
            : nullptr;
        if (!viewModel || !choice || !*choice || !(*choice)->layer)
            return;
        const auto& layer = (*choice)->layer;
        if ((*choice)->role != layer->role()) {
            const auto role = (*choice)->role;
            SelectionTargets::applyInspectorEdit(*viewModel, "Layer Role", [&] { layer->setRole(role); });
            KQCanvasCore::LayoutContext context;
            context.itemsModified = true;
            viewModel->engine()->notifyChange(context);
        }
        refreshOutline();
    });
    platform::Responder::addAction("colourRow:", [this](platform::UserInterfaceItem* sender) {
        if (const auto layer = layersRepresented<LayerModel>(sender))
            beginColourEditing(layer);
    });
    platform::Responder::addAction(
        "toggleItemVisibilityMenuRow:", [this, node](platform::UserInterfaceItem* sender) {
            if (const auto held = node(sender))
                toggleItemVisibility(*held);
        });
    platform::Responder::addAction("enterScopeRow:", [this, node](platform::UserInterfaceItem* sender) {
        const auto viewModel = this->viewModel();
        auto* tree = this->tree();
        if (const auto held = node(sender); held && viewModel && tree)
            PaletteSelection(*viewModel, *tree).enterPaletteNode(*held);
    });
    platform::Responder::addAction("showSourceVariantRow:", [this](platform::UserInterfaceItem* sender) {
        const auto viewModel = this->viewModel();
        const auto proxy = layersRepresented<ProxyModel>(sender);
        if (!viewModel || !proxy)
            return;
        auto alternate = proxy->targetAlternate();
        if (!alternate)
            if (const auto variant = proxy->target())
                alternate = variant->primaryAlternate();
        if (alternate)
            viewModel->setActiveAlternate(alternate);
    });
    platform::Responder::addAction("detachProxyRow:", [this](platform::UserInterfaceItem* sender) {
        const auto viewModel = this->viewModel();
        auto* tree = this->tree();
        const auto proxy = layersRepresented<ProxyModel>(sender);
        if (!viewModel || !tree || !proxy)
            return;
        PaletteSelection(*viewModel, *tree).selectPaletteNode(PaletteNode(proxy));
        if (auto* window = m_services.windowResponder ? m_services.windowResponder() : nullptr)
            window->performAction("detachSelectedObject:", nullptr);
    });
    platform::Responder::addAction(
        "newPlainLayer", [this](platform::UserInterfaceItem*) { newPlainLayer(); });
    platform::Responder::addAction(
        "expandAllPaths", [this](platform::UserInterfaceItem*) { expandAllPaths(); });
    platform::Responder::addAction(
        "collapseAllPaths", [this](platform::UserInterfaceItem*) { collapseAllPaths(); });
}

std::shared_ptr<platform::Menu> LayersPanel::contextMenu(std::optional<int> clickedRow)
{
    auto menu = std::make_shared<platform::Menu>();
    const auto viewModel = this->viewModel();
    if (!viewModel)
        return menu;
    std::optional<PaletteNode> item;
    if (clickedRow && *clickedRow >= 0) {
        item = nodeAt(*clickedRow);
        if (item) {
            const auto selected = selectedRows();
            if (std::find(selected.begin(), selected.end(), *clickedRow) == selected.end())
                m_outline->selectionModel()->select(
                    m_model->indexOf(*item), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
    }
    platform::Responder* self = this;
    if (item && item->as<LayerModel>()) {
        const auto layer = item->as<LayerModel>();
        const PaletteNode node = *item;
        layersMenuItem(*menu, "Rename Layer", "renameRow:", self, node);
        auto& duplicate = layersMenuItem(*menu, "Duplicate Layer", "duplicateLayerRow:", self, node);
        duplicate.setEnabled(layer->isVisible() && !layer->isLocked());
        layersMenuItem(*menu, "Delete Layer\u2026", "deleteLayerRow:", self, node);
        menu->addSeparator();
        layersMenuItem(
            *menu, layer->isVisible() ? "Hide Layer" : "Show Layer", "toggleVisibilityRow:", self, node);
        layersMenuItem(
            *menu, layer->isLocked() ? "Unlock Layer" : "Lock Layer", "toggleLockRow:", self, node);
        menu->addSeparator();
        auto roles = std::make_shared<platform::Menu>("Role");
        const std::pair<OrvaneCore::LayerRole, const char*> titles[]
            = {{OrvaneCore::LayerRole::none, "None"}, {OrvaneCore::LayerRole::badge, "Badge"},
                {OrvaneCore::LayerRole::slash, "Slash"}, {OrvaneCore::LayerRole::enclosure, "Enclosure"}};
        for (const auto& [role, title] : titles) {
            auto& choice = layersMenuItem(*roles, title, "setRoleRow:", self,
                std::make_shared<LayerRoleChoice>(LayerRoleChoice {layer, role}));
            choice.setState(role == layer->role() ? platform::ControlState::on : platform::ControlState::off);
        }
        auto roleItem = platform::MenuItem::withSubmenu(roles);
        roleItem->setTitle("Role");
        menu->addItem(roleItem);
        layersMenuItem(*menu, "Colour\u2026", "colourRow:", self, node);
        menu->addSeparator();
        menu->addItem("Select All On Layer", "selectAllOnLayer:");
        menu->addItem("Send Selection to This Layer", "sendSelectionToLayer:").setRepresentedObject(layer);
        menu->addSeparator();
        layersMenuItem(*menu, "New Layer", "newPlainLayer", self);
        menu->addItem("Paste", "paste:");
    } else if (item && item->subpath()) {
        const auto subpaths = CanvasContextMenus::subpathMenu();
        for (const auto& entry : subpaths->items()) {
            if (entry->isSeparator())
                menu->addSeparator();
            else
                menu->addItem(entry->title(), entry->action());
        }
    } else if (item && item->proxySourceLayer()) {
        if (const auto proxy = item->proxySourceLayer()->proxy()) {
            layersMenuItem(*menu, "Show Source Variant", "showSourceVariantRow:", self, PaletteNode(proxy));
            layersMenuItem(*menu, "Detach Proxy", "detachProxyRow:", self, PaletteNode(proxy));
        }
    } else if (item && item->slot()) {
        layersMenuItem(*menu,
            item->slot()->role() == KQCanvasCore::ClipRole::content ? "Edit Clip Content" : "Edit Mask Shape",
            "enterScopeRow:", self, *item);
    } else if (item) {
        const PaletteNode node = *item;
        if (!node.as<ImageModel>() && !node.as<ClipMaskModel>()) {
            layersMenuItem(*menu, "Rename " + paletteNodeKindName(node), "renameRow:", self, node);
            menu->addSeparator();
        }
        if (layersHasObjectToggles(node) && !LayersRowDelegate::toggleState(node).first) {
            layersMenuItem(*menu, "Show Object", "toggleItemVisibilityMenuRow:", self, node);
            menu->addSeparator();
        }
        CanvasContextMenus::appendSelectionItems(*menu, {});
    } else {
        layersMenuItem(*menu, "New Layer", "newPlainLayer", self);
        menu->addItem("Paste", "paste:");
        menu->addSeparator();
        layersMenuItem(*menu, "Expand All Paths", "expandAllPaths", self);
        layersMenuItem(*menu, "Collapse All Paths", "collapseAllPaths", self);
    }
    if (auto* window = m_services.windowResponder ? m_services.windowResponder() : nullptr)
        CanvasContextMenus::retarget(*menu, window);
    return menu;
}

namespace {

// Shows a palette menu through the menu bridge, whose dispatcher sends each item to its target.
class LayersMenuPresenter final : public QObject {
public:
    LayersMenuPresenter()
        : bridge(std::make_shared<platform::Menu>(), dispatcher)
    {
    }
    platform::CommandDispatcher dispatcher;
    platform::QtMenuBridge bridge;
    std::unique_ptr<QMenu> shown;
};

} // namespace

void LayersPanel::showContextMenu(QPoint position)
{
    const QModelIndex index = m_outline->indexAt(position);
    std::optional<int> row;
    if (const auto* entry = m_model->entryOf(index))
        row = rowOf(entry->node);
    m_shownMenu = contextMenu(row);
    if (m_shownMenu->items().empty())
        return;
    auto presenter = std::make_unique<LayersMenuPresenter>();
    presenter->shown = presenter->bridge.makeMenu(m_shownMenu);
    presenter->shown->setObjectName(QStringLiteral("layersContextMenu"));
    presenter->shown->popup(m_outline->viewport()->mapToGlobal(position));
    m_menuBridgeHolder = std::move(presenter);
}

// Layer colour.

void LayersPanel::beginColourEditing(const std::shared_ptr<LayerModel>& layer)
{
    endColourEditing(true, true);
    if (!layer)
        return;
    m_colourEditingLayer = layer;
    m_colourEditingViewModel = viewModel();
    m_pendingColour.reset();
    auto& panel = SharedColourPanel::shared();
    panel.setTarget(this, [this](const QColor& colour) { colourPanelChanged(colour); });
    m_savedShowsAlpha = panel.showsAlpha();
    panel.setShowsAlpha(false);
    m_suppressColourAction = true;
    panel.setColour(layersColour(layer->paletteColour()));
    m_suppressColourAction = false;
    m_lastActionColour = panel.colour();
    for (int token : m_colourObservers)
        panel.removeObserver(token);
    m_colourObservers = {panel.addCloseObserver([this] { endColourEditing(true, true); }),
        panel.addChangeObserver([this] { colourPanelColourDidChange(); })};
    panel.orderFront();
}

void LayersPanel::colourPanelChanged(const QColor& colour)
{
    const auto layer = m_colourEditingLayer.lock();
    if (m_suppressColourAction || !layer)
        return;
    m_lastActionColour = colour;
    const QColor rgb = colour.toRgb();
    m_pendingColour = OrvaneCore::RGBAColor {rgb.redF(), rgb.greenF(), rgb.blueF(), 1};
    if (const auto viewModel = m_colourEditingViewModel.lock())
        if (const auto canvasLayer = viewModel->layerSync()[layer->id()])
            canvasLayer->setTintColor(platform::Color::sRGB(rgb.redF(), rgb.greenF(), rgb.blueF(), 1));
    m_outline->viewport()->update();
}

void LayersPanel::colourPanelColourDidChange()
{
    if (m_colourEditingLayer.expired() && !m_pendingColour)
        return;
    const QColor now = SharedColourPanel::shared().colour();
    if (m_lastActionColour && *m_lastActionColour == now)
        return;
    endColourEditing(true, false);
}

void LayersPanel::endColourEditing(bool commit, bool restorePanel)
{
    const bool editing = isEditingColour();
    if (commit)
        commitPendingColour();
    m_colourEditingLayer.reset();
    m_colourEditingViewModel.reset();
    m_pendingColour.reset();
    auto& panel = SharedColourPanel::shared();
    if (restorePanel && editing && panel.target() == this) {
        panel.clearTarget();
        panel.setShowsAlpha(m_savedShowsAlpha);
    }
    for (int token : m_colourObservers)
        panel.removeObserver(token);
    m_colourObservers.clear();
}

void LayersPanel::commitPendingColour()
{
    const auto viewModel = m_colourEditingViewModel.lock();
    const auto layer = m_colourEditingLayer.lock();
    if (viewModel && layer && m_pendingColour
        && layersNodeBelongsTo(PaletteNode(layer), *viewModel->controller())) {
        const auto colour = *m_pendingColour;
        LayerCommands(*viewModel).setLayerColour(*layer, colour.red, colour.green, colour.blue, colour.alpha);
        m_outline->viewport()->update();
    }
    m_colourEditingLayer.reset();
    m_colourEditingViewModel.reset();
    m_pendingColour.reset();
}

} // namespace OrvaneAppKitWidgets
