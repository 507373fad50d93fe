#include "KQFile/tests/TestModels.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

namespace KQFileTests {

namespace {

using NoteChange = ModelCollectionChange<NoteModel>;
using FolderChange = ModelCollectionChange<FolderModel>;

// A compact text of a change list: "+T" inserted, "-T" deleted, "~T.key" changed, "[...]" a
// group, T the object's title or name.
template<class E> std::string label(const E& object)
{
    if constexpr (std::is_same_v<E, NoteModel>)
        return object.title;
    else
        return object.name;
}

template<class E> std::string describe(const std::vector<ModelCollectionChange<E>>& changes)
{
    std::string text;
    for (const auto& change : changes) {
        if (!text.empty())
            text += ' ';
        switch (change.kind) {
        case ModelCollectionChange<E>::Kind::inserted:
            text += "+" + label(*change.object);
            break;
        case ModelCollectionChange<E>::Kind::deleted:
            text += "-" + label(*change.object);
            break;
        case ModelCollectionChange<E>::Kind::changed:
            text += "~" + label(*change.object) + "." + change.key;
            break;
        case ModelCollectionChange<E>::Kind::group:
            text += "[" + describe(change.changes) + "]";
            break;
        }
    }
    return text;
}

std::shared_ptr<NoteModel> addNote(TestController& controller, std::string title)
{
    return controller.notes()->newObject(
        std::nullopt, [&](NoteModel& note) { note.title = std::move(title); });
}

std::shared_ptr<FolderModel> addFolder(TestController& controller, std::string name)
{
    return controller.folders()->newObject(
        std::nullopt, [&](FolderModel& folder) { folder.name = std::move(name); });
}

// An identifier of the class whose UUID text starts with the digit, so tests can fix the order
// that sorting by identifier text gives.
ModelID orderedID(const ModelType& type, char digit)
{
    std::string text(36, digit);
    for (auto position : {8, 13, 18, 23})
        text[position] = '-';
    return ModelID {type, *platform::UUID::fromString(text)};
}

} // namespace

TEST(ModelCollection, NewObjectIsAnnouncedOnceAfterSetup)
{
    auto controller = TestController::make();
    ChangeRecorder recorder(*controller->notes());
    std::string titleWhenSetUp;
    auto note = controller->notes()->newObject(std::nullopt, [&](NoteModel& object) {
        object.setTitle("first");
        titleWhenSetUp = object.title;
    });
    EXPECT_EQ(titleWhenSetUp, "first");
    EXPECT_EQ(describe(recorder.received), "+first");
    EXPECT_EQ(note->id().type, NoteModel::modelType());
    EXPECT_EQ(note->awakeFromInsertCount, 1);
    EXPECT_EQ(note->collection(), std::static_pointer_cast<ModelCollectionProtocol>(controller->notes()));
    EXPECT_EQ(controller->notes()->objectWithID(note->id()), note);
    // The setup ran while the note was in no collection, so only the insertion is undoable.
    controller->undoManager()->undo();
    EXPECT_EQ(controller->notes()->count(), 0u);
    EXPECT_NE(addNote(*controller, "second")->id().uuid, note->id().uuid);
}

TEST(ModelCollection, ChangeGroupsNestAndDropEmptyGroups)
{
    auto controller = TestController::make();
    auto note = addNote(*controller, "n");
    ChangeRecorder notes(*controller->notes());
    ChangeRecorder folders(*controller->folders());

    controller->pushChangeGroup();
    controller->pushChangeGroup();
    note->setTitle("a");
    controller->popChangeGroup();
    controller->pushChangeGroup();
    controller->popChangeGroup();
    note->setZOrder(3);
    EXPECT_TRUE(notes.received.empty());
    controller->popChangeGroup();

    EXPECT_EQ(describe(notes.received), "[[~a.title] ~a.zOrder]");
    EXPECT_TRUE(folders.received.empty());

    // Nothing is merged: three changes are three records.
    controller->performChangeGroup([&] {
        note->setZOrder(4);
        note->setZOrder(5);
        note->setZOrder(6);
    });
    EXPECT_EQ(describe(notes.received), "[[~a.title] ~a.zOrder] [~a.zOrder ~a.zOrder ~a.zOrder]");
    // Closing a group that is not open does nothing.
    controller->popChangeGroup();
    EXPECT_EQ(notes.received.size(), 2u);
}

TEST(ModelCollection, ChangeGroupValueClosesOnceWhereverItEnds)
{
    auto controller = TestController::make();
    auto notes = controller->notes();
    auto note = addNote(*controller, "a");
    ChangeRecorder recorder(*notes);

    // A group handed to another value closes once, when the last holder goes away.
    {
        auto outer = controller->openChangeGroup();
        note->setZOrder(1);
        auto moved = std::move(outer);
        note->setZOrder(2);
        EXPECT_TRUE(recorder.received.empty());
    }
    EXPECT_EQ(describe(recorder.received), "[~a.zOrder ~a.zOrder]");

    // Closed early, it records then and not again at the end of the scope.
    {
        auto group = controller->openChangeGroup();
        note->setZOrder(3);
        group.close();
        EXPECT_EQ(recorder.received.size(), 2u);
        note->setZOrder(4);
    }
    EXPECT_EQ(describe(recorder.received), "[~a.zOrder ~a.zOrder] [~a.zOrder] ~a.zOrder");

    // A throw inside the group still closes it.
    EXPECT_THROW(
        {
            const auto group = controller->openChangeGroup();
            note->setZOrder(5);
            throw std::runtime_error("stop");
        },
        std::runtime_error);
    EXPECT_EQ(recorder.received.size(), 4u);
}

TEST(ModelCollection, ACollectionsOwnChangeGroupHoldsOnlyItsChangesAndClosesOnAThrow)
{
    auto controller = TestController::make();
    auto note = addNote(*controller, "a");
    auto folder = addFolder(*controller, "f");
    ChangeRecorder notes(*controller->notes());
    ChangeRecorder folders(*controller->folders());

    {
        const auto group = controller->notes()->openChangeGroup();
        note->setZOrder(1);
        folder->setName("g");
        note->setZOrder(2);
        EXPECT_TRUE(notes.received.empty());
        EXPECT_EQ(describe(folders.received), "~g.name") << "another collection is not grouped";
    }
    EXPECT_EQ(describe(notes.received), "[~a.zOrder ~a.zOrder]");

    // The same through the collection with its class hidden, handed on and left by a throw.
    auto& wrapped = *controller->allCollections().at(NoteModel::modelType());
    EXPECT_THROW(
        {
            auto group = wrapped.openChangeGroup();
            const auto moved = std::move(group);
            note->setZOrder(3);
            throw std::runtime_error("stop");
        },
        std::runtime_error);
    EXPECT_EQ(describe(notes.received), "[~a.zOrder ~a.zOrder] [~a.zOrder]");
    note->setZOrder(4);
    EXPECT_EQ(notes.received.size(), 3u) << "no group was left open";
}

TEST(ModelCollection, ChangeFlagSilencesEveryRecord)
{
    auto controller = TestController::make();
    auto notes = controller->notes();
    auto kept = addNote(*controller, "kept");
    ChangeRecorder recorder(*notes);
    notes->setDisableFlags({ModelCollectionDisableFlags::change()});

    auto note = addNote(*controller, "silent");
    note->setTitle("renamed");
    notes->notifyChange(note, "anything");
    notes->deleteObject(note);
    notes->removeAll(Notify::yes);
    EXPECT_TRUE(recorder.received.empty());
    EXPECT_EQ(notes->count(), 0u);
    EXPECT_EQ(kept->collection(), nullptr);

    notes->setDisableFlags({});
    notes->removeAll(Notify::yes);
    EXPECT_TRUE(recorder.received.empty()) << "removing from an empty collection announces nothing";
}

TEST(ModelCollection, RemoveAllAnnouncesOneGroupWithoutUndoOrRules)
{
    auto controller = TestController::make();
    auto folder = addFolder(*controller, "f");
    auto note = addNote(*controller, "n");
    note->setFolderID(folder->id());
    controller->undoManager()->removeAllActions();
    ChangeRecorder recorder(*controller->folders());

    controller->folders()->removeAll(Notify::yes);
    EXPECT_EQ(describe(recorder.received), "[-f]");
    EXPECT_EQ(folder->collection(), nullptr);
    EXPECT_EQ(note->folderID, folder->id()) << "no delete rule ran";
    EXPECT_FALSE(controller->undoManager()->canUndo());
}

TEST(ModelCollection, CascadeDeletesSourcesBeforeTheTarget)
{
    auto controller = TestController::make();
    auto folders = controller->folders();
    auto root = addFolder(*controller, "root");
    auto child = addFolder(*controller, "child");
    auto grandchild = addFolder(*controller, "grandchild");
    child->setOwnerID(root->id());
    grandchild->setOwnerID(child->id());
    ChangeRecorder recorder(*folders);

    controller->performChangeGroup([&] { folders->deleteObject(root); });
    EXPECT_EQ(describe(recorder.received), "[-grandchild -child -root]");
    EXPECT_EQ(folders->count(), 0u);
    EXPECT_TRUE(folders->sourcesReferencing(root->id(), "owner").empty());
}

TEST(ModelCollection, CascadeCycleDeletesEachObjectOnce)
{
    auto controller = TestController::make();
    auto first = addFolder(*controller, "first");
    auto second = addFolder(*controller, "second");
    first->setOwnerID(second->id());
    second->setOwnerID(first->id());
    ChangeRecorder recorder(*controller->folders());

    controller->folders()->deleteObject(first);
    EXPECT_EQ(describe(recorder.received), "-second -first");
    EXPECT_EQ(controller->folders()->count(), 0u);
}

TEST(ModelCollection, NullifyClearsLinksInIdentifierOrder)
{
    auto controller = TestController::make();
    auto notes = controller->notes();
    auto folder = addFolder(*controller, "folder");
    // Made in reverse of the order their identifiers sort in.
    for (char digit : {'9', '5', '1'}) {
        auto note = notes->newObject(orderedID(NoteModel::modelType(), digit),
            [&](NoteModel& object) { object.title = std::string("note") + digit; });
        note->setFolderID(folder->id());
    }
    ASSERT_EQ(notes->sourcesReferencing(folder->id(), "folder").size(), 3u);
    ASSERT_EQ(folder->inverse<NoteModel>("folder").front()->title, "note1");
    ChangeRecorder recorder(*notes);

    controller->folders()->deleteObject(folder);
    EXPECT_EQ(describe(recorder.received), "~note1.folder ~note5.folder ~note9.folder");
    for (const auto& note : notes->all())
        EXPECT_EQ(note->folderID, std::nullopt);
    EXPECT_TRUE(notes->sourcesReferencing(folder->id(), "folder").empty());
}

TEST(ModelCollection, SourcesStayInIdentifierOrderThroughEditsAndUndo)
{
    auto controller = TestController::make();
    auto notes = controller->notes();
    auto* undo = controller->undoManager();
    auto folder = addFolder(*controller, "folder");
    auto other = addFolder(*controller, "other");
    std::map<char, std::shared_ptr<NoteModel>> made;
    const auto add = [&](char digit) {
        return notes->newObject(orderedID(NoteModel::modelType(), digit), [&](NoteModel& note) {
            note.title = std::string(1, digit);
            note.folderID = folder->id();
        });
    };
    for (char digit : {'7', '3', '9', '1'})
        made[digit] = add(digit);
    const auto titles = [&](const std::shared_ptr<FolderModel>& of) {
        std::string result;
        for (const auto& note : notes->sourcesReferencing(of->id(), "folder"))
            result += note->title;
        return result;
    };
    EXPECT_EQ(titles(folder), "1379");

    made['3']->setFolderID(other->id());
    EXPECT_EQ(titles(folder), "179");
    EXPECT_EQ(titles(other), "3");
    made['3']->setFolderID(folder->id());
    EXPECT_EQ(titles(folder), "1379");

    undo->removeAllActions();
    notes->deleteObject(made['7']);
    EXPECT_EQ(titles(folder), "139");
    undo->undo();
    EXPECT_EQ(titles(folder), "1379");

    undo->removeAllActions();
    add('5');
    EXPECT_EQ(titles(folder), "13579");
    undo->undo();
    EXPECT_EQ(titles(folder), "1379");

    // A replacement without the link takes the old instance's links out with it.
    notes->insert(std::make_shared<NoteModel>(made['9']->id()), IsNew::no);
    EXPECT_EQ(titles(folder), "137");
}

TEST(ModelCollection, NoActionLeavesDanglingLinks)
{
    auto controller = TestController::make();
    auto target = addNote(*controller, "target");
    auto pinned = addNote(*controller, "pinned");
    pinned->setPinnedToID(target->id());
    controller->notes()->deleteObject(target);
    EXPECT_EQ(pinned->pinnedToID, target->id());
    EXPECT_EQ(pinned->collection(), std::static_pointer_cast<ModelCollectionProtocol>(controller->notes()));
}

TEST(ModelCollection, DeleteRulesFlagOnDeletingOrSourceCollection)
{
    struct Case {
        const char* name;
        bool disableOnFolders;
        bool disableOnNotes;
        bool expectNoteLinked;
        bool expectChildStored;
    };
    const Case cases[] = {
        {"rules on", false, false, false, false},
        {"off where the deletion happens", true, false, true, true},
        {"off on the note collection only", false, true, true, false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto controller = TestController::make();
        auto folder = addFolder(*controller, "folder");
        auto child = addFolder(*controller, "child");
        child->setOwnerID(folder->id());
        auto note = addNote(*controller, "note");
        note->setFolderID(folder->id());
        if (testCase.disableOnFolders)
            controller->folders()->setDisableFlags({ModelCollectionDisableFlags::deleteRules()});
        if (testCase.disableOnNotes)
            controller->notes()->setDisableFlags({ModelCollectionDisableFlags::deleteRules()});

        controller->folders()->deleteObject(folder);
        EXPECT_EQ(note->folderID.has_value(), testCase.expectNoteLinked);
        EXPECT_EQ(controller->folders()->objectWithID(child->id()) != nullptr, testCase.expectChildStored);
    }
}

TEST(ModelCollection, WithoutControllerNoRulesAndNoUndo)
{
    auto notes = ModelCollection<NoteModel>::create();
    auto folders = ModelCollection<FolderModel>::create();
    auto folder = folders->newObject();
    auto note = notes->newObject();
    note->setFolderID(folder->id());
    folders->deleteObject(folder);
    EXPECT_EQ(note->folderID, folder->id());
    EXPECT_EQ(note->modelController(), nullptr);
    EXPECT_TRUE(note->inverse<NoteModel>("pinnedTo").empty());
}

TEST(ModelCollection, UndoOfDeletionReinsertsTheSameInstance)
{
    auto controller = TestController::make();
    auto* undo = controller->undoManager();
    auto notes = controller->notes();
    auto note = addNote(*controller, "n");
    undo->removeAllActions();
    ChangeRecorder recorder(*notes);

    notes->deleteObject(note);
    EXPECT_EQ(note->willDeleteCount, 1);
    EXPECT_EQ(note->collection(), nullptr);
    undo->undo();
    EXPECT_EQ(notes->objectWithID(note->id()), note);
    EXPECT_EQ(note->awakeFromInsertCount, 1) << "re-insertion is not new";
    EXPECT_EQ(describe(recorder.received), "-n +n");
    undo->redo();
    EXPECT_EQ(notes->objectWithID(note->id()), nullptr);
    EXPECT_EQ(describe(recorder.received), "-n +n -n");
    EXPECT_TRUE(undo->canUndo());
    EXPECT_FALSE(undo->canRedo());
}

TEST(ModelCollection, UndoAndRedoRestoreInsertionCascadeAndPropertyChange)
{
    auto controller = TestController::make();
    auto* undo = controller->undoManager();
    auto folders = controller->folders();
    auto notes = controller->notes();

    auto step = [&](auto body) {
        undo->beginUndoGrouping();
        body();
        undo->endUndoGrouping();
    };
    std::shared_ptr<FolderModel> root;
    std::shared_ptr<FolderModel> child;
    std::shared_ptr<NoteModel> note;
    step([&] {
        root = addFolder(*controller, "root");
        child = addFolder(*controller, "child");
        child->setOwnerID(root->id());
        note = addNote(*controller, "note");
        note->setFolderID(child->id());
    });
    step([&] { note->setTitle("renamed"); });
    step([&] { folders->deleteObject(root); });

    auto snapshot = [&] {
        std::string text;
        for (const auto& folder : {root, child}) {
            text += folder->name + (folders->objectWithID(folder->id()) ? "+" : "-");
            text += folder->ownerID ? "o " : "_ ";
        }
        text += note->title + (note->folderID == child->id() ? " in child" : " loose");
        text += notes->sourcesReferencing(child->id(), "folder").size() == 1 ? " indexed" : " unindexed";
        return text;
    };
    const std::string deleted = snapshot();
    EXPECT_EQ(deleted, "root-_ child-o renamed loose unindexed");

    undo->undo();
    EXPECT_EQ(snapshot(), "root+_ child+o renamed in child indexed");
    EXPECT_EQ(folders->sourcesReferencing(root->id(), "owner"), std::vector {child});
    undo->undo();
    EXPECT_EQ(snapshot(), "root+_ child+o note in child indexed");
    undo->undo();
    EXPECT_EQ(folders->count(), 0u);
    EXPECT_EQ(notes->count(), 0u);

    undo->redo();
    EXPECT_EQ(snapshot(), "root+_ child+o note in child indexed");
    undo->redo();
    EXPECT_EQ(snapshot(), "root+_ child+o renamed in child indexed");
    undo->redo();
    EXPECT_EQ(snapshot(), deleted);
}

TEST(ModelCollection, RefusesObjectsOfAnotherType)
{
    auto controller = TestController::make();
    ChangeRecorder recorder(*controller->notes());
    auto stranger = std::make_shared<NoteModel>(ModelID::random(FolderModel::modelType()));
    controller->notes()->insert(stranger, IsNew::yes);
    EXPECT_EQ(controller->notes()->count(), 0u);
    EXPECT_TRUE(recorder.received.empty());
    EXPECT_EQ(stranger->collection(), nullptr);
    EXPECT_EQ(controller->allCollections().at(NoteModel::modelType())->createObject(stranger->id()), nullptr);
    // A type-erased deletion of another class's object is ignored.
    auto folder = addFolder(*controller, "f");
    controller->notes()->deleteObject(folder);
    EXPECT_EQ(controller->folders()->objectWithID(folder->id()), folder);
}

TEST(ModelCollection, ReplacementDetachesTheOldInstanceAndItsLinks)
{
    auto controller = TestController::make();
    auto notes = controller->notes();
    auto oldFolder = addFolder(*controller, "old folder");
    auto otherFolder = addFolder(*controller, "other folder");
    auto original = addNote(*controller, "original");
    original->setFolderID(oldFolder->id());
    ChangeRecorder recorder(*notes);

    auto replacement = std::make_shared<NoteModel>(original->id());
    replacement->title = "replacement";
    replacement->folderID = otherFolder->id();
    notes->insert(replacement, IsNew::no);

    EXPECT_EQ(describe(recorder.received), "-original +replacement");
    EXPECT_EQ(original->collection(), nullptr);
    EXPECT_EQ(notes->objectWithID(original->id()), replacement);
    EXPECT_TRUE(notes->sourcesReferencing(oldFolder->id(), "folder").empty());
    EXPECT_EQ(notes->sourcesReferencing(otherFolder->id(), "folder"), std::vector {replacement});

    // Deleting the folder only the replaced instance linked to leaves the replacement alone.
    controller->folders()->deleteObject(oldFolder);
    EXPECT_EQ(replacement->folderID, otherFolder->id());
    EXPECT_EQ(describe(recorder.received), "-original +replacement");
}

TEST(ModelCollection, ReinsertingTheStoredInstanceRecordsAgain)
{
    auto controller = TestController::make();
    auto* undo = controller->undoManager();
    auto note = addNote(*controller, "n");
    undo->removeAllActions();
    ChangeRecorder recorder(*controller->notes());
    controller->notes()->insert(note, IsNew::no);
    EXPECT_EQ(describe(recorder.received), "+n");
    EXPECT_EQ(controller->notes()->count(), 1u);
    EXPECT_TRUE(undo->canUndo());
}

TEST(ModelCollection, InverseLookupsAndRelationshipScans)
{
    auto controller = TestController::make();
    auto folder = addFolder(*controller, "folder");
    auto a = addNote(*controller, "a");
    auto b = addNote(*controller, "b");
    a->setFolderID(folder->id());
    b->setFolderID(folder->id());
    addNote(*controller, "c");

    auto titles = [](const std::vector<std::shared_ptr<NoteModel>>& found) {
        std::vector<std::string> result;
        for (const auto& note : found)
            result.push_back(note->title);
        std::sort(result.begin(), result.end());
        return result;
    };
    EXPECT_THAT(titles(folder->inverse<NoteModel>("folder")), testing::ElementsAre("a", "b"));
    EXPECT_THAT(
        titles(folder->relationship<NoteModel>(&NoteModel::folderID)), testing::ElementsAre("a", "b"));
    EXPECT_TRUE(folder->inverse<NoteModel>("no such link").empty());
    EXPECT_TRUE(folder->inverse<FolderModel>("folder").empty());
    EXPECT_TRUE(
        controller->notes()->sourcesReferencing(ModelID::random(FolderModel::modelType()), "folder").empty());

    b->setFolderID(std::nullopt);
    EXPECT_THAT(titles(folder->inverse<NoteModel>("folder")), testing::ElementsAre("a"));

    const FolderModel detached(ModelID::random(FolderModel::modelType()));
    EXPECT_TRUE(detached.inverse<NoteModel>("folder").empty());
    EXPECT_TRUE(detached.relationship<NoteModel>(&NoteModel::folderID).empty());
}

TEST(ModelCollection, TheInverseWalkVisitsWhatTheInverseListsInItsOrder)
{
    auto controller = TestController::make();
    auto folder = addFolder(*controller, "folder");
    std::vector<std::shared_ptr<NoteModel>> notes;
    for (const char* title : {"a", "b", "c", "d", "e"}) {
        notes.push_back(addNote(*controller, title));
        notes.back()->setFolderID(folder->id());
    }
    const auto walked = [](const CollectableModelObject& target, std::string_view relation) {
        std::vector<std::shared_ptr<NoteModel>> visited;
        target.forEachInverse<NoteModel>(
            relation, [&](const std::shared_ptr<NoteModel>& note) { visited.push_back(note); });
        return visited;
    };
    // The listing is in identifier-text order, unrelated to insertion, so the order is checked too.
    EXPECT_EQ(walked(*folder, "folder"), folder->inverse<NoteModel>("folder"));
    EXPECT_EQ(walked(*folder, "folder").size(), 5u);
    notes[1]->setFolderID(std::nullopt);
    controller->notes()->deleteObject(notes[3]);
    EXPECT_EQ(walked(*folder, "folder"), folder->inverse<NoteModel>("folder"));
    EXPECT_EQ(walked(*folder, "folder").size(), 3u);

    EXPECT_TRUE(walked(*folder, "no such link").empty());
    EXPECT_TRUE(walked(FolderModel(ModelID::random(FolderModel::modelType())), "folder").empty());
    bool visitedFolder = false;
    folder->forEachInverse<FolderModel>("folder", [&](const auto&) { visitedFolder = true; });
    EXPECT_FALSE(visitedFolder);
}

TEST(ModelCollection, RebuildingTheIndexPicksUpLinksSetWithoutSetters)
{
    auto controller = TestController::make();
    auto folder = addFolder(*controller, "folder");
    auto note = addNote(*controller, "note");
    note->folderID = folder->id();
    EXPECT_TRUE(controller->notes()->sourcesReferencing(folder->id(), "folder").empty());
    controller->notes()->rebuildRelationshipIndex();
    EXPECT_EQ(controller->notes()->sourcesReferencing(folder->id(), "folder"), std::vector {note});
}

TEST(ModelController, DisableUndoNestsAndRestoresOnlyWhatItSwitched)
{
    auto controller = TestController::make();
    controller->scratch()->setDisableFlags({ModelCollectionDisableFlags::undo()});
    controller->disableUndo([&] {
        controller->disableUndo([] {});
        EXPECT_TRUE(controller->notes()->isUndoDisabled());
        addNote(*controller, "unrecorded")->setTitle("still unrecorded");
    });
    EXPECT_FALSE(controller->undoManager()->canUndo());
    EXPECT_FALSE(controller->notes()->isUndoDisabled());
    EXPECT_TRUE(controller->scratch()->isUndoDisabled());
}

TEST(ModelController, PerformChangeGroupClosesWhenTheBodyThrows)
{
    auto controller = TestController::make();
    auto note = addNote(*controller, "n");
    ChangeRecorder recorder(*controller->notes());
    EXPECT_THROW(controller->performChangeGroup([&] {
        note->setTitle("changed");
        throw std::runtime_error("body failed");
    }),
        std::runtime_error);
    EXPECT_EQ(describe(recorder.received), "[~changed.title]");
    EXPECT_EQ(controller->performChangeGroup([] { return 42; }), 42);
}

TEST(ModelController, RemoveAllObjectsEmptiesEveryCollection)
{
    auto controller = TestController::make();
    addFolder(*controller, "f");
    addNote(*controller, "n");
    controller->removeAllObjects(Notify::no);
    for (const auto& [type, collection] : controller->allCollections())
        EXPECT_TRUE(collection->all().empty()) << type.rawValue;
    EXPECT_EQ(controller->collection<NoteModel>(), controller->notes());
}

// Every way the document can change moves its change count on, also with change reports or undo
// switched off; a setter given the value held changes nothing and leaves the count.
TEST(ModelController, EveryChangeOfTheDocumentMovesItsChangeCount)
{
    auto controller = TestController::make();
    auto* undo = controller->undoManager();
    auto folder = addFolder(*controller, "f");
    auto note = addNote(*controller, "n");
    const auto withFlags = [&](ModelCollectionDisableFlags flags, const std::function<void()>& body) {
        controller->notes()->setDisableFlags(flags);
        body();
        controller->notes()->setDisableFlags({});
    };
    const struct {
        const char* change;
        std::function<void()> apply;
        bool moves;
    } changes[] {
        {"a setter", [&] { note->setTitle("renamed"); }, true},
        {"a setter given the value held", [&] { note->setTitle("renamed"); }, false},
        {"a link", [&] { note->setFolderID(folder->id()); }, true},
        {"undo", [&] { undo->undo(); }, true},
        {"redo", [&] { undo->redo(); }, true},
        {"an insertion", [&] { addNote(*controller, "added"); }, true},
        {"a deletion with its delete rules", [&] { controller->folders()->deleteObject(folder); }, true},
        {"the undo of the deletion", [&] { undo->undo(); }, true},
        {"a setter without change reports",
            [&] { withFlags({ModelCollectionDisableFlags::change()}, [&] { note->setTitle("quiet"); }); },
            true},
        {"an insertion without change reports",
            [&] {
                withFlags({ModelCollectionDisableFlags::change()}, [&] { addNote(*controller, "quiet"); });
            },
            true},
        {"a setter without undo", [&] { controller->disableUndo([&] { note->setTitle("unrecorded"); }); },
            true},
        {"a reported change without a setter", [&] { controller->notes()->notifyChange(note, "title"); },
            true},
        {"new settings", [&] { controller->setSettings(controller->settings()); }, true},
        {"removing every object", [&] { controller->removeAllObjects(Notify::no); }, true},
        {"removing from empty collections", [&] { controller->removeAllObjects(Notify::yes); }, false},
    };
    for (const auto& [change, apply, moves] : changes) {
        const auto before = controller->changeCount();
        apply();
        EXPECT_EQ(controller->changeCount() != before, moves) << change;
    }
    EXPECT_NE(TestController::make()->changeCount(), controller->changeCount())
        << "no two documents share a count";
}

// The value changes since a count are listed with their objects and keys, oldest first, for as
// long as nothing else changed the document and not too many piled up; a link's change is listed
// under its relationship's name.
TEST(ModelController, ValueChangesAreListedUntilAnythingElseChanges)
{
    auto controller = TestController::make();
    auto folder = addFolder(*controller, "f");
    auto note = addNote(*controller, "n");
    auto other = addNote(*controller, "o");
    const auto listed = [&](std::uint64_t since) -> std::optional<std::vector<std::string>> {
        const auto changes = controller->valueChangesSince(since);
        if (!changes)
            return std::nullopt;
        std::vector<std::string> keys;
        for (const auto& change : *changes) {
            EXPECT_GT(change.changeCount, since);
            keys.push_back((change.object == note->id() ? "note " : "other ") + change.key);
        }
        return keys;
    };
    using Keys = std::vector<std::string>;
    const struct {
        const char* change;
        std::function<void()> apply;
        std::optional<Keys> listed;
    } changes[] {
        {"a setter", [&] { note->setTitle("renamed"); }, Keys {"note title"}},
        {"two objects' setters",
            [&] {
                note->setTitle("again");
                other->setTitle("too");
            },
            Keys {"note title", "other title"}},
        {"undo", [&] { controller->undoManager()->undo(); }, Keys {"other title"}},
        {"nothing", [] {}, Keys {}},
        {"a link", [&] { note->setFolderID(folder->id()); }, Keys {"note folder"}},
        {"an insertion", [&] { addNote(*controller, "added"); }, std::nullopt},
        {"a setter after an insertion",
            [&] {
                addNote(*controller, "added");
                note->setTitle("later");
            },
            std::nullopt},
        {"new settings", [&] { controller->setSettings(controller->settings()); }, std::nullopt},
        {"many setters",
            [&] {
                for (int index = 0; index < 200; ++index)
                    note->setTitle("title " + std::to_string(index));
            },
            std::nullopt},
    };
    for (const auto& [change, apply, expected] : changes) {
        const auto before = controller->changeCount();
        apply();
        EXPECT_EQ(listed(before), expected) << change;
    }
    const auto before = controller->changeCount();
    note->setTitle("last");
    EXPECT_EQ(listed(before), (Keys {"note title"})) << "listing starts again after any other change";
}

} // namespace KQFileTests
