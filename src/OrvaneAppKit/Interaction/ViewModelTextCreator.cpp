/*
 * Builds a text item and adds it to the engine before returning it, or returns null when the view
 * model is gone or no items may be added.
 */
#include "OrvaneAppKit/Interaction/ViewModelTextCreator.h"

#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/Commands/ClipboardCommands.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

namespace OrvaneAppKit {

std::shared_ptr<KQCanvasCore::TextEditable> ViewModelTextCreator::createText(platform::Point point)
{
    const auto viewModel = m_viewModel.lock();
    if (!viewModel || !ClipboardCommands(*viewModel).canAddItems())
        return nullptr;
    auto& engine = *viewModel->engine();
    const platform::UUID parent = engine.defaultLayer()->id();
    auto item = OrvaneTextItem::makeFresh(point, parent);
    // Asked for before the item is added, so the new text is not yet among the engine's items.
    item->setZIndex(engine.nextZIndex(parent));
    engine.add({item});
    return item;
}

} // namespace OrvaneAppKit
