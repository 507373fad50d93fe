/*
 * Joins open path ends, within one shape or across two, and closes open subpaths. The planner
 * picks the operation from the engine's selection, and carryOut passes it to joinNodes, mergeItems
 * or closeSubpaths. Each of these works out the result for all three master weights before storing
 * any, so a refusal at one weight leaves the shape unchanged at all of them. In trial mode they
 * stop just before storing, which lets a pair with a plain line be tested first. Lines have no
 * path nodes, so they are converted before the planner can join them.
 */
#include "OrvaneAppKit/PathCommands/PathJoinCommands.h"

#include "OrvaneAppKit/EditorEngine/ModelCanvasTransforms.h"
#include "OrvaneAppKit/PathCommands/PathCommandSupport.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Shape/ShapeModelStructuralWeights.h"

#include <map>

namespace OrvaneAppKit {

using KQCanvasPaths::PathGeometry;
using KQCanvasPaths::PathJoinPlan;
using KQCanvasPaths::PathJoinSeam;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::ShapeModel;
using OrvaneCore::Weight;
using PathCommandSupport::masterWeights;
using PathCommandSupport::pathOf;

namespace {

// A non-null result has a live model, which joinNodes and closeSubpaths rely on when they use the
// model unchecked.
std::shared_ptr<ShapeItem> shapeHost(const std::shared_ptr<KQCanvasPaths::EditablePathHost>& host)
{
    auto item = PathCommandSupport::exactShapeItem(std::dynamic_pointer_cast<KQCanvasCore::LayoutItem>(host));
    return item && item->model() ? item : nullptr;
}

// Points into the path that was passed in, so it is good only while that path lives and is not
// changed.
const KQCanvasPaths::PathNode* findNode(const PathGeometry& path, const platform::UUID& id)
{
    for (const auto& subpath : path.subpaths) {
        for (const auto& node : subpath.nodes) {
            if (node.id == id)
                return &node;
        }
    }
    return nullptr;
}

// A line counts as open by its kind alone. A path needs an open subpath with at least two nodes,
// so a lone node does not count, and other kinds never do.
bool hasOpenEnd(const ShapeGeometry& geometry)
{
    if (geometry.kind() == ShapeGeometry::Kind::line)
        return true;
    const auto* path = pathOf(geometry);
    if (!path)
        return false;
    for (const auto& subpath : path->subpaths) {
        if (!subpath.isClosed && subpath.nodes.size() >= 2)
            return true;
    }
    return false;
}

// A missing shape or weight gives the default transform, so an empty table can be used like a full
// one.
platform::AffineTransform transformAt(const WeightTransforms& table, const KQFile::ModelID& id, Weight weight)
{
    const auto found = table.find(id);
    if (found == table.end())
        return {};
    const auto atWeight = found->second.find(weight);
    return atWeight == found->second.end() ? platform::AffineTransform {} : atWeight->second;
}

// Every weight's geometry after the edit; nothing when some weight that is a path refuses it, so
// that no weight is changed alone.
std::optional<std::map<Weight, ShapeGeometry>> editedAtEveryWeight(
    const ShapeModel& shape, const std::function<std::optional<PathGeometry>(const PathGeometry&)>& edit)
{
    std::map<Weight, ShapeGeometry> edited;
    for (const Weight weight : masterWeights) {
        ShapeGeometry geometry = shape.geometry(weight);
        // A weight that is not a path skips the edit and is carried through as it is, so the map
        // ends up with an entry for all three weights.
        if (const auto* path = pathOf(geometry)) {
            auto result = edit(*path);
            if (!result)
                return std::nullopt;
            geometry = ShapeGeometry::path(std::move(*result));
        }
        edited.emplace(weight, std::move(geometry));
    }
    return edited;
}

// Expects an entry for each master weight, since at() throws on a missing one. The three
// geometries are written in one call.
void store(ShapeModel& shape, const std::map<Weight, ShapeGeometry>& geometries)
{
    shape.setMasterGeometries(
        geometries.at(Weight::regular), geometries.at(Weight::ultralight), geometries.at(Weight::black));
}

} // namespace

// Covers what the planner cannot join as it stands: exactly two shapes in the same layer, both
// with an open end, at least one of them a line. A line with an open path qualifies; two open
// paths do not, as the planner handles those directly.
std::optional<PathJoinCommands::LinePair> PathJoinCommands::lineJoinPair() const
{
    const auto selected = m_viewModel.engine()->selection().selectedItems();
    if (selected.size() != 2)
        return std::nullopt;
    const auto first = PathCommandSupport::exactShapeItem(selected[0]);
    const auto second = PathCommandSupport::exactShapeItem(selected[1]);
    if (!first || !second)
        return std::nullopt;
    const auto a = first->model();
    const auto b = second->model();
    if (!a || !b || a->parentLayerID() != b->parentLayerID())
        return std::nullopt;
    const ShapeGeometry ga = a->geometry();
    const ShapeGeometry gb = b->geometry();
    if (!hasOpenEnd(ga) || !hasOpenEnd(gb))
        return std::nullopt;
    if (ga.kind() != ShapeGeometry::Kind::line && gb.kind() != ShapeGeometry::Kind::line)
        return std::nullopt;
    return LinePair {first, second};
}

// A quick test at the weight on screen only. It gives the line items path geometry for the planner
// to see and leaves their models alone.
bool PathJoinCommands::linePairWouldJoin(const LinePair& pair) const
{
    const Weight shown = PathCommandSupport::presentedWeight(m_viewModel);
    std::vector<std::shared_ptr<ShapeItem>> trial;
    for (const auto& item : {pair.first, pair.second}) {
        if (!item->isLine())
            continue;
        const auto model = item->model();
        const auto path = model->geometry(shown).asEditablePath(model->cornerStyle());
        if (!path)
            return false;
        item->setBaseGeometry(*path);
        trial.push_back(item);
    }
    // The answer is kept in a local because the loop below then sets the items back from their
    // models.
    const bool joins = KQCanvasPaths::PathJoinPlanner::joinPlan(*m_viewModel.engine()).has_value();
    for (const auto& item : trial)
        item->update(*item->model(), shown);
    return joins;
}

// The thorough test, run before a join is applied. It converts the line models themselves with
// undo disabled, tries the plan at every master weight, then writes the saved values back.
bool PathJoinCommands::linePairJoinsEverywhere(const LinePair& pair)
{
    // What is needed to put a line back. Both texts are read before the conversion, which rewrites
    // the geometry at every weight.
    struct Saved {
        std::shared_ptr<ShapeItem> item;
        std::shared_ptr<ShapeModel> model;
        OrvaneCore::JSONText geometry;
        OrvaneCore::JSONText weightValues;
    };
    std::vector<Saved> lines;
    for (const auto& item : {pair.first, pair.second}) {
        auto model = item->model();
        if (model->geometryKind() == ShapeGeometry::Kind::line)
            lines.push_back({item, model, model->geometryJSON(), model->weightValuesJSON()});
    }
    const Weight shown = PathCommandSupport::presentedWeight(m_viewModel);
    bool joins = false;
    m_viewModel.controller()->disableUndo([&] {
        for (const auto& line : lines) {
            OrvaneCore::convertToEditablePathAcrossWeights(*line.model);
            // The planner is given the engine and not the models, so each item must show its
            // converted geometry before the plan is requested.
            line.item->update(*line.model, shown);
        }
        const auto plan = KQCanvasPaths::PathJoinPlanner::joinPlan(*m_viewModel.engine());
        // A trial stores nothing, selects nothing and deletes nothing, so restoring the converted
        // lines is all the undoing required.
        joins = plan && carryOut(*plan, Mode::trial);
        for (const auto& line : lines) {
            line.model->setWeightValuesJSON(line.weightValues);
            line.model->setGeometryJSON(line.geometry);
            line.item->update(*line.model, shown);
        }
    });
    return joins;
}

// Asks the planner first and turns to the line pair only if it has no plan. The pair is judged at
// the shown weight here; the check at every weight is left to joinSelection.
bool PathJoinCommands::canJoinSelection() const
{
    if (KQCanvasPaths::PathJoinPlanner::joinPlan(*m_viewModel.engine()))
        return true;
    const auto pair = lineJoinPair();
    return pair && linePairWouldJoin(*pair);
}

void PathJoinCommands::joinSelection()
{
    auto& controller = *m_viewModel.controller();
    auto& engine = *m_viewModel.engine();
    auto plan = KQCanvasPaths::PathJoinPlanner::joinPlan(engine);
    std::optional<LinePair> pair;
    // The line pair is tried out before the change group opens, so a pair that fails returns
    // without having opened one.
    if (!plan) {
        pair = lineJoinPair();
        if (!pair || !linePairJoinsEverywhere(*pair))
            return;
    }
    auto group = controller.openChangeGroup();
    if (pair) {
        // Two lines join once they are editable paths.
        const Weight shown = PathCommandSupport::presentedWeight(m_viewModel);
        for (const auto& item : {pair->first, pair->second}) {
            const auto model = item->model();
            // In a pair of a line and an open path, only the line needs converting.
            if (model->geometryKind() != ShapeGeometry::Kind::line)
                continue;
            OrvaneCore::convertToEditablePathAcrossWeights(*model);
            item->update(*model, shown);
        }
        // The trial does not hand back its plan, so the planner is asked again now that the items
        // show their real converted paths.
        plan = KQCanvasPaths::PathJoinPlanner::joinPlan(engine);
        if (!plan) {
            group.close();
            PathCommandSupport::postModelDidChange(m_viewModel);
            return;
        }
    }
    carryOut(*plan, Mode::apply);
    group.close();
    PathCommandSupport::postModelDidChange(m_viewModel);
    PathCommandSupport::nameUndoStep(
        m_viewModel, plan->kind == PathJoinPlan::Kind::closeSubpath ? "Close Path" : "Join Paths");
}

// Returns false when a host is not an exact shape item with a live model, or when the operation
// refuses the edit. Only apply mode changes models or the selection.
bool PathJoinCommands::carryOut(const PathJoinPlan& plan, Mode mode)
{
    switch (plan.kind) {
    case PathJoinPlan::Kind::joinNodes: {
        const auto host = shapeHost(plan.host);
        return host && joinNodes(*host, plan.first, plan.second, mode);
    }
    case PathJoinPlan::Kind::mergeItems: {
        const auto a = shapeHost(plan.host);
        const auto b = shapeHost(plan.otherHost);
        return a && b && mergeItems(a, plan.first, b, plan.second, mode);
    }
    case PathJoinPlan::Kind::closeSubpath: {
        const auto host = shapeHost(plan.host);
        // For this kind, plan.first identifies a subpath; for the other two kinds it identifies a
        // node.
        return host && closeSubpaths(*host, {plan.first}, mode);
    }
    }
    return false;
}

bool PathJoinCommands::joinNodes(ShapeItem& host, const platform::UUID& a, const platform::UUID& b, Mode mode)
{
    const auto model = host.model();
    const ShapeGeometry shownGeometry = model->geometry(PathCommandSupport::presentedWeight(m_viewModel));
    const auto* shown = pathOf(shownGeometry);
    if (!shown)
        return false;
    const auto* nodeA = findNode(*shown, a);
    const auto* nodeB = findNode(*shown, b);
    if (!nodeA || !nodeB)
        return false;
    // The seam is decided once, at the shown weight, and used at every weight. Ends that meet here
    // may lie apart at another weight, and choosing per weight could give the weights different
    // node structures.
    const PathJoinSeam seam = PathGeometry::endpointsCoincident(*nodeA, *nodeB, coincidenceTolerance)
        ? PathJoinSeam::weld
        : PathJoinSeam::segment;
    const auto joined
        = editedAtEveryWeight(*model, [&](const PathGeometry& path) { return path.joining(a, b, seam); });
    if (!joined)
        return false;
    if (mode == Mode::trial)
        return true;
    store(*model, *joined);
    m_viewModel.engine()->selection().select(
        std::vector {KQCanvasCore::SelectionID::makeElement(host.id(), a)}, false);
    return true;
}

// Moves one shape's subpaths into the other and joins the two ends there. The shape with the
// higher stacking position survives and the other is deleted; on a tie itemA survives.
bool PathJoinCommands::mergeItems(const std::shared_ptr<ShapeItem>& itemA, const platform::UUID& endA,
    const std::shared_ptr<ShapeItem>& itemB, const platform::UUID& endB, Mode mode)
{
    auto survivor = itemA->model();
    auto absorbed = itemB->model();
    if (!survivor || !absorbed || survivor->parentLayerID() != absorbed->parentLayerID())
        return false;
    std::shared_ptr<ShapeItem> survivorItem = itemA;
    platform::UUID survivorEnd = endA;
    platform::UUID absorbedEnd = endB;
    // With positions 3 for itemA and 5 for itemB, itemB survives. The end ids are swapped together
    // with the models, or each end would be looked up in the wrong path.
    if (survivor->zOrder() < absorbed->zOrder()) {
        std::swap(survivor, absorbed);
        std::swap(survivorEnd, absorbedEnd);
        survivorItem = itemB;
    }
    const auto alternate = m_viewModel.activeAlternate();
    // Without an active alternate the table is empty, and transformAt then gives the default
    // transform for both shapes.
    const WeightTransforms transforms
        = alternate ? ModelCanvasTransforms::weightTransforms(*alternate) : WeightTransforms {};
    const Weight shown = PathCommandSupport::presentedWeight(m_viewModel);
    const ShapeGeometry survivorShown = survivor->geometry(shown);
    const ShapeGeometry absorbedShown = absorbed->geometry(shown);
    const auto* survivorPath = pathOf(survivorShown);
    const auto* absorbedPath = pathOf(absorbedShown);
    if (!survivorPath || !absorbedPath)
        return false;
    const auto* survivorNode = findNode(*survivorPath, survivorEnd);
    const auto* absorbedNode = findNode(*absorbedPath, absorbedEnd);
    if (!survivorNode || !absorbedNode)
        return false;
    // The two nodes are stored in their own shapes' coordinates, so they are compared only after
    // each shape's transform. A node at x 10 in a shape moved by 20 meets a node at x 30 in an
    // unmoved one.
    const PathJoinSeam seam
        = PathGeometry::endpointsCoincident(
              survivorNode->applying(transformAt(transforms, survivor->id(), shown)),
              absorbedNode->applying(transformAt(transforms, absorbed->id(), shown)), coincidenceTolerance)
        ? PathJoinSeam::weld
        : PathJoinSeam::segment;

    std::map<Weight, ShapeGeometry> joined;
    for (const Weight weight : masterWeights) {
        const ShapeGeometry ownGeometry = survivor->geometry(weight);
        const ShapeGeometry otherGeometry = absorbed->geometry(weight);
        const auto* own = pathOf(ownGeometry);
        const auto* other = pathOf(otherGeometry);
        // Both shapes must be paths at every weight; one weight that is not refuses the whole
        // merge.
        if (!own || !other)
            return false;
        const platform::AffineTransform s = transformAt(transforms, survivor->id(), weight);
        // A transform with zero determinant has no inverse, so there is no way to bring the other
        // shape's points into the survivor's coordinates.
        if (s.determinant() == 0)
            return false;
        // Takes a point out through the absorbed shape's transform and back through the survivor's
        // inverse. With moves of 50 and 20, a point at x 5 goes to 55 and is stored at 35, which
        // the survivor's own move shows at 55 again.
        const platform::AffineTransform intoSurvivor
            = transformAt(transforms, absorbed->id(), weight).concatenating(s.inverted());
        PathGeometry combined = *own;
        // All of the absorbed shape's subpaths come along, not just the one being joined, since
        // that shape is deleted afterwards.
        for (const auto& subpath : other->subpaths) {
            KQCanvasPaths::PathSubpath carried = subpath;
            for (auto& node : carried.nodes)
                node = node.applying(intoSurvivor);
            combined.subpaths.push_back(std::move(carried));
        }
        auto result = combined.joining(survivorEnd, absorbedEnd, seam);
        if (!result)
            return false;
        joined.emplace(weight, ShapeGeometry::path(std::move(*result)));
    }
    if (mode == Mode::trial)
        return true;
    store(*survivor, joined);
    // The survivor stays linked across weights only if both shapes were, because an unlinked shape
    // may bring outlines that differ by weight.
    if (!absorbed->linkGeometryAcrossWeights())
        survivor->setLinkGeometryAcrossWeightsFlag(false);
    // The selection moves to the survivor before the absorbed shape is deleted, so it does not go
    // on holding that shape's item.
    m_viewModel.engine()->selection().select(KQCanvasCore::LayoutItems {survivorItem}, false);
    m_viewModel.controller()->shapes()->deleteObject(absorbed);
    return true;
}

// Closes several subpaths of one shape as a single edit. Ids that are not found at the shown
// weight, and subpaths without nodes, are skipped; if none is left the result is false.
bool PathJoinCommands::closeSubpaths(ShapeItem& host, const std::vector<platform::UUID>& subpaths, Mode mode)
{
    const auto model = host.model();
    const ShapeGeometry shownGeometry = model->geometry(PathCommandSupport::presentedWeight(m_viewModel));
    const auto* shown = pathOf(shownGeometry);
    if (!shown)
        return false;
    std::vector<std::pair<platform::UUID, PathJoinSeam>> seams;
    for (const auto& id : subpaths) {
        const auto index = shown->locateSubpath(id);
        if (!index)
            continue;
        const auto& subpath = shown->subpaths[static_cast<std::size_t>(*index)];
        if (subpath.nodes.empty())
            continue;
        // Four nodes with the first and last coinciding are welded. A subpath of two nodes gets a
        // segment even when they coincide, since a weld would fuse its only two nodes.
        const bool weld = subpath.nodes.size() > 2
            && PathGeometry::endpointsCoincident(
                subpath.nodes.front(), subpath.nodes.back(), coincidenceTolerance);
        seams.emplace_back(id, weld ? PathJoinSeam::weld : PathJoinSeam::segment);
    }
    if (seams.empty())
        return false;
    const auto closed
        = editedAtEveryWeight(*model, [&](const PathGeometry& path) -> std::optional<PathGeometry> {
              // Each closing builds on the result of the one before, in a copy. If one subpath
              // refuses at some weight, none of this shape's subpaths is closed.
              PathGeometry result = path;
              for (const auto& [id, seam] : seams) {
                  auto next = result.closingSubpath(id, seam, std::nullopt);
                  if (!next)
                      return std::nullopt;
                  result = std::move(*next);
              }
              return result;
          });
    if (!closed)
        return false;
    if (mode == Mode::trial)
        return true;
    store(*model, *closed);
    return true;
}

bool PathJoinCommands::canCloseSelectedPaths() const
{
    return !KQCanvasPaths::PathJoinPlanner::closeTargets(*m_viewModel.engine()).empty();
}

void PathJoinCommands::closeSelectedPaths()
{
    const auto targets = KQCanvasPaths::PathJoinPlanner::closeTargets(*m_viewModel.engine());
    if (targets.empty())
        return;
    // Groups the targets by shape so that each shape is edited and stored once. Targets (A, s1),
    // (B, s2), (A, s3) become A with s1 and s3, then B with s2, in order of first appearance.
    std::vector<std::pair<std::shared_ptr<ShapeItem>, std::vector<platform::UUID>>> byHost;
    for (const auto& target : targets) {
        const auto host = shapeHost(target.host);
        if (!host)
            continue;
        auto found = std::ranges::find_if(byHost, [&](const auto& entry) { return entry.first == host; });
        if (found == byHost.end()) {
            byHost.emplace_back(host, std::vector<platform::UUID> {});
            // Taken afresh because growing the vector may move its entries and invalidate the
            // earlier iterator.
            found = std::prev(byHost.end());
        }
        found->second.push_back(target.subpathID);
    }
    auto& controller = *m_viewModel.controller();
    auto group = controller.openChangeGroup();
    // Shapes are handled independently: one that refuses is left as it was and the others are
    // still closed, all within the same change group.
    for (const auto& [host, subpaths] : byHost)
        closeSubpaths(*host, subpaths, Mode::apply);
    group.close();
    PathCommandSupport::postModelDidChange(m_viewModel);
    PathCommandSupport::nameUndoStep(m_viewModel, "Close Path");
}

} // namespace OrvaneAppKit
