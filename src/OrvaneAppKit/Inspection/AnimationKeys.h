// The keys of the document's animation settings.
// Each constant is the one spelling of its key; a writable key names the undo step its write
// records, unless the write names its own.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorFamilySet.h"
#include "OrvaneAppKit/Inspection/InspectorKey.h"

namespace OrvaneAppKit::AnimationKeys {

inline constexpr InspectorKey animVariableRendering {"animVariableRendering", "Variable Rendering"};
inline constexpr InspectorKey animVariableSubEnabled {"animVariableSubEnabled"};
inline constexpr InspectorKey animDefaultStyle {"animDefaultStyle", "Variable Rendering Style"};
inline constexpr InspectorKey animLayout {"animLayout", "Variable Rendering Layout"};
inline constexpr InspectorKey animOrder {"animOrder", "Animation Order"};
inline constexpr InspectorKey animWiggleDirection {"animWiggleDirection", "Wiggle Direction"};
inline constexpr InspectorKey animWiggleCustomEnabled {"animWiggleCustomEnabled"};
inline constexpr InspectorKey animWiggleAngle {"animWiggleAngle", "Wiggle Angle"};
inline constexpr InspectorKey animRotateDirection {"animRotateDirection", "Rotate Direction"};
inline constexpr InspectorKey animRotationAnchorEditing {"animRotationAnchorEditing"};
inline constexpr InspectorKey animRotationAnchorVariationState {"animRotationAnchorVariationState"};
inline constexpr InspectorKey animRotationAnchorWeightNote {"animRotationAnchorWeightNote"};
inline constexpr InspectorKey animRotationAnchorWeightNoteHidden {"animRotationAnchorWeightNoteHidden"};

// The families a write to one of these keys may change, which the proxy reads again after it.
// The document's animation settings decide which of the objects' effects apply, and variable
// rendering whether the preview offers its variable value.
inline constexpr InspectorFamilySet writeReach {
    InspectorFamily::animation, InspectorFamily::animationObject, InspectorFamily::preview};

} // namespace OrvaneAppKit::AnimationKeys
