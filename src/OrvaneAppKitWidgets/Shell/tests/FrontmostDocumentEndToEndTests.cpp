/*
 * Runs the editor and checks that the shared tracker names the view model of the document window
 * in front, and that the shared proxy reports whether a document is loaded. The single test opens
 * a second document, closes it, then closes the first, and compares the tracker after each step.
 * The tracker and the proxy are both reached through shared(), so the test reads the same state
 * the application changes.
 */
#include "EditorEndToEndFixture.h"

#include "OrvaneAppKit/Inspection/FrontmostDocumentTracker.h"
#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKitWidgets/DocumentWindow/ShellWindow.h"
#include "platform/ui/DocumentController.h"

namespace {

using OrvaneAppKit::FrontmostDocumentTracker;
using OrvaneAppKit::InspectorValue;
using OrvaneAppKit::SelectionProxy;

class EditorEndToEndFrontmostTest : public OrvaneShellTests::EditorEndToEndFixture { };

// The inspectors' proxy serves the document whose window is in front, the next one when that
// closes, and none once the last one has closed.
TEST_F(EditorEndToEndFrontmostTest, TheInspectorsFollowTheFrontDocumentWindow)
{
    auto application = start({});
    auto* first = application->frontmostWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(FrontmostDocumentTracker::shared().currentViewModel(), first->viewModel());
    auto& proxy = SelectionProxy::shared();
    proxy.refresh(SelectionProxy::allKeys());
    EXPECT_EQ(proxy.value(SelectionProxy::documentLoadedKey), InspectorValue(true));

    auto* second = application->newDocument();
    ASSERT_NE(second, nullptr);
    settle();
    auto* secondWindow = application->windowOf(*second);
    ASSERT_NE(secondWindow, nullptr);
    EXPECT_EQ(FrontmostDocumentTracker::shared().currentViewModel(), secondWindow->viewModel());

    // Taken before any document closes, so the later comparison needs no further look at the first
    // window.
    const auto firstViewModel = first->viewModel();
    application->documentController().closeDocument(*second);
    settle();
    EXPECT_EQ(FrontmostDocumentTracker::shared().currentViewModel(), firstViewModel);

    application->documentController().closeDocument(document(*application));
    settle();
    EXPECT_EQ(FrontmostDocumentTracker::shared().currentViewModel(), nullptr);
    // The same key read true at the start; the refresh comes first so that false answers for the
    // state after the last closing.
    proxy.refresh(SelectionProxy::allKeys());
    EXPECT_EQ(proxy.value(SelectionProxy::documentLoadedKey), InspectorValue(false));
}

} // namespace
