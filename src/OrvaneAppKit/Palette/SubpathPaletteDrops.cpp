/*
 * Decides whether dragged palette rows that include subpaths may be dropped on a target row, and
 * carries the drop out. The rows are first thinned so that no subpath travels both alone and
 * inside its own dragged shape, then checked, then sent one of two ways. On a path shape,
 * SubpathMoveCommands moves or merges them into that path within one change group. On a layer,
 * group or clip slot, subpaths first become whole shapes, which PaletteMoves places together with
 * the other rows. Selection follows the move, since it needs the rows at their new place.
 */
#include "OrvaneAppKit/Palette/SubpathPaletteDrops.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/Palette/PaletteMoves.h"
#include "OrvaneAppKit/Palette/PaletteSelection.h"
#include "OrvaneAppKit/Palette/SubpathMoveCommands.h"
#include "OrvaneAppKit/PathCommands/PathCommandSupport.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModelSubpaths.h"

#include <algorithm>
#include <unordered_set>

namespace OrvaneAppKit {

using OrvaneCore::ShapeModel;
using PathCommandSupport::pathOf;

namespace {

bool isPathShape(const ShapeModel& shape)
{
    const OrvaneCore::ShapeGeometry geometry = shape.geometry();
    return pathOf(geometry) != nullptr;
}

// A source only has to convert to an editable path under its own corner style, so a shape that
// isPathShape refuses as a target can still be poured in. Text shapes are ruled out before the
// conversion is tried.
bool mergesIntoPath(const ShapeModel& shape)
{
    return !shape.isTextShape() && shape.geometry().asEditablePath(shape.cornerStyle()).has_value();
}

// The subpaths of the shape among the dragged rows.
OrvaneCore::SubpathIDSet draggedSubpaths(const std::vector<PaletteNode>& nodes, const ShapeModel& shape)
{
    // Shapes are matched by pointer, and the set drops repeats, which dropOntoContainer relies on
    // when it compares the size with the shape's subpath count.
    OrvaneCore::SubpathIDSet ids;
    for (const auto& node : nodes) {
        if (const auto* subpath = node.subpath(); subpath && subpath->shape().get() == &shape)
            ids.insert(subpath->subpathID());
    }
    return ids;
}

// A subpath row whose whole shape is dragged too adds nothing: the shape carries it.
std::vector<PaletteNode> withoutSubpathsOfDraggedShapes(const std::vector<PaletteNode>& nodes)
{
    // Two passes, because a shape's row may come after the rows of its subpaths. Kept rows stay in
    // their dragged order.
    std::unordered_set<const KQFile::CollectableModelObject*> shapes;
    for (const auto& node : nodes) {
        if (node.as<ShapeModel>())
            shapes.insert(node.object());
    }
    std::vector<PaletteNode> kept;
    for (const auto& node : nodes) {
        const auto* subpath = node.subpath();
        if (!subpath || !shapes.contains(subpath->shape().get()))
            kept.push_back(node);
    }
    return kept;
}

} // namespace

bool SubpathPaletteDrops::canDropSubpathNodes(
    const std::vector<PaletteNode>& nodes, const PaletteNode& target) const
{
    // all_of is true for an empty range, so without this check a suitable target would accept an
    // empty drag.
    if (nodes.empty())
        return false;
    if (const auto shape = target.as<ShapeModel>()) {
        if (!isPathShape(*shape))
            return false;
        return std::all_of(nodes.begin(), nodes.end(), [&](const PaletteNode& node) {
            if (node.subpath())
                return true;
            const auto other = node.as<ShapeModel>();
            return other && other != shape && mergesIntoPath(*other);
        });
    }
    if (!target.as<OrvaneCore::LayerModel>() && !target.as<OrvaneCore::GroupModel>()
        && !target.as<OrvaneCore::ClipMaskModel>() && !target.slot())
        return false;
    const PaletteMoves moves(m_viewModel, m_tree);
    return std::all_of(nodes.begin(), nodes.end(),
        [&](const PaletteNode& node) { return node.subpath() || moves.canMove(node, target); });
}

void SubpathPaletteDrops::dropSubpathNodes(
    const std::vector<PaletteNode>& nodes, const PaletteNode& target, std::ptrdiff_t index)
{
    // Thinned before the check, so the rows judged are the rows that will move. With a shape and
    // two of its subpaths dragged, only the shape's row is left.
    const auto dragged = withoutSubpathsOfDraggedShapes(nodes);
    if (!canDropSubpathNodes(dragged, target))
        return;
    // A clip mask's own rows are its slots, so the drop goes to the front of the content slot and
    // the index given for the mask row is discarded.
    if (const auto clip = target.as<OrvaneCore::ClipMaskModel>()) {
        dropSubpathNodes(
            dragged, PaletteNode(m_tree.clipSlotPaletteNode(clip, KQCanvasCore::ClipRole::content)), 0);
        return;
    }
    m_viewModel.engine()->scopes().exitAllEditingScopes();
    if (const auto shape = target.as<ShapeModel>())
        dropOntoPath(dragged, shape, index);
    else
        dropOntoContainer(dragged, target, index);
}

// Places the target's own dragged subpaths first, then what comes from other shapes, with `at`
// kept just behind whatever was placed last. Identifiers are collected from each call's answer
// because subpaths arriving from another shape get fresh ones, and the selection below has to find
// them.
void SubpathPaletteDrops::dropOntoPath(
    const std::vector<PaletteNode>& nodes, const std::shared_ptr<ShapeModel>& target, std::ptrdiff_t index)
{
    // The palette lists the last subpath first, so a palette position counts from the end.
    const auto count = static_cast<std::ptrdiff_t>(OrvaneCore::pathSubpathCount(*target));
    // With 3 subpaths, palette position 0 gives 3, the end of the path, and position 3 gives 0.
    // Positions outside that range are clamped to the nearer end.
    auto at = static_cast<int>(std::clamp<std::ptrdiff_t>(count - index, 0, count));
    SubpathMoveCommands moves(m_viewModel);
    std::vector<platform::UUID> placed;
    const auto append = [&](const std::vector<platform::UUID>& ids) {
        placed.insert(placed.end(), ids.begin(), ids.end());
        return static_cast<int>(ids.size());
    };

    auto& controller = *m_viewModel.controller();
    auto group = controller.openChangeGroup();
    const auto own = draggedSubpaths(nodes, *target);
    if (!own.empty() && isPathShape(*target)) {
        // The subpaths are read through a pointer obtained from this local copy, so it has to stay
        // alive until the count below is done.
        const OrvaneCore::ShapeGeometry geometry = target->geometry();
        const auto& subpaths = pathOf(geometry)->subpaths;
        const auto before = std::count_if(subpaths.begin(),
            subpaths.begin() + std::min<std::ptrdiff_t>(at, static_cast<std::ptrdiff_t>(subpaths.size())),
            [&](const auto& subpath) { return own.contains(subpath.id); });
        append(moves.moveSubpaths(own, target, target, at));
        // Taking the moved subpaths out shifts the slot back by those that stood before it;
        // putting them in pushes it on by all of them. For a, b, c, d with a and c dragged to 3,
        // `before` is 2 and the path becomes b, a, c, d, so 3 - 2 + 2 = 3 is the slot after c.
        at = at - static_cast<int>(before) + static_cast<int>(own.size());
    }
    // Starts with the target, so that its own subpath rows are not moved a second time.
    std::unordered_set<const ShapeModel*> visited {target.get()};
    for (const auto& node : nodes) {
        if (const auto* subpath = node.subpath()) {
            const auto& source = subpath->shape();
            if (!visited.insert(source.get()).second)
                continue;
            // The first row of a source brings along all its dragged subpaths in one call, and its
            // later rows are skipped. `at` grows by what was really placed, not by what was asked
            // for.
            at += append(moves.moveSubpaths(draggedSubpaths(nodes, *source), source, target, at));
        } else if (auto shape = node.as<ShapeModel>()) {
            at += append(moves.mergeShapes({std::move(shape)}, target, at));
        }
    }
    group.close();
    PathCommandSupport::postModelDidChange(m_viewModel);

    std::vector<std::shared_ptr<SubpathPaletteNode>> selected;
    for (auto& node : m_tree.subpathPaletteNodes(target)) {
        if (std::find(placed.begin(), placed.end(), node->subpathID()) != placed.end())
            selected.push_back(std::move(node));
    }
    if (!selected.empty()) {
        // Selecting one row first gives the engine an active element host, whose identifier the
        // selection of several subpaths is built from. Without a LayoutItem as host, only this one
        // stays selected.
        PaletteSelection(m_viewModel, m_tree).selectPaletteNode(PaletteNode(selected.front()));
        const auto& engine = m_viewModel.engine();
        const auto host
            = std::dynamic_pointer_cast<KQCanvasCore::LayoutItem>(engine->selection().activeElementHost());
        if (selected.size() > 1 && host) {
            std::vector<KQCanvasCore::SelectionID> ids;
            for (const auto& node : selected)
                ids.push_back(KQCanvasCore::SelectionID::makeElement(host->id(), node->subpathID()));
            engine->selection().select(ids, false);
        }
    }

    const bool merged = std::any_of(
        nodes.begin(), nodes.end(), [](const PaletteNode& node) { return node.as<ShapeModel>(); });
    nameUndoStep(controller, merged ? "Merge Paths" : nodes.size() >= 2 ? "Move Subpaths" : "Move Subpath");
}

void SubpathPaletteDrops::dropOntoContainer(
    const std::vector<PaletteNode>& nodes, const PaletteNode& target, std::ptrdiff_t index)
{
    SubpathMoveCommands moves(m_viewModel);
    std::vector<PaletteNode> moving;
    std::unordered_set<const ShapeModel*> visited;
    bool brokeOut = false;
    std::size_t subpathRows = 0;
    for (const auto& node : nodes) {
        const auto* subpath = node.subpath();
        if (!subpath) {
            moving.push_back(node);
            continue;
        }
        ++subpathRows;
        const auto& shape = subpath->shape();
        if (!visited.insert(shape.get()).second)
            continue;
        const auto ids = draggedSubpaths(nodes, *shape);
        // Dragging every subpath amounts to dragging the shape, and breakOutSubpaths gives nothing
        // for a full set, so the shape itself moves. Two of three subpaths make a new shape
        // instead.
        if (static_cast<int>(ids.size()) < OrvaneCore::pathSubpathCount(*shape)) {
            if (auto made = moves.breakOutSubpaths(ids, shape)) {
                moving.emplace_back(std::static_pointer_cast<KQFile::CollectableModelObject>(made));
                brokeOut = true;
            }
        } else {
            moving.emplace_back(std::static_pointer_cast<KQFile::CollectableModelObject>(shape));
        }
    }
    if (!moving.empty()) {
        PaletteMoves(m_viewModel, m_tree).moveNodes(moving, target, index);
        PaletteSelection(m_viewModel, m_tree).selectPaletteNodes(moving);
    }
    // Used only when a new shape was made; otherwise the step is left as moveNodes named it. Rows
    // are counted, so two subpaths broken out of one shape give the plural.
    if (brokeOut)
        nameUndoStep(*m_viewModel.controller(), subpathRows > 1 ? "Break Out Subpaths" : "Break Out Subpath");
}

} // namespace OrvaneAppKit
