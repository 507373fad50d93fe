// One way of drawing a symbol: the template weight and scale, the rendering mode, the point size
// of the text it stands in, its colours and, for variable rendering, the value shown.
#pragma once

#include "OrvaneAppKit/SymbolRenderer/RenderingColours.h"
#include "OrvaneCore/Template/SFGlyphWeight.h"
#include "OrvaneCore/Values/RenderMode.h"
#include "OrvaneCore/Values/Scale.h"

#include <optional>

namespace OrvaneAppKit {

struct SymbolStyle {
    OrvaneCore::SFGlyphWeight weight = OrvaneCore::SFGlyphWeight::regular;
    OrvaneCore::Scale scale = OrvaneCore::Scale::medium;
    OrvaneCore::RenderMode mode = OrvaneCore::RenderMode::monochrome;
    // The font size the symbol sits beside: its cap height is that of text at this size.
    double pointSize = 17;
    RenderingColours colours;
    // Without a value every layer is active; with one, layers whose threshold lies above it are
    // drawn faded.
    std::optional<double> variableValue;

    friend bool operator==(const SymbolStyle&, const SymbolStyle&) = default;
};

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::SymbolStyle> {
    std::size_t operator()(const OrvaneAppKit::SymbolStyle& style) const noexcept
    {
        return OrvaneCore::hashMembers(style.weight, style.scale, style.mode, style.pointSize, style.colours,
            style.variableValue.has_value(), style.variableValue.value_or(0));
    }
};
