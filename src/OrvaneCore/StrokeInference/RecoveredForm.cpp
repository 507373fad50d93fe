/*
 * Converts a recovered centre-line form into drawable geometry and hashes it. The form's kind
 * decides which of its stored values is read, both in geometry and in the hash. The centre-line
 * path is built on top of geometry, so both describe the same shape. Stroke width and cap play no
 * part in the geometry; whoever draws the stroke must take the cap from the form itself.
 */
#include "OrvaneCore/StrokeInference/RecoveredForm.h"

#include "KQCanvasPaths/PathGeometry.h"

namespace OrvaneCore {

// Node IDs are assigned by position and used for path forms only. Nodes beyond the end of the list
// get random IDs, and the subpath ID is random on each call, so two results for the same path form
// differ in their IDs.
ShapeGeometry RecoveredForm::geometry(const std::vector<platform::UUID>& nodeIDs) const
{
    switch (kind) {
    case Kind::circle:
        return ShapeGeometry::ellipse(platform::Rect::make(circleValue.centre.x - circleValue.radius,
            circleValue.centre.y - circleValue.radius, 2 * circleValue.radius, 2 * circleValue.radius));
    case Kind::roundedRect:
        return ShapeGeometry::roundedRectangle(rectValue.rect, CornerRadii::uniform(rectValue.cornerRadius));
    case Kind::line:
        return ShapeGeometry::line(lineValue.from, lineValue.to);
    case Kind::pathForm:
        break;
    }
    const PathForm& form = pathValue;
    KQCanvasPaths::PathSubpath subpath;
    subpath.id = platform::UUID::random();
    subpath.isClosed = form.closed;
    for (std::size_t i = 0; i < form.nodes.size(); ++i) {
        const RNode& node = form.nodes[i];
        KQCanvasPaths::PathNode pathNode;
        pathNode.id = i < nodeIDs.size() ? nodeIDs[i] : platform::UUID::random();
        pathNode.point = node.point;
        pathNode.controlIn = node.controlIn;
        pathNode.controlOut = node.controlOut;
        // One handle is enough to make a node smooth, which includes the end nodes of an open
        // curve.
        pathNode.handleMode = (node.controlIn || node.controlOut) ? KQCanvasPaths::PathHandleMode::smooth
                                                                  : KQCanvasPaths::PathHandleMode::corner;
        pathNode.cornerRadius = node.cornerRadius;
        subpath.nodes.push_back(pathNode);
    }
    KQCanvasPaths::PathGeometry geometry;
    geometry.subpaths.push_back(std::move(subpath));
    return ShapeGeometry::path(std::move(geometry));
}

KQCanvasCore::Path RecoveredForm::centreline() const
{
    const ShapeGeometry shape = geometry({});
    KQCanvasCore::Path path(shape.graphicsPath(CornerStyle::circular), KQCanvasCore::FillRule::nonZero);
    // Subpaths of an open path form are explicitly marked open, so the centre line has no closing
    // segment back to its start.
    if (const auto* form = asPathForm(); form && !form->closed) {
        for (auto& subpath : path.subpaths)
            subpath.isClosed = false;
    }
    return path;
}

} // namespace OrvaneCore

std::size_t std::hash<OrvaneCore::RecoveredForm>::operator()(
    const OrvaneCore::RecoveredForm& form) const noexcept
{
    using Kind = OrvaneCore::RecoveredForm::Kind;
    // Starting from the kind keeps forms of different kinds apart even when their numbers agree;
    // values belonging to other kinds do not affect the hash.
    std::size_t seed = static_cast<std::size_t>(form.kind);
    switch (form.kind) {
    case Kind::circle:
        OrvaneCore::hashInto(seed, form.circleValue.centre);
        OrvaneCore::hashInto(seed, form.circleValue.radius);
        break;
    case Kind::roundedRect:
        OrvaneCore::hashInto(seed, form.rectValue.rect);
        OrvaneCore::hashInto(seed, form.rectValue.cornerRadius);
        break;
    case Kind::line:
        OrvaneCore::hashInto(seed, form.lineValue.from);
        OrvaneCore::hashInto(seed, form.lineValue.to);
        break;
    case Kind::pathForm:
        for (const auto& node : form.pathValue.nodes)
            OrvaneCore::hashInto(seed, node);
        OrvaneCore::hashInto(seed, form.pathValue.closed);
        OrvaneCore::hashInto(seed, form.pathValue.cap);
        break;
    }
    return seed;
}
