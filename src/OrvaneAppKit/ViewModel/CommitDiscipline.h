// The rules every edit of a document follows, and the commands built directly on them. The model
// changes only inside a change group of the document's controller, so every listener sees one batch
// per commit; the undo step is named after the group has closed and only while the undo manager is
// grouping; structural commits announce themselves on the view model's modelDidChange; the canvas items
// follow through the sync, never through the committing code.
//
// Three patterns: model-first (change the model, then tell the engine when the drawing attributes
// were edited), item-first (change items, then report them with finishedModifying; the engine hands
// the finished edit to its edit committer, the gesture committer, which writes them back in a nested
// group) and live (a drag changes the model without undo entries and records one step when it ends).
#pragma once

#include "KQCanvasCore/Layout/LayoutContext.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQFile/ModelID.h"
#include "OrvaneAppKit/ViewModel/LiveEditPhase.h"
#include "OrvaneCore/Geometry/ShapeGeometry.h"
#include "platform/foundation/Signal.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace OrvaneCore {
class OrvaneModelController;
class ShapeModel;
} // namespace OrvaneCore

namespace OrvaneAppKit {

class OrvaneLayoutEngine;

// The engine change reason that announces an edit of the drawing attributes.
KQCanvasCore::LayoutChangeReason drawingAttributesReason();

// Names the undo step the current event is recording, only while the controller's undo manager
// groups.
void nameUndoStep(const OrvaneCore::OrvaneModelController& controller, std::string_view name);

class CommitDiscipline {
public:
    enum class PostsModelChange { no, yes };

    // Structural commits are announced on modelDidChange (the view model's).
    CommitDiscipline(std::shared_ptr<OrvaneCore::OrvaneModelController> controller,
        std::shared_ptr<OrvaneLayoutEngine> engine, const platform::Signal<>& modelDidChange);

    const std::shared_ptr<OrvaneCore::OrvaneModelController>& controller() const { return m_controller; }
    const std::shared_ptr<OrvaneLayoutEngine>& engine() const { return m_engine; }

    // Names the undo step the current event is recording, only while the undo manager groups.
    void nameUndoStep(std::string_view name) const;
    void postModelDidChange() const;

    // The model-first pattern: the edit runs in one change group; then the notice when asked, then
    // the name.
    void commitModelFirst(const std::optional<std::string>& actionName, const std::function<void()>& edit,
        PostsModelChange posts);
    // A model-first edit from an inspector control: afterwards a text still being typed for the first
    // time is marked modified, and with nothing selected or edited the drawing attributes are taken
    // to the items being drawn and announced to the engine.
    void applyInspectorEdit(const std::optional<std::string>& actionName, const std::function<void()>& edit);
    // Called by inspector edits of the drawing attributes before they are announced.
    std::function<void()> applyDrawingAttributesToProvisionalItems;

    // The item-first pattern for a command with a name of its own: the change (which answers the
    // items it changed) and the write-back its report triggers share one outer group.
    void commitItemCommand(
        std::string_view actionName, const std::function<KQCanvasCore::LayoutItems()>& change);

    void resetSelectedToNaturalSize();
    void resetSelectedToNaturalPosition();
    bool canResetToNaturalSize() const;
    bool canResetToNaturalPosition() const;

    // The live commit of the smoothness control; the amount is clamped to 0…1 and only freehand
    // shapes change.
    void setInkSmoothing(double amount, const std::vector<std::shared_ptr<OrvaneCore::ShapeModel>>& shapes,
        LiveEditPhase phase);
    bool isSmoothingDragInProgress() const { return m_inkSmoothingDragBaseline.has_value(); }

private:
    void resetSelected(bool size);

    std::shared_ptr<OrvaneCore::OrvaneModelController> m_controller;
    std::shared_ptr<OrvaneLayoutEngine> m_engine;
    const platform::Signal<>* m_modelDidChange;
    // The geometry each shape had when the running smoothness drag began.
    std::optional<std::unordered_map<KQFile::ModelID, OrvaneCore::ShapeGeometry>> m_inkSmoothingDragBaseline;
};

} // namespace OrvaneAppKit
