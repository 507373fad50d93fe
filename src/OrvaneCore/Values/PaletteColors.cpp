#include "OrvaneCore/Values/PaletteColors.h"

#include "platform/foundation/Coding.h"

using OrvaneCore::PaletteColors;
using OrvaneCore::RGBAColor;

void platform::Coding<PaletteColors>::encode(Encoder& encoder, const PaletteColors& value)
{
    KeyedEncodingContainer container = encoder.keyed();
    container.encode("primary", value.primary);
    container.encode("secondary", value.secondary);
    container.encode("tertiary", value.tertiary);
}

PaletteColors platform::Coding<PaletteColors>::decode(const Decoder& decoder)
{
    const KeyedDecodingContainer container = decoder.keyed();
    PaletteColors colours;
    colours.primary = container.decode<RGBAColor>("primary");
    colours.secondary = container.decode<RGBAColor>("secondary");
    colours.tertiary = container.decode<RGBAColor>("tertiary");
    return colours;
}
