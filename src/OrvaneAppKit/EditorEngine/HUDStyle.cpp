/*
 * Computes the greys, translucent fills and padded sizes of HUD panels from the constants in the
 * header.
 */
#include "OrvaneAppKit/EditorEngine/HUDStyle.h"

namespace OrvaneAppKit {

platform::Color HUDStyle::systemGrey(bool darkAppearance)
{
    return darkAppearance ? platform::Color::sRGB(152 / 255.0, 152 / 255.0, 157 / 255.0)
                          : platform::Color::sRGB(142 / 255.0, 142 / 255.0, 147 / 255.0);
}

platform::Color HUDStyle::panelColor(bool darkAppearance, ContentKind kind)
{
    if (darkAppearance)
        return platform::Color::black().withAlpha(panelOpacity);
    return fillColor(kind, systemGrey(false));
}

platform::Color HUDStyle::fillColor(ContentKind kind, const platform::Color& grey)
{
    // Text keeps the grey as given and takes on just the panel's alpha.
    if (kind == ContentKind::text)
        return grey.withAlpha(panelOpacity);
    const auto rgb = grey.convertedToSRGB().components();
    // Red of the light grey is 142 / 255, about 0.557; 45 % of the remaining 0.443 brings it to
    // about 0.756.
    auto towardWhite = [](double component) { return component + (1 - component) * controlLightening; };
    return platform::Color::sRGB(towardWhite(rgb[0]), towardWhite(rgb[1]), towardWhite(rgb[2]), panelOpacity);
}

platform::Size HUDStyle::size(platform::Size content, platform::Size inset)
{
    // Content of 100 by 14 with the default inset becomes 118 by 26.
    return {content.width + 2 * inset.width, content.height + 2 * inset.height};
}

} // namespace OrvaneAppKit
