/*
 * Turns the items changed by a finished canvas gesture into model changes and gives the undo step
 * its name. commit handles dragged guides first, then keeps the items that can write to the model,
 * putting locked or hidden ones back as the model has them. What remains goes through one change
 * group: existing objects write themselves back and provisional items become new objects. The name
 * is worked out before that group opens, because it depends on which items are still provisional
 * and on the engine's gesture. New objects are found by identifier afterwards and selected.
 */
#include "OrvaneAppKit/Interaction/ModificationCommit.h"

#include "KQCanvasCore/Interaction/ResizeContext.h"
#include "KQCanvasCore/Interaction/RotateContext.h"
#include "KQCanvasCore/Interaction/SelectAndMoveContext.h"
#include "KQCanvasCore/Interaction/SelectionResizeContext.h"
#include "KQCanvasCore/Interaction/SelectionRotateContext.h"
#include "KQCanvasCore/Interaction/ShearContext.h"
#include "KQCanvasCore/Interaction/VertexCornerRadiusContext.h"
#include "OrvaneAppKit/CanvasItems/LineEndpointHandle.h"
#include "OrvaneAppKit/CanvasItems/ModelWritingItem.h"
#include "OrvaneAppKit/Interaction/FreshTextCommit.h"
#include "OrvaneAppKit/Sync/IncrementalSync.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"

#include <algorithm>

namespace OrvaneAppKit {

namespace {

template<class Model> bool lockedOrHidden(const Model& model)
{
    return model.isLocked() || !model.isVisible();
}

// Whether the object, a container above it or its layer is locked or hidden.
bool isFrozen(const OrvaneCore::CanvasChildModel& object)
{
    for (const auto* each = &object; each; each = each->nextContainerUp()) {
        if (lockedOrHidden(*each))
            return true;
    }
    // The layer is not part of the container walk and is asked separately. An object without an
    // owning layer is frozen only by itself or by a container.
    const auto layer = object.owningLayer();
    return layer && lockedOrHidden(*layer);
}

// A locked or hidden object keeps what the model holds: its item, moved on the canvas anyway, is
// put back. False for every other item.
bool restoreFrozen(const KQCanvasCore::LayoutItemRef& item, OrvaneViewModel& viewModel)
{
    const auto weight = viewModel.presentation().weight;
    // An item whose model is gone counts as not frozen: false leaves it to the ordinary write-back
    // in commit. In a frozen one, update overwrites what the gesture did with the model's state.
    if (const auto shapeItem = std::dynamic_pointer_cast<ShapeItem>(item)) {
        const auto model = shapeItem->model();
        if (!model || !isFrozen(*model))
            return false;
        shapeItem->update(*model, weight);
    } else if (const auto textItem = std::dynamic_pointer_cast<OrvaneTextItem>(item)) {
        const auto model = textItem->model();
        if (!model || !isFrozen(*model))
            return false;
        textItem->update(*model, weight);
    } else if (const auto groupItem = std::dynamic_pointer_cast<OrvaneGroupItem>(item)) {
        const auto model = groupItem->model();
        if (!model || !isFrozen(*model))
            return false;
        groupItem->update(*model, weight);
    } else if (const auto imageItem = std::dynamic_pointer_cast<OrvaneImageItem>(item)) {
        const auto model = imageItem->model();
        if (!model || !isFrozen(*model))
            return false;
        imageItem->update(*model);
    } else if (const auto clipItem = std::dynamic_pointer_cast<OrvaneClipMaskItem>(item)) {
        const auto model = clipItem->model();
        if (!model || !isFrozen(*model))
            return false;
        clipItem->update(*model);
    } else {
        return false;
    }
    // The item has just changed outside the gesture, so the engine has to be told about it here.
    viewModel.engine()->modified({item});
    return true;
}

} // namespace

std::string ModificationCommit::creationName(ToolKind tool)
{
    switch (tool) {
    case ToolKind::select:
    case ToolKind::cut:
        return "Shape";
    case ToolKind::pen:
        return "Path";
    case ToolKind::pencil:
        return "Freehand Stroke";
    case ToolKind::rectangle:
        return "Rectangle";
    case ToolKind::roundedRectangle:
        return "Rounded Rectangle";
    case ToolKind::ellipse:
        return "Ellipse";
    case ToolKind::line:
        return "Line";
    case ToolKind::polygon:
        return "Polygon";
    case ToolKind::star:
        return "Star";
    case ToolKind::wave:
        return "Wave";
    case ToolKind::text:
        return "Text";
    }
    return "Shape";
}

std::optional<std::string> ModificationCommit::provisionalActionName(const KQCanvasCore::LayoutItem& item)
{
    // A provisional shape that already has a model is a copy of an existing object; one without a
    // model was newly drawn. An ellipse being drawn gives "Add Ellipse", a shape with no creation
    // kind "Add Shape".
    if (const auto* shape = dynamic_cast<const ShapeItem*>(&item)) {
        if (shape->model())
            return "Duplicate";
        return "Add " + (shape->creationKind() ? creationName(*shape->creationKind()) : std::string("Shape"));
    }
    if (const auto* text = dynamic_cast<const OrvaneTextItem*>(&item))
        return text->isFreshCreation() ? "Add Text" : "Duplicate";
    if (dynamic_cast<const OrvaneGroupItem*>(&item) || dynamic_cast<const OrvaneImageItem*>(&item)
        || dynamic_cast<const OrvaneClipMaskItem*>(&item))
        return "Duplicate";
    // An item of another class adds no name, so it has no say in the comparison made by
    // undoActionName.
    return std::nullopt;
}

std::optional<std::string> ModificationCommit::undoActionName(
    const KQCanvasCore::BaseLayoutEngine& engine, const KQCanvasCore::LayoutItems& modelBacked)
{
    std::vector<std::string> names;
    for (const auto& item : modelBacked) {
        if (item->isProvisional()) {
            if (auto name = provisionalActionName(*item))
                names.push_back(std::move(*name));
        }
    }
    if (!names.empty()) {
        // Two new ellipses keep "Add Ellipse". One ellipse and one star disagree, and the step
        // falls back to "Duplicate".
        const bool allEqual = std::all_of(
            names.begin(), names.end(), [&](const auto& name) { return name == names.front(); });
        return allEqual ? names.front() : std::string("Duplicate");
    }
    if (const auto editor = engine.textEditing().activeTextEditor()) {
        if (const auto* text = dynamic_cast<const OrvaneTextItem*>(editor.get())) {
            // An open text editor is not enough: its item must be among those written, or a change
            // to other items would be called a text edit.
            const bool edited = std::any_of(
                modelBacked.begin(), modelBacked.end(), [&](const auto& item) { return item.get() == text; });
            if (edited)
                return "Edit Text";
        }
    }
    const auto* context = engine.currentMouseContext();
    if (!context || dynamic_cast<const KQCanvasCore::SelectAndMoveContext*>(context))
        return "Move";
    if (dynamic_cast<const KQCanvasCore::SelectionResizeContext*>(context)
        || dynamic_cast<const KQCanvasCore::ResizeContext*>(context))
        return "Resize";
    if (dynamic_cast<const KQCanvasCore::SelectionRotateContext*>(context)
        || dynamic_cast<const KQCanvasCore::RotateContext*>(context))
        return "Rotate";
    if (dynamic_cast<const KQCanvasCore::ShearContext*>(context))
        return "Skew";
    if (dynamic_cast<const KQCanvasCore::VertexCornerRadiusContext*>(context))
        return "Round Corners";
    if (dynamic_cast<const LineEndpointContext*>(context))
        return "Edit Line";
    // For an unrecognised gesture there is no name, and commit then leaves the step's name
    // untouched.
    return std::nullopt;
}

void ModificationCommit::commit(const KQCanvasCore::LayoutItems& items)
{
    // Dragged guides first, each in a change group of its own, as one "Move Guide" step.
    bool movedGuide = false;
    if (const auto sync = std::dynamic_pointer_cast<IncrementalSync>(m_viewModel.modelChangeHandler())) {
        for (const auto& item : items) {
            const auto* guide = dynamic_cast<const OrvaneGuideItem*>(item.get());
            // A guide without an identifier, or a sync without guide items, is passed over and
            // does not count as moved.
            if (!guide || !guide->guideID() || !sync->guideItems())
                continue;
            sync->guideItems()->commitGuideItemMove(*guide);
            movedGuide = true;
        }
    }
    if (movedGuide)
        nameUndoStep(*m_viewModel.controller(), "Move Guide");

    KQCanvasCore::LayoutItems modelBacked;
    for (const auto& item : items) {
        if (!dynamic_cast<ModelWritingItem*>(item.get()))
            continue;
        // Provisional items skip the frozen test. A copy can still carry the model of its
        // original, so testing it would reset the copy to a locked original instead of adding it.
        if (item->isProvisional() || !restoreFrozen(item, m_viewModel))
            modelBacked.push_back(item);
    }
    // When just guides or frozen items were handed in, the work ends here, with no further change
    // group and no notification posted below.
    if (modelBacked.empty())
        return;
    auto& engine = *m_viewModel.engine();
    auto& controller = *m_viewModel.controller();
    const auto name = undoActionName(engine, modelBacked);

    std::vector<KQFile::ModelID> created;
    // Items that wrote themselves back already show the model; only new objects need the sync.
    const bool anyProvisional = std::any_of(
        modelBacked.begin(), modelBacked.end(), [](const auto& item) { return item->isProvisional(); });
    // The earlier value is kept and put back, so a commit made inside another mutation does not
    // clear that one's flag. A single provisional item in the batch leaves the flag alone for all
    // of it.
    const bool wasMutating = m_viewModel.isMutating();
    if (!anyProvisional)
        m_viewModel.setMutating(true);
    controller.pushChangeGroup();
    for (const auto& item : modelBacked) {
        // The reference cast cannot throw, because modelBacked took in only items that passed the
        // same cast.
        if (!item->isProvisional()) {
            dynamic_cast<ModelWritingItem&>(*item).writeBack(engine);
        } else if (isFreshText(*item)) {
            if (auto id = commitFreshText(m_viewModel, item))
                created.push_back(std::move(*id));
        } else if (m_commitProvisional) {
            if (auto id = m_commitProvisional(item))
                created.push_back(std::move(*id));
        }
    }
    controller.popChangeGroup();
    m_viewModel.setMutating(wasMutating);
    if (name) {
        // With no undo group open there is no step to carry the name, and it is dropped.
        auto* undo = controller.undoManager();
        if (undo && undo->groupingLevel() > 0)
            undo->setActionName(*name);
    }

    KQCanvasCore::LayoutItems found;
    // An identifier for which the view model has no item is left out; if none is found, selection
    // and tool stay as they are.
    for (const auto& id : created) {
        if (auto item = m_viewModel.item(id))
            found.push_back(std::move(item));
    }
    if (!found.empty()) {
        engine.selection().select(found, false);
        // While a tool change is already under way, the choice of tool is left to it.
        if (!m_viewModel.isChangingTool())
            m_viewModel.setCurrentTool(ToolKind::select);
    }
    // Posted last, when the change group is closed, the mutating flag restored and the new items
    // selected, so observers find the state complete.
    platform::NotificationCenter::defaultCenter().post(
        OrvaneViewModel::modelDidChange(), m_viewModel.notificationSender(), {});
}

} // namespace OrvaneAppKit
