// Writes the items a finished canvas gesture changed back into the model as one undo step named
// after the gesture ("Move", "Resize", "Add Ellipse", "Duplicate" and the like), puts items that so
// far exist only on the canvas into the document, selects them and returns to the select tool.
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQFile/ModelID.h"
#include "OrvaneAppKit/CanvasItems/ToolKind.h"

#include <functional>
#include <optional>
#include <string>

namespace KQCanvasCore {
class BaseLayoutEngine;
}

namespace OrvaneAppKit {

class OrvaneViewModel;

class ModificationCommit {
public:
    // Puts one provisional item into the document, removing the temporary item; the identifier of
    // the new model object, or none when the item's class is not handled.
    using CommitProvisional
        = std::function<std::optional<KQFile::ModelID>(const KQCanvasCore::LayoutItemRef&)>;

    ModificationCommit(OrvaneViewModel& viewModel, CommitProvisional commitProvisional)
        : m_viewModel(viewModel)
        , m_commitProvisional(std::move(commitProvisional))
    {
    }

    static std::string creationName(ToolKind tool);
    static std::optional<std::string> provisionalActionName(const KQCanvasCore::LayoutItem& item);
    // The first rule that names the step wins: provisional items, text being edited, the gesture.
    static std::optional<std::string> undoActionName(
        const KQCanvasCore::BaseLayoutEngine& engine, const KQCanvasCore::LayoutItems& modelBacked);

    void commit(const KQCanvasCore::LayoutItems& items);

private:
    OrvaneViewModel& m_viewModel;
    CommitProvisional m_commitProvisional;
};

} // namespace OrvaneAppKit
