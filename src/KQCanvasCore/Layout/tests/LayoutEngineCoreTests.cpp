/*
 * Checks the engine's change reporting, the caches that depend on it and the bounds it derives
 * from its items. A batch collects flags and an origin from the calls in its body, and the
 * outermost one posts them as a single context when it closes. Finished edits travel on a separate
 * signal that batches do not hold back. Cached child order and the spatial index rely on changes
 * being reported, so a silent edit to an item leaves them stale until the next report.
 */
#include "LayoutTestSupport.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace KQCanvasCore {
namespace {

using namespace LayoutTestSupport;

// Two origins that differ from each other; the batch tests depend only on that difference.
const LayoutChangeOrigin onion {"orvane.onionMaintenance"};
const LayoutChangeOrigin other {"other"};

TEST(LayoutEngineCore, FreshEngine)
{
    Fixture f;
    ASSERT_EQ(f.engine.layers().size(), 1u);
    EXPECT_EQ(f.engine.defaultLayer()->name(), "Default");
    EXPECT_TRUE(f.engine.defaultLayer()->isVisible());
    EXPECT_FALSE(f.engine.defaultLayer()->isLocked());
    EXPECT_EQ(f.engine.canvasBounds(), rect(0, 0, 800, 600));
    EXPECT_TRUE(f.engine.items().empty());
    // With no items there are no bounds at all, rather than an empty rectangle at the origin.
    EXPECT_FALSE(f.engine.contentBounds());
    EXPECT_FALSE(f.engine.selectionBounds());
    EXPECT_TRUE(f.engine.children(UUID::random()).empty());
    EXPECT_TRUE(f.engine.children(f.layerID()).empty());
    EXPECT_TRUE(f.recorder->posted.empty());
}

TEST(LayoutEngineCore, BatchReportsOnceAfterTheBody)
{
    Fixture f;
    f.engine.performBatchUpdates(std::nullopt, [&] {
        f.engine.add({makeItem(rect(0, 0, 10, 10), f.layerID())});
        // Deselecting with nothing selected still counts as a selection change, which makes it a
        // handy trigger in these tests.
        f.engine.selection().deselectAll();
        EXPECT_TRUE(f.recorder->posted.empty());
    });
    ASSERT_EQ(f.recorder->posted.size(), 1u);
    EXPECT_EQ(f.recorder->posted[0], flags({&LayoutContext::itemsAdded, &LayoutContext::selectionChanged}));
    EXPECT_EQ(f.recorder->events, (std::vector<std::string> {"change"}));
}

TEST(LayoutEngineCore, BatchOrigins)
{
    struct Case {
        const char* name;
        std::optional<LayoutChangeOrigin> outer;
        std::vector<std::optional<LayoutChangeOrigin>> inner;
        std::vector<std::optional<LayoutChangeOrigin>> reported;
        std::optional<LayoutChangeOrigin> expected;
    };
    // An origin on the outer batch decides. Otherwise the inner batches must agree: onion twice
    // gives onion, while onion with other, or onion with none, gives none. If no batch names one,
    // the first origin reported with a change is taken, here other before onion.
    const std::vector<Case> cases {
        {"outer origin wins over inner", onion, {other}, {std::nullopt}, onion},
        {"different inner origins", std::nullopt, {onion, other}, {std::nullopt, std::nullopt}, std::nullopt},
        {"same inner origins", std::nullopt, {onion, onion}, {std::nullopt, std::nullopt}, onion},
        {"reported origins only", std::nullopt, {std::nullopt, std::nullopt}, {other, onion}, other},
        {"inner origin and plain change", std::nullopt, {onion, std::nullopt}, {std::nullopt, std::nullopt},
            std::nullopt},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.engine.performBatchUpdates(c.outer, [&] {
            for (std::size_t i = 0; i < c.inner.size(); ++i) {
                f.engine.performBatchUpdates(c.inner[i], [&] {
                    LayoutContext context = flags({&LayoutContext::itemsAdded});
                    context.origin = i < c.reported.size() ? c.reported[i] : std::nullopt;
                    f.engine.notifyChange(context);
                });
                // Closing an inner batch posts nothing; its flags wait for the outermost one.
                EXPECT_TRUE(f.recorder->posted.empty()) << c.name;
            }
        });
        ASSERT_EQ(f.recorder->posted.size(), 1u) << c.name;
        EXPECT_EQ(f.recorder->posted[0].origin, c.expected) << c.name;
    }
}

TEST(LayoutEngineCore, EmptyBatchPostsNothingButStillResolves)
{
    Fixture f;
    auto group = makeGroup(f.layerID());
    auto child = makeItem(rect(10, 10, 20, 20), group->id());
    f.engine.add({group, child});
    f.recorder->clear();
    f.engine.performBatchUpdates(std::nullopt, [&] {
        // Resolving is put off while a batch is open, so the group still has its empty bounds.
        // They are computed when the batch closes, and since no change flag was set, nothing is
        // posted.
        f.engine.resolveLayoutDependencies();
        EXPECT_EQ(group->localBounds(), rect(0, 0, 0, 0));
    });
    EXPECT_EQ(group->localBounds(), rect(10, 10, 20, 20));
    EXPECT_TRUE(f.recorder->posted.empty());
}

TEST(LayoutEngineCore, FinishedModifyingIsNeverDeferred)
{
    Fixture f;
    auto item = makeItem(rect(0, 0, 1, 1), f.layerID());
    f.engine.add({item});
    f.recorder->clear();
    const auto generation = f.engine.snapping().snapGeometryGeneration();
    f.engine.performBatchUpdates(std::nullopt, [&] {
        f.engine.itemsDidChange();
        // The finished edit goes out at once, ahead of the change already waiting in the batch.
        // That is why "finished" precedes "change" in the event list.
        f.engine.finishedModifying({item});
        ASSERT_EQ(f.recorder->finished.size(), 1u);
        EXPECT_EQ(f.recorder->finished[0], LayoutItems {item});
        EXPECT_TRUE(f.recorder->posted.empty());
    });
    EXPECT_EQ(f.recorder->events, (std::vector<std::string> {"finished", "change"}));
    EXPECT_EQ(f.recorder->posted[0], flags({&LayoutContext::itemsModified}));
    // The two calls in the batch advance the snap generation by one in total.
    EXPECT_EQ(f.engine.snapping().snapGeometryGeneration(), generation + 1);
}

// A finished edit is one report: each connection hears it once, in connection order, with its
// undo name when the gesture gave one.
TEST(LayoutEngineCore, AFinishedEditReachesEachConnectionOnceInOrder)
{
    Fixture f;
    auto item = makeItem(rect(0, 0, 1, 1), f.layerID());
    f.engine.add({item});
    std::vector<FinishedEdit> committed;
    // The fixture's recorder connected first, so it hears an edit before this committer does.
    auto committer = f.engine.didFinishEdit().connect([&](const FinishedEdit& edit) {
        committed.push_back(edit);
        f.recorder->events.push_back("committed");
    });
    f.recorder->clear();
    f.engine.finish({{item}, "Move"});
    f.engine.finishedModifying({item});
    EXPECT_EQ(committed, (std::vector<FinishedEdit> {{{item}, "Move"}, {{item}, std::nullopt}}))
        << "the plain report leaves the name to the committer";
    EXPECT_EQ(
        f.recorder->events, (std::vector<std::string> {"finished", "committed", "finished", "committed"}));
    EXPECT_EQ(f.recorder->edits, committed);
}

TEST(LayoutEngineCore, ExceptionInBatchBodyClosesTheBatch)
{
    Fixture f;
    // The exception passes through two open batches. Both must close on the way out, or the depth
    // would stay above 0 and later changes would be held back. The pending change is dropped, not
    // posted.
    EXPECT_THROW(f.engine.performBatchUpdates(onion,
                     [&] {
                         f.engine.performBatchUpdates(std::nullopt, [&] {
                             f.engine.selection().deselectAll();
                             throw std::runtime_error("body failed");
                         });
                     }),
        std::runtime_error);
    EXPECT_EQ(f.engine.batchDepth(), 0);
    EXPECT_TRUE(f.recorder->posted.empty());
    f.engine.performBatchUpdates(std::nullopt, [&] { f.engine.selection().deselectAll(); });
    ASSERT_EQ(f.recorder->posted.size(), 1u);
    EXPECT_EQ(f.recorder->posted[0], flags({&LayoutContext::selectionChanged})) << "nothing left over";
}

TEST(LayoutEngineCore, ObserverOfTheFinalNotificationStartsClean)
{
    Fixture f;
    bool reentered = false;
    f.recorder->onPost = [&](const LayoutContext&) {
        // The handler's own change is posted through the same recorder and calls the handler
        // again, so without this guard it would recurse without end.
        if (!reentered) {
            reentered = true;
            f.engine.selection().deselectAll();
        }
    };
    // Adding an empty list still produces a post. The batch state is already reset when observers
    // run, so the handler's change goes out on its own and carries only its own flag.
    f.engine.performBatchUpdates(onion, [&] { f.engine.add({}); });
    ASSERT_EQ(f.recorder->posted.size(), 2u);
    EXPECT_EQ(f.recorder->posted[1], flags({&LayoutContext::selectionChanged}));
}

TEST(LayoutEngineCore, CanvasBoundsAndGenerationWrap)
{
    Fixture f;
    // These are the bounds the engine starts with. Setting an equal rectangle is no change: no
    // post and no new generation.
    f.engine.setCanvasBounds(rect(0, 0, 800, 600));
    EXPECT_TRUE(f.recorder->posted.empty());
    EXPECT_EQ(f.engine.snapping().snapGeometryGeneration(), 0);
    f.engine.snapping().setSnapGeometryGeneration(std::numeric_limits<std::int64_t>::max());
    f.engine.setCanvasBounds(rect(0, 0, 100, 100));
    // The counter wraps from the largest value to the smallest. Signed overflow is undefined in
    // C++, so the increment cannot be a plain addition on the signed type.
    EXPECT_EQ(f.engine.snapping().snapGeometryGeneration(), std::numeric_limits<std::int64_t>::min());
    ASSERT_EQ(f.recorder->posted.size(), 1u);
    EXPECT_EQ(f.recorder->posted[0], flags({&LayoutContext::canvasBoundsChanged}));
}

TEST(LayoutEngineCore, ChildrenFollowZIndexAndCachesDropOnChanges)
{
    Fixture f;
    auto a = makeItem(rect(0, 0, 1, 1), f.layerID(), 2);
    auto b = makeItem(rect(0, 0, 1, 1), f.layerID(), 0);
    auto c = makeItem(rect(0, 0, 1, 1), f.layerID(), 1);
    f.engine.add({a, b, c});
    // The z-indices are 0 for b, 1 for c and 2 for a, which differs from the order of adding.
    EXPECT_EQ(f.engine.children(f.layerID()), (LayoutItems {b, c, a}));
    b->setZIndex(5);
    EXPECT_EQ(f.engine.children(f.layerID()), (LayoutItems {b, c, a})) << "cached until reported";
    // Reporting the change drops the cached order; with b now at 5 the children are c (1), a (2),
    // b (5).
    f.engine.itemsDidChange();
    EXPECT_EQ(f.engine.children(f.layerID()), (LayoutItems {c, a, b}));

    // The query builds the spatial index on demand. A selection change keeps it, while a change to
    // a layer property discards it.
    f.engine.itemIDsIntersecting(rect(0, 0, 1, 1));
    EXPECT_TRUE(f.engine.hasSpatialIndex());
    f.engine.selection().deselectAll();
    EXPECT_TRUE(f.engine.hasSpatialIndex());
    f.engine.defaultLayer()->setOpacity(0.5);
    EXPECT_FALSE(f.engine.hasSpatialIndex());
    EXPECT_EQ(f.recorder->posted.back(), flags({&LayoutContext::layerPropertiesChanged}));
}

TEST(LayoutEngineCore, LayerCallbackOutlivingTheEngineIsSilent)
{
    std::function<void()> callback;
    {
        BaseLayoutEngine engine;
        // Copies the callback so that it outlives the engine. Calling it afterwards must do
        // nothing, which means it cannot rely on the engine still existing.
        callback = engine.defaultLayer()->onPropertiesChanged();
    }
    callback();
}

TEST(LayoutEngineCore, ContentAndSelectionBounds)
{
    Fixture f;
    auto a = makeItem(rect(0, 0, 10, 10), f.layerID());
    auto b = makeItem(rect(20, 30, 10, 10), f.layerID());
    b->setHidden(true);
    f.engine.add({a, b});
    // Hidden items count towards the content: b reaches to 20 + 10 = 30 and 30 + 10 = 40, which
    // sets the far corner.
    EXPECT_EQ(f.engine.contentBounds(), rect(0, 0, 30, 40));
    f.engine.selection().select(LayoutItems {a}, false);
    EXPECT_EQ(f.engine.selectionBounds(), rect(0, 0, 10, 10));
}

} // namespace
} // namespace KQCanvasCore
