// A document for view model tests: a model controller with an undo manager, optionally holding the
// sample symbol, and a view model made on it with fixed preferences.
#pragma once

#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/foundation/Cancellable.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"
#include "platform/foundation/Signal.h"
#include "platform/foundation/UndoManager.h"

#include <memory>
#include <string>
#include <vector>

namespace OrvaneAppKit::Testing {

// Members are built in declaration order and the code relies on it: the manual queue exists before
// it is installed, and it is installed before the undo manager and the controller are made. Moving
// a member changes which queue is current while the later ones are built.
struct TestDocument {
    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    // Keeps what `install` hands back, so that the destructor can put it in place again.
    std::shared_ptr<platform::MainQueue> previousQueue = platform::MainQueue::install(queue);
    std::unique_ptr<platform::UndoManager> undo
        = std::make_unique<platform::UndoManager>(platform::UndoManager::GroupsByEvent::No);
    // The controller gets a plain pointer to the undo manager. Because `undo` is declared first,
    // it is destroyed after this reference to the controller is dropped.
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller
        = OrvaneCore::OrvaneModelController::create(undo.get());

    // Runs before the members are destroyed, so the earlier queue is current again while the
    // controller and the undo manager go. Two documents alive at once must end in the reverse
    // order of their making, or the wrong queue is put back.
    ~TestDocument() { platform::MainQueue::install(previousQueue); }

    // Each call makes another view model on the same controller. Services other than the
    // preferences keep their defaults.
    std::shared_ptr<OrvaneViewModel> open(CanvasPreferenceValues preferences = {})
    {
        OrvaneViewModel::Services services;
        services.preferences = std::make_shared<FixedCanvasPreferences>(preferences);
        return OrvaneViewModel::make(controller, services);
    }
};

// The view model's announcements in the order they were made, each recorded by its signal's name.
class PostedNames {
public:
    static constexpr const char* modelDidChange = "modelDidChange";
    static constexpr const char* structureDidChange = "structureDidChange";
    static constexpr const char* activeVariantDidChange = "activeVariantDidChange";
    static constexpr const char* activeLayerDidChange = "activeLayerDidChange";
    static constexpr const char* presentationDidChange = "presentationDidChange";
    static constexpr const char* currentToolDidChange = "currentToolDidChange";
    static constexpr const char* toolDefaultsDidChange = "toolDefaultsDidChange";
    static constexpr const char* canvasSelectionDidChange = "canvasSelectionDidChange";
    static constexpr const char* warningsRaised = "warningsRaised";

    // Recording starts here, so announcements made earlier are missing from `names`. The callbacks
    // hold `this`, so the recorder has to stay at one address while it is connected.
    explicit PostedNames(const OrvaneViewModel* viewModel)
    {
        const auto record = [this](platform::Signal<>& signal, const char* name) {
            m_tokens.push_back(signal.connect([this, name] { names.emplace_back(name); }));
        };
        record(viewModel->modelDidChange(), modelDidChange);
        record(viewModel->structureDidChange(), structureDidChange);
        record(viewModel->activeVariantDidChange(), activeVariantDidChange);
        record(viewModel->activeLayerDidChange(), activeLayerDidChange);
        record(viewModel->presentation().presentationDidChange(), presentationDidChange);
        record(viewModel->tools().currentToolDidChange(), currentToolDidChange);
        record(viewModel->tools().toolDefaultsDidChange(), toolDefaultsDidChange);
        record(viewModel->canvasSelectionDidChange(), canvasSelectionDidChange);
        // This signal carries a list, so the `record` helper, which takes signals without
        // arguments, doesn't fit. One announcement adds one name, however many warnings it holds.
        m_tokens.push_back(viewModel->warningsRaised().connect(
            [this](const std::vector<OrvaneWarning>&) { names.emplace_back(warningsRaised); }));
    }
    std::vector<std::string> names;

    // Drops every occurrence and keeps the order of the rest: a, b, a without a gives b. `names`
    // itself is left as it was.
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
