#pragma once

// Runs one of the editor's own selection commands on objects a script names: the objects become
// the canvas selection for a moment (bringing their variant forward first), the command runs, the
// canvas items selected afterwards become the result and the user's selection is restored, all in
// one undo group of the document.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace KQFile {
class CollectableModelObject;
}
namespace OrvaneCore {
class VariantModel;
}

namespace OrvaneAppKit {

class ORVCanvasItem;
class ORVScriptingRegistry;
class OrvaneViewModel;

// Acts on the view model's canvas selection, committing and naming its own change.
using ScriptingSelectionOperation = std::function<void(OrvaneViewModel&)>;

// The canvas-item scripting objects selected after the operation (possibly none); nothing, with
// -1728 reported, when the document is gone or an object has no canvas item in its editor.
std::optional<std::vector<std::shared_ptr<ORVCanvasItem>>> runSelectionOperation(
    const std::vector<std::shared_ptr<KQFile::CollectableModelObject>>& models,
    const std::shared_ptr<OrvaneCore::VariantModel>& variant, ORVScriptingRegistry& registry,
    const ScriptingSelectionOperation& operation);

// The editor's "Reset to Natural Size" and "Reset to Natural Position" of the selection.
ScriptingSelectionOperation resetToNaturalSizeOperation();
ScriptingSelectionOperation resetToNaturalPositionOperation();

} // namespace OrvaneAppKit
