// The documents the Layers palette shows: the frontmost one, asked for afresh each time, and each
// document's outline with its stable slot and subpath rows, made on first asking and dropped when
// its document goes.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <functional>
#include <memory>
#include <unordered_map>

namespace OrvaneAppKit {
class LayersPaletteTree;
class OrvaneViewModel;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

// Keeps each document's palette tree while the document lives, so that its rows' nodes stay the
// same from one reload to the next and across a change of the frontmost document. The palette's
// concerns read the document they act on from here, never holding one of their own.
class LayersDocumentTrees final {
public:
    // `currentViewModel` answers the frontmost document (none: no document is open).
    explicit LayersDocumentTrees(std::function<std::shared_ptr<OrvaneViewModel>()> currentViewModel = {});
    ~LayersDocumentTrees();
    LayersDocumentTrees(const LayersDocumentTrees&) = delete;
    LayersDocumentTrees& operator=(const LayersDocumentTrees&) = delete;

    // The frontmost document, read afresh; none without one.
    std::shared_ptr<OrvaneViewModel> viewModel() const;
    // The frontmost document's tree; none without a document.
    LayersPaletteTree* tree() { return treeFor(viewModel()); }
    // None without a document.
    LayersPaletteTree* treeFor(const std::shared_ptr<OrvaneViewModel>& viewModel);

private:
    struct Entry {
        std::weak_ptr<OrvaneViewModel> viewModel;
        std::unique_ptr<LayersPaletteTree> tree;
    };
    std::function<std::shared_ptr<OrvaneViewModel>()> m_currentViewModel;
    std::unordered_map<const OrvaneViewModel*, Entry> m_entries;
};

} // namespace OrvaneAppKitWidgets
