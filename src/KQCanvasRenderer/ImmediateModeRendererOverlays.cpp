/*
 * Draws the chrome that lies over the canvas content: outlines, scope frames, text selection and
 * caret, and tool feedback. Line widths, outsets and dashes are divided by the engine's zoom,
 * because the context works in canvas coordinates and they should keep their size on screen. The
 * stroking helpers change the context and leave restoring it to their callers. Selection outlines
 * share one saved state across all items, so they must be drawn between a begin and an end call
 * with the same run.
 */
#include "KQCanvasCore/Layout/ContainerItem.h"
#include "KQCanvasCore/Layout/GeometryHighlighting.h"
#include "KQCanvasCore/Layout/TextEditable.h"
#include "KQCanvasRenderer/ImmediateModeRenderer.h"
#include "KQCanvasRenderer/ItemTypeMemo.h"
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
    // Callers divide by this value, so a zoom of 0 would otherwise give infinite widths and
    // outsets.
    return scale > 0 ? scale : 1;
}

// Strokes an item's kept outline, with round joins and caps, where its own move and then the
// item's transform put it, in the colour and width the context has: the caller saves and restores
// around it. When together they only move it, the elements go through the context's transform,
// which leaves the width as it is, so that a frame gets the elements the item keeps rather than a
// moved copy; otherwise they are moved point by point.
void strokePlacedRoundInPlace(platform::GraphicsContext& context,
    const KQCanvasCore::SelectionGeometryHighlighting::PlacedOutline& outline,
    const platform::AffineTransform& itemTransform)
{
    const platform::AffineTransform whole = outline.placement.concatenating(itemTransform);
    context.setLineJoin(platform::LineJoin::round);
    context.setLineCap(platform::LineCap::round);
    // An exact comparison: a matrix that is off by a rounding error only costs a transformed copy.
    if (!(whole.a == 1 && whole.b == 0 && whole.c == 0 && whole.d == 1)) {
        // Scaling the context instead would scale the pen too: under a scale of 2 a line of width
        // 1 would come out 2 wide, and an uneven scale would make it thicker in one direction.
        context.stroke(outline.elements.transformed(whole));
        return;
    }
    // The transform stays on the context after the return, which is why the caller has to save
    // first.
    if (!whole.isIdentity())
        context.concatenate(whole);
    context.stroke(outline.elements);
}

// The self-contained form for a single outline: it sets colour and width itself and leaves the
// context as it was.
void strokePlacedRound(platform::GraphicsContext& context,
    const KQCanvasCore::SelectionGeometryHighlighting::PlacedOutline& outline,
    const platform::AffineTransform& itemTransform, const platform::Color& colour, double width)
{
    context.saveState();
    context.setStrokeColor(colour);
    context.setLineWidth(width);
    strokePlacedRoundInPlace(context, outline, itemTransform);
    context.restoreState();
}

// The outline of an item's box, grown by two screen points, dashed for containers, in the colour
// and width the context has.
void strokeBoxInPlace(platform::GraphicsContext& context, const LayoutItem& item,
    const platform::AffineTransform& itemTransform, double scale)
{
    // At a zoom of 2 this is 1 canvas unit, which is 2 points on screen. The box grows in the
    // item's own coordinates before the transform is applied, so an item's own scale also scales
    // the gap.
    const double outset = 2 / scale;
    const platform::GraphicsPath box
        = ImmediateModeRenderer::transformedRectPath(item.frame().insetBy(-outset, -outset), itemTransform);
    if (!ItemTypeMemo<ContainerItem>::derives(item)) {
        context.stroke(box);
        return;
    }
    // The dash gets a save of its own, because in a selection run the next item's outline would
    // otherwise be dashed as well.
    context.saveState();
    const std::array<double, 2> dash {4 / scale, 4 / scale};
    context.setLineDash(0, dash);
    context.stroke(box);
    context.restoreState();
}

} // namespace

// Layer visibility is checked here only; the recursion below works on items and takes the scale
// along, so it is worked out once.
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

// Draws the item's own outline first and then those of its children, which therefore lie on top. A
// hidden or left-out item ends the walk for its whole subtree.
void ImmediateModeRenderer::drawPersistentOutline(const LayoutItemRef& item, Context& context,
    const Engine& engine, const platform::Rect& dirtyRect, double scale) const
{
    if (item->isHidden() || leftOut(item.get()))
        return;
    if (const auto* outlining = ItemTypeMemo<KQCanvasCore::PersistentGeometryOutlining>::cast(*item)) {
        const auto alpha = outlining->persistentOutlineAlpha(engine);
        // No alpha, or one of 0 or less, means no outline for this item; its children are still
        // visited below.
        if (alpha && *alpha > 0) {
            if (const auto outline = outlining->placedSelectionOutline(engine)) {
                // One save for the whole outline: a drop draws those of every ghost.
                context.saveState();
                // Only the upper end needs a bound, since the test above has ruled out values of 0
                // and less.
                context.setAlpha(std::min(1.0, *alpha));
                const auto colour = outlining->persistentOutlineColor(engine);
                // A colour the item names itself wins over the general chrome colour.
                context.setStrokeColor(colour ? *colour : chromeColor(*item, engine));
                context.setLineWidth(selectionStrokeWidth / scale);
                strokePlacedRoundInPlace(context, *outline, engine.effectiveTransform(*item));
                context.restoreState();
            }
        }
    }
    if (ItemTypeMemo<ContainerItem>::derives(*item)) {
        for (const LayoutItemRef& child : engine.visibleChildren(item->id(), dirtyRect))
            drawPersistentOutline(child, context, engine, dirtyRect, scale);
    }
}

// Frames each entered scope, the last one in the editing colour and those before it in the
// ancestor colour: of three scopes, 0 and 1 are ancestors and 2 is the one being edited.
void ImmediateModeRenderer::drawEditingScopes(Context& context, const Engine& engine) const
{
    const double scale = overlayScale(engine);
    const auto& scopes = engine.scopes().entered();
    for (std::size_t i = 0; i < scopes.size(); ++i) {
        const LayoutItemRef item = scopes[i]->scopeItem();
        // A scope without an item is skipped but keeps its index, so the colours of the other
        // frames do not shift.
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

// Returns whether an outline was drawn, so that the hover code can fall back to the item's box
// when there is no geometry to show.
bool ImmediateModeRenderer::drawGeometryOutline(
    const LayoutItem& item, Context& context, const Engine& engine) const
{
    const auto* highlighting = ItemTypeMemo<KQCanvasCore::SelectionGeometryHighlighting>::cast(item);
    if (!highlighting)
        return false;
    const auto outline = highlighting->placedSelectionOutline(engine);
    if (!outline)
        return false;
    strokePlacedRound(context, *outline, engine.effectiveTransform(item), chromeColor(item, engine),
        selectionStrokeWidth / overlayScale(engine));
    return true;
}

// Supplies the saved state, colour and width that strokeBoxInPlace expects from its caller.
void ImmediateModeRenderer::drawBoxOutline(
    const LayoutItem& item, Context& context, const Engine& engine) const
{
    const double scale = overlayScale(engine);
    context.saveState();
    context.setStrokeColor(chromeColor(item, engine));
    context.setLineWidth(selectionStrokeWidth / scale);
    strokeBoxInPlace(context, item, engine.effectiveTransform(item), scale);
    context.restoreState();
}

// Leaves the context untouched. The empty colour means that no state has been saved yet; the first
// item that draws something saves it.
ImmediateModeRenderer::SelectionOutlineRun ImmediateModeRenderer::beginSelectionOutlines(
    const Engine& engine) const
{
    return {overlayScale(engine), std::nullopt};
}

// An item may get its geometry outline, its box or both, unlike on hover, where the box only
// stands in for missing geometry.
void ImmediateModeRenderer::drawSelectionOutline(
    const LayoutItem& item, Context& context, const Engine& engine, SelectionOutlineRun& run) const
{
    // A drop draws the outlines of every selected shape, and each one's own saves and settings
    // were most of that frame's operations.
    const auto* highlighting = ItemTypeMemo<KQCanvasCore::SelectionGeometryHighlighting>::cast(item);
    const auto outline = highlighting ? highlighting->placedSelectionOutline(engine) : std::nullopt;
    const bool box = item.drawsSelectionOutline();
    // Leaving before the save means that a run in which no item draws anything records no
    // operations.
    if (!outline && !box)
        return;
    // An empty run colour marks the first outline of the run. State and line width are set once
    // here and hold until endSelectionOutlines.
    if (!run.colour) {
        context.saveState();
        context.setLineWidth(selectionStrokeWidth / run.scale);
    }
    // An empty optional differs from every colour, so the first outline always sets one; after
    // that only a change does. Items in red, red and blue set the colour twice. Recording it in
    // the run also tells endSelectionOutlines that there is a state to restore.
    if (const platform::Color tint = chromeColor(item, engine); tint != run.colour) {
        context.setStrokeColor(tint);
        run.colour = tint;
    }
    const platform::AffineTransform transform = engine.effectiveTransform(item);
    if (outline) {
        // Undoes the transform and the round joins, which would otherwise displace and restyle the
        // box below and the outlines of later items.
        context.saveState();
        strokePlacedRoundInPlace(context, *outline, transform);
        context.restoreState();
    }
    if (box)
        strokeBoxInPlace(context, item, transform, run.scale);
}

// Restores only what drawSelectionOutline saved. Without the check, a run that drew nothing would
// pop a state belonging to the caller.
void ImmediateModeRenderer::endSelectionOutlines(Context& context, const SelectionOutlineRun& run) const
{
    if (run.colour)
        context.restoreState();
}

// The hover outline comes first, so selection outlines lie over it. A selected item gets no hover
// outline, as it would be outlined twice.
void ImmediateModeRenderer::drawHoverAndSelectionOutlines(Context& context, const Engine& engine) const
{
    if (const auto& hovered = engine.hoverHighlightedItemID()) {
        if (const LayoutItemRef item = engine.itemWithID(*hovered); item && !item->selected()) {
            if (!drawGeometryOutline(*item, context, engine) && item->drawsSelectionOutline())
                drawBoxOutline(*item, context, engine);
        }
    }
    SelectionOutlineRun run = beginSelectionOutlines(engine);
    for (const LayoutItemRef& item : engine.selection().selectedItemList())
        if (!leftOut(item.get()))
            drawSelectionOutline(*item, context, engine, run);
    endSelectionOutlines(context, run);
}

// The editor reports its rectangles in the item's coordinates, so each goes through the item's
// render transform before it is filled.
void ImmediateModeRenderer::drawTextEditingChrome(Context& context, const Engine& engine) const
{
    const auto editor = engine.textEditing().activeTextEditor();
    // The transform comes from the layout item, so an editor that is not one draws no chrome.
    const auto* item = dynamic_cast<const LayoutItem*>(editor.get());
    if (!editor || !item)
        return;
    const platform::AffineTransform transform = engine.renderTransform(*item);
    const std::vector<platform::Rect> rects = editor->selectionRects();
    if (!rects.empty()) {
        // All rectangles go into one path and one fill, so overlaps do not darken: filled
        // separately at 0.25, two of them would cover 1 - 0.75 * 0.75 = 0.4375 where they meet.
        platform::GraphicsPathBuilder builder;
        for (const platform::Rect& rect : rects)
            builder.addPath(transformedRectPath(rect, transform));
        context.saveState();
        context.setFillColor(selectionColor.withAlpha(0.25));
        context.fill(builder.build(), platform::FillRule::nonZero);
        context.restoreState();
    }
    const platform::TextRange selected = editor->selectedRange();
    // The caret shows only for an empty selection, and only while the renderer's flag is on.
    if (m_drawsTextCaret && selected.length == 0) {
        context.saveState();
        // White in difference mode inverts what lies beneath, so a backdrop of 0.2 becomes 0.8 and
        // the caret stands out on dark and light content without a colour of its own.
        context.setBlendMode(platform::BlendMode::difference);
        context.setFillColor(platform::Color::genericGray(1, 1));
        context.fill(transformedRectPath(editor->caretRect(selected.location), transform),
            platform::FillRule::nonZero);
        context.restoreState();
    }
}

// Mouse and hover contexts may both give feedback; the hover one is drawn last and lies on top.
// Each gets its own saved state, so settings left by the first do not reach the second or later
// drawing.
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
