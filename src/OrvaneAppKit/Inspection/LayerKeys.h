// The active layer's keys.
// Each constant is the one spelling of its key; a writable key names the undo step its write
// records, unless the write names its own.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorFamilySet.h"
#include "OrvaneAppKit/Inspection/InspectorKey.h"

namespace OrvaneAppKit::LayerKeys {

inline constexpr InspectorKey layerEnabled {"layerEnabled"};
inline constexpr InspectorKey layerName {"layerName", "Rename Layer"};
inline constexpr InspectorKey layerColour {"layerColour", "Layer Colour"};
inline constexpr InspectorKey layerLocked {"layerLocked", "Lock Layer"};
inline constexpr InspectorKey layerAnimateChildren {"layerAnimateChildren", "Animate Together"};
inline constexpr InspectorKey layerCompositesAsUnit {"layerCompositesAsUnit", "Composite as Unit"};
inline constexpr InspectorKey layerCompositeEnabled {"layerCompositeEnabled"};
inline constexpr InspectorKey layerCompositeSwatches {"layerCompositeSwatches"};
inline constexpr InspectorKey layerCompositeSelectedIndex {"layerCompositeSelectedIndex", "Composite Colour"};
inline constexpr InspectorKey layerCompositeDisclosureIndex {"layerCompositeDisclosureIndex"};
inline constexpr InspectorKey layerCompositeSwatchTooltips {"layerCompositeSwatchTooltips"};
inline constexpr InspectorKey layerRoleIndex {"layerRoleIndex"};
inline constexpr InspectorKey layerCompositeVariationState {"layerCompositeVariationState"};

// The families a write to one of these keys may change, which the proxy reads again after it.
// Locking or compositing the active layer changes what every pane may edit and show.
inline constexpr InspectorFamilySet writeReach = InspectorFamilySet::every();

} // namespace OrvaneAppKit::LayerKeys
