/*
 * Resolves the items to their models by kind, deletes them through the collection of each kind
 * inside one change group, then announces the change. Groups, clip masks and adornments go through
 * ModelDeletion, the other kinds straight to their collection.
 */
#include "OrvaneAppKit/Commands/ItemModelsDeletion.h"

#include "OrvaneAppKit/ViewModel/ModelDeletion.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/SelectedModels.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/NotificationCenter.h"

namespace OrvaneAppKit {

bool deleteModelsOfItems(OrvaneViewModel& viewModel, const KQCanvasCore::LayoutItems& items)
{
    const SelectedModels models = SelectedModels::of(items);
    // Returning here keeps an empty request from opening a change group or sending a notification.
    if (models.empty())
        return false;
    auto& controller = *viewModel.controller();
    controller.performChangeGroup([&] {
        for (const auto& shape : models.shapes)
            controller.shapes()->deleteObject(shape);
        for (const auto& text : models.texts)
            controller.shapes()->deleteObject(text);
        for (const auto& group : models.groups) {
            // The contents go first, while the group can still be asked what it holds; clip masks
            // below follow the same order.
            ModelDeletion::deleteContents(controller, *group);
            controller.groups()->deleteObject(group);
        }
        for (const auto& clip : models.clipMasks) {
            ModelDeletion::deleteContents(controller, *clip);
            controller.clipMasks()->deleteObject(clip);
        }
        for (const auto& image : models.images)
            controller.images()->deleteObject(image);
        for (const auto& proxy : models.proxies)
            controller.proxies()->deleteObject(proxy);
        for (const auto& adornment : models.adornments)
            ModelDeletion::deleteAdornment(controller, adornment);
        for (const auto& slash : models.slashes)
            controller.slashes()->deleteObject(slash);
    });
    // Sent once, after the change group has returned, so listeners see the finished deletion and
    // not a step of it.
    viewModel.modelDidChange().send();
    return true;
}

} // namespace OrvaneAppKit
