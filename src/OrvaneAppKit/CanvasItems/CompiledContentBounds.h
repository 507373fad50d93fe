// The box compiled layers cover at one weight: every simple layer's and composite step's outline,
// drawing and erasing alike, the nearest weight standing in for a missing one.
#pragma once

#include "OrvaneCore/Compile/CompiledLayer.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/graphics/Rect.h"

#include <vector>

namespace OrvaneAppKit {

// The zero rectangle when nothing is drawn.
platform::Rect compiledContentBounds(
    const std::vector<OrvaneCore::CompiledSFLayer>& layers, OrvaneCore::Weight weight);

} // namespace OrvaneAppKit
