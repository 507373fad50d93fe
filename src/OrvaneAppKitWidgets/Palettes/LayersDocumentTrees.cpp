#include "OrvaneAppKitWidgets/Palettes/LayersDocumentTrees.h"

#include "OrvaneAppKit/Palette/LayersPaletteTree.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

namespace OrvaneAppKitWidgets {

LayersDocumentTrees::LayersDocumentTrees() = default;

LayersDocumentTrees::~LayersDocumentTrees() = default;

LayersPaletteTree* LayersDocumentTrees::treeFor(const std::shared_ptr<OrvaneViewModel>& viewModel)
{
    std::erase_if(m_entries, [](const auto& entry) { return entry.second.viewModel.expired(); });
    if (!viewModel)
        return nullptr;
    auto& entry = m_entries[viewModel.get()];
    if (!entry.tree || entry.viewModel.lock() != viewModel) {
        entry.viewModel = viewModel;
        entry.tree = std::make_unique<LayersPaletteTree>(*viewModel);
    }
    return entry.tree.get();
}

} // namespace OrvaneAppKitWidgets
