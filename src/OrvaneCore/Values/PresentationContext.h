// The document's preview state: the weight, rendering mode and scale shown, the variable value,
// the colours that stand in for the rendering modes' colours, the sample text and the canvas
// colour scheme.
#pragma once

#include "OrvaneCore/Values/CanvasColorScheme.h"
#include "OrvaneCore/Values/PaletteColors.h"
#include "OrvaneCore/Values/RGBAColor.h"
#include "OrvaneCore/Values/RenderMode.h"
#include "OrvaneCore/Values/Scale.h"
#include "OrvaneCore/Values/VDSInactiveStyle.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/foundation/Codable.h"

#include <string>

namespace OrvaneCore {

struct PresentationContext {
    Weight weight = Weight::regular;
    RenderMode renderMode = RenderMode::monochrome;
    Scale scale = Scale::small;
    double vdsValue = 1.0;
    VDSInactiveStyle vdsInactiveStyle = VDSInactiveStyle::dim;
    RGBAColor monochromeColour = RGBAColor::black;
    RGBAColor hierarchicalColour = RGBAColor::black;
    PaletteColors paletteColours;
    RGBAColor tintColour {0, 0.48, 1, 1};
    bool previewTextEnabled = true;
    std::string previewText = "Hello World";
    CanvasColorScheme canvasColourScheme = CanvasColorScheme::light;
    // The background of the custom scheme; after `resolvedForCanvas` the effective background of
    // every scheme.
    RGBAColor canvasCustomBackground = RGBAColor::white;

    // The context of a document that has none stored.
    static PresentationContext defaultContext() { return {}; }

    // The system scheme counts as light; resolve the context first to follow the system.
    bool isDarkCanvas() const;

    // A copy with the canvas-dependent colours fixed for the effective scheme; a custom scheme is
    // left as it is.
    PresentationContext resolvedForCanvas(
        bool osIsDark, const RGBAColor& accentLight, const RGBAColor& accentDark) const;

    friend bool operator==(const PresentationContext&, const PresentationContext&) = default;
};

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::PresentationContext> {
    std::size_t operator()(const OrvaneCore::PresentationContext& context) const noexcept
    {
        return OrvaneCore::hashMembers(context.weight, context.renderMode, context.scale, context.vdsValue,
            context.vdsInactiveStyle, context.monochromeColour, context.hierarchicalColour,
            context.paletteColours, context.tintColour, context.previewTextEnabled, context.previewText,
            context.canvasColourScheme, context.canvasCustomBackground);
    }
};

// Thirteen members, always written; the colour scheme under "canvasBackgroundMode". Reading
// defaults the style, the preview text and its flag, the scheme and the custom background.
template<> struct platform::Coding<OrvaneCore::PresentationContext> {
    static void encode(Encoder& encoder, const OrvaneCore::PresentationContext& value);
    static OrvaneCore::PresentationContext decode(const Decoder& decoder);
};
