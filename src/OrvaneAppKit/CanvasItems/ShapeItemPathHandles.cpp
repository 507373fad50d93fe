// The node and control handles, connectors and subpath highlights of a shape item whose node path
// is open for editing, and its outline as the selection highlight.
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/CanvasItems/PathNodeHandles.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "platform/graphics/AffineTransform.h"

#include <unordered_set>

namespace OrvaneAppKit {

using KQCanvasCore::SelectionID;
using KQCanvasPaths::PathGeometry;

bool ShapeItem::isActiveElementHost(const KQCanvasCore::BaseLayoutEngine& engine) const
{
    const auto host = engine.selection().activeElementHost();
    // Both sides are compared as ElementHost pointers, because that base may lie at a different
    // address than the ShapeItem itself. The test is for this very object, not for an equal id.
    return host && host.get() == static_cast<const KQCanvasCore::ElementHost*>(this);
}

// Every node gets an anchor, but only selected nodes show their controls, so a selected node with
// both controls yields three handles. Whether the item is open for editing is not tested here,
// unlike in the two methods that follow.
std::vector<KQCanvasCore::HandleRef> ShapeItem::pathEditingHandles(
    const KQCanvasCore::BaseLayoutEngine& engine) const
{
    std::vector<KQCanvasCore::HandleRef> handles;
    const auto* path = m_baseGeometry.as<PathGeometry>();
    if (!path)
        return handles;
    for (const auto& subpath : path->subpaths) {
        for (const auto& node : subpath.nodes) {
            const bool selected = engine.selection().isSelected(SelectionID::makeElement(id(), node.id));
            handles.push_back(std::make_shared<AnchorHandle>(node.id, node.point, selected));
            if (!selected)
                continue;
            // A control is optional on either side; a node without one simply has no handle there.
            if (node.controlIn)
                handles.push_back(std::make_shared<ControlHandle>(
                    node.id, KQCanvasPaths::ControlSide::in, *node.controlIn));
            if (node.controlOut)
                handles.push_back(std::make_shared<ControlHandle>(
                    node.id, KQCanvasPaths::ControlSide::out, *node.controlOut));
        }
    }
    return handles;
}

// Follows the same rule as the control handles, selected nodes and existing controls only, so each
// line drawn from a node ends at a control that has a handle.
std::vector<KQCanvasCore::HandleConnector> ShapeItem::handleConnectors(
    const KQCanvasCore::BaseLayoutEngine& engine) const
{
    std::vector<KQCanvasCore::HandleConnector> connectors;
    const auto* path = m_baseGeometry.as<PathGeometry>();
    if (!path || !isActiveElementHost(engine))
        return connectors;
    for (const auto& subpath : path->subpaths) {
        for (const auto& node : subpath.nodes) {
            if (!engine.selection().isSelected(SelectionID::makeElement(id(), node.id)))
                continue;
            if (node.controlIn)
                connectors.push_back({node.point, *node.controlIn});
            if (node.controlOut)
                connectors.push_back({node.point, *node.controlOut});
        }
    }
    return connectors;
}

std::vector<KQCanvasCore::Path> ShapeItem::selectionHighlightPaths(
    const KQCanvasCore::BaseLayoutEngine& engine) const
{
    std::vector<KQCanvasCore::Path> outlines;
    const auto* path = m_baseGeometry.as<PathGeometry>();
    if (!path || !isActiveElementHost(engine))
        return outlines;
    for (const auto& subpath : path->subpaths) {
        // Selecting the subpath itself is enough to highlight it; otherwise one selected node will
        // do, and the search stops at the first one found.
        bool highlighted = engine.selection().isSelected(SelectionID::makeElement(id(), subpath.id));
        for (const auto& node : subpath.nodes) {
            if (highlighted)
                break;
            highlighted = engine.selection().isSelected(SelectionID::makeElement(id(), node.id));
        }
        if (!highlighted)
            continue;
        // The outline covers the whole subpath even if a single node is selected, and it is built
        // with the item's corner style. A subpath that yields no outline is left out.
        if (auto outline = OrvaneCore::renderedOutline(*path, subpath.id, m_cornerStyle))
            outlines.push_back(std::move(*outline));
    }
    return outlines;
}

// The result is dereferenced without a test, which holds because selectionGeometryOutline and
// placedSelectionOutline return a value in every case. If either begins to return nothing, its
// callers here must change too.
std::optional<KQCanvasCore::Path> ShapeItem::selectionGeometryPath(
    const KQCanvasCore::BaseLayoutEngine& engine) const
{
    return KQCanvasCore::Path(*selectionGeometryOutline(engine), KQCanvasCore::FillRule::nonZero);
}

std::optional<platform::GraphicsPath> ShapeItem::selectionGeometryOutline(
    const KQCanvasCore::BaseLayoutEngine& engine) const
{
    const auto placed = placedSelectionOutline(engine);
    // Applies the placement to the points, for callers that want one finished outline. Those able
    // to apply a transform themselves can take placedSelectionOutline and reuse the local path.
    return placed->elements.transformed(placed->placement);
}

std::optional<ShapeItem::PlacedOutline> ShapeItem::placedSelectionOutline(
    const KQCanvasCore::BaseLayoutEngine&) const
{
    // The outline kept for drawing, placed at the frame: the chrome of every selected shape is
    // drawn in every frame, and most frames only move the shapes.
    const platform::Point origin = frame().origin;
    // The path is local to the frame, so a frame origin of (30, 40) puts its point (5, 5) at (35,
    // 45).
    return PlacedOutline {localCGPath(), platform::AffineTransform::translation(origin.x, origin.y)};
}

} // namespace OrvaneAppKit
