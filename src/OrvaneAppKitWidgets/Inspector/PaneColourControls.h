// A paint row of the colour or layer pane: the colour chooser bound to the selection's swatch keys
// of its target ("fill", "stroke" or "layer") and the variation button that opens the paint modes
// popover. A click on a swatch writes the swatch index through the selection proxy; a click on
// the disclosed swatch opens the colour menu of system colours and "Custom…" instead. Under the
// row a note says why a colour chosen there shows nowhere in the presented rendering mode.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QMenu;

namespace OrvaneAppKit {
class SelectionProxy;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class ColourChooserControl;
class InspectorKeyBinder;
class PaintModesPopover;
class WeightVariationButton;

class PaneColourControls final : public QWidget {
public:
    // Without a proxy the row shows but changes nothing. `commitPendingEdits` runs before a popover.
    PaneColourControls(QString paintTarget, InspectorKeyBinder& binder, SelectionProxy* proxy,
        std::function<void()> commitPendingEdits, QWidget* parent = nullptr);

    ColourChooserControl* chooser() const { return m_chooser; }
    WeightVariationButton* variationButton() const { return m_variation; }
    // Hidden while the chosen colour shows, and for the layer row.
    QLabel* modeNote() const { return m_modeNote; }
    // The colour menu or paint modes popover opened last, while open.
    QMenu* openColourMenu() const;
    PaintModesPopover* openPaintModes() const;

    // What a completed click on the chooser does.
    void colourChoiceChanged();
    void showPaintModes();
    // The key a swatch index is written to for the target.
    static std::string selectedIndexKey(const QString& paintTarget);

private:
    QString m_target;
    SelectionProxy* m_proxy;
    std::function<void()> m_commitPendingEdits;
    ColourChooserControl* m_chooser;
    WeightVariationButton* m_variation;
    QLabel* m_modeNote;
    QPointer<QMenu> m_menu;
    QPointer<PaintModesPopover> m_paintModes;
};

} // namespace OrvaneAppKitWidgets
