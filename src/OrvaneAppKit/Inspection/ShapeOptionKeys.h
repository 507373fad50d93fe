// The shape option keys: polygon sides, star and wave options and the corner rounding style.
// Each constant is the one spelling of its key; a writable key names the undo step its write
// records, unless the write names its own.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorKey.h"

namespace OrvaneAppKit::ShapeOptionKeys {

inline constexpr InspectorKey polygonSides {"polygonSides", "Polygon Sides"};
inline constexpr InspectorKey starOptionsVisible {"starOptionsVisible"};
inline constexpr InspectorKey starOptionsEnabled {"starOptionsEnabled"};
inline constexpr InspectorKey starPoints {"starPoints"};
inline constexpr InspectorKey starInnerRadius {"starInnerRadius"};
inline constexpr InspectorKey starCurvature {"starCurvature"};
inline constexpr InspectorKey starPointRounding {"starPointRounding"};
inline constexpr InspectorKey starNotchRounding {"starNotchRounding"};
inline constexpr InspectorKey waveOptionsVisible {"waveOptionsVisible"};
inline constexpr InspectorKey waveOptionsEnabled {"waveOptionsEnabled"};
inline constexpr InspectorKey waveCycles {"waveCycles"};
inline constexpr InspectorKey wavePhase {"wavePhase"};
inline constexpr InspectorKey waveFlatness {"waveFlatness"};
inline constexpr InspectorKey cornerStyle {"cornerStyle", "Rounding Style"};

} // namespace OrvaneAppKit::ShapeOptionKeys
