// The shape option keys: polygon sides, star and wave options and the corner rounding style.
// Each constant is the one spelling of its key; a writable key names the undo step its write
// records, unless the write names its own.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorFamilySet.h"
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

// The families a write to one of these keys may change, which the proxy reads again after it.
// The options rebuild the outline, which the geometry families, the stroke's corner minimums
// and the dash preview read.
inline constexpr InspectorFamilySet writeReach {InspectorFamily::shapeOption, InspectorFamily::geometry,
    InspectorFamily::pathNode, InspectorFamily::textScale, InspectorFamily::colour, InspectorFamily::dash};

} // namespace OrvaneAppKit::ShapeOptionKeys
