// Where pasted, imported or inserted objects go: into the editing scope when there is one, into
// a clip mask's slot while one is being edited, else onto the active layer, which is made when the
// active alternate has none; and whether objects may be added there now.
#pragma once

#include "KQFile/ModelType.h"
#include "KQFile/ObjectValue.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <memory>

namespace OrvaneAppKit {

class OrvaneViewModel;

class PasteDestination {
public:
    explicit PasteDestination(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    // Inside an editing scope only whether its content is hidden counts; outside one the active
    // layer must be unlocked and visible.
    bool canAddItems() const;
    // The active layer, made in the active alternate when there is none.
    std::shared_ptr<OrvaneCore::LayerModel> ensureActiveLayer();
    // Sets the container fields of a root about to be created by a paste or an import.
    void apply(const KQFile::ModelType& type, KQFile::ObjectDictionary& fields);

private:
    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit
