// Locking and hiding the shapes, groups, images and clip masks of a document, the state they
// inherit from the groups and clip masks around them, and the clean-up that keeps the canvas
// selection, the editing scopes and path editing away from locked and hidden objects.
#pragma once

#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

#include <memory>
#include <vector>

namespace OrvaneAppKit {

// The object or a group or clip mask around it is locked (hidden); layers are not looked at.
bool isEffectivelyLocked(const KQFile::CollectableModelObject* object);
bool isEffectivelyHidden(const KQFile::CollectableModelObject* object);

// The model of a shape, text, group, image or clip-mask item of exactly that class, while alive.
std::shared_ptr<KQFile::CollectableModelObject> contentModel(const KQCanvasCore::LayoutItem& item);

class LockAndVisibility {
public:
    explicit LockAndVisibility(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    // Selected content items with a live model, whatever their flags.
    std::size_t lockableSelectionCount() const;
    std::size_t hideableSelectionCount() const { return lockableSelectionCount(); }
    bool canLockSelection() const { return lockableSelectionCount() > 0; }
    bool canHideSelection() const { return lockableSelectionCount() > 0; }

    void lockSelection();
    void hideSelection();
    // Of the active alternate, layer by layer; inside locked (hidden) groups too.
    std::vector<std::shared_ptr<KQFile::CollectableModelObject>> lockedObjects() const;
    std::vector<std::shared_ptr<KQFile::CollectableModelObject>> hiddenObjects() const;
    bool canUnlockAllItems() const { return !lockedObjects().empty(); }
    bool canShowAllItems() const { return !hiddenObjects().empty(); }
    // The released objects that sit directly in a canvas layer end up selected.
    void unlockAllItems();
    void showAllItems();
    // Objects other than shapes, groups, images and clip masks are left alone.
    void toggleLock(KQFile::CollectableModelObject& object);
    void toggleVisibility(KQFile::CollectableModelObject& object);

    void deselectLockedItems();
    void deselectHiddenItems();
    void exitLockedEditingScopes();
    void exitHiddenEditingScopes();

    KQCanvasCore::LayoutItemRef contentItem(const KQFile::CollectableModelObject& object) const;

private:
    enum class Flag { lock, visibility };

    void applySelection(Flag flag);
    void releaseAll(Flag flag);
    void toggle(Flag flag, KQFile::CollectableModelObject& object);
    void deselect(Flag flag);
    void exitScopes(Flag flag);
    std::vector<std::shared_ptr<KQFile::CollectableModelObject>> flagged(Flag flag) const;
    void edit(const std::string& actionName, const std::function<void()>& body);
    void selectExactly(const KQCanvasCore::LayoutItems& items);
    bool isTopLevel(const KQCanvasCore::LayoutItem& item) const;
    void postModelDidChange() const;

    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit
