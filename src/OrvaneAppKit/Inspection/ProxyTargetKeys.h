// The keys of the selected proxy's target, its title and the token of its menu.
// Each constant is the one spelling of its key; a writable key names the undo step its write
// records, unless the write names its own.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorFamilySet.h"
#include "OrvaneAppKit/Inspection/InspectorKey.h"

namespace OrvaneAppKit::ProxyTargetKeys {

inline constexpr InspectorKey proxyTargetID {"proxyTargetID", "Proxy Target"};
inline constexpr InspectorKey proxyTargetDisplayName {"proxyTargetDisplayName"};
inline constexpr InspectorKey proxyTargetMenuToken {"proxyTargetMenuToken"};

// The families a write to one of these keys may change, which the proxy reads again after it.
// A proxy's target replaces what it shows, which every family may read.
inline constexpr InspectorFamilySet writeReach = InspectorFamilySet::every();

} // namespace OrvaneAppKit::ProxyTargetKeys
