// The canvas selection commands of a document's editor: Select Same by fill, stroke paint or stroke
// width, Invert Selection, Select All on the active layer, Deselect All, the enabling rules of
// both and of Delete, and the smooth/corner toggle of the selected anchor points. The pure selection
// commands change only the selection: no change group, no undo step.
#pragma once

#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

#include <vector>

namespace OrvaneAppKit {

enum class SameAttribute { fill, stroke, strokeWidth };

class SelectionCommands {
public:
    explicit SelectionCommands(OrvaneViewModel& viewModel)
        : m_viewModel(viewModel)
    {
    }

    // The unlocked children of the editing scope; outside one, the unlocked content items of the
    // visible, unlocked layers.
    KQCanvasCore::LayoutItems selectionCommandCandidates() const;
    bool canSelectSame(SameAttribute attribute) const;
    void selectSame(SameAttribute attribute);
    bool canInvertSelection() const;
    void invertSelection();
    // The unlocked content items of the active layer while it is visible and unlocked, leaving out
    // what is hidden or sits in a locked or hidden group or clip mask.
    KQCanvasCore::LayoutItems selectableItemsOnActiveLayer() const;
    bool canSelectAllOnActiveLayer() const { return !selectableItemsOnActiveLayer().empty(); }
    // An empty list keeps the selection as it was.
    void selectAllOnActiveLayer();

    bool canDeselectAll() const;
    // Delete itself is DeleteCommands::deleteSelectionCommand.
    bool canDeleteSelection() const { return canDeselectAll(); }
    void deselectAllCommand();

    // The selected nodes of the path being edited, in path order.
    std::vector<platform::UUID> selectedPathNodes() const;
    // One step named "Anchor Point".
    void toggleSmoothCornerPoint();

private:
    OrvaneViewModel& m_viewModel;
};

} // namespace OrvaneAppKit
