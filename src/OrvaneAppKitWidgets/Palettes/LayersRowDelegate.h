// How a row of the Layers palette is drawn and laid out, swatch, icon, name, eye and lock, with the
// name field it is renamed in.
#pragma once

#include "OrvaneAppKit/ViewModel/PaletteNode.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QRect>
#include <QString>
#include <QStyledItemDelegate>
#include <utility>

namespace OrvaneAppKitWidgets {

class LayersColourEditing;
class LayersDocumentTrees;
class LayersOutlineModel;

// Draws a row: the layer's swatch, the icon, the name, and the eye and lock of layers and of
// shapes, groups, images and clip masks. The name field is the delegate's editor.
class LayersRowDelegate final : public QStyledItemDelegate {
public:
    struct Context {
        LayersDocumentTrees& documents;
        LayersOutlineModel& model;
        // A layer's swatch shows the colour picked so far while its tint is edited.
        const LayersColourEditing& colourEditing;
    };

    LayersRowDelegate(Context context, QObject* parent);

    struct Parts {
        QRect swatch, icon, name, eye, lock;
        bool showsSwatch = false;
        bool showsToggles = false;
    };

    Parts parts(const QRect& rect, const PaletteNode& node) const;

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Visible, locked.
    static std::pair<bool, bool> toggleState(const PaletteNode& node);

    static QString toggleTip(const PaletteNode& node, bool eye);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override;

    void updateEditorGeometry(
        QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;

private:
    Context m_context;
};

} // namespace OrvaneAppKitWidgets
