// What an engine's snapping needs of the canvas it snaps on: the view scale its thresholds are
// measured in, the snap targets of the canvas's items and providers, and where it reports.
#pragma once

#include "KQCanvasCore/Layout/LayoutContext.h"
#include "KQCanvasCore/Layout/SnapTargetProvider.h"
#include "KQCanvasCore/Snapping/SnapFeature.h"
#include "KQCanvasCore/Values/SelectionID.h"

#include <unordered_set>
#include <vector>

namespace KQCanvasCore {

class SnappingHost {
public:
    virtual double canvasViewScale() const = 0;
    // Appends the snap features of the canvas's visible items that are not moving, then those of
    // the providers, leaving out every feature owned by something moving.
    virtual void gatherSnapFeatures(const std::vector<SnapTargetProviderRef>& providers,
        const std::unordered_set<SelectionID>& moving, std::vector<SnapFeature>& targets) const = 0;
    // Reported as it stands: merged into the batch inside one, at once outside.
    virtual void reportChange(const LayoutContext& context) = 0;

protected:
    ~SnappingHost() = default;
};

} // namespace KQCanvasCore
