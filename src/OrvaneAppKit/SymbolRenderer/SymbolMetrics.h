// Where a symbol drawn with a style lies, in points, y up, relative to its pen origin: the point
// on the baseline at the symbol's left margin. Text set after the symbol starts at the advance.
#pragma once

#include "platform/graphics/Rect.h"

#include <algorithm>

namespace OrvaneAppKit {

struct SymbolMetrics {
    // From the left margin to the right margin.
    double advance = 0;
    // The cap height of text at the style's point size.
    double capHeight = 0;
    // The box of everything the style draws; null when it draws nothing.
    platform::Rect inkBounds = platform::Rect::null();

    // How far the ink reaches left of the pen origin, where text before the symbol would be.
    double leftOverhang() const { return inkBounds.isNull() ? 0 : std::max(0.0, -inkBounds.minX()); }

    friend bool operator==(const SymbolMetrics&, const SymbolMetrics&) = default;
};

} // namespace OrvaneAppKit
