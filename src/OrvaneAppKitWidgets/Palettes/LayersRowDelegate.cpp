/*
 * Paints a palette row and places the rename field over its name, both from one layout. parts()
 * turns a row's rectangle and node into the rectangles of its pieces, and paint() and
 * updateEditorGeometry() both ask it, so the field opens exactly where the name was drawn.
 * toggleState() is the one reading of visible and locked, behind both the drawn symbols and the
 * tips. The context holds references, so the documents, the model and the colour editing must
 * outlive the delegate.
 */
#include "OrvaneAppKitWidgets/Palettes/LayersRowDelegate.h"

#include "OrvaneAppKit/ViewModel/PaletteNodeDisplay.h"
#include "OrvaneAppKitWidgets/Palettes/LayersColourEditing.h"
#include "OrvaneAppKitWidgets/Palettes/LayersDocumentTrees.h"
#include "OrvaneAppKitWidgets/Palettes/LayersOutlineModel.h"
#include "OrvaneAppKitWidgets/Palettes/LayersRowColours.h"
#include "OrvaneAppKitWidgets/Palettes/LayersRowNodes.h"
#include "OrvaneAppKitWidgets/Palettes/PaletteSymbolIcons.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace OrvaneAppKitWidgets {

using OrvaneCore::ClipMaskModel;
using OrvaneCore::GroupModel;
using OrvaneCore::ImageModel;
using OrvaneCore::LayerModel;
using OrvaneCore::ShapeModel;

namespace {

constexpr int layersRowButtonWidth = 20;

} // namespace

LayersRowDelegate::LayersRowDelegate(Context context, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_context(context)
{
}

// Lays out from both ends: swatch and icon from the left, lock and then eye from the right, and
// the name gets what remains. For a layer row 200 wide and 22 high at 0,0 the swatch covers x 2 to
// 12, the icon 18 to 33, the eye 158 to 177 and the lock 178 to 197, and the name starts at 38 and
// is 116 wide.
LayersRowDelegate::Parts LayersRowDelegate::parts(const QRect& rect, const PaletteNode& node) const
{
    Parts result;
    const bool layer = node.as<LayerModel>() != nullptr;
    result.showsSwatch = layer;
    // A layer has toggles even with no document open; other objects need a view model as well.
    result.showsToggles = layer || (m_context.documents.viewModel() && layersHasObjectToggles(node));
    // Without toggles both buttons have zero width, so the name takes their room: 156 instead of
    // 116 in a row 200 wide.
    const int buttons = result.showsToggles ? layersRowButtonWidth : 0;
    const int middle = rect.center().y();
    result.swatch = QRect(rect.left() + 2, middle - 5, 11, 11);
    // QRect::right() is the last pixel inside, left plus width less one, hence the 1 added before
    // each gap.
    result.icon = QRect(result.swatch.right() + 1 + 5, middle - 8, 16, 16);
    result.lock = QRect(rect.right() + 1 - 2 - buttons, rect.top(), buttons, rect.height());
    result.eye = QRect(result.lock.left() - buttons, rect.top(), buttons, rect.height());
    const int nameLeft = result.icon.right() + 1 + 4;
    // A row too narrow for its pieces would give a negative width, so the name stops at zero.
    result.name = QRect(nameLeft, rect.top(), std::max(0, result.eye.left() - 4 - nameLeft), rect.height());
    return result;
}

void LayersRowDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* entry = m_context.model.entryOf(index);
    if (!entry)
        return;
    const PaletteNode& node = entry->node;
    const Parts p = parts(option.rect, node);
    // The standard background first: the selection highlight of selected rows.
    QStyleOptionViewItem background = option;
    // Fills the text and icon from the index, so they are emptied after this call and not before;
    // both are drawn by hand further down.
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
        // Never null here, since showsSwatch is set only for a layer node.
        auto layer = node.as<LayerModel>();
        const QColor fill = layersColour(m_context.colourEditing.shownColour(layer));
        QPainterPath swatch;
        // The half pixel inset centres the one pixel outline on whole pixels, so that it stays
        // sharp and inside the swatch.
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
        // The symbol's strength carries the state: a visible, unlocked row has a full eye and a
        // faint open lock, a hidden, locked one a faint eye and a full closed lock. On a selected
        // row the symbols take the highlighted text colour.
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

// Nodes of other kinds read as visible and unlocked, the answer that marks nothing as changed.
std::pair<bool, bool> LayersRowDelegate::toggleState(const PaletteNode& node)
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

// The tip names what a click would do, not the present state: a hidden, unlocked layer gives "Show
// Layer" for the eye and "Lock Layer" for the lock.
QString LayersRowDelegate::toggleTip(const PaletteNode& node, bool eye)
{
    const auto [visible, locked] = toggleState(node);
    const QString what = node.as<LayerModel>() ? QStringLiteral("Layer") : QStringLiteral("Object");
    if (eye)
        return (visible ? QStringLiteral("Hide ") : QStringLiteral("Show ")) + what;
    return (locked ? QStringLiteral("Unlock ") : QStringLiteral("Lock ")) + what;
}

QSize LayersRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), 22));
    return size;
}

// Only the widget is made here; the text comes from setEditorData(), and writing it back is left
// to the base class, which reads the line edit's text as its user property.
QWidget* LayersRowDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QStringLiteral("layersNameField"));
    field->setFrame(false);
    return field;
}

void LayersRowDelegate::updateEditorGeometry(
    QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* entry = m_context.model.entryOf(index);
    if (entry)
        editor->setGeometry(parts(option.rect, entry->node).name);
}

void LayersRowDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The cast relies on createEditor() making nothing but line edits; another kind of editor
    // there needs a change here too.
    auto* field = static_cast<QLineEdit*>(editor);
    field->setText(index.data(Qt::EditRole).toString());
    field->selectAll();
}

} // namespace OrvaneAppKitWidgets
