#pragma once

// Runs one of the editor's selection commands on objects a script names: the objects become the
// canvas selection for a moment, the command runs as the user's would, the canvas items selected
// afterwards are the result and the user's own selection comes back, all in one undo group that
// the command names. Failures are reported on the current script command. Main thread only.

#include "KQFile/ModelID.h"
#include "KQFileScripting/ScriptValue.h"

#include <cstddef>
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

namespace SelectionOperationRunner {

// Acts on the view model's canvas selection and names its own undo action.
using Operation = std::function<void(OrvaneViewModel&)>;
using CanvasItems = std::vector<std::shared_ptr<ORVCanvasItem>>;

// The items' models, in order, through the first item's registry and variant; none after a
// reported failure (1007 for too few items).
std::optional<CanvasItems> runCanvasOperation(
    const CanvasItems& items, std::size_t minimumCount, const Operation& operation);

// The variant is brought forward first when given (and stays forward whatever follows). The
// scripting object model's own runner, on the main thread.
std::optional<CanvasItems> runSelectionOperation(
    const std::vector<std::shared_ptr<KQFile::CollectableModelObject>>& models,
    const std::shared_ptr<OrvaneCore::VariantModel>& variant, ORVScriptingRegistry& registry,
    const Operation& operation);

// The variant whose layer holds the item, up through groups and clip masks (at most 64).
std::shared_ptr<OrvaneCore::VariantModel> containingVariant(const ORVCanvasItem& item);

// None stays none; one item is its reference alone, any other number a list of references.
KQFileScripting::ScriptValue specifierResult(const std::optional<CanvasItems>& items);

} // namespace SelectionOperationRunner

} // namespace OrvaneAppKit
