#include "KQCanvasPaths/PenFeedback.h"

#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>

namespace KQCanvasPaths::PenFeedback {

using platform::GraphicsPath;
using platform::GraphicsPathBuilder;
using platform::Point;

namespace {

double floored(double viewScale)
{
    return std::max(viewScale, 0.0001);
}

void addCircle(GraphicsPathBuilder& builder, Point centre, double radius)
{
    builder.addEllipse(platform::Rect::make(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius));
}

} // namespace

GraphicsPath rubberBand(const PathNode& from, Point to, const platform::AffineTransform& transform)
{
    GraphicsPathBuilder builder;
    builder.moveTo(transform.apply(from.point));
    if (from.controlOut)
        builder.curveTo(transform.apply(*from.controlOut), to, to);
    else
        builder.lineTo(to);
    return builder.build();
}

GraphicsPath anchorDots(
    const PathGeometry& geometry, const platform::AffineTransform& transform, double viewScale)
{
    const double side = 5 / floored(viewScale);
    GraphicsPathBuilder builder;
    for (const PathSubpath& subpath : geometry.subpaths) {
        for (const PathNode& node : subpath.nodes) {
            const Point p = transform.apply(node.point);
            builder.addRect(platform::Rect::make(p.x - side / 2, p.y - side / 2, side, side));
        }
    }
    return builder.build();
}

GraphicsPath controlHandles(
    const PathNode& node, const platform::AffineTransform& transform, double viewScale)
{
    const double radius = 2 / floored(viewScale);
    const Point anchor = transform.apply(node.point);
    GraphicsPathBuilder builder;
    for (const auto& handle : {node.controlIn, node.controlOut}) {
        if (!handle)
            continue;
        const Point knob = transform.apply(*handle);
        builder.moveTo(anchor).lineTo(knob);
        addCircle(builder, knob, radius);
    }
    return builder.build();
}

GraphicsPath endpointRing(Point at, double viewScale)
{
    GraphicsPathBuilder builder;
    addCircle(builder, at, 5 / floored(viewScale));
    return builder.build();
}

GraphicsPath insertCrosshair(Point at, double viewScale)
{
    const double s = floored(viewScale);
    const double arm = 2.5 / s;
    GraphicsPathBuilder builder;
    addCircle(builder, at, 4 / s);
    builder.moveTo({at.x - arm, at.y}).lineTo({at.x + arm, at.y});
    builder.moveTo({at.x, at.y - arm}).lineTo({at.x, at.y + arm});
    return builder.build();
}

GraphicsPath insertDot(Point at, double viewScale)
{
    GraphicsPathBuilder builder;
    addCircle(builder, at, 4 / floored(viewScale));
    return builder.build();
}

} // namespace KQCanvasPaths::PenFeedback
