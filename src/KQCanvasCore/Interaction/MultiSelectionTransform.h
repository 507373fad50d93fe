// Turns an affine change of a whole selection into one item's placement: three corners of the
// item's frame, mapped through the change and back into the parent's coordinates, are read back
// as centre, size, rotation and shear, and a placement is built that puts the local bounds there.
#pragma once

#include "KQCanvasCore/Geometry/ParallelogramDecomposition.h"
#include "KQCanvasCore/Layout/Placement.h"

#include <optional>

namespace KQCanvasCore {

class BaseLayoutEngine;
class LayoutItem;

using DecomposedFrame = ParallelogramDecomposition;

namespace MultiSelectionTransform {

// None when the top edge is shorter than 1e-9 or the height across it at most 1e-9.
std::optional<DecomposedFrame> decompose(
    platform::Point topLeft, platform::Point topRight, platform::Point bottomLeft);

// The local bounds' centre on the frame's centre, with its rotation (unless one is given) and
// shear, and the size of the frame (unless one is given) taken as magnitudes, so placed items are
// never mirrored. The local bounds must have a width and height.
Placement placement(const DecomposedFrame& frame, const platform::Rect& localBounds,
    std::optional<platform::Size> size, std::optional<double> rotation);

// The item's frame at its captured own-then-parent transform, carried by the canvas change and
// brought back into the parent's current coordinates; none when degenerate.
std::optional<DecomposedFrame> mappedFrame(const platform::Rect& frame,
    const platform::AffineTransform& effective, const platform::AffineTransform& change,
    const LayoutItem& item, const BaseLayoutEngine& engine);

} // namespace MultiSelectionTransform

} // namespace KQCanvasCore
