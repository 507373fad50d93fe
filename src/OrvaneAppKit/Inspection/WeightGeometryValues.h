// The selection's position, size, rotation and skew read and written at one chosen master weight,
// for the per-weight values popover: shapes and texts through their per-weight models, groups
// through their per-weight offset, scale and transform, any other item through its frame on the
// canvas. A reading is the value every target shares, none when they differ or there is none.
#pragma once

#include "OrvaneCore/Values/Weight.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Size.h"

#include <optional>

namespace OrvaneAppKit {

class OrvaneViewModel;

namespace WeightGeometryValues {

// The anchor point of a shape, the frame origin of anything else.
std::optional<platform::Point> position(const OrvaneViewModel& viewModel, OrvaneCore::Weight weight);
std::optional<platform::Size> size(const OrvaneViewModel& viewModel, OrvaneCore::Weight weight);
std::optional<double> rotationDegrees(const OrvaneViewModel& viewModel, OrvaneCore::Weight weight);
std::optional<platform::Point> skew(const OrvaneViewModel& viewModel, OrvaneCore::Weight weight);

// Each is one undo step ("Position", "Resize", "Rotate", "Skew") over the model targets; canvas
// items are written back by the engine's commit of finished modifications. Non-finite values, and
// extents at or below the minimum extent, change nothing.
void setPosition(OrvaneViewModel& viewModel, platform::Point position, OrvaneCore::Weight weight);
void setSize(OrvaneViewModel& viewModel, platform::Size size, OrvaneCore::Weight weight);
void setRotation(OrvaneViewModel& viewModel, double degrees, OrvaneCore::Weight weight);
void setSkew(OrvaneViewModel& viewModel, double x, double y, OrvaneCore::Weight weight);

} // namespace WeightGeometryValues

} // namespace OrvaneAppKit
