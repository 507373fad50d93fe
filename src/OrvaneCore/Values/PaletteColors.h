// The three colours that palette rendering gives to the hierarchy levels.
#pragma once

#include "OrvaneCore/Values/RGBAColor.h"
#include "OrvaneCore/Values/Tier.h"
#include "platform/foundation/Codable.h"

namespace OrvaneCore {

struct PaletteColors {
    RGBAColor primary {0.039, 0.518, 1.0, 1.0};
    RGBAColor secondary {1.0, 0.176, 0.333, 1.0};
    RGBAColor tertiary {0.188, 0.82, 0.345, 1.0};

    static PaletteColors defaultColours() { return {}; }

    const RGBAColor& colour(Tier tier) const
    {
        switch (tier) {
        case Tier::primary:
            return primary;
        case Tier::secondary:
            return secondary;
        case Tier::tertiary:
            break;
        }
        return tertiary;
    }

    friend bool operator==(const PaletteColors&, const PaletteColors&) = default;
};

} // namespace OrvaneCore

template<> struct std::hash<OrvaneCore::PaletteColors> {
    std::size_t operator()(const OrvaneCore::PaletteColors& colours) const noexcept
    {
        return OrvaneCore::hashMembers(colours.primary, colours.secondary, colours.tertiary);
    }
};

// {"primary": colour, "secondary": colour, "tertiary": colour}; all three required.
template<> struct platform::Coding<OrvaneCore::PaletteColors> {
    static void encode(Encoder& encoder, const OrvaneCore::PaletteColors& value);
    static OrvaneCore::PaletteColors decode(const Decoder& decoder);
};
