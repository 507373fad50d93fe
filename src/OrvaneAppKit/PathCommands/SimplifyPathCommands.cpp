/*
 * Simplifying runs as a session that begins on one path, is previewed on the canvas, and ends in
 * apply or cancel. Begin makes the plan and opens the target for element editing if it is not open
 * yet. Previews replace only the canvas item's path; apply is the step that hands the removals to
 * the model. Apply and cancel change the path only while the canvas still shows what the session
 * last put there, and both then close the editing scope if the session opened it.
 */
#include "OrvaneAppKit/PathCommands/SimplifyPathCommands.h"

#include "OrvaneAppKit/CanvasItems/MutationScope.h"
#include "OrvaneAppKit/PathCommands/PathCommandSupport.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Shape/ShapeModelSimplify.h"

namespace OrvaneAppKit {

using KQCanvasPaths::PathGeometry;
using PathCommandSupport::pathOf;

namespace {

// The shape, or a group or clip mask around it, is locked (or hidden). A document whose container
// links form a cycle must not hang the menu validation, so the walk is bounded.
template<class Flag> bool effectively(const OrvaneCore::ShapeModel& shape, Flag flag)
{
    if (flag(shape))
        return true;
    std::shared_ptr<OrvaneCore::GroupModel> group = shape.parentGroup();
    std::shared_ptr<OrvaneCore::ClipMaskModel> clip = shape.clipMask();
    // Each round tests one container, so the walk ends after 1000 of them and reports false if
    // none had the flag.
    for (int depth = 0; (group || clip) && depth < 1000; ++depth) {
        if (group) {
            if (flag(*group))
                return true;
            // Groups are climbed first and a pending clip mask waits. For a shape in group A
            // inside group B, with A clipped by M, the order is A, B, M, then the containers of M.
            clip = clip ? clip : group->clipMask();
            group = group->parentGroup();
        } else {
            if (flag(*clip))
                return true;
            group = clip->parentGroup();
            clip = clip->clipMask();
        }
    }
    return false;
}

bool isLockedOrHidden(const OrvaneCore::ShapeModel& shape)
{
    // The lambdas take auto because the walk passes them a shape, groups and clip masks. Locked
    // and hidden need separate walks, as either may come from a different container.
    return effectively(shape, [](const auto& object) { return object.isLocked(); })
        || effectively(shape, [](const auto& object) { return !object.isVisible(); });
}

bool hasPathBase(const ShapeItem& item)
{
    return pathOf(item.baseGeometry()) != nullptr;
}

} // namespace

// The shape being edited wins over the selection, provided its base geometry is a path.
std::shared_ptr<ShapeItem> SimplifyPathCommands::simplifyTarget() const
{
    const auto hostItem = std::dynamic_pointer_cast<KQCanvasCore::LayoutItem>(
        m_viewModel.engine()->selection().activeElementHost());
    if (const auto host = PathCommandSupport::exactShapeItem(hostItem); host && hasPathBase(*host))
        return host;
    std::shared_ptr<ShapeItem> only;
    int count = 0;
    for (const auto& item : m_viewModel.engine()->selection().selectedItems()) {
        const auto shape = PathCommandSupport::exactShapeItem(item);
        if (shape && hasPathBase(*shape)) {
            only = shape;
            ++count;
        }
    }
    // Only path shapes are counted, so one path selected with other items still qualifies. Two
    // paths give null, not a choice between them.
    return count == 1 ? only : nullptr;
}

bool SimplifyPathCommands::canSimplifyPath() const
{
    const auto target = simplifyTarget();
    const auto model = target ? target->model() : nullptr;
    return model && !isLockedOrHidden(*model) && OrvaneCore::hasSimplifiablePath(*model);
}

std::shared_ptr<SimplifyPathSession> SimplifyPathCommands::beginSimplifyPath()
{
    const auto target = simplifyTarget();
    const auto model = target ? target->model() : nullptr;
    if (!model || isLockedOrHidden(*model))
        return nullptr;
    // The plan comes before any change to scopes or selection, so a path without one leaves the
    // canvas as it was.
    auto plan = OrvaneCore::pathSimplifyPlan(*model);
    if (!plan)
        return nullptr;
    auto& engine = *m_viewModel.engine();
    bool entered = false;
    if (std::dynamic_pointer_cast<ShapeItem>(engine.selection().activeElementHost()) != target) {
        // Leaves one scope per call until none is left, so the target is entered from the top
        // level.
        while (engine.scopes().exitScope()) { }
        target->reloadPathGeometry();
        engine.selection().deselectAll();
        engine.selection().enterElementHost(target);
        // Remembered so that the end of the session closes only a scope it opened itself, not one
        // the user was already in.
        entered = true;
    }
    // Fetched after the reload, since a pointer taken earlier could refer to replaced geometry.
    const auto* path = pathOf(target->baseGeometry());
    if (!path)
        return nullptr;
    return std::make_shared<SimplifyPathSession>(target, model, *path, std::move(*plan), entered);
}

bool SimplifyPathCommands::sessionMatchesCanvas(const SimplifyPathSession& session) const
{
    const auto& host = session.host();
    const auto model = host->model();
    // The canvas may now hold another item for the same model; the session's host then no longer
    // counts.
    if (!model || m_viewModel.items().shapeItemsByID()[model->id()] != host)
        return false;
    const auto* path = pathOf(host->baseGeometry());
    // Before the first preview the path must equal the original, afterwards the last preview. Any
    // other edit to it makes the match fail.
    return path && *path == session.previewed().value_or(session.original());
}

bool SimplifyPathCommands::showSimplifyPreview(SimplifyPathSession& session)
{
    if (sessionMatchesCanvas(session))
        return true;
    const auto current = m_viewModel.items().shapeItemsByID()[session.model()->id()];
    // Only a different item that is itself being edited can take over. If the host is still
    // registered but its path has changed, the preview is refused.
    if (!current || current == session.host() || !hasPathBase(*current)
        || std::dynamic_pointer_cast<ShapeItem>(m_viewModel.engine()->selection().activeElementHost())
            != current)
        return false;
    // Rebasing comes first because the preview shown next is read from the session, which must
    // hold one by then.
    session.rebase(current, *pathOf(current->baseGeometry()));
    current->replacePathGeometry(*session.previewed());
    m_viewModel.engine()->modified(KQCanvasCore::LayoutItems {current});
    return true;
}

void SimplifyPathCommands::leaveEnteredScope(const SimplifyPathSession& session)
{
    auto& engine = *m_viewModel.engine();
    // If another element host has become active meanwhile, it stays open.
    if (session.enteredScope()
        && std::dynamic_pointer_cast<ShapeItem>(engine.selection().activeElementHost()) == session.host())
        engine.selection().exitElementHost();
}

void SimplifyPathCommands::applySimplifyPath(SimplifyPathSession& session)
{
    // With nothing removed, or a canvas that has moved on, the model stays untouched and only the
    // scope is closed.
    if (!session.removed().empty() && sessionMatchesCanvas(session)) {
        // Geometry and weight are read before the change group starts, so they describe the state
        // the user saw.
        const OrvaneCore::ShapeGeometry live = session.host()->resolvedGeometry();
        const OrvaneCore::Weight shown = PathCommandSupport::presentedWeight(m_viewModel);
        {
            // The inner braces end this scope before the undo step is named.
            const MutationScope mutating(m_viewModel);
            m_viewModel.controller()->performChangeGroup(
                [&] { OrvaneCore::applySimplification(*session.model(), session.removed(), live, shown); });
        }
        PathCommandSupport::nameUndoStep(m_viewModel, "Simplify Path");
    }
    leaveEnteredScope(session);
}

void SimplifyPathCommands::cancelSimplifyPath(SimplifyPathSession& session)
{
    // Restores the original only over the session's own preview; a path changed by something else
    // is kept.
    if (sessionMatchesCanvas(session) && !session.removed().empty()) {
        session.host()->replacePathGeometry(session.original());
        m_viewModel.engine()->modified(KQCanvasCore::LayoutItems {session.host()});
    }
    leaveEnteredScope(session);
}

} // namespace OrvaneAppKit
