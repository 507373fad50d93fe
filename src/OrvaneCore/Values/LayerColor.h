// The fixed palette from which new layers take their tint in turn.
#pragma once

#include "OrvaneCore/Values/RGBAColor.h"

#include <array>
#include <cstdint>

namespace OrvaneCore::LayerColor {

inline const std::array<RGBAColor, 8> palette {{
    {0.18, 0.659, 0.318, 1},
    {0.898, 0.157, 0.176, 1},
    {0.902, 0.706, 0.0, 1},
    {0.0, 0.686, 0.784, 1},
    {0.529, 0.776, 0.353, 1},
    {0.808, 0.184, 0.612, 1},
    {0.157, 0.314, 0.776, 1},
    {0.0, 0.478, 1.0, 1},
}};

// The entry chosen by the low three bits of the index, so every index, negative ones included,
// selects a colour (8 selects entry 0, -1 entry 7).
inline const RGBAColor& ordered(std::int64_t index)
{
    return palette[static_cast<std::uint64_t>(index) & 7U];
}

} // namespace OrvaneCore::LayerColor
