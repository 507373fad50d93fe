// Editing an alternate's rotation anchor on the canvas: while it is on, a marker sits on the anchor
// of the presented weight and follows weight changes, undo and redo; a dropped marker is stored as
// the anchor (moving every weight by the same offset while the anchor is linked), and the anchor
// can be reset to the centre of the glyph box or to one point for all weights.
#pragma once

#include "OrvaneAppKit/CanvasItems/RotationAnchorItem.h"
#include "platform/foundation/Cancellable.h"

#include <memory>
#include <vector>

namespace OrvaneAppKit {

class OrvaneViewModel;

class RotationAnchorEditing {
public:
    // Keeps the marker in place after presentation changes, rebuilds and changes of the alternates
    // the view model does not make itself; the view model outlives this.
    explicit RotationAnchorEditing(OrvaneViewModel& viewModel);
    // Takes the marker off the canvas.
    ~RotationAnchorEditing();
    RotationAnchorEditing(const RotationAnchorEditing&) = delete;
    RotationAnchorEditing& operator=(const RotationAnchorEditing&) = delete;

    // The editing made first for the view model that still lives (a document window keeps one for
    // its whole life), so that the inspector can switch the marker on and off; none without one.
    static RotationAnchorEditing* of(const OrvaneViewModel& viewModel);

    bool isActive() const { return m_item != nullptr; }
    const std::shared_ptr<RotationAnchorItem>& item() const { return m_item; }
    // On adds the marker to the engine's default layer, off removes it; nothing without an active
    // alternate.
    void setEditing(bool on);
    // Ends editing without an active alternate.
    void sync();
    // The marker's centre becomes the anchor in one change group; the caller names the step.
    void commit(const RotationAnchorItem& item);
    // The drag of the marker, committing when it moved while this editing still exists.
    std::unique_ptr<RotationAnchorDragContext> makeDragContext();

    bool canResetToCentre() const;
    // Named "Reset Anchor to Centre".
    void resetToCentre();
    bool canResetAcrossWeights() const;
    // Every weight takes the presented weight's point, linked; named "Reset Anchor Across Weights".
    void resetAcrossWeights();

private:
    void remove();

    OrvaneViewModel& m_viewModel;
    std::shared_ptr<RotationAnchorItem> m_item;
    std::vector<platform::Cancellable> m_cancellables;
    // Drags hold it weakly, so that one outliving this editing commits nothing.
    std::shared_ptr<RotationAnchorEditing*> m_self = std::make_shared<RotationAnchorEditing*>(this);
};

} // namespace OrvaneAppKit
