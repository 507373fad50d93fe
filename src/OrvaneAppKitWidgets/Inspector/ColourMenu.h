// The menu a colour chooser row opens from its disclosed swatch: the nineteen system colours with
// their swatches (the label colours last), then "Custom…", which hands the row's paint to the
// colour panel. Each choice puts a multicolour assignment into the row's paint through the
// selection proxy.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"
#include "OrvaneCore/Values/SystemColor.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <optional>

class QMenu;
class QWidget;

namespace OrvaneAppKit {
class SelectionProxy;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

namespace ColourMenu {

// "Red", …, "Primary (label)".
QString title(OrvaneCore::SystemColor colour);
// 14 × 14: a rounded square inset by 1 in the colour's light form, outlined.
QImage swatchImage(OrvaneCore::SystemColor colour, const QColor& outline);
// The menu for the paint target ("fill", "stroke" or "layer"), parented to the widget.
QMenu* make(SelectionProxy& proxy, const QString& paintTarget, QWidget* parent);
// The colour "Custom…" starts from: the colour the target's paints share in multicolour (the tint
// colour when they share none); none without a frontmost document.
std::optional<QColor> currentColour(SelectionProxy& proxy, const QString& paintTarget);
// What "Custom…" does: the colour panel, on the target's current colour, reports to the target
// from now on; its Cancel puts back the paints the picks replaced.
void beginCustomColour(SelectionProxy& proxy, const QString& paintTarget);

} // namespace ColourMenu

} // namespace OrvaneAppKitWidgets
