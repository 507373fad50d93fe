// What the variable-rendering preview shows: whether the previewed value leaves some value-driven
// shape hidden, and which objects form the steps, in the order the compile builds them.
#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Compile/VariableThresholds.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/GroupModel.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace OrvaneAppKit {

namespace {

// What the layers palette calls a clip mask; clip masks carry no name of their own.
constexpr const char* clipMaskDisplayName = "Clip Mask";

// A shape that is a step, or a container that is a step and paints its children in its own colour.
bool documentHasValueDrivenSteps(const OrvaneCore::OrvaneModelController& controller)
{
    const auto colouringStep = [](const auto& container) {
        return container->isValueDrivenShadingStep() && container->overridesChildColours()
            && container->colourOverride().has_value();
    };
    // Searches the controller's whole collections, not just the shown alternate's layers; one
    // match is enough.
    return std::ranges::any_of(controller.shapes()->all(),
               [](const auto& shape) { return shape->isValueDrivenShadingStep(); })
        || std::ranges::any_of(controller.groups()->all(), colouringStep)
        || std::ranges::any_of(controller.clipMasks()->all(), colouringStep);
}

} // namespace

// A step is active from its threshold upwards, except that a threshold of 0 needs a value above 0:
// at threshold 0.5 the value 0.5 is enough, while at threshold 0 the value 0 leaves the step
// inactive. A NaN threshold is never active.
bool OrvaneViewModel::isVariableThresholdActive(double threshold, double value)
{
    if (std::isnan(threshold))
        return false;
    return threshold == 0 ? value > 0 : value >= threshold;
}

// True as soon as one entry is inactive. The thresholds are those applyVariableThresholds last put
// on the engine, and an empty map hides nothing.
bool OrvaneViewModel::variablePreviewHidesItems() const
{
    const auto* engine = dynamic_cast<const OrvaneLayoutEngine*>(m_engine.get());
    if (!engine || m_presentation.presentation().vdsInactiveStyle != OrvaneCore::VDSInactiveStyle::hide)
        return false;
    const double value = m_presentation.presentation().vdsValue;
    for (const auto& [shape, threshold] : engine->variableThresholdsByShape) {
        if (!isVariableThresholdActive(threshold, value))
            return true;
    }
    return false;
}

// Gives the alternate whose thresholds the preview needs, or null; on null,
// requestVariableThresholds applies an empty map, which clears earlier thresholds.
std::shared_ptr<OrvaneCore::AlternateModel> OrvaneViewModel::variablePreviewAlternate() const
{
    const auto documents = m_controller->documents()->all();
    if (documents.empty())
        return nullptr;
    const auto& document = *documents.front();
    // The default style matters here but not in variableStepObjects, which lists the steps under
    // any style.
    if (!document.valueDrivenShadingEnabled()
        || document.variableDefaultStyle() != OrvaneCore::VariableDefaultStyle::colour)
        return nullptr;
    auto alternate = activeAlternate();
    if (!alternate || !documentHasValueDrivenSteps(*m_controller))
        return nullptr;
    return alternate;
}

std::vector<OrvaneViewModel::VariableStepObject> OrvaneViewModel::variableStepObjects() const
{
    const auto document = m_controller->documentIfLoaded();
    const auto alternate = activeAlternate();
    if (!document || !document->valueDrivenShadingEnabled() || !alternate
        || !documentHasValueDrivenSteps(*m_controller))
        return {};

    // Both owners are declared outside the branches because layers points into one of them and is
    // still read at the end: stored keeps the symbol alive, compiled holds a fresh result.
    std::vector<OrvaneCore::CompiledSFLayer> compiled;
    const std::vector<OrvaneCore::CompiledSFLayer>* layers = nullptr;
    std::shared_ptr<CompiledSymbol> stored;
    // The stored symbol is used only when up to date; if the store is absent, is stale or returns
    // null, the layers are compiled here.
    if (const auto store = compiledSymbolStore(); store && store->isUpToDate(alternate->id()))
        stored = store->symbol(alternate->id());
    if (stored) {
        layers = &stored->layers();
    } else {
        compiled = m_previewCompile.compiledLayers(alternate).layers;
        layers = &compiled;
    }

    // Shapes, groups and clip masks share one lookup, since a step id may belong to any of them.
    std::unordered_map<KQFile::ModelID, std::string> names;
    for (const auto& shape : m_controller->shapes()->all())
        names.emplace(shape->id(), shape->name());
    for (const auto& group : m_controller->groups()->all())
        names.emplace(group->id(), group->name());
    for (const auto& clip : m_controller->clipMasks()->all())
        names.emplace(clip->id(), clipMaskDisplayName);

    std::vector<VariableStepObject> steps;
    // The order comes from variableStepIDs, the map serving only for names; an id without an entry
    // is left out.
    for (const auto& id : OrvaneCore::variableStepIDs(*layers)) {
        if (const auto found = names.find(id); found != names.end())
            steps.push_back({id, found->second});
    }
    return steps;
}

} // namespace OrvaneAppKit
