// The dash pattern keys of the stroke targets, with the three pattern rows as a small table.
// Each constant is the one spelling of its key; a writable key names the undo step its write
// records, unless the write names its own.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorFamilySet.h"
#include "OrvaneAppKit/Inspection/InspectorKey.h"

#include <array>

namespace OrvaneAppKit::DashKeys {

inline constexpr InspectorKey dashEnabled {"dashEnabled", "Dashed Line"};
inline constexpr InspectorKey dashEnabledFlag {"dashEnabledFlag"};
inline constexpr InspectorKey dashPhase {"dashPhase", "Dash Phase"};
inline constexpr InspectorKey dashPhaseRowHidden {"dashPhaseRowHidden"};
inline constexpr InspectorKey dashAddEnabled {"dashAddEnabled"};
inline constexpr InspectorKey dashRemoveEnabled {"dashRemoveEnabled"};
inline constexpr InspectorKey dashScopeNote {"dashScopeNote"};
inline constexpr InspectorKey dashCapStyle {"dashCapStyle", "Dash Cap"};
inline constexpr InspectorKey dashOptionsEnabled {"dashOptionsEnabled"};
inline constexpr InspectorKey dashPreviewRowHidden {"dashPreviewRowHidden"};
inline constexpr InspectorKey dashPreviewSpec {"dashPreviewSpec"};
inline constexpr InspectorKey dashRow0Hidden {"dashRow0Hidden"};
inline constexpr InspectorKey dashRow0Length {"dashRow0Length", "Dash Pattern"};
inline constexpr InspectorKey dashRow0Ratio {"dashRow0Ratio", "Dash Pattern"};
inline constexpr InspectorKey dashRow1Hidden {"dashRow1Hidden"};
inline constexpr InspectorKey dashRow1Length {"dashRow1Length", "Dash Pattern"};
inline constexpr InspectorKey dashRow1Ratio {"dashRow1Ratio", "Dash Pattern"};
inline constexpr InspectorKey dashRow2Hidden {"dashRow2Hidden"};
inline constexpr InspectorKey dashRow2Length {"dashRow2Length", "Dash Pattern"};
inline constexpr InspectorKey dashRow2Ratio {"dashRow2Ratio", "Dash Pattern"};

// The keys of one row of the dash pattern.
struct RowKeys {
    InspectorKey hidden;
    InspectorKey length;
    InspectorKey ratio;
};

inline constexpr std::array<RowKeys, 3> rows {{{dashRow0Hidden, dashRow0Length, dashRow0Ratio},
    {dashRow1Hidden, dashRow1Length, dashRow1Ratio}, {dashRow2Hidden, dashRow2Length, dashRow2Ratio}}};

// The families a write to one of these keys may change, which the proxy reads again after it.
// The dash pattern: the colour family's stroke alignment and dash switch read it.
inline constexpr InspectorFamilySet writeReach {InspectorFamily::dash, InspectorFamily::colour};

} // namespace OrvaneAppKit::DashKeys
