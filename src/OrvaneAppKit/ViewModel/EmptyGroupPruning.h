// Removes the groups left without members, never while the user works inside one: a group whose
// editing scope is open stays, keeps its last frame, and goes when the user leaves its scope, as
// its own undo step "Remove Empty Group" whose undo brings the group back and re-enters it. Edits
// that delete images, proxies, adornments or slashes or move them between groups run a removal
// right after them, inside their own undo step. Undo and redo never remove groups.
#pragma once

#include "KQFile/ModelID.h"
#include "platform/foundation/Cancellable.h"
#include "platform/graphics/Rect.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace OrvaneAppKit {

class OrvaneViewModel;

class EmptyGroupPruning : public std::enable_shared_from_this<EmptyGroupPruning> {
    struct CreationToken { };

public:
    struct State {
        bool needsCheck = false;
        bool isRemoving = false;
        bool isSuspended = false;
        std::vector<KQFile::ModelID> scopeGroupIDs;
        std::unordered_map<KQFile::ModelID, platform::Rect> scopeGroupBounds;
        friend bool operator==(const State&, const State&) = default;
    };

    EmptyGroupPruning(CreationToken, const std::shared_ptr<OrvaneViewModel>& viewModel);
    // Watches the view model's document and canvas for as long as the result lives.
    static std::shared_ptr<EmptyGroupPruning> attach(const std::shared_ptr<OrvaneViewModel>& viewModel);

    const State& state() const { return m_state; }
    // While the canvas is rebuilt, leaving and re-entering scopes removes nothing; the view
    // model's rebuild suspends it, and a scope left for good is dealt with when it ends.
    void setSuspended(bool suspended);

    void captureScopeGroupBounds();
    void pruneEmptyGroupsIfNeeded();
    void pruneEmptyGroupsAfterScopeChange();
    bool removeEmptyGroups(std::optional<KQFile::ModelID> reenteringScopeOf);
    // After a change that took objects out of groups or deleted some: the pass runs at once when no
    // change group is open, else once the outermost one has closed, so that an edit which empties
    // a group and fills it again keeps it. A pass's own deletions ask for nothing.
    void requestCheck();

private:
    void subscribe();
    std::vector<KQFile::ModelID> scopeGroups() const;

    std::weak_ptr<OrvaneViewModel> m_viewModel;
    State m_state;
    int m_rebuildDepth = 0;
    std::vector<platform::Cancellable> m_cancellables;
};

} // namespace OrvaneAppKit
