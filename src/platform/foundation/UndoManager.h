#pragma once

// The undo history of a document (or of a smaller editing session): actions registered as closures
// are gathered into groups, each group one step of Undo and Redo. Main thread only.
//
// Grouping. Groups nest, but nested groups fold into the outermost one: only top-level groups
// become steps. With grouping by event (the default), the manager opens a top-level group when a
// main-queue event turn begins, and also when an action is registered while none is open, and it
// closes that group when the turn ends, so everything one event does is one step. A group that
// closes without actions is dropped, its name with it. Without grouping by event, an action
// registered outside any group is a step of its own.
//
// Undo and redo. Undo replays the newest step's actions in reverse order; whatever those actions
// register while the undo runs becomes the matching redo step, and whatever a redo registers
// becomes an undo step again. A registration outside undo and redo clears the redo steps.
//
// Signals of the manager: a top-level group with actions closed (a new step: documents count it as
// a change), before and after an undo or a redo, and a checkpoint whenever a nested group opens or
// any group closes.

#include "platform/foundation/Cancellable.h"
#include "platform/foundation/Signal.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Misuse of the undo manager's grouping: an end without a begin, an undo or redo with a nested
// group open or from inside another undo or redo, an enable without a disable.
class UndoManagerError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class UndoManager {
public:
    using Action = std::function<void()>;
    enum class GroupsByEvent { No, Yes };

    explicit UndoManager(GroupsByEvent groupsByEvent = GroupsByEvent::Yes);
    ~UndoManager();
    UndoManager(const UndoManager&) = delete;
    UndoManager& operator=(const UndoManager&) = delete;

    Signal<>& didCloseUndoGroup() { return m_didCloseUndoGroup; }
    Signal<>& willUndoChange() { return m_willUndoChange; }
    Signal<>& didUndoChange() { return m_didUndoChange; }
    Signal<>& willRedoChange() { return m_willRedoChange; }
    Signal<>& didRedoChange() { return m_didRedoChange; }
    Signal<>& checkpoint() { return m_checkpoint; }

    // Records an action that undoes a change. The target is only an identity, used to remove the
    // actions of an object that goes away. Ignored while registration is disabled.
    void registerUndo(const void* target, Action action);

    void beginUndoGrouping();
    void endUndoGrouping();
    // How many groups are open; during an undo or redo the step being recorded counts as one.
    int groupingLevel() const { return m_groupingLevel; }

    bool groupsByEvent() const { return m_groupsByEvent; }
    void setGroupsByEvent(bool groupsByEvent) { m_groupsByEvent = groupsByEvent; }

    // Names the open top-level group (during an undo or redo, the step being recorded), or, when
    // no group is open, the newest undo step.
    void setActionName(std::string name);
    std::string undoActionName() const;
    std::string redoActionName() const;

    // Undo first closes the group that grouping by event has open, as the step to undo.
    void undo();
    void redo();
    bool canUndo() const;
    bool canRedo() const { return !m_redoStack.empty(); }
    bool isUndoing() const { return m_replay == Replay::Undoing; }
    bool isRedoing() const { return m_replay == Replay::Redoing; }

    // Counted: registration resumes after as many enables as there were disables.
    void disableUndoRegistration();
    void enableUndoRegistration();
    bool isUndoRegistrationEnabled() const { return m_disableCount == 0; }

    // Forgets every step and the actions of the open group; open groups stay open, so that begin
    // and end stay balanced, and the registration switch stays as it is. Actions of a step being
    // replayed that have not run yet are dropped too.
    void removeAllActions();
    // The same for the actions registered with one target; steps left without actions go.
    void removeAllActions(const void* target);

private:
    struct Entry {
        const void* target = nullptr;
        Action action;
    };
    struct Group {
        std::vector<Entry> actions;
        std::string name;
    };
    enum class Replay { None, Undoing, Redoing };

    void requireMainThread() const;
    void openTopLevelGroup();
    void closeTopLevelGroup();
    void replay(std::vector<Group>& from, std::vector<Group>& to, Replay mode, const Signal<>& will,
        const Signal<>& did);
    bool openGroupCountsAsUndoStep() const;
    void eventTurnBegan();
    void eventTurnWillEnd();

    Signal<> m_didCloseUndoGroup;
    Signal<> m_willUndoChange;
    Signal<> m_didUndoChange;
    Signal<> m_willRedoChange;
    Signal<> m_didRedoChange;
    Signal<> m_checkpoint;
    bool m_groupsByEvent;
    int m_groupingLevel = 0;
    int m_disableCount = 0;
    Replay m_replay = Replay::None;
    // The open top-level group; during a replay, the opposite step being recorded.
    std::optional<Group> m_openGroup;
    // The actions of the step being replayed, so that removals can reach them too.
    std::vector<Entry>* m_replaying = nullptr;
    std::vector<Group> m_undoStack;
    std::vector<Group> m_redoStack;
    Cancellable m_eventTurns;
};

} // namespace platform
