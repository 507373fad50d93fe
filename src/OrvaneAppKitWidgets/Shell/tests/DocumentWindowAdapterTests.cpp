// The document window as the program makes it: shown with the document's name, warnings raised
// after it is on screen or pending from the read, and the sync dot of a linked asset catalog.
#include "ShellTestApplication.h"
#include "support/TemporaryDirectory.h"

#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKitWidgets/DocumentWindow/OrvaneWindowController.h"
#include "OrvaneAppKitWidgets/Shell/DocumentWindowAdapter.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ManualMainQueue.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace OrvaneAppKitWidgets;

class DocumentWindowAdapterTest : public ::testing::Test {
protected:
    DocumentWindowAdapterTest()
    {
        OrvaneShellTests::testApplication();
        previousQueue = platform::MainQueue::install(queue);
        services.windowFactory = [](OrvaneDocument& document) -> std::shared_ptr<DocumentWindow> {
            auto* editor = dynamic_cast<ViewModelEditor*>(&document.ensureViewModel());
            return std::make_shared<DocumentWindowAdapter>(document, editor->viewModel());
        };
    }

    ~DocumentWindowAdapterTest() override
    {
        queue->runUntilIdle();
        DocumentWindowAdapter::releasePendingWindows();
        platform::MainQueue::install(previousQueue);
    }

    static OrvaneWindowController* windowOf(OrvaneDocument& document)
    {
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
    EXPECT_FALSE(window->warningsPanel());
    EXPECT_FALSE(window->scopeBar()->syncDot()->isVisible()) << "not linked to an asset catalog";
    document.raiseWarnings({{"Unreadable image", "The image data could not be decoded."}});
    ASSERT_TRUE(window->warningsPanel());
    EXPECT_TRUE(window->warningsPanel()->isVisible());
    EXPECT_EQ(window->warningsPanel()->warnings().size(), 1U);

    // Linking an asset catalog leaves the document with changes to sync.
    OrvaneTestSupport::TemporaryDirectory folder;
    document.linkAssetCatalog(folder / "Assets.xcassets");
    EXPECT_TRUE(window->scopeBar()->syncDot()->isVisible());
    document.close();
}

TEST_F(DocumentWindowAdapterTest, LoadWarningsWaitUntilTheWindowIsOnScreen)
{
    OrvaneDocument source;
    OrvaneCore::SampleSymbol::populate(*source.modelController(), "star");
    auto package = source.packageForSaving();
    auto json
        = nlohmann::json::parse(platform::stringView(*package.child("data.json")->regularFileContents()));
    json["objects"]["GadgetModel"] = nlohmann::json::array();
    package.setChild("data.json", platform::FileWrapper::regularFile(platform::dataFromString(json.dump())));

    OrvaneDocument document(services);
    document.readFromPackage(package);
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

} // namespace
