// Copy, cut and paste of whole subpaths while the nodes of a path shape are being edited. Copied
// subpaths travel as an ordinary native payload holding one new path shape, so they paste as an
// object elsewhere, and a copied object pastes into the edited path as subpaths of its outline.
#pragma once

#include "KQCanvasAppKit/Clipboard/CanvasClipboard.h"

#include <memory>
#include <optional>
#include <vector>

namespace OrvaneAppKit {

using KQCanvasAppKit::PastePlacement;

class OrvaneViewModel;
class ShapeItem;

class SubpathClipboard {
public:
    explicit SubpathClipboard(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    // The engine's element host when it is a path shape whose model still exists.
    std::shared_ptr<ShapeItem> pathHost() const;
    // The subpaths holding a selected subpath or node, each once, in path order.
    std::vector<platform::UUID> selectedSubpathIDs(const ShapeItem& host) const;
    std::optional<platform::Data> subpathArchiveData(const ShapeItem& host) const;
    void copySelectedSubpaths(const ShapeItem& host, platform::Pasteboard& pasteboard) const;
    // Cutting every subpath deletes the shape; otherwise the rest stays edited.
    void cutSelectedSubpaths(const std::shared_ptr<ShapeItem>& host, platform::Pasteboard& pasteboard);
    // Whether subpaths were inserted; unreadable data or no usable shape inserts nothing.
    bool pasteSubpaths(const platform::Data& data, const std::shared_ptr<ShapeItem>& host,
        const PastePlacement& placement, platform::Point viewportCenter);

private:
    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit
