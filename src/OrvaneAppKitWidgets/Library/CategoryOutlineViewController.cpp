#include "OrvaneAppKitWidgets/Library/CategoryOutlineViewController.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace OrvaneAppKitWidgets {

using namespace KQIconSourceContract;

namespace {

constexpr int categoryRole = Qt::UserRole + 1;
constexpr int childrenStateRole = Qt::UserRole + 2;
// Whether the source says the category has children, which counts until they are loaded.
constexpr int claimsChildrenRole = Qt::UserRole + 3;

enum class ChildrenState { notLoaded, loading, loaded };

ChildrenState childrenState(const QModelIndex& index)
{
    const QVariant state = index.data(childrenStateRole);
    return state.isValid() ? ChildrenState(state.toInt()) : ChildrenState::loaded;
}

// A row can open when its loaded children are some, or, before they are loaded, when the source
// says it has children; the outline draws the disclosure triangle from this.
class CategoryModel final : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;
    bool hasChildren(const QModelIndex& parent) const override
    {
        if (parent.isValid() && childrenState(parent) != ChildrenState::loaded)
            return parent.data(claimsChildrenRole).toBool() || rowCount(parent) > 0;
        return QStandardItemModel::hasChildren(parent);
    }
};

// Headings are not selectable: a click or a key on one leaves the chosen category as it was,
// rather than clearing it, which would show every icon of the source.
class SelectableRowsOnly final : public QItemSelectionModel {
public:
    using QItemSelectionModel::QItemSelectionModel;
    using QItemSelectionModel::select;
    void select(const QItemSelection& selection, SelectionFlags command) override
    {
        if ((command & Select) && !selection.isEmpty()) {
            const QModelIndexList indexes = selection.indexes();
            const bool any = std::any_of(indexes.begin(), indexes.end(),
                [](const QModelIndex& index) { return bool(index.flags() & Qt::ItemIsSelectable); });
            if (!any)
                return;
        }
        QItemSelectionModel::select(selection, command);
    }
};

// A row of the fixed height: the category's icon 4 points in from the leading edge, its title 8
// points after the icon, cut off at the tail 4 points before the trailing edge.
class CategoryRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {
            QStyledItemDelegate::sizeHint(option, index).width(), CategoryOutlineViewController::rowHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        background.icon = {};
        background.features &= ~QStyleOptionViewItem::HasDecoration;
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

        constexpr int side = CategoryOutlineViewController::iconSide;
        const QRect cell = option.rect;
        const QRect icon(cell.left() + 4, cell.top() + (cell.height() - side) / 2, side, side);
        const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
        if (!picture.isNull())
            painter->drawPixmap(icon, picture);
        const QRect label = cell.adjusted(4 + side + 8, 0, -4, 0);
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->setFont(option.font);
        painter->setPen(
            option.palette.color(option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
                selected ? QPalette::HighlightedText : QPalette::Text));
        const QString title = option.fontMetrics.elidedText(
            index.data(Qt::DisplayRole).toString(), Qt::ElideRight, label.width());
        painter->drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
        painter->restore();
    }
};

// The category's icon as the row shows it, in the colour of secondary text when only its
// coverage counts; none when it does not draw.
QPixmap iconPicture(const IconRendition& rendition, const IconRenditionImage::SymbolFile& symbolFile)
{
    constexpr double scale = 2;
    constexpr int side = CategoryOutlineViewController::iconSide;
    const auto image = IconRenditionImage::make(rendition, side, side, scale, symbolFile);
    if (!image)
        return {};
    const auto bytes = image->premultipliedARGB32();
    QImage picture = QImage(bytes.data(), image->width(), image->height(), int(image->stride()),
        QImage::Format_ARGB32_Premultiplied)
                         .copy();
    if (rendition.isTemplate || rendition.kind == IconRendition::Kind::systemSymbol) {
        QPainter tint(&picture);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(picture.rect(), QApplication::palette().color(QPalette::PlaceholderText));
    }
    picture.setDevicePixelRatio(scale);
    return QPixmap::fromImage(picture);
}

} // namespace

CategoryOutlineViewController::CategoryOutlineViewController()
    : m_outlineView(new QTreeView)
    , m_model(new CategoryModel(m_outlineView))
    , m_self(std::make_shared<CategoryOutlineViewController*>(this))
{
}

CategoryOutlineViewController::~CategoryOutlineViewController()
{
    for (const auto& connection : m_connections)
        QObject::disconnect(connection);
    if (m_view && !m_view->parent())
        delete m_view.data();
    else if (!m_view && m_outlineView && !m_outlineView->parent())
        delete m_outlineView.data();
}

QWidget* CategoryOutlineViewController::view()
{
    if (!m_view)
        makeOutlineView();
    return m_view;
}

QTreeView* CategoryOutlineViewController::outlineView() const
{
    return m_outlineView;
}

void CategoryOutlineViewController::makeOutlineView()
{
    m_outlineView->setObjectName(QStringLiteral("categoryOutline"));
    // A source list: flat, without the frame and alternating rows of a table.
    m_outlineView->setFrameShape(QFrame::NoFrame);
    m_outlineView->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_outlineView->setHeaderHidden(true);
    m_outlineView->setUniformRowHeights(true);
    m_outlineView->setItemDelegate(new CategoryRowDelegate(m_outlineView));
    m_outlineView->setIndentation(14);
    m_outlineView->setModel(m_model);
    m_outlineView->setSelectionModel(new SelectableRowsOnly(m_model, m_outlineView));
    m_outlineView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_outlineView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A click on the row opens and closes it already; a double click would undo the second one.
    m_outlineView->setExpandsOnDoubleClick(false);
    m_model->setColumnCount(1);
    m_model->setHorizontalHeaderLabels({QStringLiteral("category")});
    m_outlineView->header()->setStretchLastSection(true);
    m_outlineView->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The outline sends no click for one on a disclosure triangle, which it handles itself.
    m_connections = {
        QObject::connect(m_outlineView, &QTreeView::clicked, m_outlineView,
            [this](const QModelIndex& index) { handleRowClick(index); }),
        QObject::connect(m_outlineView, &QTreeView::expanded, m_outlineView,
            [this](const QModelIndex& index) { willExpand(index); }),
        QObject::connect(m_outlineView->selectionModel(), &QItemSelectionModel::selectionChanged,
            m_outlineView, [this] { selectionChanged(); }),
    };
    m_view = new QScrollArea;
    m_view->setObjectName(QStringLiteral("categoryOutlineScroll"));
    m_view->setWidget(m_outlineView);
    m_view->setWidgetResizable(true);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->viewport()->setAutoFillBackground(false);
}

QStandardItem* CategoryOutlineViewController::makeItem(const IconCategory& category) const
{
    auto* item = new QStandardItem(QString::fromStdString(category.title));
    item->setData(QString::fromStdString(category.id.rawValue), categoryRole);
    item->setData(int(ChildrenState::notLoaded), childrenStateRole);
    item->setData(category.hasChildren, claimsChildrenRole);
    item->setEditable(false);
    item->setSelectable(category.isSelectable);
    item->setToolTip(QString::fromStdString(category.title));
    if (category.icon) {
        const QPixmap picture = iconPicture(*category.icon, symbolFile);
        if (!picture.isNull())
            item->setData(picture, Qt::DecorationRole);
    }
    return item;
}

void CategoryOutlineViewController::reload()
{
    view();
    const std::uint64_t generation = ++m_generation;
    // The old source's rows go at once, and with them its choice, which is no change to report.
    m_suppressSelectionCallback = true;
    m_model->removeRows(0, m_model->rowCount());
    m_suppressSelectionCallback = false;
    if (!loadChildren)
        return;
    std::weak_ptr<CategoryOutlineViewController*> self = m_self;
    loadChildren(std::nullopt, [self, generation](std::optional<Categories> categories) {
        auto controller = self.lock();
        // A list asked for by an earlier reload never replaces a newer one.
        if (!controller || (*controller)->m_generation != generation)
            return;
        CategoryOutlineViewController& outline = **controller;
        if (categories) {
            for (const auto& category : *categories)
                outline.m_model->appendRow(outline.makeItem(category));
        }
        const auto chosen = outline.selectFirstSelectableRow();
        if (outline.onSelect)
            outline.onSelect(chosen);
    });
}

std::optional<IconCategoryID> CategoryOutlineViewController::selectFirstSelectableRow()
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        if (!(index.flags() & Qt::ItemIsSelectable))
            continue;
        m_suppressSelectionCallback = true;
        m_outlineView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        m_suppressSelectionCallback = false;
        return categoryOf(index);
    }
    m_outlineView->selectionModel()->clearSelection();
    return std::nullopt;
}

bool CategoryOutlineViewController::selectCategory(const std::optional<IconCategoryID>& id)
{
    view();
    m_suppressSelectionCallback = true;
    bool found = !id;
    if (!id) {
        m_outlineView->selectionModel()->clearSelection();
    } else {
        const QString key = QString::fromStdString(id->rawValue);
        // Rows in the outline's order, top to bottom, entering only the open ones.
        std::vector<QModelIndex> pending;
        for (int row = m_model->rowCount() - 1; row >= 0; --row)
            pending.push_back(m_model->index(row, 0));
        while (!pending.empty() && !found) {
            const QModelIndex index = pending.back();
            pending.pop_back();
            if (index.data(categoryRole).toString() == key) {
                m_outlineView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
                found = true;
            } else if (m_outlineView->isExpanded(index)) {
                for (int row = m_model->rowCount(index) - 1; row >= 0; --row)
                    pending.push_back(m_model->index(row, 0, index));
            }
        }
    }
    m_suppressSelectionCallback = false;
    return found;
}

std::optional<IconCategoryID> CategoryOutlineViewController::selectedCategory() const
{
    if (!m_outlineView->selectionModel())
        return std::nullopt;
    const QModelIndexList rows = m_outlineView->selectionModel()->selectedRows();
    return rows.isEmpty() ? std::nullopt : categoryOf(rows.first());
}

std::optional<IconCategoryID> CategoryOutlineViewController::categoryOf(const QModelIndex& index)
{
    const QVariant key = index.data(categoryRole);
    if (!key.isValid())
        return std::nullopt;
    return IconCategoryID {key.toString().toStdString()};
}

void CategoryOutlineViewController::handleRowClick(const QModelIndex& index)
{
    if (!index.isValid() || !m_model->hasChildren(index))
        return;
    m_outlineView->setExpanded(index, !m_outlineView->isExpanded(index));
}

void CategoryOutlineViewController::willExpand(const QModelIndex& index)
{
    if (!index.isValid() || childrenState(index) != ChildrenState::notLoaded || !loadChildren)
        return;
    const auto parent = categoryOf(index);
    if (!parent)
        return;
    m_model->setData(index, int(ChildrenState::loading), childrenStateRole);
    std::weak_ptr<CategoryOutlineViewController*> self = m_self;
    loadChildren(parent,
        [self, generation = m_generation, row = QPersistentModelIndex(index)](
            std::optional<Categories> children) {
            auto controller = self.lock();
            // The row went with a reload since, or the controller with the window.
            if (!controller || (*controller)->m_generation != generation || !row.isValid())
                return;
            CategoryOutlineViewController& outline = **controller;
            QStandardItem* item = outline.m_model->itemFromIndex(row);
            if (!item)
                return;
            // A failed load shows no children and is not tried again for this row.
            item->setData(int(ChildrenState::loaded), childrenStateRole);
            if (children) {
                QList<QStandardItem*> rows;
                for (const auto& category : *children)
                    rows.append(outline.makeItem(category));
                item->appendRows(rows);
            }
            if (item->rowCount() > 0) {
                outline.m_outlineView->expand(row);
            } else {
                outline.m_outlineView->collapse(row);
                // The outline keeps whether a row can open from when it laid the row out.
                outline.m_outlineView->doItemsLayout();
            }
        });
}

void CategoryOutlineViewController::selectionChanged()
{
    if (m_suppressSelectionCallback || !onSelect)
        return;
    onSelect(selectedCategory());
}

} // namespace OrvaneAppKitWidgets
