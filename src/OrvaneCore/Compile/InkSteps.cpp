#include "OrvaneCore/Compile/InkSteps.h"

#include "OrvaneCore/Stroke/DashLengthScaling.h"

namespace OrvaneCore {
namespace {

std::vector<InkPathStep> compositePathSteps(const CompositeLayer& layer, Weight weight)
{
    std::vector<InkPathStep> steps;
    for (const CompositeStep& step : layer.steps) {
        if (auto path = pathClosestTo(step.pathsByWeight, weight))
            steps.push_back({std::move(*path), step.action == CompositeStep::FillAction::erase});
    }
    return steps;
}

std::optional<SimpleInkStep> simpleStep(const CompiledLayer& layer, const PresentationContext& context)
{
    auto path = pathClosestTo(layer.pathsByWeight, context.weight);
    if (!path)
        return std::nullopt;
    const std::optional<RGBAColor> colour = layer.paint.displayColour(context);
    const bool erasePaint = layer.paint.isErase(context.renderMode);
    bool erases = false;
    std::optional<RGBAColor> fill;
    if (layer.clearBehind) {
        erases = true;
        if (!layer.hiddenForErase)
            fill = colour;
    } else if (layer.hiddenForErase) {
        if (!erasePaint)
            return std::nullopt;
        erases = true;
    } else if (colour) {
        fill = colour;
    } else if (erasePaint) {
        erases = true;
    } else {
        return std::nullopt;
    }
    return SimpleInkStep {std::move(*path), fill, erases, layer.variableStepID, layer.strokeSource};
}

} // namespace

std::vector<InkStep> inkSteps(const std::vector<CompiledSFLayer>& layers, const PresentationContext& context)
{
    std::vector<InkStep> result;
    for (const CompiledSFLayer& layer : layers) {
        if (const auto* composite = std::get_if<CompositeLayer>(&layer)) {
            if (composite->paint.isNone(context.renderMode))
                continue;
            const bool punches = composite->paint.isErase(context.renderMode);
            result.emplace_back(UnitInkStep {compositePathSteps(*composite, context.weight),
                punches ? std::nullopt : composite->paint.displayColour(context), punches,
                composite->variableStepID});
        } else if (auto step = simpleStep(std::get<CompiledLayer>(layer), context)) {
            result.emplace_back(std::move(*step));
        }
    }
    return result;
}

FlattenedUnitSteps flattenedUnitSteps(const std::vector<CompiledSFLayer>& layers, Weight weight)
{
    FlattenedUnitSteps result;
    for (const CompiledSFLayer& layer : layers) {
        if (const auto* composite = std::get_if<CompositeLayer>(&layer)) {
            for (InkPathStep& step : compositePathSteps(*composite, weight))
                result.steps.push_back(std::move(step));
            if (!result.variableStepID)
                result.variableStepID = composite->variableStepID;
            continue;
        }
        const auto& simple = std::get<CompiledLayer>(layer);
        auto path = pathClosestTo(simple.pathsByWeight, weight);
        if (!path)
            continue;
        const bool erases = simple.hiddenForErase || simple.paint.erasesInAnyMode();
        result.steps.push_back({std::move(*path), erases});
        if (!erases && !result.variableStepID)
            result.variableStepID = simple.variableStepID;
    }
    return result;
}

} // namespace OrvaneCore
