// Writes the compiled layers of one alternate, at one master weight and rendering mode, as an
// Android vector drawable on a 24 × 24 viewport. The format knows neither erasing nor weights, so
// painted areas are flattened into plain paths with every later eraser cut away; a stroked shape
// that nothing erases stays a stroke along its centre line.
#pragma once

#include "OrvaneCore/Compile/CompiledLayer.h"
#include "OrvaneCore/Values/PresentationContext.h"
#include "OrvaneCore/Values/RGBAColor.h"
#include "platform/graphics/AffineTransform.h"

#include <optional>
#include <string>
#include <vector>

namespace OrvaneCore {

struct AndroidVectorDrawableWriter {
    struct Frame {
        // The viewport's width and height, and the drawable's size in dp.
        static constexpr double viewport = 24;
        // What the symbol's cap height becomes in the viewport.
        static constexpr double capHeightDp = 18;
        // Kept free at each edge of the viewport.
        static constexpr double edgeMargin = 0.5;
    };

    // The drawable, or none when no path would be written. `transform` maps compiled coordinates
    // into the viewport; `tinted` adds the theme tint.
    std::optional<std::string> xml(const std::vector<CompiledSFLayer>& layers,
        const PresentationContext& context, const platform::AffineTransform& transform, bool tinted) const;

    // "#AARRGGBB".
    static std::string colourText(const RGBAColor& colour);
};

} // namespace OrvaneCore
