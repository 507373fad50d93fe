// The keys of the selected texts' horizontal and vertical scale, the aspect ratio reset and ink smoothing.
// Each constant is the one spelling of its key; a writable key names the undo step its write
// records, unless the write names its own.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorFamilySet.h"
#include "OrvaneAppKit/Inspection/InspectorKey.h"

namespace OrvaneAppKit::TextScaleKeys {

inline constexpr InspectorKey textScaleVisible {"textScaleVisible"};
inline constexpr InspectorKey textScaleX {"textScaleX"};
inline constexpr InspectorKey textScaleY {"textScaleY"};
inline constexpr InspectorKey textScaleVariationState {"textScaleVariationState"};
inline constexpr InspectorKey resetAspectRatioVisible {"resetAspectRatioVisible"};
inline constexpr InspectorKey resetAspectRatioEnabled {"resetAspectRatioEnabled"};
inline constexpr InspectorKey inkSmoothingEnabled {"inkSmoothingEnabled"};
inline constexpr InspectorKey inkSmoothing {"inkSmoothing"};

// The families a write to one of these keys may change, which the proxy reads again after it.
// The scale changes the texts' outlines and what the text family shows of their size.
inline constexpr InspectorFamilySet writeReach {InspectorFamily::textScale, InspectorFamily::geometry,
    InspectorFamily::pathNode, InspectorFamily::shapeOption, InspectorFamily::text, InspectorFamily::colour,
    InspectorFamily::dash};

} // namespace OrvaneAppKit::TextScaleKeys
