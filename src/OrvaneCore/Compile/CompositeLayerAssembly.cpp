/*
 * Merges the outputs of a layer's children into a single composite layer of ordered draw and erase
 * steps. compositeLayer walks the outputs once and feeds each to an Assembly, which collects the
 * steps, the motion abilities and the variable step members. Steps keep the order of the outputs.
 */
#include "OrvaneCore/Compile/CompositeLayerAssembly.h"

#include <algorithm>

namespace OrvaneCore {

namespace {

using FillAction = CompositeStep::FillAction;

// Erasing in a single mode is enough to count, so a layer of mixed paint becomes an erase step.
bool erases(const CompiledLayer& layer)
{
    return layer.hiddenForErase || layer.paint.erasesInAnyMode();
}

struct Assembly {
    std::vector<CompositeStep> steps;
    bool canPulse = false;
    bool canRotate = false;
    std::vector<KQFile::ModelID> memberIDs;
    bool replacedPaint = false;

    // Keeps the order of first appearance: members A, B, A give A, B. The front one later becomes
    // the composite's variableStepID.
    void addMember(const KQFile::ModelID& id)
    {
        if (std::find(memberIDs.begin(), memberIDs.end(), id) == memberIDs.end())
            memberIDs.push_back(id);
    }

    void draw(const CompiledLayer& layer)
    {
        steps.push_back({layer.pathsByWeight, FillAction::draw});
        canPulse = canPulse || layer.canPulse;
        canRotate = canRotate || layer.canRotate;
        if (layer.variableStepID)
            addMember(*layer.variableStepID);
    }

    // Contributes its outlines only; an erasing layer's pulse, rotation and variable step do not
    // reach the composite.
    void erase(const CompiledLayer& layer) { steps.push_back({layer.pathsByWeight, FillAction::erase}); }

    // Splices the inner steps in at the current place, in their own order. The inner paint is
    // compared and then dropped, as a composite has one paint for all its steps.
    void flatten(const CompositeLayer& composite, const Paint& paint)
    {
        steps.insert(steps.end(), composite.steps.begin(), composite.steps.end());
        canPulse = canPulse || composite.canPulse;
        canRotate = canRotate || composite.canRotate;
        for (const KQFile::ModelID& id : composite.variableStepMemberIDs)
            addMember(id);
        if (!(composite.paint == paint))
            replacedPaint = true;
    }
};

} // namespace

std::vector<CompiledSFLayer> compositeLayer(const std::vector<SFSymbolCompiler::ChildOutput>& outputs,
    const Paint& paint, const std::string& layerName, std::int64_t& motionGroup,
    std::vector<std::string>& warnings)
{
    Assembly assembly;
    for (const SFSymbolCompiler::ChildOutput& output : outputs) {
        if (const CompiledLayer* own = std::get_if<CompiledLayer>(&output)) {
            if (!erases(*own)) {
                assembly.draw(*own);
                continue;
            }
            if (own->paint.drawsInAnyMode()) {
                warnings.push_back("A shape in composite layer “" + layerName
                    + "” erases in some render modes but draws in others; the composite SF layer can only "
                      "classify "
                      "it one way, so it erases everywhere.");
            }
            assembly.erase(*own);
            continue;
        }
        for (const CompiledSFLayer& proxied : std::get<std::vector<CompiledSFLayer>>(output)) {
            if (const CompiledLayer* simple = std::get_if<CompiledLayer>(&proxied)) {
                if (erases(*simple))
                    assembly.erase(*simple);
                else
                    assembly.draw(*simple);
            } else {
                assembly.flatten(std::get<CompositeLayer>(proxied), paint);
            }
        }
    }
    // Flagged during the walk and reported here, so several flattened composites give one warning.
    if (assembly.replacedPaint) {
        warnings.push_back("Layer “" + layerName
            + "” flattens a composite layer from proxied content — the SF format can't nest composite units, "
              "so the "
              "inner unit takes this layer's colours.");
    }
    // Returns before the counter is touched, so a layer without steps uses up no motion group.
    if (assembly.steps.empty())
        return {};

    CompositeLayer composite;
    composite.steps = std::move(assembly.steps);
    composite.paint = paint;
    // The composite takes the current number and the caller goes on from the next: given 7, it
    // gets 7 and leaves 8.
    composite.motionGroup = motionGroup++;
    composite.canPulse = assembly.canPulse;
    composite.canRotate = assembly.canRotate;
    // The front member has to be read before the list is moved away below; without members
    // variableStepID is left unassigned.
    if (!assembly.memberIDs.empty())
        composite.variableStepID = assembly.memberIDs.front();
    composite.variableStepMemberIDs = std::move(assembly.memberIDs);
    return {composite};
}

} // namespace OrvaneCore
