// The colours a symbol is drawn with in each rendering mode: one for monochrome, one whose tiers
// hierarchical rendering fades, three for palette rendering, and the tint and appearance that
// multicolour layers read.
#pragma once

#include "OrvaneCore/Values/PaletteColors.h"
#include "OrvaneCore/Values/PresentationContext.h"
#include "OrvaneCore/Values/RGBAColor.h"
#include "OrvaneCore/Values/ValueHashing.h"

namespace OrvaneAppKit {

struct RenderingColours {
    OrvaneCore::RGBAColor monochrome = OrvaneCore::RGBAColor::black;
    OrvaneCore::RGBAColor hierarchical = OrvaneCore::RGBAColor::black;
    OrvaneCore::PaletteColors palette;
    OrvaneCore::RGBAColor tint {0, 0.48, 1, 1};
    // System colours of multicolour layers take their dark variants.
    bool darkAppearance = false;

    // The colours a document previews with.
    static RenderingColours of(const OrvaneCore::PresentationContext& presentation);

    friend bool operator==(const RenderingColours&, const RenderingColours&) = default;
};

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::RenderingColours> {
    std::size_t operator()(const OrvaneAppKit::RenderingColours& colours) const noexcept
    {
        return OrvaneCore::hashMembers(
            colours.monochrome, colours.hierarchical, colours.palette, colours.tint, colours.darkAppearance);
    }
};
