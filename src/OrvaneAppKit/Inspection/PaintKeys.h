// The fill, stroke and colour override keys of the colour pane: swatches, selected indexes and sections.
// Each constant is the one spelling of its key; a writable key names the undo step its write
// records, unless the write names its own.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorKey.h"

namespace OrvaneAppKit::PaintKeys {

inline constexpr InspectorKey fillStrokeHasSelection {"fillStrokeHasSelection"};
inline constexpr InspectorKey fillSupported {"fillSupported"};
inline constexpr InspectorKey strokeSupported {"strokeSupported"};
inline constexpr InspectorKey overrideRowHidden {"overrideRowHidden"};
inline constexpr InspectorKey fillSectionHidden {"fillSectionHidden"};
inline constexpr InspectorKey strokeSectionHidden {"strokeSectionHidden"};
inline constexpr InspectorKey strokeTitleRowHidden {"strokeTitleRowHidden"};
inline constexpr InspectorKey overrideCaptionHidden {"overrideCaptionHidden"};
inline constexpr InspectorKey swatchTooltips {"swatchTooltips"};
inline constexpr InspectorKey fillSwatches {"fillSwatches"};
inline constexpr InspectorKey fillSelectedIndex {"fillSelectedIndex", "Fill Colour"};
inline constexpr InspectorKey fillDisclosureIndex {"fillDisclosureIndex"};
inline constexpr InspectorKey strokeSwatches {"strokeSwatches"};
inline constexpr InspectorKey strokeSelectedIndex {"strokeSelectedIndex", "Stroke Colour"};
inline constexpr InspectorKey strokeDisclosureIndex {"strokeDisclosureIndex"};
// Why the colour chosen for the fill or the stroke shows nowhere in the presented mode; empty when
// it shows.
inline constexpr InspectorKey fillModeNote {"fillModeNote"};
inline constexpr InspectorKey strokeModeNote {"strokeModeNote"};
inline constexpr InspectorKey fillPaintVariationState {"fillPaintVariationState"};
inline constexpr InspectorKey strokePaintVariationState {"strokePaintVariationState"};
inline constexpr InspectorKey selectionIsGroup {"selectionIsGroup"};
inline constexpr InspectorKey descendantOfOverride {"descendantOfOverride"};
inline constexpr InspectorKey overrideChildColoursEnabled {"overrideChildColoursEnabled"};
inline constexpr InspectorKey overrideChildColours {"overrideChildColours", "Colour Override"};

} // namespace OrvaneAppKit::PaintKeys
