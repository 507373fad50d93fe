// The preview palette's grid: cells laid out in rows as wide as each cell asks, with selection
// (several cells, or none), the Delete keys, context menus over a cell or empty space, double
// clicks and reordering by drag and drop. What a cell shows and how wide it is come from the
// panel; the grid only reports what the user does through its hooks.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QMenu>
#include <QWidget>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace OrvaneAppKitWidgets {

class PreviewGrid final : public QWidget {
public:
    static constexpr const char* dragType = "com.orvane.previewcell";
    static constexpr int spacing = 8;
    static constexpr int lineSpacing = 12;
    static constexpr int inset = 12;

    explicit PreviewGrid(QWidget* parent = nullptr);

    // What the grid shows, asked for again on every reload.
    std::function<int()> count;
    std::function<QSizeF(int index)> cellSize;
    std::function<void(QPainter&, int index, const QRectF& frame)> paintCell;

    std::function<void()> onDeleteSelection;
    std::function<QMenu*(int index)> onContextMenu;
    std::function<QMenu*()> onBackgroundContextMenu;
    std::function<void(int index)> onDoubleClick;
    // The dragged cells' indices and the drop offset; answers whether anything moved.
    std::function<bool(const std::set<int>& indices, int offset)> onDrop;

    void reloadData();
    void reloadItems(const std::vector<int>& indices);

    const std::set<int>& selection() const { return m_selection; }
    void selectOnly(std::optional<int> index);
    void deselectAll() { selectOnly(std::nullopt); }

    // Each cell's frame, in the grid's coordinates.
    const std::vector<QRectF>& frames() const { return m_frames; }
    std::optional<int> indexAt(QPointF point) const;
    // Where a drop at the point lands: before the cell under it, or after the last.
    int dropOffset(QPointF point) const;
    // The payload of a drag of the cells.
    static QByteArray dragPayload(const std::set<int>& indices);
    static std::set<int> draggedIndices(const QByteArray& payload);
    // A drop of the payload at the point, as the grid takes one.
    bool acceptDrop(const QByteArray& payload, QPointF point);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void contextMenuEvent(QContextMenuEvent*) override;
    void dragEnterEvent(QDragEnterEvent*) override;
    void dragMoveEvent(QDragMoveEvent*) override;
    void dropEvent(QDropEvent*) override;

private:
    std::vector<QRectF> layOut(int width) const;

    std::vector<QRectF> m_frames;
    std::set<int> m_selection;
    std::optional<QPoint> m_pressAt;
};

} // namespace OrvaneAppKitWidgets
