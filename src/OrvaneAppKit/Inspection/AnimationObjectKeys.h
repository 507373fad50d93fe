// The keys of the selected objects' part in the pulse and rotate effects and in variable rendering.
// Each constant is the one spelling of its key; a writable key names the undo step its write
// records, unless the write names its own.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorFamilySet.h"
#include "OrvaneAppKit/Inspection/InspectorKey.h"

namespace OrvaneAppKit::AnimationObjectKeys {

inline constexpr InspectorKey animObjectEnabled {"animObjectEnabled"};
inline constexpr InspectorKey animPulse {"animPulse", "Pulse Animation"};
inline constexpr InspectorKey animRotate {"animRotate", "Rotate Animation"};
inline constexpr InspectorKey animVDSStepEnabled {"animVDSStepEnabled"};
inline constexpr InspectorKey animVDSStep {"animVDSStep", "Variable Rendering Step"};

// The families a write to one of these keys may change, which the proxy reads again after it.
// The objects' effects: the document's animation settings and the preview's variable value show
// beside them.
inline constexpr InspectorFamilySet writeReach {
    InspectorFamily::animationObject, InspectorFamily::animation, InspectorFamily::preview};

} // namespace OrvaneAppKit::AnimationObjectKeys
