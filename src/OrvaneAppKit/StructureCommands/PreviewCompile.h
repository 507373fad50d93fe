// An alternate compiled at once on the main thread, for what the editor derives from its compiled
// content (mirror axes, preview thresholds) when no background result is at hand.
#pragma once

#include "OrvaneCore/Compile/CompiledLayer.h"

#include <memory>
#include <vector>

namespace OrvaneCore {
class AlternateModel;
}

namespace OrvaneAppKit {

// The shapes placed through their containers as the canvas places them; warnings are dropped.
std::vector<OrvaneCore::CompiledSFLayer> compiledPreviewLayers(
    const std::shared_ptr<OrvaneCore::AlternateModel>& alternate);

} // namespace OrvaneAppKit
