/*
 * Wraps edits of the model in change groups and names the resulting undo steps. Model edits run
 * first and the canvas is told afterwards, whereas item commands change the items and report them
 * to the engine within one group. Inspector edits build on the model-first commit and add the
 * cases where the canvas needs an extra push. Ink smoothing alone keeps state between calls: the
 * geometries from the start of a drag, held until the call that ends it.
 */
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"

#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "OrvaneAppKit/CanvasItems/NaturallyPositionable.h"
#include "OrvaneAppKit/CanvasItems/UndoStepNaming.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/CommittedModelReporting.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/UndoManager.h"

#include <algorithm>

namespace OrvaneAppKit {

using namespace KQCanvasCore;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;

namespace {

void applySmoothing(double amount, const std::vector<std::shared_ptr<ShapeModel>>& shapes)
{
    for (const auto& shape : shapes) {
        if (!shape)
            continue;
        // The amount is changed in a local geometry, so it reaches the shape only through
        // setGeometry. Null shapes and shapes without retained ink are passed over.
        ShapeGeometry geometry = shape->geometry();
        auto* ink = geometry.as<OrvaneCore::RetainedInkGeometry>();
        if (!ink)
            continue;
        ink->smoothing = amount;
        shape->setGeometry(geometry);
    }
}

} // namespace

LayoutChangeReason drawingAttributesReason()
{
    return {"orvane.drawingAttributes"};
}

// Only the address of the signal is kept, so the signal must outlive this object.
CommitDiscipline::CommitDiscipline(std::shared_ptr<OrvaneCore::OrvaneModelController> controller,
    std::shared_ptr<OrvaneLayoutEngine> engine, const platform::Signal<>& modelDidChange)
    : m_controller(std::move(controller))
    , m_engine(std::move(engine))
    , m_modelDidChange(&modelDidChange)
{
}

void nameUndoStep(const OrvaneCore::OrvaneModelController& controller, std::string_view name)
{
    nameUndoStep(controller.undoManager(), name);
}

void CommitDiscipline::nameUndoStep(std::string_view name) const
{
    // The qualification is needed because the member function of the same name hides the free one.
    OrvaneAppKit::nameUndoStep(*m_controller, name);
}

void CommitDiscipline::postModelDidChange() const
{
    m_modelDidChange->send();
}

void CommitDiscipline::commitModelFirst(
    const std::optional<std::string>& actionName, const std::function<void()>& edit, PostsModelChange posts)
{
    // The group has finished before listeners hear of the change and before the step gets its
    // name.
    m_controller->performChangeGroup(edit);
    if (posts == PostsModelChange::yes)
        postModelDidChange();
    if (actionName)
        nameUndoStep(*actionName);
}

void CommitDiscipline::applyInspectorEdit(
    const std::optional<std::string>& actionName, const std::function<void()>& edit)
{
    commitModelFirst(actionName, edit, PostsModelChange::no);

    const auto textEditor = m_engine->textEditing().activeTextEditor();
    // An editor that reports having no committed model is marked as modified directly. One that
    // doesn't implement the interface, or no editor at all, is left alone.
    if (const auto* reporting = dynamic_cast<const CommittedModelReporting*>(textEditor.get())) {
        if (!reporting->hasCommittedModel()) {
            if (auto item = std::dynamic_pointer_cast<LayoutItem>(textEditor))
                m_engine->modified({item});
        }
    }
    // With no selection, element host or text editor, the edit has no item to land on. It counts
    // as a change of the drawing attributes, which the optional callback passes to provisional
    // items before the engine announces it.
    if (m_engine->selection().selectedItems().empty() && !m_engine->selection().activeElementHost()
        && !textEditor) {
        if (applyDrawingAttributesToProvisionalItems)
            applyDrawingAttributesToProvisionalItems();
        LayoutContext context;
        context.customReasons = {drawingAttributesReason()};
        m_engine->notifyChange(context);
    }
}

void CommitDiscipline::commitItemCommand(
    std::string_view actionName, const std::function<LayoutItems()>& change)
{
    // The change runs first, and the items it returns are reported to the engine while the group
    // is still open.
    m_controller->performChangeGroup([&] { m_engine->finishedModifying(change()); });
    nameUndoStep(actionName);
}

void CommitDiscipline::resetSelected(bool size)
{
    // Items already in their natural state are filtered out before any group opens, so a reset
    // with nothing to do leaves no named undo step. The canReset queries apply the same tests.
    LayoutItems kept;
    for (const LayoutItemRef& item : m_engine->selection().selectedItems()) {
        if (size) {
            if (auto* sizable = dynamic_cast<NaturalSizable*>(item.get());
                sizable && !sizable->isAtNaturalSize())
                kept.push_back(item);
        } else if (auto* positionable = dynamic_cast<NaturallyPositionable*>(item.get());
                   positionable && !positionable->isAtNaturalPosition()) {
            kept.push_back(item);
        }
    }
    if (kept.empty())
        return;
    commitItemCommand(size ? "Reset to Natural Size" : "Reset to Natural Position", [&] {
        for (const LayoutItemRef& item : kept) {
            // The reference casts can't throw, since each kept item passed the same cast above.
            if (size)
                dynamic_cast<NaturalSizable&>(*item).resetToNaturalSize();
            else
                dynamic_cast<NaturallyPositionable&>(*item).resetToNaturalPosition();
        }
        return kept;
    });
}

void CommitDiscipline::resetSelectedToNaturalSize()
{
    resetSelected(true);
}

void CommitDiscipline::resetSelectedToNaturalPosition()
{
    resetSelected(false);
}

bool CommitDiscipline::canResetToNaturalSize() const
{
    return std::ranges::any_of(m_engine->selection().selectedItems(), [](const LayoutItemRef& item) {
        const auto* sizable = dynamic_cast<const NaturalSizable*>(item.get());
        return sizable && !sizable->isAtNaturalSize();
    });
}

bool CommitDiscipline::canResetToNaturalPosition() const
{
    return std::ranges::any_of(m_engine->selection().selectedItems(), [](const LayoutItemRef& item) {
        const auto* positionable = dynamic_cast<const NaturallyPositionable*>(item.get());
        return positionable && !positionable->isAtNaturalPosition();
    });
}

void CommitDiscipline::setInkSmoothing(
    double amount, const std::vector<std::shared_ptr<ShapeModel>>& shapes, LiveEditPhase phase)
{
    amount = std::clamp(amount, 0.0, 1.0);
    if (phase == LiveEditPhase::dragging) {
        // Only the first call of a drag records geometries, and it does so before smoothing is
        // applied; later calls would record values the drag itself had set.
        if (!m_inkSmoothingDragBaseline) {
            m_inkSmoothingDragBaseline.emplace();
            // A shape listed twice keeps the geometry it had at its first mention.
            for (const auto& shape : shapes) {
                if (shape)
                    m_inkSmoothingDragBaseline->try_emplace(shape->id(), shape->geometry());
            }
        }
        m_controller->disableUndo([&] { applySmoothing(amount, shapes); });
        return;
    }
    // A final call without a drag before it is a plain edit, committed as one inspector edit with
    // undo on.
    if (!m_inkSmoothingDragBaseline) {
        applyInspectorEdit(std::nullopt, [&] { applySmoothing(amount, shapes); });
        return;
    }
    // Moving out of the optional leaves it engaged, so the reset is what lets the next drag record
    // afresh. It comes before the early return for a missing undo manager.
    const auto baseline = std::move(*m_inkSmoothingDragBaseline);
    m_inkSmoothingDragBaseline.reset();
    m_controller->disableUndo([&] { applySmoothing(amount, shapes); });
    platform::UndoManager* undo = m_controller->undoManager();
    if (!undo)
        return;
    std::unordered_map<KQFile::ModelID, bool> registered;
    for (const auto& shape : shapes) {
        if (!shape)
            continue;
        // A drag through 0.2, 0.5 and 0.8 thus undoes in one go to the geometry from before the
        // first call. Shapes that weren't listed when the drag began, or that ended unchanged, get
        // no restore.
        const auto found = baseline.find(shape->id());
        if (found == baseline.end() || shape->geometry() == found->second)
            continue;
        // A shape listed twice registers its restore once.
        if (!registered.try_emplace(shape->id(), true).second)
            continue;
        // Held weakly, so the undo stack doesn't keep a removed shape alive; the restore then does
        // nothing.
        std::weak_ptr<ShapeModel> target = shape;
        undo->registerUndo(shape.get(), [target, geometry = found->second] {
            if (auto live = target.lock())
                live->setGeometry(geometry);
        });
    }
    undo->setActionName("Smoothness");
}

} // namespace OrvaneAppKit
