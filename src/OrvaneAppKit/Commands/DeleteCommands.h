// Removing model objects from a document: the selection, a layer, an adornment with its
// definition, and the cascades that empty a group, a clip mask or a layer. Every relationship
// only nullifies on deletion, so everything a container holds is deleted here explicitly, proxies,
// adornments and slashes included: nothing is left behind without a parent. The canvas items go
// through the sync; nothing here removes items.
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"
#include "OrvaneCore/Package/OrvaneModelController.h"

#include <memory>

namespace OrvaneAppKit {

class OrvaneViewModel;

class DeleteCommands {
public:
    explicit DeleteCommands(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    // The Delete key: selected path nodes or subpaths of the path being edited go first, and then
    // nothing else; then a selected custom guide, whose step stays unnamed like every guide
    // deletion; otherwise the selected objects, named "Delete".
    void deleteSelectionCommand();
    // The models of the selected items with everything they hold, as one step named "Delete";
    // nothing at all when no selected item leads to a model. Runs the canvas delete operation.
    void deleteSelection();
    // The models of the items with everything they hold, in one change group, unnamed; false, and
    // nothing changed, when no item leads to a model. What the delete operation asks for.
    bool deleteModelsOf(const KQCanvasCore::LayoutItems& items);
    // The layer and everything in it, named "Delete Layer". The first other layer of its
    // alternate becomes active; without one no layer is active.
    void deleteLayer(const std::shared_ptr<OrvaneCore::LayerModel>& layer);

private:
    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit
