// The dash edits behind the stroke pane's dash controls: which objects they work on (the drawing
// attributes, or the targeted shapes), the pattern the rows show, and the four row operations
// (ratio at the presented weight, add, remove, preset). Each edit runs as one inspector edit
// without a name of its own; the caller names the step. A dash edit that leaves a stroke dashed
// centres it.
#pragma once

#include "OrvaneCore/Values/DashPattern.h"
#include "OrvaneCore/Values/Weight.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneCore {
class ShapeModel;
}

namespace OrvaneAppKit {

class OrvaneViewModel;

namespace DashEditing {

std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> dashTargets(const OrvaneViewModel& viewModel);
// The pattern of the first dashed target; the rows follow it alone.
std::optional<OrvaneCore::DashPattern> shownPattern(const OrvaneViewModel& viewModel);
// The preview text of the first dashed target at the presented weight; "" when none is dashed.
std::string previewSpec(const OrvaneViewModel& viewModel);

// Within 0.01 … 1; a NaN gives 1.
double clampedRatio(double ratio);
// The row's ratio on every dash target that has the row: at all weights for a linked target, at
// the presented weight alone for an unlinked one. The edit's finishing steps run, without a name.
void setRatio(OrvaneViewModel& viewModel, double ratio, std::int64_t row);
// A solid stroke takes the dashed preset; a pattern of three segments is left alone; otherwise a
// segment of 12 at half and half is inserted after the row (at the end when beyond it).
void addSegment(OrvaneViewModel& viewModel, std::int64_t after);
// Only a pattern of more than one segment loses the row.
void removeSegment(OrvaneViewModel& viewModel, std::int64_t row);
// 1 dotted, 2 dash-dot, anything else dashed.
void applyPreset(OrvaneViewModel& viewModel, std::int64_t preset);
OrvaneCore::DashPattern preset(std::int64_t preset);
// Every selected shape's dash ratios become those of the presented weight at all weights.
// Answers whether any shape was there to edit.
bool resetRatiosAcrossWeights(OrvaneViewModel& viewModel, const std::optional<std::string>& actionName);

} // namespace DashEditing

} // namespace OrvaneAppKit
