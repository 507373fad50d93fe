// A glyph's outline as the font draws it on the line's baseline, and where the line places it:
// the same letter repeated along a line has one outline, so work on it can be shared.
#pragma once

#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Point.h"

#include <cstddef>
#include <functional>

namespace KQText {

struct PlacedGlyph {
    platform::GraphicsPath outline;
    platform::Point offset;

    bool operator==(const PlacedGlyph&) const = default;
};

} // namespace KQText

template<> struct std::hash<KQText::PlacedGlyph> {
    std::size_t operator()(const KQText::PlacedGlyph& glyph) const noexcept
    {
        return std::hash<platform::GraphicsPath> {}(glyph.outline) * 31
            + std::hash<platform::Point> {}(glyph.offset);
    }
};
