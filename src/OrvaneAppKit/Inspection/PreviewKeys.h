// The presentation's keys: weight, size, mode, stand-in colours, sample text, canvas and variable value.
// Each constant is the one spelling of its key; a writable key names the undo step its write
// records, unless the write names its own.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorFamilySet.h"
#include "OrvaneAppKit/Inspection/InspectorKey.h"

namespace OrvaneAppKit::PreviewKeys {

inline constexpr InspectorKey previewWeight {"previewWeight"};
inline constexpr InspectorKey previewSize {"previewSize"};
inline constexpr InspectorKey previewMode {"previewMode"};
inline constexpr InspectorKey previewMonochromeColour {"previewMonochromeColour"};
inline constexpr InspectorKey previewHierarchicalColour {"previewHierarchicalColour"};
inline constexpr InspectorKey previewMulticolourColour {"previewMulticolourColour"};
inline constexpr InspectorKey previewPalettePrimary {"previewPalettePrimary"};
inline constexpr InspectorKey previewPaletteSecondary {"previewPaletteSecondary"};
inline constexpr InspectorKey previewPaletteTertiary {"previewPaletteTertiary"};
inline constexpr InspectorKey previewTextEnabled {"previewTextEnabled"};
inline constexpr InspectorKey previewTextFieldEnabled {"previewTextFieldEnabled"};
inline constexpr InspectorKey previewText {"previewText"};
inline constexpr InspectorKey canvasBackground {"canvasBackground"};
inline constexpr InspectorKey canvasCustomEnabled {"canvasCustomEnabled"};
inline constexpr InspectorKey canvasCustomBackground {"canvasCustomBackground"};
inline constexpr InspectorKey previewValueEnabled {"previewValueEnabled"};
inline constexpr InspectorKey previewValue {"previewValue"};
inline constexpr InspectorKey previewValueInactiveStyle {"previewValueInactiveStyle"};

// The families a write to one of these keys may change, which the proxy reads again after it.
// The presented weight and mode decide what every family shows.
inline constexpr InspectorFamilySet writeReach = InspectorFamilySet::every();

} // namespace OrvaneAppKit::PreviewKeys
