// Items whose content is shown compiled rather than shape by shape (proxies, their source layers,
// slashes, adornment instances) give the onion skin the flat ink of another weight through this.
#pragma once

#include "OrvaneCore/Compile/CompiledLayer.h"
#include "OrvaneCore/Compile/InkSteps.h"
#include "OrvaneCore/Values/RenderMode.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/graphics/AffineTransform.h"

#include <vector>

namespace OrvaneAppKit {

using SealedInk = std::vector<OrvaneCore::InkPathStep>;

class SealedOnionInkProviding {
public:
    virtual ~SealedOnionInkProviding() = default;
    // Placed where the content lies at that weight, in the space of the item's frame.
    virtual SealedInk sealedOnionInk(OrvaneCore::Weight weight, OrvaneCore::RenderMode renderMode) const = 0;
};

// The ink of compiled layers at a weight and rendering mode, mapped by the transform: every
// drawing or erasing outline in order, a punching unit's own erases dropped and its drawing steps
// turned into erases; empty outlines left out.
SealedInk sealedOnionInk(const std::vector<OrvaneCore::CompiledSFLayer>& layers, OrvaneCore::Weight weight,
    OrvaneCore::RenderMode renderMode, const platform::AffineTransform& transform);

} // namespace OrvaneAppKit
