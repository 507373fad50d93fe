// The shear the model-backed items accept: a shear whose two factors multiply to one folds the
// object onto a line, which nothing could undo, so it is refused.
#pragma once

#include "KQCanvasCore/Geometry/ShearFactors.h"

#include <cmath>
#include <optional>

namespace OrvaneAppKit {

inline std::optional<KQCanvasCore::ShearFactors> invertibleShear(KQCanvasCore::ShearFactors shear)
{
    if (std::abs(1 - shear.x * shear.y) <= 1e-6)
        return std::nullopt;
    return shear;
}

} // namespace OrvaneAppKit
