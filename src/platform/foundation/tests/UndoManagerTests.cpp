#include "platform/foundation/ManualMainQueue.h"
#include "platform/foundation/UndoManager.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::MainQueue;
using platform::ManualMainQueue;
using platform::UndoManager;
using platform::UndoManagerError;

// A value whose setter registers the old value through the same setter, the way model objects do,
// so that undoing registers the redo.
struct Property {
    UndoManager& undo;
    int value = 0;

    void set(int newValue)
    {
        int old = value;
        value = newValue;
        undo.registerUndo(this, [this, old] { set(old); });
    }
};

class UndoManagerTest : public ::testing::Test {
protected:
    UndoManagerTest()
        : m_previous(MainQueue::install(queue))
    {
    }
    ~UndoManagerTest() override { MainQueue::install(m_previous); }

    // Runs the work as one event turn of the main queue.
    void turn(std::function<void()> work)
    {
        queue->async(std::move(work));
        queue->runUntilIdle();
    }

    std::shared_ptr<ManualMainQueue> queue = std::make_shared<ManualMainQueue>();

private:
    std::shared_ptr<MainQueue> m_previous;
};

TEST_F(UndoManagerTest, EditsOfOneEventTurnAreOneStepAndTurnsAreSeparateSteps)
{
    UndoManager undo(UndoManager::GroupsByEvent::Yes);
    Property a {undo};

    turn([&] {
        a.set(1);
        a.set(2);
    });
    turn([&] { a.set(3); });
    EXPECT_EQ(undo.groupingLevel(), 0);

    undo.undo();
    EXPECT_EQ(a.value, 2);
    undo.undo();
    EXPECT_EQ(a.value, 0);
    EXPECT_FALSE(undo.canUndo());
}

TEST_F(UndoManagerTest, EventTurnOpensTheTopLevelGroupBeforeAnyRegistration)
{
    UndoManager undo(UndoManager::GroupsByEvent::Yes);
    int levelSeen = -1;
    turn([&] { levelSeen = undo.groupingLevel(); });
    EXPECT_EQ(levelSeen, 1);
    EXPECT_EQ(undo.groupingLevel(), 0);
}

TEST_F(UndoManagerTest, EmptyGroupIsDroppedWithItsName)
{
    UndoManager undo(UndoManager::GroupsByEvent::Yes);
    Property a {undo};

    turn([&] {
        a.set(1);
        undo.setActionName("Edit");
    });
    // A command that changed nothing still names the group of its event.
    turn([&] {
        ASSERT_GT(undo.groupingLevel(), 0);
        undo.setActionName("Nothing");
    });
    EXPECT_EQ(undo.undoActionName(), "Edit");
    undo.undo();
    EXPECT_EQ(a.value, 0);
    EXPECT_FALSE(undo.canUndo());

    // The same with explicit groups and without grouping by event.
    UndoManager session(UndoManager::GroupsByEvent::No);
    Property b {session};
    session.beginUndoGrouping();
    b.set(1);
    session.setActionName("Add Point");
    session.endUndoGrouping();
    session.beginUndoGrouping();
    session.setActionName("Empty");
    session.endUndoGrouping();
    EXPECT_EQ(session.undoActionName(), "Add Point");
}

TEST_F(UndoManagerTest, NestedGroupsFoldIntoTheOutermostAndItTakesTheNameSetAfterTheyClose)
{
    UndoManager undo(UndoManager::GroupsByEvent::Yes);
    Property a {undo};
    Property b {undo};

    turn([&] {
        undo.beginUndoGrouping();
        a.set(1);
        undo.beginUndoGrouping();
        b.set(2);
        EXPECT_EQ(undo.groupingLevel(), 3);
        undo.endUndoGrouping();
        undo.endUndoGrouping();
        // The command names its step after its own group closed: the event's group takes the name.
        ASSERT_EQ(undo.groupingLevel(), 1);
        undo.setActionName("Script Edit");
    });

    EXPECT_EQ(undo.undoActionName(), "Script Edit");
    undo.undo();
    EXPECT_EQ(a.value, 0);
    EXPECT_EQ(b.value, 0);
    EXPECT_FALSE(undo.canUndo());
    EXPECT_EQ(undo.redoActionName(), "Script Edit");
}

TEST_F(UndoManagerTest, NameSetWithNoGroupOpenGoesToTheNewestStep)
{
    UndoManager undo(UndoManager::GroupsByEvent::No);
    Property a {undo};
    undo.beginUndoGrouping();
    a.set(1);
    undo.endUndoGrouping();
    ASSERT_EQ(undo.groupingLevel(), 0);
    undo.setActionName("Move");
    EXPECT_EQ(undo.undoActionName(), "Move");
}

TEST_F(UndoManagerTest, UndoRedoUndoOfNestedGroupsRestoresTheSameStates)
{
    UndoManager undo(UndoManager::GroupsByEvent::Yes);
    Property a {undo};
    Property b {undo};

    turn([&] { a.set(5); });
    turn([&] {
        undo.beginUndoGrouping();
        a.set(1);
        undo.beginUndoGrouping();
        b.set(2);
        a.set(3);
        undo.endUndoGrouping();
        b.set(4);
        undo.endUndoGrouping();
        undo.setActionName("Edit");
    });

    for (int round = 0; round < 2; ++round) {
        undo.undo();
        EXPECT_EQ(a.value, 5);
        EXPECT_EQ(b.value, 0);
        EXPECT_EQ(undo.redoActionName(), "Edit");
        undo.redo();
        EXPECT_EQ(a.value, 3);
        EXPECT_EQ(b.value, 4);
        EXPECT_EQ(undo.undoActionName(), "Edit");
    }
    undo.undo();
    undo.undo();
    EXPECT_EQ(a.value, 0);
    EXPECT_FALSE(undo.canUndo());
    EXPECT_TRUE(undo.canRedo());
}

TEST_F(UndoManagerTest, RegistrationsDuringUndoBecomeTheRedoAndAFreshEditClearsRedo)
{
    UndoManager undo(UndoManager::GroupsByEvent::Yes);
    Property a {undo};
    turn([&] { a.set(1); });
    turn([&] { a.set(2); });

    bool undoingSeen = false;
    turn([&] { undo.undo(); });
    EXPECT_EQ(a.value, 1);
    EXPECT_TRUE(undo.canRedo());
    turn([&] { undo.undo(); });
    ASSERT_TRUE(undo.canRedo());

    // Registrations made while redoing go onto the undo side and leave the remaining redo alone.
    turn([&] { undo.redo(); });
    EXPECT_EQ(a.value, 1);
    EXPECT_TRUE(undo.canRedo());
    EXPECT_TRUE(undo.canUndo());

    turn([&] { undo.registerUndo(&undoingSeen, [&] { undoingSeen = undo.isUndoing(); }); });
    EXPECT_FALSE(undo.canRedo());
    undo.undo();
    EXPECT_TRUE(undoingSeen);
    EXPECT_FALSE(undo.isUndoing());
}

TEST_F(UndoManagerTest, UndoClosesTheGroupOfTheCurrentEvent)
{
    UndoManager undo(UndoManager::GroupsByEvent::Yes);
    Property a {undo};
    turn([&] {
        a.set(1);
        EXPECT_TRUE(undo.canUndo());
        undo.undo();
        EXPECT_EQ(a.value, 0);
        // A later edit of the same event starts a step of its own.
        a.set(7);
    });
    EXPECT_EQ(a.value, 7);
    undo.undo();
    EXPECT_EQ(a.value, 0);
    EXPECT_FALSE(undo.canUndo());
}

TEST_F(UndoManagerTest, DisablingIsCounted)
{
    UndoManager undo(UndoManager::GroupsByEvent::Yes);
    Property a {undo};
    turn([&] {
        undo.disableUndoRegistration();
        undo.disableUndoRegistration();
        a.set(1);
        undo.enableUndoRegistration();
        a.set(2);
        EXPECT_FALSE(undo.isUndoRegistrationEnabled());
        undo.enableUndoRegistration();
        a.set(3);
    });
    undo.undo();
    EXPECT_EQ(a.value, 2);
    EXPECT_FALSE(undo.canUndo());
    EXPECT_THROW(undo.enableUndoRegistration(), UndoManagerError);
}

TEST_F(UndoManagerTest, RemovingOneTargetsActionsDropsStepsLeftEmpty)
{
    UndoManager undo(UndoManager::GroupsByEvent::Yes);
    Property a {undo};
    Property b {undo};
    turn([&] { a.set(1); });
    turn([&] {
        a.set(2);
        b.set(2);
    });
    turn([&] { b.set(3); });

    undo.removeAllActions(&b);
    undo.undo();
    EXPECT_EQ(a.value, 1);
    EXPECT_EQ(b.value, 3);
    undo.undo();
    EXPECT_EQ(a.value, 0);
    EXPECT_FALSE(undo.canUndo());

    undo.redo();
    undo.removeAllActions();
    EXPECT_FALSE(undo.canUndo());
    EXPECT_FALSE(undo.canRedo());
}

TEST_F(UndoManagerTest, ActionsOfATargetRemovedDuringAnUndoDoNotRun)
{
    UndoManager undo(UndoManager::GroupsByEvent::Yes);
    bool doomedRan = false;
    int doomed = 0;
    int survivor = 0;
    turn([&] {
        undo.registerUndo(&doomed, [&] { doomedRan = true; });
        // Runs first when undoing, and makes the first object go away.
        undo.registerUndo(&survivor, [&] { undo.removeAllActions(&doomed); });
    });
    undo.undo();
    EXPECT_FALSE(doomedRan);
}

TEST_F(UndoManagerTest, NotificationsFollowStepsForTheDocumentsChangeCount)
{
    UndoManager undo(UndoManager::GroupsByEvent::Yes);
    Property a {undo};
    int changeCount = 0;
    std::vector<std::string> seen;
    auto record = [&](platform::Signal<>& signal, std::string name, int delta) {
        return signal.connect([&seen, &changeCount, name, delta] {
            seen.push_back(name);
            changeCount += delta;
        });
    };
    auto closed = record(undo.didCloseUndoGroup(), "didCloseUndoGroup", 1);
    auto willUndo = record(undo.willUndoChange(), "willUndoChange", 0);
    auto didUndo = record(undo.didUndoChange(), "didUndoChange", -1);
    auto didRedo = record(undo.didRedoChange(), "didRedoChange", 1);

    turn([&] {
        undo.beginUndoGrouping();
        a.set(1);
        undo.endUndoGrouping();
    });
    turn([] {});
    EXPECT_EQ(changeCount, 1);
    turn([&] { undo.undo(); });
    EXPECT_EQ(changeCount, 0);
    turn([&] { undo.redo(); });
    EXPECT_EQ(changeCount, 1);
    EXPECT_EQ(seen,
        (std::vector<std::string> {"didCloseUndoGroup", "willUndoChange", "didUndoChange", "didRedoChange"}));
}

TEST_F(UndoManagerTest, WithoutGroupingByEventEachLooseRegistrationIsAStep)
{
    UndoManager undo(UndoManager::GroupsByEvent::No);
    Property a {undo};
    turn([&] {
        EXPECT_EQ(undo.groupingLevel(), 0);
        a.set(1);
        a.set(2);
    });
    undo.undo();
    EXPECT_EQ(a.value, 1);
}

TEST_F(UndoManagerTest, MisuseThrowsAndAThrowingActionLeavesTheManagerUsable)
{
    UndoManager undo(UndoManager::GroupsByEvent::No);
    Property a {undo};
    EXPECT_THROW(undo.endUndoGrouping(), UndoManagerError);

    undo.beginUndoGrouping();
    a.set(1);
    undo.beginUndoGrouping();
    EXPECT_THROW(undo.undo(), UndoManagerError);
    undo.endUndoGrouping();
    undo.endUndoGrouping();

    undo.registerUndo(nullptr, [] { throw std::runtime_error("broken"); });
    EXPECT_THROW(undo.undo(), std::runtime_error);
    EXPECT_FALSE(undo.isUndoing());
    EXPECT_EQ(undo.groupingLevel(), 0);
    undo.undo();
    EXPECT_EQ(a.value, 0);
    EXPECT_TRUE(undo.canRedo());
}

TEST_F(UndoManagerTest, UseOffTheMainThreadStopsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            UndoManager undo(UndoManager::GroupsByEvent::Yes);
            std::thread([&] { undo.registerUndo(nullptr, [] {}); }).join();
        },
        "used off the main thread");
}

} // namespace
