// How one layer of a symbol is drawn at one moment of an effect: moved, scaled and turned about
// its anchor, faded, and revealed from its leading edge. Offsets are in cap heights of the drawn
// symbol, y up, so that an effect looks the same at every size.
#pragma once

#include <functional>

namespace OrvaneAppKit {

struct LayerAppearance {
    double offsetX = 0;
    double offsetY = 0;
    double scale = 1;
    // Degrees, clockwise as seen.
    double rotation = 0;
    double opacity = 1;
    // The share of the layer shown, from the left; 1 shows all of it.
    double reveal = 1;
    // Scaled and turned about the layer's own middle, and revealed across the layer alone, rather
    // than about and across the whole symbol.
    bool anchoredToLayer = false;

    friend bool operator==(const LayerAppearance&, const LayerAppearance&) = default;
};

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::LayerAppearance> {
    std::size_t operator()(const OrvaneAppKit::LayerAppearance& appearance) const noexcept
    {
        std::size_t seed = 0;
        for (double value : {appearance.offsetX, appearance.offsetY, appearance.scale, appearance.rotation,
                 appearance.opacity, appearance.reveal})
            seed ^= std::hash<double> {}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
        return seed ^ std::hash<bool> {}(appearance.anchoredToLayer);
    }
};
