/*
 * Lays cells out in rows, paints them through the owner's hooks and turns mouse, keyboard and drag
 * events into hook calls. Painting, hit testing, selecting and drop positions all read the frames
 * of the last layout, so reloadData must follow a change in the number or size of cells. The
 * selection holds indices, not identities, and a reload drops those past the end. A drag carries
 * the selected indices as text, and the drop hands them with a target position to the owner, which
 * does the moving.
 */
#include "OrvaneAppKitWidgets/Previews/PreviewGrid.h"

#include "OrvaneAppKit/PreviewControl/PreviewCellRules.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace OrvaneAppKitWidgets {

PreviewGrid::PreviewGrid(QWidget* parent)
    : QWidget(parent)
{
    // The Delete keys reach keyPressEvent only while the grid has the focus, which it takes by
    // click or Tab.
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Fills rows from the left: at width 356, cells 120 wide start at x 12 and 140, and a third would
// end at 388, past 344, so it begins the next row. Without a count hook there are no cells.
std::vector<QRectF> PreviewGrid::layOut(int width) const
{
    std::vector<QRectF> frames;
    const int items = count ? count() : 0;
    double x = inset, y = inset, rowHeight = 0;
    for (int index = 0; index < items; ++index) {
        const QSizeF size = cellSize ? cellSize(index) : QSizeF(120, 120);
        // The first cell of a row stays there even when it is wider than the row, so no empty row
        // is left above it.
        if (x > inset && x + size.width() > width - inset) {
            x = inset;
            y += rowHeight + lineSpacing;
            rowHeight = 0;
        }
        frames.emplace_back(QPointF(x, y), size);
        x += size.width() + spacing;
        rowHeight = std::max(rowHeight, size.height());
    }
    return frames;
}

int PreviewGrid::heightForWidth(int width) const
{
    const auto frames = layOut(width);
    double bottom = 0;
    for (const auto& frame : frames)
        bottom = std::max(bottom, frame.bottom());
    // An empty grid is 12 high, the inset alone; one row of cells 120 high needs 12 + 120 + 12 =
    // 144.
    return static_cast<int>(std::ceil(bottom)) + inset;
}

QSize PreviewGrid::sizeHint() const
{
    return {356, heightForWidth(356)};
}

void PreviewGrid::reloadData()
{
    const int items = count ? count() : 0;
    for (auto it = m_selection.begin(); it != m_selection.end();)
        it = *it >= items ? m_selection.erase(it) : std::next(it);
    m_frames = layOut(width());
    setMinimumHeight(heightForWidth(width()));
    updateGeometry();
    update();
}

void PreviewGrid::reloadItems(const std::vector<int>&)
{
    // Changed widths move the cells after them, so the layout is made again.
    reloadData();
}

// An index outside the last layout selects nothing, so a new cell can be selected only after a
// reload.
void PreviewGrid::selectOnly(std::optional<int> index)
{
    m_selection.clear();
    if (index && *index >= 0 && *index < static_cast<int>(m_frames.size()))
        m_selection.insert(*index);
    update();
}

std::optional<int> PreviewGrid::indexAt(QPointF point) const
{
    for (std::size_t index = 0; index < m_frames.size(); ++index)
        if (m_frames[index].contains(point))
            return static_cast<int>(index);
    return std::nullopt;
}

// Gives a position between cells, from 0 to the number of cells. Right of a row's last cell it
// finds the first cell of the next row, which is the same position; the gap between two rows
// counts as part of the lower one.
int PreviewGrid::dropOffset(QPointF point) const
{
    // A drop on a cell goes before it.
    if (auto index = indexAt(point))
        return *index;
    for (std::size_t index = 0; index < m_frames.size(); ++index) {
        const auto& frame = m_frames[index];
        if (point.y() < frame.top() - lineSpacing
            || (point.y() <= frame.bottom() && point.x() < frame.left()))
            return static_cast<int>(index);
    }
    return static_cast<int>(m_frames.size());
}

QByteArray PreviewGrid::dragPayload(const std::set<int>& indices)
{
    QByteArray payload;
    for (int index : indices) {
        if (!payload.isEmpty())
            payload += '\n';
        payload += QByteArray::number(index);
    }
    return payload;
}

// A line that draggedIndex refuses is left out; if none remains, the set is empty and acceptDrop
// turns the drop down.
std::set<int> PreviewGrid::draggedIndices(const QByteArray& payload)
{
    std::set<int> indices;
    for (const auto& line : payload.split('\n'))
        if (auto index = PreviewCellRules::draggedIndex(std::string_view(line.constData(), line.size())))
            indices.insert(*index);
    return indices;
}

bool PreviewGrid::acceptDrop(const QByteArray& payload, QPointF point)
{
    const auto indices = draggedIndices(payload);
    if (indices.empty() || !onDrop)
        return false;
    return onDrop(indices, dropOffset(point));
}

void PreviewGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t index = 0; index < m_frames.size(); ++index) {
        const QRectF& frame = m_frames[index];
        if (m_selection.contains(static_cast<int>(index))) {
            QColor tint = palette().color(QPalette::Highlight);
            tint.setAlphaF(0.25f);
            QPainterPath rounded;
            rounded.addRoundedRect(frame, 8, 8);
            painter.fillPath(rounded, tint);
        }
        if (paintCell)
            paintCell(painter, static_cast<int>(index), frame);
    }
}

void PreviewGrid::resizeEvent(QResizeEvent*)
{
    m_frames = layOut(width());
}

void PreviewGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
        // Consumed even without a hook.
        if (onDeleteSelection)
            onDeleteSelection();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PreviewGrid::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const auto index = indexAt(event->position());
    const bool extend = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::MetaModifier);
    if (!index) {
        if (!extend)
            m_selection.clear();
    } else if (extend) {
        // erase tells how many it removed, so a selected cell is taken out and one not selected is
        // added.
        if (!m_selection.erase(*index))
            m_selection.insert(*index);
    } else if (!m_selection.contains(*index)) {
        // A plain press on a selected cell leaves the selection as it is, so that a drag from it
        // carries all the selected cells.
        m_selection = {*index};
    }
    m_pressAt = index ? std::optional(event->position().toPoint()) : std::nullopt;
    update();
}

void PreviewGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressAt || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - *m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // Cleared before exec, which runs until the drag ends, so one press starts at most one drag.
    m_pressAt.reset();
    auto* data = new QMimeData;
    data->setData(dragType, dragPayload(m_selection));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
}

void PreviewGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the second press as a double click instead of a press, so the selection is handled
    // here too.
    mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (auto index = indexAt(event->position()); index && onDoubleClick)
        onDoubleClick(*index);
}

void PreviewGrid::contextMenuEvent(QContextMenuEvent* event)
{
    const auto index = indexAt(event->pos());
    QMenu* menu = nullptr;
    if (index && onContextMenu)
        menu = onContextMenu(*index);
    else if (!index && onBackgroundContextMenu)
        menu = onBackgroundContextMenu();
    if (!menu)
        return;
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void PreviewGrid::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(dragType))
        event->acceptProposedAction();
}

void PreviewGrid::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasFormat(dragType)) {
        // The drop reorders cells, so it is a move even when a held key proposes a copy.
        event->setDropAction(Qt::MoveAction);
        event->accept();
    }
}

void PreviewGrid::dropEvent(QDropEvent* event)
{
    if (acceptDrop(event->mimeData()->data(dragType), event->position())) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace OrvaneAppKitWidgets
