// One per-weight inspector value read and written at one master weight, as the per-weight values
// popover needs: stroke width, knockout outset and minimum inner radius of the carriers, the
// selection's position, size, rotation, skew, corner radius and text scale, the active
// alternate's rotation anchor and margins, the selected points and handles of the path being
// edited, and the selected text's size, kerning and tracking. A value is a double or nothing (no document,
// nothing of the kind, or disagreeing objects). Each write is one undoable change, named as the pane's own
// edit of the value is; an aspect this does not serve reads nothing and writes nothing.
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
// A non-finite value changes nothing; widths, outsets and radii below 0 are stored as 0, and a
// width or height at or below the minimum extent is refused.
void write(OrvaneViewModel& viewModel, InspectorWeightAspect aspect, std::size_t component,
    OrvaneCore::Weight weight, double value);

// The link control of the dash ratios and of the rotation anchor; none when there is nothing to
// link (no selected shape, no active alternate) or for another aspect.
std::optional<bool> linked(const OrvaneViewModel& viewModel, InspectorWeightAspect aspect);
// "Link Weights" or "Unlink Weights" for the rotation anchor; the dash link is unnamed.
void setLinked(OrvaneViewModel& viewModel, InspectorWeightAspect aspect, bool linked);

// Makes one aspect identical at the three master weights, taking the presented weight's values,
// by reset kind: position and size 0, rotation 1, skew 2, margins 4, rotation anchor 5, text
// scale 6, point positions 7, point handles 8 (dash ratios, 3, belong to the dash editing).
// False when there was nothing to reset.
bool resetAcrossWeights(OrvaneViewModel& viewModel, int kind);
// The margins made those of the presented weight at every weight, as one step "Reset Margins Across
// Weights"; true when there was an alternate to reset.
bool resetMarginsAcrossWeights(OrvaneViewModel& viewModel);

} // namespace WeightAspectValues

} // namespace OrvaneAppKit
