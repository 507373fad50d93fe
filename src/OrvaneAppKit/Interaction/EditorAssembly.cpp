// Where the editor's view model is put together with the parts above it: the incremental sync
// that keeps canvas items in step with the models (and leaves what a change locks or hides), the
// editor's event contexts and the committer of finished gestures. The view model's own folder sits below all
// three, so its factory lives here.
#include "OrvaneAppKit/Commands/ProvisionalCommit.h"
#include "OrvaneAppKit/Interaction/GestureCommitter.h"
#include "OrvaneAppKit/Interaction/OrvaneEventContextFactory.h"
#include "OrvaneAppKit/StructureCommands/LockAndVisibility.h"
#include "OrvaneAppKit/Sync/IncrementalSync.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

namespace OrvaneAppKit {

std::shared_ptr<OrvaneViewModel> OrvaneViewModel::make(
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller)
{
    return make(std::move(controller), {});
}

std::shared_ptr<OrvaneViewModel> OrvaneViewModel::make(
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller, Services services)
{
    if (!services.contextFactory)
        services.contextFactory = std::make_shared<OrvaneEventContextFactory>();
    auto viewModel
        = std::make_shared<OrvaneViewModel>(CreationToken {}, std::move(controller), std::move(services));
    viewModel->wire();
    viewModel->m_guideSnapProvider->displayGuides
        = [weak = std::weak_ptr<const OrvaneViewModel>(
               viewModel)]() -> std::optional<CanvasPresentation::CanvasGuides> {
        const auto model = weak.lock();
        return model ? model->presentation().displayGuides() : std::nullopt;
    };
    viewModel->m_engine->snapping().registerSnapTargetProvider(viewModel->m_guideSnapProvider);
    viewModel->subscribeToModel();
    IncrementalSync::install(*viewModel)->setLeaveFrozen([raw = viewModel.get()](bool locked, bool hidden) {
        LockAndVisibility rules(*raw);
        if (locked)
            rules.deselectLockedItems();
        if (hidden)
            rules.deselectHiddenItems();
    });
    if (const auto factory
        = std::dynamic_pointer_cast<OrvaneEventContextFactory>(viewModel->m_contextFactory))
        factory->attach(viewModel);
    OrvaneViewModel* raw = viewModel.get();
    viewModel->setEditCommitter(
        std::make_shared<GestureCommitter>(*viewModel, [raw](const KQCanvasCore::LayoutItemRef& item) {
            return ProvisionalCommit(*raw).commitDuplicatedItem(item);
        }));
    viewModel->m_engine->setCanvasBounds(fixedCanvasBounds());
    viewModel->applyCanvasPreferences();
    viewModel->rebuild();
    if (viewModel->activeAlternate())
        viewModel->presentation().updateScalePivot();
    return viewModel;
}

} // namespace OrvaneAppKit
