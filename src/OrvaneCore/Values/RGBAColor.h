// The model's colour: four sRGB components, stored exactly as given (nothing clamps them).
#pragma once

#include "OrvaneCore/Values/ValueHashing.h"
#include "platform/foundation/Codable.h"

#include <span>

namespace platform {
class Color;
}

namespace OrvaneCore {

struct RGBAColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    static const RGBAColor black;
    static const RGBAColor white;

    // Matched to sRGB where possible; otherwise the colour's own components as red, green, blue
    // and alpha, a grey and alpha pair as three equal channels, and opaque black for anything else.
    static RGBAColor fromColor(const platform::Color& colour);

    // How a colour that cannot be matched to sRGB is read from its own components: four as red,
    // green, blue and alpha, two as grey and alpha, anything else as opaque black.
    static RGBAColor fromUnmatchedComponents(std::span<const double> components);

    // An sRGB platform colour of the four components as they are.
    platform::Color color() const;

    // Alpha scaled by `opacity`, unclamped.
    RGBAColor withOpacity(double opacity) const { return {red, green, blue, alpha * opacity}; }

    friend bool operator==(const RGBAColor&, const RGBAColor&) = default;
};

inline const RGBAColor RGBAColor::black {0, 0, 0, 1};
inline const RGBAColor RGBAColor::white {1, 1, 1, 1};

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::RGBAColor> {
    std::size_t operator()(const OrvaneCore::RGBAColor& colour) const noexcept
    {
        return OrvaneCore::hashMembers(colour.red, colour.green, colour.blue, colour.alpha);
    }
};

// {"alpha": 1, "blue": 0, "green": 0.5, "red": 1}; all four numbers are required.
template<> struct platform::Coding<OrvaneCore::RGBAColor> {
    static void encode(Encoder& encoder, const OrvaneCore::RGBAColor& value);
    static OrvaneCore::RGBAColor decode(const Decoder& decoder);
};
