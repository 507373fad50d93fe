// Items whose geometry as shown, a gesture in progress included, an onion-skin ghost can follow.
#pragma once

#include "OrvaneCore/Geometry/ShapeGeometry.h"

namespace OrvaneAppKit {

class WeightLiveGeometryProviding {
public:
    virtual ~WeightLiveGeometryProviding() = default;
    virtual OrvaneCore::ShapeGeometry liveGeometry() const = 0;
};

} // namespace OrvaneAppKit
