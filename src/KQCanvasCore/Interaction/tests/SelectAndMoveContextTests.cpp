#include "InteractionTestSupport.h"

#include "KQCanvasCore/Interaction/SelectAndMoveContext.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace KQCanvasCore {
namespace {

using namespace InteractionTestSupport;

// An engine with two items and a context driven by a clock the test sets.
struct MoveFixture : Fixture {
    std::shared_ptr<TestItem> a = addItem(engine, rect(0, 0, 10, 10));
    std::shared_ptr<TestItem> b = addItem(engine, rect(100, 0, 10, 10));
    double now = 0;

    std::unique_ptr<SelectAndMoveContext> press(
        const LayoutItemRef& item, Point at, EventModifiers modifiers = none)
    {
        auto context = std::make_unique<SelectAndMoveContext>(item);
        context->setClock([this] { return now; });
        context->mouseDown(at, modifiers, 1, engine);
        return context;
    }
};

TEST(SelectAndMove, PressSelectsOrKeepsTheSelection)
{
    MoveFixture f;
    f.press(f.a, {5, 5})->mouseUp({5, 5}, none, f.engine);
    EXPECT_EQ(f.engine.selection().selectedItems(), (LayoutItems {f.a}));
    f.engine.selection().select(LayoutItems {f.a, f.b}, false);
    f.press(f.a, {5, 5});
    EXPECT_EQ(f.engine.selection().selectedItems().size(), 2u)
        << "a press on a selected item keeps the selection";
    f.press(nullptr, {50, 50}, EventModifiers::shift);
    EXPECT_EQ(f.engine.selection().selectedItems().size(), 2u);
    f.press(nullptr, {50, 50});
    EXPECT_TRUE(f.engine.selection().selectedItems().empty());
}

TEST(SelectAndMove, ShiftClickToggles)
{
    MoveFixture f;
    f.engine.selection().select(LayoutItems {f.a}, false);
    f.press(f.b, {105, 5}, EventModifiers::shift)->mouseUp({105, 5}, none, f.engine);
    EXPECT_EQ(f.engine.selection().selectedItems(), (LayoutItems {f.a, f.b}));
    f.press(f.a, {5, 5}, EventModifiers::shift)->mouseUp({5, 5}, none, f.engine);
    EXPECT_EQ(f.engine.selection().selectedItems(), (LayoutItems {f.b}));
}

TEST(SelectAndMove, DragStartsAfterFourScreenPointsOrAQuarterSecond)
{
    struct Case {
        const char* name;
        double viewScale;
        Point to;
        double elapsed;
        bool moves;
    } cases[] {
        {"3.9 points is still a click", 1, {3.9, 0}, 0.1, false},
        {"4 points start the drag", 1, {4, 0}, 0.1, true},
        {"at scale 2, 2 canvas points", 2, {2, 0}, 0.1, true},
        {"at scale 2, 1.9 canvas points do not", 2, {1.9, 0}, 0.1, false},
        {"after 0.25 s any drag starts", 1, {0.5, 0}, 0.25, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveFixture f;
        f.engine.snapping().setSnappingEnabled(false);
        f.engine.setViewScale(c.viewScale);
        auto context = f.press(f.a, {5, 5});
        f.now = c.elapsed;
        context->mouseDragged(Point {5, 5} + c.to, none, f.engine);
        EXPECT_EQ(f.a->frame().origin, c.moves ? c.to : Point {});
    }
}

TEST(SelectAndMove, ShiftConstrainsToTheLongerAxisAndReappliesOnFlagsChange)
{
    MoveFixture f;
    f.engine.snapping().setSnappingEnabled(false);
    auto context = f.press(f.a, {0, 0});
    context->mouseDragged({10, 10}, EventModifiers::shift, f.engine);
    EXPECT_EQ(f.a->frame().origin, (Point {10, 0})) << "a tie is horizontal";
    context->mouseDragged({3, -7}, EventModifiers::shift, f.engine);
    EXPECT_EQ(f.a->frame().origin, (Point {0, -7}));
    context->flagsChanged(none, f.engine);
    EXPECT_EQ(f.a->frame().origin, (Point {3, -7}));
    context->mouseUp({3, -7}, none, f.engine);
    EXPECT_EQ(f.engine.lastRecordedTransform(), RecordedTransform::translate({3, -7}, false));
    EXPECT_EQ(f.recorder->finished.back(), (LayoutItems {f.a}));
    EXPECT_FALSE(f.engine.snapping().snapSession());
}

TEST(SelectAndMove, SnapsToTargetsUnlessControlIsHeld)
{
    MoveFixture f;
    auto context = f.press(f.a, {5, 5});
    // Moved by 87, a's right edge lies 3 points short of b's left edge.
    context->mouseDragged({92, 5}, none, f.engine);
    EXPECT_EQ(f.a->frame().origin, (Point {90, 0})) << "a's right edge snaps onto b's left edge";
    EXPECT_FALSE(context->lastSnapResult().indicators.empty());
    EXPECT_TRUE(context->toolFeedback(f.engine));
    context->mouseDragged({92, 5}, EventModifiers::control, f.engine);
    EXPECT_EQ(f.a->frame().origin, (Point {87, 0}));
    EXPECT_EQ(context->lastSnapResult(), SnapResult::none());
    EXPECT_FALSE(context->toolFeedback(f.engine));
}

// Readied before the drag, the move gathers its snap targets then, and its first step gathers
// none; with object snapping off, or a grid that overrides it, it gathers nothing ahead.
TEST(SelectAndMove, ReadiedAheadTheFirstStepGathersNoTargets)
{
    struct CountingTargets : SnapTargetProvider {
        std::vector<SnapFeature> snapTargets(const BaseLayoutEngine&) override
        {
            ++asked;
            return {};
        }
        int asked = 0;
    };
    struct Case {
        const char* name;
        bool snapping;
        std::optional<GridSnap::OverridePolicy> grid;
        int gatheredAhead;
    };
    const Case cases[] {
        {"snapping", true, std::nullopt, 1},
        {"a grid objects may beat", true, GridSnap::OverridePolicy::objectSnapsMayBeat, 1},
        {"a grid that overrides objects", true, GridSnap::OverridePolicy::hardQuantize, 0},
        {"snapping off", false, std::nullopt, 0},
    };
    for (const Case& each : cases) {
        MoveFixture f;
        auto counting = std::make_shared<CountingTargets>();
        f.engine.snapping().registerSnapTargetProvider(counting);
        f.engine.snapping().setSnappingEnabled(each.snapping);
        if (each.grid) {
            f.engine.snapping().setSnapsToGrid(true);
            f.engine.snapping().setGrid(GridSnap(40, {0, 0}, *each.grid));
        }
        auto context = f.press(f.a, {5, 5});
        context->readyForDrag(f.engine);
        EXPECT_EQ(counting->asked, each.gatheredAhead) << each.name;
        context->mouseDragged({92, 5}, none, f.engine);
        EXPECT_EQ(counting->asked, each.gatheredAhead) << each.name << ": the step gathers nothing new";
        if (each.snapping && !each.grid) {
            EXPECT_EQ(f.a->frame().origin, (Point {90, 0})) << each.name << ": it snaps as before";
        }
        // Once the drag is under way there is nothing left to ready.
        context->readyForDrag(f.engine);
        EXPECT_EQ(counting->asked, each.gatheredAhead) << each.name;
    }
}

TEST(SelectAndMove, GridPolicyDecidesAgainstObjectSnaps)
{
    for (const auto policy :
        {GridSnap::OverridePolicy::hardQuantize, GridSnap::OverridePolicy::objectSnapsMayBeat}) {
        MoveFixture f;
        f.engine.snapping().setSnapsToGrid(true);
        f.engine.snapping().setGrid(GridSnap(40, {0, 0}, policy));
        auto context = f.press(f.a, {5, 5});
        context->mouseDragged({92, 5}, none, f.engine);
        // The grid puts a's left edge on 80; the object snap puts its right edge on b's left edge.
        const bool hard = policy == GridSnap::OverridePolicy::hardQuantize;
        EXPECT_EQ(f.a->frame().origin.x, hard ? 80 : 90);
        EXPECT_EQ(context->lastSnapResult().indicators.empty(), hard);
    }
}

TEST(SelectAndMove, RefusedCommitRevertsTheWholeGesture)
{
    MoveFixture f;
    f.engine.snapping().setSnappingEnabled(false);
    f.engine.selection().select(LayoutItems {f.a, f.b}, false);
    f.b->acceptsCommit = false;
    const EngineState before = capture(f.engine);
    auto context = f.press(f.a, {0, 0});
    context->mouseDragged({30, 0}, none, f.engine);
    EXPECT_EQ(f.b->frame().origin, (Point {130, 0}));
    context->mouseUp({30, 0}, none, f.engine);
    EXPECT_EQ(capture(f.engine), before);
    EXPECT_TRUE(f.recorder->finished.empty());
    EXPECT_FALSE(f.engine.lastRecordedTransform());
}

TEST(SelectAndMove, OptionDragMovesDuplicatesAndCancelRemovesThem)
{
    MoveFixture f;
    auto duplicator = std::make_shared<CopyingDuplicator>();
    f.engine.setItemDuplicator(duplicator);
    f.engine.snapping().setSnappingEnabled(false);
    f.engine.selection().select(LayoutItems {f.a}, false);
    const EngineState before = capture(f.engine);
    auto context = f.press(f.a, {0, 0}, EventModifiers::option);
    context->mouseDragged({30, 0}, none, f.engine);
    ASSERT_EQ(context->duplicatedItems().size(), 1u);
    EXPECT_EQ(context->duplicatedItems()[0]->frame().origin, (Point {30, 0}));
    EXPECT_EQ(f.a->frame().origin, (Point {0, 0}));
    context->cancel(f.engine);
    EXPECT_EQ(capture(f.engine), before);
}

TEST(SelectAndMove, OptionDragRecordsACopyingMove)
{
    MoveFixture f;
    auto duplicator = std::make_shared<CopyingDuplicator>();
    f.engine.setItemDuplicator(duplicator);
    f.engine.snapping().setSnappingEnabled(false);
    auto context = f.press(f.a, {0, 0}, EventModifiers::option);
    context->mouseDragged({30, 0}, none, f.engine);
    context->mouseUp({30, 0}, none, f.engine);
    EXPECT_EQ(f.engine.lastRecordedTransform(), RecordedTransform::translate({30, 0}, true));
    EXPECT_EQ(f.engine.itemsByID().size(), 3u);
}

TEST(SelectAndMove, RefusedCommitOfDuplicatesRemovesThem)
{
    MoveFixture f;
    auto duplicator = std::make_shared<CopyingDuplicator>();
    duplicator->copiesAcceptCommit = false;
    f.engine.setItemDuplicator(duplicator);
    f.engine.snapping().setSnappingEnabled(false);
    f.engine.selection().select(LayoutItems {f.a}, false);
    const EngineState before = capture(f.engine);
    auto context = f.press(f.a, {0, 0}, EventModifiers::option);
    context->mouseDragged({30, 0}, none, f.engine);
    context->mouseUp({30, 0}, none, f.engine);
    EXPECT_EQ(capture(f.engine), before) << "no provisional copies are left behind";
}

TEST(SelectAndMove, DragBackToTheStartRecordsNothing)
{
    MoveFixture f;
    f.engine.snapping().setSnappingEnabled(false);
    f.engine.setLastRecordedTransform(RecordedTransform::translate({1, 1}, false));
    auto context = f.press(f.a, {0, 0});
    context->mouseDragged({30, 0}, none, f.engine);
    context->mouseDragged({0, 0}, none, f.engine);
    context->mouseUp({0, 0}, none, f.engine);
    EXPECT_EQ(f.engine.lastRecordedTransform(), RecordedTransform::translate({1, 1}, false));
}

// A group added to the layer and scaled about its origin, for items whose moves go through a
// parent's scale.
std::shared_ptr<BaseContainerItem> addScaledGroup(Fixture& f, double scale)
{
    auto group = makeGroup(f.layerID());
    f.engine.add({group});
    Placement scaled = group->placement();
    scaled.scale = {scale, scale};
    group->setPlacement(scaled);
    return group;
}

TEST(SelectAndMove, ItemsInAScaledGroupFollowThePointer)
{
    Fixture f;
    f.engine.snapping().setSnappingEnabled(false);
    auto group = addScaledGroup(f, 2);
    auto child = std::make_shared<TestItem>(rect(0, 0, 10, 10), group->id());
    f.engine.add({child});
    SelectAndMoveContext context(LayoutItemRef {child});
    context.mouseDown({0, 0}, none, 1, f.engine);
    context.mouseDragged({20, 0}, none, f.engine);
    EXPECT_EQ(f.engine.canvasVisualBounds(*child).origin.x - 0, 20);
}

// Moved items of groups scaled apart, and of none, taken in turn: each follows the pointer on the
// canvas through its own parent's scale.
TEST(SelectAndMove, ItemsOfDifferentlyScaledParentsEachFollowThePointer)
{
    Fixture f;
    f.engine.snapping().setSnappingEnabled(false);
    LayoutItems moved;
    std::vector<std::shared_ptr<BaseContainerItem>> groups;
    for (const double scale : {2.0, 0.5})
        groups.push_back(addScaledGroup(f, scale));
    for (int index = 0; index < 6; ++index) {
        const platform::UUID parent = index % 3 == 2 ? f.layerID() : groups[index % 3]->id();
        auto item = std::make_shared<TestItem>(rect(index * 20.0, 0, 10, 10), parent);
        f.engine.add({item});
        moved.push_back(item);
    }
    f.engine.selection().select(moved, false);
    std::vector<Point> before;
    for (const LayoutItemRef& item : moved)
        before.push_back(f.engine.canvasVisualBounds(*item).origin);
    SelectAndMoveContext context(moved.front());
    const Point start = f.engine.canvasVisualBounds(*moved.front()).origin;
    context.mouseDown(start, none, 1, f.engine);
    context.mouseDragged(start + Point {20, 10}, none, f.engine);
    for (std::size_t index = 0; index < moved.size(); ++index) {
        SCOPED_TRACE(index);
        const Point shift = f.engine.canvasVisualBounds(*moved[index]).origin - before[index];
        EXPECT_NEAR(shift.x, 20, 1e-9);
        EXPECT_NEAR(shift.y, 10, 1e-9);
    }
}

// A drag of a few items among many keeps the engine's spatial index and moves them in it at every
// step, rather than having it rebuilt; it answers at their new places during the drag and after
// the drop, and at their old places for the items left where they were.
TEST(SelectAndMove, DragOfAFewItemsKeepsTheSpatialIndexUpToDate)
{
    MoveFixture f;
    f.engine.snapping().setSnappingEnabled(false);
    LayoutItems grid;
    for (int index = 0; index < 200; ++index)
        grid.push_back(addItem(f.engine, rect((index % 20) * 20.0, 50 + (index / 20) * 20.0, 10, 10)));
    LayoutItems moving {f.a, f.b};
    moving.insert(moving.end(), grid.begin(), grid.begin() + 38);
    f.engine.selection().select(moving, false);
    auto context = f.press(f.a, {5, 5});
    auto finds = [&](const Rect& area, const LayoutItemRef& item) {
        const auto ids = f.engine.itemIDsIntersecting(area);
        return std::find(ids.begin(), ids.end(), item->id()) != ids.end();
    };
    ASSERT_TRUE(finds(rect(0, 0, 10, 10), f.a));
    const LayoutItemRef& lastMoved = grid[37];
    const LayoutItemRef& staying = grid[38];
    for (const double x : {100.0, 600.0, 1000.0}) {
        SCOPED_TRACE(x);
        context->mouseDragged({5 + x, 5}, none, f.engine);
        EXPECT_TRUE(f.engine.hasSpatialIndex());
        EXPECT_EQ(f.a->frame().origin, (Point {x, 0}));
        EXPECT_TRUE(finds(rect(x, 0, 10, 10), f.a));
        EXPECT_FALSE(finds(rect(0, 0, 10, 10), f.a));
        EXPECT_TRUE(finds(rect(x + 340, 70, 10, 10), lastMoved));
        EXPECT_FALSE(finds(rect(340, 70, 10, 10), lastMoved));
        EXPECT_TRUE(finds(rect(360, 70, 10, 10), staying));
    }
    context->mouseUp({1005, 5}, none, f.engine);
    EXPECT_TRUE(finds(rect(1000, 0, 10, 10), f.a));
    EXPECT_FALSE(finds(rect(0, 0, 10, 10), f.a));
    EXPECT_TRUE(finds(rect(360, 70, 10, 10), staying));
}

// Past the few items moved entry by entry, a drag step keeps the grid and refits it to the offset
// the selection moved by, rather than dropping it for the next query to build again.
TEST(SelectAndMove, DragOfManyItemsKeepsTheSpatialIndexAcrossItsSteps)
{
    MoveFixture f;
    f.engine.snapping().setSnappingEnabled(false);
    LayoutItems grid;
    for (int index = 0; index < 200; ++index)
        grid.push_back(addItem(f.engine, rect((index % 20) * 20.0, 50 + (index / 20) * 20.0, 10, 10)));
    LayoutItems moving {f.a, f.b};
    moving.insert(moving.end(), grid.begin(), grid.begin() + 150);
    f.engine.selection().select(moving, false);
    auto context = f.press(f.a, {5, 5});
    auto finds = [&](const Rect& area, const LayoutItemRef& item) {
        const auto ids = f.engine.itemIDsIntersecting(area);
        return std::find(ids.begin(), ids.end(), item->id()) != ids.end();
    };
    ASSERT_TRUE(finds(rect(0, 0, 10, 10), f.a));
    const LayoutItemRef& lastMoved = grid[149];
    const LayoutItemRef& staying = grid[150];
    for (const Point to : {Point {100, 0}, Point {600.5, 33.25}, Point {-1000, 2}}) {
        SCOPED_TRACE(to.x);
        context->mouseDragged({5 + to.x, 5 + to.y}, none, f.engine);
        EXPECT_TRUE(f.engine.hasSpatialIndex());
        EXPECT_EQ(f.a->frame().origin, to);
        EXPECT_TRUE(finds(rect(to.x, to.y, 10, 10), f.a));
        EXPECT_FALSE(finds(rect(0, 0, 10, 10), f.a));
        EXPECT_TRUE(finds(rect(to.x + 180, to.y + 190, 10, 10), lastMoved));
        EXPECT_FALSE(finds(rect(180, 190, 10, 10), lastMoved));
        EXPECT_TRUE(finds(rect(200, 190, 10, 10), staying));
    }
    context->mouseUp({-995, 7}, none, f.engine);
    EXPECT_TRUE(finds(rect(-1000, 2, 10, 10), f.a));
    EXPECT_FALSE(finds(rect(0, 0, 10, 10), f.a));
    EXPECT_TRUE(finds(rect(200, 190, 10, 10), staying));
}

// An item that counts how often its frame is read.
class CountingItem : public TestItem {
public:
    using TestItem::TestItem;
    Rect frame() const override
    {
        ++frameReads;
        return TestItem::frame();
    }
    mutable int frameReads = 0;
};

// A dependent that keeps its offset from the item it follows, and says so to the engine when
// `reports` is set, as the ghosts of a drag do.
class FollowerItem : public LayoutItem, public LayoutDependent {
public:
    FollowerItem(const Rect& frame, const UUID& parent, LayoutItemRef target, bool reports)
        : LayoutItem(UUID::random(), frame, parent)
        , m_target(std::move(target))
        , m_followed(m_target->frame().origin)
        , m_reports(reports)
    {
    }
    UUIDSet layoutDependencies() const override { return {m_target->id()}; }
    void layoutDependenciesDidUpdate(BaseLayoutEngine& engine) override
    {
        const Point now = m_target->frame().origin;
        const Point offset = now - m_followed;
        m_followed = now;
        Placement moved = placement();
        moved.translate(offset);
        setPlacement(moved);
        if (m_reports)
            engine.dependentMovedAlong(*this, offset);
    }
    void layoutDependencyRemoved(const UUIDSet&, BaseLayoutEngine&) override { }

private:
    LayoutItemRef m_target;
    Point m_followed;
    bool m_reports;
};

// A rigid drag of more items than are moved one by one in the spatial index moves their entries,
// and those of the dependents that say they moved along, by the step's offset: no item's place is
// worked out again for the next query, not even of those left where they were. A dependent that
// does not say how it moved has the index fitted to every item again. Either way the index
// answers at the new places, for items of parents scaled apart too, during the drag and after
// the drop.
TEST(SelectAndMove, RigidDragStepMovesTheSpatialEntriesWithoutAskingEveryItemsPlace)
{
    struct Case {
        const char* name;
        bool followerReports;
        bool scaledParents;
        bool keepsPlacesUnread;
    };
    const Case cases[] = {
        {"followers that say how they moved", true, false, true},
        {"a follower that does not say", false, false, false},
        {"items of parents scaled apart", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.engine.snapping().setSnappingEnabled(false);
        std::vector<platform::UUID> parents {f.layerID()};
        if (c.scaledParents) {
            for (const double scale : {2.0, 0.5})
                parents.push_back(addScaledGroup(f, scale)->id());
        }
        std::vector<std::shared_ptr<CountingItem>> moving;
        std::vector<std::shared_ptr<CountingItem>> staying;
        for (int index = 0; index < 200; ++index) {
            auto item = std::make_shared<CountingItem>(
                rect((index % 20) * 20.0, (index / 20) * 20.0, 10, 10), parents[index % parents.size()]);
            f.engine.add({item});
            (index < 150 ? moving : staying).push_back(item);
        }
        auto follower
            = std::make_shared<FollowerItem>(rect(0, 300, 10, 10), f.layerID(), moving.front(), true);
        auto silent = std::make_shared<FollowerItem>(
            rect(40, 300, 10, 10), f.layerID(), moving[147], c.followerReports);
        f.engine.add({follower, silent});
        f.engine.selection().select(LayoutItems(moving.begin(), moving.end()), false);
        std::vector<Rect> before;
        for (const auto& item : moving)
            before.push_back(f.engine.canvasVisualBounds(*item));
        std::vector<Rect> stayingPlaces;
        for (const auto& item : staying)
            stayingPlaces.push_back(f.engine.canvasVisualBounds(*item));
        const Rect followerBefore = f.engine.canvasVisualBounds(*follower);
        const Rect silentBefore = f.engine.canvasVisualBounds(*silent);

        auto finds = [&](const Rect& area, const LayoutItem& item) {
            const auto ids = f.engine.itemIDsIntersecting(area);
            return std::find(ids.begin(), ids.end(), item.id()) != ids.end();
        };
        auto moved = [](const Rect& r, Point by) {
            return Rect::make(r.minX() + by.x, r.minY() + by.y, r.width(), r.height());
        };
        const Point start {before.front().midX(), before.front().midY()};
        SelectAndMoveContext context(LayoutItemRef {moving.front()});
        context.mouseDown(start, none, 1, f.engine);
        ASSERT_TRUE(finds(before.front(), *moving.front()));
        int readsBefore = 0;
        for (const auto& item : staying)
            readsBefore += item->frameReads;
        for (const Point by : {Point {5, 0}, Point {9, 4}, Point {700.5, 33.25}, Point {-1000, 2}}) {
            SCOPED_TRACE(by.x);
            context.mouseDragged(start + by, none, f.engine);
            for (std::size_t index = 0; index < moving.size(); index += 7) {
                const Rect now = f.engine.canvasVisualBounds(*moving[index]);
                EXPECT_NEAR(now.minX(), before[index].minX() + by.x, 1e-9);
                EXPECT_TRUE(finds(now.insetBy(1, 1), *moving[index])) << index;
                if (std::abs(by.x) > 100) {
                    EXPECT_FALSE(finds(before[index].insetBy(1, 1), *moving[index])) << index;
                }
            }
            EXPECT_TRUE(finds(moved(followerBefore, by).insetBy(1, 1), *follower));
            EXPECT_TRUE(finds(moved(silentBefore, by).insetBy(1, 1), *silent));
            for (std::size_t index = 0; index < staying.size(); ++index)
                EXPECT_TRUE(finds(stayingPlaces[index].insetBy(1, 1), *staying[index]));
        }
        int readsAfter = 0;
        for (const auto& item : staying)
            readsAfter += item->frameReads;
        if (c.keepsPlacesUnread) {
            EXPECT_EQ(readsAfter, readsBefore) << "the items left where they were were asked their places";
        }
        context.mouseUp(start + Point {-1000, 2}, none, f.engine);
        EXPECT_TRUE(finds(moved(before.front(), {-1000, 2}).insetBy(1, 1), *moving.front()));
        EXPECT_FALSE(finds(before.front().insetBy(1, 1), *moving.front()));
        EXPECT_TRUE(finds(moved(followerBefore, {-1000, 2}).insetBy(1, 1), *follower));
    }
}

// The box of a selection that a rigid drag of many items moves goes along with the steps without
// asking each item its place again, as long as the engine has seen nothing but those steps and
// they move every selected item; a selected item the drag leaves behind, a change between steps
// or a new rotation have it worked out from the items again. Either way it is the box of the
// items where they are.
TEST(SelectAndMove, TheSelectionBoxOfARigidDragMovesWithItsSteps)
{
    struct Case {
        const char* name;
        bool selectsAnItemThatStays;
        bool changesAnItem;
        bool turnsTheBox;
        bool keepsPlacesUnread;
    };
    const Case cases[] = {
        {"every selected item moves", false, false, false, true},
        {"a selected item stays", true, false, false, false},
        {"an item changes between steps", false, true, false, false},
        {"the box is turned between steps", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.engine.snapping().setSnappingEnabled(false);
        std::vector<std::shared_ptr<CountingItem>> moving;
        for (int index = 0; index < 120; ++index) {
            moving.push_back(std::make_shared<CountingItem>(
                rect((index % 12) * 20.0, (index / 12) * 20.0, 10, 10), f.layerID()));
            f.engine.add({moving.back()});
        }
        auto follower
            = std::make_shared<FollowerItem>(rect(0, 300, 10, 10), f.layerID(), moving.front(), true);
        // Not movable: the drag leaves it where it is.
        auto stays = std::make_shared<LayoutItem>(UUID::random(), rect(400, 400, 30, 30), f.layerID());
        f.engine.add({follower, stays});
        LayoutItems selected(moving.begin(), moving.end());
        if (c.selectsAnItemThatStays)
            selected.push_back(stays);
        f.engine.selection().select(selected, false);
        const auto reads = [&] {
            int total = 0;
            for (const auto& item : moving)
                total += item->frameReads;
            return total;
        };
        const auto expectTheItemsBox = [&](const std::optional<OrientedBox>& box) {
            Rect all = Rect::null();
            for (const LayoutItemRef& item : selected)
                all = all.unionWith(item->frame());
            ASSERT_TRUE(box);
            EXPECT_NEAR(box->center.x, all.midX(), 1e-9);
            EXPECT_NEAR(box->center.y, all.midY(), 1e-9);
            EXPECT_NEAR(box->size.width, all.width(), 1e-9);
            EXPECT_NEAR(box->size.height, all.height(), 1e-9);
        };
        // The steps move the entries of an index that has been built.
        ASSERT_FALSE(f.engine.itemIDsIntersecting(rect(0, 0, 10, 10)).empty());
        const Point start {5, 5};
        SelectAndMoveContext context(LayoutItemRef {moving.front()});
        context.mouseDown(start, none, 1, f.engine);
        int step = 0;
        for (const Point by : {Point {5, 0}, Point {9, 4}, Point {700.5, 33.25}, Point {-1000, 2}}) {
            SCOPED_TRACE(by.x);
            context.mouseDragged(start + by, none, f.engine);
            if (++step == 3 && c.changesAnItem) {
                moving[5]->setFrame(moving[5]->frame().insetBy(-200, -300));
                f.engine.itemsDidChange();
            }
            if (step == 3 && c.turnsTheBox)
                f.engine.selection().setSelectionBoxRotation(0.3);
            const int before = reads();
            const std::optional<OrientedBox> box = f.engine.selection().selectionOrientedBox();
            const int boxReads = reads() - before;
            if (c.turnsTheBox && step == 3) {
                ASSERT_TRUE(box);
                EXPECT_EQ(box->rotation, 0.3);
                EXPECT_GT(boxReads, 0) << "the turned box was carried along";
                continue;
            }
            if (c.turnsTheBox && step == 4) {
                EXPECT_EQ(boxReads, 0) << "the turned box asked the moved items their places";
                // Worked out afresh once the engine has seen another change.
                f.engine.itemsDidChange();
                const std::optional<OrientedBox> fresh = f.engine.selection().selectionOrientedBox();
                ASSERT_TRUE(box && fresh);
                EXPECT_EQ(box->rotation, 0.3);
                EXPECT_NEAR(box->center.x, fresh->center.x, 1e-9);
                EXPECT_NEAR(box->center.y, fresh->center.y, 1e-9);
                EXPECT_NEAR(box->size.width, fresh->size.width, 1e-9);
                EXPECT_NEAR(box->size.height, fresh->size.height, 1e-9);
                continue;
            }
            expectTheItemsBox(box);
            if (step > 1 && c.keepsPlacesUnread) {
                EXPECT_EQ(boxReads, 0) << "the box asked the moved items their places";
            }
            if (step == 3 && !c.keepsPlacesUnread && !c.turnsTheBox) {
                EXPECT_GT(boxReads, 0) << "the box was carried along where it cannot be";
            }
        }
        context.mouseUp(start + Point {-1000, 2}, none, f.engine);
        if (!c.turnsTheBox)
            expectTheItemsBox(f.engine.selection().selectionOrientedBox());
    }
}

// Readied while the button is down, a rigid drag of many items has the spatial index entries its
// steps move looked up already, so that the first step moves them as a later one does: unless a
// dependent stays behind, which the first step finds and works out itself. Either way the index
// answers at the new places.
TEST(SelectAndMove, ReadiedAheadTheFirstRigidStepLooksUpNoSpatialEntries)
{
    for (const bool followerOfAStayingItem : {false, true}) {
        SCOPED_TRACE(followerOfAStayingItem ? "a follower stays" : "every follower moves");
        Fixture f;
        f.engine.snapping().setSnappingEnabled(false);
        std::vector<std::shared_ptr<TestItem>> moving;
        std::vector<std::shared_ptr<TestItem>> staying;
        for (int index = 0; index < 200; ++index)
            (index < 150 ? moving : staying)
                .push_back(addItem(f.engine, rect((index % 20) * 20.0, (index / 20) * 20.0, 10, 10)));
        std::vector<std::shared_ptr<FollowerItem>> followers;
        for (std::size_t index = 0; index < moving.size(); index += 10)
            followers.push_back(std::make_shared<FollowerItem>(
                rect(index * 20.0, 300, 10, 10), f.layerID(), moving[index], true));
        auto behind = std::make_shared<FollowerItem>(rect(0, 400, 10, 10), f.layerID(),
            followerOfAStayingItem ? staying.front() : moving.back(), true);
        f.engine.add(LayoutItems(followers.begin(), followers.end()));
        f.engine.add({behind});
        f.engine.selection().select(LayoutItems(moving.begin(), moving.end()), false);
        auto finds = [&](const Rect& area, const LayoutItem& item) {
            const auto ids = f.engine.itemIDsIntersecting(area);
            return std::find(ids.begin(), ids.end(), item.id()) != ids.end();
        };
        auto placeOf
            = [&](const LayoutItem& item) { return f.engine.canvasVisualBounds(item).insetBy(1, 1); };
        std::vector<Rect> followerPlaces;
        for (const auto& follower : followers)
            followerPlaces.push_back(placeOf(*follower));
        const Rect behindPlace = placeOf(*behind);
        const Rect movingPlace = placeOf(*moving[42]);
        const Rect stayingPlace = placeOf(*staying[7]);
        ASSERT_TRUE(finds(movingPlace, *moving[42]));

        const Point start {5, 5};
        SelectAndMoveContext context(LayoutItemRef {moving.front()});
        context.mouseDown(start, none, 1, f.engine);
        context.readyForDrag(f.engine);
        ASSERT_NE(f.engine.spatialIndex(), nullptr);
        const std::size_t lookedUp = f.engine.spatialIndex()->translationListsLookedUp();
        const Point by {300, 20};
        context.mouseDragged(start + by, none, f.engine);
        ASSERT_NE(f.engine.spatialIndex(), nullptr);
        EXPECT_EQ(
            f.engine.spatialIndex()->translationListsLookedUp(), lookedUp + (followerOfAStayingItem ? 1 : 0));
        auto moved = [&](const Rect& r) {
            return Rect::make(r.minX() + by.x, r.minY() + by.y, r.width(), r.height());
        };
        EXPECT_TRUE(finds(moved(movingPlace), *moving[42]));
        EXPECT_FALSE(finds(movingPlace, *moving[42]));
        for (std::size_t index = 0; index < followers.size(); ++index)
            EXPECT_TRUE(finds(moved(followerPlaces[index]), *followers[index])) << index;
        EXPECT_TRUE(finds(followerOfAStayingItem ? behindPlace : moved(behindPlace), *behind));
        EXPECT_TRUE(finds(stayingPlace, *staying[7]));
        // A later step finds the entries of the first.
        context.mouseDragged(start + by + Point {1, 1}, none, f.engine);
        EXPECT_EQ(
            f.engine.spatialIndex()->translationListsLookedUp(), lookedUp + (followerOfAStayingItem ? 1 : 0));
        context.mouseUp(start + by + Point {1, 1}, none, f.engine);
        EXPECT_TRUE(finds(placeOf(*moving[42]), *moving[42]));
    }
}

// A follower that, as the ghosts of a drag do, reads its parent's transform through the step's
// kept transforms, and keeps what it read beside what the engine works out for it at that moment.
class ParentReadingFollower : public FollowerItem {
public:
    using FollowerItem::FollowerItem;
    void layoutDependenciesDidUpdate(BaseLayoutEngine& engine) override
    {
        read = engine.steppedParentTransform(*this);
        actual = engine.parentTransform(*this);
        FollowerItem::layoutDependenciesDidUpdate(engine);
    }
    platform::AffineTransform read;
    platform::AffineTransform actual;
};

// A dependent that moves the layer's coordinate space as it is brought up to date, and does not
// say it only moved along.
class LayerShiftingItem : public LayoutItem, public LayoutDependent {
public:
    LayerShiftingItem(const Rect& frame, CanvasLayerRef layer, LayoutItemRef target)
        : LayoutItem(UUID::random(), frame, layer->id())
        , m_layer(std::move(layer))
        , m_target(std::move(target))
    {
    }
    UUIDSet layoutDependencies() const override { return {m_target->id()}; }
    void layoutDependenciesDidUpdate(BaseLayoutEngine&) override
    {
        ++shifts;
        m_layer->setCoordinateSpace(AffineCoordinateSpace::translated({shifts * 10.0, 0}));
    }
    void layoutDependencyRemoved(const UUIDSet&, BaseLayoutEngine&) override { }
    int shifts = 0;

private:
    CanvasLayerRef m_layer;
    LayoutItemRef m_target;
};

// The steps of a rigid drag work out the transform of the layer that followers lie in once for
// all of them, not once for each; what each follower reads is what the engine works out for it at
// that moment, also for a follower inside a group, and for the followers brought up to date after
// a dependent that moved the layer without saying it only moved along.
TEST(SelectAndMove, RigidDragStepWorksOutALayersTransformOnceForItsFollowers)
{
    for (const bool shifter : {false, true}) {
        SCOPED_TRACE(shifter ? "a dependent moves the layer" : "every dependent moves along");
        Fixture f;
        f.engine.snapping().setSnappingEnabled(false);
        f.engine.defaultLayer()->setCoordinateSpace(AffineCoordinateSpace::translated({3, -2}));
        std::vector<std::shared_ptr<TestItem>> moving;
        for (int index = 0; index < 100; ++index)
            moving.push_back(addItem(f.engine, rect((index % 10) * 20.0, (index / 10) * 20.0, 10, 10)));
        std::vector<std::shared_ptr<ParentReadingFollower>> followers;
        for (std::size_t index = 0; index < moving.size(); index += 4)
            followers.push_back(std::make_shared<ParentReadingFollower>(
                rect(index * 20.0, 300, 10, 10), f.layerID(), moving[index], true));
        f.engine.add(LayoutItems(followers.begin(), followers.end()));
        std::shared_ptr<ParentReadingFollower> grouped;
        std::shared_ptr<LayerShiftingItem> shifting;
        std::vector<std::shared_ptr<ParentReadingFollower>> afterShift;
        if (shifter) {
            // The group is refitted around the follower, which is more than moving along.
            auto group = addScaledGroup(f, 2);
            grouped
                = std::make_shared<ParentReadingFollower>(rect(0, 0, 10, 10), group->id(), moving[1], true);
            f.engine.add({grouped});
            shifting = std::make_shared<LayerShiftingItem>(
                rect(0, 500, 10, 10), f.engine.defaultLayer(), moving[2]);
            f.engine.add({shifting});
            // Following the shifting item, these are brought up to date after it.
            for (int index = 0; index < 3; ++index)
                afterShift.push_back(std::make_shared<ParentReadingFollower>(
                    rect(index * 20.0, 600, 10, 10), f.layerID(), shifting, true));
            f.engine.add(LayoutItems(afterShift.begin(), afterShift.end()));
        }
        f.engine.selection().select(LayoutItems(moving.begin(), moving.end()), false);

        SelectAndMoveContext context(LayoutItemRef {moving.front()});
        context.mouseDown({5, 5}, none, 1, f.engine);
        for (const Point by : {Point {5, 0}, Point {9, 4}, Point {-30.5, 2}}) {
            SCOPED_TRACE(by.x);
            const std::uint64_t before = f.engine.steppedParentTransformsWorkedOut();
            context.mouseDragged(Point {5, 5} + by, none, f.engine);
            const std::uint64_t workedOut = f.engine.steppedParentTransformsWorkedOut() - before;
            for (const auto& follower : followers)
                EXPECT_EQ(follower->read, follower->actual);
            if (grouped) {
                EXPECT_EQ(grouped->read, grouped->actual);
            }
            for (const auto& follower : afterShift) {
                EXPECT_EQ(follower->read, follower->actual);
                EXPECT_EQ(follower->read.tx, shifting->shifts * 10.0);
            }
            if (!shifter) {
                EXPECT_EQ(workedOut, 1u) << "the layer's transform was worked out for each follower";
            }
        }
        context.mouseUp(Point {-25.5, 7}, none, f.engine);
    }
}

} // namespace
} // namespace KQCanvasCore
