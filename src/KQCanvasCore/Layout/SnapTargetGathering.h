// The snap targets on an engine's canvas: the features of its visible items that are not being
// moved, then those of the registered target providers.
#pragma once

#include "KQCanvasCore/Layout/SnapTargetProvider.h"
#include "KQCanvasCore/Snapping/SnapFeature.h"
#include "KQCanvasCore/Values/SelectionID.h"

#include <unordered_set>
#include <vector>

namespace KQCanvasCore {

class BaseLayoutEngine;

// Appends to targets, leaving out every feature owned by something moving. An item counts when it
// is not moving, not hidden, and neither is any container above it nor its layer.
void gatherSnapTargets(const BaseLayoutEngine& engine, const std::vector<SnapTargetProviderRef>& providers,
    const std::unordered_set<SelectionID>& moving, std::vector<SnapFeature>& targets);

} // namespace KQCanvasCore
