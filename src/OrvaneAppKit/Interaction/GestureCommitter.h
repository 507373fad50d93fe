// Writes the items a finished canvas edit changed back into the model as one undo step named after
// the edit ("Move", "Resize", "Add Ellipse", "Duplicate" and the like), puts items that so far
// exist only on the canvas into the document, selects them and returns to the select tool. The
// engine hands it every finished edit.
#pragma once

#include "KQCanvasCore/Layout/EditCommitter.h"
#include "KQFile/ModelID.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace OrvaneAppKit {

class OrvaneViewModel;

class GestureCommitter final : public KQCanvasCore::EditCommitter {
public:
    // Puts one provisional item into the document, removing the temporary item; the identifier of
    // the new model object, or none when the item's class is not handled.
    using CommitProvisional
        = std::function<std::optional<KQFile::ModelID>(const KQCanvasCore::LayoutItemRef&)>;

    GestureCommitter(OrvaneViewModel& viewModel, CommitProvisional commitProvisional)
        : m_viewModel(viewModel)
        , m_commitProvisional(std::move(commitProvisional))
    {
    }

    // The name of the step that records an edit of items that write to the model. The first rule
    // that names it wins: provisional items, text being edited, the edit's own name, then "Move"
    // when no gesture is under way.
    static std::optional<std::string> undoActionName(
        const KQCanvasCore::BaseLayoutEngine& engine, const KQCanvasCore::FinishedEdit& modelBacked);

    void commitEdit(KQCanvasCore::BaseLayoutEngine& engine, const KQCanvasCore::FinishedEdit& edit) override;

    // How many moved shapes of the last edit encoded ahead were done when its first write-back
    // began: the write-back takes them batch by batch as they come rather than after them all.
    static std::size_t encodedWhenWriteBackBegan();

private:
    // Dragged guides, each in a change group of its own, as one step; false when none moved.
    bool commitGuides(const KQCanvasCore::FinishedEdit& edit);

    OrvaneViewModel& m_viewModel;
    CommitProvisional m_commitProvisional;
};

} // namespace OrvaneAppKit
