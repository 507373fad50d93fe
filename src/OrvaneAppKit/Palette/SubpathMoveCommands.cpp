/*
 * Moves subpaths out of a shape into a new one, to another place in the same path, or into another
 * shape. Transfers between existing shapes go through carry, which maps each subpath by way of the
 * canvas into the target's coordinates at three weights and reports the indices it managed.
 * removeCarried then takes just those from the source, so a subpath that could not be mapped stays
 * where it was. Model edits run inside a change group, and the change is posted once the group is
 * closed.
 */
#include "OrvaneAppKit/Palette/SubpathMoveCommands.h"

#include "OrvaneAppKit/Commands/SubpathClipboard.h"
#include "OrvaneAppKit/Palette/PaletteMoves.h"
#include "OrvaneAppKit/PathCommands/PathCommandSupport.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Shape/ShapeModelStructuralWeights.h"

#include <algorithm>

namespace OrvaneAppKit {

using KQCanvasPaths::PathGeometry;
using KQCanvasPaths::PathSubpath;
using OrvaneCore::ShapeModel;
using OrvaneCore::Weight;
using PathCommandSupport::pathOf;

namespace {

// The result follows path order, whatever the set's order, and unknown ids are ignored: for a path
// A, B, C and the ids C and A it is 0, 2.
std::vector<int> indicesOf(const PathGeometry& path, const OrvaneCore::SubpathIDSet& ids)
{
    std::vector<int> indices;
    for (std::size_t index = 0; index < path.subpaths.size(); ++index) {
        if (ids.contains(path.subpaths[index].id))
            indices.push_back(static_cast<int>(index));
    }
    return indices;
}

// The subpath at the index of the weight's path when it is one with that many nodes.
std::optional<PathSubpath> matchingSubpath(
    const ShapeModel& shape, Weight weight, int index, std::size_t nodeCount)
{
    const OrvaneCore::ShapeGeometry geometry = shape.geometry(weight);
    const auto* path = pathOf(geometry);
    // Only the upper bound is checked here; carry turns away negative indices before calling.
    if (!path || index >= static_cast<int>(path->subpaths.size()))
        return std::nullopt;
    const PathSubpath& subpath = path->subpaths[static_cast<std::size_t>(index)];
    if (subpath.nodes.size() != nodeCount)
        return std::nullopt;
    return subpath;
}

// Needs at least one id in nodeIDs for each node. matchingSubpath guarantees this by accepting
// only subpaths with the expected node count.
PathSubpath mapped(const PathSubpath& subpath, const platform::AffineTransform& transform,
    const platform::UUID& id, const std::vector<platform::UUID>& nodeIDs)
{
    PathSubpath result;
    result.id = id;
    result.isClosed = subpath.isClosed;
    for (std::size_t index = 0; index < subpath.nodes.size(); ++index) {
        auto node = subpath.nodes[index].applying(transform);
        node.id = nodeIDs[index];
        result.nodes.push_back(std::move(node));
    }
    return result;
}

} // namespace

std::optional<SubpathMoveCommands::BreakOutTarget> SubpathMoveCommands::breakOutTarget() const
{
    auto item = PathCommandSupport::elementHostShape(m_viewModel);
    if (!item)
        return std::nullopt;
    auto model = item->model();
    auto subpaths = SubpathClipboard(m_viewModel).selectedSubpathIDs(*item);
    // At least one subpath must stay behind: of three, one or two can be broken out, but not all
    // three.
    if (subpaths.empty() || static_cast<int>(subpaths.size()) >= OrvaneCore::pathSubpathCount(*model))
        return std::nullopt;
    return BreakOutTarget {std::move(item), std::move(model), std::move(subpaths)};
}

bool SubpathMoveCommands::canBreakOutSelectedSubpaths() const
{
    return breakOutTarget().has_value();
}

// Without a target the title is the singular one.
std::string SubpathMoveCommands::breakOutSubpathsTitle() const
{
    const auto target = breakOutTarget();
    return target && target->subpaths.size() > 1 ? "Break Out Subpaths" : "Break Out Subpath";
}

void SubpathMoveCommands::breakOutSelectedSubpaths()
{
    // Read before the scopes are left, because it depends on the active element host and its
    // selected subpaths.
    const auto target = breakOutTarget();
    if (!target)
        return;
    m_viewModel.engine()->scopes().exitAllEditingScopes();
    const auto made = breakOutSubpaths(
        OrvaneCore::SubpathIDSet(target->subpaths.begin(), target->subpaths.end()), target->model);
    if (!made)
        return;
    m_viewModel.selectInCanvas(made);
    PathCommandSupport::nameUndoStep(
        m_viewModel, target->subpaths.size() == 1 ? "Break Out Subpath" : "Break Out Subpaths");
}

std::shared_ptr<ShapeModel> SubpathMoveCommands::breakOutSubpaths(
    const OrvaneCore::SubpathIDSet& subpaths, const std::shared_ptr<ShapeModel>& source)
{
    const OrvaneCore::ShapeGeometry base = source->geometry();
    const auto* path = pathOf(base);
    if (!path)
        return nullptr;
    const std::vector<int> indices = indicesOf(*path, subpaths);
    // Breaking out nothing, or the whole path, is refused before the change group opens, so the
    // models stay untouched.
    if (indices.empty() || indices.size() == path->subpaths.size())
        return nullptr;
    auto& controller = *m_viewModel.controller();
    auto group = controller.openChangeGroup();
    auto made = PathCommandSupport::newPieceOf(m_viewModel, *source);
    // Copying comes before removal, since the indices count the source's subpaths as they were
    // before any were taken out.
    OrvaneCore::copySubpaths(*source, indices, *made);
    OrvaneCore::removeSubpaths(*source, subpaths);
    LayersPaletteTree tree(m_viewModel);
    // Puts the new shape in front of its source. The call opens no group of its own, so it runs
    // inside the one opened above.
    PaletteMoves(m_viewModel, tree)
        .reorderPaletteNodes({PaletteNode(std::static_pointer_cast<KQFile::CollectableModelObject>(made))},
            true, {PaletteNode(std::static_pointer_cast<KQFile::CollectableModelObject>(source))});
    group.close();
    PathCommandSupport::postModelDidChange(m_viewModel);
    return made;
}

// Compares the object itself and not just its id: another instance with the same id does not count
// as attached.
bool SubpathMoveCommands::isAttached(const ShapeModel& shape) const
{
    return m_viewModel.controller()->shapes()->objectWithID(shape.id()).get() == &shape;
}

// The indices must fit the source's present path, so this runs before anything else changes the
// source. They are turned into ids before the removal.
void SubpathMoveCommands::removeCarried(
    const std::shared_ptr<ShapeModel>& source, const std::vector<int>& indices)
{
    const OrvaneCore::ShapeGeometry base = source->geometry();
    const auto* path = pathOf(base);
    if (!path)
        return;
    OrvaneCore::SubpathIDSet carried;
    for (const int index : indices)
        carried.insert(path->subpaths[static_cast<std::size_t>(index)].id);
    // A shape that would lose its last subpath is deleted instead of being left with an empty
    // path.
    if (carried.size() >= path->subpaths.size())
        m_viewModel.controller()->shapes()->deleteObject(source);
    else
        OrvaneCore::removeSubpaths(*source, carried);
}

// Returns the ids of the moved subpaths as they stand in the target: unchanged within one shape,
// new when they go into another. An empty result means nothing was moved.
std::vector<platform::UUID> SubpathMoveCommands::moveSubpaths(const OrvaneCore::SubpathIDSet& subpaths,
    const std::shared_ptr<ShapeModel>& source, const std::shared_ptr<ShapeModel>& target,
    std::optional<int> at)
{
    const OrvaneCore::ShapeGeometry base = source->geometry();
    const OrvaneCore::ShapeGeometry targetBase = target->geometry();
    const auto* path = pathOf(base);
    if (!path || !pathOf(targetBase) || !isAttached(*source) || !isAttached(*target))
        return {};
    const std::vector<int> indices = indicesOf(*path, subpaths);
    if (indices.empty())
        return {};
    auto& controller = *m_viewModel.controller();
    if (source == target) {
        std::vector<platform::UUID> moved;
        for (const int index : indices)
            moved.push_back(path->subpaths[static_cast<std::size_t>(index)].id);
        controller.performChangeGroup([&] {
            // Without a position the subpaths go to the end, given as the path's subpath count.
            OrvaneCore::moveSubpaths(*source, subpaths, at.value_or(static_cast<int>(path->subpaths.size())));
        });
        PathCommandSupport::postModelDidChange(m_viewModel);
        return moved;
    }
    // The conversion only reads the models, so it runs before the group opens and a failure leaves
    // both shapes as they were.
    const auto carried = carry(indices, *source, *target);
    if (!carried || carried->subpaths.empty())
        return {};
    auto group = controller.openChangeGroup();
    OrvaneCore::insertSubpaths(*target, carried->subpaths, at);
    removeCarried(source, carried->indices);
    group.close();
    PathCommandSupport::postModelDidChange(m_viewModel);
    std::vector<platform::UUID> ids;
    for (const auto& subpath : carried->subpaths)
        ids.push_back(subpath.regular.id);
    return ids;
}

// Does the same conversion as a move but changes neither shape. None means the source has no path
// or one of the shapes has no canvas item; an empty list means that no index could be carried.
std::optional<std::vector<SubpathMoveCommands::CarriedSubpath>> SubpathMoveCommands::convertedSubpaths(
    const std::vector<int>& indices, const ShapeModel& source, const ShapeModel& target) const
{
    auto carried = carry(indices, source, target);
    if (!carried)
        return std::nullopt;
    return std::move(carried->subpaths);
}

std::optional<SubpathMoveCommands::Carried> SubpathMoveCommands::carry(
    const std::vector<int>& indices, const ShapeModel& source, const ShapeModel& target) const
{
    const OrvaneCore::ShapeGeometry base = source.geometry();
    const auto* path = pathOf(base);
    if (!path)
        return std::nullopt;
    const auto sourceItem = m_viewModel.items().item(source.id());
    const auto targetItem = m_viewModel.items().item(target.id());
    if (!sourceItem || !targetItem)
        return std::nullopt;
    const auto& engine = *m_viewModel.engine();
    const Weight shown = PathCommandSupport::presentedWeight(m_viewModel);
    // Undoes the source's matrix at the shown weight, then goes through the source item to the
    // canvas and from there into the target item. transformAt puts the wanted weight's matrix in
    // front, so for the shown weight the two cancel. If the shown weight shifts x by 10 and
    // regular by 4, regular points enter the item's transform shifted by 4 - 10 = -6.
    const platform::AffineTransform throughCanvas
        = PathCommandSupport::ownMatrix(source, shown)
              .inverted()
              .concatenating(engine.effectiveTransform(*sourceItem))
              .concatenating(engine.canvasToItemTransform(*targetItem));
    const auto transformAt = [&](Weight weight) {
        return PathCommandSupport::ownMatrix(source, weight).concatenating(throughCanvas);
    };

    Carried carried;
    for (const int index : indices) {
        if (index < 0 || index >= static_cast<int>(path->subpaths.size()))
            continue;
        const PathSubpath& baseSubpath = path->subpaths[static_cast<std::size_t>(index)];
        // One new id for the subpath and one for each node are shared by the three weights, so the
        // same node can be matched across them.
        const platform::UUID id = platform::UUID::random();
        std::vector<platform::UUID> nodeIDs;
        for (std::size_t node = 0; node < baseSubpath.nodes.size(); ++node)
            nodeIDs.push_back(platform::UUID::random());
        // A subpath skipped here or above is missing from carried.indices, and so it is not
        // removed from the source.
        const auto regularSource = matchingSubpath(source, Weight::regular, index, baseSubpath.nodes.size());
        if (!regularSource)
            continue;
        const PathSubpath regular = mapped(*regularSource, transformAt(Weight::regular), id, nodeIDs);
        const auto other = [&](Weight weight) {
            const auto own = matchingSubpath(source, weight, index, regular.nodes.size());
            // A weight whose subpath is absent or has another node count takes the regular
            // outline: with 4 nodes in regular and 5 in black, black gets a copy of regular.
            return own ? mapped(*own, transformAt(weight), id, nodeIDs) : regular;
        };
        const PathSubpath ultralight = other(Weight::ultralight);
        const PathSubpath black = other(Weight::black);
        // Compared after mapping, so equal outlines still count as variable when the weights'
        // matrices place them differently. The shared ids cause no difference.
        const bool variable = !(ultralight == regular && black == regular);
        carried.indices.push_back(index);
        carried.subpaths.emplace_back(variable, ultralight, regular, black);
    }
    return carried;
}

std::vector<platform::UUID> SubpathMoveCommands::mergeShapes(
    const std::vector<std::shared_ptr<ShapeModel>>& sources, const std::shared_ptr<ShapeModel>& target,
    std::optional<int> at)
{
    const OrvaneCore::ShapeGeometry targetBase = target->geometry();
    if (!pathOf(targetBase) || !isAttached(*target))
        return {};
    std::vector<std::shared_ptr<ShapeModel>> kept;
    for (const auto& source : sources) {
        // Drops missing and detached sources, the target itself, text shapes and geometry that
        // cannot become an editable path. The group opens only if some source is left.
        if (source && source != target && isAttached(*source) && !source->isTextShape()
            && source->geometry().asEditablePath(source->cornerStyle()))
            kept.push_back(source);
    }
    if (kept.empty())
        return {};
    auto& controller = *m_viewModel.controller();
    std::vector<platform::UUID> inserted;
    auto group = controller.openChangeGroup();
    for (const auto& source : kept) {
        // The conversion has to precede carry, which accepts only path geometry.
        if (!pathOf(source->geometry()))
            OrvaneCore::convertToEditablePathAcrossWeights(*source);
        const int count = OrvaneCore::pathSubpathCount(*source);
        if (count == 0)
            continue;
        std::vector<int> all(static_cast<std::size_t>(count));
        for (int index = 0; index < count; ++index)
            all[static_cast<std::size_t>(index)] = index;
        const auto carried = carry(all, *source, *target);
        if (!carried || carried->subpaths.empty())
            continue;
        OrvaneCore::insertSubpaths(*target, carried->subpaths, at);
        // Moves the position past what was just inserted so that sources keep their order:
        // starting at 2, a source with 3 subpaths puts the next one at 5.
        if (at)
            *at += static_cast<int>(carried->subpaths.size());
        for (const auto& subpath : carried->subpaths)
            inserted.push_back(subpath.regular.id);
        // Runs for each source in turn, so one whose subpaths were all carried is deleted within
        // the same group.
        removeCarried(source, carried->indices);
    }
    group.close();
    PathCommandSupport::postModelDidChange(m_viewModel);
    return inserted;
}

} // namespace OrvaneAppKit
