// The paint a layer starts compositing with: the fill of its first shape that draws in some mode
// (its own shapes first, then its groups' shapes, each by z-order), else the default paint.
#pragma once

#include "OrvaneCore/Values/Paint.h"

namespace OrvaneCore {
class OrvaneModelController;
class LayerModel;
} // namespace OrvaneCore

namespace OrvaneAppKit {

OrvaneCore::Paint compositePaintSeed(
    const OrvaneCore::OrvaneModelController& controller, const OrvaneCore::LayerModel& layer);

} // namespace OrvaneAppKit
