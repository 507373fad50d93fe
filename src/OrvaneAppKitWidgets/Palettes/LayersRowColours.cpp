/*
 * Turns a layer's stored colour into one Qt can draw, and derives a faint tint from the
 * application's highlight colour.
 */
#include "OrvaneAppKitWidgets/Palettes/LayersRowColours.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>

namespace OrvaneAppKitWidgets {

QColor layersColour(const OrvaneCore::RGBAColor& colour, double alpha)
{
    // Channels outside 0 to 1 are clamped, so a red of 1.2 draws as 1; alpha is passed on
    // unclamped.
    QColor made = QColor::fromRgbF(static_cast<float>(std::clamp(colour.red, 0.0, 1.0)),
        static_cast<float>(std::clamp(colour.green, 0.0, 1.0)),
        static_cast<float>(std::clamp(colour.blue, 0.0, 1.0)), static_cast<float>(alpha));
    return made.isValid() ? made : QColor(Qt::gray);
}

QColor layersAccentTint()
{
    QColor accent = QApplication::palette().color(QPalette::Highlight);
    accent.setAlphaF(0.18F);
    return accent;
}

} // namespace OrvaneAppKitWidgets
