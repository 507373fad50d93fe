// The geometry keys: position, size, rotation, shear, the geometry link and corner rounding.
// Each constant is the one spelling of its key; a writable key names the undo step its write
// records, unless the write names its own.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorFamilySet.h"
#include "OrvaneAppKit/Inspection/InspectorKey.h"

namespace OrvaneAppKit::GeometryKeys {

inline constexpr InspectorKey geomEnabled {"geomEnabled"};
inline constexpr InspectorKey geomSizeEnabled {"geomSizeEnabled"};
inline constexpr InspectorKey geomTransformEnabled {"geomTransformEnabled"};
inline constexpr InspectorKey geomRotationEnabled {"geomRotationEnabled"};
inline constexpr InspectorKey proxyTargetRowVisible {"proxyTargetRowVisible"};
inline constexpr InspectorKey geomX {"geomX", "Position"};
inline constexpr InspectorKey geomY {"geomY", "Position"};
inline constexpr InspectorKey geomAnchorEnabled {"geomAnchorEnabled"};
inline constexpr InspectorKey geomAnchor {"geomAnchor", "Anchor Point"};
inline constexpr InspectorKey geomWidth {"geomWidth", "Resize"};
inline constexpr InspectorKey geomHeight {"geomHeight", "Resize"};
inline constexpr InspectorKey sizeLinked {"sizeLinked"};
inline constexpr InspectorKey geomRotation {"geomRotation", "Rotate"};
inline constexpr InspectorKey geomShearX {"geomShearX", "Skew"};
inline constexpr InspectorKey geomShearY {"geomShearY", "Skew"};
inline constexpr InspectorKey geomPaneWeightNote {"geomPaneWeightNote"};
inline constexpr InspectorKey geomPaneWeightNoteRowHidden {"geomPaneWeightNoteRowHidden"};
inline constexpr InspectorKey linkGeometryEnabled {"linkGeometryEnabled"};
inline constexpr InspectorKey linkGeometryAcrossWeights {"linkGeometryAcrossWeights"};
inline constexpr InspectorKey positionVariationState {"positionVariationState"};
inline constexpr InspectorKey rotationVariationState {"rotationVariationState"};
inline constexpr InspectorKey skewVariationState {"skewVariationState"};
inline constexpr InspectorKey cornerVariationState {"cornerVariationState"};
inline constexpr InspectorKey polygonSidesVisible {"polygonSidesVisible"};
inline constexpr InspectorKey polygonSidesEnabled {"polygonSidesEnabled"};
inline constexpr InspectorKey cornerRoundingVisible {"cornerRoundingVisible"};
inline constexpr InspectorKey cornerRoundingEnabled {"cornerRoundingEnabled"};
inline constexpr InspectorKey cornerRadius {"cornerRadius", "Corner Radius"};

// The families a write to one of these keys may change, which the proxy reads again after it.
// The outline of the selection: the edited path's nodes, the shape options, the text scale, the
// stroke's corner minimums and the dash preview all read it.
inline constexpr InspectorFamilySet writeReach {InspectorFamily::geometry, InspectorFamily::pathNode,
    InspectorFamily::shapeOption, InspectorFamily::textScale, InspectorFamily::colour, InspectorFamily::dash};

} // namespace OrvaneAppKit::GeometryKeys
