/*
 * Checks when the store refreshes, which results it accepts and when masters are written. An edit
 * to the host's model starts a debounce on the manual queue. When that runs out, a pass raises the
 * generation, compiles on background threads and hands its results back through the queue, where
 * each updated alternate is announced. Most tests call makeStore to record those announcements and
 * settle to drive one pass to its end. The last test uses no store and lets two threads race on a
 * single symbol.
 */
#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneAppKit/CompileStore/tests/ManualQueueFixture.h"
#include "OrvaneAppKit/CompileStore/tests/TestCompileHost.h"
#include "OrvaneAppKit/Settings/OutputPreferences.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <thread>

using namespace OrvaneAppKit;
using OrvaneAppKitTests::TestCompileHost;

namespace {

class CompiledSymbolStoreTest : public OrvaneAppKitTests::ManualQueueFixture {
protected:
    // The sample is in place before a store is made, so the first pass already has shapes to
    // compile.
    CompiledSymbolStoreTest() { OrvaneCore::SampleSymbol::populate(*host->model, "star"); }

    // The host's store, with its announcements recorded from here on.
    std::shared_ptr<CompiledSymbolStore> makeStore()
    {
        // The store is already busy when it is returned, so the recorders connect too late to see
        // that first flip.
        auto store = CompiledSymbolStore::of(host);
        observer = store->didChange().connect([this](const KQFile::ModelID& id) { announced.push_back(id); });
        // The handler captures a plain pointer. A shared one, held by a handler connected to the
        // store itself, could keep the store alive for good.
        const CompiledSymbolStore* heard = store.get();
        busyObserver = store->refreshStateDidChange().connect(
            [this, heard] { busyStates.push_back(heard->isBusy()); });
        return store;
    }

    // Lets the debounce run out and waits for the pass it starts to end.
    void settle(const std::shared_ptr<CompiledSymbolStore>& store)
    {
        // The clock has to move first. A pending refresh counts as busy, so the wait below covers
        // both the debounce and the pass. A failed assertion here leaves only this helper, and the
        // calling test carries on.
        queue->advance(CompiledSymbolStore::debounceSeconds);
        ASSERT_TRUE(pumpUntil([&] { return !store->isBusy(); }));
    }

    std::shared_ptr<OrvaneCore::ShapeModel> anyShape() const { return host->model->shapes()->all().front(); }
    std::shared_ptr<OrvaneCore::AlternateModel> firstAlternate() const
    {
        return host->model->alternates()->all().front();
    }
    std::shared_ptr<OrvaneCore::AlternateModel> alternateOf(const std::string& suffix) const
    {
        // Gives null when no variant has the suffix; the callers use the result unchecked, so they
        // pass suffixes the document has.
        for (const auto& variant : host->model->variants()->all()) {
            if (variant->nameSuffix() == suffix)
                return variant->orderedAlternates().front();
        }
        return nullptr;
    }

    OutputPreferences::SuiteOverride suite {"compiled-symbol-store-test"};
    std::shared_ptr<TestCompileHost> host = std::make_shared<TestCompileHost>();
    std::vector<KQFile::ModelID> announced;
    std::vector<bool> busyStates;
    platform::Cancellable observer;
    platform::Cancellable busyObserver;
};

} // namespace

TEST_F(CompiledSymbolStoreTest, BurstOfEditsGivesOneRefreshAfterTheLastEdit)
{
    auto store = makeStore();
    settle(store);
    const auto before = store->generation();
    // The edits fall at 0, 0.1 and 0.2 s, and the loop ends at 0.3 s. A debounce that didn't
    // restart with each edit would have fired by the check at 0.4 s.
    for (int edit = 0; edit < 3; ++edit) {
        anyShape()->setName("edit " + std::to_string(edit));
        queue->advance(0.1);
    }
    // 0.2 s after the last edit: nothing has started.
    queue->advance(0.1);
    EXPECT_EQ(store->generation(), before);
    // The result is out of date from the edit on, not from the start of the next pass.
    EXPECT_FALSE(store->isUpToDate(firstAlternate()->id()));
    queue->advance(0.05);
    // The generation rises when the pass starts, before any result has arrived. Checking it again
    // at the end shows that the burst caused no second pass.
    EXPECT_EQ(store->generation(), before + 1);
    ASSERT_TRUE(pumpUntil([&] { return !store->isBusy(); }));
    EXPECT_TRUE(store->isUpToDate(firstAlternate()->id()));
    EXPECT_EQ(store->generation(), before + 1);
}

TEST_F(CompiledSymbolStoreTest, IgnoredDocumentKeysScheduleNothing)
{
    auto store = makeStore();
    settle(store);
    // These two keys don't affect the compiled result, so the store must stay idle. The symbol
    // name below does schedule a refresh, and the store is busy at once, before the debounce has
    // run out.
    host->model->document()->setPresentation(OrvaneCore::PresentationContext {});
    host->model->document()->setNeedsAssetCatalogSync(true);
    EXPECT_FALSE(store->isBusy());
    host->model->document()->setSymbolName("renamed");
    EXPECT_TRUE(store->isBusy());
}

TEST_F(CompiledSymbolStoreTest, ActiveAlternateCompilesFirstAndWritesItsMasters)
{
    host->addVariant(".fill", 1);
    const auto fillAlternate = alternateOf(".fill");
    host->active = fillAlternate;
    auto store = makeStore();
    settle(store);
    EXPECT_EQ(store->lastRefreshJobCount(), 2);
    // Both alternates are announced, including the one that compiled to nothing.
    ASSERT_EQ(announced.size(), 2u);
    const auto active = store->symbol(fillAlternate->id());
    ASSERT_TRUE(active);
    // The empty layer compiles to nothing, so it has no masters to write.
    EXPECT_FALSE(active->input());
    for (const auto& alternate : host->model->alternates()->all()) {
        if (alternate->id() == fillAlternate->id())
            continue;
        const auto other = store->symbol(alternate->id());
        ASSERT_TRUE(other);
        ASSERT_TRUE(other->input());
        // An alternate that isn't active keeps its master input but has nothing written until
        // somebody asks.
        EXPECT_FALSE(other->written());

        // Asking twice starts one write; the announcement names the alternate.
        announced.clear();
        store->requestWrite(alternate->id());
        store->requestWrite(alternate->id());
        EXPECT_TRUE(store->isBusy());
        ASSERT_TRUE(pumpUntil([&] { return !store->isBusy(); }));
        // A second write would have added the same ID again.
        EXPECT_EQ(announced, (std::vector<KQFile::ModelID> {alternate->id()}));
        ASSERT_TRUE(other->written());
        // All weights in three scales.
        EXPECT_EQ(other->written()->size(), 27u);
    }

    // Now the sample alternate is the edited one: it writes its masters in its own job.
    host->active = alternateOf("");
    // Calling refresh directly skips the debounce, so pumping is enough and the clock stays where
    // it is.
    store->refresh();
    ASSERT_TRUE(pumpUntil([&] { return !store->isBusy(); }));
    EXPECT_TRUE(store->symbol(host->active->id())->written());
}

TEST_F(CompiledSymbolStoreTest, StaleResultsNeverReplaceNewerOnes)
{
    auto store = makeStore();
    settle(store);
    const auto id = firstAlternate()->id();
    const auto settled = store->symbol(id);
    announced.clear();
    // A pass starts, then an edit cancels it before its results are handed over.
    store->refresh();
    // The edit cancels the running pass and leaves a new debounce pending. The clock isn't
    // advanced until settle, so no newer pass can hide a stale result.
    anyShape()->setName("newer");
    const auto stale = store->generation();
    queue->runUntilIdle();
    // The pause gives the worker threads time to finish, and the second run of the queue picks up
    // whatever they posted meanwhile.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    queue->runUntilIdle();
    EXPECT_TRUE(announced.empty());
    // This compares pointers: the very same symbol object must still be stored.
    EXPECT_EQ(store->symbol(id), settled);
    EXPECT_FALSE(store->isUpToDate(id));
    settle(store);
    EXPECT_GT(store->generation(), stale);
    // One announcement in all, from the new pass; the cancelled one added none.
    EXPECT_EQ(announced, (std::vector<KQFile::ModelID> {id}));
    EXPECT_NE(store->symbol(id), settled);
    EXPECT_TRUE(store->isUpToDate(id));
}

TEST_F(CompiledSymbolStoreTest, LaterPassesShareTheShapesThatDidNotChange)
{
    auto store = makeStore();
    settle(store);
    const auto first = store->snapshotShapes().counts();
    EXPECT_GT(first.captured, 0);
    const auto shape = anyShape();
    // Moving the shape changes its geometry, so its earlier capture can't be used again.
    shape->setGeometry(shape->geometry().applying(platform::AffineTransform::translation(3, 0)));
    settle(store);
    // The counters are running totals over all passes, so both must have grown: one for the moved
    // shape, the other for those left alone.
    const auto second = store->snapshotShapes().counts();
    EXPECT_GT(second.captured, first.captured) << "the moved shape is captured again";
    EXPECT_GT(second.reused, first.reused) << "the others are shared";
}

TEST_F(CompiledSymbolStoreTest, BusyStateIsAnnouncedWhenItFlips)
{
    auto store = makeStore();
    EXPECT_TRUE(store->isBusy()) << "made with a refresh pending";
    settle(store);
    // Busy was already true when recording began, so the first entry is the flip back to idle.
    EXPECT_EQ(busyStates, (std::vector<bool> {false}));
    // A second request while one is pending flips nothing.
    store->scheduleRefresh();
    store->scheduleRefresh();
    settle(store);
    EXPECT_EQ(busyStates, (std::vector<bool> {false, true, false}));
}

TEST_F(CompiledSymbolStoreTest, ClosingStopsPendingAndRunningCompilesForGood)
{
    auto store = makeStore();
    // The debounce has run out, so close meets a running pass and not just a pending one.
    queue->advance(CompiledSymbolStore::debounceSeconds);
    EXPECT_TRUE(store->isBusy());
    store->close();
    EXPECT_FALSE(store->isBusy());
    // Compiles that were already running may still finish during this pause. Their results must be
    // neither stored nor announced.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    queue->runUntilIdle();
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(store->resultCount(), 0u);
    anyShape()->setName("after close");
    store->scheduleRefresh();
    // A closed store accepts no new work: neither the edit nor the explicit request makes it busy
    // again.
    EXPECT_FALSE(store->isBusy());
    queue->advance(1);
    EXPECT_EQ(store->resultCount(), 0u);
}

TEST_F(CompiledSymbolStoreTest, RemovedAlternatesLeaveAndEmptyDocumentsEndIdle)
{
    auto store = makeStore();
    settle(store);
    EXPECT_EQ(store->resultCount(), 1u);
    for (const auto& alternate : host->model->alternates()->all())
        host->model->alternates()->deleteObject(alternate);
    // A pass without jobs has no last result to end it, yet it has to drop the old entry and
    // return to idle.
    settle(store);
    EXPECT_EQ(store->resultCount(), 0u);
    EXPECT_EQ(store->lastRefreshJobCount(), 0);
    EXPECT_FALSE(store->isBusy());
}

TEST_F(CompiledSymbolStoreTest, MasterSetPreferenceChoosesTheMastersWritten)
{
    // Set before the store is made, so the first pass already uses the small set.
    OutputPreferences::setMasterSet(OrvaneCore::SFMasterSet::threeSmallWeights);
    auto store = makeStore();
    settle(store);
    auto symbol = store->symbol(firstAlternate()->id());
    ASSERT_TRUE(symbol);
    // Job 0 wrote them already: the only alternate is the first.
    ASSERT_TRUE(symbol->written());
    EXPECT_EQ(symbol->written()->size(), 3u);

    // A change of the preference recompiles.
    OutputPreferences::setMasterSet(OrvaneCore::SFMasterSet::allWeights);
    // No document edit took place; the change of preference alone has scheduled the refresh.
    EXPECT_TRUE(store->isBusy());
    settle(store);
    // Nine weights in three scales replace the three masters written before.
    EXPECT_EQ(store->symbol(firstAlternate()->id())->written()->size(), 27u);
}

TEST(CompiledSymbolTest, ConcurrentFirstWritesAllGetTheFirstStoredList)
{
    std::atomic<int> writes {0};
    OrvaneCore::SFSymbolExporter::MasterInput input;
    CompiledSymbol symbol(KQFile::ModelID::random(OrvaneCore::AlternateModel::modelType()), nullptr, {}, {},
        false, input, [&](const OrvaneCore::SFSymbolExporter::MasterInput&) {
            // The list's length is the number of the call that made it, so lists from two
            // different calls have lengths 1 and 2 and can be told apart.
            const int call = ++writes;
            // The pause keeps the first write open long enough for the other thread to arrive
            // before anything is stored.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            CompiledSymbol::Masters masters(static_cast<std::size_t>(call));
            return masters;
        });
    std::optional<CompiledSymbol::Masters> first;
    std::optional<CompiledSymbol::Masters> second;
    std::thread a([&] { first = symbol.writeIfNeeded(); });
    std::thread b([&] { second = symbol.writeIfNeeded(); });
    // Each thread fills its own optional without a lock, so both must be joined before the results
    // are read.
    a.join();
    b.join();
    ASSERT_TRUE(first && second);
    // Two writes may have run, but both callers must get the list that was stored first. The test
    // therefore compares lengths and doesn't limit the number of calls.
    EXPECT_EQ(first->size(), second->size());
    EXPECT_EQ(symbol.written()->size(), first->size());

    CompiledSymbol empty(KQFile::ModelID::random(OrvaneCore::AlternateModel::modelType()), nullptr, {}, {},
        false, std::nullopt, [](const auto&) { return CompiledSymbol::Masters {}; });
    // Without master input there is nothing to write, so the result is empty even though a writer
    // was given.
    EXPECT_FALSE(empty.writeIfNeeded());
}
