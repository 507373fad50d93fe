// Group and Ungroup. Group puts the selected objects that sit directly in a layer into one new
// group where the topmost of them was; Ungroup dissolves the selected groups and puts what they
// held into the group's own container, where it was on the canvas. Each is one undo step.
#pragma once

#include "KQCanvasCore/Layout/LayoutItem.h"

namespace OrvaneAppKit {

class OrvaneViewModel;

class GroupingCommands {
public:
    explicit GroupingCommands(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    // At least two selected items whose models sit directly in a layer.
    bool canGroup() const;
    bool canUngroup() const;
    // Named "Group"; the new group alone is selected.
    void groupSelection();
    // Named "Ungroup"; the former members are selected. Proxies, adornments and slashes, which
    // have no items of their own here, move to the group's container too, so that none is left
    // without a parent.
    void ungroupSelection();

private:
    KQCanvasCore::LayoutItems topLevelGroupableItems() const;

    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit
