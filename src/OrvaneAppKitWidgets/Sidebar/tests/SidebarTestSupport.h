// A document and its variants sidebar for widget tests on the offscreen platform: the sample
// symbol "heart" on the manual main queue, its view model, the background compile over it, and a
// sidebar whose questions, refusals and copied names are recorded instead of shown.
#pragma once

#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneAppKitWidgets/Sidebar/VariantsSidebarController.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Pasteboard.h"

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

namespace OrvaneAppKitWidgets::SidebarTesting {

// Qt allows one application object per process, so the first call makes it and later calls return
// the same one. It is never deleted and thus outlives the widgets of each fixture.
inline QApplication& application()
{
    // The platform has to be set before the application is built. The last argument 0 keeps a
    // value already in the environment.
    static QApplication* instance = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // QApplication keeps referring to argc and argv for its whole life, so they are static.
        static int argc = 1;
        static char name[] = "OrvaneAppKitWidgetsSidebar_tests";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    return *instance;
}

struct SidebarFixture {
    QApplication& app = application();
    Testing::TestDocument document;
    std::shared_ptr<OrvaneCore::VariantModel> primary;
    std::shared_ptr<OrvaneViewModel> viewModel;
    std::shared_ptr<ViewModelEditor> editor;
    std::unique_ptr<VariantsSidebarController> sidebar;
    platform::HeadlessAlertPresenter alerts;
    platform::MemoryPasteboard pasteboard;
    int beeps = 0;

    SidebarFixture()
    {
        // The sample is put into the document before it is opened, so the view model starts with
        // its content.
        primary = OrvaneCore::SampleSymbol::populate(*document.controller, "heart");
        viewModel = document.open();
        editor = std::make_shared<ViewModelEditor>(viewModel);
    }

    ~SidebarFixture()
    {
        // The sidebar's hooks capture this fixture, so it goes first, while alerts and pasteboard
        // still exist. The store is closed once the sidebar no longer uses it.
        sidebar.reset();
        if (auto store = editor->compiledSymbolStore())
            store->close();
    }

    // Has to be called before list() and compileAndLand(), which use the sidebar without a check.
    VariantsSidebarController& makeSidebar()
    {
        sidebar = std::make_unique<VariantsSidebarController>(viewModel, editor);
        // The hooks are in place before the first events run.
        sidebar->alertPresenter = [this]() -> platform::AlertPresenter& { return alerts; };
        sidebar->generalPasteboard = [this]() -> platform::Pasteboard& { return pasteboard; };
        sidebar->beep = [this] { ++beeps; };
        sidebar->view()->resize(220, 900);
        sidebar->view()->show();
        settle();
        return *sidebar;
    }

    RenameCommittingCollectionView& list() { return *sidebar->collection(); }
    std::shared_ptr<CompiledSymbolStore> store() { return CompiledSymbolStore::of(editor); }

    void settle()
    {
        // Qt events can queue work and queued work can post events, hence several rounds. Work on
        // other threads is not waited for; pumpUntil() is for that.
        for (int round = 0; round < 3; ++round) {
            QApplication::processEvents();
            document.queue->runUntilIdle();
        }
    }

    // True once the condition holds; false after twenty seconds.
    bool pumpUntil(const std::function<bool()>& condition)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (true) {
            settle();
            // The condition is tested before the deadline, so it is tried at least once.
            if (condition())
                return true;
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Every alternate compiled now and every thumbnail landed.
    bool compileAndLand()
    {
        auto compiled = store();
        compiled->refresh();
        // Both are needed: the store can be idle while thumbnails are still being drawn.
        return pumpUntil([&] { return !compiled->isBusy() && !sidebar->isRenderingThumbnails(); });
    }

    std::shared_ptr<OrvaneCore::VariantModel> addSeparate(
        OrvaneViewModel::NewVariantKind kind = OrvaneViewModel::NewVariantKind::blank)
    {
        auto variant = viewModel->addVariant(kind, nullptr, false);
        // Lets the sidebar react to the new variant before the test goes on.
        settle();
        return variant;
    }
};

} // namespace OrvaneAppKitWidgets::SidebarTesting
