// The colours of the swatch strip the colour and layer panes show for the presented rendering
// mode: each swatch painted as the canvas preview would paint that choice, composited opaque
// over the canvas background.
#pragma once

#include "OrvaneCore/Values/Paint.h"
#include "OrvaneCore/Values/PresentationContext.h"
#include "platform/graphics/Color.h"

#include <vector>

namespace OrvaneAppKit::SwatchColours {

// White for the system and light schemes, (0.13, 0.13, 0.14) for dark, the custom background's
// red, green and blue for custom.
OrvaneCore::RGBAColor canvasBackground(const OrvaneCore::PresentationContext& presentation);
// The colour at its opacity over the background, as an opaque sRGB colour.
platform::Color swatchColour(
    const OrvaneCore::RGBAColor& colour, const OrvaneCore::PresentationContext& presentation);
// One swatch per choice of the presentation's mode: monochrome one, hierarchical and palette
// three, multicolour two (the accent, then the paints' common colour). Only multicolour reads the
// paints.
std::vector<platform::Color> swatchColours(
    const std::vector<OrvaneCore::Paint>& paints, const OrvaneCore::PresentationContext& presentation);
// The multicolour colour every paint shares (system colours in the background's light or dark
// form); the tint colour when there is none or they differ.
OrvaneCore::RGBAColor commonMulticolourColour(
    const std::vector<OrvaneCore::Paint>& paints, const OrvaneCore::PresentationContext& presentation);

} // namespace OrvaneAppKit::SwatchColours
