// The stroke and knockout keys of the colour and stroke panes.
// Each constant is the one spelling of its key; a writable key names the undo step its write
// records, unless the write names its own.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorFamilySet.h"
#include "OrvaneAppKit/Inspection/InspectorKey.h"

namespace OrvaneAppKit::ColourKeys {

inline constexpr InspectorKey strokeWidthEnabled {"strokeWidthEnabled"};
inline constexpr InspectorKey knockoutSupported {"knockoutSupported"};
inline constexpr InspectorKey knockoutWidthEnabled {"knockoutWidthEnabled"};
inline constexpr InspectorKey strokeWidthRowHidden {"strokeWidthRowHidden"};
inline constexpr InspectorKey strokeDetailHidden {"strokeDetailHidden"};
inline constexpr InspectorKey knockoutSectionHidden {"knockoutSectionHidden"};
inline constexpr InspectorKey knockoutOutsetHidden {"knockoutOutsetHidden"};
inline constexpr InspectorKey strokeWidth {"strokeWidth", "Stroke Width"};
inline constexpr InspectorKey knockoutWidth {"knockoutWidth", "Knockout Outset"};
inline constexpr InspectorKey strokeWidthVariationState {"strokeWidthVariationState"};
inline constexpr InspectorKey knockoutWidthVariationState {"knockoutWidthVariationState"};
inline constexpr InspectorKey strokeWidthWeightNote {"strokeWidthWeightNote"};
inline constexpr InspectorKey strokeWidthWeightNoteRowHidden {"strokeWidthWeightNoteRowHidden"};
inline constexpr InspectorKey knockoutWidthWeightNote {"knockoutWidthWeightNote"};
inline constexpr InspectorKey knockoutWidthWeightNoteRowHidden {"knockoutWidthWeightNoteRowHidden"};
inline constexpr InspectorKey knockoutOn {"knockoutOn", "Knockout"};
inline constexpr InspectorKey strokeCornerStyle {"strokeCornerStyle", "Join Style"};
inline constexpr InspectorKey strokeEndcapStyle {"strokeEndcapStyle", "Endcap Style"};
inline constexpr InspectorKey strokeAlignment {"strokeAlignment"};
inline constexpr InspectorKey strokeAlignmentEnabled {"strokeAlignmentEnabled"};
inline constexpr InspectorKey strokeMinInnerRadiusOn {"strokeMinInnerRadiusOn", "Minimum Internal Radius"};
inline constexpr InspectorKey strokeMinInnerRadiusEnabled {"strokeMinInnerRadiusEnabled"};
inline constexpr InspectorKey strokeMinInnerRadiusRowHidden {"strokeMinInnerRadiusRowHidden"};
inline constexpr InspectorKey strokeMinInnerRadius {"strokeMinInnerRadius", "Minimum Internal Radius"};
inline constexpr InspectorKey strokeMinInnerRadiusVariationEnabled {"strokeMinInnerRadiusVariationEnabled"};
inline constexpr InspectorKey strokeMinInnerRadiusVariationState {"strokeMinInnerRadiusVariationState"};
inline constexpr InspectorKey dashCheckboxEnabled {"dashCheckboxEnabled"};
inline constexpr InspectorKey shapeHasFill {"shapeHasFill", "Has Fill"};
inline constexpr InspectorKey shapeHasStroke {"shapeHasStroke", "Has Stroke"};

// The families a write to one of these keys may change, which the proxy reads again after it.
// The stroke, knockout and paint keys (PaintKeys.h serves this family too): the dash family
// reads the stroke, the layer family the shapes' paints, and a stroke or knockout may change
// the frames the geometry shows.
inline constexpr InspectorFamilySet writeReach {
    InspectorFamily::colour, InspectorFamily::dash, InspectorFamily::layer, InspectorFamily::geometry};

} // namespace OrvaneAppKit::ColourKeys
