#include "OrvaneAppKitWidgets/Library/SymbolGrid.h"

#include "OrvaneAppKitWidgets/Library/SymbolDragPayload.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

namespace OrvaneAppKitWidgets {

using KQIconSourceContract::IconID;
using KQIconSourceContract::IconSummary;

namespace {

constexpr int entryRole = Qt::UserRole;
constexpr int titleRole = Qt::UserRole + 1;
// The icon's usage warning, when the source gives one.
constexpr int warningRole = Qt::UserRole + 2;
// Set once the cell's coming on screen has been told.
constexpr int thumbnailAskedRole = Qt::UserRole + 4;
constexpr QSize cellSize {96, 84};

// A cell as the list draws it, with a yellow warning triangle in its top right corner when the
// icon comes with a usage warning.
class SymbolGridCellDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QRectF badgeRect(const QRect& cell)
    {
        return QRectF(cell.right() - 4 - 13, cell.top() + 4, 13, 12);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (index.data(warningRole).toString().isEmpty())
            return;
        const QRectF badge = badgeRect(option.rect);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath triangle;
        triangle.moveTo(badge.center().x(), badge.top());
        triangle.lineTo(badge.right(), badge.bottom());
        triangle.lineTo(badge.left(), badge.bottom());
        triangle.closeSubpath();
        painter->fillPath(triangle, QColor(255, 204, 0));
        painter->setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap));
        const qreal x = badge.center().x();
        painter->drawLine(QPointF(x, badge.top() + 4), QPointF(x, badge.bottom() - 4.5));
        painter->drawPoint(QPointF(x, badge.bottom() - 2));
        painter->restore();
    }
};

} // namespace

SymbolGrid::SymbolGrid(QWidget* parent)
    : QListWidget(parent)
{
    setObjectName("symbolGrid");
    setViewMode(QListView::IconMode);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setIconSize({thumbnailSide, thumbnailSide});
    setGridSize(cellSize);
    setWordWrap(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setItemDelegate(new SymbolGridCellDelegate(this));
    connect(this, &QListWidget::itemDoubleClicked, this, [this] {
        if (onChoose)
            onChoose();
    });
    connect(this, &QListWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        auto* item = itemAt(point);
        if (!item)
            return;
        item->setSelected(true);
        if (onContextMenu)
            onContextMenu(entryOf(*item), viewport()->mapToGlobal(point));
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (onScroll)
            onScroll(lastVisibleRow());
        scheduleVisibleCells();
    });
}

IconSummary SymbolGrid::entryOf(const QListWidgetItem& item)
{
    return IconSummary {{item.data(entryRole).toString().toStdString()},
        item.data(titleRole).toString().toStdString(), std::nullopt};
}

void SymbolGrid::append(const std::vector<IconSummary>& entries, std::size_t from, std::size_t to)
{
    for (std::size_t index = from; index < to && index < entries.size(); ++index) {
        const auto& entry = entries[index];
        // Filled in before it joins the grid: a cell's data set while it is in the list is looked
        // up and announced to the view, once per field, which for a page of ten thousand cells
        // costs more than making them.
        auto* item = new QListWidgetItem;
        const QString title = QString::fromStdString(entry.title);
        const QString id = QString::fromStdString(entry.id.rawValue);
        item->setText(title);
        item->setData(entryRole, id);
        item->setData(titleRole, title);
        if (entry.usageWarning) {
            item->setData(warningRole, QString::fromStdString(*entry.usageWarning));
            item->setToolTip(QString::fromStdString(*entry.usageWarning));
        }
        item->setSizeHint(cellSize);
        addItem(item);
    }
    // Cells on screen are told of only: a source of ten thousand icons is not asked for ten
    // thousand drawings at once.
    scheduleVisibleCells();
}

std::optional<IconSummary> SymbolGrid::selectedEntry() const
{
    const auto items = selectedItems();
    if (items.isEmpty())
        return std::nullopt;
    return entryOf(*items.first());
}

bool SymbolGrid::shows(int row, const IconID& id) const
{
    const auto* cell = item(row);
    return cell && cell->data(entryRole).toString() == QString::fromStdString(id.rawValue);
}

bool SymbolGrid::setThumbnail(int row, const IconID& id, const QIcon& thumbnail)
{
    if (!shows(row, id))
        return false;
    item(row)->setIcon(thumbnail);
    ++m_thumbnailsShown;
    return true;
}

void SymbolGrid::scheduleVisibleCells()
{
    if (m_visibleCellsScheduled)
        return;
    m_visibleCellsScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_visibleCellsScheduled = false;
        tellVisibleCells();
    });
}

void SymbolGrid::tellVisibleCells()
{
    const QRect visible = viewport()->rect();
    if (visible.isEmpty() || count() == 0)
        return;
    // Cells not laid out yet have no place; the layout is done now rather than guessed.
    if (visualItemRect(item(0)).isEmpty())
        doItemsLayout();
    for (int row = 0; row < count(); ++row) {
        QListWidgetItem* cell = item(row);
        const QRect place = visualItemRect(cell);
        // Rows run top to bottom: past the bottom edge nothing more is on screen.
        if (place.top() > visible.bottom())
            break;
        if (!place.intersects(visible) || cell->data(thumbnailAskedRole).toBool())
            continue;
        cell->setData(thumbnailAskedRole, true);
        if (onCellShown)
            onCellShown(row, entryOf(*cell).id);
    }
}

int SymbolGrid::lastVisibleRow() const
{
    const QModelIndex last = indexAt(viewport()->rect().bottomRight() - QPoint(4, 4));
    return last.isValid() ? last.row() : count() - 1;
}

void SymbolGrid::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    scheduleVisibleCells();
}

// The drop lands while the drag runs, inside this call.
void SymbolGrid::startDrag(Qt::DropActions actions)
{
    if (onDragging)
        onDragging(true);
    QListWidget::startDrag(actions);
    if (onDragging)
        onDragging(false);
}

void SymbolGrid::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        if (onChoose)
            onChoose();
        return;
    }
    QListWidget::keyPressEvent(event);
}

QStringList SymbolGrid::mimeTypes() const
{
    return {SymbolDragPayload::mimeType};
}

QMimeData* SymbolGrid::mimeData(const QList<QListWidgetItem*>& items) const
{
    if (items.isEmpty())
        return nullptr;
    return SymbolDragPayload::mimeData(entryOf(*items.first()));
}

} // namespace OrvaneAppKitWidgets
