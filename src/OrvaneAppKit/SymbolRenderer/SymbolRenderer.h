// Draws a compiled symbol the way the system draws a symbol image from its compiled catalog: the
// nine template weights mixed from the three masters exactly as the template writer mixes them,
// the three scales grown about the cap band's middle, the four rendering modes with each layer's
// paint, erasing layers that clear only the symbol's own ink, and the variable value. What it
// measures is what it draws, so a symbol set inline with text lines up with it.
//
// A renderer is immutable and cheap to copy; the mixed outlines of each weight are made once, on
// first use, and shared by the copies. Any thread.
#pragma once

#include "OrvaneAppKit/SymbolRenderer/LayerAppearance.h"
#include "OrvaneAppKit/SymbolRenderer/SymbolMetrics.h"
#include "OrvaneAppKit/SymbolRenderer/SymbolStyle.h"
#include "OrvaneCore/Compile/CompiledLayer.h"
#include "OrvaneCore/Template/SFSymbolExporter.h"
#include "OrvaneCore/Values/Weighted.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Point.h"

#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace OrvaneAppKit {

class SymbolRenderer {
public:
    // The symbol's frame in its own space (y down): the metrics the template writer places it by.
    struct Frame {
        double baseline = 0;
        double capline = 0;
        OrvaneCore::Weighted<double> leftMargin;
        OrvaneCore::Weighted<double> rightMargin;

        friend bool operator==(const Frame&, const Frame&) = default;
    };

    // A bitmap of a symbol's ink and where its pen origin lies in it, in pixels from the
    // bitmap's bottom-left corner.
    struct Raster {
        platform::Image image;
        platform::Point origin;
    };

    // The largest width or height in pixels of a raster.
    static constexpr int maximumPixelSide = 8192;
    // How much of its colour a variable layer keeps while the value lies below its threshold.
    static constexpr double inactiveVariableOpacity = 0.3;

    // The prepared layers a compile writes its masters from, framed by their alternate; none
    // without an alternate.
    static std::optional<SymbolRenderer> make(const OrvaneCore::SFSymbolExporter::MasterInput& input);
    SymbolRenderer(std::vector<OrvaneCore::CompiledSFLayer> layers, Frame frame);

    const std::vector<OrvaneCore::CompiledSFLayer>& layers() const;
    const Frame& frame() const;

    SymbolMetrics measure(const SymbolStyle& style) const;

    // Draws with the pen origin at `origin` in the context's current (y-up) space.
    void draw(const SymbolStyle& style, platform::GraphicsContext& context, platform::Point origin) const;
    // The same with each layer drawn as its appearance says, one appearance per layer in layer
    // order; layers without one are drawn plainly. Offsets count in cap heights of the style.
    void draw(const SymbolStyle& style, platform::GraphicsContext& context, platform::Point origin,
        std::span<const LayerAppearance> appearances) const;
    // Which layers take part in variable rendering: those with a threshold.
    std::vector<bool> variableLayers() const;
    // Draws with `symbolToContext` placing symbol space (y down) in the context instead, for
    // pictures framed on the symbol's canvas; the style's scale and point size play no part.
    void drawPlaced(const SymbolStyle& style, platform::GraphicsContext& context,
        const platform::AffineTransform& symbolToContext) const;

    // The ink at `pixelsPerPoint`, its box rounded out to whole pixels; none without ink, for a
    // scale that is not finite and positive, or for a bitmap beyond the cap.
    std::optional<Raster> image(const SymbolStyle& style, double pixelsPerPoint) const;

    // What `measure` and `image` give, with the ink worked out once for both.
    struct MeasuredImage {
        SymbolMetrics metrics;
        std::optional<Raster> raster;
    };
    MeasuredImage measuredImage(const SymbolStyle& style, double pixelsPerPoint) const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace OrvaneAppKit
