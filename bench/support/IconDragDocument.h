// The document the editor's drag is measured on: 1,000 icons on a 40 by 25 grid, 11 units apart,
// each a path filled at every weight, with a stroke (0.5 at Regular, 0.25 and 1 at the other
// weights, so that every ghost shows a stroke of its own) or none; the onion skin on or off;
// every shape selected, in a view model over a manual main queue.
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"
#include "platform/foundation/UndoManager.h"

#include <memory>

namespace OrvaneBench {

struct IconDragDocument {
    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previousQueue = platform::MainQueue::install(queue);
    std::unique_ptr<platform::UndoManager> undo
        = std::make_unique<platform::UndoManager>(platform::UndoManager::GroupsByEvent::No);
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create(undo.get());
    std::shared_ptr<OrvaneAppKit::OrvaneViewModel> viewModel;
    KQCanvasCore::LayoutItems selected;

    IconDragDocument(bool stroked, bool onion);
    ~IconDragDocument();
    IconDragDocument(const IconDragDocument&) = delete;
    IconDragDocument& operator=(const IconDragDocument&) = delete;
};

} // namespace OrvaneBench
