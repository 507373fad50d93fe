#include "platform/foundation/UndoManager.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ProgrammerError.h"

#include <algorithm>

namespace platform {

UndoManager::UndoManager(GroupsByEvent groupsByEvent)
    : m_groupsByEvent(groupsByEvent == GroupsByEvent::Yes)
{
    m_eventTurns = MainQueue::observeEventTurns([this] { eventTurnBegan(); }, [this] { eventTurnWillEnd(); });
}

UndoManager::~UndoManager() = default;

void UndoManager::requireMainThread() const
{
    // Undo actions touch the model, which belongs to the main thread; running them anywhere else
    // would corrupt it silently, so this stops the process instead.
    if (!MainQueue::isOnMainThread()) {
        programmerError("UndoManager", "An undo manager was used off the main thread");
    }
}

void UndoManager::openTopLevelGroup()
{
    m_openGroup = Group {};
    m_groupingLevel = 1;
}

void UndoManager::closeTopLevelGroup()
{
    Group group = std::move(*m_openGroup);
    m_openGroup.reset();
    m_groupingLevel = 0;
    m_checkpoint.send();
    if (group.actions.empty())
        return;
    m_undoStack.push_back(std::move(group));
    m_didCloseUndoGroup.send();
}

void UndoManager::registerUndo(const void* target, Action action)
{
    requireMainThread();
    if (m_disableCount > 0 || !action)
        return;
    if (m_replay == Replay::None) {
        m_redoStack.clear();
        if (!m_openGroup) {
            if (!m_groupsByEvent) {
                openTopLevelGroup();
                m_openGroup->actions.push_back({target, std::move(action)});
                closeTopLevelGroup();
                return;
            }
            openTopLevelGroup();
        }
    }
    m_openGroup->actions.push_back({target, std::move(action)});
}

void UndoManager::beginUndoGrouping()
{
    requireMainThread();
    if (m_groupingLevel == 0) {
        openTopLevelGroup();
        return;
    }
    ++m_groupingLevel;
    m_checkpoint.send();
}

void UndoManager::endUndoGrouping()
{
    requireMainThread();
    if (m_groupingLevel == 0)
        throw UndoManagerError("endUndoGrouping without a matching beginUndoGrouping");
    if (m_replay != Replay::None && m_groupingLevel == 1)
        throw UndoManagerError("endUndoGrouping would close the step that an undo or redo is recording");
    if (m_groupingLevel == 1) {
        closeTopLevelGroup();
        return;
    }
    --m_groupingLevel;
    m_checkpoint.send();
}

void UndoManager::setActionName(std::string name)
{
    requireMainThread();
    if (m_openGroup)
        m_openGroup->name = std::move(name);
    else if (!m_undoStack.empty())
        m_undoStack.back().name = std::move(name);
}

bool UndoManager::openGroupCountsAsUndoStep() const
{
    return m_replay == Replay::None && m_groupsByEvent && m_groupingLevel == 1 && m_openGroup
        && !m_openGroup->actions.empty();
}

std::string UndoManager::undoActionName() const
{
    if (openGroupCountsAsUndoStep())
        return m_openGroup->name;
    return m_undoStack.empty() ? std::string() : m_undoStack.back().name;
}

std::string UndoManager::redoActionName() const
{
    return m_redoStack.empty() ? std::string() : m_redoStack.back().name;
}

bool UndoManager::canUndo() const
{
    return !m_undoStack.empty() || openGroupCountsAsUndoStep();
}

void UndoManager::undo()
{
    replay(m_undoStack, m_redoStack, Replay::Undoing, m_willUndoChange, m_didUndoChange);
}

void UndoManager::redo()
{
    replay(m_redoStack, m_undoStack, Replay::Redoing, m_willRedoChange, m_didRedoChange);
}

void UndoManager::replay(
    std::vector<Group>& from, std::vector<Group>& to, Replay mode, const Signal<>& will, const Signal<>& did)
{
    requireMainThread();
    if (m_replay != Replay::None)
        throw UndoManagerError("undo or redo from inside an undo or redo");
    // The group that the current event opened ends here: it is the newest step, or nothing.
    if (m_groupsByEvent && m_groupingLevel == 1)
        closeTopLevelGroup();
    if (m_groupingLevel > 0)
        throw UndoManagerError("undo or redo while an undo group is open");
    if (from.empty())
        return;
    will.send();
    if (from.empty())
        return;

    Group step = std::move(from.back());
    from.pop_back();
    m_replay = mode;
    m_groupingLevel = 1;
    m_openGroup = Group {{}, step.name};
    m_replaying = &step.actions;

    // Ends the replay also when an action throws: what was registered so far is kept.
    struct Finish {
        UndoManager& manager;
        std::vector<Group>& to;
        ~Finish()
        {
            manager.m_replaying = nullptr;
            manager.m_groupingLevel = 0;
            Group recorded = std::move(*manager.m_openGroup);
            manager.m_openGroup.reset();
            if (!recorded.actions.empty())
                to.push_back(std::move(recorded));
            manager.m_replay = Replay::None;
        }
    };
    {
        Finish finish {*this, to};
        for (std::size_t index = step.actions.size(); index-- > 0;) {
            // Taken out first: removals during the action reach only the actions still to come.
            Action action = std::move(step.actions[index].action);
            step.actions[index].action = nullptr;
            if (action)
                action();
        }
    }
    did.send();
}

void UndoManager::disableUndoRegistration()
{
    requireMainThread();
    ++m_disableCount;
}

void UndoManager::enableUndoRegistration()
{
    requireMainThread();
    if (m_disableCount == 0)
        throw UndoManagerError("enableUndoRegistration without a matching disableUndoRegistration");
    --m_disableCount;
}

void UndoManager::removeAllActions()
{
    requireMainThread();
    m_undoStack.clear();
    m_redoStack.clear();
    if (m_openGroup)
        m_openGroup->actions.clear();
    if (m_replaying) {
        for (auto& entry : *m_replaying)
            entry.action = nullptr;
    }
}

void UndoManager::removeAllActions(const void* target)
{
    requireMainThread();
    auto fromTarget = [target](const Entry& entry) { return entry.target == target; };
    for (auto* stack : {&m_undoStack, &m_redoStack}) {
        for (auto& group : *stack)
            std::erase_if(group.actions, fromTarget);
        std::erase_if(*stack, [](const Group& group) { return group.actions.empty(); });
    }
    if (m_openGroup)
        std::erase_if(m_openGroup->actions, fromTarget);
    if (m_replaying) {
        for (auto& entry : *m_replaying) {
            if (entry.target == target)
                entry.action = nullptr;
        }
    }
}

void UndoManager::eventTurnBegan()
{
    if (m_groupsByEvent && m_groupingLevel == 0 && m_replay == Replay::None)
        openTopLevelGroup();
}

void UndoManager::eventTurnWillEnd()
{
    if (m_groupsByEvent && m_groupingLevel == 1 && m_replay == Replay::None)
        closeTopLevelGroup();
}

} // namespace platform
