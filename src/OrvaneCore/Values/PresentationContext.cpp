#include "OrvaneCore/Values/PresentationContext.h"

#include "OrvaneCore/Values/CanvasColorPreset.h"
#include "platform/foundation/Coding.h"

namespace OrvaneCore {

bool PresentationContext::isDarkCanvas() const
{
    switch (canvasColourScheme) {
    case CanvasColorScheme::system:
    case CanvasColorScheme::light:
        return false;
    case CanvasColorScheme::dark:
        return true;
    case CanvasColorScheme::custom:
        break;
    }
    const RGBAColor& background = canvasCustomBackground;
    double luminance = (background.red * 0.2126 + background.green * 0.7152) + background.blue * 0.0722;
    return luminance < 0.5;
}

PresentationContext PresentationContext::resolvedForCanvas(
    bool osIsDark, const RGBAColor& accentLight, const RGBAColor& accentDark) const
{
    if (canvasColourScheme == CanvasColorScheme::custom) {
        return *this;
    }
    bool dark = canvasColourScheme == CanvasColorScheme::dark
        || (canvasColourScheme == CanvasColorScheme::system && osIsDark);
    CanvasColorPreset preset = CanvasColorPreset::preset(dark);
    PresentationContext resolved = *this;
    resolved.canvasColourScheme = dark ? CanvasColorScheme::dark : CanvasColorScheme::light;
    resolved.canvasCustomBackground = preset.background;
    resolved.monochromeColour = preset.monochrome;
    resolved.hierarchicalColour = dark ? accentDark : accentLight;
    resolved.paletteColours = PaletteColors {};
    return resolved;
}

} // namespace OrvaneCore

using OrvaneCore::PresentationContext;
using OrvaneCore::RGBAColor;

namespace {

// The colour scheme keeps the key of its first stored form.
constexpr std::string_view colourSchemeKey = "canvasBackgroundMode";

} // namespace

void platform::Coding<PresentationContext>::encode(Encoder& encoder, const PresentationContext& value)
{
    KeyedEncodingContainer container = encoder.keyed();
    container.encode("weight", value.weight);
    container.encode("renderMode", value.renderMode);
    container.encode("scale", value.scale);
    container.encode("vdsValue", value.vdsValue);
    container.encode("vdsInactiveStyle", value.vdsInactiveStyle);
    container.encode("monochromeColour", value.monochromeColour);
    container.encode("hierarchicalColour", value.hierarchicalColour);
    container.encode("paletteColours", value.paletteColours);
    container.encode("tintColour", value.tintColour);
    container.encode("previewTextEnabled", value.previewTextEnabled);
    container.encode("previewText", value.previewText);
    container.encode(colourSchemeKey, value.canvasColourScheme);
    container.encode("canvasCustomBackground", value.canvasCustomBackground);
}

PresentationContext platform::Coding<PresentationContext>::decode(const Decoder& decoder)
{
    const KeyedDecodingContainer container = decoder.keyed();
    PresentationContext context;
    context.weight = container.decode<OrvaneCore::Weight>("weight");
    context.renderMode = container.decode<OrvaneCore::RenderMode>("renderMode");
    context.scale = container.decode<OrvaneCore::Scale>("scale");
    context.vdsValue = container.decode<double>("vdsValue");
    if (auto style = container.decodeIfPresent<OrvaneCore::VDSInactiveStyle>("vdsInactiveStyle")) {
        context.vdsInactiveStyle = *style;
    }
    context.monochromeColour = container.decode<RGBAColor>("monochromeColour");
    context.hierarchicalColour = container.decode<RGBAColor>("hierarchicalColour");
    context.paletteColours = container.decode<OrvaneCore::PaletteColors>("paletteColours");
    context.tintColour = container.decode<RGBAColor>("tintColour");
    if (auto enabled = container.decodeIfPresent<bool>("previewTextEnabled")) {
        context.previewTextEnabled = *enabled;
    }
    if (auto text = container.decodeIfPresent<std::string>("previewText")) {
        context.previewText = std::move(*text);
    }
    if (auto scheme = container.decodeIfPresent<OrvaneCore::CanvasColorScheme>(colourSchemeKey)) {
        context.canvasColourScheme = *scheme;
    }
    if (auto background = container.decodeIfPresent<RGBAColor>("canvasCustomBackground")) {
        context.canvasCustomBackground = *background;
    }
    return context;
}
