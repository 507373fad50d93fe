// Puts the models of provisional canvas items (shapes drawn with a tool, option-dragged copies)
// into the document: the item's state is written into its model, the model goes into the group
// being edited, else the clip slot being edited, else the active layer, stacks above everything
// and is inserted as a new object, and the temporary item leaves the engine so that the sync makes
// the regular one. Runs inside the caller's change group and names nothing. Main thread.
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQFile/ModelID.h"

#include <memory>
#include <optional>

namespace KQFile {
class CollectableModelObject;
}

namespace OrvaneCore {
class GroupModel;
}

namespace OrvaneAppKit {

class OrvaneViewModel;

class ProvisionalCommit {
public:
    explicit ProvisionalCommit(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    // The identifier of the committed model; none when nothing was committed.
    std::optional<KQFile::ModelID> commitDuplicatedItem(const KQCanvasCore::LayoutItemRef& item);
    // Inserts a copy of the object and everything below it with fresh identifiers and no parent;
    // the copied root when it is a group.
    std::shared_ptr<OrvaneCore::GroupModel> cloneSubtree(const KQFile::CollectableModelObject& root);

private:
    std::optional<KQFile::ModelID> commitItem(
        const KQCanvasCore::LayoutItemRef& item, const std::shared_ptr<OrvaneCore::GroupModel>& parent);
    void commitChildren(
        const platform::UUID& containerID, const std::shared_ptr<OrvaneCore::GroupModel>& parent);
    std::optional<KQFile::ModelID> commitNewShape(const KQCanvasCore::LayoutItemRef& item);
    std::optional<KQFile::ModelID> commitAdornmentCopy(const KQCanvasCore::LayoutItemRef& item);

    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit
