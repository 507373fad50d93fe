// The document the editor's drag is measured on: 1,000 icons (or another count) on a grid 40 wide,
// 11 units apart, each a path filled at every weight, with a stroke (0.5 at Regular, 0.25 and 1 at
// the other weights, so that every ghost shows a stroke of its own) or none; the onion skin on or
// off; every shape selected, in a view model over a manual main queue. The icons are five repeated, or
// 1,000 distinct ones of the vendored public sets (bench/make-onion-drag-document.py picks the same).
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"
#include "platform/foundation/UndoManager.h"

#include <memory>
#include <string>
#include <vector>

namespace OrvaneBench {

enum class DragIcons { repeated, distinct };

// The first 1,000 icon files below tests/fixtures/icons and tests/fixtures/icon-sources (the held-out
// sets left out) in path order whose path data differ, as paths relative to tests/fixtures/icons.
std::vector<std::string> distinctIconNames(std::size_t count = 1000);

struct IconDragDocument {
    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previousQueue = platform::MainQueue::install(queue);
    std::unique_ptr<platform::UndoManager> undo
        = std::make_unique<platform::UndoManager>(platform::UndoManager::GroupsByEvent::No);
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create(undo.get());
    std::shared_ptr<OrvaneAppKit::OrvaneViewModel> viewModel;
    KQCanvasCore::LayoutItems selected;

    IconDragDocument(bool stroked, bool onion, DragIcons icons = DragIcons::repeated, int count = 1000);
    ~IconDragDocument();
    IconDragDocument(const IconDragDocument&) = delete;
    IconDragDocument& operator=(const IconDragDocument&) = delete;
};

} // namespace OrvaneBench
