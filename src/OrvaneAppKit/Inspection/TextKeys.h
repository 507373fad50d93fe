// The text items' keys: font, size, kerning, tracking, line styles, ligatures and alignment.
// Each constant is the one spelling of its key; a writable key names the undo step its write
// records, unless the write names its own.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorFamilySet.h"
#include "OrvaneAppKit/Inspection/InspectorKey.h"

namespace OrvaneAppKit::TextKeys {

inline constexpr InspectorKey textEnabled {"textEnabled"};
inline constexpr InspectorKey textVariationFont {"textVariationFont"};
inline constexpr InspectorKey textVariationSize {"textVariationSize"};
inline constexpr InspectorKey textVariationKerning {"textVariationKerning"};
inline constexpr InspectorKey textVariationTracking {"textVariationTracking"};
inline constexpr InspectorKey textPaneWeightNote {"textPaneWeightNote"};
inline constexpr InspectorKey textPaneWeightNoteRowHidden {"textPaneWeightNoteRowHidden"};
inline constexpr InspectorKey textFontFamily {"textFontFamily", "Font"};
inline constexpr InspectorKey textFontStyle {"textFontStyle", "Font Style"};
inline constexpr InspectorKey textFontSize {"textFontSize", "Font Size"};
inline constexpr InspectorKey textKerning {"textKerning", "Kerning"};
inline constexpr InspectorKey textStrikethrough {"textStrikethrough", "Strikethrough"};
inline constexpr InspectorKey textUnderline {"textUnderline", "Underline"};
inline constexpr InspectorKey textTracking {"textTracking", "Tracking"};
inline constexpr InspectorKey textAlignment {"textAlignment", "Text Alignment"};
inline constexpr InspectorKey textLigatures {"textLigatures", "Ligatures"};

// The families a write to one of these keys may change, which the proxy reads again after it.
// The font and its size change the texts' outlines, which the geometry families read.
inline constexpr InspectorFamilySet writeReach {InspectorFamily::text, InspectorFamily::geometry,
    InspectorFamily::textScale, InspectorFamily::pathNode, InspectorFamily::shapeOption,
    InspectorFamily::colour, InspectorFamily::dash};

} // namespace OrvaneAppKit::TextKeys
