#include "KQCanvasCore/Layout/ContainerItem.h"
#include "KQCanvasCore/Layout/GeometryHighlighting.h"
#include "KQCanvasCore/Layout/TextEditable.h"
#include "KQCanvasRenderer/ImmediateModeRenderer.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>
#include <array>

namespace KQCanvasRenderer {

using KQCanvasCore::ContainerItem;
using KQCanvasCore::LayoutItem;
using KQCanvasCore::LayoutItemRef;

namespace {

// The engine's zoom for canvas-space chrome, 1 when it is not positive.
double overlayScale(const KQCanvasCore::BaseLayoutEngine& engine)
{
    const double scale = engine.viewScale();
    return scale > 0 ? scale : 1;
}

void strokeRound(platform::GraphicsContext& context, const platform::GraphicsPath& path,
    const platform::Color& colour, double width)
{
    context.saveState();
    context.setStrokeColor(colour);
    context.setLineWidth(width);
    context.setLineJoin(platform::LineJoin::round);
    context.setLineCap(platform::LineCap::round);
    context.stroke(path);
    context.restoreState();
}

// Strokes an item's kept outline where its own move and then the item's transform put it. When
// together they only move it, the elements go through the context's transform, which leaves the
// width as it is, so that a frame gets the elements the item keeps rather than a moved copy;
// otherwise they are moved point by point.
void strokePlacedRound(platform::GraphicsContext& context,
    const KQCanvasCore::SelectionGeometryHighlighting::PlacedOutline& outline,
    const platform::AffineTransform& itemTransform, const platform::Color& colour, double width)
{
    const platform::AffineTransform whole = outline.placement.concatenating(itemTransform);
    if (!(whole.a == 1 && whole.b == 0 && whole.c == 0 && whole.d == 1)) {
        strokeRound(context, outline.elements.transformed(whole), colour, width);
        return;
    }
    if (whole.isIdentity()) {
        strokeRound(context, outline.elements, colour, width);
        return;
    }
    context.saveState();
    context.concatenate(whole);
    strokeRound(context, outline.elements, colour, width);
    context.restoreState();
}

} // namespace

void ImmediateModeRenderer::drawPersistentOutlines(
    Context& context, const Engine& engine, const platform::Rect& dirtyRect) const
{
    const double scale = overlayScale(engine);
    for (const KQCanvasCore::CanvasLayerRef& layer : engine.layers()) {
        if (!layer->isVisible())
            continue;
        for (const LayoutItemRef& item : engine.visibleChildren(layer->id(), dirtyRect))
            drawPersistentOutline(item, context, engine, dirtyRect, scale);
    }
}

void ImmediateModeRenderer::drawPersistentOutline(const LayoutItemRef& item, Context& context,
    const Engine& engine, const platform::Rect& dirtyRect, double scale) const
{
    if (item->isHidden() || leftOut(item.get()))
        return;
    if (const auto* outlining = dynamic_cast<const KQCanvasCore::PersistentGeometryOutlining*>(item.get())) {
        const auto alpha = outlining->persistentOutlineAlpha(engine);
        if (alpha && *alpha > 0) {
            if (const auto outline = outlining->placedSelectionOutline(engine)) {
                context.saveState();
                context.setAlpha(std::min(1.0, *alpha));
                const auto colour = outlining->persistentOutlineColor(engine);
                strokePlacedRound(context, *outline, engine.effectiveTransform(*item),
                    colour ? *colour : chromeColor(*item, engine), selectionStrokeWidth / scale);
                context.restoreState();
            }
        }
    }
    if (dynamic_cast<const ContainerItem*>(item.get())) {
        for (const LayoutItemRef& child : engine.visibleChildren(item->id(), dirtyRect))
            drawPersistentOutline(child, context, engine, dirtyRect, scale);
    }
}

void ImmediateModeRenderer::drawEditingScopes(Context& context, const Engine& engine) const
{
    const double scale = overlayScale(engine);
    const auto& scopes = engine.scopes().entered();
    for (std::size_t i = 0; i < scopes.size(); ++i) {
        const LayoutItemRef item = scopes[i]->scopeItem();
        if (!item)
            continue;
        const platform::Color& colour = i + 1 == scopes.size() ? editingScopeColor : ancestorScopeColor;
        const double outset = editingScopeOutset / scale;
        const platform::Rect frame = item->frame().insetBy(-outset, -outset);
        context.saveState();
        context.setStrokeColor(colour);
        context.setLineWidth(selectionStrokeWidth / scale);
        context.stroke(transformedRectPath(frame, engine.effectiveTransform(*item)));
        context.restoreState();
    }
}

bool ImmediateModeRenderer::drawGeometryOutline(
    const LayoutItem& item, Context& context, const Engine& engine) const
{
    const auto* highlighting = dynamic_cast<const KQCanvasCore::SelectionGeometryHighlighting*>(&item);
    if (!highlighting)
        return false;
    const auto outline = highlighting->placedSelectionOutline(engine);
    if (!outline)
        return false;
    strokePlacedRound(context, *outline, engine.effectiveTransform(item), chromeColor(item, engine),
        selectionStrokeWidth / overlayScale(engine));
    return true;
}

void ImmediateModeRenderer::drawBoxOutline(
    const LayoutItem& item, Context& context, const Engine& engine) const
{
    const double scale = overlayScale(engine);
    const double outset = 2 / scale;
    context.saveState();
    context.setStrokeColor(chromeColor(item, engine));
    context.setLineWidth(selectionStrokeWidth / scale);
    if (dynamic_cast<const ContainerItem*>(&item)) {
        const std::array<double, 2> dash {4 / scale, 4 / scale};
        context.setLineDash(0, dash);
    }
    context.stroke(
        transformedRectPath(item.frame().insetBy(-outset, -outset), engine.effectiveTransform(item)));
    context.restoreState();
}

void ImmediateModeRenderer::drawSelectionOutline(
    const LayoutItem& item, Context& context, const Engine& engine) const
{
    drawGeometryOutline(item, context, engine);
    if (item.drawsSelectionOutline())
        drawBoxOutline(item, context, engine);
}

void ImmediateModeRenderer::drawHoverAndSelectionOutlines(Context& context, const Engine& engine) const
{
    if (const auto& hovered = engine.hoverHighlightedItemID()) {
        if (const LayoutItemRef item = engine.itemWithID(*hovered); item && !item->selected()) {
            if (!drawGeometryOutline(*item, context, engine) && item->drawsSelectionOutline())
                drawBoxOutline(*item, context, engine);
        }
    }
    for (const LayoutItemRef& item : engine.selection().selectedItemList())
        if (!leftOut(item.get()))
            drawSelectionOutline(*item, context, engine);
}

void ImmediateModeRenderer::drawTextEditingChrome(Context& context, const Engine& engine) const
{
    const auto editor = engine.textEditing().activeTextEditor();
    const auto* item = dynamic_cast<const LayoutItem*>(editor.get());
    if (!editor || !item)
        return;
    const platform::AffineTransform transform = engine.renderTransform(*item);
    const std::vector<platform::Rect> rects = editor->selectionRects();
    if (!rects.empty()) {
        platform::GraphicsPathBuilder builder;
        for (const platform::Rect& rect : rects)
            builder.addPath(transformedRectPath(rect, transform));
        context.saveState();
        context.setFillColor(selectionColor.withAlpha(0.25));
        context.fill(builder.build(), platform::FillRule::nonZero);
        context.restoreState();
    }
    const platform::TextRange selected = editor->selectedRange();
    if (m_drawsTextCaret && selected.length == 0) {
        context.saveState();
        context.setBlendMode(platform::BlendMode::difference);
        context.setFillColor(platform::Color::genericGray(1, 1));
        context.fill(transformedRectPath(editor->caretRect(selected.location), transform),
            platform::FillRule::nonZero);
        context.restoreState();
    }
}

void ImmediateModeRenderer::drawInteractionFeedback(Context& context, const Engine& engine) const
{
    if (const auto* mouse = engine.currentMouseContext()) {
        if (const auto feedback = mouse->toolFeedback(engine)) {
            context.saveState();
            feedback->draw(context);
            context.restoreState();
        }
    }
    if (const auto* hover = engine.currentHoverContext()) {
        if (const auto feedback = hover->toolFeedback(engine)) {
            context.saveState();
            feedback->draw(context);
            context.restoreState();
        }
    }
}

} // namespace KQCanvasRenderer
