/*
 * Asks the engine for the current editing scope first and walks the layer mirrors only when there
 * is none, so a scope without children gives an empty list.
 */
#include "OrvaneAppKit/Commands/ScopeSelectableItems.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

namespace OrvaneAppKit {

KQCanvasCore::LayoutItems scopeSelectableItems(OrvaneViewModel& viewModel)
{
    auto& engine = *viewModel.engine();
    if (const auto scope = engine.scopes().currentEditingScope())
        return engine.children(scope->id());
    KQCanvasCore::LayoutItems items;
    // Items are appended layer by layer, in mirror order.
    for (const auto& layer : viewModel.layerSync().allMirrors()) {
        const auto children = engine.children(layer->id());
        items.insert(items.end(), children.begin(), children.end());
    }
    return items;
}

} // namespace OrvaneAppKit
