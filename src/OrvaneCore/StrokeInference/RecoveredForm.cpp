#include "OrvaneCore/StrokeInference/RecoveredForm.h"

#include "KQCanvasPaths/PathGeometry.h"

namespace OrvaneCore {

RecoveredForm::RecoveredForm()
    : value(Circle {})
{
}

ShapeGeometry RecoveredForm::geometry(const std::vector<platform::UUID>& nodeIDs) const
{
    if (const auto* circle = std::get_if<Circle>(&value)) {
        return ShapeGeometry::ellipse(platform::Rect::make(circle->centre.x - circle->radius,
            circle->centre.y - circle->radius, 2 * circle->radius, 2 * circle->radius));
    }
    if (const auto* rect = std::get_if<RoundedRect>(&value))
        return ShapeGeometry::roundedRectangle(rect->rect, CornerRadii::uniform(rect->cornerRadius));
    if (const auto* line = std::get_if<Line>(&value))
        return ShapeGeometry::line(line->from, line->to);
    const auto& form = std::get<PathForm>(value);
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
    KQCanvasCore::Path path(shape.cgPath(CornerStyle::circular), KQCanvasCore::FillRule::nonZero);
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
    using Form = OrvaneCore::RecoveredForm;
    std::size_t seed = form.value.index();
    if (const auto* circle = std::get_if<Form::Circle>(&form.value)) {
        OrvaneCore::hashInto(seed, circle->centre);
        OrvaneCore::hashInto(seed, circle->radius);
    } else if (const auto* rect = std::get_if<Form::RoundedRect>(&form.value)) {
        OrvaneCore::hashInto(seed, rect->rect);
        OrvaneCore::hashInto(seed, rect->cornerRadius);
    } else if (const auto* line = std::get_if<Form::Line>(&form.value)) {
        OrvaneCore::hashInto(seed, line->from);
        OrvaneCore::hashInto(seed, line->to);
    } else if (const auto* path = std::get_if<Form::PathForm>(&form.value)) {
        for (const auto& node : path->nodes)
            OrvaneCore::hashInto(seed, node);
        OrvaneCore::hashInto(seed, path->closed);
        OrvaneCore::hashInto(seed, path->cap);
    }
    return seed;
}
