// The look of the distance read-outs: dimension lines with end ticks and a label plate. Widths,
// lengths and the font size are screen points.
#pragma once

#include "KQCanvasRenderer/CanvasSystemColors.h"

namespace KQCanvasRenderer {

struct CanvasMeasurementStyle {
    platform::Color lineColor = CanvasSystemColors::systemRed();
    platform::Color labelTextColor = platform::Color::white();
    platform::Color labelBackgroundColor = CanvasSystemColors::systemRed();
    double lineWidth = 1;
    // Half the length of each end tick.
    double tickLength = 3;
    double fontSize = 10;

    static const CanvasMeasurementStyle& defaultStyle()
    {
        static const CanvasMeasurementStyle style;
        return style;
    }

    bool operator==(const CanvasMeasurementStyle&) const = default;
};

} // namespace KQCanvasRenderer

template<> struct std::hash<KQCanvasRenderer::CanvasMeasurementStyle> {
    std::size_t operator()(const KQCanvasRenderer::CanvasMeasurementStyle& style) const noexcept
    {
        std::size_t seed = std::hash<platform::Color> {}(style.lineColor);
        seed = seed * 31 + std::hash<platform::Color> {}(style.labelTextColor);
        seed = seed * 31 + std::hash<platform::Color> {}(style.labelBackgroundColor);
        for (double value : {style.lineWidth, style.tickLength, style.fontSize})
            seed = seed * 31 + std::hash<double> {}(value);
        return seed;
    }
};
