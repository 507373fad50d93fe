// The look of the layout grid: minor lines, every n-th line (from the grid origin) major, and the
// line width in screen points.
#pragma once

#include "platform/graphics/Color.h"

#include <optional>

namespace KQCanvasRenderer {

struct CanvasGridStyle {
    platform::Color minorColor = platform::Color::genericGray(0, 0.06);
    // Absent: no major tier.
    std::optional<platform::Color> majorColor = platform::Color::genericGray(0, 0.12);
    // Below 2: no major tier.
    int majorEvery = 4;
    double lineWidth = 0.5;

    static const CanvasGridStyle& defaultStyle()
    {
        static const CanvasGridStyle style;
        return style;
    }

    bool operator==(const CanvasGridStyle&) const = default;
};

} // namespace KQCanvasRenderer

template<> struct std::hash<KQCanvasRenderer::CanvasGridStyle> {
    std::size_t operator()(const KQCanvasRenderer::CanvasGridStyle& style) const noexcept
    {
        std::size_t seed = std::hash<platform::Color> {}(style.minorColor);
        seed = seed * 31 + (style.majorColor ? std::hash<platform::Color> {}(*style.majorColor) : 0);
        seed = seed * 31 + std::hash<int> {}(style.majorEvery);
        return seed * 31 + std::hash<double> {}(style.lineWidth);
    }
};
