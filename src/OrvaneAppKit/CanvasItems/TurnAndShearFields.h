// The rotation, the two shears and the centre they turn about, read into a canvas item from a
// model that stores one of each for every weight (images and clip masks) or a transform per weight
// (shapes, text, groups), and written back into the first kind.
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQCanvasCore/Layout/Placement.h"
#include "OrvaneCore/Values/ObjectTransform.h"

#include <cmath>

namespace OrvaneAppKit {

// The model's centre is pinned only while the model turns or shears, and only when it is a real
// point; otherwise the item turns about its middle.
template<class Model> void readTurnAndShear(KQCanvasCore::LayoutItem& item, const Model& model)
{
    item.setRotation(model.rotation());
    item.setShear({model.shearX(), model.shearY()});
    const platform::Point centre = model.rotationCenter();
    const bool transformed = model.rotation() != 0 || model.shearX() != 0 || model.shearY() != 0;
    if (!transformed || !std::isfinite(centre.x) || !std::isfinite(centre.y))
        return;
    auto placement = item.placement();
    placement.pinnedPivot = centre;
    item.setPlacement(placement);
}

// A transform's centre, when it has one, is pinned.
inline void readObjectTransform(KQCanvasCore::LayoutItem& item, const OrvaneCore::ObjectTransform& transform)
{
    item.setRotation(transform.rotation);
    item.setShear({transform.shearX, transform.shearY});
    if (!transform.center)
        return;
    auto placement = item.placement();
    placement.pinnedPivot = transform.center;
    item.setPlacement(placement);
}

// Assigns only the values that differ; the centre only while the placement turns or shears about a
// pinned one.
template<class Model> void writeTurnAndShear(Model& model, const KQCanvasCore::Placement& placement)
{
    if (model.rotation() != placement.rotation)
        model.setRotation(placement.rotation);
    if (model.shearX() != placement.shear.x)
        model.setShearX(placement.shear.x);
    if (model.shearY() != placement.shear.y)
        model.setShearY(placement.shear.y);
    const bool transformed = placement.rotation != 0 || placement.shear.x != 0 || placement.shear.y != 0;
    if (transformed && placement.pinnedPivot && model.rotationCenter() != *placement.pinnedPivot)
        model.setRotationCenter(*placement.pinnedPivot);
}

} // namespace OrvaneAppKit
