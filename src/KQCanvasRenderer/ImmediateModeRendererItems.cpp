/*
 * Draws canvas items by walking the layout tree. A leaf is drawn at once and an ordinary container
 * recurses into its visible children, while a container with a render plan has its subtree
 * flattened into a list of leaves that is drawn pass by pass. Clipping containers run a plan of
 * their own, which can use the same flattening for their content. Group opacity goes through
 * transparency layers, so each saved state and layer must be closed in reverse order before a
 * method returns.
 */
#include "KQCanvasCore/Layout/ClippingContainer.h"
#include "KQCanvasCore/Layout/ContainerItem.h"
#include "KQCanvasCore/Render/CompositingContainer.h"
#include "KQCanvasCore/Render/PathDescription.h"
#include "KQCanvasCore/Render/RenderDescribable.h"
#include "KQCanvasRenderer/ImmediateModeRenderer.h"
#include "KQCanvasRenderer/ItemTypeMemo.h"
#include "platform/graphics/GraphicsPathBuilder.h"

#include <algorithm>

namespace KQCanvasRenderer {

using KQCanvasCore::ClippingContainer;
using KQCanvasCore::ClipRenderPass;
using KQCanvasCore::CompositingContainer;
using KQCanvasCore::ContainerItem;
using KQCanvasCore::LayoutItem;
using KQCanvasCore::LayoutItemRef;
using KQCanvasCore::PartRenderable;
using KQCanvasCore::PassCompositingContainer;
using KQCanvasCore::RenderDescribable;
using KQCanvasCore::SubtreeRenderPass;

namespace {

// NaN fails both comparisons and so gives 0; 1.5 gives 1 and -0.2 gives 0.
double clampedAlpha(double alpha)
{
    return alpha > 1 ? 1 : (alpha > 0 ? alpha : 0);
}

// The offsets are not looked at, so the identity counts as well. The comparison is exact: a matrix
// that is off by a rounding error only takes the mapped route in drawDescription.
bool isTranslation(const platform::AffineTransform& transform)
{
    return transform.a == 1 && transform.b == 0 && transform.c == 0 && transform.d == 1;
}

void drawDescription(const KQCanvasCore::RenderDescriptionRef& description,
    const platform::AffineTransform& transform, platform::GraphicsContext& context)
{
    if (!description)
        return;
    // A path placed by a translation alone is drawn in its own coordinates through the context's
    // transform: its path and stroke outline are then the same from frame to frame while the item
    // moves, so the outline cache and the fill pictures keep serving a dragged shape, and no
    // mapped copy of the path is made for every item in every frame. A translation moves the
    // outline as it moves the path, so the pixels are the ones the mapped path would give.
    if (isTranslation(transform) && dynamic_cast<const KQCanvasCore::PathDescription*>(description.get())) {
        // Without an offset the path already lies where it belongs, which spares the context a
        // save, a transform and a restore.
        if (transform.tx == 0 && transform.ty == 0) {
            description->draw(context);
            return;
        }
        context.saveState();
        context.concatenate(transform);
        description->draw(context);
        context.restoreState();
        return;
    }
    // Whatever is not a path under a plain translation comes here, including other kinds of
    // description that are only moved. When no mapped description results, nothing is drawn.
    if (auto mapped = description->applying(KQCanvasCore::AffineCanvasTransform(transform)))
        mapped->draw(context);
}

// Each clip narrows the one before, so what follows is confined to the intersection of all of
// them; an empty list changes nothing. The clips stay on the context, so the caller must save
// before and restore after.
void clipTo(const std::vector<platform::GraphicsPath>& clips, platform::GraphicsContext& context)
{
    for (const platform::GraphicsPath& clip : clips)
        context.clip(clip, platform::FillRule::nonZero);
}

} // namespace

// Neither visibility nor the dirty rectangle is tested here; callers do that first. A describable
// item without a description draws nothing, while an item that is not describable gets a grey box
// over its canvas bounds.
void ImmediateModeRenderer::drawLeaf(const LayoutItem& item, Context& context, const Engine& engine) const
{
    if (const auto* describable = ItemTypeMemo<RenderDescribable>::cast(item)) {
        drawDescription(describable->renderDescription(engine), engine.renderTransform(item), context);
        return;
    }
    const platform::Rect bounds = engine.canvasVisualBounds(item);
    context.saveState();
    context.setFillColor(CanvasSystemColors::lightGray());
    context.fillRect(bounds);
    context.setStrokeColor(CanvasSystemColors::darkGray());
    context.strokeRect(bounds);
    context.restoreState();
}

void ImmediateModeRenderer::drawItem(
    const LayoutItemRef& item, Context& context, const Engine& engine, const platform::Rect& dirtyRect) const
{
    // Returning here drops the whole subtree, not just the item.
    if (item->isHidden() || leftOut(item.get()))
        return;
    const auto* container = ItemTypeMemo<ContainerItem>::cast(*item);
    if (!container) {
        if (engine.canvasRenderBounds(*item).intersects(dirtyRect))
            drawLeaf(*item, context, engine);
        return;
    }
    // This test has to come before the one for passes: a clipping container may be a pass
    // container too, and that branch would draw its children without the mask.
    if (const auto* clipping = dynamic_cast<const ClippingContainer*>(item.get())) {
        drawClippingContainer(*item, *clipping, context, engine, dirtyRect);
        return;
    }
    if (const auto* passes = dynamic_cast<const PassCompositingContainer*>(item.get())) {
        // A container without a plan at the moment falls through to the ordinary compositing
        // below.
        if (const auto plan = passes->subtreeRenderPlan(engine)) {
            const double alpha = clampedAlpha(passes->groupOpacity());
            // The alpha is set before the layer begins, so it applies to the finished group. Two
            // overlapping opaque shapes at 0.5 then cover 0.5 throughout; drawn one by one at 0.5
            // they would reach 0.75 where they overlap. At full opacity the layer is not needed.
            if (alpha < 1) {
                context.saveState();
                context.setAlpha(alpha);
                context.beginTransparencyLayer();
            }
            // All children are handed over, not just the visible ones, because drawSubtreePlan
            // needs the position of leaves outside the dirty rectangle too.
            drawSubtreePlan(*plan, collectPassLeaves(engine.children(item->id()), {}, engine, dirtyRect),
                context, engine);
            if (alpha < 1) {
                context.endTransparencyLayer();
                context.restoreState();
            }
            return;
        }
    }
    const auto* compositing = dynamic_cast<const CompositingContainer*>(item.get());
    // The container itself decides here, so a layer is opened even at opacity 1 when it asks for
    // one.
    const bool layered = compositing && compositing->needsSubtreeCompositing();
    if (layered) {
        context.saveState();
        context.setAlpha(clampedAlpha(compositing->groupOpacity()));
        context.beginTransparencyLayer();
    }
    for (const LayoutItemRef& child : engine.visibleChildren(item->id(), dirtyRect))
        drawItem(child, context, engine, dirtyRect);
    if (layered) {
        context.endTransparencyLayer();
        context.restoreState();
    }
}

// Joins the paths of the slot's children into one path. Children without a path add nothing, so
// the result may be empty, which callers take to mean that no clipped content shows.
platform::GraphicsPath ImmediateModeRenderer::clipMaskPath(
    const platform::UUID& maskSlotID, const Engine& engine)
{
    platform::GraphicsPathBuilder builder;
    for (const LayoutItemRef& child : engine.children(maskSlotID)) {
        if (auto path = engine.canvasUnionPath(*child))
            builder.addPath(path->graphicsPath());
    }
    return builder.build();
}

// Runs the clip plan in its given order, so outlines may come below or above the content. The mask
// slot's children serve only as outlines and as the clip; they are never drawn as items.
void ImmediateModeRenderer::drawClippingContainer(const LayoutItem& item, const ClippingContainer& clipping,
    Context& context, const Engine& engine, const platform::Rect& dirtyRect) const
{
    const double alpha = clampedAlpha(clipping.groupOpacity());
    // This layer encloses all passes, so its opacity multiplies with that of a content pass: a
    // group at 0.5 with content at 0.5 shows the content at 0.25.
    if (alpha < 1) {
        context.saveState();
        context.setAlpha(alpha);
        context.beginTransparencyLayer();
    }
    const platform::GraphicsPath mask = clipMaskPath(clipping.maskSlotID(), engine);
    const auto* passes = dynamic_cast<const PassCompositingContainer*>(&item);
    for (const ClipRenderPass& pass : clipping.clipRenderPlan()) {
        // Outlines are drawn before any clip is set, so the outer half of a centred stroke stays
        // whole. Each child gets its own fill and stroke rather than one for the joined mask.
        if (const auto* outlines = std::get_if<ClipRenderPass::MaskOutlines>(&pass.value)) {
            const KQCanvasCore::ShapeStyle& style = outlines->style;
            for (const LayoutItemRef& child : engine.children(clipping.maskSlotID())) {
                const auto path = engine.canvasUnionPath(*child);
                if (!path)
                    continue;
                KQCanvasCore::PathDescription::withColours(path->graphicsPath(), style.fillColor,
                    style.strokeColor, style.lineWidth, style.lineCap, style.lineJoin, style.miterLimit,
                    style.dashPattern, style.dashPhase, KQCanvasCore::StrokeAlignment::center, false,
                    KQCanvasCore::FillRule::nonZero)
                    .draw(context);
            }
            continue;
        }
        const auto& content = std::get<ClipRenderPass::Content>(pass.value);
        // An empty mask lets nothing through, but a pass that is not clipped still has to be
        // drawn.
        if (content.clipped && mask.isEmpty())
            continue;
        // Saved even without a layer, because the clip must be gone before the next pass.
        context.saveState();
        const bool layered = content.alpha < 1;
        if (layered) {
            // The alpha is known to be below 1 here, so only the lower end needs a bound.
            context.setAlpha(std::max(content.alpha, 0.0));
            context.beginTransparencyLayer();
        }
        if (content.clipped)
            context.clip(mask, platform::FillRule::nonZero);
        const auto plan = passes ? passes->subtreeRenderPlan(engine) : std::nullopt;
        // The leaves start with an empty clip list because this container's mask, if the pass uses
        // it, is already on the context.
        if (plan) {
            drawSubtreePlan(*plan,
                collectPassLeaves(engine.children(clipping.contentSlotID()), {}, engine, dirtyRect), context,
                engine);
        } else {
            for (const LayoutItemRef& child : engine.visibleChildren(clipping.contentSlotID(), dirtyRect))
                drawItem(child, context, engine, dirtyRect);
        }
        if (layered)
            context.endTransparencyLayer();
        context.restoreState();
    }
    if (alpha < 1) {
        context.endTransparencyLayer();
        context.restoreState();
    }
}

// Flattens a subtree into its leaves in tree order. Nested containers dissolve: they contribute
// their leaves and, where they clip, their mask, so a leaf inside two clipping containers carries
// the outer mask and then the inner one. Leaves outside the dirty rectangle are kept and only
// flagged.
std::vector<ImmediateModeRenderer::PassLeaf> ImmediateModeRenderer::collectPassLeaves(
    const KQCanvasCore::LayoutItems& children, const std::vector<platform::GraphicsPath>& clips,
    const Engine& engine, const platform::Rect& dirtyRect)
{
    std::vector<PassLeaf> leaves;
    for (const LayoutItemRef& child : children) {
        if (child->isHidden())
            continue;
        // Tested before the general container case, which would walk the children without adding
        // the mask.
        if (const auto* clipping = ItemTypeMemo<ClippingContainer>::cast(*child)) {
            platform::GraphicsPath mask = clipMaskPath(clipping->maskSlotID(), engine);
            // Nothing inside can show, so its leaves are left out and do not count when
            // drawSubtreePlan looks for the topmost part.
            if (mask.isEmpty())
                continue;
            // A copy, since the siblings that follow must not inherit this mask.
            std::vector<platform::GraphicsPath> inner = clips;
            inner.push_back(std::move(mask));
            auto nested
                = collectPassLeaves(engine.children(clipping->contentSlotID()), inner, engine, dirtyRect);
            leaves.insert(
                leaves.end(), std::make_move_iterator(nested.begin()), std::make_move_iterator(nested.end()));
        } else if (ItemTypeMemo<ContainerItem>::derives(*child)) {
            auto nested = collectPassLeaves(engine.children(child->id()), clips, engine, dirtyRect);
            leaves.insert(
                leaves.end(), std::make_move_iterator(nested.begin()), std::make_move_iterator(nested.end()));
        } else {
            leaves.push_back({child, clips, engine.canvasRenderBounds(*child).intersects(dirtyRect)});
        }
    }
    return leaves;
}

// First sorts the leaves into those drawn in parts and the others, then runs the plan. A part pass
// draws one part of every such leaf before the next pass begins, so the same part of neighbouring
// leaves lies on one level.
void ImmediateModeRenderer::drawSubtreePlan(const std::vector<SubtreeRenderPass>& plan,
    const std::vector<PassLeaf>& leaves, Context& context, const Engine& engine) const
{
    std::vector<const PartRenderable*> parts;
    parts.reserve(leaves.size());
    // Index of the topmost leaf drawn in parts. It counts leaves outside the dirty rectangle too,
    // so a partial redraw divides the others exactly as a full one does.
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        const auto* part = ItemTypeMemo<PartRenderable>::cast(*leaves[i].item);
        // A leaf that takes no part at the moment is treated as one of the others and drawn whole.
        if (part && !part->participatesInRenderParts(engine))
            part = nullptr;
        parts.push_back(part);
        if (part)
            last = i;
    }
    const auto drawOther = [&](const PassLeaf& leaf) {
        context.saveState();
        clipTo(leaf.clips, context);
        drawLeaf(*leaf.item, context, engine);
        context.restoreState();
    };
    for (const SubtreeRenderPass& pass : plan) {
        if (const auto* part = std::get_if<SubtreeRenderPass::Part>(&pass.value)) {
            // The layer spans all leaves of the pass, so overlapping pieces of the same part blend
            // as one shape.
            if (part->isolatedAlpha) {
                context.saveState();
                context.setAlpha(clampedAlpha(*part->isolatedAlpha));
                context.beginTransparencyLayer();
            }
            for (std::size_t i = 0; i < leaves.size(); ++i) {
                if (!parts[i] || !leaves[i].inDirtyRect)
                    continue;
                // A leaf may have nothing to draw for this part.
                const auto description = parts[i]->renderDescription(engine, part->part);
                if (!description)
                    continue;
                context.saveState();
                clipTo(leaves[i].clips, context);
                drawDescription(description, engine.renderTransform(*leaves[i].item), context);
                context.restoreState();
            }
            if (part->isolatedAlpha) {
                context.endTransparencyLayer();
                context.restoreState();
            }
        } else {
            const bool below = std::holds_alternative<SubtreeRenderPass::OthersBelow>(pass.value);
            for (std::size_t i = 0; i < leaves.size(); ++i) {
                if (parts[i] || !leaves[i].inDirtyRect)
                    continue;
                // With an other, a part, an other, a part and an other at 0 to 4, last is 3: the
                // pass below draws 0 and 2, the pass above draws 4. Without parts the pass below
                // draws all the others and the pass above none, so a plan with both draws nothing
                // twice.
                const bool drawn = below ? (!last || i < *last) : (last && i > *last);
                if (drawn)
                    drawOther(leaves[i]);
            }
        }
    }
}

} // namespace KQCanvasRenderer
