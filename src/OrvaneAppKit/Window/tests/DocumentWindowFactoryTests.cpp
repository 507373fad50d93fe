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
        services.windowFactory = documentWindowFactory();
        OrvaneDocument document(services);
        document.populateIfEmpty();
        document.makeWindowControllers();
        auto* window = dynamic_cast<OrvaneWindowController*>(document.window());
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->window()->isVisible());
        EXPECT_EQ(window->window()->windowTitle().toStdString(), document.displayName());
        EXPECT_FALSE(window->warningsPanel());
        EXPECT_FALSE(window->scopeBar()->syncDot()->isVisible()) << "not linked to an asset catalog";
        document.raiseWarnings({{"Unreadable image", "The image data could not be decoded."}});
        ASSERT_TRUE(window->warningsPanel());
        EXPECT_TRUE(window->warningsPanel()->isVisible());
        EXPECT_EQ(window->warningsPanel()->warnings().size(), 1U);
        document.close();
        queue->runUntilIdle();
    }
    platform::MainQueue::install(previous);
}

} // namespace
