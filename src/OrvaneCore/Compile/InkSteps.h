// The flat drawing recipe of compiled layers for one weight: each layer becomes at most one step
// naming the outline to fill, its colour and whether it clears what was drawn before it.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneCore/Compile/CompiledLayer.h"
#include "OrvaneCore/Values/PresentationContext.h"
#include "OrvaneCore/Values/RGBAColor.h"
#include "platform/graphics/GraphicsPath.h"

#include <optional>
#include <variant>
#include <vector>

namespace OrvaneCore {

// One outline of a group of steps; an erasing one clears what the group drew before it.
struct InkPathStep {
    platform::GraphicsPath path;
    bool erases = false;
};

// A simple layer: the area under the path is cleared first when it erases, then filled with the
// colour when there is one.
struct SimpleInkStep {
    platform::GraphicsPath path;
    std::optional<RGBAColor> colour;
    bool erases = false;
    std::optional<KQFile::ModelID> variableStepID;
    std::optional<CompiledStrokeSource> strokeSource;
};

// A composite layer: its steps form one group in one colour, or, when it punches, the group
// stands for an area the composite erases and has no colour.
struct UnitInkStep {
    std::vector<InkPathStep> steps;
    std::optional<RGBAColor> colour;
    bool punches = false;
    std::optional<KQFile::ModelID> variableStepID;
};

// simple, then unit.
using InkStep = std::variant<SimpleInkStep, UnitInkStep>;

// Content drawn in one paint at one weight: every non-erasing pair is filled with that paint,
// every erasing pair cleared, in order.
struct FlattenedUnitSteps {
    std::vector<InkPathStep> steps;
    std::optional<KQFile::ModelID> variableStepID;
};

// The steps of the layers in order for the context's weight, rendering mode and colours.
// Thresholds and transforms are the caller's.
std::vector<InkStep> inkSteps(const std::vector<CompiledSFLayer>& layers, const PresentationContext& context);

// The layers' outlines at the weight as drawing and erasing pairs, and the variable step of the
// first composite or drawing simple layer that has one.
FlattenedUnitSteps flattenedUnitSteps(const std::vector<CompiledSFLayer>& layers, Weight weight);

} // namespace OrvaneCore
