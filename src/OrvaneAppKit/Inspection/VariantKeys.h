// The active variant's keys: role, name suffix, direction setting and locale sets.
// Each constant is the one spelling of its key; a writable key names the undo step its write
// records, unless the write names its own.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorFamilySet.h"
#include "OrvaneAppKit/Inspection/InspectorKey.h"

namespace OrvaneAppKit::VariantKeys {

inline constexpr InspectorKey variantEnabled {"variantEnabled"};
inline constexpr InspectorKey variantIsPrimary {"variantIsPrimary"};
inline constexpr InspectorKey variantNamePrefix {"variantNamePrefix"};
inline constexpr InspectorKey variantSuffix {"variantSuffix"};
inline constexpr InspectorKey variantDirectionIndex {"variantDirectionIndex"};
inline constexpr InspectorKey variantLocaleSetsToken {"variantLocaleSetsToken"};

// The families a write to one of these keys may change, which the proxy reads again after it.
// The active variant decides which objects every family reads.
inline constexpr InspectorFamilySet writeReach = InspectorFamilySet::every();

} // namespace OrvaneAppKit::VariantKeys
