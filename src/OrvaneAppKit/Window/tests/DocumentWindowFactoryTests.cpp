/*
 * Checks that a document given the window factory opens a visible window and that its warnings
 * reach the window's panel, both when raised later and when found during loading. Each test
 * installs a main queue it runs by hand and puts the previous one back at the end. The inner block
 * destroys the documents while the manual queue is still installed.
 */
#include "OrvaneAppKit/Window/DocumentWindowFactory.h"
#include "OrvaneAppKit/Window/tests/WindowTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace OrvaneAppKit;

TEST(DocumentWindowFactory, TheDocumentsWindowShowsItsCanvasAndLaterWarnings)
{
    Testing::application();
    auto queue = std::make_shared<platform::ManualMainQueue>();
    auto previous = platform::MainQueue::install(queue);
    {
        OrvaneDocument::Services services;
        // The document gets its window through this service when makeWindowControllers is called.
        services.windowFactory = documentWindowFactory();
        OrvaneDocument document(services);
        document.populateIfEmpty();
        document.makeWindowControllers();
        auto* window = dynamic_cast<OrvaneWindowController*>(document.window());
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->window()->isVisible());
        EXPECT_EQ(window->window()->windowTitle().toStdString(), document.displayName());
        // The panel does not exist until there is a warning to show.
        EXPECT_FALSE(window->warningsPanel());
        EXPECT_FALSE(window->scopeBar()->syncDot()->isVisible()) << "not linked to an asset catalog";
        document.raiseWarnings({{"Unreadable image", "The image data could not be decoded."}});
        ASSERT_TRUE(window->warningsPanel());
        EXPECT_TRUE(window->warningsPanel()->isVisible());
        EXPECT_EQ(window->warningsPanel()->warnings().size(), 1U);
        document.close();
        // Runs what closing has queued while the document still exists.
        queue->runUntilIdle();
    }
    platform::MainQueue::install(previous);
}

} // namespace

#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/foundation/JSONSerialization.h"

#include <nlohmann/json.hpp>

namespace {

TEST(DocumentWindowFactory, LoadWarningsWaitUntilTheWindowIsOnScreen)
{
    Testing::application();
    auto queue = std::make_shared<platform::ManualMainQueue>();
    auto previous = platform::MainQueue::install(queue);
    {
        OrvaneDocument source;
        // Saving a populated sample gives a complete package, so the entry added below is the one
        // thing that differs from a normal document.
        OrvaneCore::SampleSymbol::populate(*source.modelController(), "star");
        auto package = source.packageForSaving();
        auto json
            = nlohmann::json::parse(platform::stringView(*package.child("data.json")->regularFileContents()));
        // An object type added by hand, even with no objects in it, is enough to produce one load
        // warning.
        json["objects"]["GadgetModel"] = nlohmann::json::array();
        package.setChild(
            "data.json", platform::FileWrapper::regularFile(platform::dataFromString(json.dump())));

        OrvaneDocument::Services services;
        services.windowFactory = documentWindowFactory();
        OrvaneDocument document(services);
        document.readFromPackage(package);
        // Reading happens before there is a window, so the warning has to wait in the document;
        // making the window moves it to the panel and empties the pending list.
        ASSERT_EQ(document.pendingLoadWarnings().size(), 1U);
        document.makeWindowControllers();
        auto* window = dynamic_cast<OrvaneWindowController*>(document.window());
        ASSERT_TRUE(window);
        ASSERT_TRUE(window->warningsPanel());
        EXPECT_TRUE(window->window()->isVisible());
        EXPECT_TRUE(window->warningsPanel()->isVisible());
        EXPECT_TRUE(document.pendingLoadWarnings().empty());
        ASSERT_EQ(window->warningsPanel()->warnings().size(), 1U);
        // The title has a typographic apostrophe, so a plain one would not compare equal.
        EXPECT_EQ(window->warningsPanel()->warnings()[0].title, "Some document data couldn\u2019t be read");
        source.close();
        document.close();
        queue->runUntilIdle();
    }
    platform::MainQueue::install(previous);
}

} // namespace
