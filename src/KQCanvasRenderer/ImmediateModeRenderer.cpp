/*
 * Draws a frame from back to front, moving between view space and canvas space by saving and
 * restoring the context's state. For a display list it first asks for a picture of the selection
 * being moved; the items in that picture are named through m_leftOut while the rest is drawn, and
 * the picture then goes over the layers and under the outlines. drawItems uses the same item
 * drawing without a pass.
 */
#include "KQCanvasRenderer/ImmediateModeRenderer.h"

#include "KQCanvasRenderer/CanvasGridRenderer.h"
#include "KQCanvasRenderer/CanvasMeasurementRenderer.h"
#include "KQCanvasRenderer/DisplayList.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>

namespace KQCanvasRenderer {

using KQCanvasCore::LayoutItemRef;

void ImmediateModeRenderer::render(const CanvasRenderPass& pass)
{
    // The strong reference keeps the engine alive until the frame is done.
    const auto engine = m_engine.lock();
    if (!engine || !pass.context)
        return;
    Context& context = *pass.context;

    context.saveState();
    context.setFillColor(backgroundColor);
    context.fillRect(pass.viewBounds);
    context.restoreState();

    if (drawsGrid && engine->isGridVisible() && engine->snapping().grid())
        CanvasGridRenderer::draw(*engine->snapping().grid(), gridStyle, pass);

    context.saveState();
    context.concatenate(pass.canvasToView);
    // The dirty rectangle comes in view points, while the items are looked up and culled in canvas
    // points.
    const platform::Rect dirty = pass.dirtyRect.applying(pass.canvasToView.inverted());
    std::optional<MovingSelectionLayer::Placement> moving;
    if (auto* frame = dynamic_cast<DisplayList*>(&context)) {
        // Asked for after the concatenation above, so that the current transform already leads
        // from canvas points to the frame's pixels. A context that is not a display list leaves
        // moving empty, and the items are drawn directly.
        moving = movingSelection(*frame, context.currentTransform(), *engine);
        // The members' paths come back at the drop.
        if (moving)
            frame->keepHullBoxesLeftOut();
    }
    // The items the picture shows are left out of every part of the frame that it replaces.
    struct LeftOut {
        // A reference to the member itself, so that the destructor clears it on every way out,
        // exceptions included, and no later call sees the set of a finished frame.
        const std::unordered_set<const KQCanvasCore::LayoutItem*>*& items;
        ~LeftOut() { items = nullptr; }
    } const leftOutForFrame {m_leftOut};
    m_leftOut = moving ? moving->leftOut : nullptr;
    for (const KQCanvasCore::CanvasLayerRef& layer : engine->layers()) {
        if (!layer->isVisible())
            continue;
        const double alpha = layerAlpha(*layer);
        const bool isolate = isolates(*layer);
        if (isolate) {
            context.saveState();
            // Set before the group is opened, so that the opacity applies to the group as a whole
            // and overlapping items do not show through one another.
            if (alpha < 1)
                context.setAlpha(alpha);
            context.beginTransparencyLayer(dirty);
        }
        for (const LayoutItemRef& item : engine->visibleChildren(layer->id(), dirty))
            drawItem(item, context, *engine, dirty);
        if (isolate) {
            context.endTransparencyLayer();
            context.restoreState();
        }
    }
    if (moving) {
        // The picture is in the frame's pixels.
        context.saveState();
        // Cancels the whole current transform, as the picture's rectangle is in pixels: a scale of
        // 2 is met by one of 0.5.
        context.concatenate(context.currentTransform().inverted());
        context.drawImage(*moving->image, moving->rect);
        context.restoreState();
    }
    if (drawsSelection)
        drawPersistentOutlines(context, *engine, dirty);
    drawEditingScopes(context, *engine);
    if (drawsSelection)
        drawHoverAndSelectionOutlines(context, *engine);
    drawTextEditingChrome(context, *engine);
    drawInteractionFeedback(context, *engine);
    context.restoreState();

    // Outside the canvas transform, since the chrome maps its points through canvasToView itself;
    // drawn inside, they would be mapped twice.
    if (drawsSelection)
        drawSelectionChrome(context, *engine, pass.canvasToView);
    if (drawsMeasurementOverlay && engine->measurementOverlay())
        CanvasMeasurementRenderer::draw(*engine->measurementOverlay(), measurementStyle, pass);

    if (const auto& marquee = engine->selectionRect()) {
        context.saveState();
        context.concatenate(pass.canvasToView);
        context.saveState();
        context.setFillColor(selectionColor.withAlpha(0.1));
        context.fillRect(*marquee);
        context.setStrokeColor(selectionColor);
        // At a view scale of 4 the line is 0.25 canvas points wide. The lower limit keeps a scale
        // of zero from dividing by zero and caps the width at 10000.
        context.setLineWidth(1 / std::max(1e-4, engine->viewScale()));
        context.strokeRect(*marquee);
        context.restoreState();
        context.restoreState();
    }
    // Only now that the frame is recorded (see releaseLetGo).
    m_movingSelection.releaseLetGo();
}

double ImmediateModeRenderer::layerAlpha(const KQCanvasCore::CanvasLayer& layer)
{
    // Written so that NaN, which fails both comparisons, gives 0; 1.5 gives 1 and -0.2 gives 0.
    const double opacity = layer.opacity();
    return opacity > 1 ? 1 : (opacity > 0 ? opacity : 0);
}

void ImmediateModeRenderer::drawItems(
    const KQCanvasCore::LayoutItems& items, Context& context, const Engine& engine) const
{
    platform::Rect bounds = platform::Rect::null();
    for (const LayoutItemRef& item : items)
        bounds = bounds.unionWith(engine.canvasRenderBounds(*item));
    // When the joint box is null, as for an empty list, culling is switched off instead of being
    // done against a null rectangle.
    const platform::Rect culling = bounds.isNull() ? platform::Rect::infinite() : bounds.insetBy(-1, -1);
    for (const LayoutItemRef& item : items)
        drawItem(item, context, engine, culling);
}

platform::GraphicsPath ImmediateModeRenderer::transformedRectPath(
    const platform::Rect& rect, const platform::AffineTransform& transform)
{
    // Each corner is mapped by itself, so a rotated rectangle stays a turned outline and does not
    // become the upright box around it.
    const platform::Point corners[] {{rect.minX(), rect.minY()}, {rect.maxX(), rect.minY()},
        {rect.maxX(), rect.maxY()}, {rect.minX(), rect.maxY()}};
    // Every selected shape's box is one of these in every frame.
    platform::GraphicsPathBuilder builder;
    // One move, three lines and the close.
    builder.reserve(5);
    builder.moveTo(transform.apply(corners[0]));
    for (int i = 1; i < 4; ++i)
        builder.lineTo(transform.apply(corners[i]));
    builder.close();
    return builder.build();
}

platform::Color ImmediateModeRenderer::chromeColor(
    const KQCanvasCore::LayoutItem& item, const Engine& engine) const
{
    const auto& tint = engine.layer(item)->tintColor();
    return tint ? *tint : selectionColor;
}

} // namespace KQCanvasRenderer
