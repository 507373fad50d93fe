// What Select All selects: the children of the editing scope, or outside one the children of every
// layer.
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"

namespace OrvaneAppKit {

class OrvaneViewModel;

KQCanvasCore::LayoutItems scopeSelectableItems(OrvaneViewModel& viewModel);

} // namespace OrvaneAppKit
