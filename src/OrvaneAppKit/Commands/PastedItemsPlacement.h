// Moving the root items of a paste or an import to where the paste placement asks: by its offset,
// or centred as a whole on the viewport. Image items stay where they are.
#pragma once

#include "KQCanvasAppKit/Clipboard/CanvasClipboard.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "platform/graphics/Point.h"

namespace OrvaneAppKit {

class OrvaneViewModel;

void placePastedItems(OrvaneViewModel& viewModel, const KQCanvasCore::LayoutItems& items,
    const KQCanvasAppKit::PastePlacement& placement, platform::Point viewportCenter);

} // namespace OrvaneAppKit
