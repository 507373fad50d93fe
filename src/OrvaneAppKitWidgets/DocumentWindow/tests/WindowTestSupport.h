// A document window for widget tests: the application object, a document holding the sample
// symbol, its view model on the editor's engine and the window controller made for it; on request
// with the document's editor as the window's compile host, as an opened document's window has.
#pragma once

#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneAppKitWidgets/Controls/WindowPalettes.h"
#include "OrvaneAppKitWidgets/DocumentWindow/OrvaneWindowController.h"

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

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
    // The compile host, when the window has one.
    std::shared_ptr<ViewModelEditor> editor;
    std::shared_ptr<OrvaneWindowController> controller;

    // Asks for the document's editor as the window's compile host.
    struct Compiling { };

    explicit WindowFixture(
        OrvaneWindowController::Options options = {}, std::shared_ptr<ToolContextFactory> factory = nullptr)
    {
        makeViewModel(std::move(factory));
        controller = OrvaneWindowController::make(viewModel, std::move(options));
    }

    explicit WindowFixture(Compiling)
    {
        makeViewModel(nullptr);
        editor = std::make_shared<ViewModelEditor>(viewModel);
        OrvaneWindowController::Options options;
        options.compileHost = editor;
        controller = OrvaneWindowController::make(viewModel, std::move(options));
    }

    ~WindowFixture()
    {
        controller.reset();
        if (auto store = editor ? editor->compiledSymbolStore() : nullptr)
            store->close();
        WindowPalettes::install(previousPalettes);
    }

    void settle()
    {
        for (int round = 0; round < 3; ++round) {
            QApplication::processEvents();
            document.queue->runUntilIdle();
        }
    }

    // Lets the compile's delay run out, then settles until the condition holds; false after twenty
    // seconds.
    bool compileUntil(const std::function<bool()>& condition)
    {
        document.queue->advance(CompiledSymbolStore::debounceSeconds);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (true) {
            settle();
            if (condition())
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    void makeViewModel(std::shared_ptr<ToolContextFactory> factory)
    {
        variant = OrvaneCore::SampleSymbol::populate(*document.controller, "sample");
        OrvaneViewModel::Services services;
        services.engine = std::make_shared<OrvaneLayoutEngine>();
        services.contextFactory = std::move(factory);
        services.preferences = std::make_shared<FixedCanvasPreferences>(CanvasPreferenceValues {});
        viewModel = OrvaneViewModel::make(document.controller, services);
    }
};

} // namespace OrvaneAppKitWidgets::Testing
