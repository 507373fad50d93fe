/*
 * Draws the selection's box, its resize handles and the handles that items provide, on a context
 * in view coordinates. Points are mapped to the view before they are stroked, so item transforms
 * shape the outlines without stretching line widths or handles. Sizes are divided by the engine's
 * view scale to stay constant on screen. drawSelectionChrome draws the box first and then passes
 * each item with visible handles to drawHandleProvider, whose handles therefore lie on top.
 */
#include "KQCanvasCore/Layout/HandleProvider.h"
#include "KQCanvasCore/Layout/ResizeHandle.h"
#include "KQCanvasRenderer/ImmediateModeRenderer.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <array>
#include <cmath>
#include <numbers>

namespace KQCanvasRenderer {

using KQCanvasCore::HandleStyle;
using KQCanvasCore::HandleVisibility;
using KQCanvasCore::LayoutItem;
using platform::Point;

namespace {

platform::Rect centredSquare(Point centre, double side)
{
    return platform::Rect::make(centre.x - side / 2, centre.y - side / 2, side, side);
}

platform::GraphicsPath polygon(std::span<const Point> points)
{
    platform::GraphicsPathBuilder builder;
    builder.addLines(points);
    builder.close();
    return builder.build();
}

} // namespace

void ImmediateModeRenderer::drawSelectionChrome(
    Context& context, const Engine& engine, const platform::AffineTransform& canvasToView) const
{
    // A scale of zero or less counts as 1, as every size below is divided by it. With handleSize 8
    // and a zoom of 2, a handle's side is 4 view points.
    const double zoom = engine.viewScale() > 0 ? engine.viewScale() : 1;
    const double lineWidth = 1 / zoom;
    const double side = handleSize / zoom;
    const std::array<double, 2> dash {4 / zoom, 4 / zoom};
    context.saveState();
    context.setLineWidth(lineWidth);

    // Strokes the box through its four mapped corners, then puts the resize handles over the line.
    // The handles are centred on mapped positions but stay upright when the box is turned.
    const auto drawBox = [&](const KQCanvasCore::OrientedBox& box, const platform::Color& colour) {
        const auto corners = box.corners();
        std::array<Point, 4> mapped;
        for (std::size_t i = 0; i < 4; ++i)
            mapped[i] = canvasToView.apply(corners[i]);
        context.saveState();
        context.setStrokeColor(colour);
        context.setLineWidth(lineWidth);
        // Set inside the saved state, so the dashes end with the outline and the handles get solid
        // borders.
        context.setLineDash(0, dash);
        context.stroke(polygon(mapped));
        context.restoreState();
        if (!engine.showsSelectionHandles())
            return;
        for (KQCanvasCore::ResizeHandle handle : KQCanvasCore::allResizeHandles) {
            const platform::Rect square = centredSquare(canvasToView.apply(box.handlePosition(handle)), side);
            context.saveState();
            context.setFillColor(handleFillColor);
            context.fillRect(square);
            context.setStrokeColor(colour);
            context.setLineWidth(lineWidth);
            context.strokeRect(square);
            context.restoreState();
        }
    };

    // The box of selected items goes before that of selected elements, so at most one of them is
    // drawn. Its colour follows the first selected item's layer, even when the others are on
    // layers with other tints.
    if (const auto box = engine.selection().selectionOrientedBox()) {
        const KQCanvasCore::LayoutItems& selected = engine.selection().selectedItemList();
        drawBox(*box, selected.empty() ? selectionColor : chromeColor(*selected.front(), engine));
    } else if (const auto elementBox = engine.selection().elementTransformBox()) {
        // The host has to be a layout item as well, because the colour is looked up through its
        // layer; for any other host no box is drawn.
        if (const auto host = std::dynamic_pointer_cast<LayoutItem>(engine.selection().activeElementHost()))
            drawBox(*elementBox, chromeColor(*host, engine));
    }

    for (const auto& provider : engine.selection().itemsWithVisibleHandles()) {
        // A provider that is not a layout item has no frame or transform to place its handles
        // with, and is passed over.
        if (const auto* item = dynamic_cast<const LayoutItem*>(provider.get()))
            drawHandleProvider(*item, *provider, context, engine, canvasToView, zoom);
    }
    context.restoreState();
}

void ImmediateModeRenderer::drawHandleProvider(const LayoutItem& item,
    const KQCanvasCore::HandleProvider& provider, Context& context, const Engine& engine,
    const platform::AffineTransform& canvasToView, double zoom) const
{
    const double lineWidth = 1 / zoom;
    const double side = handleSize / zoom;
    const double half = side * 0.5;
    const platform::Color colour = chromeColor(item, engine);
    // Stays empty unless this item is the active element host, so the wider strokes under
    // highlights and connectors appear on that item alone.
    std::optional<platform::Color> casing;
    if (const auto host = std::dynamic_pointer_cast<LayoutItem>(engine.selection().activeElementHost());
        host && host->id() == item.id())
        casing = editingChromeCasingColor;
    // Item coordinates go to canvas points first and to view points second; the order matters as
    // soon as either transform rotates or scales.
    const platform::AffineTransform toView = engine.effectiveTransform(item).concatenating(canvasToView);

    for (const KQCanvasCore::Path& path : provider.selectionHighlightPaths(engine)) {
        // Transforming the path, not the context, keeps the stroke equally wide under a stretched
        // item.
        const platform::GraphicsPath mapped = path.graphicsPath().transformed(toView);
        context.saveState();
        context.setLineJoin(platform::LineJoin::round);
        context.setLineCap(platform::LineCap::round);
        if (casing) {
            context.setStrokeColor(*casing);
            // At zoom 1 and a highlight width of 2 the casing is 4 wide, so 1 point shows on
            // either side of the highlight stroked over it.
            context.setLineWidth((selectionHighlightWidth + 2) / zoom);
            context.stroke(mapped);
        }
        context.setStrokeColor(colour);
        context.setLineWidth(selectionHighlightWidth / zoom);
        context.stroke(mapped);
        context.restoreState();
    }
    for (const KQCanvasCore::HandleConnector& connector : provider.handleConnectors(engine)) {
        platform::GraphicsPathBuilder builder;
        builder.moveTo(toView.apply(connector.start)).lineTo(toView.apply(connector.end));
        const platform::GraphicsPath segment = builder.build();
        context.saveState();
        if (casing) {
            context.setStrokeColor(*casing);
            // At zoom 1 this is 3, which leaves 1 point on either side of the connector.
            context.setLineWidth(2 / zoom + lineWidth);
            context.stroke(segment);
        }
        context.setStrokeColor(colour);
        context.setLineWidth(lineWidth);
        context.stroke(segment);
        context.restoreState();
    }
    for (const KQCanvasCore::HandleCircle& circle : provider.handleCircles(engine)) {
        // Centre and radius are in item coordinates, unlike the handles' sizes: the circle grows
        // with the item and becomes an ellipse when the item is stretched unevenly.
        const platform::Rect square = centredSquare(circle.centre, 2 * circle.radius);
        context.saveState();
        context.setStrokeColor(colour);
        context.setLineWidth(lineWidth);
        context.stroke(platform::GraphicsPath::ellipse(square, toView));
        context.restoreState();
    }

    const auto scope = engine.scopes().currentEditingScope();
    const platform::Rect frame = item.frame();
    // The middle of the item's frame in the view, from which a rotation handle takes its
    // direction.
    const Point centre = toView.apply(Point {frame.midX(), frame.midY()});
    for (const KQCanvasCore::HandleRef& handle : provider.handles(engine)) {
        const HandleVisibility visibility = handle->visibility();
        if (visibility == HandleVisibility::whenSelected && !item.selected())
            continue;
        // Needs an open editing scope that is the item's direct parent; without a scope the handle
        // is hidden. Visibilities other than these two are not filtered here.
        if (visibility == HandleVisibility::whenInScope
            && !(scope && item.parentContainerID() == scope->id()))
            continue;
        const Point position = toView.apply(handle->position());
        const HandleStyle style = handle->style();
        const bool hollow = style == HandleStyle::hollowCircle || style == HandleStyle::hollowSquare;
        platform::Rect square = centredSquare(position, side);
        // An eighth comes off each edge, so a side of 8 becomes 6.
        if (hollow)
            square = square.insetBy(side * 0.125, side * 0.125);
        platform::GraphicsPath shape;
        double width = lineWidth;
        switch (style) {
        case HandleStyle::square:
        case HandleStyle::squareFilled:
        case HandleStyle::hollowSquare:
            shape = platform::GraphicsPath::rect(square);
            break;
        case HandleStyle::circle:
        case HandleStyle::circleFilled:
        case HandleStyle::hollowCircle:
            shape = platform::GraphicsPath::ellipse(square);
            break;
        case HandleStyle::diamond:
        case HandleStyle::diamondFilled: {
            // The corners are the midpoints of the square's edges, so a diamond is as wide and as
            // high as a square handle but covers half its area.
            const std::array<Point, 4> points {Point {position.x, position.y - half},
                Point {position.x + half, position.y}, Point {position.x, position.y + half},
                Point {position.x - half, position.y}};
            shape = polygon(points);
            break;
        }
        case HandleStyle::ring:
            // Two screen points inside the square, like every other chrome size: a fixed inset
            // of two view points would swallow the whole handle from zoom 2 on.
            shape = platform::GraphicsPath::ellipse(square.insetBy(2 / zoom, 2 / zoom));
            width = side * 0.25;
            break;
        case HandleStyle::rotationSemicircle: {
            // The half disc's flat side is at right angles to the line from the frame's centre to
            // the handle: for a handle straight to the right the angle is 0 and the arc runs
            // between -90 and 90 degrees. A handle exactly on the centre also gets 0. Closing the
            // path draws the flat side.
            const double angle = std::atan2(position.y - centre.y, position.x - centre.x);
            platform::GraphicsPathBuilder builder;
            builder.addArc(position, half * 1.3, angle - std::numbers::pi / 2, angle + std::numbers::pi / 2,
                platform::ArcDirection::counterClockwise);
            builder.close();
            shape = builder.build();
            break;
        }
        }
        context.saveState();
        // Hollow handles get the casing on any item, the others on the active host alone.
        const std::optional<platform::Color> handleCasing = hollow ? editingChromeCasingColor : casing;
        if (handleCasing) {
            context.setStrokeColor(*handleCasing);
            // One line width shows on each side: 3 under a line of 1. It is stroked first, so that
            // the fill and the outline cover its middle.
            context.setLineWidth(2 * lineWidth + width);
            context.stroke(shape);
        }
        // Rings and hollow shapes keep their inside open to the drawing below. For the others the
        // handle's selected state picks the fill, so square and squareFilled, for instance, are
        // drawn alike.
        if (style != HandleStyle::ring && !hollow) {
            context.setFillColor(handle->isSelected() ? colour : handleFillColor);
            context.fill(shape, platform::FillRule::nonZero);
        }
        context.setStrokeColor(colour);
        context.setLineWidth(width);
        context.stroke(shape);
        context.restoreState();
    }
}

} // namespace KQCanvasRenderer
