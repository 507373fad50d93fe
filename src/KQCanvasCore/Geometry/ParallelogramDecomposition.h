// Decomposes a transformed rectangle into frame, rotation, shear and centre, and builds an item's
// own transform from those parts; the two are inverses of each other.
#pragma once

#include "KQCanvasCore/Geometry/ShearFactors.h"
#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/Rect.h"

#include <optional>

namespace KQCanvasCore {

struct ParallelogramDecomposition {
    // Centred on center; its height is negative for a mirrored parallelogram.
    platform::Rect frame;
    double rotation = 0;
    // Always with y = 0.
    ShearFactors shear;
    platform::Point center;
};

// Nothing when the sides from origin collapse (zero width or zero height).
std::optional<ParallelogramDecomposition> decomposeParallelogram(
    platform::Point origin, platform::Point xEnd, platform::Point yEnd);
std::optional<ParallelogramDecomposition> decomposeParallelogram(
    const platform::Rect& rect, const platform::AffineTransform& transform);

// The shear about the centre, then the rotation about it.
platform::AffineTransform ownTransformAboutCenter(
    double rotation, ShearFactors shear, platform::Point center);

} // namespace KQCanvasCore
