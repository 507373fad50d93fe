#include "OrvaneCore/Values/ColorOverride.h"

#include "platform/foundation/Coding.h"

using OrvaneCore::ColorOverride;

void platform::Coding<ColorOverride>::encode(Encoder& encoder, const ColorOverride& value)
{
    KeyedEncodingContainer container = encoder.keyed();
    container.encodeIfPresent("fill", value.fill);
    container.encodeIfPresent("stroke", value.stroke);
}

ColorOverride platform::Coding<ColorOverride>::decode(const Decoder& decoder)
{
    const KeyedDecodingContainer container = decoder.keyed();
    ColorOverride colourOverride;
    colourOverride.fill = container.decodeIfPresent<OrvaneCore::Paint>("fill");
    colourOverride.stroke = container.decodeIfPresent<OrvaneCore::Paint>("stroke");
    return colourOverride;
}
