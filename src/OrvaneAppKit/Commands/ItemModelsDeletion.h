// Deleting the models behind canvas items, each with everything it holds, in one change group:
// what the canvas delete operation asks of the document.
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"

namespace OrvaneAppKit {

class OrvaneViewModel;

// False, and nothing changed, when no item leads to a model; the change is unnamed.
bool deleteModelsOfItems(OrvaneViewModel& viewModel, const KQCanvasCore::LayoutItems& items);

} // namespace OrvaneAppKit
