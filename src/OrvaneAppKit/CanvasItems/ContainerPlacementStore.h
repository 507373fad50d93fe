// Writes a placement into a container model (group or clip mask), whose own transform is stored
// as offset, scale, rotation, shear and rotation centre, when a container transform is baked in.
#pragma once

#include "KQCanvasCore/Layout/Placement.h"

namespace OrvaneAppKit {

template<class Model> void storeContainerPlacement(Model& model, const KQCanvasCore::Placement& placement)
{
    model.setOffset(placement.translation);
    model.setScale(placement.scale);
    model.setRotation(placement.rotation);
    model.setShearX(placement.shear.x);
    model.setShearY(placement.shear.y);
    model.setRotationCenter(placement.pinnedPivot.value_or(platform::Point {0, 0}));
}

} // namespace OrvaneAppKit
