/*
 * Keeps one palette tree per live document, looked up by the document's address and held beside a
 * weak pointer, so a tree does not keep its document alive. Trees of closed documents go at the
 * next lookup, not at the moment of closing.
 */
#include "OrvaneAppKitWidgets/Palettes/LayersDocumentTrees.h"

#include "OrvaneAppKit/Palette/LayersPaletteTree.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

#include <utility>

namespace OrvaneAppKitWidgets {

LayersDocumentTrees::LayersDocumentTrees(std::function<std::shared_ptr<OrvaneViewModel>()> currentViewModel)
    : m_currentViewModel(std::move(currentViewModel))
{
}

LayersDocumentTrees::~LayersDocumentTrees() = default;

std::shared_ptr<OrvaneViewModel> LayersDocumentTrees::viewModel() const
{
    return m_currentViewModel ? m_currentViewModel() : nullptr;
}

LayersPaletteTree* LayersDocumentTrees::treeFor(const std::shared_ptr<OrvaneViewModel>& viewModel)
{
    // Sweeping before the lookup keeps a new document that was allocated at a closed one's address
    // from finding the old tree.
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
