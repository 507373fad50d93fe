// Whole subpaths of a shape item's node path moved, scaled or rotated with the selection box. Each
// step starts again from the path as it was when the gesture began, so steps never accumulate.
#include "KQCanvasCore/Geometry/GeometryExtensions.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"

namespace OrvaneAppKit {

using KQCanvasPaths::PathGeometry;

// Works on a copy, so the caller's subpaths stay as they were. Subpaths that are not selected are
// returned unchanged and in the same position.
std::vector<KQCanvasPaths::PathSubpath> ShapeItem::transformElements(
    const std::vector<KQCanvasPaths::PathSubpath>& subpaths,
    const std::unordered_set<platform::UUID>& selected, const platform::AffineTransform& transform)
{
    std::vector<KQCanvasPaths::PathSubpath> result = subpaths;
    for (auto& subpath : result) {
        if (!selected.contains(subpath.id))
            continue;
        for (auto& node : subpath.nodes)
            node = node.applying(transform);
    }
    return result;
}

// Gives no bounds for a path with fewer than two subpaths, or when none of the ids names a
// subpath.
std::optional<platform::Rect> ShapeItem::elementTransformBounds(
    const std::vector<platform::UUID>& elements, const KQCanvasCore::BaseLayoutEngine& engine) const
{
    const auto* path = m_baseGeometry.as<PathGeometry>();
    if (!path || path->subpaths.size() < 2)
        return std::nullopt;
    const std::unordered_set<platform::UUID> wanted(elements.begin(), elements.end());
    // The null rectangle is the neutral start for the union; a zero rectangle would pull the
    // origin into the bounds.
    platform::Rect bounds = platform::Rect::null();
    bool any = false;
    for (const auto& subpath : path->subpaths) {
        if (!wanted.contains(subpath.id))
            continue;
        any = true;
        for (const auto& segment : subpath.cubicSegments())
            bounds = bounds.unionWith(segment.bounds());
        // A subpath of one node adds its point as a rectangle without size, so it still counts
        // towards the box.
        if (subpath.nodes.size() == 1) {
            const platform::Point point = subpath.nodes.front().point;
            bounds = bounds.unionWith(platform::Rect::make(point.x, point.y, 0, 0));
        }
    }
    if (!any || bounds.isNull())
        return std::nullopt;
    // The union was gathered in the item's own space; the result is the box around it after the
    // item's effective transform.
    return KQCanvasCore::boundingBox(bounds, engine.effectiveTransform(*this));
}

// Keeps a copy of the path as the starting point of the gesture. Ids that name no subpath, such as
// node ids, are dropped here, so later steps can use the list as it stands.
void ShapeItem::beginElementTransform(
    const std::vector<platform::UUID>& elements, KQCanvasCore::BaseLayoutEngine&)
{
    const auto* path = m_baseGeometry.as<PathGeometry>();
    if (!path)
        return;
    SubpathTransform running {*path, {}, platform::AffineTransform::identity()};
    for (const auto& element : elements) {
        const bool namesSubpath
            = std::ranges::any_of(path->subpaths, [&](const auto& subpath) { return subpath.id == element; });
        if (namesSubpath)
            running.subpathIDs.push_back(element);
    }
    m_subpathTransform = std::move(running);
}

void ShapeItem::applyElementTransform(
    const platform::AffineTransform& transform, KQCanvasCore::BaseLayoutEngine& engine)
{
    if (!m_subpathTransform)
        return;
    // The gesture works in canvas space: map the item's space there, apply it, and map back.
    const platform::AffineTransform toCanvas = engine.effectiveTransform(*this);
    // Example: with an item placed 100 to the right and a canvas scale of 2 about the origin, a
    // local x of 10 goes to 110, then 220, and back to 120.
    const platform::AffineTransform local
        = toCanvas.concatenating(transform).concatenating(toCanvas.inverted());
    m_subpathTransform->local = local;
    const std::unordered_set<platform::UUID> selected(
        m_subpathTransform->subpathIDs.begin(), m_subpathTransform->subpathIDs.end());
    // Since each step edits a fresh copy of the snapshot, the transform passed in must cover the
    // whole gesture so far. A move by 5 followed by a move by 12 leaves the subpaths 12 away, not
    // 17.
    PathGeometry edited = m_subpathTransform->snapshot;
    edited.subpaths = transformElements(edited.subpaths, selected, local);
    replacePathGeometry(edited);
}

void ShapeItem::endElementTransform(bool commit, KQCanvasCore::BaseLayoutEngine&)
{
    if (!m_subpathTransform)
        return;
    // The running state is taken out and cleared before anything else is called, so the gesture is
    // already over by the time the delegate acts.
    const SubpathTransform ended = std::move(*m_subpathTransform);
    m_subpathTransform.reset();
    if (!commit) {
        replacePathGeometry(ended.snapshot);
        return;
    }
    // The local transform is still the identity if no step was applied or the last step led back
    // to the start; the model is then not touched.
    if (ended.local.isIdentity())
        return;
    if (auto delegate = m_editingDelegate.lock())
        delegate->transformSubpaths(ended.subpathIDs, *this, ended.local);
}

} // namespace OrvaneAppKit
