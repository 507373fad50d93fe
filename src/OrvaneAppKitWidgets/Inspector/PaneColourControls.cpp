/*
 * Connects one paint row to the selection in both directions. The target name picks a set of
 * inspector keys; the binder feeds values from those keys into the chooser, the variation button
 * and the note, while clicks go back through the proxy. A click on the chooser writes an index,
 * opens the colour menu or does both, and the variation button opens the paint modes popover. The
 * menu and the popover delete themselves on closing, so the row holds them through guarded
 * pointers.
 */
#include "OrvaneAppKitWidgets/Inspector/PaneColourControls.h"

#include "OrvaneAppKit/Inspection/LayerKeys.h"
#include "OrvaneAppKit/Inspection/PaintKeys.h"
#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKitWidgets/Inspector/ColourChooserControl.h"
#include "OrvaneAppKitWidgets/Inspector/ColourMenu.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorKeyBinder.h"
#include "OrvaneAppKitWidgets/Inspector/PaintModesPopover.h"
#include "OrvaneAppKitWidgets/Inspector/WeightVariationButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace OrvaneAppKitWidgets {

namespace {

// Filled by position in paneColourKeys(), so the order of the fields must match the order of the
// values in each return there. Most fields share one type, and the compiler would not notice two
// of them swapped.
struct PaneColourKeys {
    InspectorKey swatches;
    InspectorKey tooltips;
    InspectorKey selected;
    InspectorKey disclosure;
    InspectorKey variation;
    const char* aspect;
    InspectorKey enabled;
};

// A target other than "stroke" or "layer" gets the fill's keys. Fill and stroke share one tooltips
// key, while the layer has its own.
PaneColourKeys paneColourKeys(const QString& target)
{
    if (target == QStringLiteral("stroke"))
        return {PaintKeys::strokeSwatches, PaintKeys::swatchTooltips, PaintKeys::strokeSelectedIndex,
            PaintKeys::strokeDisclosureIndex, PaintKeys::strokePaintVariationState, "strokePaint",
            PaintKeys::strokeSupported};
    if (target == QStringLiteral("layer"))
        return {LayerKeys::layerCompositeSwatches, LayerKeys::layerCompositeSwatchTooltips,
            LayerKeys::layerCompositeSelectedIndex, LayerKeys::layerCompositeDisclosureIndex,
            LayerKeys::layerCompositeVariationState, "compositePaint", LayerKeys::layerCompositeEnabled};
    return {PaintKeys::fillSwatches, PaintKeys::swatchTooltips, PaintKeys::fillSelectedIndex,
        PaintKeys::fillDisclosureIndex, PaintKeys::fillPaintVariationState, "fillPaint",
        PaintKeys::fillSupported};
}

} // namespace

std::string PaneColourControls::selectedIndexKey(const QString& paintTarget)
{
    return paneColourKeys(paintTarget).selected;
}

PaneColourControls::PaneColourControls(QString paintTarget, InspectorKeyBinder& binder, SelectionProxy* proxy,
    std::function<void()> commitPendingEdits, QWidget* parent)
    : QWidget(parent)
    , m_target(std::move(paintTarget))
    , m_proxy(proxy)
    , m_commitPendingEdits(std::move(commitPendingEdits))
    , m_chooser(new ColourChooserControl(this))
    , m_variation(new WeightVariationButton(this))
    , m_modeNote(new QLabel(this))
{
    // Reads the member, because the parameter was moved from in the initialiser list.
    const auto keys = paneColourKeys(m_target);
    setObjectName(m_target + QStringLiteral("ColourRow"));
    m_chooser->setObjectName(QString::fromUtf8(keys.selected.c_str()));
    m_chooser->paintTarget = m_target;
    m_chooser->setAccessibleName(m_chooser->accessibilityLabel());
    binder.bindValue(
        m_chooser, keys.swatches, [this](const InspectorValue& v) { m_chooser->setBoundSwatches(v); });
    binder.bindValue(
        m_chooser, keys.tooltips, [this](const InspectorValue& v) { m_chooser->setBoundTooltips(v); });
    binder.bindValue(
        m_chooser, keys.selected, [this](const InspectorValue& v) { m_chooser->setBoundSelectedIndex(v); });
    binder.bindValue(m_chooser, keys.disclosure,
        [this](const InspectorValue& v) { m_chooser->setBoundDisclosureIndex(v); });
    // The chooser and the variation button follow the same enabled key, so they are switched on
    // and off together.
    binder.bindEnabled(m_chooser, keys.enabled);
    m_chooser->onAction = [this](ColourChooserControl&) { colourChoiceChanged(); };

    m_variation->setObjectName(QString::fromUtf8(keys.variation.c_str()));
    m_variation->setAspect(QString::fromUtf8(keys.aspect));
    binder.bindValue(m_variation, keys.variation,
        [this](const InspectorValue& v) { m_variation->setBoundVariationState(v); });
    binder.bindEnabled(m_variation, keys.enabled);
    connect(m_variation, &QToolButton::clicked, this, [this] { showPaintModes(); });

    m_modeNote->setObjectName(m_target + QStringLiteral("ModeNote"));
    m_modeNote->setWordWrap(true);
    m_modeNote->setForegroundRole(QPalette::PlaceholderText);
    QFont small = m_modeNote->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_modeNote->setFont(small);
    // Hidden until a bound value brings text. For the layer nothing is bound below, so its note
    // stays hidden.
    m_modeNote->hide();
    if (m_target != QStringLiteral("layer")) {
        const InspectorKey note
            = m_target == QStringLiteral("stroke") ? PaintKeys::strokeModeNote : PaintKeys::fillModeNote;
        binder.bindValue(m_modeNote, note, [this](const InspectorValue& v) {
            // A value that holds no text gives null here; like an empty text, it clears and hides
            // the note.
            const std::string* text = v.text();
            m_modeNote->setText(text ? QString::fromStdString(*text) : QString());
            m_modeNote->setVisible(text && !text->empty());
        });
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // The stretch of 1 gives spare width to the chooser, while the button keeps its own size.
    layout->addWidget(m_chooser, 1);
    layout->addWidget(m_variation);
    column->addLayout(layout);
    column->addWidget(m_modeNote);
}

// A menu that was closed but not yet deleted still has a non-null pointer, hence the check for
// visibility as well.
QMenu* PaneColourControls::openColourMenu() const
{
    return m_menu && m_menu->isVisible() ? m_menu.data() : nullptr;
}

PaintModesPopover* PaneColourControls::openPaintModes() const
{
    return m_paintModes && m_paintModes->isVisible() ? m_paintModes.data() : nullptr;
}

void PaneColourControls::colourChoiceChanged()
{
    if (!m_proxy)
        return;
    const std::int64_t clicked = m_chooser->clickedIndex();
    // A negative disclosure index means that no swatch is disclosed. Without the first test, a
    // clicked index of -1 would equal a disclosure index of -1 and open the menu.
    const bool disclosed = clicked >= 0 && clicked == m_chooser->disclosureIndex();
    // A row of one swatch and no disclosed one (the fill in monochrome) offers no other choice, so
    // its swatch also opens the colour menu: the paint's own colour is chosen there.
    const bool onlySwatch
        = clicked == 0 && m_chooser->swatches().size() == 1 && m_chooser->disclosureIndex() < 0;
    // With four swatches and 3 disclosed, a click on 1 writes 1 and opens nothing, while a click
    // on 3 opens the menu and writes nothing. A single swatch with none disclosed does both: it
    // writes 0, then opens the menu. Both flags are worked out before the write, so they describe
    // the row as it was clicked.
    if (!disclosed)
        m_proxy->setValue(selectedIndexKey(m_target), InspectorValue(clicked));
    if (disclosed || onlySwatch) {
        // Deleted on return to the event loop rather than at once, in case the old menu is still
        // handling an event.
        if (m_menu)
            m_menu->deleteLater();
        m_menu = ColourMenu::make(*m_proxy, m_target, this);
        m_menu->setAttribute(Qt::WA_DeleteOnClose);
        const QRectF anchor = m_chooser->regionRect(clicked);
        // The menu opens 4 below the lower left corner of the clicked swatch; popup() wants global
        // coordinates.
        m_menu->popup(m_chooser->mapToGlobal(QPoint(int(anchor.left()), int(anchor.bottom()) + 4)));
    }
}

void PaneColourControls::showPaintModes()
{
    if (!m_proxy)
        return;
    // Must come before the popover is made, since its constructor reads the current paint to fill
    // the menus.
    if (m_commitPendingEdits)
        m_commitPendingEdits();
    // Closing also deletes the earlier popover, so repeated clicks do not pile them up.
    if (m_paintModes)
        m_paintModes->close();
    const auto target = m_target == QStringLiteral("stroke") ? PaintModesPopover::Target::stroke
        : m_target == QStringLiteral("layer")                ? PaintModesPopover::Target::compositeLayer
                                                             : PaintModesPopover::Target::fill;
    m_paintModes = new PaintModesPopover(*m_proxy, target, this);
    m_paintModes->showBeside(*m_variation);
}

} // namespace OrvaneAppKitWidgets
