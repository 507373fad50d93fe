// The symbol browser's grid: one cell per icon of the session's results, in rows, with its
// thumbnail and a warning badge where the source gives a usage warning. Return chooses like a
// double-click, a drag carries the icon, and cells coming on screen are told once each, so that
// thumbnails are asked for the icons shown only.
#pragma once

#include "icon-source-contract/IconPage.h"

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QListWidget>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace OrvaneAppKitWidgets {

class SymbolGrid final : public QListWidget {
public:
    static constexpr int thumbnailSide = 40;

    // Told when the selected cell is chosen: double-clicked, or Return pressed on it.
    std::function<void()> onChoose;
    // Told when a drag out of the grid begins (true) and when it is over (false).
    std::function<void(bool)> onDragging;
    // Told when the grid was scrolled, with the last row on screen.
    std::function<void(int lastVisibleRow)> onScroll;
    // Told, with the point on the screen, when a cell's context menu is asked for; the cell is
    // selected first.
    std::function<void(const KQIconSourceContract::IconSummary&, const QPoint&)> onContextMenu;
    // Told once for each cell that has come on screen, to ask for its thumbnail.
    std::function<void(int row, const KQIconSourceContract::IconID&)> onCellShown;

    explicit SymbolGrid(QWidget* parent);

    // Adds cells for entries [from, to).
    void append(
        const std::vector<KQIconSourceContract::IconSummary>& entries, std::size_t from, std::size_t to);
    std::optional<KQIconSourceContract::IconSummary> selectedEntry() const;
    // Whether the cell at `row` still shows icon `id`: the grid may have been rebuilt since.
    bool shows(int row, const KQIconSourceContract::IconID& id) const;
    // Gives the cell at `row` its thumbnail while it still shows icon `id`; false when it does not.
    bool setThumbnail(int row, const KQIconSourceContract::IconID& id, const QIcon& thumbnail);
    // How many thumbnails have been drawn into the grid.
    int thumbnailsShown() const { return m_thumbnailsShown; }
    // Tells of the cells on screen that have not been told of yet, once the layout has caught up.
    void scheduleVisibleCells();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void startDrag(Qt::DropActions actions) override;
    void keyPressEvent(QKeyEvent* event) override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;

private:
    static KQIconSourceContract::IconSummary entryOf(const QListWidgetItem& item);
    void tellVisibleCells();
    int lastVisibleRow() const;

    int m_thumbnailsShown = 0;
    bool m_visibleCellsScheduled = false;
};

} // namespace OrvaneAppKitWidgets
