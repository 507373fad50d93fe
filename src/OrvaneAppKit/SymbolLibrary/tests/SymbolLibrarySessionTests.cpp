/*
 * Drives a SymbolLibrarySession through its public calls with time and provider replies under the
 * test's control. Delayed work moves on when the manual queue is advanced, and a page arrives when
 * the held runner finishes its call, so a test can look at the state between request and reply.
 * The session's callbacks write into one event list, which lets tests check the order of
 * notifications as well as the resulting state.
 */
#include "OrvaneAppKit/SymbolLibrary/SymbolLibrarySession.h"
#include "OrvaneAppKit/SymbolLibrary/tests/SymbolLibraryTestSupport.h"
#include "platform/foundation/ManualMainQueue.h"

#include <gtest/gtest.h>

namespace OrvaneAppKit {
namespace {

using namespace KQIconSourceContract;

// Numbers the icons from zero after the prefix, so pageOf("arrows", 2, ...) holds arrows0 and
// arrows1 and an entry's identifier tells which page it came from.
IconPage pageOf(const std::string& prefix, int count, std::optional<std::string> cursor,
    std::optional<std::int64_t> total = std::nullopt)
{
    IconPage page;
    for (int index = 0; index < count; ++index)
        page.icons.push_back({{prefix + std::to_string(index)}, prefix, std::nullopt});
    if (cursor)
        page.nextCursor = IconPageCursor {*cursor};
    page.approximateTotal = total;
    return page;
}

class SymbolLibrarySessionTest : public ::testing::Test {
protected:
    std::shared_ptr<platform::ManualMainQueue> queue = std::make_shared<platform::ManualMainQueue>();
    // Members are initialised in the order declared, so the manual queue is in place before the
    // session is built; the destructor puts the previous one back for later tests.
    std::shared_ptr<platform::MainQueue> previousQueue = platform::MainQueue::install(queue);
    std::shared_ptr<testing::HeldRunner> runner = std::make_shared<testing::HeldRunner>();
    std::shared_ptr<testing::ScriptedProvider> provider = std::make_shared<testing::ScriptedProvider>();
    // The tests below pin these numbers down: a 0.25 second typing delay, pages of 120 icons, and
    // prefetching within the last 30 entries.
    SymbolLibrarySession session {0.25, 120, 30, runner};
    std::vector<std::string> events;

    SymbolLibrarySessionTest()
    {
        session.onReplace = [this] { events.push_back("replace"); };
        session.onAppend = [this](std::pair<std::size_t, std::size_t> range) {
            events.push_back("append " + std::to_string(range.first) + ".." + std::to_string(range.second));
        };
        session.onStatusChange = [this] { events.push_back("status"); };
    }
    ~SymbolLibrarySessionTest() override { platform::MainQueue::install(previousQueue); }

    std::vector<std::string> entryIDs() const
    {
        std::vector<std::string> ids;
        for (const auto& entry : session.state().entries)
            ids.push_back(entry.id.rawValue);
        return ids;
    }
};

// The five texts come 0.2 seconds apart, less than the 0.25 second delay, so each one restarts the
// wait. When "arrow" is set again 0.2 seconds have already passed; 0.049 more makes 0.249 and
// nothing is asked, and another 0.002 makes 0.251 and one call goes out. Had the repeated text
// restarted the wait, that call would not be there yet.
TEST_F(SymbolLibrarySessionTest, TypingIsDebouncedForRemoteSourcesOnlyAndRepeatedTextChangesNothing)
{
    session.setProvider(provider, IconSourceLatency::remote, {});
    runner->finishAll();
    const std::size_t afterFirstPage = runner->calls.size();
    for (const char* text : {"a", "ar", "arr", "arro", "arrow"}) {
        session.setSearchText(text);
        queue->advance(0.2);
    }
    EXPECT_EQ(runner->calls.size(), afterFirstPage);
    session.setSearchText("arrow"); // the same text leaves the pending reload alone
    queue->advance(0.049);
    EXPECT_EQ(runner->calls.size(), afterFirstPage);
    queue->advance(0.002);
    ASSERT_EQ(runner->calls.size(), afterFirstPage + 1);
    runner->finishAll();
    // The provider records a query when its held call is run, hence the finishAll before this
    // count: one query for the first page and one for all the typing.
    ASSERT_EQ(provider->queries.size(), 2u);
    EXPECT_EQ(provider->queries.back().text, "arrow");

    session.setProvider(provider, IconSourceLatency::instantLocal, {});
    // Counted after the provider is set, so that its own first page is not mistaken for a search.
    const std::size_t local = runner->calls.size();
    session.setSearchText("b");
    session.setSearchText("be");
    // The queue was not advanced, so both calls were made directly from setSearchText.
    EXPECT_EQ(runner->calls.size(), local + 2);
}

TEST_F(SymbolLibrarySessionTest, AnEmptyGridInvitesASearchOnlyFromARemoteSourceAskedForNothing)
{
    const std::string invite = "Search, or pick a set from the sidebar.";
    const std::string none = "No icons found.";
    session.setProvider(provider, IconSourceLatency::remote, {});
    runner->finishAll();
    EXPECT_EQ(session.emptyGridMessage(true), invite);
    EXPECT_EQ(session.emptyGridMessage(false), none) << "a source that cannot search";
    session.setCategory(IconCategoryID {"arrows"});
    runner->finishAll();
    EXPECT_EQ(session.emptyGridMessage(true), none) << "a set was picked";
    session.setCategory(std::nullopt);
    // Neither the queue nor the runner moves before the check, so the message has to follow the
    // typed text itself, not a query that has been answered.
    session.setSearchText("zzz");
    EXPECT_EQ(session.emptyGridMessage(true), none) << "a search was typed";

    session.setProvider(provider, IconSourceLatency::instantLocal, {});
    runner->finishAll();
    EXPECT_EQ(session.emptyGridMessage(true), none) << "a local source lists everything at once";
}

// Looks at makeQuery directly and finishes no call, so the queries are built from the session's
// current choices and need no page to have arrived. Unset text and styles must be absent rather
// than empty, while the page size comes from the fixture's 120.
TEST_F(SymbolLibrarySessionTest, QueriesLeaveOutEmptyTextAndStylesAndCarryTheRest)
{
    session.setProvider(provider, IconSourceLatency::instantLocal, {});
    session.setCategory(IconCategoryID {"arrows"});
    auto query = session.makeQuery(std::nullopt);
    EXPECT_FALSE(query.text);
    EXPECT_FALSE(query.styleSelections);
    EXPECT_EQ(query.categoryID, IconCategoryID {"arrows"});
    EXPECT_EQ(query.pageSize, 120);

    session.setStyleSelections({{"weight", "bold"}});
    session.setSearchText("go");
    query = session.makeQuery(IconPageCursor {"p2"});
    EXPECT_EQ(query.text, "go");
    EXPECT_EQ(query.cursor, IconPageCursor {"p2"});
    ASSERT_TRUE(query.styleSelections);
    EXPECT_EQ(query.styleSelections->at("weight"), "bold");
}

TEST_F(SymbolLibrarySessionTest, AFirstPageThatArrivesAfterTheQueryChangedIsDropped)
{
    // Names the icons after the category asked for, so a stale page would show up as all0 and
    // all1.
    provider->pages = [](const IconQuery& query) {
        return pageOf(query.categoryID ? query.categoryID->rawValue : "all", 2, std::nullopt);
    };
    session.setProvider(provider, IconSourceLatency::instantLocal, {});
    session.setCategory(IconCategoryID {"arrows"});
    ASSERT_EQ(runner->calls.size(), 2u);
    EXPECT_TRUE(runner->calls[0].token.isCancelled());
    // The held runner delivers this page although its call was cancelled, so it is the session
    // that has to reject it and go on waiting for the second call.
    runner->finish(0);
    EXPECT_TRUE(session.state().entries.empty());
    EXPECT_TRUE(session.state().isLoadingFirstPage);
    runner->finish(1);
    EXPECT_EQ(entryIDs(), (std::vector<std::string> {"arrows0", "arrows1"}));
    EXPECT_FALSE(session.state().isLoadingFirstPage);
    // Choosing the category already chosen starts no further call.
    session.setCategory(IconCategoryID {"arrows"});
    EXPECT_EQ(runner->calls.size(), 2u);
}

TEST_F(SymbolLibrarySessionTest, PagesAppendAndFailuresKeepWhatWasShown)
{
    // Calls are counted as they run: 1 is the first page, 2 the failed following page, 3 its
    // retry, and 4 the failed reload. The last reload is left held and never gets a number.
    int call = 0;
    provider->pages = [&](const IconQuery& query) -> IconPage {
        ++call;
        if (call == 2 || call == 4)
            throw IconSourceFailure(IconSourceError::network("offline"));
        if (!query.cursor)
            return pageOf("a", 3, "p2", 9);
        return pageOf(query.cursor->rawValue, 2, std::nullopt);
    };
    session.setProvider(provider, IconSourceLatency::instantLocal, {});
    runner->finishAll();
    EXPECT_EQ(session.state().approximateTotal, 9);
    events.clear();

    // A failed following page: no message, the cursor kept, the same page asked again.
    session.loadNextPage();
    runner->finishAll();
    // One status change as loading starts and one as it ends in failure; no append, since no
    // entries came.
    EXPECT_EQ(events, (std::vector<std::string> {"status", "status"}));
    EXPECT_FALSE(session.state().errorMessage);
    EXPECT_FALSE(session.state().isLoadingNextPage);
    EXPECT_EQ(session.state().nextCursor, IconPageCursor {"p2"});
    events.clear();
    session.loadNextPage();
    runner->finishAll();
    EXPECT_EQ(provider->queries.back().cursor, IconPageCursor {"p2"});
    // The range is half open: three entries were there and two came, so the new ones have indices
    // 3 and 4.
    EXPECT_EQ(events, (std::vector<std::string> {"status", "append 3..5", "status"}));
    EXPECT_EQ(session.state().entries.size(), 5u);
    EXPECT_EQ(session.state().approximateTotal, 9); // a page without a total keeps it
    EXPECT_FALSE(session.state().nextCursor);

    // After the last page nothing is asked and nobody is told.
    events.clear();
    session.loadNextPage();
    EXPECT_TRUE(events.empty());

    // A failed first page keeps the entries and says why; the next reload clears the message.
    session.reload();
    runner->finishAll();
    EXPECT_EQ(session.state().entries.size(), 5u);
    ASSERT_TRUE(session.state().errorMessage);
    EXPECT_NE(session.state().errorMessage->find("offline"), std::string::npos);
    // This call is not finished, so the checks below show that the message goes when the reload
    // starts, not when a page arrives.
    session.reload();
    EXPECT_FALSE(session.state().errorMessage);
    EXPECT_TRUE(session.state().isLoadingFirstPage);
}

TEST_F(SymbolLibrarySessionTest, NoSourceEmptiesTheGridAndTheFirstPageAlwaysSetsTheTotal)
{
    provider->pages = [](const IconQuery&) { return pageOf("a", 150, "p2", 400); };
    session.setProvider(provider, IconSourceLatency::instantLocal, {});
    runner->finishAll();
    // With 150 entries and a margin of 30, prefetching begins at index 150 - 30 = 120.
    EXPECT_FALSE(session.shouldPrefetch(119));
    EXPECT_TRUE(session.shouldPrefetch(120));

    provider->pages = [](const IconQuery&) { return pageOf("b", 1, std::nullopt); };
    session.reload();
    EXPECT_FALSE(session.shouldPrefetch(149)); // loading the first page
    runner->finishAll();
    // The new first page has no total, so the earlier 400 must go; a following page without one
    // would have kept it.
    EXPECT_FALSE(session.state().approximateTotal);

    events.clear();
    session.setProvider(nullptr, IconSourceLatency::instantLocal, {});
    // Removing the source is told as a single replacement, with no status change, and no call has
    // to finish first.
    EXPECT_EQ(events, (std::vector<std::string> {"replace"}));
    EXPECT_EQ(session.state(), SymbolLibrarySession::GridState {});
}

} // namespace
} // namespace OrvaneAppKit
