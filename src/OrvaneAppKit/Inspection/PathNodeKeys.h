// The keys of the selected nodes of the path being edited, with each handle side's keys as a small table.
// Each constant is the one spelling of its key; a writable key names the undo step its write
// records, unless the write names its own.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorFamilySet.h"
#include "OrvaneAppKit/Inspection/InspectorKey.h"

namespace OrvaneAppKit::PathNodeKeys {

inline constexpr InspectorKey sizePaneTab {"sizePaneTab"};
inline constexpr InspectorKey nodeEnabled {"nodeEnabled"};
inline constexpr InspectorKey nodeX {"nodeX", "Move Point"};
inline constexpr InspectorKey nodeY {"nodeY", "Move Point"};
inline constexpr InspectorKey nodeHandleMode {"nodeHandleMode", "Point Type"};
inline constexpr InspectorKey nodePositionVariationState {"nodePositionVariationState"};
inline constexpr InspectorKey nodeHandlesVariationState {"nodeHandlesVariationState"};
inline constexpr InspectorKey nodeHandleInAvailable {"nodeHandleInAvailable"};
inline constexpr InspectorKey nodeHandleInOn {"nodeHandleInOn", "Handle 1"};
inline constexpr InspectorKey nodeHandleInFieldsEnabled {"nodeHandleInFieldsEnabled"};
inline constexpr InspectorKey nodeHandleInDistance {"nodeHandleInDistance", "Handle Distance"};
inline constexpr InspectorKey nodeHandleInAngle {"nodeHandleInAngle", "Handle Angle"};
inline constexpr InspectorKey nodeHandleOutAvailable {"nodeHandleOutAvailable"};
inline constexpr InspectorKey nodeHandleOutOn {"nodeHandleOutOn", "Handle 2"};
inline constexpr InspectorKey nodeHandleOutFieldsEnabled {"nodeHandleOutFieldsEnabled"};
inline constexpr InspectorKey nodeHandleOutDistance {"nodeHandleOutDistance", "Handle Distance"};
inline constexpr InspectorKey nodeHandleOutAngle {"nodeHandleOutAngle", "Handle Angle"};

// The keys of the handles on one side of the selected nodes.
struct HandleKeys {
    InspectorKey available;
    InspectorKey on;
    InspectorKey fieldsEnabled;
    InspectorKey distance;
    InspectorKey angle;
};

inline constexpr HandleKeys inHandle {nodeHandleInAvailable, nodeHandleInOn, nodeHandleInFieldsEnabled,
    nodeHandleInDistance, nodeHandleInAngle};
inline constexpr HandleKeys outHandle {nodeHandleOutAvailable, nodeHandleOutOn, nodeHandleOutFieldsEnabled,
    nodeHandleOutDistance, nodeHandleOutAngle};

// The families a write to one of these keys may change, which the proxy reads again after it.
// The nodes are the outline of the edited path, which the geometry families, the stroke's corner
// minimums and the dash preview read.
inline constexpr InspectorFamilySet writeReach {InspectorFamily::pathNode, InspectorFamily::geometry,
    InspectorFamily::shapeOption, InspectorFamily::textScale, InspectorFamily::colour, InspectorFamily::dash};

} // namespace OrvaneAppKit::PathNodeKeys
