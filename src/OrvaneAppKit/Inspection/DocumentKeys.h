// The document pane's keys: symbol name, margins and the synced asset catalog.
// Each constant is the one spelling of its key; a writable key names the undo step its write
// records, unless the write names its own.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorKey.h"

namespace OrvaneAppKit::DocumentKeys {

inline constexpr InspectorKey symbolName {"symbolName", "Rename Symbol"};
inline constexpr InspectorKey leftMarginValue {"leftMarginValue", "Move Margin"};
inline constexpr InspectorKey rightMarginValue {"rightMarginValue", "Move Margin"};
inline constexpr InspectorKey marginsVariationState {"marginsVariationState"};
inline constexpr InspectorKey marginsWeightNote {"marginsWeightNote"};
inline constexpr InspectorKey marginsWeightNoteHidden {"marginsWeightNoteHidden"};
inline constexpr InspectorKey syncedAssetCatalogPath {"syncedAssetCatalogPath"};
inline constexpr InspectorKey syncedAssetCatalogButtonsHidden {"syncedAssetCatalogButtonsHidden"};

} // namespace OrvaneAppKit::DocumentKeys
