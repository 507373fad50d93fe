// The shared look of the canvas's heads-up displays and status pills: the insets and corner radii,
// the label text style and the translucent panel colour, which is black in a dark appearance and
// the system grey (lightened for control strips) in a light one. Views draw with these values.
#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Size.h"

namespace OrvaneAppKit {

struct HUDStyle {
    HUDStyle() = delete;

    enum class ContentKind { text, control };

    // Between a HUD's edges and its content: horizontal, vertical.
    static constexpr platform::Size contentInset {9, 6};
    static constexpr double cornerRadius = 7;
    // The smaller pills of the status labels beside the pointer.
    static constexpr platform::Size statusPillInset {6, 3};
    static constexpr double statusPillCornerRadius = 4;

    static constexpr double labelFontSize = 11;
    // Label text: white with a black shadow at half opacity, one point down, blurred by 1.5.
    static constexpr double labelShadowOpacity = 0.5;
    static constexpr double labelShadowOffsetY = -1;
    static constexpr double labelShadowBlur = 1.5;

    static constexpr double panelOpacity = 0.75;
    // How far a control strip's grey goes towards white.
    static constexpr double controlLightening = 0.45;

    // The system grey of the appearance.
    static platform::Color systemGrey(bool darkAppearance);
    // The panel colour of a HUD; in a dark appearance every kind is black at 75 %.
    static platform::Color panelColor(bool darkAppearance, ContentKind kind);
    // The light appearance's fill: the grey at 75 %, lightened for controls.
    static platform::Color fillColor(ContentKind kind, const platform::Color& grey);
    // A HUD is as large as its content plus the insets on both sides.
    static platform::Size size(platform::Size content, platform::Size inset = contentInset);
};

} // namespace OrvaneAppKit
