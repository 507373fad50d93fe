// The Layers palette's outlines of the documents, one per document, each with its stable slot and
// subpath rows, made on first asking and dropped when its document goes.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <memory>
#include <unordered_map>

namespace OrvaneAppKit {
class LayersPaletteTree;
class OrvaneViewModel;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

// Keeps each document's palette tree while the document lives, so that its rows' nodes stay the
// same from one reload to the next and across a change of the frontmost document.
class LayersDocumentTrees final {
public:
    LayersDocumentTrees();
    ~LayersDocumentTrees();
    LayersDocumentTrees(const LayersDocumentTrees&) = delete;
    LayersDocumentTrees& operator=(const LayersDocumentTrees&) = delete;

    // None without a document.
    LayersPaletteTree* treeFor(const std::shared_ptr<OrvaneViewModel>& viewModel);

private:
    struct Entry {
        std::weak_ptr<OrvaneViewModel> viewModel;
        std::unique_ptr<LayersPaletteTree> tree;
    };
    std::unordered_map<const OrvaneViewModel*, Entry> m_entries;
};

} // namespace OrvaneAppKitWidgets
