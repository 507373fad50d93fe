/*
 * Carries a style from one shape to others by way of a JSON snapshot on a pasteboard that the
 * caller passes in. styleTargetShapes() decides for both commands and both enabling rules which
 * models take part, and readSnapshot() decides whether the pasteboard holds something usable.
 * Copying needs exactly one target; pasting needs at least one target and a readable snapshot, and
 * then applies it to all targets in a single edit.
 */
#include "OrvaneAppKit/StructureCommands/StyleCommands.h"

#include "KQCanvasCore/Layout/ExactItemType.h"
#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeStyleSnapshot.h"
#include "platform/foundation/DecodingError.h"
#include "platform/foundation/EncodingError.h"
#include "platform/foundation/JSONDecoder.h"
#include "platform/foundation/JSONEncoder.h"
#include "platform/ui/Pasteboard.h"

#include <typeinfo>

namespace OrvaneAppKit {

using OrvaneCore::ShapeModel;
using OrvaneCore::ShapeStyleSnapshot;

namespace {

// Missing data and JSON that fails to decode give the same empty result, so callers need only one
// test. The snapshot is decoded in full on each call, also when canPasteStyle() merely asks.
std::optional<ShapeStyleSnapshot> readSnapshot(const platform::Pasteboard& pasteboard)
{
    const auto data = pasteboard.data(StyleCommands::snapshotType);
    if (!data)
        return std::nullopt;
    try {
        return platform::JSONDecoder {}.decode<ShapeStyleSnapshot>(platform::stringView(*data));
    } catch (const platform::DecodingError&) {
        return std::nullopt;
    }
}

} // namespace

platform::Pasteboard& StyleCommands::stylePasteboard()
{
    return platform::Pasteboard::withName(pasteboardName);
}

std::vector<std::shared_ptr<ShapeModel>> StyleCommands::styleTargetShapes() const
{
    std::vector<std::shared_ptr<ShapeModel>> targets;
    for (const auto& item : m_viewModel.engine()->selection().selectedItems()) {
        if (!item)
            continue;
        // The exact type is compared, so items of a subclass are skipped and the casts below are
        // valid.
        const auto& type = exactType(*item);
        std::shared_ptr<ShapeModel> model;
        if (type == typeid(ShapeItem))
            model = static_cast<const ShapeItem&>(*item).model();
        else if (type == typeid(OrvaneTextItem))
            model = static_cast<const OrvaneTextItem&>(*item).model();
        if (model)
            targets.push_back(std::move(model));
    }
    return targets;
}

// Counts targets, not selected items: one shape selected together with a group still allows
// copying.
bool StyleCommands::canCopyStyle() const
{
    return styleTargetShapes().size() == 1;
}

bool StyleCommands::canPasteStyle(const platform::Pasteboard& pasteboard) const
{
    return !styleTargetShapes().empty() && readSnapshot(pasteboard).has_value();
}

void StyleCommands::copyStyle(platform::Pasteboard& pasteboard) const
{
    const auto targets = styleTargetShapes();
    if (targets.size() != 1)
        return;
    // Encoding finishes before the pasteboard is touched, so a failure leaves the previously
    // copied style in place.
    std::string json;
    try {
        json = platform::JSONEncoder {}.encode(ShapeStyleSnapshot::of(*targets.front()));
    } catch (const platform::EncodingError&) {
        return;
    }
    pasteboard.setData(snapshotType, platform::dataFromString(json));
}

void StyleCommands::pasteStyle(const platform::Pasteboard& pasteboard)
{
    const auto targets = styleTargetShapes();
    const auto snapshot = readSnapshot(pasteboard);
    // Both conditions are tested before any edit starts, so a paste that cannot work leaves no
    // undo step to name.
    if (targets.empty() || !snapshot)
        return;
    // Captures locals by reference, so it has to run before this method returns.
    const auto edit = [&] {
        for (const auto& shape : targets)
            snapshot->apply(*shape);
    };
    const auto& controller = m_viewModel.controller();
    // With the editor's own engine the edit goes through CommitDiscipline; any other engine gets a
    // plain change group. Either way all targets change inside one call of the edit.
    if (auto engine = std::dynamic_pointer_cast<OrvaneLayoutEngine>(m_viewModel.engine())) {
        CommitDiscipline(controller, std::move(engine), m_viewModel.modelDidChange())
            .applyInspectorEdit(std::nullopt, edit);
    } else {
        controller->performChangeGroup(edit);
    }
    nameUndoStep(*controller, "Paste Style");
}

} // namespace OrvaneAppKit
