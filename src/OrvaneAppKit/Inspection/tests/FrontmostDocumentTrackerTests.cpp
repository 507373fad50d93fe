/*
 * Checks how the tracker follows main-window changes, window closes and the end of a view model,
 * by comparing currentViewModel() with a count of didChange notifications. Each test starts with
 * two open documents, a fresh tracker and a count of zero. Tests that call setCurrentViewModel()
 * first clear the count before the step they measure.
 */
#include "OrvaneAppKit/Inspection/tests/SelectionProxyTestSupport.h"
#include "platform/foundation/NotificationCenter.h"

namespace OrvaneAppKit::Testing {
namespace {

class FrontmostDocumentTrackerTest : public ::testing::Test {
protected:
    TestDocument first;
    TestDocument second;
    std::shared_ptr<OrvaneViewModel> a = first.open();
    std::shared_ptr<OrvaneViewModel> b = second.open();
    FrontmostDocumentTracker tracker;
    int posts = 0;
    // Declared last so that tracker and posts exist when the observer is made and are destroyed
    // after it; the handler writes to posts through this.
    platform::Cancellable observation = platform::NotificationCenter::defaultCenter().addObserver(
        FrontmostDocumentTracker::didChange, &tracker, [this](const platform::Notification&) { ++posts; });
};

TEST_F(FrontmostDocumentTrackerTest, PostsOnlyWhenTheFrontmostDocumentChangesIdentity)
{
    tracker.windowDidBecomeMain(a);
    EXPECT_EQ(tracker.currentViewModel(), a);
    EXPECT_EQ(posts, 1);

    tracker.windowDidBecomeMain(a);
    tracker.windowDidBecomeMain(nullptr); // an inspector or palette became main
    EXPECT_EQ(tracker.currentViewModel(), a);
    EXPECT_EQ(posts, 1);

    tracker.windowDidBecomeMain(b);
    EXPECT_EQ(tracker.currentViewModel(), b);
    EXPECT_EQ(posts, 2);
}

TEST_F(FrontmostDocumentTrackerTest, ClosingTheCurrentDocumentTakesTheNextDocumentWindowInOrder)
{
    tracker.setCurrentViewModel(a);
    posts = 0;

    tracker.windowWillClose(*b, {a, b}); // a background document
    EXPECT_EQ(tracker.currentViewModel(), a);
    EXPECT_EQ(posts, 0);

    // The closing document is still in the list, so the tracker has to pass over a to arrive at b.
    tracker.windowWillClose(*a, {a, b});
    EXPECT_EQ(tracker.currentViewModel(), b);
    EXPECT_EQ(posts, 1);

    tracker.windowWillClose(*b, {b});
    EXPECT_EQ(tracker.currentViewModel(), nullptr);
    EXPECT_EQ(posts, 2);
}

TEST_F(FrontmostDocumentTrackerTest, ADocumentThatGoesAwayLeavesNoneWithoutANotification)
{
    tracker.setCurrentViewModel(a);
    posts = 0;
    // The tracker must not keep the view model alive: once the test's reference is gone it reads
    // null, though windowWillClose() was not called.
    a.reset();
    EXPECT_EQ(tracker.currentViewModel(), nullptr);
    EXPECT_EQ(posts, 0);
}

} // namespace
} // namespace OrvaneAppKit::Testing
