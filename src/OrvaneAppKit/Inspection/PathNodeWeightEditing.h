// The selected points of the path being edited, read and changed at one chosen master weight
// straight in the shape model (the other weights untouched), as the per-weight values popover
// does; afterwards the canvas item is reloaded from the presented weight. Handle fields are
// numbered 0 in-length, 1 in-angle, 2 out-length, 3 out-angle.
#pragma once

#include "OrvaneCore/Values/Weight.h"
#include "platform/graphics/Point.h"

#include <cstddef>
#include <optional>

namespace OrvaneAppKit {

class OrvaneViewModel;

namespace PathNodeWeightEditing {

// The position every selected point has at that weight; none when they differ or there are none.
std::optional<platform::Point> nodePosition(const OrvaneViewModel& viewModel, OrvaneCore::Weight weight);
std::optional<double> nodeHandle(
    const OrvaneViewModel& viewModel, std::size_t field, OrvaneCore::Weight weight);

// "Move Point": every selected point takes the coordinate, its handles moving with it.
void setNodePosition(OrvaneViewModel& viewModel, double value, bool vertical, OrvaneCore::Weight weight);
// "Edit Handle": a length below 0 is 0, which removes the handle; points without a segment or a
// handle on that side stay as they are.
void setNodeHandle(OrvaneViewModel& viewModel, double value, std::size_t field, OrvaneCore::Weight weight);
// "Reset Points Across Weights" or "Reset Handles Across Weights": every weight takes the
// presented weight's positions (or handles) of the selected points. False when nothing is edited.
bool resetSelectedNodesAcrossWeights(OrvaneViewModel& viewModel, bool handles);

} // namespace PathNodeWeightEditing

} // namespace OrvaneAppKit
