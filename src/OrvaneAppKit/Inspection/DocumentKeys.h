// The document pane's keys: symbol name, margins and the synced asset catalog.
// Each constant is the one spelling of its key; a writable key names the undo step its write
// records, unless the write names its own.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorFamilySet.h"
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

// The families a write to one of these keys may change, which the proxy reads again after it.
// The symbol's name and margins: the proxy targets and the variants show the name beside the
// document's own keys, and the preview's sample may; no selected object changes.
inline constexpr InspectorFamilySet writeReach {InspectorFamily::document, InspectorFamily::preview,
    InspectorFamily::proxyTarget, InspectorFamily::variant};

} // namespace OrvaneAppKit::DocumentKeys
