// The outline of the Layers palette: presses on a row's eye or lock, clicks and double-clicks
// handed on to renaming, the tips of the row buttons, and the tint of the selection scope's rows.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneAppKit/ViewModel/PaletteNode.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QColor>
#include <QTreeView>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

namespace OrvaneAppKitWidgets {

class LayersOutlineModel;
class LayersRowCommands;
class LayersRowDelegate;

// The outline: a press on a row's eye or lock acts on that row without selecting it; selected
// rows keep the standard highlight, other rows of the current selection scope take their tint.
class LayersOutlineView final : public QTreeView {
public:
    struct Context {
        // What a press on a row's eye or lock does.
        LayersRowCommands& rowCommands;
        // A click and a double-click on a row (an invalid index: below the rows), at a point in
        // the viewport, once the outline has taken them: they may rename.
        std::function<void(const QModelIndex&, QPoint)> rowClicked;
        std::function<void(const QModelIndex&, QPoint)> rowDoubleClicked;
        // The tint of a row of the selection scope; none for other rows.
        std::function<std::optional<QColor>(const PaletteNode&)> scopeTint;
    };

    LayersOutlineView(Context context, QWidget* parent);

    LayersRowDelegate* rowDelegate() const;
    // The rows as numbered from the top among those shown, rows inside closed rows not counted.
    int openRowCount() const;
    std::optional<PaletteNode> nodeAt(int row) const;
    std::optional<int> rowOf(const PaletteNode& node) const;
    std::vector<int> selectedRows() const;
    std::unordered_set<KQFile::ModelID> tintIDs;

protected:
    void mousePressEvent(QMouseEvent* event) override;

    void mouseReleaseEvent(QMouseEvent* event) override;

    void mouseDoubleClickEvent(QMouseEvent* event) override;

    bool viewportEvent(QEvent* event) override;

    void drawRow(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const LayersOutlineModel& outlineModel() const;

    Context m_context;
    bool m_pressChangedSelection = false;
};

} // namespace OrvaneAppKitWidgets
