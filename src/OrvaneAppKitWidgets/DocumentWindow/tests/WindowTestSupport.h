// A document window for widget tests: the application object, a document holding the sample
// symbol, its view model on the editor's engine and the window controller made for it.
#pragma once

#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneAppKitWidgets/Controls/WindowPalettes.h"
#include "OrvaneAppKitWidgets/DocumentWindow/OrvaneWindowController.h"

#include <QApplication>
#include <cstdlib>
#include <memory>

namespace OrvaneAppKitWidgets::Testing {

// The window suites build on the view model's test support, named here as their own.
using namespace OrvaneAppKit::Testing;

inline QApplication& application()
{
    static QApplication* instance = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "OrvaneAppKitWidgetsDocumentWindow_tests";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *instance;
}

struct WindowFixture {
    QApplication& app = application();
    std::shared_ptr<WindowPalettes> previousPalettes
        = WindowPalettes::install(std::make_shared<WindowPalettes>());
    TestDocument document;
    std::shared_ptr<OrvaneCore::VariantModel> variant;
    std::shared_ptr<OrvaneViewModel> viewModel;
    std::shared_ptr<OrvaneWindowController> controller;

    explicit WindowFixture(
        OrvaneWindowController::Options options = {}, std::shared_ptr<ToolContextFactory> factory = nullptr)
    {
        variant = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
        OrvaneViewModel::Services services;
        services.engine = std::make_shared<OrvaneLayoutEngine>();
        services.contextFactory = std::move(factory);
        services.preferences = std::make_shared<FixedCanvasPreferences>(CanvasPreferenceValues {});
        viewModel = OrvaneViewModel::make(document.controller, services);
        controller = OrvaneWindowController::make(viewModel, std::move(options));
    }

    ~WindowFixture()
    {
        controller.reset();
        WindowPalettes::install(previousPalettes);
    }

    void settle()
    {
        for (int round = 0; round < 3; ++round) {
            QApplication::processEvents();
            document.queue->runUntilIdle();
        }
    }
};

} // namespace OrvaneAppKitWidgets::Testing
