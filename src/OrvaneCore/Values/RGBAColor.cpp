#include "OrvaneCore/Values/RGBAColor.h"

#include "platform/foundation/Coding.h"
#include "platform/graphics/Color.h"

namespace OrvaneCore {

RGBAColor RGBAColor::fromColor(const platform::Color& colour)
{
    platform::Color matched = colour.convertedToSRGB();
    if (matched.numberOfComponents() == 4) {
        const auto& components = matched.components();
        return {components[0], components[1], components[2], components[3]};
    }
    return fromUnmatchedComponents(colour.components());
}

RGBAColor RGBAColor::fromUnmatchedComponents(std::span<const double> components)
{
    switch (components.size()) {
    case 4:
        return {components[0], components[1], components[2], components[3]};
    case 2:
        return {components[0], components[0], components[0], components[1]};
    default:
        return black;
    }
}

platform::Color RGBAColor::color() const
{
    return platform::Color::sRGB(red, green, blue, alpha);
}

} // namespace OrvaneCore

using OrvaneCore::RGBAColor;

void platform::Coding<RGBAColor>::encode(Encoder& encoder, const RGBAColor& value)
{
    KeyedEncodingContainer container = encoder.keyed();
    container.encode("red", value.red);
    container.encode("green", value.green);
    container.encode("blue", value.blue);
    container.encode("alpha", value.alpha);
}

RGBAColor platform::Coding<RGBAColor>::decode(const Decoder& decoder)
{
    const KeyedDecodingContainer container = decoder.keyed();
    RGBAColor colour;
    colour.red = container.decode<double>("red");
    colour.green = container.decode<double>("green");
    colour.blue = container.decode<double>("blue");
    colour.alpha = container.decode<double>("alpha");
    return colour;
}
