/*
 * Finds what a cut at a canvas point would act on, says why a cut is refused, and carries it out
 * on every weight of a shape. cutTarget turns a point into a CutTarget, cutRefusal judges it, and
 * cut asks cutRefusal again before working, so a caller need not have asked first. Weights are
 * matched by position (subpath and node or segment index), not by identifier. All results are
 * computed before the model is touched, so a cut that returns false has changed nothing.
 */
#include "OrvaneAppKit/Commands/CutTool.h"

#include "KQCanvasPaths/PathScreenHitTesting.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/Commands/MultiWeightInference.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <map>

namespace OrvaneAppKit {

using KQCanvasPaths::PathGeometry;
using OrvaneCore::ShapeGeometry;
using OrvaneCore::Weight;

namespace {

// The node path the cut works on: a path as it is, a primitive outlined with the item's own corner
// style (the hit test and the conversion must agree on where the nodes are); none for text.
std::optional<PathGeometry> editablePath(const ShapeGeometry& geometry, OrvaneCore::CornerStyle cornerStyle)
{
    if (geometry.kind() == ShapeGeometry::Kind::text)
        return std::nullopt;
    const auto editable = geometry.asEditablePath(cornerStyle);
    if (!editable)
        return std::nullopt;
    const auto* path = editable->as<PathGeometry>();
    // Copies the path out, because the pointer refers into the local editable geometry.
    return path ? std::optional(*path) : std::nullopt;
}

// Opens or splits the subpath at the node; both halves stay in one geometry.
std::optional<PathGeometry> split(const PathGeometry& path, const platform::UUID& node)
{
    // The pieces are joined in the order they come, so equal cuts on two weights can still be
    // compared position by position.
    const auto pieces = path.cut(node);
    if (!pieces || pieces->empty())
        return std::nullopt;
    PathGeometry joined;
    for (const auto& piece : *pieces)
        joined.subpaths.insert(joined.subpaths.end(), piece.subpaths.begin(), piece.subpaths.end());
    return joined;
}

// Gives every weight the identifiers of the reference, position by position.
void adoptIdentifiers(PathGeometry& path, const PathGeometry& reference)
{
    // Both bounds are checked, so surplus subpaths or nodes on either side are left alone. Each
    // weight is cut separately, and this is what makes the identifiers agree afterwards.
    for (std::size_t sub = 0; sub < path.subpaths.size() && sub < reference.subpaths.size(); ++sub) {
        path.subpaths[sub].id = reference.subpaths[sub].id;
        auto& nodes = path.subpaths[sub].nodes;
        for (std::size_t node = 0; node < nodes.size() && node < reference.subpaths[sub].nodes.size(); ++node)
            nodes[node].id = reference.subpaths[sub].nodes[node].id;
    }
}

} // namespace

// Tries four passes and returns the first hit: anchors of real paths, nodes of outlined
// primitives, segments of real paths, segments of primitives. Nodes come before segments because a
// point on a node also lies on its segments, which would otherwise win. Within a pass the earlier
// item in the engine's order wins. The view model must have an engine.
std::optional<CutTarget> CutTool::cutTarget(platform::Point canvasPoint) const
{
    auto& engine = *m_viewModel.engine();
    std::vector<std::shared_ptr<ShapeItem>> paths;
    std::vector<std::shared_ptr<ShapeItem>> others;
    for (const auto& item : engine.items()) {
        auto shape = std::dynamic_pointer_cast<ShapeItem>(item);
        if (!shape || shape->isProvisional())
            continue;
        const auto model = shape->model();
        if (!model)
            continue;
        // Only a locked or hidden layer rules a shape out; a shape without an owning layer stays a
        // candidate.
        if (const auto layer = model->owningLayer(); layer && (layer->isLocked() || !layer->isVisible()))
            continue;
        (shape->baseGeometry().as<PathGeometry>() ? paths : others).push_back(std::move(shape));
    }
    // Converts the screen distance to canvas units: at view scale 2 it is halved. The floor of
    // 0.0001 keeps a zero scale from dividing by zero. The nodeHit and pathHit calls below take
    // the unconverted screen distance.
    const double tolerance = screenTolerance / std::max(engine.viewScale(), 0.0001);
    for (const auto& item : paths) {
        if (const auto node = item->element(engine.itemLocalPoint(canvasPoint, *item), tolerance)) {
            const auto* path = item->baseGeometry().as<PathGeometry>();
            const auto found = path->locate(*node);
            const platform::Point at = found ? path->subpaths[static_cast<std::size_t>(found->sub)]
                                                   .nodes[static_cast<std::size_t>(found->node)]
                                                   .point
                                             : platform::Point {};
            // An anchor is known by its identifier alone; the zeros for subpath, index and
            // parameter are placeholders that cut replaces by locating the node.
            return CutTarget {CutTarget::Kind::anchor, item, *node, 0, 0, 0, at};
        }
    }
    for (const auto& item : others) {
        const auto outline = editablePath(item->baseGeometry(), item->cornerStyle());
        if (!outline)
            continue;
        if (const auto hit = KQCanvasPaths::nodeHit(engine, *outline, *item, canvasPoint, screenTolerance)) {
            const auto& node = outline->subpaths[static_cast<std::size_t>(hit->sub)]
                                   .nodes[static_cast<std::size_t>(hit->node)];
            // The outline is rebuilt on each call, so the node is recorded by position instead of
            // by identifier.
            return CutTarget {CutTarget::Kind::primitiveNode, item, {}, hit->sub, hit->node, 0, node.point};
        }
    }
    for (const auto& item : paths) {
        const auto* path = item->baseGeometry().as<PathGeometry>();
        if (const auto hit = KQCanvasPaths::pathHit(engine, *path, *item, canvasPoint, screenTolerance)) {
            return CutTarget {CutTarget::Kind::segment, item, {}, hit->hit.sub, hit->hit.segment, hit->hit.t,
                hit->hit.point};
        }
    }
    for (const auto& item : others) {
        const auto outline = editablePath(item->baseGeometry(), item->cornerStyle());
        if (!outline)
            continue;
        if (const auto hit = KQCanvasPaths::pathHit(engine, *outline, *item, canvasPoint, screenTolerance)) {
            return CutTarget {CutTarget::Kind::primitiveSegment, item, {}, hit->hit.sub, hit->hit.segment,
                hit->hit.t, hit->hit.point};
        }
    }
    return std::nullopt;
}

// Returns the message to show, or nothing. Nothing does not promise a possible cut: it is also the
// answer for a target without an item or an editable path.
std::optional<std::string> CutTool::cutRefusal(const CutTarget& target) const
{
    if (!target.item)
        return std::nullopt;
    const auto path = editablePath(target.item->baseGeometry(), target.item->cornerStyle());
    if (!path)
        return std::nullopt;
    // Stays empty for the segment kinds, which therefore skip the endpoint test.
    std::optional<std::pair<int, int>> node;
    if (target.kind == CutTarget::Kind::anchor) {
        if (const auto found = path->locate(target.node))
            node = std::pair {found->sub, found->node};
    } else if (target.kind == CutTarget::Kind::primitiveNode) {
        node = std::pair {target.sub, target.index};
    }
    if (node && node->first >= 0 && node->first < static_cast<int>(path->subpaths.size())) {
        const auto& subpath = path->subpaths[static_cast<std::size_t>(node->first)];
        const int last = static_cast<int>(subpath.nodes.size()) - 1;
        // On an open subpath of four nodes, last is 3, so nodes 0 and 3 are refused while 1 and 2
        // may be cut. On a closed subpath any node may be cut.
        if (!subpath.isClosed && (node->second == 0 || node->second == last))
            return std::string(endpointRefusal);
    }
    if (const auto model = target.item->model()) {
        // One position must mean the same place in every weight, so a single weight with no
        // editable path or another structure refuses the whole cut.
        for (const Weight weight : OrvaneCore::allWeights) {
            const auto other = editablePath(model->geometry(weight), target.item->cornerStyle());
            if (!other || !MultiWeightInference::haveSameStructure(*other, *path))
                return std::string(weightsRefusal);
        }
    }
    return std::nullopt;
}

bool CutTool::cut(const CutTarget& target)
{
    const auto model = target.item ? target.item->model() : nullptr;
    if (!model || cutRefusal(target))
        return false;
    const auto cornerStyle = target.item->cornerStyle();
    const Weight shown = m_viewModel.presentation().presentation().weight;
    // The shown weight is the reference: it turns the anchor's identifier into a position and
    // later supplies the identifiers for all weights.
    auto reference = editablePath(model->geometry(shown), cornerStyle);
    if (!reference)
        return false;

    // Where to cut, as a position that every weight shares.
    int sub = target.sub;
    int nodeIndex = target.index;
    bool onSegment
        = target.kind == CutTarget::Kind::segment || target.kind == CutTarget::Kind::primitiveSegment;
    if (target.kind == CutTarget::Kind::anchor) {
        const auto found = reference->locate(target.node);
        if (!found)
            return false;
        sub = found->sub;
        nodeIndex = found->node;
    }
    // Takes the path by value, so inserting a node changes only the copy.
    auto cutWeight = [&](PathGeometry path) -> std::optional<PathGeometry> {
        if (sub < 0 || sub >= static_cast<int>(path.subpaths.size()))
            return std::nullopt;
        std::optional<platform::UUID> node;
        if (onSegment) {
            // A segment cut first inserts a node, then splits there. Every weight uses the same
            // parameter: with t at 0.5 each is cut at the middle of its own segment's parameter
            // range, which may be a different point in each.
            node = path.insertNode(sub, target.index, target.t);
        } else if (nodeIndex >= 0
            && nodeIndex < static_cast<int>(path.subpaths[static_cast<std::size_t>(sub)].nodes.size())) {
            node = path.subpaths[static_cast<std::size_t>(sub)].nodes[static_cast<std::size_t>(nodeIndex)].id;
        }
        return node ? split(path, *node) : std::nullopt;
    };

    std::map<Weight, ShapeGeometry> results;
    const auto shownResult = cutWeight(*reference);
    if (!shownResult)
        return false;
    for (const Weight weight : OrvaneCore::allWeights) {
        auto path = editablePath(model->geometry(weight), cornerStyle);
        auto result = path ? cutWeight(*path) : std::nullopt;
        // One failing weight abandons the cut here, before the change group opens.
        if (!result || !MultiWeightInference::haveSameStructure(*result, *shownResult))
            return false;
        adoptIdentifiers(*result, *shownResult);
        results.emplace(weight, ShapeGeometry::path(std::move(*result)));
    }

    auto& controller = *m_viewModel.controller();
    controller.performChangeGroup([&] {
        // A shape with one geometry for all weights stays that way: it gets the shown weight's
        // result instead of separate ones.
        if (!model->hasPerWeightGeometry()) {
            model->setGeometryCollapsingWeights(results.at(shown));
            return;
        }
        model->applyToAllWeights([&](const ShapeGeometry&, Weight weight) { return results.at(weight); });
    });
    // Sent once the group is done, so listeners find every weight already cut.
    m_viewModel.modelDidChange().send();
    nameUndoStep(controller, "Cut Path");
    return true;
}

} // namespace OrvaneAppKit
