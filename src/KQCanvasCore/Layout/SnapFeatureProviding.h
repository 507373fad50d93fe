// Things that offer snap features; each has a selection key, by which a session leaves out the
// features of what it moves.
#pragma once

#include "KQCanvasCore/Snapping/SnapFeature.h"
#include "KQCanvasCore/Values/SelectionID.h"

#include <vector>

namespace KQCanvasCore {

class BaseLayoutEngine;

class SnapFeatureProviding : public virtual Selectable {
public:
    // In canvas coordinates.
    virtual std::vector<SnapFeature> snapFeatures(const BaseLayoutEngine& engine) const = 0;
};

} // namespace KQCanvasCore
