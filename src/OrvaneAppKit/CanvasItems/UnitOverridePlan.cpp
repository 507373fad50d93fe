/*
 * Decides in plan() whether a container is drawn as a unit, reduces its fill and stroke paints to
 * effects, and hands these to passes(), which depends on nothing but its inputs. passes() puts the
 * unit's own passes between those for the content below and above it. participates() asks the
 * matching question from the shape's side, and both sides have to use the same test for an absent
 * paint.
 */
#include "OrvaneAppKit/CanvasItems/UnitOverridePlan.h"

#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Package/ColorOverrideResolution.h"
#include "OrvaneCore/Shape/ShapeModel.h"

namespace OrvaneAppKit {

using KQCanvasCore::RenderPart;
using KQCanvasCore::SubtreeRenderPass;
using OrvaneCore::Paint;

namespace {

bool isAbsent(const std::optional<Paint>& paint)
{
    return !paint || paint->isNoneEverywhere();
}

SubtreeRenderPass pass(const char* name, std::optional<double> alpha = std::nullopt)
{
    return SubtreeRenderPass::part(RenderPart(name), alpha);
}

// A clearing pass at the unit's opacity: isolated only while the unit is translucent.
std::optional<double> clearingAlpha(double opacity)
{
    return opacity < 1 ? std::optional(opacity) : std::nullopt;
}

// Plans the fill or the stroke alone, for paints that differ. A strict knockout clears the area
// before drawing, so a translucent colour does not mix with what was there; with opacity 0.8 and a
// colour alpha of 0.5 the draw pass gets 0.4. A NaN opacity differs from 0 but is not above 0, so
// under a strict knockout it clears and draws nothing.
void planApart(std::vector<SubtreeRenderPass>& plan, const std::optional<Paint>& paint,
    const UnitPaintEffect& effect, bool strict, double opacity, const char* clear, const char* draw)
{
    if (!isAbsent(paint) && strict && opacity != 0) {
        plan.push_back(pass(clear));
        if (effect.kind == UnitPaintEffect::Kind::draws && opacity > 0)
            plan.push_back(pass(draw, effect.opacity * opacity));
        return;
    }
    if (effect.kind == UnitPaintEffect::Kind::erases && opacity > 0)
        plan.push_back(pass(clear, clearingAlpha(opacity)));
    else if (effect.kind == UnitPaintEffect::Kind::draws && opacity > 0)
        plan.push_back(pass(draw, effect.opacity * opacity));
}

} // namespace

UnitPaintEffect UnitPaintEffect::of(const std::optional<Paint>& paint,
    const std::optional<Paint>& layerCompositePaint, const OrvaneCore::PresentationContext& context)
{
    if (isAbsent(paint))
        return nothing();
    if (layerCompositePaint) {
        // Erasing is tested first, so a paint that erases in one mode and draws in another counts
        // as erasing.
        if (paint->erasesInAnyMode())
            return erases();
        return paint->drawsInAnyMode() ? draws(1) : nothing();
    }
    if (paint->isErase(context.renderMode))
        return erases();
    if (const auto colour = paint->displayColour(context))
        return draws(colour->alpha);
    return nothing();
}

std::vector<SubtreeRenderPass> UnitOverridePlan::passes(const Inputs& inputs)
{
    const double a = inputs.opacity;
    const bool enabled = inputs.knockout.enabled;
    // A knockout that can pulse needs the gap pass even when its width at this weight is 0, and it
    // is never strict.
    const bool gap = enabled && (inputs.knockout.width().value(inputs.weight) > 0 || inputs.canPulse);
    const bool strict = enabled && !inputs.canPulse;
    const bool fillAbsent = isAbsent(inputs.fillPaint);
    const bool strokeAbsent = isAbsent(inputs.strokePaint);

    std::vector<SubtreeRenderPass> plan {SubtreeRenderPass::othersBelow()};
    if (gap && !(fillAbsent && strokeAbsent) && a != 0)
        plan.push_back(pass(eraser));
    // Equal paints share one draw pass: two separate ones at opacity 0.5 would build up to 0.75
    // where fill and stroke overlap. Only the fill effect is read here, so both effects must be
    // worked out in the same context.
    if (!fillAbsent && !strokeAbsent && *inputs.fillPaint == *inputs.strokePaint) {
        if (strict && a != 0) {
            plan.push_back(pass(fillClear));
            plan.push_back(pass(strokeClear));
        } else if (inputs.fillEffect.kind == UnitPaintEffect::Kind::erases && a > 0) {
            plan.push_back(pass(fillClear, clearingAlpha(a)));
            plan.push_back(pass(strokeClear, clearingAlpha(a)));
            plan.push_back(SubtreeRenderPass::othersAbove());
            return plan;
        }
        if (inputs.fillEffect.kind == UnitPaintEffect::Kind::draws && a > 0)
            plan.push_back(pass(fillAndStroke, inputs.fillEffect.opacity * a));
    } else {
        planApart(plan, inputs.fillPaint, inputs.fillEffect, strict, a, fillClear, fill);
        planApart(plan, inputs.strokePaint, inputs.strokeEffect, strict, a, strokeClear, stroke);
    }
    plan.push_back(SubtreeRenderPass::othersAbove());
    return plan;
}

std::optional<std::vector<SubtreeRenderPass>> UnitOverridePlan::plan(
    const OrvaneCore::ColorOverrideContainer& container, const PresentingEngine& engine)
{
    if (!container.isColourUnit())
        return std::nullopt;
    const auto resolution = [&] {
        if (const auto* group = container.group()) {
            const auto& model = **group;
            return OrvaneCore::ColorOverrideResolution::resolve(
                model.parentGroup(), model.clipMask(), model.parentLayer());
        }
        // A colour unit that is not a group must be a clip mask, since clip() is dereferenced
        // unchecked.
        const auto& model = **container.clip();
        return OrvaneCore::ColorOverrideResolution::resolve(
            model.parentGroup(), model.clipMask(), model.parentLayer());
    }();
    if (resolution.overrideContainer)
        return std::nullopt;
    const auto presentation = engine.resolvedPresentation();
    // Relies on the isColourUnit() test above, because the override is dereferenced unchecked.
    const auto colourOverride = *container.colourOverride();
    Inputs inputs;
    inputs.knockout = container.knockout();
    inputs.canPulse = inputs.knockout.enabled && container.canPulse();
    inputs.weight = presentation.weight;
    inputs.opacity = engine.variablePreviewAlpha(container.id(), presentation);
    inputs.fillPaint = colourOverride.fill;
    inputs.strokePaint = colourOverride.stroke;
    inputs.fillEffect
        = UnitPaintEffect::of(colourOverride.fill, resolution.layerCompositePaint, presentation);
    inputs.strokeEffect
        = UnitPaintEffect::of(colourOverride.stroke, resolution.layerCompositePaint, presentation);
    return passes(inputs);
}

bool UnitOverridePlan::participates(const OrvaneCore::ShapeModel& shape)
{
    const auto resolution = OrvaneCore::inheritedColourResolution(shape);
    if (!resolution.overrideContainer || !resolution.groupOverride)
        return false;
    const auto kind = shape.geometryKind();
    using Kind = OrvaneCore::ShapeGeometry::Kind;
    // Lines and waves never join through a fill, nor texts through a stroke, whatever hasFill()
    // and hasStroke() say.
    const bool fills = shape.hasFill() && kind != Kind::line && kind != Kind::wave
        && !isAbsent(resolution.groupOverride->fill);
    const bool strokes
        = shape.hasStroke() && kind != Kind::text && !isAbsent(resolution.groupOverride->stroke);
    return fills || strokes;
}

} // namespace OrvaneAppKit
