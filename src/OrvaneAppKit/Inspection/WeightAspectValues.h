// One per-weight inspector value read and written at one master weight, as the per-weight values
// popover needs: stroke width and knockout outset of the carriers and the active alternate's
// margins. A value is a double or nothing (no document, nothing of the kind, or disagreeing
// objects). Each write is one undoable change, named as the pane's own edit of the value is; an
// aspect this does not serve reads nothing and writes nothing.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorWeightAspect.h"
#include "OrvaneCore/Values/Weight.h"

#include <cstddef>
#include <optional>

namespace OrvaneAppKit {

class OrvaneViewModel;

namespace WeightAspectValues {

bool serves(InspectorWeightAspect aspect);
std::optional<double> read(const OrvaneViewModel& viewModel, InspectorWeightAspect aspect,
    std::size_t component, OrvaneCore::Weight weight);
// A non-finite value changes nothing; widths and outsets below 0 are stored as 0.
void write(OrvaneViewModel& viewModel, InspectorWeightAspect aspect, std::size_t component,
    OrvaneCore::Weight weight, double value);
// The margins made those of the presented weight at every weight, as one step "Reset Margins Across
// Weights"; true when there was an alternate to reset.
bool resetMarginsAcrossWeights(OrvaneViewModel& viewModel);

} // namespace WeightAspectValues

} // namespace OrvaneAppKit
