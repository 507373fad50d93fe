/*
 * Turns mouse, tooltip and paint events on the tree into calls on the row commands and callbacks
 * in m_context, and translates between nodes and row numbers. A left press is first tested against
 * the eye and lock rectangles from the delegate, and QTreeView sees it only if it misses both;
 * releases and double-clicks go to QTreeView first and to the callbacks after. Row numbers are not
 * stored: each query walks down from the top, so a number holds only until rows open, close or
 * move.
 */
#include "OrvaneAppKitWidgets/Palettes/LayersOutlineView.h"

#include "OrvaneAppKitWidgets/Palettes/LayersOutlineModel.h"
#include "OrvaneAppKitWidgets/Palettes/LayersRowCommands.h"
#include "OrvaneAppKitWidgets/Palettes/LayersRowDelegate.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <utility>

namespace OrvaneAppKitWidgets {

using OrvaneCore::LayerModel;

LayersOutlineView::LayersOutlineView(Context context, QWidget* parent)
    : QTreeView(parent)
    , m_context(std::move(context))
{
}

LayersRowDelegate* LayersOutlineView::rowDelegate() const
{
    // QTreeView starts with a delegate of its own, so this cast holds only once a
    // LayersRowDelegate has been set.
    return static_cast<LayersRowDelegate*>(itemDelegate());
}

const LayersOutlineModel& LayersOutlineView::outlineModel() const
{
    return *static_cast<const LayersOutlineModel*>(model());
}

int LayersOutlineView::openRowCount() const
{
    int rows = 0;
    // indexBelow skips what closed rows hold: two top rows, the first with three childless rows
    // inside, count 5 while it is open and 2 once it is closed.
    for (QModelIndex index = model()->index(0, 0, {}); index.isValid(); index = indexBelow(index))
        ++rows;
    return rows;
}

std::optional<PaletteNode> LayersOutlineView::nodeAt(int row) const
{
    if (row < 0)
        return std::nullopt;
    QModelIndex index = model()->index(0, 0, {});
    for (int at = 0; index.isValid() && at < row; ++at)
        index = indexBelow(index);
    // A row past the end leaves the walk on an invalid index; a null entry then becomes nullopt.
    const auto* entry = outlineModel().entryOf(index);
    return entry ? std::optional<PaletteNode>(entry->node) : std::nullopt;
}

std::optional<int> LayersOutlineView::rowOf(const PaletteNode& node) const
{
    const QModelIndex target = outlineModel().indexOf(node);
    if (!target.isValid())
        return std::nullopt;
    int row = 0;
    for (QModelIndex index = model()->index(0, 0, {}); index.isValid(); index = indexBelow(index), ++row)
        if (index == target)
            return row;
    // The node is in the model but the walk never met it, because a row above it is closed.
    return std::nullopt;
}

std::vector<int> LayersOutlineView::selectedRows() const
{
    std::vector<int> rows;
    int row = 0;
    for (QModelIndex index = model()->index(0, 0, {}); index.isValid(); index = indexBelow(index), ++row)
        if (selectionModel()->isSelected(index))
            rows.push_back(row);
    return rows;
}

void LayersOutlineView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    auto* model = static_cast<LayersOutlineModel*>(this->model());
    if (const auto* entry = model->entryOf(index); entry && event->button() == Qt::LeftButton) {
        const auto parts = rowDelegate()->parts(visualRect(index), entry->node);
        const QPoint at = event->position().toPoint();
        if (parts.showsToggles && (parts.eye.contains(at) || parts.lock.contains(at))) {
            // Copied because entry points into the model's rows, which a command may cause to be
            // read again.
            const PaletteNode node = entry->node;
            const bool eye = parts.eye.contains(at);
            const bool layer = node.as<LayerModel>() != nullptr;
            // A press on a shape's lock has eye and layer both false and so reaches
            // toggleItemLock.
            if (eye)
                layer ? m_context.rowCommands.toggleLayerVisibility(node)
                      : m_context.rowCommands.toggleItemVisibility(node);
            else
                layer ? m_context.rowCommands.toggleLayerLock(node)
                      : m_context.rowCommands.toggleItemLock(node);
            event->accept();
            return;
        }
    }
    m_pressChangedSelection = false;
    QTreeView::mousePressEvent(event);
}

void LayersOutlineView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    // Read before QTreeView handles the release, which can itself change the state; a release
    // during editing is not reported as a click.
    const bool wasEditing = state() == QAbstractItemView::EditingState;
    QTreeView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && !wasEditing)
        m_context.rowClicked(index, at);
}

void LayersOutlineView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        m_context.rowDoubleClicked(index, at);
}

bool LayersOutlineView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        auto* model = static_cast<LayersOutlineModel*>(this->model());
        if (const auto* entry = model->entryOf(index)) {
            const auto parts = rowDelegate()->parts(visualRect(index), entry->node);
            if (parts.showsToggles && (parts.eye.contains(help->pos()) || parts.lock.contains(help->pos()))) {
                QToolTip::showText(help->globalPos(),
                    LayersRowDelegate::toggleTip(entry->node, parts.eye.contains(help->pos())), this);
                return true;
            }
        }
        // Away from the two buttons any open tip is hidden, and returning true keeps QTreeView
        // from showing one of its own.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QTreeView::viewportEvent(event);
}

void LayersOutlineView::drawRow(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    auto* model = static_cast<LayersOutlineModel*>(this->model());
    const bool selected = selectionModel() && selectionModel()->isSelected(index);
    if (const auto* entry = model->entryOf(index); entry && !selected) {
        // Filled before QTreeView draws, so the row's content lands on top, and from x 0 across
        // the viewport, so the indentation is tinted too.
        if (const auto tint = m_context.scopeTint(entry->node))
            painter->fillRect(QRect(0, option.rect.top(), viewport()->width(), option.rect.height()), *tint);
    }
    QTreeView::drawRow(painter, option, index);
}

} // namespace OrvaneAppKitWidgets
