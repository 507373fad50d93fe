// Compiled content for the tests of the items that show it: filled boxes at every weight, and a
// composite with a hole erased into it.
#pragma once

#include "OrvaneCore/Compile/CompiledLayer.h"
#include "platform/graphics/GraphicsPath.h"

#include <vector>

namespace OrvaneAppKit::Testing {

inline OrvaneCore::CompiledLayer boxLayer(const platform::Rect& box)
{
    OrvaneCore::CompiledLayer layer;
    for (OrvaneCore::Weight weight : OrvaneCore::allWeights)
        layer.pathsByWeight.emplace(weight, platform::GraphicsPath::rect(box));
    return layer;
}

inline OrvaneCore::CompositeLayer boxWithHole(const platform::Rect& box, const platform::Rect& hole)
{
    OrvaneCore::CompositeLayer layer;
    OrvaneCore::CompositeStep outer;
    OrvaneCore::CompositeStep inner;
    inner.action = OrvaneCore::CompositeStep::FillAction::erase;
    for (OrvaneCore::Weight weight : OrvaneCore::allWeights) {
        outer.pathsByWeight.emplace(weight, platform::GraphicsPath::rect(box));
        inner.pathsByWeight.emplace(weight, platform::GraphicsPath::rect(hole));
    }
    layer.steps = {outer, inner};
    return layer;
}

} // namespace OrvaneAppKit::Testing
