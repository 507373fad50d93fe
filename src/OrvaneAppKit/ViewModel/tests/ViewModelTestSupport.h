// A document for view model tests: a model controller with an undo manager, optionally holding the
// sample symbol, and a view model made on it with fixed preferences.
#pragma once

#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"

#include <memory>
#include <string>
#include <vector>

namespace OrvaneAppKit::Testing {

struct TestDocument {
    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previousQueue = platform::MainQueue::install(queue);
    std::unique_ptr<platform::UndoManager> undo
        = std::make_unique<platform::UndoManager>(platform::UndoManager::GroupsByEvent::No);
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create(undo.get());

    ~TestDocument() { platform::MainQueue::install(previousQueue); }

    std::shared_ptr<OrvaneViewModel> open(CanvasPreferenceValues preferences = {})
    {
        OrvaneViewModel::Services services;
        services.preferences = std::make_shared<FixedCanvasPreferences>(preferences);
        return OrvaneViewModel::make(controller, services);
    }
};

// The names of the view model's announcements, in the order they were made; its model-change
// signal is recorded as modelDidChange.
class PostedNames {
public:
    static constexpr const char* modelDidChange = "modelDidChange";

    explicit PostedNames(const OrvaneViewModel* viewModel)
    {
        const void* sender = viewModel;
        m_tokens.push_back(viewModel->modelDidChange().connect([this] { names.push_back(modelDidChange); }));
        for (const auto* name :
            {&OrvaneViewModel::structureDidChange(), &OrvaneViewModel::activeVariantDidChange(),
                &OrvaneViewModel::activeLayerDidChange(), &CanvasPresentation::presentationDidChange(),
                &ToolState::currentToolDidChange(), &ToolState::toolDefaultsDidChange(),
                &OrvaneViewModel::canvasSelectionDidChange(), &OrvaneViewModel::warningsRaised()}) {
            m_tokens.push_back(platform::NotificationCenter::defaultCenter().addObserver(
                *name, sender, [this](const platform::Notification& note) { names.push_back(note.name); }));
        }
    }
    std::vector<std::string> names;

    std::vector<std::string> without(const std::string& name) const
    {
        std::vector<std::string> rest;
        for (const auto& each : names) {
            if (each != name)
                rest.push_back(each);
        }
        return rest;
    }

private:
    std::vector<platform::Cancellable> m_tokens;
};

} // namespace OrvaneAppKit::Testing
