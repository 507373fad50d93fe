// The fixed light and dark canvas colour sets: background, monochrome preview colour and palette.
#pragma once

#include "OrvaneCore/Values/PaletteColors.h"
#include "OrvaneCore/Values/RGBAColor.h"

namespace OrvaneCore {

struct CanvasColorPreset {
    RGBAColor background;
    RGBAColor monochrome;
    PaletteColors palette;

    static CanvasColorPreset light() { return {RGBAColor::white, RGBAColor::black, PaletteColors {}}; }
    static CanvasColorPreset dark() { return {{0.13, 0.13, 0.14, 1}, RGBAColor::white, PaletteColors {}}; }
    static CanvasColorPreset preset(bool dark) { return dark ? CanvasColorPreset::dark() : light(); }
};

} // namespace OrvaneCore
