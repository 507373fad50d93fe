// The document window as the program makes it: shown with the document's name, warnings raised
// after it is on screen or pending from the read, and the sync dot of a linked asset catalog.
#include "ShellTestApplication.h"
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/Application/MainMenu.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Settings/OutputPreferences.h"
#include "OrvaneAppKitWidgets/DocumentWindow/OrvaneWindowController.h"
#include "OrvaneAppKitWidgets/Shell/DocumentWindowAdapter.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/CommandDispatcher.h"
#include "platform/ui/Menu.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace {

using namespace OrvaneAppKitWidgets;

// The fixture puts a manual queue in place of the program's main queue and gives documents a
// factory that makes real adapter windows. Work queued on the main queue therefore runs when the
// fixture drains it, not on its own. Each test makes a document with these services, asks it for
// its window, then reads the widgets through the window controller. A document made without the
// services does not get this factory.
class DocumentWindowAdapterTest : public ::testing::Test {
protected:
    DocumentWindowAdapterTest()
    {
        OrvaneShellTests::testApplication();
        // The queue member is already built here, since its initializer runs before the
        // constructor body. The queue it displaces is kept so that the destructor can put it back.
        previousQueue = platform::MainQueue::install(queue);
        services.windowFactory = [](OrvaneDocument& document) -> std::shared_ptr<DocumentWindow> {
            auto* editor = dynamic_cast<ViewModelEditor*>(&document.ensureViewModel());
            return std::make_shared<DocumentWindowAdapter>(document, editor->viewModel());
        };
    }

    ~DocumentWindowAdapterTest() override
    {
        // The order matters: leftover work runs first, then the windows still held are released,
        // both while the test's queue is installed. Restoring the earlier queue first would send
        // anything queued by that release to the wrong queue.
        queue->runUntilIdle();
        DocumentWindowAdapter::releasePendingWindows();
        platform::MainQueue::install(previousQueue);
    }

    static OrvaneWindowController* windowOf(OrvaneDocument& document)
    {
        // Casting a null window gives null, so a document with no window and one with another kind
        // of window both answer null. The raw pointer keeps nothing alive; a test that needs the
        // controller after closing must hold the shared pointer instead.
        auto* adapter = dynamic_cast<DocumentWindowAdapter*>(document.window());
        return adapter ? adapter->controller().get() : nullptr;
    }

    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    std::shared_ptr<platform::MainQueue> previousQueue;
    OrvaneDocument::Services services;
};

TEST_F(DocumentWindowAdapterTest, TheDocumentsWindowShowsItsCanvasAndLaterWarnings)
{
    OrvaneDocument document(services);
    document.populateIfEmpty();
    document.makeWindowControllers();
    auto* window = windowOf(document);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->window()->isVisible());
    EXPECT_TRUE(window->window()->windowTitle().startsWith(QString::fromStdString(document.displayName())));
    // The panel does not exist until there is a warning to show, so its absence is a null pointer
    // and not a hidden widget.
    EXPECT_FALSE(window->warningsPanel());
    EXPECT_FALSE(window->scopeBar()->syncDot()->isVisible()) << "not linked to an asset catalog";
    document.raiseWarnings({{"Unreadable image", "The image data could not be decoded."}});
    ASSERT_TRUE(window->warningsPanel());
    EXPECT_TRUE(window->warningsPanel()->isVisible());
    EXPECT_EQ(window->warningsPanel()->warnings().size(), 1U);

    // Linking an asset catalog leaves the document with changes to sync.
    OrvaneTestSupport::TemporaryDirectory folder;
    // Only the path is given; the test creates no catalog in the folder.
    document.linkAssetCatalog(folder / "Assets.xcassets");
    EXPECT_TRUE(window->scopeBar()->syncDot()->isVisible());
    document.close();
}

// The Undo and Redo items as the Edit menu shows them.
struct AdapterEditMenu {
    std::string undo;
    bool undoEnabled;
    std::string redo;
    bool redoEnabled;
    bool operator==(const AdapterEditMenu&) const = default;
    // Lets a failed comparison print both states readably: "Undo Resize" on and "Redo" off print
    // as "Undo Resize / Redo (off)".
    friend std::ostream& operator<<(std::ostream& out, const AdapterEditMenu& shown)
    {
        return out << shown.undo << (shown.undoEnabled ? "" : " (off)") << " / " << shown.redo
                   << (shown.redoEnabled ? "" : " (off)");
    }
};

TEST_F(DocumentWindowAdapterTest, TheEditMenuNamesTheStepsUndoAndRedoWouldTake)
{
    OrvaneDocument document(services);
    document.populateIfEmpty();
    document.makeWindowControllers();
    auto* adapter = dynamic_cast<DocumentWindowAdapter*>(document.window());
    ASSERT_TRUE(adapter);
    auto& undo = document.undoManager();
    // Each step below opens and closes its own group. No event passes between the steps, so
    // grouping by event could merge them into one undo.
    undo.setGroupsByEvent(false);
    // Drops whatever filling the document and making its window registered, so the first
    // expectation starts from an empty history.
    undo.removeAllActions();
    // A change that registers its reverse, as every edit does, so that undo makes a redo step.
    int value = 0;
    // A std::function because the registered closure calls it again. change(1) makes value 1 and
    // registers change(-1); undoing runs that, returns value to 0 and registers change(1) for
    // redo. The closures refer to these locals, so they may run only while the test's scope lasts.
    std::function<void(int)> change = [&](int by) {
        value += by;
        undo.registerUndo(&value, [&change, by] { change(-by); });
    };
    const auto step = [&](const std::string& name) {
        undo.beginUndoGrouping();
        change(1);
        undo.setActionName(name);
        undo.endUndoGrouping();
    };
    const auto edit = OrvaneAppKit::MainMenu::editMenu();
    platform::CommandDispatcher dispatcher;
    dispatcher.setFirstResponder(&adapter->firstResponder());
    const auto shown = [&] {
        // Titles and enabled states are refreshed by this update, so it must come before they are
        // read.
        dispatcher.update(*edit);
        // Undo and Redo are found by position, so the menu must keep them as its first two items.
        auto* undoItem = edit->items().at(0).get();
        auto* redoItem = edit->items().at(1).get();
        return AdapterEditMenu {
            undoItem->title(), undoItem->isEnabled(), redoItem->title(), redoItem->isEnabled()};
    };

    EXPECT_EQ(shown(), (AdapterEditMenu {"Undo", false, "Redo", false})) << "an empty history";
    step("Fill Colour");
    step("Resize");
    EXPECT_EQ(shown(), (AdapterEditMenu {"Undo Resize", true, "Redo", false}));
    undo.undo();
    EXPECT_EQ(shown(), (AdapterEditMenu {"Undo Fill Colour", true, "Redo Resize", true}));
    undo.undo();
    EXPECT_EQ(shown(), (AdapterEditMenu {"Undo", false, "Redo Fill Colour", true}));
    // Fill Colour is applied again while Resize still waits to be redone. The unnamed step then
    // discards Resize and lies on top of Fill Colour, so the title is plain "Undo" yet enabled.
    undo.redo();
    step("");
    EXPECT_EQ(shown(), (AdapterEditMenu {"Undo", true, "Redo", false}))
        << "an unnamed step, and redo cleared";

    // With no window to answer them, the items leave the last document's names behind.
    step("Move");
    EXPECT_EQ(shown().undo, "Undo Move");
    dispatcher.setFirstResponder(nullptr);
    EXPECT_EQ(shown(), (AdapterEditMenu {"Undo", false, "Redo", false}));
    document.close();
}

TEST_F(DocumentWindowAdapterTest, LoadWarningsWaitUntilTheWindowIsOnScreen)
{
    OrvaneDocument source;
    OrvaneCore::SampleSymbol::populate(*source.modelController(), "star");
    auto package = source.packageForSaving();
    auto json
        = nlohmann::json::parse(platform::stringView(*package.child("data.json")->regularFileContents()));
    // An extra object kind, even with an empty list, is enough for the read to report one warning.
    json["objects"]["GadgetModel"] = nlohmann::json::array();
    package.setChild("data.json", platform::FileWrapper::regularFile(platform::dataFromString(json.dump())));

    OrvaneDocument document(services);
    document.readFromPackage(package);
    // Checked before any window exists; making the window must then move this warning to the panel
    // and leave none pending.
    ASSERT_EQ(document.pendingLoadWarnings().size(), 1U);
    document.makeWindowControllers();
    auto* window = windowOf(document);
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->warningsPanel());
    EXPECT_TRUE(window->window()->isVisible());
    EXPECT_TRUE(window->warningsPanel()->isVisible());
    EXPECT_TRUE(document.pendingLoadWarnings().empty());
    ASSERT_EQ(window->warningsPanel()->warnings().size(), 1U);
    EXPECT_EQ(window->warningsPanel()->warnings()[0].title, "Some document data couldn\u2019t be read");
    source.close();
    document.close();
}

// The window controller outlives its document by a turn of the event loop, as its window may be
// handling the event that closed the document (a Ctrl+Q). What it refreshes meanwhile, on an output
// setting changed or anything else its window hears, asks the document that is gone nothing.
TEST_F(DocumentWindowAdapterTest, AWindowWhoseDocumentIsGoneAsksItNothing)
{
    OrvaneTestSupport::TemporaryDirectory folder;
    std::shared_ptr<OrvaneWindowController> controller;
    {
        auto document = std::make_unique<OrvaneDocument>(services);
        document->populateIfEmpty();
        document->makeWindowControllers();
        document->linkAssetCatalog(folder / "Assets.xcassets");
        auto* adapter = dynamic_cast<DocumentWindowAdapter*>(document->window());
        ASSERT_TRUE(adapter);
        // This shared pointer keeps the controller alive after the block ends and the document is
        // destroyed.
        controller = adapter->controller();
        EXPECT_FALSE(controller->scopeBar()->syncDot()->isHidden()) << "linked, with changes to sync";
        document->close();
    }
    platform::NotificationCenter::defaultCenter().post(std::string(OutputPreferences::didChange));
    controller->refreshSyncStatusDot();
    // isHidden tells whether the dot itself was hidden. isVisible would also be false merely
    // because the closed window is off screen.
    EXPECT_TRUE(controller->scopeBar()->syncDot()->isHidden());
}

} // namespace
