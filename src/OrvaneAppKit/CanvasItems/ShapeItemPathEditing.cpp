// Node-level editing of a shape item whose geometry is a node path.
#include "OrvaneAppKit/CanvasItems/MutationScope.h"
#include "OrvaneAppKit/CanvasItems/PathElementSelectables.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneCore/Shape/ShapeModelSubpaths.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/StrokeStyle.h"

#include <algorithm>
#include <unordered_set>

namespace OrvaneAppKit {

using KQCanvasPaths::PathGeometry;
using OrvaneCore::ShapeGeometry;

namespace {

// The pointer refers into the given path and is good only until that path is changed or replaced.
// Null means that no node has the id.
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

const KQCanvasPaths::PathSubpath* findSubpath(const PathGeometry& path, const platform::UUID& id)
{
    for (const auto& subpath : path.subpaths) {
        if (subpath.id == id)
            return &subpath;
    }
    return nullptr;
}

} // namespace

// Hands out a copy. Callers change it freely and must pass it to replacePathGeometry for the item
// to take it up.
std::optional<PathGeometry> ShapeItem::editablePathGeometry() const
{
    if (const auto* path = m_baseGeometry.as<PathGeometry>())
        return *path;
    return std::nullopt;
}

// Every path edit in this class ends here. The bounds are measured with the corner style and
// stored before reviseGeometry and establishGeometry run, since the latter is given them. Callers
// that start from a pointer into m_baseGeometry copy the path first, because the assignment
// destroys what the pointer refers to.
void ShapeItem::replacePathGeometry(const PathGeometry& geometry)
{
    m_baseGeometry = ShapeGeometry::path(geometry);
    m_baseBounds = m_baseGeometry.bounds(m_cornerStyle);
    reviseGeometry();
    establishGeometry(m_baseBounds);
}

// Sends the geometry the item already holds and changes nothing itself, so replacePathGeometry has
// to come first. Without a live delegate nothing is sent.
void ShapeItem::commitPathEdit()
{
    if (auto delegate = m_editingDelegate.lock())
        delegate->commitPathEdit(*this);
}

// Offers the two ends only when there is exactly one subpath and it is open with at least two
// nodes; otherwise it would be unclear which ends to continue from.
std::optional<KQCanvasPaths::EditablePathHost::Endpoints> ShapeItem::penExtensionEndpoints() const
{
    const ShapeGeometry resolved = resolvedGeometry();
    const auto* path = resolved.as<PathGeometry>();
    if (!path || path->subpaths.size() != 1)
        return std::nullopt;
    const auto& subpath = path->subpaths.front();
    if (subpath.isClosed || subpath.nodes.size() < 2)
        return std::nullopt;
    return Endpoints {subpath.nodes.front(), subpath.nodes.back()};
}

// Replaces the stored path with the resolved one. Both must be node paths, so an item of another
// kind is left alone.
void ShapeItem::reloadPathGeometry()
{
    if (!m_baseGeometry.as<PathGeometry>())
        return;
    const ShapeGeometry resolved = resolvedGeometry();
    if (const auto* path = resolved.as<PathGeometry>())
        replacePathGeometry(*path);
}

std::optional<platform::Point> ShapeItem::localPoint(const platform::UUID& node) const
{
    const auto* path = m_baseGeometry.as<PathGeometry>();
    const auto* found = path ? findNode(*path, node) : nullptr;
    return found ? std::optional(found->point) : std::nullopt;
}

std::optional<platform::Point> ShapeItem::firstNodePoint(const platform::UUID& subpath) const
{
    const auto* path = m_baseGeometry.as<PathGeometry>();
    const auto* found = path ? findSubpath(*path, subpath) : nullptr;
    if (!found || found->nodes.empty())
        return std::nullopt;
    return found->nodes.front().point;
}

// Changes the item only. The caller still has to call commitPathEdit if the new direction is to
// reach the delegate.
void ShapeItem::reverseSubpath(const platform::UUID& subpath)
{
    const auto* path = m_baseGeometry.as<PathGeometry>();
    if (!path)
        return;
    PathGeometry edited = *path;
    for (auto& each : edited.subpaths) {
        if (each.id == subpath) {
            each = each.reversed();
            replacePathGeometry(edited);
            return;
        }
    }
}

std::optional<platform::UUID> ShapeItem::element(platform::Point atLocal, double tolerance) const
{
    const auto* path = m_baseGeometry.as<PathGeometry>();
    if (!path)
        return std::nullopt;
    // Distances are compared as squares, which spares the square roots. With a tolerance of 5, a
    // node 3 across and 4 down gives 25 against a reach of 25 and still counts.
    const double reach = tolerance * tolerance;
    std::optional<platform::UUID> best;
    double bestDistance = 0;
    for (const auto& subpath : path->subpaths) {
        for (const auto& node : subpath.nodes) {
            const double dx = node.point.x - atLocal.x;
            const double dy = node.point.y - atLocal.y;
            const double distance = dx * dx + dy * dy;
            // The second comparison is strict, so of two nodes at the same distance the earlier
            // one in path order wins.
            if (reach >= distance && (!best || bestDistance > distance)) {
                best = node.id;
                bestDistance = distance;
            }
        }
    }
    return best;
}

// Tests node points alone: a curve that crosses the rectangle without a node inside it is not
// reported.
std::vector<platform::UUID> ShapeItem::elements(const platform::Rect& intersectingLocal) const
{
    std::vector<platform::UUID> found;
    const auto* path = m_baseGeometry.as<PathGeometry>();
    if (!path)
        return found;
    for (const auto& subpath : path->subpaths) {
        for (const auto& node : subpath.nodes) {
            if (intersectingLocal.contains(node.point))
                found.push_back(node.id);
        }
    }
    return found;
}

std::shared_ptr<KQCanvasCore::Selectable> ShapeItem::selectable(const platform::UUID& id) const
{
    const auto* path = m_baseGeometry.as<PathGeometry>();
    if (!path)
        return nullptr;
    // The selectables move the item, so they need a non-const pointer even though this lookup is
    // const.
    auto self = std::const_pointer_cast<ShapeItem>(shared_from_this());
    if (findNode(*path, id))
        return std::make_shared<AnchorSelectable>(self, id);
    if (findSubpath(*path, id))
        return std::make_shared<SubpathSelectable>(self, id);
    return nullptr;
}

// The ids may name nodes, subpaths or a mixture. What would be left is counted before anything is
// edited, so a refused deletion leaves the path, the delegate and the engine untouched.
void ShapeItem::deleteElements(const std::vector<platform::UUID>& ids, KQCanvasCore::BaseLayoutEngine& engine)
{
    const auto* path = m_baseGeometry.as<PathGeometry>();
    if (!path)
        return;
    const std::unordered_set<platform::UUID> doomed(ids.begin(), ids.end());
    std::size_t remaining = 0;
    for (const auto& subpath : path->subpaths) {
        if (doomed.contains(subpath.id))
            continue;
        // Nodes of a doomed subpath were skipped above, so this counts just what the erasing below
        // will keep. Deleting the larger of two subpaths with 3 and 1 nodes leaves 1, and is
        // refused.
        remaining += static_cast<std::size_t>(std::ranges::count_if(
            subpath.nodes, [&](const auto& node) { return !doomed.contains(node.id); }));
    }
    // A path needs two nodes to draw anything; such a deletion is refused as a whole.
    if (remaining < 2)
        return;
    PathGeometry edited = *path;
    std::erase_if(edited.subpaths, [&](const auto& subpath) { return doomed.contains(subpath.id); });
    for (auto& subpath : edited.subpaths)
        std::erase_if(subpath.nodes, [&](const auto& node) { return doomed.contains(node.id); });
    // Removing nodes one by one can empty a subpath that was not itself named, so empty ones are
    // dropped last.
    std::erase_if(edited.subpaths, [](const auto& subpath) { return subpath.nodes.empty(); });
    replacePathGeometry(edited);
    commitPathEdit();
    engine.modified({shared_from_this()});
}

// A hit is either close to the outline or, for a shape with a visible fill, anywhere inside it.
// The tolerance argument is not used; the reach is worked out from the view scale.
bool ShapeItem::scopeContains(
    platform::Point point, double, const KQCanvasCore::BaseLayoutEngine& engine) const
{
    const platform::Point local = engine.itemLocalPoint(point, *this);
    const platform::GraphicsPath outline = resolvedGeometry().graphicsPath(m_cornerStyle);
    const platform::GraphicsPath canvasOutline = outline.transformed(engine.effectiveTransform(*this));
    // Dividing by the scale keeps the reach constant on screen: at a scale of 2 it is 4 canvas
    // units, and the band is 8 wide with half on each side of the outline. The lower limit
    // prevents a division by zero.
    const double reach = 8 / std::max(0.0001, engine.viewScale());
    const auto band = canvasOutline.stroked(
        platform::StrokeStyle {2 * reach, platform::LineCap::round, platform::LineJoin::round, 10});
    if (band && band->contains(point, platform::FillRule::nonZero))
        return true;
    const auto model = m_model.lock();
    // An attached model decides the fill; the provisional one counts only while there is no model.
    // A paint that resolves to no colour is treated like no fill, so the inside does not respond.
    const std::optional<OrvaneCore::Paint> fill = model ? std::optional(model->fill()) : m_provisionalFill;
    if (!fill || !fill->displayColour(PresentingEngine::of(engine).resolvedPresentation()))
        return false;
    return outline.contains(local, platform::FillRule::nonZero);
}

// Takes the first subpath of a drawn item into this item's path. It returns false, with nothing
// changed, if either item has no node path or the drawn subpath has fewer than two nodes.
bool ShapeItem::absorbDrawing(const KQCanvasCore::LayoutItem& drawing, KQCanvasCore::BaseLayoutEngine& engine)
{
    const auto* path = m_baseGeometry.as<PathGeometry>();
    // The exact type is compared, so a class derived from ShapeItem is refused too. The
    // static_cast below relies on this test.
    if (!path || typeid(drawing) != typeid(ShapeItem))
        return false;
    const auto& drawn = static_cast<const ShapeItem&>(drawing);
    const auto* drawnPath = drawn.m_baseGeometry.as<PathGeometry>();
    if (!drawnPath || drawnPath->subpaths.empty() || drawnPath->subpaths.front().nodes.size() < 2)
        return false;
    // Brings the drawn nodes from the drawing's space into this item's space, so they keep their
    // place on the canvas.
    const platform::AffineTransform map = engine.transform(drawing, *this);
    const auto& first = drawnPath->subpaths.front();
    KQCanvasPaths::PathSubpath absorbed {first.id, {}, first.isClosed};
    for (const auto& node : first.nodes)
        absorbed.nodes.push_back(node.applying(map));
    PathGeometry edited = *path;
    edited.subpaths.push_back(absorbed);
    replacePathGeometry(edited);
    const auto delegate = m_editingDelegate.lock();
    const auto model = m_model.lock();
    // The item's own path is already extended at this point. The model is changed only when both
    // it and the delegate are still alive.
    if (delegate && model) {
        {
            // The inner block ends this scope before announceModelChange is called, so the
            // announcement is not made while the scope is still in force.
            const MutationScope mutating(*delegate);
            // With a model controller the append runs inside a change group; without one it is
            // applied directly.
            if (const auto controller = model->modelController())
                controller->performChangeGroup([&] { OrvaneCore::appendSubpath(*model, absorbed); });
            else
                OrvaneCore::appendSubpath(*model, absorbed);
        }
        delegate->announceModelChange();
    }
    engine.modified({std::const_pointer_cast<ShapeItem>(shared_from_this())});
    return true;
}

KQCanvasCore::SelectionID AnchorSelectable::selectionID() const
{
    return KQCanvasCore::SelectionID::makeElement(item->id(), nodeID);
}

// A node that no longer exists gives the zero point instead of an error.
platform::Point AnchorSelectable::moveOrigin() const
{
    return item->localPoint(nodeID).value_or(platform::Point {});
}

// The offset is a step from the node's present position, not a target. The change stays in the
// item until commitMove sends it.
void AnchorSelectable::applyMove(platform::Point offset)
{
    if (auto path = item->editablePathGeometry()) {
        path->moveNode(nodeID, offset);
        item->replacePathGeometry(*path);
    }
}

bool AnchorSelectable::commitMove(KQCanvasCore::BaseLayoutEngine&)
{
    item->commitPathEdit();
    return true;
}

void AnchorSelectable::revertMove(platform::Point origin, KQCanvasCore::BaseLayoutEngine&)
{
    // The way back is the origin minus the present position: from (14, 7) to an origin of (10, 10)
    // the step is (-4, 3).
    const platform::Point current = moveOrigin();
    applyMove({origin.x - current.x, origin.y - current.y});
}

std::vector<KQCanvasCore::SnapFeature> AnchorSelectable::snapFeatures(
    const KQCanvasCore::BaseLayoutEngine& engine) const
{
    const auto point = item->localPoint(nodeID);
    if (!point)
        return {};
    // The node is stored in item space, so it is mapped to the canvas. The feature carries the
    // node's own selection id, which ties it to this anchor.
    return {{engine.effectiveTransform(*item).apply(*point), KQCanvasCore::SnapFeatureKind::Case::anchor,
        selectionID(), std::nullopt}};
}

KQCanvasCore::SelectionID SubpathSelectable::selectionID() const
{
    return KQCanvasCore::SelectionID::makeElement(item->id(), subpathID);
}

// The first node stands for the whole subpath. All its nodes move by the same offset, so the shift
// of one is the shift of all.
platform::Point SubpathSelectable::moveOrigin() const
{
    return item->firstNodePoint(subpathID).value_or(platform::Point {});
}

void SubpathSelectable::applyMove(platform::Point offset)
{
    if (auto path = item->editablePathGeometry()) {
        path->moveSubpath(subpathID, offset);
        item->replacePathGeometry(*path);
    }
}

// Commits the item's entire path, not just this subpath, through the same call as a single node.
bool SubpathSelectable::commitMove(KQCanvasCore::BaseLayoutEngine&)
{
    item->commitPathEdit();
    return true;
}

void SubpathSelectable::revertMove(platform::Point origin, KQCanvasCore::BaseLayoutEngine&)
{
    const platform::Point current = moveOrigin();
    applyMove({origin.x - current.x, origin.y - current.y});
}

} // namespace OrvaneAppKit
