/*
 * Tracks which groups have an open editing scope and deletes empty groups outside those scopes.
 * Two paths lead to a removal: collection changes set a check flag that is acted on once no change
 * group is open, and a scope change compares the groups now entered with those remembered. Both
 * end in the same deletion, but only the scope path can register an undo action that re-enters a
 * group. The flags in the shared state keep the pass from answering its own deletions and hold
 * back the scope path during rebuilds.
 */
#include "OrvaneAppKit/ViewModel/EmptyGroupPruning.h"

#include "KQCanvasCore/Layout/EditingScope.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/EmptyGroups.h"
#include "platform/foundation/UndoManager.h"

#include <algorithm>
#include <unordered_set>

namespace OrvaneAppKit {

using KQCanvasCore::LayoutContext;

namespace {

// Whether a change batch deletes an object or moves one between groups.
template<class Change> bool triggers(const Change& change)
{
    switch (change.kind) {
    case Change::Kind::deleted:
        return true;
    case Change::Kind::changed:
        return change.key.starts_with("parentGroup");
    case Change::Kind::group:
        // A batch triggers as soon as one nested change does, at whatever depth.
        return std::ranges::any_of(change.changes, [](const Change& each) { return triggers(each); });
    case Change::Kind::inserted:
        return false;
    }
    return false;
}

std::shared_ptr<OrvaneGroupItem> groupItemOf(const KQCanvasCore::EditingScopeRef& scope)
{
    if (!scope)
        return nullptr;
    // Scopes opened on something other than a group, or on a group item whose model is gone, count
    // as no group.
    auto item = std::dynamic_pointer_cast<OrvaneGroupItem>(scope->childContainer());
    return item && item->model() ? item : nullptr;
}

bool isReplaying(const platform::UndoManager* undo)
{
    return undo && (undo->isUndoing() || undo->isRedoing());
}

} // namespace

EmptyGroupPruning::EmptyGroupPruning(CreationToken, const std::shared_ptr<OrvaneViewModel>& viewModel)
    : m_viewModel(viewModel)
{
}

std::shared_ptr<EmptyGroupPruning> EmptyGroupPruning::attach(
    const std::shared_ptr<OrvaneViewModel>& viewModel)
{
    auto pruning = std::make_shared<EmptyGroupPruning>(CreationToken {}, viewModel);
    // The starting scopes are recorded before subscribing, so the first scope change has something
    // to be compared with.
    pruning->m_state.scopeGroupIDs = pruning->scopeGroups();
    pruning->subscribe();
    return pruning;
}

void EmptyGroupPruning::subscribe()
{
    const auto viewModel = m_viewModel.lock();
    auto& controller = *viewModel->controller();
    // The callbacks hold a weak reference; a strong one would form a cycle through the stored
    // cancellables and keep this object alive for good.
    std::weak_ptr<EmptyGroupPruning> weakSelf = weak_from_this();
    m_cancellables.push_back(controller.changeGroupDidClose().subscribe([weakSelf] {
        if (auto self = weakSelf.lock()) {
            // Frames are captured before pruning, while an open group that has just been emptied
            // can still get its saved frame back.
            self->captureScopeGroupBounds();
            self->pruneEmptyGroupsIfNeeded();
        }
    }));
    auto watch = [&](const auto& collection) {
        m_cancellables.push_back(collection->changePublisher().subscribe([weakSelf](const auto& change) {
            auto self = weakSelf.lock();
            if (self && triggers(change))
                self->requestCheck();
        }));
    };
    watch(controller.images());
    watch(controller.proxies());
    watch(controller.adornments());
    watch(controller.slashes());
    m_cancellables.push_back(viewModel->rebuildWillBegin().connect([weakSelf] {
        // Rebuilds may nest, so only the outermost begin suspends and only its matching end
        // resumes.
        if (auto self = weakSelf.lock(); self && self->m_rebuildDepth++ == 0)
            self->setSuspended(true);
    }));
    m_cancellables.push_back(viewModel->rebuildDidEnd().connect([weakSelf] {
        if (auto self = weakSelf.lock(); self && self->m_rebuildDepth > 0 && --self->m_rebuildDepth == 0)
            self->setSuspended(false);
    }));
    m_cancellables.push_back(
        viewModel->engine()->didChange().connect([weakSelf](const LayoutContext& context) {
            auto self = weakSelf.lock();
            if (self && context.editingScopeChanged)
                self->pruneEmptyGroupsAfterScopeChange();
        }));
}

void EmptyGroupPruning::requestCheck()
{
    if (m_state.isRemoving)
        return;
    m_state.needsCheck = true;
    const auto viewModel = m_viewModel.lock();
    if (viewModel && viewModel->controller()->changeGroupDepth() == 0) {
        captureScopeGroupBounds();
        pruneEmptyGroupsIfNeeded();
    }
}

void EmptyGroupPruning::setSuspended(bool suspended)
{
    m_state.isSuspended = suspended;
    // Scope changes ignored while suspended are caught up here by one comparison of the scopes
    // before and after.
    if (!suspended)
        pruneEmptyGroupsAfterScopeChange();
}

std::vector<KQFile::ModelID> EmptyGroupPruning::scopeGroups() const
{
    std::vector<KQFile::ModelID> ids;
    const auto viewModel = m_viewModel.lock();
    if (!viewModel)
        return ids;
    for (const auto& scope : viewModel->engine()->scopes().entered()) {
        if (const auto item = groupItemOf(scope))
            ids.push_back(item->model()->id());
    }
    return ids;
}

void EmptyGroupPruning::captureScopeGroupBounds()
{
    const auto viewModel = m_viewModel.lock();
    if (!viewModel)
        return;
    auto& engine = *viewModel->engine();
    std::unordered_map<KQFile::ModelID, platform::Rect> captured;
    const auto& stack = engine.scopes().entered();
    // Goes from the last entered scope backwards, so a nested group's bounds are settled before
    // those of the group entered before it.
    for (auto scope = stack.rbegin(); scope != stack.rend(); ++scope) {
        const auto item = groupItemOf(*scope);
        if (!item)
            continue;
        const KQFile::ModelID id = item->model()->id();
        // A group without children has nothing to measure, so its last captured frame is put back
        // before the update runs.
        if (const auto found = m_state.scopeGroupBounds.find(id);
            found != m_state.scopeGroupBounds.end() && engine.children(item->id()).empty())
            item->setLocalBounds(found->second);
        item->updateLocalBounds(engine);
        captured[id] = item->localBounds();
    }
    // Replacing the whole map drops the frames of groups whose scope is no longer open.
    m_state.scopeGroupBounds = std::move(captured);
}

void EmptyGroupPruning::pruneEmptyGroupsIfNeeded()
{
    const auto viewModel = m_viewModel.lock();
    if (!viewModel || !m_state.needsCheck || m_state.isRemoving)
        return;
    // The check flag stays set on this return, so the close of a later change group tries again.
    if (viewModel->isMutating() || viewModel->controller()->changeGroupDepth() > 0)
        return;
    // Cleared before the replay test, so a request raised by undo or redo is used up and does not
    // remove groups later.
    m_state.needsCheck = false;
    if (isReplaying(viewModel->controller()->undoManager()))
        return;
    removeEmptyGroups(std::nullopt);
}

bool EmptyGroupPruning::removeEmptyGroups(std::optional<KQFile::ModelID> reenteringScopeOf)
{
    const auto viewModel = m_viewModel.lock();
    if (!viewModel)
        return false;
    auto& controller = *viewModel->controller();
    const auto current = scopeGroups();
    // Groups whose scope is open are passed along so that they are kept even when empty.
    const auto groups = OrvaneCore::emptyGroupsToRemove(
        controller, std::unordered_set<KQFile::ModelID>(current.begin(), current.end()));
    if (groups.empty())
        return false;
    // Set before deleting, because the deletions and the close of their change group call back
    // into this object, where the flag stops a second pass.
    m_state.isRemoving = true;
    platform::UndoManager* undo = controller.undoManager();
    const bool reenters = reenteringScopeOf
        && std::ranges::any_of(groups, [&](const auto& group) { return group->id() == *reenteringScopeOf; });
    // Registered before the deletion: undo actions run in reverse order, so the groups are back in
    // the document when this one looks for their items. It holds the view model weakly and
    // captures the frames by value.
    if (reenters && undo) {
        std::vector<std::pair<KQFile::ModelID, platform::Rect>> frames;
        for (const auto& group : groups) {
            if (const auto item = viewModel->items().groupItemsByID()[group->id()])
                frames.emplace_back(group->id(), item->localBounds());
        }
        const std::weak_ptr<OrvaneViewModel> weakViewModel = viewModel;
        const KQFile::ModelID reentered = *reenteringScopeOf;
        undo->registerUndo(viewModel.get(), [weakViewModel, frames, reentered] {
            const auto model = weakViewModel.lock();
            if (!model)
                return;
            auto& engine = *model->engine();
            for (const auto& [id, frame] : frames) {
                const auto item = model->items().groupItemsByID()[id];
                if (!item)
                    continue;
                // A group that has children again is measured from them instead.
                if (engine.children(item->id()).empty())
                    item->setLocalBounds(frame);
                item->updateLocalBounds(engine);
            }
            if (!model->controller()->groups()->objectWithID(reentered))
                return;
            if (const auto item = model->items().groupItemsByID()[reentered]) {
                // The scopes leading to the group are entered first, then the group's own.
                engine.scopes().enterScopePath(*item);
                engine.scopes().enterEditingScope(item);
            }
        });
    }
    controller.performChangeGroup([&] {
        for (const auto& group : groups)
            controller.groups()->deleteObject(group);
    });
    m_state.isRemoving = false;
    return true;
}

void EmptyGroupPruning::pruneEmptyGroupsAfterScopeChange()
{
    // Returns before the remembered scopes are touched, so they still describe the state before
    // the rebuild when it ends.
    if (m_state.isSuspended)
        return;
    const auto viewModel = m_viewModel.lock();
    if (!viewModel)
        return;
    const auto current = scopeGroups();
    std::vector<KQFile::ModelID> left;
    // Collects the groups entered before but not now: from A, B to A, the list holds B.
    for (const auto& id : m_state.scopeGroupIDs) {
        if (std::ranges::find(current, id) == current.end())
            left.push_back(id);
    }
    // Stored before the early returns below, so the same departure is not handled twice.
    m_state.scopeGroupIDs = current;
    captureScopeGroupBounds();
    if (left.empty())
        return;
    auto& controller = *viewModel->controller();
    if (isReplaying(controller.undoManager()))
        return;
    // Deleting now would interfere with the running edit. The flag hands the work to the next
    // check, which removes without re-entry on undo and without a step name of its own.
    if (m_state.isRemoving || viewModel->isMutating() || controller.changeGroupDepth() > 0) {
        m_state.needsCheck = true;
        return;
    }
    // When several scopes are left at once, the last entered is the one undo returns to, provided
    // that group was itself removed. The step is named only if something was deleted.
    if (removeEmptyGroups(left.back()))
        nameUndoStep(controller, "Remove Empty Group");
}

} // namespace OrvaneAppKit
