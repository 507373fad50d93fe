// The shear pair of placements and own transforms: x' = x + x-shear·y, y' = y-shear·x + y.
#pragma once

#include "platform/graphics/AffineTransform.h"
#include "platform/graphics/HashCombine.h"

#include <cmath>

namespace KQCanvasCore {

struct ShearFactors {
    double x = 0;
    double y = 0;

    static constexpr ShearFactors identity() { return {}; }
    bool isIdentity() const { return x == 0 && y == 0; }
    platform::AffineTransform asTransform() const { return {1, y, x, 1, 0, 0}; }
    double determinant() const { return 1 - x * y; }
    // A shear whose matrix is this close to singular cannot be undone reliably.
    bool isInvertible() const { return std::abs(1 - x * y) > 1e-6; }

    bool operator==(const ShearFactors&) const = default;
};

} // namespace KQCanvasCore

template<> struct std::hash<KQCanvasCore::ShearFactors> {
    std::size_t operator()(const KQCanvasCore::ShearFactors& shear) const noexcept
    {
        std::size_t seed = 0;
        platform::hashCombineDouble(seed, shear.x);
        platform::hashCombineDouble(seed, shear.y);
        return seed;
    }
};
